/*
 * Scans a text once, line by line, and records which check names are silenced on which row. The
 * constructor does all the parsing; silenced then only looks up a row, so it can be called for
 * each finding at little cost. Rows count from 0, and a next-line marker is stored under the row
 * it applies to.
 */
#include "silencing.h"

#include <cctype>

namespace vorlane::checks {
namespace {

constexpr std::string_view kMarker = "vorlane: ignore";

// Looks only at the text before the marker on the same line, so the comment has to open on that
// line.
bool in_comment(std::string_view line, size_t at) {
  std::string_view before = line.substr(0, at);
  return before.find("//") != std::string_view::npos || before.find('%') != std::string_view::npos ||
         before.find("/*") != std::string_view::npos;
}

// The check names after the marker: words of letters, digits and "-", up to the end of the line or of
// a block comment.
std::vector<std::string> names_after(std::string_view rest) {
  if (size_t end = rest.find("*/"); end != std::string_view::npos) rest = rest.substr(0, end);
  std::vector<std::string> names;
  std::string word;
  for (char c : rest) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
      word += c;
    } else if (!word.empty()) {
      names.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // collected.
      word.clear();
    }
  }
  if (!word.empty()) names.push_back(std::move(word));
  return names;
}

}  // namespace

Silences::Silences(std::string_view text) {
  uint32_t row = 0;
  size_t start = 0;
  // With "<=" a last line without a newline, or an empty text, still gets its pass; the break
  // below ends the loop at the end of the text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    size_t at = line.find(kMarker);
    if (at != std::string_view::npos && in_comment(line, at)) {
      std::string_view rest = line.substr(at + kMarker.size());
      uint32_t target = row;
      if (rest.substr(0, 10) == "-next-line") {
        rest.remove_prefix(10);
        target = row + 1;
      }
      // What follows the marker must not continue the word: "ignored" is no marker, while "ignore"
      // followed by a space, a "-" or the end of the line is.
      if (rest.empty() || !(std::isalnum(static_cast<unsigned char>(rest[0])) || rest[0] == '-')) {
        auto &names = lines_[target];
        auto more = names_after(rest);
        // Without names the entry becomes "*", which matches every check. Names added later by
        // another comment for the same row are appended, so the "*" keeps its effect.
        if (more.empty())
          names.clear(), names.push_back("*");
        else
          names.insert(names.end(), more.begin(), more.end());
      }
    }
    if (end == text.size()) break;
    start = end + 1;
    ++row;
  }
}

bool Silences::silenced(uint32_t row, std::string_view check) const {
  auto it = lines_.find(row);
  if (it == lines_.end()) return false;
  for (const std::string &name : it->second)
    if (name == "*" || name == check) return true;
  return false;
}

}  // namespace vorlane::checks
