/*
 * Percent-encodes the bytes of a path and decodes them again; both directions work byte by byte,
 * so a UTF-8 character becomes several escapes and comes back whole.
 */
#include "file_uri.h"

#include <cctype>

namespace vorlane {

std::string uri_reference(const std::string &path) {
  static const char *hex = "0123456789ABCDEF";
  std::string out = path.rfind('/', 0) == 0 ? "file://" : "";
  // The unsigned type keeps c >> 4 within 0 to 15: a space, 0x20, takes hex[2] and hex[0] and
  // becomes "%20".
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string path_of_uri(const std::string &uri) {
  if (uri.rfind("file://", 0) != 0) return uri;
  std::string out;
  for (size_t i = 7; i < uri.size(); ++i) {
    // A "%" without two hex digits after it, as in "50%", is copied as it stands.
    if (uri[i] == '%' && i + 2 < uri.size() && std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
      out += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += uri[i];
    }
  }
  return out;
}

}  // namespace vorlane
