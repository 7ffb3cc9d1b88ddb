// The layout of a macro file, line by line: directives indented by their nesting after the `@#`,
// text lines kept but for the blanks at their end, blank lines bounded.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>

#include "format.h"

namespace vorlane {

// The text of `macro_root` (a macro-language parse of `text`, without errors) laid out.
std::string layout_macro(std::string_view text, TSNode macro_root, const FormatOptions &options);

}  // namespace vorlane
