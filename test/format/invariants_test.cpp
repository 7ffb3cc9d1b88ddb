// The formatter's promises on every example and every corpus input: the tokens and comments are
// those of the original, formatting its output changes nothing, broken text stays as written, and a
// macro file expands to the same tokens.
#include <gtest/gtest.h>

#include <cstring>

#include "expand.h"
#include "format.h"
#include "format/inputs.h"
#include "support/trees.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

using testing::format_inputs;
using testing::model_tokens;

// A style that wraps every option list it can.
const FormatOptions kNarrow = [] {
  FormatOptions o;
  o.wrap = true;
  o.line_width = 20;
  o.indent_width = 3;
  return o;
}();

// The text of every ERROR and MISSING node of a model parse of `text`.
std::vector<std::string> broken_texts(const std::string &text) {
  TreeHandle tree(testing::parse(tree_sitter_vorlane(), text));
  std::vector<std::string> texts;
  for_each_node(ts_tree_root_node(tree.get()), [&](TSNode node) {
    if (!ts_node_has_error(node)) return false;
    if (ts_node_is_error(node) || ts_node_is_missing(node)) {
      texts.push_back(
          text.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node)));
      return false;
    }
    return true;
  });
  return texts;
}

TEST(FormatInvariants, ModelInputsKeepTheirTokensAndAreFixedPoints) {
  std::vector<testing::NamedInput> inputs = format_inputs(false);
  ASSERT_GT(inputs.size(), 100u);
  for (const auto &input : inputs) {
    SCOPED_TRACE(input.name);
    FormatResult once = format_source(input.text, {});
    ASSERT_FALSE(once.error) << *once.error;
    EXPECT_EQ(model_tokens(once.text), model_tokens(input.text));
    EXPECT_EQ(format_source(once.text, {}).text, once.text) << "not idempotent";
    FormatResult wrapped = format_source(input.text, kNarrow);
    EXPECT_EQ(model_tokens(wrapped.text), model_tokens(input.text));
    EXPECT_EQ(format_source(wrapped.text, kNarrow).text, wrapped.text) << "not idempotent with wrap";
    for (const std::string &broken : broken_texts(input.text))
      EXPECT_NE(once.text.find(broken), std::string::npos) << "broken text changed: " << broken;
  }
}

// The model tokens of the expansion of `text` (as a file of examples/macro/), or its first error.
std::vector<std::string> expansion_tokens(const std::string &text) {
  ExpandOptions options;
  options.include_paths.push_back(std::string(VORLANE_SOURCE_DIR) + "/examples/macro/shared");
  ExpandResult expansion =
      expand_text(text, std::string(VORLANE_SOURCE_DIR) + "/examples/macro/input.mod", options);
  if (expansion.failure) return {"failure " + *expansion.failure};
  if (!expansion.ok()) return {"error " + expansion.diagnostics[0].diagnostic.message};
  return model_tokens(expansion.output);
}

TEST(FormatInvariants, MacroInputsExpandToTheSameTokensAndAreFixedPoints) {
  std::vector<testing::NamedInput> inputs = format_inputs(true);
  ASSERT_GT(inputs.size(), 20u);
  for (const auto &input : inputs) {
    SCOPED_TRACE(input.name);
    FormatResult once = format_macro_text(input.text, {});
    ASSERT_FALSE(once.error) << *once.error;
    EXPECT_EQ(expansion_tokens(once.text), expansion_tokens(input.text));
    EXPECT_EQ(format_macro_text(once.text, {}).text, once.text) << "not idempotent";
  }
}

}  // namespace
}  // namespace vorlane
