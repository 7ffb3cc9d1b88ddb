// Completion from the parse tables: labels offered at a cursor, and the token sets of the
// statement window against those of a parse of all the text before the cursor.
#include "completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "parse_state.h"
#include "shared_grammars.h"
#include "support/trees.h"

namespace vorlane::lsp {
namespace {

// Checks what completion offers at a cursor, from finished labels down to the grammar tokens
// behind them. Small texts mark the cursor with "|", which is cut out before parsing, so its
// offset is the byte position given to the completer. Label tests go through complete_at, while
// token tests call tokens_at and also look at the parse states it returns. The last test compares
// tokens_at with tokens_after_prefix over the example files. These declarations give the small
// models endogenous names, exogenous names and parameters to offer.
const char kDeclarations[] = "var y c;\nvarexo e u;\nparameters beta rho;\n";

// Labels or tokens in neither list are not checked, so a case pins down only the entries that
// matter to it.
struct Case {
  const char *name;
  std::string text;  // "|" marks the cursor
  std::vector<std::string> present, absent;
};

// The text must hold a "|"; without one, find gives npos and erase throws. "ab|c" becomes the text
// "abc" with the cursor at 2. The names offered come from this same document.
std::vector<CompletionItem> complete_at(const std::string &marked, const Completer &completer) {
  size_t cursor = marked.find('|');
  std::string text = marked;
  text.erase(cursor, 1);
  Document doc(grammars(), text, 1);
  ModelNameIndex names(doc.root(), doc.text());
  return completer.complete(doc, static_cast<uint32_t>(cursor), names);
}

TEST(Completion, OffersExactlyWhatTheGrammarAcceptsHere) {
  const std::string d = kDeclarations;
  const Case cases[] = {
      {"statement start",
       d + "|",
       {"var", "model", "stoch_simul", "shocks", "beta", "rho"},
       {"order", "end", "nograph", "y", "e"}},
      {"typed word", d + "sto|", {"stoch_simul", "model"}, {"order"}},
      {"command options", d + "stoch_simul(|", {"order", "irf", "nograph", "periods"}, {"var", "model", "y"}},
      {"after an option", d + "stoch_simul(order = 1, |", {"order", "irf"}, {"var", "model"}},
      {"shock block", d + "shocks;\n|", {"var", "corr"}, {"end", "model", "order"}},
      // A command lists endogenous variables after its options.
      {"after a command's options", d + "stoch_simul(order = 1) |", {"y", "c"}, {"beta", "rho", "e", "u"}},
      {"a command's list", d + "stoch_simul y |", {"c"}, {"beta", "rho", "e", "u"}},
      {"shock names", d + "shocks;\nvar |", {"e", "u"}, {"y", "beta", "model"}},
      {"equation", d + "model;\nc = beta * |", {"exp", "log", "beta", "y", "e"}, {"var", "order", "model"}},
      {"declaration", d + "var k |", {}, {"order", "model", "stoch_simul", "exp", "log", "max"}},
      {"in a function's arguments", d + "model;\nc = max(beta |", {}, {"exp", "beta", "y"}},
      {"macro directive", "@#define a = 1\n@#|", {"define", "include", "if", "for"}, {"var", "model"}},
  };
  Completer completer(*grammars());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> labels;
    for (const CompletionItem &item : complete_at(c.text, completer)) labels.insert(item.label);
    for (const std::string &p : c.present) EXPECT_TRUE(labels.count(p)) << "missing " << p;
    for (const std::string &a : c.absent) EXPECT_FALSE(labels.count(a)) << "offered " << a;
  }
}

// Tokens a state lists only as look-aheads of reductions are offered only where those reductions
// lead to a shift.
TEST(Completion, TokensAfterReductionsAreOfferedOnlyWhereTheyFit) {
  const std::string d = kDeclarations;
  // The same name before the cursor needs different tokens after it: "max(beta" still lacks an
  // argument, so "," fits and ")" does not, while "exp(beta" is the reverse.
  const Case cases[] = {
      {"after a name in an equation", d + "model;\nc = beta |", {";", "*", "+", "^", "!="}, {"="}},
      {"inside parentheses", d + "model;\nc = (beta |", {")", "*", "!="}, {";", ","}},
      {"in a two-argument function", d + "model;\nc = max(beta |", {",", "*"}, {")", ";"}},
      {"in a one-argument function", d + "model;\nc = exp(beta |", {")", "*"}, {",", ";"}},
      {"in a declaration", d + "var k |", {";", ",", "("}, {")", "!=", "*"}},
  };
  Completer completer(*grammars());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    size_t cursor = c.text.find('|');
    std::string text = c.text;
    text.erase(cursor, 1);
    Document doc(grammars(), text, 1);
    CursorTokens tokens = completer.tokens_at(doc, static_cast<uint32_t>(cursor));
    // Offered holds the tokens left after the check of reductions; listed holds all those the
    // parse states name. Both are compared by text, so symbols with the same text count once.
    std::set<std::string> offered, listed;
    for (TSSymbol t : tokens.tokens) offered.insert(completer.token_text(tokens.language, t));
    for (TSSymbol t : tokens_in_states(tokens.language, tokens.states))
      listed.insert(completer.token_text(tokens.language, t));
    std::string all;
    for (const std::string &o : offered) all += o + " ";
    for (const std::string &p : c.present) EXPECT_TRUE(offered.count(p)) << "missing " << p << " in " << all;
    for (const std::string &a : c.absent) {
      EXPECT_FALSE(offered.count(a)) << "offered " << a << " in " << all;
      // Without this the case would prove nothing: a token the state never listed would be absent
      // even if reductions were not followed.
      EXPECT_TRUE(listed.count(a)) << a << " is not even listed by the state";
    }
  }
}

