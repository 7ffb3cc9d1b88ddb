// The syntax diagnostics: the first diagnostic of common mistakes in every statement family, the
// bounds on cascades, and mutations of the example files.
#include <gtest/gtest.h>
#include <tree_sitter/api.h>

#include <regex>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "edit_distance.h"
#include "keywords.h"
#include "support/trees.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

const TSLanguage *language(bool macro) { return macro ? tree_sitter_vorlane_macro() : tree_sitter_vorlane(); }

std::vector<Diagnostic> diagnose(const std::string &text, bool macro = false) {
  TreeHandle tree(testing::parse(language(macro), text));
  return collect_diagnostics(ts_tree_root_node(tree.get()), text);
}

// The first diagnostic as printed, its notes included, without a file name ("2:24: error: ...").
std::string first(const std::string &text, bool macro = false) {
  std::vector<Diagnostic> found = diagnose(text, macro);
  if (found.empty()) return "(none)";
  std::string out = format_diagnostic("", found[0]);
  for (size_t at = 0; at != std::string::npos; at = out.find("\n:", at)) out.erase(at == 0 ? 0 : at + 1, 1);
  return out;
}

struct Mistake {
  const char *text;
  const char *first;
  bool macro = false;
};

// The mistakes of the report that asked for these messages, then their neighbours by family.
const Mistake kMistakes[] = {
    {"var y;\nstoch_simul(order = 1, irff = 20) y;\n",
     "2:24: error: unknown option 'irff' of stoch_simul; did you mean 'irf'?"},
    {"var y;\nvarexo e;\nshocks;\n  var e; stderr 0.1\nend;\n", "4:20: error: expected ';' after '0.1'"},
    {"var y;\nmodel;\n  y = 1;\n",
     "4:1: error: the model block has no 'end;'\n2:1: note: the model block was opened here"},
    {"var y;\nstoch_simul(order = ) y;\n", "2:20: error: expected an integer value for 'order'"},
    {"var y;\nvar c\nmodel;\n  y = c;\nend;\n",
     "5:1: error: 'end;' closes no open block\n2:6: note: 'model' on line 3 was read as a declared name "
     "because line 2 "
     "has no ';'"},
    // Declarations.
    {"var y, ;\n", "1:8: error: expected a name, found ';'"},
    {"var y;\nvar y $y$ (long_name = 'x';\n", "2:27: error: expected ')' after ''x''"},
    {"parameters beta alpha\nmodel;\ny = alpha;\nend;\n",
     "4:1: error: 'end;' closes no open block\n1:22: note: 'model' on line 2 was read as a declared name "
     "because "
     "line 1 has no ';'"},
    {"var x;\n\nvar y $ééé$, , z;\n", "3:14: error: expected a name, found ','"},
    // The note on a keyword read as a name only where one was: not for a declaration's first
    // name on the line after its keyword, nor for a list that goes on with names.
    {"var y;\nparameters\nbeta alpha;\nmodel;\ny = beta;\nend;\nx = = 1;\n",
     "7:5: error: expected an expression, found '='"},
    {"parameters % deep\nbeta alpha;\nx = = 1;\n", "3:5: error: expected an expression, found '='"},
    {"parameters alpha\nbeta gamma;\nx = = 1;\n", "3:5: error: expected an expression, found '='"},
    {"var y, c\nmodel;\ny = c;\nend;\n",
     "4:1: error: 'end;' closes no open block\n1:9: note: 'model' on line 2 was read as a declared name "
     "because line 1 has no ';'"},
    // Blocks.
    {"var y;\ninitval;\ny = 1\nend;\n", "3:6: error: expected ';' after '1'"},
    {"var y;\ninitval;\ny 1;\nend;\n", "3:3: error: expected '=', found '1'"},
    {"var y;\ninitval;\n  // later\nEnd;\n",
     "4:1: error: the initval block is empty: it needs an entry before 'end;'"},
    {"var y;\nmodel(linear);\nend;\n",
     "3:1: error: the model block is empty: it needs an entry before 'end;'"},
    {"varexo e;\nshocks;\nvar e;\nperiods 1;\nvalues 0.1\nend;\n", "5:11: error: expected ';' after '0.1'"},
    {"varexo e;\nshocks;\nvr e; stderr 0.1;\nend;\n",
     "3:1: error: expected 'var', 'corr' or 'skew', found 'vr'; did you mean 'var'?"},
    {"varexo e;\nshocks;\nvar e; stderr 0.1;\nstoch_simul;\n",
     "4:1: error: expected 'var', 'corr', 'skew' or 'end;' closing the shocks block opened at 2:1, found "
     "'stoch_simul'"},
    // Statement keywords misspelt, and names too short to be one.
    {"var y;\nstoch_simull(order = 1) y;\n",
     "2:1: error: unknown statement 'stoch_simull'; did you mean 'stoch_simul'?"},
    {"varq y;\n", "1:1: error: unknown statement 'varq'; did you mean 'var'?"},
    {"dy 1;\n", "1:4: error: expected '=' or '.', found '1'"},
    // A comment after the broken statement is skipped, as the parser skips it.
    {"var c;\nc\n// a note\nx = 1;\n", "4:1: error: expected '=' or '.', found 'x'"},
    // An error after a token is placed after it, never inside the comments that follow it.
    {"a = 1\n// target 18%\n", "1:6: error: expected ';' after '1'"},
    {"var y;\na = 1\n// target 18%\n", "2:6: error: expected ';' after '1'"},
    {"a = 1 % pct comment\nb = 2;\n", "1:6: error: expected ';' after '1'"},
    {"a = 1 /* block */\nb = 2;\n", "1:6: error: expected ';' after '1'"},
    {"a = 1 /* one */ // two\n/* three\n four */\n", "1:6: error: expected ';' after '1'"},
    {"var y (long_name = 'y in %')\n% note\n", "1:29: error: expected ';' after ')'"},
    {"var y;\nmodel;\ny = 1 // the level\nend;\n", "3:6: error: expected ';' after '1'"},
    // Names beyond ASCII are named whole, with the rule; a quote left open is reported at the quote.
    {"parameters ρ beta;\n",
     "1:12: error: expected a name, found 'ρ'; names are made of ASCII letters, digits "
     "and '_'"},
    {"var y;\nstoch_simul(périodes = 2) y;\n",
     "2:13: error: unknown option 'périodes' of stoch_simul; names are made of ASCII letters, digits and "
     "'_'"},
    {"var y;\nsave_params_and_steady_state('params);\nload_params_and_steady_state('rbc_steady');\n",
     "2:30: error: the quote opened here is not closed: the string runs on to the quote before 'rbc_steady' "
     "on line 3"},
    {"var y;\nestimation(datafile = 'data, mode_file = 'rbc_steady') y;\n",
     "2:23: error: the quote opened here is not closed: the string runs on to the quote before 'rbc_steady' "
     "on line 2"},
    {"var y (long_name = 'output);\nvarexo e;\n", "1:20: error: the quote opened here is never closed"},
    // Commands with options.
    {"var y;\nstoch_simul(ordr = 2) y;\n",
     "2:13: error: unknown option 'ordr' of stoch_simul; did you mean 'order'?"},
    {"var y;\nstoch_simul(order = 1 irf = 20) y;\n", "2:23: error: expected ',' or ')', found 'irf'"},
    {"var y;\nstoch_simul(irf = ) y;\n", "2:18: error: expected an integer value for 'irf'"},
    {"var y;\nstoch_simul(order = 1) y\n", "2:25: error: expected ';' after 'y'"},
    {"var y;\nstoch_simul(order = 1, 2) y;\n", "2:24: error: expected an option of stoch_simul, found '2'"},
    {"var y;\nestimation(datafil = data) y;\n",
     "2:12: error: unknown option 'datafil' of estimation; did you mean 'datafile'?"},
    {"var y;\nestimation(datafile = data, mode_compute = ) y;\n",
     "2:44: error: expected an integer value or a name, found ')'"},
    // Estimation entries.
    {"var y;\nestimated_params;\nalpha, beta_pdf, 0.3 0.1;\nend;\n",
     "3:22: error: expected an operator or ',', found '0.1'"},
    {"var y;\nestimated_params;\nalpha, beta_pdf, 0.3, 0.1;\n",
     "4:1: error: the estimated_params block has no 'end;'\n2:1: note: the estimated_params block was opened "
     "here"},
    // The model block.
    {"var y;\nmodel;\ny = y(-1)\nend;\n", "3:10: error: expected ';' after ')'"},
    {"var y;\nmodel;\ny = ;\nend;\n", "3:5: error: expected an expression, found ';'"},
    {"var y;\nmodel(linaer);\ny = 1;\nend;\n",
     "2:7: error: unknown option 'linaer' of model; did you mean 'linear'?"},
    {"var y;\nmodel;\n[name = 'a'\ny = 1;\nend;\n", "4:1: error: expected ',' or ']', found 'y'"},
    // Macro directives.
    {"@#define n = \nvar y;\n", "1:13: error: expected an expression after '='", true},
    {"@#define n 2\n", "1:12: error: expected '=' or '(', found '2'", true},
    {"@#if n >\nvar y;\n@#endif\n", "1:9: error: expected an expression after '>'", true},
    {"@#if n > 1\nvar y;\n",
     "3:1: error: the @#if block has no '@#endif'\n1:1: note: the @#if block was opened here", true},
    {"@#for i in 1:3\nx\n",
     "3:1: error: the @#for block has no '@#endfor'\n1:1: note: the @#for block was opened here", true},
    {"@#for i 1:3\nx\n@#endfor\n", "1:9: error: expected an operator, '(', 'in' or '[', found '1'", true},
    {"@#iff n\n@#endif\n", "1:1: error: unknown directive '@#iff'; did you mean '@#if'?", true},
    {"@#endif\n", "1:1: error: '@#endif' closes no open block", true},
    {"@#echo (1 + \n", "1:12: error: expected an expression after '+'", true},
    {"@#define f(x = x + 1\n", "1:13: error: expected ')' after 'x'", true},
};

