// JSON written as text for the answers that are sent often or are large, without building a JSON
// value first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::lsp {

// Appends `s` as a JSON string (quoted and escaped). `s` is UTF-8; invalid bytes are not mended
// here, so it must come from the grammar or from the text's words.
void append_json_string(std::string &out, std::string_view s);

// The numbers as a JSON array ("[1,0,3,...]").
std::string numbers_json(const std::vector<uint32_t> &numbers);

}  // namespace vorlane::lsp