TEST(Completion, MatchingItemsKeepThoseThatStartWithTheWordFirst) {
  auto labels = [](std::vector<std::string> in, const char *typed, size_t limit, bool expect_cut) {
    std::vector<CompletionItem> items;
    for (std::string &l : in) items.push_back({l, ItemKind::name, l, {}, {}});
    // Starts as the opposite of the expected value, so the check fails unless matching_items sets
    // it.
    bool cut = !expect_cut;
    std::vector<std::string> out;
    for (const CompletionItem &i : matching_items(items, typed, limit, cut)) out.push_back(i.label);
    EXPECT_EQ(cut, expect_cut) << typed;
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(labels({"model", "stoch_simul", "shocks"}, "", 10, false), V({"model", "stoch_simul", "shocks"}));
  // Three labels match and two fit, so the list is reported as cut.
  EXPECT_EQ(labels({"model", "stoch_simul", "shocks"}, "", 2, true), V({"model", "stoch_simul"}));
  // "ss" is in "stoch_simul" and "shocks" in order; neither starts with it.
  EXPECT_EQ(labels({"model", "stoch_simul", "shocks"}, "ss", 10, false), V({"stoch_simul", "shocks"}));
  // Case is ignored. "set_time" has s, t and e in order but does not start with them, so it moves
  // from first to last.
  EXPECT_EQ(labels({"set_time", "steady", "STEADY_STATE"}, "Ste", 10, false),
            V({"steady", "STEADY_STATE", "set_time"}));
  // An exact match gets no preference: "abc" and "ab" both start with the word, and the one given
  // first takes the only place.
  EXPECT_EQ(labels({"b", "abc", "ab"}, "ab", 1, true), V({"abc"}));
  // Each typed letter needs its own match, so one "b" does not satisfy "bb". An empty result is
  // not a cut one.
  EXPECT_EQ(labels({"b"}, "bb", 5, false), V());
}

// An option that takes a value is inserted with "= " and a placeholder in the user's words (a
// bracketed list keeps its brackets), and says its command, also in a statement still being written.
TEST(Completion, OptionsThatTakeAValueGetAPlaceholder) {
  struct Case {
    const char *text, *label, *insert, *snippet, *detail;
  };
  const Case cases[] = {
      {"stoch_simul(|", "order", "order = ", "order = ${1:integer}", "option of stoch_simul"},
      {"stoch_simul(|", "irf_shocks", "irf_shocks = ", "irf_shocks = (${1:values})", "option of stoch_simul"},
      {"stoch_simul(|", "nograph", "nograph", "", "option of stoch_simul"},
      {"stoch_simul(order = 1, |", "irf", "irf = ", "irf = ${1:integer}", "option of stoch_simul"},
      {"stoch_simul(irf = 2, |)", "order", "order = ", "order = ${1:integer}", "option of stoch_simul"},
      {"estimation(datafile = d, |", "mh_replic", "mh_replic = ", "mh_replic = ${1:integer}",
       "option of estimation"},
  };
  Completer completer(*grammars());
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.label);
    std::vector<CompletionItem> items = complete_at(std::string(kDeclarations) + c.text, completer);
    auto it =
        std::find_if(items.begin(), items.end(), [&](const CompletionItem &i) { return i.label == c.label; });
    ASSERT_NE(it, items.end());
    EXPECT_EQ(it->kind, ItemKind::option);
    EXPECT_EQ(it->insert, c.insert);
    EXPECT_EQ(it->snippet, c.snippet);
    EXPECT_EQ(it->detail, c.detail);
  }
}

