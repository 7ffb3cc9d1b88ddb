/*
 * Converts between byte offsets, lines and columns, where a column may count bytes, UTF-16 units
 * or whole characters. Everything rests on a sorted list of line starts whose first entry is 0: a
 * binary search finds the line, and a walk over that line's characters finds the column. LineIndex
 * keeps such a list up to date across edits, while line_starts() builds a plain one for
 * line_column(). Bytes that are not valid UTF-8 count as one unit each, so the walks get through
 * any input.
 */
#include "positions.h"

#include <algorithm>
#include <cstring>

namespace vorlane {
namespace {

// The two top bits of a continuation byte are 10: 0xA9 & 0xC0 is 0x80.
bool is_continuation_byte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bytes and units of the character at the start of `s`.
struct Step {
  uint32_t bytes, units;
};

Step step_at(std::string_view s, PositionEncoding encoding) {
  size_t n = utf8_sequence_length(s);
  // Stepping over one byte of an invalid sequence guarantees that the calling loops advance.
  if (n == 0) return {1, 1};
  if (encoding == PositionEncoding::utf8) return {static_cast<uint32_t>(n), static_cast<uint32_t>(n)};
  // Characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair in UTF-16; shorter
  // ones take one unit.
  return {static_cast<uint32_t>(n), n == 4 ? 2u : 1u};
}

}  // namespace

size_t utf8_sequence_length(std::string_view s) {
  if (s.empty()) return 0;
  auto c = static_cast<unsigned char>(s[0]);
  // The lead byte gives the length. 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could
  // only start overlong forms, and 0xF5 upwards would exceed U+10FFFF; all of these give 0.
  size_t n = c < 0x80                  ? 1
             : (c >= 0xC2 && c < 0xE0) ? 2
             : (c >= 0xE0 && c < 0xF0) ? 3
             : (c >= 0xF0 && c < 0xF5) ? 4
                                       : 0;
  // A sequence cut off by the end of the view counts as invalid, too.
  if (n == 0 || n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if (!is_continuation_byte(static_cast<unsigned char>(s[i]))) return 0;
  // The second byte settles the remaining cases: ED A0 80 would be the surrogate U+D800. The 0 for
  // a one-byte text matters to none of them, as their lead bytes have already required three or
  // four bytes.
  auto c1 = static_cast<unsigned char>(s.size() > 1 ? s[1] : 0);
  // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
  if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
      (c == 0xF4 && c1 >= 0x90))
    return 0;
  return n;
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    size_t n = utf8_sequence_length(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

namespace {

// Appends the starts of the lines that begin after a "\n" in bytes [from, to) of `text`.
void add_line_starts(std::string_view text, size_t from, size_t to, std::vector<uint32_t> &starts) {
  // Each hit moves p just past the "\n", which is both the start to store and the place to search
  // on from: "a\nb\n" adds 2 and 4.
  const char *begin = text.data();
  for (const char *p = begin + from, *end = begin + to;
       (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr;)
    starts.push_back(static_cast<uint32_t>(++p - begin));
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : text_(text) {
  starts_.push_back(0);
  add_line_starts(text, 0, text.size(), starts_);
}

// Takes the text as it is after the edit, with start and old_end counted in the old text and
// new_end in the new one. For "a\nb\nc" with starts {0, 2, 4}, replacing the first "\n" by "xy" is
// replace(text, 1, 2, 3): start 2 goes, 4 moves to 5, and {0, 5} remains.
void LineIndex::replace(std::string_view text, uint32_t start, uint32_t old_end, uint32_t new_end) {
  text_ = text;
  // The starts that followed a "\n" in the replaced bytes go; those after it move.
  auto first = std::upper_bound(starts_.begin() + 1, starts_.end(), start);
  auto last = std::upper_bound(first, starts_.end(), old_end);
  const uint32_t delta = new_end - old_end;  // modulo 2^32: adding it moves back as well
  for (auto it = last; it != starts_.end(); ++it) *it += delta;
  std::vector<uint32_t> added;
  add_line_starts(text, start, new_end, added);
  // The new starts go in where the old ones were, which keeps the list sorted for the binary
  // searches.
  starts_.insert(starts_.erase(first, last), added.begin(), added.end());
}

uint32_t LineIndex::line_end(uint32_t line) const {
  uint32_t end = line + 1 < line_count() ? starts_[line + 1] - 1 : static_cast<uint32_t>(text_.size());
  if (end > starts_[line] && line + 1 < line_count() && text_[end - 1] == '\r') --end;
  return end;
}

uint32_t LineIndex::line_of(uint32_t byte) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), byte);
  return static_cast<uint32_t>(it - starts_.begin()) - 1;
}

TSPoint LineIndex::point_of(uint32_t byte) const {
  byte = std::min<uint32_t>(byte, static_cast<uint32_t>(text_.size()));
  uint32_t line = line_of(byte);
  return {line, byte - starts_[line]};
}

uint32_t byte_of(std::string_view text, const LineIndex &lines, LinePosition position,
                 PositionEncoding encoding) {
  // A line past the end maps to the end of the text; a character past the end of its line stops at
  // the line's end in the loop below.
  if (position.line >= lines.line_count()) return static_cast<uint32_t>(text.size());
  uint32_t at = lines.line_start(position.line), end = lines.line_end(position.line);
  uint32_t units = 0;
  while (at < end) {
    Step s = step_at(text.substr(at, end - at), encoding);
    // A position inside a two-unit character falls back to its start. In UTF-16, with "a" followed
    // by a four-byte character, character 2 stops at byte 1, since 1 + 2 exceeds 2.
    if (units + s.units > position.character) break;
    units += s.units;
    at += s.bytes;
  }
  return at;
}

LinePosition position_of(std::string_view text, const LineIndex &lines, uint32_t byte,
                         PositionEncoding encoding) {
  byte = std::min<uint32_t>(byte, static_cast<uint32_t>(text.size()));
  uint32_t line = lines.line_of(byte);
  uint32_t start = lines.line_start(line);
  return {line, unit_count(text.substr(start, byte - start), encoding)};
}

uint32_t unit_count(std::string_view text, PositionEncoding encoding) {
  uint32_t units = 0;
  while (!text.empty()) {
    Step s = step_at(text, encoding);
    units += s.units;
    text.remove_prefix(std::min<size_t>(s.bytes, text.size()));
  }
  return units;
}

uint32_t character_column(std::string_view text, uint32_t line_start, uint32_t byte) {
  // Columns count from 1, and only bytes that begin a character add to them: after a two-byte
  // letter and a space, byte 3 is column 3.
  uint32_t column = 1;
  for (uint32_t i = line_start; i < byte && i < text.size(); ++i)
    if (!is_continuation_byte(static_cast<unsigned char>(text[i]))) ++column;
  return column;
}

std::vector<uint32_t> line_starts(std::string_view text) {
  std::vector<uint32_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(static_cast<uint32_t>(i + 1));
  return starts;
}

LineColumn line_column(std::string_view text, const std::vector<uint32_t> &starts, uint32_t byte) {
  // The starts must come from this same text and include the leading 0, or the step back below
  // would have no entry to land on.
  auto after = std::upper_bound(starts.begin(), starts.end(), byte);
  uint32_t index = static_cast<uint32_t>(after - starts.begin()) - 1;
  return {index + 1, character_column(text, starts[index], byte)};
}

}  // namespace vorlane