TEST(SyntaxErrors, FirstDiagnosticOfCommonMistakes) {
  for (const Mistake &m : kMistakes) EXPECT_EQ(first(m.text, m.macro), m.first) << m.text;
}

TEST(SyntaxErrors, FixesAreTheTextThatMends) {
  // A missing ";" is inserted where it is missing; a misspelt option is replaced by the likely one.
  std::vector<Diagnostic> semicolon = diagnose("var y;\nmodel;\ny = 1\nend;\n");
  ASSERT_EQ(semicolon.size(), 1u);
  EXPECT_EQ(semicolon[0].insert, ";");
  EXPECT_EQ(semicolon[0].byte, semicolon[0].end_byte);
  std::vector<Diagnostic> option = diagnose("var y;\nstoch_simul(ordr = 2) y;\n");
  ASSERT_EQ(option.size(), 1u);
  EXPECT_EQ(option[0].replace, "order");
  EXPECT_EQ(option[0].end_byte - option[0].byte, 4u);
  std::vector<Diagnostic> statement = diagnose("var y;\nstoch_simull;\n");
  ASSERT_EQ(statement.size(), 1u);
  EXPECT_EQ(statement[0].replace, "stoch_simul");
  EXPECT_EQ(statement[0].end_byte - statement[0].byte, 12u);
  // Notes carry their offset, for editors that show them as related places.
  std::vector<Diagnostic> block = diagnose("var y;\nmodel;\n  y = 1;\n");
  ASSERT_EQ(block.size(), 1u);
  ASSERT_EQ(block[0].notes.size(), 1u);
  EXPECT_EQ(block[0].notes[0].byte, 7u);
}

