// Prints a tree as an S-expression with ranges, in the layout of `tree-sitter parse`.
#pragma once

#include <tree_sitter/api.h>

#include <ostream>

namespace vorlane {

// Named nodes and MISSING nodes, one per line, indented by depth, each with its
// [row, column] - [row, column] range (0-based, columns in bytes).
void print_tree(TSNode root, std::ostream &out);

}  // namespace vorlane
