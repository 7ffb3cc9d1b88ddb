/*
 * Parses the model language over a blanked copy of the text and merges host-line warnings into the
 * diagnostics. For an incremental parse, the caller applies each edit to both the old tree and the
 * old host lines, then passes both to the parse. There the old and new host lines are compared,
 * and differing stretches are marked on the old tree before it is reused.
 */
#include "model_parse.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "positions.h"

namespace vorlane {
namespace {

bool same_line(const HostLine &a, const HostLine &b) { return a.start == b.start && a.end == b.end; }

// Marks on `tree` (edited to `text`) every stretch that is a host line in one of `before` and
// `after` but not in the other: its bytes change from blanks to text or back.
void mark_host_line_changes(TSTree *tree, std::string_view text, const std::vector<HostLine> &before,
                            const std::vector<HostLine> &after) {
  std::optional<LineIndex> lines;
  auto mark = [&](const HostLine &line) {
    uint32_t end = std::min<uint32_t>(line.end, static_cast<uint32_t>(text.size()));
    if (line.start >= end) return;
    if (!lines) lines.emplace(text);
    TSPoint a = lines->point_of(line.start), b = lines->point_of(end);
    // Old and new end are equal, so no position shifts; the edit only makes the runtime read these
    // bytes again.
    TSInputEdit same_length{line.start, end, end, a, b, b};
    ts_tree_edit(tree, &same_length);
  };
  // Both lists are in text order: a walk of both finds the lines that are not in the other.
  size_t i = 0, j = 0;
  while (i < before.size() || j < after.size()) {
    if (i < before.size() && j < after.size() && same_line(before[i], after[j])) {
      ++i, ++j;
    } else if (j == after.size() || (i < before.size() && before[i].start <= after[j].start)) {
      // On equal starts the old line goes first: old [0, 5) against new [0, 9) marks both, one per
      // round.
      mark(before[i++]);
    } else {
      mark(after[j++]);
    }
  }
}

}  // namespace

std::string blank_host_lines(std::string_view text, const std::vector<HostLine> &host_lines) {
  std::string out(text);
  for (const HostLine &line : host_lines)
    for (uint32_t i = line.start; i < line.end; ++i)
      if (out[i] != '\n') out[i] = ' ';
  return out;
}

ModelParse parse_model(TSParser *parser, std::string_view text, const std::vector<TSRange> &within,
                       TSTree *old_tree, const std::vector<HostLine> &old_host_lines) {
  ModelParse out;
  out.host_lines = find_host_lines(ts_parser_language(parser), text);
  // The edit that brought the text here does not cover bytes that turned blank or back elsewhere,
  // so they are marked before the tree is reused.
  if (old_tree) mark_host_line_changes(old_tree, text, old_host_lines, out.host_lines);
  std::string blanked = blank_host_lines(text, out.host_lines);
  // An empty `within` sets no ranges, which means the whole text.
  ts_parser_set_included_ranges(parser, within.data(), static_cast<uint32_t>(within.size()));
  out.tree.reset(
      ts_parser_parse_string(parser, old_tree, blanked.data(), static_cast<uint32_t>(blanked.size())));
  ts_parser_set_included_ranges(parser, nullptr, 0);
  return out;
}

// For an edit replacing [10, 12) with five bytes (new end 15), a line [20, 30) moves to [23, 33)
// and a line [5, 11) grows to [5, 15).
void move_host_lines(std::vector<HostLine> &lines, const TSInputEdit &edit) {
  auto moved = [&](uint32_t byte) {
    if (byte < edit.start_byte) return byte;
    return byte >= edit.old_end_byte ? byte - edit.old_end_byte + edit.new_end_byte : edit.new_end_byte;
  };
  for (HostLine &line : lines) {
    // Both comparisons are inclusive, so an insertion right at a line's start or end also widens
    // it.
    bool touched = line.end >= edit.start_byte && line.start <= edit.old_end_byte;
    line.start = touched ? std::min(line.start, edit.start_byte) : moved(line.start);
    line.end = std::max(moved(line.end), touched ? edit.new_end_byte : 0);
    line.word_end = std::clamp(moved(line.word_end), line.start, line.end);
  }
}

std::vector<Diagnostic> with_host_line_warnings(std::vector<Diagnostic> diagnostics, std::string_view text,
                                                const ModelParse &model) {
  if (model.host_lines.empty() || !model.tree) return diagnostics;
  for (Diagnostic &d : host_line_warnings(ts_tree_language(model.tree.get()), text, model.host_lines))
    diagnostics.push_back(std::move(d));
  // Stable, so at the same byte the diagnostics passed in stay ahead of the warnings.
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic &a, const Diagnostic &b) { return a.byte < b.byte; });
  return diagnostics;
}

std::vector<Diagnostic> diagnostics_with_host_lines(const std::vector<TSNode> &roots, std::string_view text,
                                                    const ModelParse &model) {
  return with_host_line_warnings(text_diagnostics(roots, text), text, model);
}

}  // namespace vorlane
