// RAII owners for the tree-sitter runtime's C objects.
#pragma once

#include <memory>

#include <tree_sitter/api.h>

namespace vorlane {

struct ParserDeleter {
  void operator()(TSParser *parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
  void operator()(TSTree *tree) const { ts_tree_delete(tree); }
};

using ParserHandle = std::unique_ptr<TSParser, ParserDeleter>;
using TreeHandle = std::unique_ptr<TSTree, TreeDeleter>;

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

}  // namespace vorlane
