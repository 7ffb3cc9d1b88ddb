#include "format.h"

#include <algorithm>
#include <future>

#include "edits.h"
#include "expand.h"
#include "host_lines.h"
#include "languages.h"
#include "layers.h"
#include "macro_layout.h"
#include "model_layout.h"
#include "positions.h"
#include "regions.h"
#include "tokens.h"
#include "ts_handles.h"
#include "verify.h"

namespace vorlane {
namespace {

// How many times a layout is redone with one more statement kept before the text is left as it is.
constexpr int kMaxAttempts = 16;
// Texts from this size on have their fingerprints read on a thread of their own.
constexpr size_t kParallelBytes = 1 << 18;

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
  if (config.wrap) options.wrap = *config.wrap;
  if (config.line_width) options.line_width = *config.line_width;
  return options;
}

namespace {

// Lays out `root` (a parse of `text`) until the fingerprints of the result, as `fingerprints` reads
// them, are those of the original: each time one differs, that statement is kept as written.
template <typename Fingerprints>
FormatResult checked_layout(std::string_view text, TSNode root, TreeRegions regions,
                            const FormatOptions &options, Fingerprints fingerprints) {
  // The original's fingerprints are read beside the first layout, from a copy of the tree (a tree
  // is not shared between threads).
  std::future<std::vector<uint64_t>> reading;
  std::vector<uint64_t> before;
  if (text.size() >= kParallelBytes) {
    TreeHandle copy(ts_tree_copy(root.tree));
    reading = std::async(std::launch::async, [copy = std::move(copy), text] {
      return statement_fingerprints(ts_tree_root_node(copy.get()), text);
    });
  } else {
    before = statement_fingerprints(root, text);
  }
  FormatResult result;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    LaidOut laid = layout_model(text, root, regions, options);
    if (reading.valid()) before = reading.get();
    result.text = std::move(laid.text);
    std::optional<std::vector<uint64_t>> after = fingerprints(result.text, laid.statement_lines);
    if (!after) break;
    std::optional<size_t> differs = first_difference(before, *after);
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

// The model layer of a macro file (its model text parsed over the macro tree's text pieces).
struct MacroLayers {
  TreeHandle macro, model;
};

MacroLayers parse_layers(std::string_view text) {
  MacroLayers layers;
  layers.macro = parse_text(true, text);
  if (!layers.macro || ts_node_has_error(ts_tree_root_node(layers.macro.get()))) return layers;
  LanguageResult language = builtin_language(false);
  if (!language.error.empty()) return layers;
  ParserHandle parser(ts_parser_new());
  if (!ts_parser_set_language(parser.get(), language.language.get())) return layers;
  layers.model = parse_model_layer(parser.get(), ts_tree_root_node(layers.macro.get()), text);
  return layers;
}

// The lines of a macro file that are not all model text (directives, interpolations, macro
// comments, continued lines): kept as they are by the model layout.
std::vector<ByteRange> macro_lines(std::string_view text, TSNode macro_root) {
  std::vector<TSRange> pieces = macro_text_ranges(macro_root);
  std::vector<ByteRange> kept;
  size_t piece = 0;
  for (uint32_t start = 0; start < text.size();) {
    size_t lf = text.find('\n', start);
    uint32_t end =
        lf == std::string_view::npos ? static_cast<uint32_t>(text.size()) : static_cast<uint32_t>(lf + 1);
    while (piece < pieces.size() && pieces[piece].end_byte <= start) ++piece;
    bool model_text =
        piece < pieces.size() && pieces[piece].start_byte <= start && pieces[piece].end_byte >= end;
    if (!model_text) kept.push_back({start, end});
    start = end;
  }
  return merge_ranges(std::move(kept));
}

// Whether a directive of the macro tree begins after other text on its line. Its line end then
// joins that text to the next line in the expansion ("x % note @#define a = 1"), which the model
// layer does not see: a layout of the model text could change the joined line.
bool directive_after_text(std::string_view text, TSNode macro_root) {
  bool found = false;
  for_each_node(macro_root, [&](TSNode node) {
    if (found) return false;
    if (std::string_view(ts_node_type(node)) != "directive") return true;
    uint32_t start = ts_node_start_byte(node);
    size_t line_start = text.rfind('\n', start == 0 ? 0 : start - 1);
    line_start = start == 0 || line_start == std::string_view::npos ? 0 : line_start + 1;
    found = text.substr(line_start, start - line_start).find_first_not_of(" \t\r") != std::string_view::npos;
    return !found;
  });
  return found;
}

}  // namespace

FormatResult format_model_text(std::string_view text, const FormatOptions &options,
                               std::vector<ByteRange> keep, std::optional<LineRange> lines) {
  if (text.size() > UINT32_MAX) return unchanged(text, "too large to format (4 GiB at most)");
  TreeHandle tree = parse_text(false, text);
  if (!tree) return unchanged(text, "the parser gave no tree");
  TSNode root = ts_tree_root_node(tree.get());
  // Lines of the host language are left as they are. The tree is the plain parse, where they are
  // errors, so that the check of the output reads them as the layout saw them.
  for (const HostLine &line : find_host_lines(ts_tree_language(tree.get()), text))
    keep.push_back({line.start, line.end});
  TreeRegions regions = read_regions(root, text, keep);
  if (lines) {
    keep_outside(text, regions.statements, *lines, keep);
    regions = read_regions(root, text, keep);
  }
  return checked_layout(
      text, root, std::move(regions), options,
      [](std::string_view out, const std::vector<size_t> &cuts) -> std::optional<std::vector<uint64_t>> {
        std::vector<uint64_t> prints = text_fingerprints(out, cuts);
        if (prints.empty() && !out.empty() && out.find_first_not_of(" \t\r\n\f\v") != std::string_view::npos)
          return std::nullopt;
        return prints;
      });
}

namespace {

FormatResult lay_out_macro_text(std::string_view text, const FormatOptions &options) {
  if (text.size() > UINT32_MAX) return unchanged(text, "too large to format (4 GiB at most)");
  MacroLayers layers = parse_layers(text);
  if (!layers.macro) return unchanged(text, "the parser gave no tree");
  FormatResult result;
  result.macro = true;
  if (ts_node_has_error(ts_tree_root_node(layers.macro.get()))) {
    result.text = std::string(text);
    return result;
  }
  // The directives first, line by line; then the model text between them.
  std::string directives = layout_macro(text, ts_tree_root_node(layers.macro.get()), options);
  layers = parse_layers(directives);
  auto failed = [&] {
    FormatResult left =
        unchanged(text, "the layout of the macro file did not parse; the text is left as it is");
    left.macro = true;
    return left;
  };
  if (!layers.macro || ts_node_has_error(ts_tree_root_node(layers.macro.get()))) return failed();
  if (!layers.model || directive_after_text(directives, ts_tree_root_node(layers.macro.get()))) {
    result.text = std::move(directives);
    return result;
  }
  TSNode model_root = ts_tree_root_node(layers.model.get());
  TreeRegions regions =
      read_regions(model_root, directives, macro_lines(directives, ts_tree_root_node(layers.macro.get())));
  FormatResult laid = checked_layout(
      directives, model_root, std::move(regions), options,
      [](std::string_view out, const std::vector<size_t> &) -> std::optional<std::vector<uint64_t>> {
        MacroLayers again = parse_layers(out);
        if (!again.macro || ts_node_has_error(ts_tree_root_node(again.macro.get())) || !again.model)
          return std::nullopt;
        return statement_fingerprints(ts_tree_root_node(again.model.get()), out);
      });
  laid.macro = true;
  if (laid.error) {
    result.text = std::move(directives);  // the directives' layout stands alone
    result.statements_kept = laid.statements_kept;
    return result;
  }
  return laid;
}

// What a macro file stands for, to hold a layout to: the tokens of its expansion's model text, or
// the expansion's first error. No file is read, so an include stops both expansions at one place.
std::vector<std::string> expansion_tokens(std::string_view text) {
  ExpandOptions options;
  options.read_file = [](const std::string &) { return Input{"", "not read by the formatter"}; };
  ExpandResult expansion = expand_text(text, "format.mod", options);
  if (expansion.failure) return {"failure " + *expansion.failure};
  if (!expansion.ok()) return {"error " + expansion.diagnostics[0].diagnostic.message};
  TreeHandle tree = parse_text(false, expansion.output);
  if (!tree) return {"no tree"};
  return token_list(ts_tree_root_node(tree.get()), expansion.output);
}

}  // namespace

// The model layer cannot see everything the expansion does (a directive's line end joins lines, an
// interpolation prints text): a layout whose expansion differs from the original's is dropped.
FormatResult format_macro_text(std::string_view text, const FormatOptions &options) {
  FormatResult laid = lay_out_macro_text(text, options);
  if (laid.error || laid.text == text || expansion_tokens(laid.text) == expansion_tokens(text)) return laid;
  FormatResult left =
      unchanged(text, "a layout would change what the macro file expands to; it is left as it is");
  left.macro = true;
  return left;
}

namespace {

// `text` with only those changes of `formatted` that touch `lines`: each run of white space apart.
std::string changes_within(std::string_view text, const std::string &formatted, LineRange lines) {
  std::vector<uint32_t> starts = line_starts(text);
  std::string out;
  uint32_t from = 0;
  for (const Replacement &r : whitespace_replacements(text, formatted)) {
    uint32_t first = line_column(text, starts, r.start).line;
    uint32_t last = line_column(text, starts, r.end > r.start ? r.end - 1 : r.end).line;
    if (last < lines.first || first > lines.last) continue;
    out.append(text.substr(from, r.start - from));
    out.append(r.text);
    from = r.end;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace

FormatResult format_source(std::string_view text, const FormatOptions &options,
                           std::optional<LineRange> lines) {
  if (has_macro_syntax(text)) {
    FormatResult result = format_macro_text(text, options);
    // The directives' nesting is the whole file's: laid out whole, the changes outside are dropped.
    if (lines && !result.error) result.text = changes_within(text, result.text, *lines);
    return result;
  }
  return format_model_text(text, options, {}, lines);
}

}  // namespace vorlane
