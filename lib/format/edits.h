// The smallest replacements that turn a text into its formatted form: one per run of white space
// that differs, for editors that apply edits rather than whole texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct Replacement {
  uint32_t start = 0, end = 0;  // bytes of `before`
  std::string text;
};

// Replacements turning `before` into `after`, in order and apart. When the two differ in more than
// white space (which a layout never does), one replacement of the whole text.
std::vector<Replacement> whitespace_replacements(std::string_view before, std::string_view after);

}  // namespace vorlane
