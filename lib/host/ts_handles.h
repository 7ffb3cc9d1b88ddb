// RAII owners for the tree-sitter runtime's C objects.
#pragma once

#include <tree_sitter/api.h>

#include <memory>

namespace vorlane {

struct ParserDeleter {
  void operator()(TSParser *parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
  void operator()(TSTree *tree) const { ts_tree_delete(tree); }
};
struct QueryDeleter {
  void operator()(TSQuery *query) const { ts_query_delete(query); }
};
struct QueryCursorDeleter {
  void operator()(TSQueryCursor *cursor) const { ts_query_cursor_delete(cursor); }
};

using ParserHandle = std::unique_ptr<TSParser, ParserDeleter>;
using TreeHandle = std::unique_ptr<TSTree, TreeDeleter>;
using QueryHandle = std::unique_ptr<TSQuery, QueryDeleter>;
using QueryCursorHandle = std::unique_ptr<TSQueryCursor, QueryCursorDeleter>;

// A tree cursor on the stack that is always released.
class Cursor {
 public:
  explicit Cursor(TSNode node) : cursor_(ts_tree_cursor_new(node)) {}
  ~Cursor() { ts_tree_cursor_delete(&cursor_); }
  Cursor(const Cursor &) = delete;
  Cursor &operator=(const Cursor &) = delete;
  TSTreeCursor *get() { return &cursor_; }

 private:
  TSTreeCursor cursor_;
};

// Visits the children of `node` in order while `visit(child)` returns true. Through a cursor:
// ts_node_child(node, i) walks from the first child each time, which is quadratic over a file's
// top-level statements.
template <typename Visit>
void for_each_child(TSNode node, Visit visit) {
  Cursor cursor(node);
  TSTreeCursor *c = cursor.get();
  if (!ts_tree_cursor_goto_first_child(c)) return;
  do {
    if (!visit(ts_tree_cursor_current_node(c))) return;
  } while (ts_tree_cursor_goto_next_sibling(c));
}

// Whether an error lies in a visible child of `node`; when none does, the error is a missing hidden
// token (a keyword) of `node` itself.
inline bool any_child_has_error(TSNode node) {
  bool found = false;
  for_each_child(node, [&](TSNode child) { return !(found = ts_node_has_error(child)); });
  return found;
}

// Visits `root` and its descendants (the nodes a host sees) in source order; `visit(node)` returns
// whether to go on into that node's children. Iterative, so trees of any depth can be walked.
template <typename Visit>
void for_each_node(TSNode root, Visit visit) {
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  for (;;) {
    if (visit(ts_tree_cursor_current_node(c)) && ts_tree_cursor_goto_first_child(c)) continue;
    while (!ts_tree_cursor_goto_next_sibling(c)) {
      if (!ts_tree_cursor_goto_parent(c)) return;
    }
  }
}

}  // namespace vorlane
