// The characters of names and keywords, and the blanks between tokens.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace vorlane {

// ASCII letters and digits, as the C locale has them (without a call per byte: the recogniser of
// host lines reads every byte of a file with it).
inline bool is_ascii_letter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
inline bool is_word_byte(char c) {
  return is_ascii_letter(c) || static_cast<unsigned char>(c - '0') < 10 || c == '_';
}
inline bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// `text` in lower case (keywords are read in any case).
inline std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace vorlane
