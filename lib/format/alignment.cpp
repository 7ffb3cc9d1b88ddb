/*
 * Finds runs of neighbouring candidates, works out the padding before their anchors, then rebuilds
 * the text once with the spaces inserted. Candidates and statement lines must be in ascending
 * output order, since the rebuild moves forward through both.
 */
#include "alignment.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vorlane {
namespace {

// The width of a candidate's left side, without the blanks before its anchor.
size_t left_width(const std::string &out, const AlignCandidate &c) {
  size_t end = c.equals;
  while (end > c.line_start && out[end - 1] == ' ') --end;
  return end - c.line_start;
}

bool same_run(const AlignCandidate &first, const AlignCandidate &previous, const AlignCandidate &next) {
  // Line numbers are compared with the previous candidate, the rest with the first of the run.
  return next.original_line == previous.original_line + 1 && next.original_column == first.original_column &&
         next.by_value == first.by_value && next.indent == first.indent;
}

}  // namespace

void pad_aligned_runs(LaidOut &laid, const std::vector<AlignCandidate> &candidates) {
  std::vector<std::pair<size_t, size_t>> pads;  // (offset, spaces), ascending
  size_t i = 0;
  while (i < candidates.size()) {
    size_t j = i + 1;
    while (j < candidates.size() && same_run(candidates[i], candidates[j - 1], candidates[j])) ++j;
    if (j - i >= 2) {
      size_t column = 0;
      for (size_t k = i; k < j; ++k) column = std::max(column, left_width(laid.text, candidates[k]) + 1);
      for (size_t k = i; k < j; ++k) {
        // Spaces are added but not removed. For "a = 1" above "abc = 2" the column is 3 + 1 = 4,
        // so the first anchor, at 2, gets 2 spaces.
        size_t at = candidates[k].equals - candidates[k].line_start;
        if (column > at) pads.push_back({candidates[k].equals, column - at});
      }
    }
    i = j;
  }
  if (pads.empty()) return;
  std::string text;
  std::vector<size_t> lines;
  text.reserve(laid.text.size() + pads.size() * 8);
  size_t from = 0, added = 0, line = 0;
  for (auto [offset, spaces] : pads) {
    // A line starting at or before the anchor moves by the earlier pads alone. Later lines also
    // move by this one.
    for (; line < laid.statement_lines.size() && laid.statement_lines[line] <= offset; ++line)
      lines.push_back(laid.statement_lines[line] + added);
    text.append(laid.text, from, offset - from);
    text.append(spaces, ' ');
    from = offset;
    added += spaces;
  }
  for (; line < laid.statement_lines.size(); ++line) lines.push_back(laid.statement_lines[line] + added);
  text.append(laid.text, from, std::string::npos);
  laid.text = std::move(text);
  laid.statement_lines = std::move(lines);
}

}  // namespace vorlane
