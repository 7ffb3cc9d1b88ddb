// The candidate check: the stack read from the parse log, and the tokens kept after playing their
// reductions, against parses of the text with each candidate written after it.
#include "candidate_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "parse_state.h"
#include "support/trees.h"
#include "token_words.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

// The text a token is written as, where it has one (a keyword's word or punctuation).
std::optional<std::string> fixed_text(const TokenWords &g, TSSymbol symbol) {
  if (const std::string *word = g.keyword(symbol)) return *word;
  if (ts_language_symbol_type(g.language(), symbol) == TSSymbolTypeAnonymous)
    return ts_language_symbol_name(g.language(), symbol);
  return std::nullopt;
}

// Whether the parser takes `candidate` after `prefix` as the token it is: it reaches the end
// without an error, and a keyword is not re-read as a name.
bool parser_accepts(TSParser *parser, const TokenWords &g, const std::string &prefix, TSSymbol token,
                    const std::string &candidate) {
  std::string text = prefix + " " + candidate;
  if (states_at_end(parser, g.language(), text).empty()) return false;
  if (!g.keyword(token)) return true;
  TreeHandle tree(ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size())));
  uint32_t start = static_cast<uint32_t>(prefix.size() + 1);
  TSNode node = ts_node_named_descendant_for_byte_range(ts_tree_root_node(tree.get()), start,
                                                        static_cast<uint32_t>(text.size()));
  return !(ts_node_start_byte(node) == start && ts_node_end_byte(node) == text.size() &&
           std::string_view(ts_node_type(node)) == "identifier");
}

// At every token boundary of the model examples: the stack's top is the state the runtime reports,
// and a token the tables list there is kept exactly when the parser takes it.
TEST(CandidateCheck, KeepsExactlyTheTokensTheParserTakes) {
  const TokenWords &g = token_words(tree_sitter_vorlane());
  const CandidateCheck &check = candidate_check(g.language());
  ParserHandle parser(ts_parser_new());
  size_t stacks = 0, checked = 0, refused = 0;
  const auto &model = testing::languages().front();
  for (const auto &path : testing::example_files(model)) {
    std::string text = testing::read_file(path);
    TreeHandle tree(testing::parse(g.language(), text));
    std::set<uint32_t> boundaries;
    for_each_node(ts_tree_root_node(tree.get()), [&](TSNode n) {
      if (ts_node_child_count(n) == 0) boundaries.insert(ts_node_end_byte(n));
      return true;
    });
    TSNode root = ts_tree_root_node(tree.get());
    size_t seen = 0;
    for (uint32_t at : boundaries) {
      // Every third boundary: the neighbours share their states and the parses are what cost.
      if (seen++ % 3) continue;
      // The text from the start of the statement the cursor is in or after (a file is a list of
      // statements), so that each parse stays short.
      uint32_t from = 0;
      for (uint32_t i = 0; i < ts_node_child_count(root); ++i)
        if (uint32_t start = ts_node_start_byte(ts_node_child(root, i)); start < at) from = start;
      std::string prefix = text.substr(from, at - from);
      std::optional<std::vector<TSStateId>> stack = check.stack_at_end(parser.get(), prefix);
      if (!stack) continue;
      ++stacks;
      ASSERT_EQ(states_at_end(parser.get(), g.language(), prefix), std::vector<TSStateId>{stack->back()})
          << path.filename().string() << " at byte " << at;
      for (TSSymbol t : tokens_in_states(g.language(), {stack->back()})) {
        std::optional<std::string> candidate = fixed_text(g, t);
        if (!candidate) continue;
        bool kept = check.accepts(*stack, t);
        // A token shifted in the top state needs no parse to be certain.
        if (kept && ts_language_next_state(g.language(), stack->back(), t) != 0) continue;
        ++checked;
        refused += !kept;
        EXPECT_EQ(kept, parser_accepts(parser.get(), g, prefix, t, *candidate))
            << path.filename().string() << " at byte " << at << ": " << *candidate << " after "
            << prefix.substr(prefix.size() > 40 ? prefix.size() - 40 : 0);
      }
    }
  }
  EXPECT_GT(stacks, 1000u);
  EXPECT_GT(refused, 0u) << "of " << checked << " tokens checked";
  std::printf("%zu stacks, %zu tokens checked by a parse, %zu refused\n", stacks, checked, refused);
}

// At the first token a broken text gets wrong, the stack is the one the parser holds at the end of
// the text before that token, and a token is kept there exactly when the parser takes it.
TEST(CandidateCheck, StackAtTheRejectedTokenIsTheStackBeforeIt) {
  const TokenWords &g = token_words(tree_sitter_vorlane());
  const CandidateCheck &check = candidate_check(g.language());
  ParserHandle parser(ts_parser_new());
  const char *const kBroken[] = {
      "stoch_simul(order = 1, irff = 20) y;\n",
      "shocks;\n  var e; stderr 0.1\nend;\n",
      "model;\n  y = 1;\n",                     // at the end of the text
      "initval;\ny 1;\nend;\n",                 // a name that only "=" may follow
      "model;\nw = (1 - alpha;) * y;\nend;\n",  // after an operand in parentheses
      "var y $y$ (long_name = 'x';\n",
  };
  for (const char *text : kBroken) {
    std::optional<CandidateCheck::Rejection> rejection = check.first_rejection(parser.get(), text);
    ASSERT_TRUE(rejection && rejection->stack) << text;
    std::string before = std::string(text).substr(0, rejection->token.before);
    EXPECT_EQ(rejection->stack, check.stack_at_end(parser.get(), before)) << text;
    EXPECT_EQ(rejection->stack->back(), rejection->token.state) << text;
    for (TSSymbol t : tokens_in_states(g.language(), {rejection->token.state}))
      if (std::optional<std::string> candidate = fixed_text(g, t))
        EXPECT_EQ(check.accepts(*rejection->stack, t), parser_accepts(parser.get(), g, before, t, *candidate))
            << text << ": " << *candidate;
  }
  EXPECT_FALSE(check.first_rejection(parser.get(), "var y;\n"));
}

}  // namespace
}  // namespace vorlane
