/*
 * Appends JSON text directly to strings, without building JSON values first.
 */
#include "json_text.h"

#include <charconv>

namespace vorlane::lsp {

void append_json_string(std::string &out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string numbers_json(const std::vector<uint32_t> &numbers) {
  std::string out;
  out.reserve(numbers.size() * 4 + 2);
  out += '[';
  // A 32-bit number has at most 10 digits, so the conversion cannot fail.
  char digits[16];
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += ',';
    out.append(digits, std::to_chars(digits, digits + sizeof digits, numbers[i]).ptr);
  }
  return out += ']';
}

}  // namespace vorlane::lsp
