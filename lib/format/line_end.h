// The line end a layout writes: the file's own, read where every layout of it reads the same.
#pragma once

#include <string>
#include <string_view>

#include "word_chars.h"

namespace vorlane {

// "\r\n" when the line end after the text's first character that is not blank is one, else "\n".
// Blank lines before it may go in a layout, so the first line end of the whole text would not do.
inline std::string line_end_of(std::string_view text) {
  size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  size_t lf = text.find('\n', first);
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace vorlane
