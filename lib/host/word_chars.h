// The characters of names and keywords, and the blanks between tokens.
#pragma once

#include <cctype>

namespace vorlane {

inline bool is_word_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
inline bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace vorlane
