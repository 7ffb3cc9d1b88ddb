#include "format.h"

#include <algorithm>

#include "expand.h"
#include "macro_layout.h"
#include "model_layout.h"
#include "positions.h"
#include "regions.h"
#include "ts_handles.h"
#include "verify.h"

namespace vorlane {
namespace {

// How many times a layout is redone with one more statement kept before the text is left as it is.
constexpr int kMaxAttempts = 16;

FormatResult unchanged(std::string_view text, std::string error) {
  FormatResult result;
  result.text = std::string(text);
  result.error = std::move(error);
  return result;
}

// The statements outside `lines`: kept as they are.
void keep_outside(std::string_view text, const std::vector<ByteRange> &statements, LineRange lines,
                  std::vector<ByteRange> &keep) {
  std::vector<uint32_t> starts = line_starts(text);
  for (ByteRange s : statements) {
    uint32_t first = line_column(text, starts, s.start).line;
    uint32_t last = line_column(text, starts, s.end > s.start ? s.end - 1 : s.end).line;
    if (last < lines.first || first > lines.last) keep.push_back(s);
  }
}

}  // namespace

FormatOptions with_project_style(FormatOptions options, const FormatConfig &config) {
  if (config.indent_width) options.indent_width = *config.indent_width;
  if (config.max_blank_lines) options.max_blank_lines = *config.max_blank_lines;
  if (config.align) options.align = *config.align;
  return options;
}

FormatResult format_model_text(std::string_view text, const FormatOptions &options,
                               std::vector<ByteRange> keep, std::optional<LineRange> lines) {
  if (text.size() > UINT32_MAX) return unchanged(text, "too large to format (4 GiB at most)");
  TreeHandle tree = parse_text(false, text);
  if (!tree) return unchanged(text, "the parser gave no tree");
  TSNode root = ts_tree_root_node(tree.get());
  TreeRegions regions = read_regions(root, text, keep);
  if (lines) {
    keep_outside(text, regions.statements, *lines, keep);
    regions = read_regions(root, text, keep);
  }
  std::vector<uint64_t> before = statement_fingerprints(root, text);
  FormatResult result;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    LaidOut laid = layout_model(text, root, regions, options);
    result.text = std::move(laid.text);
    std::vector<uint64_t> after = text_fingerprints(result.text, laid.statement_lines);
    if (after.empty() && !before.empty()) break;
    std::optional<size_t> differs = first_difference(before, after);
    if (!differs) return result;
    if (*differs >= regions.statements.size()) break;
    ++result.statements_kept;
    regions.kept.push_back(regions.statements[*differs]);
    regions.kept = merge_ranges(std::move(regions.kept));
  }
  FormatResult left = unchanged(text, "no layout kept the tree; the text is left as it is");
  left.statements_kept = static_cast<uint32_t>(regions.statements.size());
  return left;
}

FormatResult format_macro_text(std::string_view text, const FormatOptions &options) {
  if (text.size() > UINT32_MAX) return unchanged(text, "too large to format (4 GiB at most)");
  TreeHandle tree = parse_text(true, text);
  if (!tree) return unchanged(text, "the parser gave no tree");
  TSNode root = ts_tree_root_node(tree.get());
  FormatResult result;
  result.macro = true;
  if (ts_node_has_error(root)) {
    result.text = std::string(text);
    return result;
  }
  result.text = layout_macro(text, root, options);
  TreeHandle again = parse_text(true, result.text);
  if (!again || ts_node_has_error(ts_tree_root_node(again.get()))) {
    FormatResult left =
        unchanged(text, "the layout of the macro file did not parse; the text is left as it is");
    left.macro = true;
    return left;
  }
  return result;
}

FormatResult format_source(std::string_view text, const FormatOptions &options,
                           std::optional<LineRange> lines) {
  if (has_macro_syntax(text)) return format_macro_text(text, options);
  return format_model_text(text, options, {}, lines);
}

}  // namespace vorlane
