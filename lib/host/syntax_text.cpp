/*
 * Scans source text byte by byte, without the parse tree, to find where tokens start and end
 * around a given offset. Two functions read forward and clamp at the end of the source; two read
 * backward and stop at a floor given by the caller. Going backward, a line comment can't be
 * recognised from its end, so the line is read again from its start. No state is kept between
 * calls.
 */
#include "syntax_text.h"

#include <algorithm>

#include "token_words.h"

namespace vorlane {

namespace {

// Where the blanks and model comments ("% ...", "// ...", "/* ... */") from `at` end.
uint32_t skip_blanks_and_comments(std::string_view source, uint32_t at) {
  for (;;) {
    while (at < source.size() && is_blank(source[at])) ++at;
    std::string_view rest = source.substr(at);
    if (rest.substr(0, 1) == "%" || rest.substr(0, 2) == "//") {
      size_t end = source.find('\n', at);
      at = end == std::string_view::npos ? static_cast<uint32_t>(source.size()) : static_cast<uint32_t>(end);
    } else if (rest.substr(0, 2) == "/*") {
      size_t end = source.find("*/", at + 2);
      at = end == std::string_view::npos ? static_cast<uint32_t>(source.size())
                                         : static_cast<uint32_t>(end + 2);
    } else {
      return at;
    }
  }
}

// Where the first line comment ("%" or "//") in [from, to) starts, outside quotes and block
// comments; `to` when there is none.
uint32_t line_comment_start(std::string_view source, uint32_t from, uint32_t to) {
  for (uint32_t at = from; at < to; ++at) {
    char c = source[at];
    if (c == '%' || source.substr(at, 2) == "//") return at;
    if (c == '\'' || c == '"') {
      size_t close = source.find(c, at + 1);
      // A quote left open before `to` hides the rest of the range: a "%" after it counts as quoted
      // text.
      if (close == std::string_view::npos || close >= to) return to;
      at = static_cast<uint32_t>(close);
    } else if (source.substr(at, 2) == "/*") {
      size_t close = source.find("*/", at + 2);
      if (close == std::string_view::npos || close + 2 > to) return to;
      // Stops on the closing "/", which the loop's ++at then steps over.
      at = static_cast<uint32_t>(close + 1);
    }
  }
  return to;
}

}  // namespace

// Each pass strips blanks, then one comment, and repeats as more may lie before it. For "x = 1; %
// note\n" with byte 14 and floor 0: 13 without the newline, 7 at the "%", then 6, just after the
// ";".
uint32_t end_before_comments(std::string_view source, uint32_t byte, uint32_t floor) {
  for (;;) {
    while (byte > floor && is_blank(source[byte - 1])) --byte;
    if (byte >= floor + 4 && source.substr(byte - 2, 2) == "*/") {
      size_t open = source.rfind("/*", byte - 3);
      if (open != std::string_view::npos && open >= floor) {
        byte = static_cast<uint32_t>(open);
        continue;
      }
    }
    // At byte 0, byte - 1 would wrap round to a huge offset.
    size_t newline = byte == 0 ? std::string_view::npos : source.rfind('\n', byte - 1);
    uint32_t line_start = newline == std::string_view::npos ? 0 : static_cast<uint32_t>(newline + 1);
    uint32_t comment = line_comment_start(source, std::max(line_start, floor), byte);
    if (comment == byte) return byte;
    byte = comment;
  }
}

uint32_t next_token_end(std::string_view source, uint32_t byte, bool model_comments) {
  uint32_t at = byte;
  if (model_comments)
    at = skip_blanks_and_comments(source, at);
  else
    while (at < source.size() && is_blank(source[at])) ++at;
  if (at < source.size() && is_word_byte(source[at])) {
    while (at < source.size() && (is_word_byte(source[at]) || source[at] == '.')) ++at;
    return at;
  }
  // Clamped, as `at` may already be at the end of the source.
  return std::min<uint32_t>(at + 1, static_cast<uint32_t>(source.size()));
}

std::string_view token_before(std::string_view source, uint32_t byte, uint32_t floor) {
  uint32_t end = byte;
  while (end > floor && is_blank(source[end - 1])) --end;
  uint32_t start = end;
  while (start > floor && (is_word_byte(source[start - 1]) || source[start - 1] == '.')) --start;
  if (start == end && end > floor) {
    --start;
    // "@#" and "@{" are one token to the reader, so the "@" is taken in as well.
    if (start > floor && source[start - 1] == '@' && (source[start] == '#' || source[start] == '{')) --start;
    // A quoted string reads whole: back to its opening quote on the same line.
    char quote = source[start];
    if (quote == '\'' || quote == '"') {
      uint32_t open = start;
      while (open > floor && source[open - 1] != quote && source[open - 1] != '\n') --open;
      // Without an opening quote on this line, the token stays the lone quote character.
      if (open > floor && source[open - 1] == quote) start = open - 1;
    }
  }
  return source.substr(start, end - start);
}

std::string command_of(std::string_view source, uint32_t start) {
  uint32_t at = start;
  if (source.substr(at, 2) == "@#") at += 2;
  while (at < source.size() && (source[at] == ' ' || source[at] == '\t')) ++at;
  uint32_t end = at;
  while (end < source.size() && (is_word_byte(source[end]) || source[end] == '.')) ++end;
  std::string word = lower_case(source.substr(at, end - at));
  // Blanks after the marker are dropped: "@#  IF" gives "@#if".
  return start < at && source.substr(start, 2) == "@#" ? "@#" + word : word;
}

}  // namespace vorlane
