// Very large inputs: a 100 MB model file made of the examples, and an expression nested a million
// parentheses deep. Neither may crash; the large file must parse as cleanly as its parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/trees.h"

namespace {

using namespace vorlane::testing;

// Sanitized builds are slow and memory-hungry; they check the same code on smaller inputs.
size_t scaled(size_t bytes) { return std::getenv("VORLANE_SMALL_SCALE") ? bytes / 20 : bytes; }

TEST(Scale, HundredMegabyteModelFile) {
  std::string unit;
  for (const auto &file : example_files(languages()[0])) unit += read_file(file) + "\n";
  ASSERT_FALSE(unit.empty());
  std::string text;
  const size_t target = scaled(100u << 20);
  text.reserve(target + unit.size());
  while (text.size() < target) text += unit;

  TSTree *tree = parse(tree_sitter_vorlane(), text);
  ASSERT_NE(tree, nullptr);
  TSNode root = ts_tree_root_node(tree);
  EXPECT_EQ(ts_node_end_byte(root), text.size());
  EXPECT_FALSE(ts_node_has_error(root));
  ts_tree_delete(tree);
}

TEST(Scale, MillionNestedParentheses) {
  const size_t depth = scaled(1000000);
  std::string text = "x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";\n";
  for (const std::string &input : {text, text.substr(0, text.size() / 2)}) {  // closed and unclosed
    TSTree *tree = parse(tree_sitter_vorlane(), input);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(ts_node_end_byte(ts_tree_root_node(tree)), input.size());
    ts_tree_delete(tree);
  }
}

}  // namespace
