// The one conversion between byte offsets and the line/character positions that editors count:
// characters in UTF-8 bytes or in UTF-16 code units (what the language server protocol counts by
// default).
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vorlane {

enum class PositionEncoding { utf8, utf16 };

struct LinePosition {
  uint32_t line = 0;       // 0-based
  uint32_t character = 0;  // 0-based, in units of the encoding
  bool operator==(const LinePosition &) const = default;
};

// Where the lines of a text start. A line ends at "\n"; a "\r" before it belongs to the line
// break, not to the line's characters.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text);
  // After an edit: the text is now `text`, in which bytes [start, old_end) of the previous one were
  // replaced by [start, new_end). Only the line starts of the replaced stretch are looked for again.
  void replace(std::string_view text, uint32_t start, uint32_t old_end, uint32_t new_end);
  uint32_t line_count() const { return static_cast<uint32_t>(starts_.size()); }
  uint32_t line_start(uint32_t line) const { return starts_[line]; }
  // The byte where the characters of `line` end (before "\r\n" or "\n", or the end of the text).
  uint32_t line_end(uint32_t line) const;
  uint32_t line_of(uint32_t byte) const;
  // The runtime's point of a byte: row and byte column.
  TSPoint point_of(uint32_t byte) const;

 private:
  std::string_view text_;
  std::vector<uint32_t> starts_;
};

// The byte offset of `position`. A line past the last one means the end of the text; a character
// past the end of its line means the line's end; a character inside a multi-byte character (or
// between the two halves of a UTF-16 surrogate pair) means the start of that character.
uint32_t byte_of(std::string_view text, const LineIndex &lines, LinePosition position,
                 PositionEncoding encoding);

// The position of byte offset `byte` (clamped to the text's end).
LinePosition position_of(std::string_view text, const LineIndex &lines, uint32_t byte,
                         PositionEncoding encoding);

// The number of units `text` takes in `encoding`. A byte that is not part of well-formed UTF-8
// counts as one unit.
uint32_t unit_count(std::string_view text, PositionEncoding encoding);

// The offsets at which the lines of `text` start (the first is 0).
std::vector<uint32_t> line_starts(std::string_view text);
// The 1-based line and character column of byte offset `byte` of `text`, given line_starts(text).
struct LineColumn {
  uint32_t line;
  uint32_t column;
};
LineColumn line_column(std::string_view text, const std::vector<uint32_t> &starts, uint32_t byte);
// The 1-based character column (UTF-8 code points) of byte offset `byte` of the line that starts at
// `line_start`.
uint32_t character_column(std::string_view text, uint32_t line_start, uint32_t byte);

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 if it is not one.
size_t utf8_sequence_length(std::string_view s);

// Whether the whole of `text` is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace vorlane