// Every value an option takes anywhere in the grammar is said in words ("an integer", "`true` or
// `false`"), never by the grammar's token names, and its snippet holds a word or a choice, never
// a bracket or a token name.
TEST(Completion, OptionValuesAreSaidInTheUsersWords) {
  Completer completer(*grammars());
  const TSLanguage *model = grammars()->model.language;
  const std::regex snippet(
      R"(\$\{1:[A-Za-z ]+\}|\(\$\{1:values\}\)|\[\$\{1:values\}\]|\$\{1\|[a-z0-9_,]+\|\})");
  std::set<std::string> phrases;
  for (TSStateId state = 1; state < ts_language_state_count(model); ++state)
    for (TSSymbol option = 1; option < ts_language_symbol_count(model); ++option) {
      if (!grammars()->model.keywords->word_of(option) || !ts_language_next_state(model, state, option))
        continue;
      std::vector<TSSymbol> values = completer.value_tokens(state, option);
      if (values.empty()) continue;
      ValueText text = completer.value_text(values);
      std::string outside_words = std::regex_replace(text.phrase, std::regex("`[^`]*`"), "");
      if (phrases.insert(text.phrase).second) {
        SCOPED_TRACE(text.phrase);
        EXPECT_FALSE(text.phrase.empty());
        EXPECT_EQ(outside_words.find_first_of("<>_[]()"), std::string::npos);
        EXPECT_TRUE(std::regex_match(text.snippet, snippet)) << text.snippet;
      }
    }
  EXPECT_TRUE(phrases.count("an integer"));
  EXPECT_TRUE(phrases.count("a name or a quoted string"));
}

// At every token boundary of every example, the window around the cursor sees what a parse of
// everything before the cursor sees.
TEST(Completion, StatementWindowAgreesWithThePrefixParseEverywhere) {
  Completer completer(*grammars());
  size_t cursors = 0, differing = 0;
  for (const auto &language : vorlane::testing::languages()) {
    for (const auto &path : vorlane::testing::example_files(language)) {
      Document doc(grammars(), vorlane::testing::read_file(path), 1);
      std::set<uint32_t> boundaries;
      for_each_node(doc.root(), [&](TSNode n) {
        // Leaves end where tokens end. The set drops repeats, such as a zero-width leaf ending
        // where its neighbour does.
        if (ts_node_child_count(n) == 0) boundaries.insert(ts_node_end_byte(n));
        return true;
      });
      for (uint32_t at : boundaries) {
        CursorTokens window = completer.tokens_at(doc, at);
        CursorTokens prefix = completer.tokens_after_prefix(doc, at);
        // Past an error (a macro file's text pieces need not parse on their own), the prefix parse
        // is in recovery and says nothing to compare with.
        if (prefix.states.empty()) continue;
        ++cursors;
        if (window.tokens != prefix.tokens) {
          // The count goes up for every mismatch but only the first five are printed, each with up
          // to 40 bytes of text before the cursor.
          if (++differing <= 5)
            ADD_FAILURE() << path.filename().string() << " at byte " << at << ": " << window.tokens.size()
                          << " tokens from the window, " << prefix.tokens.size() << " from the prefix: "
                          << doc.text().substr(at > 40 ? at - 40 : 0, std::min<uint32_t>(at, 40)) << "|";
        }
      }
    }
  }
  // Guards against an empty pass: with no example files found, or every prefix skipped, differing
  // would be 0 as well.
  EXPECT_GT(cursors, 1000u);
  EXPECT_EQ(differing, 0u) << "of " << cursors << " cursors";
}

}  // namespace
}  // namespace vorlane::lsp