TEST(SyntaxErrors, OneErrorPerStatementOrBlockEntry) {
  // Three unknown options in one command: one error. Two broken equations: one error each.
  EXPECT_EQ(diagnose("var y;\nstoch_simul(irff = 1, foo = 2, bar = 3) y;\n").size(), 1u);
  std::vector<Diagnostic> model = diagnose("var y c x;\nmodel;\ny = c;\nc = * 2;\nx = ) ;\nend;\n");
  ASSERT_EQ(model.size(), 2u);
  EXPECT_EQ(model[0].line, 4u);
  EXPECT_EQ(model[1].line, 5u);
}

TEST(SyntaxErrors, AHundredErrorsThenOneLineForTheRest) {
  std::string text = "var y;\n";
  for (int i = 0; i < 150; ++i) text += "stoch_simul(irff = 1) y;\n";
  std::vector<Diagnostic> found = diagnose(text);
  ASSERT_EQ(found.size(), kSyntaxErrorLimit + 1);
  EXPECT_EQ(found[99].line, 101u);
  EXPECT_EQ(found.back().severity, Severity::kNote);
  EXPECT_EQ(found.back().message, "50 more syntax errors after this one not shown");
}

TEST(SyntaxErrors, CorrectFilesHaveNone) {
  for (const testing::Language &lang : testing::languages())
    for (const auto &path : testing::example_files(lang))
      EXPECT_TRUE(diagnose(testing::read_file(path), lang.entry == tree_sitter_vorlane_macro).empty())
          << path;
}

