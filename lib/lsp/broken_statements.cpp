#include "broken_statements.h"

#include <algorithm>

#include "layers.h"

namespace vorlane::lsp {
namespace {

// The first text a window of the parse after a hole reaches, then each retry four times as much.
constexpr uint32_t kFirstWindow = 4096;

// Where the parser met the error in `node`: a missing token, or where the children of the first
// error without an error inside end (the parser read them, then could not go on).
uint32_t error_position(TSNode node) {
  std::optional<uint32_t> found;
  for_each_node(node, [&](TSNode n) {
    if (found || !ts_node_has_error(n)) return false;
    if (ts_node_is_missing(n)) {
      found = ts_node_start_byte(n);
      return false;
    }
    if (ts_node_is_error(n) && !any_child_has_error(n)) {
      uint32_t count = ts_node_child_count(n);
      found = count ? ts_node_end_byte(ts_node_child(n, count - 1)) : ts_node_start_byte(n);
      return false;
    }
    return true;
  });
  return found.value_or(ts_node_start_byte(node));
}

// Whether bytes [from, to) hold a ";" outside brackets.
bool ends_a_header(const std::string &text, uint32_t from, uint32_t to) {
  int depth = 0;
  for (uint32_t i = from; i < to; ++i) {
    depth += text[i] == '(' || text[i] == '[' ? 1 : text[i] == ')' || text[i] == ']' ? -1 : 0;
    if (depth <= 0 && text[i] == ';') return true;
  }
  return false;
}

// The top-level node of `root` that holds byte `at`, or the first after it; a null node when none.
TSNode top_level_at(TSNode root, uint32_t at) {
  Cursor cursor(root);
  if (ts_tree_cursor_goto_first_child_for_byte(cursor.get(), at) < 0) return TSNode{};
  return ts_tree_cursor_current_node(cursor.get());
}

// Whether the document's tree has a top-level node without an error that ends at `byte`.
bool clean_boundary(TSNode root, uint32_t byte) {
  if (byte == 0) return false;
  TSNode n = top_level_at(root, byte - 1);
  return !ts_node_is_null(n) && ts_node_end_byte(n) == byte && !ts_node_has_error(n);
}

// The model text of bytes [from, to): in a macro file, its text pieces there.
void add_model_ranges(const Document &doc, uint32_t from, uint32_t to, std::vector<TSRange> &out) {
  auto add = [&](uint32_t a, uint32_t b) {
    if (a < b) out.push_back({doc.lines().point_of(a), doc.lines().point_of(b), a, b});
  };
  if (!doc.is_macro_file()) return add(from, to);
  for (const TSRange &r : macro_text_ranges(ts_tree_root_node(doc.macro_tree())))
    add(std::max(r.start_byte, from), std::min(r.end_byte, to));
}

}  // namespace

std::optional<BrokenStatement> first_broken(const Document &doc, TSNode root, uint32_t at, uint32_t to) {
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  if (ts_tree_cursor_goto_first_child_for_byte(c, at) < 0) return std::nullopt;
  do {
    TSNode node = ts_tree_cursor_current_node(c);
    uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
    if (start >= to) return std::nullopt;
    if (end <= at || !ts_node_has_error(node)) continue;
    const LineIndex &lines = doc.lines();
    uint32_t error = std::max(error_position(node), start);
    uint32_t line = lines.line_of(error);
    uint32_t line_end = std::max(lines.line_end(line), error);
    // A block (its header ended by ";" before the error's line) keeps its other lines; a command
    // written over several lines is broken whole.
    bool whole = ts_node_is_error(node) || !ends_a_header(doc.text(), start, lines.line_start(line));
    return BrokenStatement{start, end, whole ? start : std::max(start, lines.line_start(line)),
                           std::max(line_end, start + 1)};
  } while (ts_tree_cursor_goto_next_sibling(c));
  return std::nullopt;
}

Reparse parse_without_hole(const Document &doc, std::string_view source, TSParser *parser,
                           const BrokenStatement &broken) {
  const auto size = static_cast<uint32_t>(doc.text().size());
  TSNode root = doc.root();
  for (uint32_t reach = kFirstWindow;; reach *= 4) {
    // The window ends where a top-level node of the document's tree ends.
    uint32_t window_end = size;
    if (broken.hole_end + reach < size) {
      TSNode last = top_level_at(root, broken.hole_end + reach);
      if (!ts_node_is_null(last)) window_end = std::max(ts_node_end_byte(last), broken.hole_end);
    }
    std::vector<TSRange> ranges;
    add_model_ranges(doc, broken.start, broken.hole_start, ranges);
    add_model_ranges(doc, broken.hole_end, window_end, ranges);
    // With no text at all, an empty range list would mean the whole file.
    if (ranges.empty())
      ranges.push_back({doc.lines().point_of(broken.hole_end), doc.lines().point_of(broken.hole_end),
                        broken.hole_end, broken.hole_end});
    ts_parser_set_language(parser, doc.grammars().model.language);
    ts_parser_set_included_ranges(parser, ranges.data(), static_cast<uint32_t>(ranges.size()));
    Reparse out{TreeHandle(ts_parser_parse_string(parser, nullptr, source.data(), size)), window_end};
    // The first statement after the hole that ends, without an error, where a statement of the
    // document's tree ends without one: the parser is at the top level in both, and goes on alike.
    bool synced = false;
    for_each_child(ts_tree_root_node(out.tree.get()), [&](TSNode n) {
      uint32_t end = ts_node_end_byte(n);
      if (end <= broken.hole_end || ts_node_has_error(n) || !clean_boundary(root, end)) return true;
      out.sync = end;
      synced = true;
      return false;
    });
    if (synced || window_end >= size) return out;
  }
}

}  // namespace vorlane::lsp
