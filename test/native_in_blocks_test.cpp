// While the parser recovers from a syntax error inside a model block, the native-statement
// scanner is offered the text there too. What it claims lands inside the block's list of
// equations, which nests one level per equation, and an editor that compares the old tree with
// the new one on a keystroke walks from every later level down to that token. So the model text
// a block holds (tags, local definitions, the rest of an expression) must stay model text while it
// is being typed, and host lines at the top level must stay native.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/trees.h"
#include "ts_handles.h"

namespace {

using namespace vorlane::testing;

const std::string kBefore =
    "var y c; varexo e; parameters a b;\n"
    "model;\n"
    "# r = a * 2;\n"
    "[name = 'euler']\n"
    "y = r * y(-1)\n"
    "   + b * (c - y(+1)) + e;\n";
const std::string kAfter =
    "# s = b / 2;\n"
    "[name = 'resource']\n"
    "c = s * y\n"
    "   - a * c(-1);\n"
    "end;\n";

// The texts of the native tokens in the tree of `text`: all of them, or those under the nodes of
// type `ancestor`.
std::vector<std::string> natives(const std::string &text, const char *ancestor = nullptr) {
  TSTree *tree = parse(tree_sitter_vorlane(), text);
  std::vector<std::string> found;
  bool inside = ancestor == nullptr;
  auto collect = [&](TSNode node) {
    if (std::string(ts_node_type(node)) == "native_statement") {
      found.push_back(
          text.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node)));
    }
    return true;
  };
  vorlane::for_each_node(ts_tree_root_node(tree), [&](TSNode node) {
    if (inside) return collect(node);
    if (std::string(ts_node_type(node)) != ancestor) return true;
    vorlane::for_each_node(node, collect);
    return false;
  });
  ts_tree_delete(tree);
  return found;
}

std::vector<std::string> natives_in_model_blocks(const std::string &text) { return natives(text, "model"); }

// A line typed key by key on a line of its own in the middle of the block: every prefix is
// checked, so the states of a tag or a definition being typed are covered. (A tag's value typed
// without its closing quote is not: the string then runs on to the next quote, and the quote after
// it, set apart, is native as a quoted text in the rest of a line.)
TEST(NativeInBlocks, ALineTypedIntoAModelBlockStaysModelText) {
  const std::vector<std::string> typed = {
      "[name = ", "[static] y = 1;", "[dynamic]", "# q = 2 * a;", "y = a * (b + c(-1));",
  };
  for (const auto &line : typed) {
    for (size_t keys = 1; keys <= line.size(); ++keys) {
      std::string text = kBefore + line.substr(0, keys) + "\n" + kAfter;
      EXPECT_EQ(natives_in_model_blocks(text), std::vector<std::string>{}) << text;
    }
  }
}

// A key typed at the start of a tag's, a definition's, an equation's or a continuation line, or
// inside an expression.
TEST(NativeInBlocks, KeysTypedIntoModelTextStayModelText) {
  // A digit set apart in the middle of a line may begin a host value after a statement
  // ("var x; 1 + 2"), so it is typed at the starts of lines only.
  const std::string keys = "z[#(+-*=;)";
  const std::string line = "y = r * y(-1)";
  std::vector<std::string> texts;
  for (size_t at = 0; at <= line.size(); ++at) {
    for (char key : keys) {
      texts.push_back(kBefore + line.substr(0, at) + key + line.substr(at) + "\n   + b * c;\n" + kAfter);
    }
  }
  for (const char *start : {"[name = 'resource']", "# s = b / 2;", "   - a * c(-1);"}) {
    for (char key : keys + "1")
      texts.push_back(kBefore + "y = r;\n" + key + kAfter.substr(kAfter.find(start)));
  }
  for (const auto &text : texts) EXPECT_EQ(natives_in_model_blocks(text), std::vector<std::string>{}) << text;
}

// At the top level, which lines are native statements: host statements are, model text out of
// place is not (error recovery may still find a native line in what follows it).
TEST(NativeInBlocks, TopLevelLines) {
  struct Case {
    const char *line;
    bool native;
  };
  const Case cases[] = {
      {"[a, b] = f(c);", true},
      {"[x y] = size(z);", true},
      {"# a comment of the host", true},
      {"(1 + 2)", true},
      {"'shown'", true},
      {"[name = 'e1']", false},
      {"[static]", false},
      {"# r = 2;", false},
      {"#", false},
      {"- y", false},
      {"'e1']", false},
      {"1;", true},
      {"1/c = b * c(+1);", false},
      {"0.5 * k(-1);", false},
      {"[z + b];", false},
  };
  for (const auto &c : cases) {
    auto found = natives(std::string("var v;\n") + c.line + "\nvar w;\n");
    EXPECT_EQ(std::find(found.begin(), found.end(), c.line) != found.end(), c.native) << c.line;
  }
}

// In the rest of a line after a statement, only what is set apart from it may begin a native line.
TEST(NativeInBlocks, RestOfALine) {
  struct Case {
    const char *text;
    const char *native;  // the native statement, or none
  };
  const Case cases[] = {
      {"var x; [a, b] = f(c);\n", "[a, b] = f(c);"},
      {"x = 1;;\n", ";"},
      {"var x; 'shown'\n", "'shown'"},
      {"var x; (a + b)\n", nullptr},
      {"var x; # note\n", nullptr},
      {"var y (long_name = 'output);\nvarexo e;\n", "'output);"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(natives(c.text), c.native ? std::vector<std::string>{c.native} : std::vector<std::string>{})
        << c.text;
  }
}

}  // namespace