// A mutation of an example and the offset where its first diagnostic must stand.
struct Mutation {
  std::string text;
  uint32_t at;
  std::string what;
};

// The ";" ending an equation in the middle of each model block, dropped: the error is at the end of
// the equation.
std::vector<Mutation> dropped_semicolons(const std::string &text) {
  std::vector<Mutation> out;
  std::regex block(R"(\nmodel(\([^)]*\))?;\n([^]*?)\nend;)", std::regex::icase);
  for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
    size_t body = it->position(2), length = it->length(2);
    size_t middle = text.find(";\n", body + length / 2);
    // Lines of one equation each (no comment after the ";", the next line starts an equation).
    if (middle == std::string::npos || middle >= body + length) continue;
    size_t next = text.find_first_not_of(" \t\n", middle + 1);
    if (next == std::string::npos || text[next] == '/' || text[next] == '[' || text[next] == '#') continue;
    std::string mutated = text;
    mutated.erase(middle, 1);
    out.push_back({mutated, static_cast<uint32_t>(middle), "';' dropped"});
  }
  return out;
}

// The first option of each command written "command(option = ...", misspelt: the error is at the
// option, with the original as the likely fix.
std::vector<Mutation> misspelt_options(const std::string &text) {
  std::vector<Mutation> out;
  std::regex command(R"(\n([a-z_]+)\(([a-z_]{4,})\s*=)");
  for (std::sregex_iterator it(text.begin(), text.end(), command), end; it != end; ++it) {
    size_t option = it->position(2);
    std::string mutated = text;
    mutated.insert(option + 1, "q");
    out.push_back({mutated, static_cast<uint32_t>(option), "option '" + it->str(2) + "' misspelt"});
  }
  return out;
}

