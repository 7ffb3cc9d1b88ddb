/*
 * Walks a syntax tree with one cursor and no recursion, so deep nesting does not use up the call
 * stack. Nodes that are neither named nor missing are not printed, but the walk still goes through
 * their children.
 */
#include "tree_printer.h"

#include <string>
#include <vector>

#include "ts_handles.h"

namespace vorlane {
namespace {

void print_point(std::ostream &out, TSPoint p) { out << '[' << p.row << ", " << p.column << ']'; }

void print_open(std::ostream &out, TSNode node, unsigned depth) {
  // The root starts without a line break; a node at depth 2 gets a new line and four spaces.
  if (depth > 0) out << '\n' << std::string(2 * depth, ' ');
  out << '(';
  if (ts_node_is_missing(node)) {
    out << "MISSING ";
    if (ts_node_is_named(node))
      out << ts_node_type(node);
    else
      out << '"' << ts_node_type(node) << '"';
  } else {
    out << ts_node_type(node);
  }
  out << ' ';
  print_point(out, ts_node_start_point(node));
  out << " - ";
  print_point(out, ts_node_end_point(node));
}

bool is_shown(TSNode node) { return ts_node_is_named(node) || ts_node_is_missing(node); }

}  // namespace

void print_tree(TSNode root, std::ostream &out) {
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  unsigned depth = 0;  // depth among shown nodes
  // One entry for each ancestor of the cursor, hidden ones included; `depth` equals the number of
  // true entries.
  std::vector<bool> shown_stack;
  for (;;) {
    TSNode node = ts_tree_cursor_current_node(c);
    bool shown = is_shown(node);
    if (shown) print_open(out, node, depth);
    if (ts_tree_cursor_goto_first_child(c)) {
      shown_stack.push_back(shown);
      if (shown) ++depth;
      continue;
    }
    if (shown) out << ')';
    // Climbs until some ancestor has a next sibling, closing each shown parent on the way. When
    // there is no parent left, the cursor is back at the root and the tree is complete.
    while (!ts_tree_cursor_goto_next_sibling(c)) {
      if (!ts_tree_cursor_goto_parent(c)) {
        out << '\n';
        return;
      }
      if (shown_stack.back()) {
        --depth;
        out << ')';
      }
      shown_stack.pop_back();
    }
  }
}

}  // namespace vorlane
