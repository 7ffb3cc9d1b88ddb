// The one position conversion: bytes to line/character and back, in UTF-8 and UTF-16 units.
#include "positions.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane {
namespace {

// "é" is 2 bytes and 1 UTF-16 unit, "€" 3 bytes and 1 unit, "😀" 4 bytes and 2 units.
const std::string kText = "a = é + €;\r\nx😀y\n\nlast";

struct Case {
  uint32_t byte;
  LinePosition utf8, utf16;
};

TEST(Positions, BytesAndCharactersAgreeBothWays) {
  const Case cases[] = {
      {0, {0, 0}, {0, 0}},   {4, {0, 4}, {0, 4}},    {6, {0, 6}, {0, 5}},  {9, {0, 9}, {0, 8}},
      {12, {0, 12}, {0, 9}}, {13, {0, 13}, {0, 10}}, {15, {1, 0}, {1, 0}}, {16, {1, 1}, {1, 1}},
      {20, {1, 5}, {1, 3}},  {21, {1, 6}, {1, 4}},   {22, {2, 0}, {2, 0}}, {23, {3, 0}, {3, 0}},
      {27, {3, 4}, {3, 4}},
  };

  LineIndex lines(kText);
  for (const Case &c : cases) {
    SCOPED_TRACE("byte " + std::to_string(c.byte));
    EXPECT_EQ(position_of(kText, lines, c.byte, PositionEncoding::utf8), c.utf8);
    EXPECT_EQ(position_of(kText, lines, c.byte, PositionEncoding::utf16), c.utf16);
    EXPECT_EQ(byte_of(kText, lines, c.utf8, PositionEncoding::utf8), c.byte);
    EXPECT_EQ(byte_of(kText, lines, c.utf16, PositionEncoding::utf16), c.byte);
  }
}

TEST(Positions, OutOfRangeAndSplitCharactersClamp) {
  LineIndex lines(kText);
  // Past the end of a line: the line's end, before its "\r\n".
  EXPECT_EQ(byte_of(kText, lines, {0, 100}, PositionEncoding::utf16), 13u);
  // Past the last line: the end of the text.
  EXPECT_EQ(byte_of(kText, lines, {9, 0}, PositionEncoding::utf8), kText.size());
  // Between the two halves of the surrogate pair of "😀", or inside the bytes of "é": its start.
  EXPECT_EQ(byte_of(kText, lines, {1, 2}, PositionEncoding::utf16), 16u);
  EXPECT_EQ(byte_of(kText, lines, {0, 5}, PositionEncoding::utf8), 4u);
  EXPECT_EQ(position_of(kText, lines, 1000, PositionEncoding::utf16), (LinePosition{3, 4}));
}

TEST(Positions, MalformedBytesCountAsOneUnitEach) {
  const std::string text = "a\xff\xc3(b";
  LineIndex lines(text);
  EXPECT_EQ(unit_count(text, PositionEncoding::utf16), 5u);
  EXPECT_EQ(byte_of(text, lines, {0, 3}, PositionEncoding::utf16), 3u);
  EXPECT_FALSE(is_valid_utf8(text));
  EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));  // a surrogate written as UTF-8
  EXPECT_TRUE(is_valid_utf8(kText));
}

// An index kept up to date through edits has the lines of one built afresh.
TEST(Positions, ReplacedLinesMatchAFreshIndex) {
  struct Edit {
    uint32_t start, old_end;
    std::string inserted;
  };
  const Edit edits[] = {
      {0, 0, "\n"}, {3, 3, "x"},    {12, 14, ""},     {5, 20, "one\ntwo\n\n"},
      {0, 1, ""},   {8, 8, "\r\n"}, {10, 10, "a\nb"}, {14, 15, "\n"},
  };
  std::string text = kText;
  LineIndex lines(text);
  for (const Edit &e : edits) {
    SCOPED_TRACE("at " + std::to_string(e.start) + " '" + e.inserted + "'");
    uint32_t old_end = std::min<uint32_t>(e.old_end, static_cast<uint32_t>(text.size()));
    text.replace(e.start, old_end - e.start, e.inserted);
    lines.replace(text, e.start, old_end, e.start + static_cast<uint32_t>(e.inserted.size()));
    LineIndex fresh(text);
    ASSERT_EQ(lines.line_count(), fresh.line_count());
    for (uint32_t line = 0; line < fresh.line_count(); ++line) {
      EXPECT_EQ(lines.line_start(line), fresh.line_start(line));
      EXPECT_EQ(lines.line_end(line), fresh.line_end(line));
    }
  }
  // The whole text replaced by nothing: one empty line.
  lines.replace("", 0, static_cast<uint32_t>(text.size()), 0);
  EXPECT_EQ(lines.line_count(), 1u);
}

}  // namespace
}  // namespace vorlane
