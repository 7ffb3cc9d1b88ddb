// The check every layout passes: parsed again, each top-level statement must give the same tree
// (node kinds, shape and token texts, comments less blanks at their end) as before.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ts_handles.h"

namespace vorlane {

// A fresh parse of `text` with the model language (or the macro language); none when the language
// cannot be had.
TreeHandle parse_text(bool macro, std::string_view text);

// One fingerprint per top-level child of `root`, over its whole subtree.
std::vector<uint64_t> statement_fingerprints(TSNode root, std::string_view text);

// The fingerprints of a parse of `text`, made from pieces cut at `cuts` (offsets where lines start
// that begin a top-level statement, ascending) parsed apart on a few threads when the text is
// large: the statements of a piece are those of the whole, and a tree of the whole text never
// lives at once. Empty when no language could be had.
std::vector<uint64_t> text_fingerprints(std::string_view text, const std::vector<size_t> &cuts);

// The index of the first statement whose fingerprint differs (the shorter length when one list is a
// prefix of the other); none when both are equal.
std::optional<size_t> first_difference(const std::vector<uint64_t> &before,
                                       const std::vector<uint64_t> &after);

}  // namespace vorlane
