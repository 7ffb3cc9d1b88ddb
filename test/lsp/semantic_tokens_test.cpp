// Semantic tokens: statements being typed (broken), ranges against the whole file, and the tokens
// kept across edits against a fresh painting.
#include "semantic_tokens.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "shared_grammars.h"
#include "support/trees.h"

namespace vorlane::lsp {
namespace {

// Each token as "text:type" (and "+modifiers"), in order.
std::vector<std::string> shown(const Document &doc, const std::vector<SemanticToken> &tokens) {
  std::vector<std::string> out;
  for (const SemanticToken &t : tokens)
    out.push_back(doc.text().substr(t.start, t.end - t.start) + ":" + token_types()[t.type] +
                  (t.modifiers ? "+" + std::to_string(t.modifiers) : ""));
  return out;
}

std::vector<std::string> tokens_of(const std::string &text) {
  Document doc(grammars(), text, 1);
  ModelNameIndex names(doc.root(), doc.text());
  return shown(doc, semantic_tokens(doc, names));
}

// Where two token lists part, with the tokens around it.
std::string difference(const std::vector<std::string> &got, const std::vector<std::string> &expected) {
  size_t i = 0;
  while (i < got.size() && i < expected.size() && got[i] == expected[i]) ++i;
  auto around = [&](const std::vector<std::string> &v) {
    std::string out;
    for (size_t k = i >= 3 ? i - 3 : 0; k < v.size() && k < i + 4; ++k) out += (k == i ? " >>" : " ") + v[k];
    return out;
  };
  return "token " + std::to_string(i) + ":\n  got     " + around(got) + "\n  instead " + around(expected);
}

// While a statement is being typed: its keyword, option words, numbers and strings get their
// tokens, as once it is written out, and the text after it is painted as if it were not there.
TEST(SemanticTokens, BrokenStatementsArePaintedAsTheyAreTyped) {
  // "stoch_simul" and "estimation" are painted as built-in functions by the highlights, whole or not.
  const std::string d = "var y;\n";
  struct Case {
    std::string text;
    std::vector<std::string> expected;  // the tokens after the declaration of y
  };
  const Case cases[] = {
      {d + "stoch_simul(", {"stoch_simul:function+2"}},
      {d + "stoch_simul(order = 1, irf = 20",
       {"stoch_simul:function+2", "order:property", "=:operator", "1:number", "irf:property", "=:operator",
        "20:number"}},
      {d + "stoch_simul()\nvar k;\n", {"stoch_simul:function+2", "var:keyword", "k:variable"}},
      {d + "stoch_simul(order = 1,\n  irf = 20\nvar k;\n",
       {"stoch_simul:function+2", "order:property", "=:operator", "1:number", "irf:property", "=:operator",
        "20:number", "var:keyword", "k:variable"}},
      {d + "estimation(datafile = 'a.csv', mh_replic = 2000\nshocks;\nvar e; stderr 1;\nend;\n",
       {"estimation:function+2", "datafile:property", "=:operator", "'a.csv':string", "mh_replic:property",
        "=:operator", "2000:number", "shocks:keyword", "var:keyword", "e:variable+9", "stderr:keyword",
        "1:number", "end:keyword"}},
      // A broken line of a block: the block goes on around it.
      {d + "model;\ny = 0.5 * +;\ny = y(-1);\nend;\n",
       {"model:keyword", "y:variable+8", "=:operator", "0.5:number", "*:operator", "+:operator",
        "y:variable+8", "=:operator", "y:variable+8", "-:operator", "1:number", "end:keyword"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> tokens = tokens_of(c.text);
    ASSERT_GE(tokens.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(tokens.begin() + 2, tokens.end()), c.expected);
  }
}

// In a macro file a directive's keyword is a keyword, and the names, strings, numbers and
// operators after it have their own classes: in every macro example, a keyword token is one word.
TEST(SemanticTokens, DirectivesPaintTheirPartsApart) {
  EXPECT_EQ(tokens_of("@#define s = \"a\"\n@#if s == \"a\" && 2 > 1\nvar y;\n@#endif\n"),
            (std::vector<std::string>{"@#define:keyword", "s:variable", "=:operator", "\"a\":string",
                                      "@#:keyword", "if:keyword", "s:variable", "==:operator", "\"a\":string",
                                      "&&:operator", "2:number", ">:operator", "1:number", "var:keyword",
                                      "y:variable+9", "@#:keyword", "endif:keyword"}));
  EXPECT_EQ(tokens_of("@#for i in 1:2\nvar y;\n@#endfor\n"),
            (std::vector<std::string>{"@#:keyword", "for:keyword", "i:variable", "in:keyword", "1:number",
                                      "::operator", "2:number", "var:keyword", "y:variable+9", "@#:keyword",
                                      "endfor:keyword"}));
  for (const auto &path : vorlane::testing::example_files(vorlane::testing::languages().back())) {
    SCOPED_TRACE(path);
    for (const std::string &token : tokens_of(vorlane::testing::read_file(path))) {
      std::string text = token.substr(0, token.rfind(':'));
      // "@#", or a word after it ("@#  else" too): no name, string, number or bracket of the line.
      bool one_word = text.find_first_not_of("@# \tabcdefghijklmnopqrstuvwxyz_") == std::string::npos &&
                      text.find_first_of(" \t", text.find_first_not_of("@# \t")) == std::string::npos;
      if (token.ends_with(":keyword")) EXPECT_TRUE(one_word) << token;
    }
  }
}

// The texts the tests below paint: the examples, and each with a statement left open in its middle.
std::vector<std::string> inputs() {
  std::vector<std::string> out;
  for (const auto &language : vorlane::testing::languages())
    for (const auto &path : vorlane::testing::example_files(language)) {
      std::string text = vorlane::testing::read_file(path);
      out.push_back(text);
      size_t line = text.find('\n', text.size() / 2);
      if (line != std::string::npos) out.push_back(text.insert(line + 1, "stoch_simul(order = 1, "));
    }
  return out;
}

// A range request gets the tokens of the whole file that lie in the range.
TEST(SemanticTokens, RangesAreTheWholeFilesTokensThere) {
  for (const std::string &text : inputs()) {
    Document doc(grammars(), text, 1);
    ModelNameIndex names(doc.root(), doc.text());
    std::vector<SemanticToken> all = semantic_tokens(doc, names);
    uint32_t lines = doc.lines().line_count();
    for (uint32_t first = 0; first < lines; first += 17) {
      uint32_t from = doc.lines().line_start(first);
      uint32_t to =
          first + 23 < lines ? doc.lines().line_start(first + 23) : static_cast<uint32_t>(text.size());
      std::vector<SemanticToken> expected;
      for (const SemanticToken &t : all)
        if (t.start >= from && t.end <= to) expected.push_back(t);
      std::vector<SemanticToken> got = semantic_tokens(doc, names, from, to);
      std::erase_if(got, [&](const SemanticToken &t) { return t.start < from || t.end > to; });
      ASSERT_EQ(shown(doc, got), shown(doc, expected))
          << "lines " << first << " to " << first + 23 << ", "
          << difference(shown(doc, got), shown(doc, expected)) << " in\n"
          << text;
    }
  }
}

// After each of a series of edits (characters typed and deleted anywhere, statements broken, and
// half the time the edit before undone, so that clean and broken texts alternate), the kept tokens
// are those of a fresh painting.
TEST(SemanticTokens, KeptTokensFollowEditsAsAFreshPaintingDoes) {
  const std::vector<std::string> typed = {"(",        ")",     ";", "x", "1", " ", "\n", "stoch_simul(",
                                          "var k;\n", "// c\n"};
  std::mt19937 random(23);
  const auto &model = vorlane::testing::languages().front();
  for (const auto &path : vorlane::testing::example_files(model)) {
    Document doc(grammars(), vorlane::testing::read_file(path), 1);
    TokenCache cache;
    struct Edit {
      uint32_t at;
      std::string removed, inserted;
    };
    std::optional<Edit> last;
    auto apply = [&](uint32_t at, uint32_t removed, const std::string &inserted) {
      Edit e{at, doc.text().substr(at, removed), inserted};
      LinePosition start = doc.position_of(at, PositionEncoding::utf8);
      LinePosition end = doc.position_of(at + removed, PositionEncoding::utf8);
      cache.edit(doc.edit({start, end}, inserted, PositionEncoding::utf8));
      doc.reparse();
      doc.release_old_trees();
      return e;
    };
    for (int step = 0; step < 24; ++step) {
      ModelNameIndex names(doc.root(), doc.text());
      std::vector<std::string> kept = shown(doc, cache.tokens(doc, names)),
                               fresh = shown(doc, semantic_tokens(doc, names));
      ASSERT_EQ(kept, fresh) << path << " after step " << step << ", " << difference(kept, fresh) << " in\n"
                             << doc.text();
      if (last && random() % 2) {
        apply(last->at, static_cast<uint32_t>(last->inserted.size()), last->removed);
        last.reset();
        continue;
      }
      auto size = static_cast<uint32_t>(doc.text().size());
      uint32_t at = random() % (size + 1);
      uint32_t removed = random() % 3 == 0 ? std::min<uint32_t>(random() % 8, size - at) : 0;
      last = apply(at, removed, removed && random() % 2 ? "" : typed[random() % typed.size()]);
    }
  }
}

}  // namespace
}  // namespace vorlane::lsp