TEST(SyntaxErrors, MutatedExamplesReportAtTheMutation) {
  const testing::Language &model = testing::languages()[0];
  size_t tried = 0, ends = 0;
  for (const auto &path : testing::example_files(model)) {
    std::string text = testing::read_file(path);
    std::vector<Mutation> mutations = dropped_semicolons(text);
    for (Mutation &m : misspelt_options(text)) mutations.push_back(std::move(m));
    for (const Mutation &m : mutations) {
      ++tried;
      std::vector<Diagnostic> found = diagnose(m.text);
      ASSERT_FALSE(found.empty()) << path << ": " << m.what;
      EXPECT_EQ(found[0].byte, m.at) << path << ": " << m.what << ": " << found[0].message;
      if (m.what.rfind("option", 0) == 0)
        EXPECT_EQ(found[0].message.rfind("unknown option", 0), 0u) << found[0].message;
    }
    // The "end;" of the last block dropped (before it, the statements that follow might read as
    // equations up to a later "end;"): the block is reported unclosed, or the error stands in the
    // first statement after it.
    size_t end = text.rfind("\nend;");
    if (end == std::string::npos) continue;
    ++tried;
    std::string mutated = text;
    mutated.erase(end + 1, 4);
    TreeHandle tree(testing::parse(language(false), mutated));
    // The statements after it may read as equations up to a later block's "end;": a valid file.
    if (!ts_node_has_error(ts_tree_root_node(tree.get()))) continue;
    ++ends;
    std::vector<Diagnostic> found = diagnose(mutated);
    ASSERT_FALSE(found.empty()) << path << ": 'end;' dropped";
    // A statement such as "steady_state_model;" reads as an equation: the error may come one line on
    // (comment lines not counted).
    auto next_line = [&](size_t from) {
      size_t at = mutated.find_first_not_of(" \t\n", from);
      while (at != std::string::npos && mutated.compare(at, 2, "//") == 0)
        at = mutated.find_first_not_of(" \t\n", mutated.find('\n', at));
      return at;
    };
    size_t next = next_line(end + 1);
    size_t next_line_end = next == std::string::npos ? mutated.size() : mutated.find('\n', next);
    size_t second = next_line(next_line_end);
    if (second != std::string::npos) next_line_end = mutated.find('\n', second);
    EXPECT_GE(found[0].byte, end) << path << ": 'end;' dropped: " << found[0].message;
    EXPECT_LE(found[0].byte, next_line_end) << path << ": 'end;' dropped: " << found[0].message;
  }
  EXPECT_GT(tried, 20u);
  EXPECT_GE(ends, 8u);
}

TEST(SyntaxErrors, MacroBlockWithoutItsEndInEachExample) {
  for (const auto &path : testing::example_files(testing::languages()[1])) {
    std::string text = testing::read_file(path);
    size_t close = text.rfind("@#endif");
    if (close == std::string::npos) continue;
    text.erase(close, 7);
    std::vector<Diagnostic> found = diagnose(text, true);
    ASSERT_FALSE(found.empty()) << path;
    EXPECT_NE(found[0].message.find("has no '@#endif'"), std::string::npos)
        << path << ": " << found[0].message;
  }
}

TEST(EditDistance, CloseWordsOnly) {
  EXPECT_EQ(edit_distance("irff", "irf"), 1u);
  EXPECT_EQ(edit_distance("ORDR", "order"), 1u);
  EXPECT_EQ(edit_distance("Beta", "beta", LetterCase::exact), 1u);
  EXPECT_EQ(closest_word("irff", {"order", "irf", "ar"}), "irf");
  EXPECT_EQ(closest_word("datafil", {"datafile", "nobs"}), "datafile");
  EXPECT_EQ(closest_word("xyz", {"order", "irf"}), std::nullopt);
  EXPECT_EQ(closest_word("irf", {"irf"}), std::nullopt);  // the word itself is no suggestion
}

// closest_word computes only the band of the table that can stay within the allowance: it agrees
// with the whole table on every keyword with a letter dropped, doubled, changed or two of them.
TEST(EditDistance, ClosestWordAgreesWithTheWholeTable) {
  const std::vector<std::string_view> &words = keyword_words(false);
  auto reference = [&](const std::string &word) -> std::optional<std::string> {
    size_t allowed = word.size() <= 4 ? 1 : 2, best = allowed + 1;
    std::optional<std::string> found;
    for (std::string_view w : words)
      if (size_t d = edit_distance(word, w); d > 0 && d < best) found = std::string(w), best = d;
    return found;
  };
  size_t tried = 0;
  for (size_t i = 0; i < words.size(); i += 23) {
    std::string w(words[i]);
    size_t at = w.size() / 2;
    for (std::string typo : {w.substr(0, at) + w.substr(at + 1), w.substr(0, at + 1) + w.substr(at),
                             w.substr(0, at) + "q" + w.substr(at + 1), "x" + w + "y", w + w}) {
      ++tried;
      ASSERT_EQ(closest_word(typo, words), reference(typo)) << typo;
    }
  }
  EXPECT_GT(tried, 150u);
}

}  // namespace
}  // namespace vorlane
