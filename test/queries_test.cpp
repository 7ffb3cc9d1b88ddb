// The query files under main/queries and macro/queries, run with the runtime's query API
// against both languages: each compiles, each pattern matches somewhere in the example files,
// the highlights keep to the standard capture names and paint every token through the
// capture meant for it, and a few chosen inputs get the captures that editors rely on.

#include <gtest/gtest.h>
#include <tree_sitter/api.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/trees.h"
#include "ts_handles.h"

namespace {

using vorlane::testing::example_files;
using vorlane::testing::Language;
using vorlane::testing::languages;
using vorlane::testing::parse;
using vorlane::testing::read_file;

// Both accessors depend on languages() listing the model language first and the macro language
// second. They hand out references to the listed elements, not copies, because grammar_folder
// tells the two apart by address.
const Language &model_language() { return languages()[0]; }
const Language &macro_language() { return languages()[1]; }

// The grammar folder that holds a language's queries.
std::string grammar_folder(const Language &language) {
  // The test is on identity, not on the name: a copy of the macro Language would have another
  // address and be sent to "main". Pass on the references that languages() or the two accessors
  // give.
  return &language == &macro_language() ? "macro" : "main";
}

// For the macro language and "tags.scm" this gives macro/queries/tags.scm under the source
// directory. Whether the file exists is left to compile().
std::filesystem::path query_path(const Language &language, const std::string &file) {
  return std::filesystem::path(VORLANE_SOURCE_DIR) / grammar_folder(language) / "queries" / file;
}

// Both languages must have all five files: compile() turns an absent one into an error, which
// fails CompileForTheirLanguage. A file name added here is therefore demanded of both grammar
// folders at once.
const char *const kQueryFiles[] = {"highlights.scm", "locals.scm", "tags.scm", "folds.scm", "injections.scm"};

const char *error_name(TSQueryError error) {
  switch (error) {
    case TSQueryErrorNone: return "none";
    case TSQueryErrorSyntax: return "syntax";
    case TSQueryErrorNodeType: return "unknown node type";
    case TSQueryErrorField: return "unknown field";
    case TSQueryErrorCapture: return "unknown capture";
    case TSQueryErrorStructure: return "impossible structure";
    case TSQueryErrorLanguage: return "language";
  }
  // Reached when the runtime hands back a value that none of the cases names, so a message can
  // still be built.
  return "?";
}

// "line L, column C" of a byte offset, counted from 1.
std::string position_of(const std::string &text, uint32_t offset) {
  offset = std::min<uint32_t>(offset, static_cast<uint32_t>(text.size()));
  uint32_t line = 1, column = 1;
  for (uint32_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Returns the line around a byte offset, without its line end. The backward search starts one byte
// before the offset, so an offset on a '\n' belongs to the line it closes: in "ab\ncd", offset 2
// gives "ab" and offset 3 gives "cd". Offset 0 is handled apart, since offset - 1 would wrap
// around.
std::string line_at(const std::string &text, uint32_t offset) {
  size_t begin = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  begin = (begin == std::string::npos || offset == 0) ? 0 : begin + 1;
  size_t end = text.find('\n', offset);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// A compiled query file, or the reason it does not compile.
struct CompiledQuery {
  // Kept after compiling because the runtime reports patterns and errors as byte offsets into this
  // text; the tests look those up to quote the pattern at fault.
  std::string source;
  // Null exactly when `error` is set, so callers test the handle before they use it and print
  // `error` when it is null.
  vorlane::QueryHandle query;
  std::string error;
};

// Never fails a test by itself: an absent file and a query that does not compile both come back as
// a null query with a message, and the caller chooses between EXPECT and ASSERT.
CompiledQuery compile(const Language &language, const std::string &file) {
  CompiledQuery result;
  std::filesystem::path path = query_path(language, file);
  if (!std::filesystem::exists(path)) {
    result.error = path.string() + " does not exist";
    return result;
  }
  result.source = read_file(path);
  uint32_t offset = 0;
  TSQueryError error = TSQueryErrorNone;
  // On failure ts_query_new returns null and fills in the offset and the kind of error, which the
  // message below turns into a line and column of the query file.
  result.query.reset(ts_query_new(language.entry(), result.source.data(),
                                  static_cast<uint32_t>(result.source.size()), &offset, &error));
  if (!result.query) {
    result.error = path.string() + ": " + error_name(error) + " error at byte " + std::to_string(offset) +
                   " (" + position_of(result.source, offset) + "): " + line_at(result.source, offset);
  }
  return result;
}

// The runtime returns a pointer into the query together with a length; copying by that length
// gives a string that stays valid after the query is freed.
std::string capture_name(const TSQuery *query, uint32_t id) {
  uint32_t length = 0;
  const char *name = ts_query_capture_name_for_id(query, id, &length);
  return std::string(name, length);
}

// Looks up the literal strings of predicates. Operator names such as "eq?" are stored in the same
// table as quoted operands, so holds() uses this for both.
std::string string_value(const TSQuery *query, uint32_t id) {
  uint32_t length = 0;
  const char *value = ts_query_string_value_for_id(query, id, &length);
  return std::string(value, length);
}

// The text predicates that the queries use (#eq?, #match?, #any-of? and their #not- forms),
// evaluated as hosts do; directives such as #set! do not filter.
class Predicates {
 public:
  // Keeps a pointer to the query and a reference to the text, so both must outlive this object.
  // The text must be the one the tree was parsed from, because nodes are turned into text by byte
  // offsets.
  Predicates(const TSQuery *query, const std::string &text) : query_(query), text_(text) {}

  // True when all predicates of the match's pattern hold; a pattern without predicates has a count
  // of 0 and passes.
  bool hold(const TSQueryMatch &match) {
    uint32_t count = 0;
    const TSQueryPredicateStep *steps = ts_query_predicates_for_pattern(query_, match.pattern_index, &count);
    // The steps of all predicates lie in one flat array, each predicate closed by a Done step. For
    // (#eq? @a "x") the steps are "eq?", @a, "x", Done: `end` stops at 3, holds() gets 3 steps,
    // and the next predicate starts at 4.
    for (uint32_t i = 0; i < count;) {
      uint32_t end = i;
      while (end < count && steps[end].type != TSQueryPredicateStepTypeDone) ++end;
      if (!holds(match, steps + i, end - i)) return false;
      i = end + 1;
    }
    return true;
  }

 private:
  // Uses the first node captured under this id, so for a capture repeated by a quantifier the
  // later nodes are not looked at. A capture that took no part in the match reads as an empty
  // string.
  std::string captured_text(const TSQueryMatch &match, uint32_t capture_id) const {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      if (match.captures[i].index == capture_id) {
        TSNode node = match.captures[i].node;
        return text_.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node));
      }
    }
    return {};
  }

  // The right side of #eq? may be another capture as well as a literal, and step.value_id means a
  // capture id in one case and a string id in the other.
  std::string operand(const TSQueryMatch &match, const TSQueryPredicateStep &step) const {
    return step.type == TSQueryPredicateStepTypeCapture ? captured_text(match, step.value_id)
                                                        : string_value(query_, step.value_id);
  }

  // Evaluates one predicate, given without its Done step. steps[0] is the operator and steps[1]
  // the subject; "eq?" and "match?" also read steps[2], so they need two operands.
  bool holds(const TSQueryMatch &match, const TSQueryPredicateStep *steps, uint32_t count) {
    std::string op = string_value(query_, steps[0].value_id);
    if (op.empty() || op.back() != '?') return true;  // a directive
    // The negated forms share the code of the plain ones: "not-eq?" becomes "eq?" with `negated`
    // set, and the result is flipped on return.
    bool negated = op.rfind("not-", 0) == 0;
    if (negated) op = op.substr(4);
    std::string subject = operand(match, steps[1]);
    bool result = false;
    if (op == "eq?") {
      result = subject == operand(match, steps[2]);
    } else if (op == "match?") {
      std::string pattern = string_value(query_, steps[2].value_id);
      // Compiling a regex is costly and the same pattern is tested for many matches, so each
      // distinct pattern is built once and looked up afterwards. regex_search accepts a hit
      // anywhere in the subject; a query that means the whole name has to anchor with ^ and $.
      auto it = regexes_.try_emplace(pattern, pattern).first;
      result = std::regex_search(subject, it->second);
    } else if (op == "any-of?") {
      // The list of words starts at step 2, after the operator and the subject.
      for (uint32_t k = 2; k < count; ++k)
        result = result || subject == string_value(query_, steps[k].value_id);
    } else {
      // An operator unknown here fails the running test instead of being passed over, so a query
      // cannot start to use one without this class learning it. Evaluation then goes on as if
      // nothing had matched.
      ADD_FAILURE() << "predicate #" << op << " is not one that hosts evaluate";
    }
    // Works as an exclusive or: a subject equal to its operand gives true for "eq?" and false for
    // "not-eq?".
    return result != negated;
  }

  const TSQuery *query_;
  const std::string &text_;
  std::map<std::string, std::regex> regexes_;
};

// One captured node. `node` points into its tree and must not be used after the tree is freed,
// while `name` and `text` are copies. `pattern` is the index of the pattern in the query file,
// which EveryPatternMatchesSomeExample uses to mark patterns as used.
struct Capture {
  uint32_t pattern;
  std::string name;
  TSNode node;
  std::string text;
};

// Every capture of every match whose predicates hold, in match order.
std::vector<Capture> run(const TSQuery *query, TSNode root, const std::string &text) {
  std::vector<Capture> out;
  vorlane::QueryCursorHandle cursor(ts_query_cursor_new());
  ts_query_cursor_exec(cursor.get(), query, root);
  // One evaluator serves the whole run, so its compiled regexes are shared by all matches.
  Predicates predicates(query, text);
  TSQueryMatch match;
  while (ts_query_cursor_next_match(cursor.get(), &match)) {
    // The runtime returns matches without evaluating text predicates; that is left to the host.
    // Without this line a pattern limited by #any-of? would seem to capture any name.
    if (!predicates.hold(match)) continue;
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      TSNode node = match.captures[i].node;
      out.push_back(
          {match.pattern_index, capture_name(query, match.captures[i].index), node,
           text.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node))});
    }
  }
  // A cursor that exceeds its match limit drops matches, and the tests would then judge an
  // incomplete list of captures.
  EXPECT_FALSE(ts_query_cursor_did_exceed_match_limit(cursor.get()));
  return out;
}

// One parsed example file.
struct Example {
  std::string name;
  std::string text;
  vorlane::TreeHandle tree;
};

// Reads and parses the language's example files. The handle in each Example takes over the tree
// from parse(), and moving the Example into the vector moves only the handle, so nodes taken from
// the tree later stay valid as long as the vector lives.
std::vector<Example> parsed_examples(const Language &language) {
  std::vector<Example> out;
  for (const auto &path : example_files(language)) {
    Example e{path.filename().string(), read_file(path), nullptr};
    e.tree.reset(parse(language.entry(), e.text));
    out.push_back(std::move(e));
  }
  return out;
}

// Equal byte ranges do not make two nodes the same: a parent with a single child spans the same
// bytes as that child. The highlight tests group by range first and then settle identity with
// this.
bool same_node(TSNode a, TSNode b) { return ts_node_eq(a, b); }

// Builds the place and start of a node for failure messages. The runtime counts rows and columns
// from 0, so a start point of (2, 4) prints as 3:5. The text is cut at 40 bytes because a node may
// span a whole block.
std::string describe(const Example &e, TSNode node) {
  TSPoint p = ts_node_start_point(node);
  return e.name + ":" + std::to_string(p.row + 1) + ":" + std::to_string(p.column + 1) + " `" +
         ts_node_type(node) + "` " +
         e.text.substr(ts_node_start_byte(node),
                       std::min<uint32_t>(40, ts_node_end_byte(node) - ts_node_start_byte(node)));
}

// --- Every file compiles, and every pattern is used --------------------------------------------------

TEST(QueryFiles, CompileForTheirLanguage) {
  for (const Language &language : languages()) {
    for (const char *file : kQueryFiles) {
      CompiledQuery q = compile(language, file);
      EXPECT_TRUE(q.query) << q.error;
      if (q.query) {
        // An empty query file compiles too, so compiling alone would not show that the file holds
        // any pattern.
        EXPECT_GT(ts_query_pattern_count(q.query.get()), 0u) << language.name << " " << file;
      }
    }
  }
}

TEST(QueryFiles, EveryPatternMatchesSomeExample) {
  for (const Language &language : languages()) {
    std::vector<Example> examples = parsed_examples(language);
    // Without examples the loops below would blame each pattern for matching nothing; stopping
    // here names the real cause.
    ASSERT_FALSE(examples.empty()) << language.examples;
    for (const Example &e : examples) {
      // The check below skips the pattern on ERROR on the strength of the examples being free of
      // syntax errors, so that is verified first.
      EXPECT_FALSE(ts_node_has_error(ts_tree_root_node(e.tree.get()))) << e.name << " has a syntax error";
    }
    for (const char *file : kQueryFiles) {
      CompiledQuery q = compile(language, file);
      ASSERT_TRUE(q.query) << q.error;
      // Indexed by pattern number. run() has already applied the predicates, so a pattern whose
      // shape occurs but whose predicate never holds stays unused, as does one that captures
      // nothing.
      std::vector<bool> used(ts_query_pattern_count(q.query.get()), false);
      for (const Example &e : examples) {
        for (const Capture &c : run(q.query.get(), ts_tree_root_node(e.tree.get()), e.text))
          used[c.pattern] = true;
      }
      for (uint32_t p = 0; p < used.size(); ++p) {
        uint32_t at = ts_query_start_byte_for_pattern(q.query.get(), p);
        // The examples parse without errors; the pattern on ERROR is tested on a broken model
        // (ParseCommand.HtmlKeepsTheStatementsKeywordOffASyntaxError, and the editor tests).
        if (q.source.compare(at, 7, "(ERROR)") == 0) continue;
        EXPECT_TRUE(used[p]) << grammar_folder(language) << "/queries/" << file << ", pattern at "
                             << position_of(q.source, at) << " matches no file of " << language.examples
                             << ": " << line_at(q.source, at);
      }
    }
  }
}

// --- Highlights --------------------------------------------------------------------------------------

// The capture names that tree-sitter's highlighter treats as standard.
// clang-format off
const std::set<std::string> kStandardHighlights = {
    "attribute", "boolean", "comment", "comment.documentation", "constant", "constant.builtin",
    "constructor", "constructor.builtin", "embedded", "error", "escape", "function", "function.builtin",
    "keyword", "module", "none", "number", "operator", "property", "property.builtin", "punctuation",
    "punctuation.bracket", "punctuation.delimiter", "punctuation.special", "string", "string.escape",
    "string.regexp", "string.special", "string.special.symbol", "tag", "type", "type.builtin", "variable",
    "variable.builtin", "variable.member", "variable.parameter"};
// clang-format on

TEST(Highlights, UseStandardCaptureNames) {
  for (const Language &language : languages()) {
    CompiledQuery q = compile(language, "highlights.scm");
    ASSERT_TRUE(q.query) << q.error;
    for (uint32_t i = 0; i < ts_query_capture_count(q.query.get()); ++i) {
      std::string name = capture_name(q.query.get(), i);
      if (name[0] == '_') continue;  // helper captures for predicates
      EXPECT_TRUE(kStandardHighlights.count(name)) << language.name << ": @" << name;
    }
  }
}

// Hosts differ in which of two patterns on one node wins, so the highlights never rely on it.
TEST(Highlights, NoNodeIsCapturedTwice) {
  for (const Language &language : languages()) {
    CompiledQuery q = compile(language, "highlights.scm");
    ASSERT_TRUE(q.query) << q.error;
    for (const Example &e : parsed_examples(language)) {
      std::vector<Capture> captures = run(q.query.get(), ts_tree_root_node(e.tree.get()), e.text);
      // Captures of the same node always share a byte range, so comparing pairs within one range
      // finds every double and avoids comparing all captures of a file. The stored pointers refer
      // to `captures`, which must not change while the map is in use.
      std::map<std::pair<uint32_t, uint32_t>, std::vector<const Capture *>> by_range;
      for (const Capture &c : captures)
        by_range[{ts_node_start_byte(c.node), ts_node_end_byte(c.node)}].push_back(&c);
      for (const auto &[range, list] : by_range) {
        for (size_t i = 0; i < list.size(); ++i) {
          for (size_t j = i + 1; j < list.size(); ++j) {
            // Different nodes over the same bytes are allowed, such as a name and the expression
            // made of it alone; one node under two captures is not.
            EXPECT_FALSE(same_node(list[i]->node, list[j]->node))
                << describe(e, list[i]->node) << " is @" << list[i]->name << " and @" << list[j]->name;
          }
        }
      }
    }
  }
}

// Keywords are painted through the node that spans them, so every visible token must get a
// capture of its own, or be a name inside a captured `symbol` or declaration list; a token that
// fell through would take the colour of its statement or option.
const std::set<std::string> kInjectedLeaves = {"text", "native_statement"};

// Walks each example's tree and asks of each leaf, keywords and punctuation included, whether the
// highlights capture it directly or through the `symbol` or declaration list that holds it.
TEST(Highlights, EveryTokenHasItsOwnCapture) {
  const std::set<std::string> declaration_lists = {"symbol_list_with_tex_and_partition",
                                                   "symbol_list_with_tex"};
  for (const Language &language : languages()) {
    CompiledQuery q = compile(language, "highlights.scm");
    ASSERT_TRUE(q.query) << q.error;
    for (const Example &e : parsed_examples(language)) {
      TSNode root = ts_tree_root_node(e.tree.get());
      std::map<std::pair<uint32_t, uint32_t>, std::vector<std::pair<TSNode, std::string>>> captured;
      for (const Capture &c : run(q.query.get(), root, e.text))
        captured[{ts_node_start_byte(c.node), ts_node_end_byte(c.node)}].push_back({c.node, c.name});
      // Finds the capture on exactly this node, or null. The range lookup narrows the candidates,
      // and same_node rejects a parent or child over the same bytes.
      auto capture_of = [&](TSNode node) -> const std::string * {
        auto it = captured.find({ts_node_start_byte(node), ts_node_end_byte(node)});
        if (it == captured.end()) return nullptr;
        for (const auto &[n, name] : it->second)
          if (same_node(n, node)) return &name;
        return nullptr;
      };
      vorlane::for_each_node(root, [&](TSNode node) {
        // Plain macro text and lines of the host language go to other parsers through the injections.
        if (ts_node_child_count(node) == 0 && !kInjectedLeaves.count(ts_node_type(node))) {
          TSNode parent = ts_node_parent(node);
          bool ok = capture_of(node) != nullptr;
          // The leaf may be the `symbol` itself or a token inside one; from here on `name` is the
          // `symbol` in both cases. If it is neither, the leaf has no other way to pass.
          TSNode name = std::string(ts_node_type(node)) == "symbol" ? node : parent;
          if (!ok && std::string(ts_node_type(name)) == "symbol") {
            // A name is painted by its `symbol`, or, when declared, by the outermost list node.
            TSNode list = ts_node_parent(name);
            while (declaration_lists.count(ts_node_type(ts_node_parent(list)))) list = ts_node_parent(list);
            // `list` began as the plain parent of the name, which can be any kind of node, so its
            // type is checked before its capture counts. In "parameters alpha b;" the lists nest,
            // and the climb ends at the outer one, captured as "alpha b".
            ok = capture_of(name) != nullptr ||
                 (declaration_lists.count(ts_node_type(list)) && capture_of(list) != nullptr);
          }
          EXPECT_TRUE(ok) << describe(e, node) << " (in `" << ts_node_type(parent)
                          << "`) has no capture of its own";
        }
        return true;
      });
    }
  }
}

// --- Chosen inputs -----------------------------------------------------------------------------------

// The captures of one query file over one input, as "@name text" strings.
std::vector<std::string> captures_of(const Language &language, const std::string &file,
                                     const std::string &text) {
  CompiledQuery q = compile(language, file);
  EXPECT_TRUE(q.query) << q.error;
  // The failure is already recorded above; returning here keeps the null query from reaching the
  // runtime.
  if (!q.query) return {};
  vorlane::TreeHandle tree(parse(language.entry(), text));
  // Input that does not parse would give captures of a repaired tree, so a mistake in a test case
  // shows up here and not as a puzzling absent capture.
  EXPECT_FALSE(ts_node_has_error(ts_tree_root_node(tree.get()))) << text;
  std::vector<std::string> out;
  for (const Capture &c : run(q.query.get(), ts_tree_root_node(tree.get()), text))
    out.push_back("@" + c.name + " " + c.text);
  return out;
}

// One input and what must and must not be captured in it. Strings have the form "@name text" with
// the node's full text, and are compared whole. Captures in neither list are tolerated, so a case
// needs to name just what it is about.
struct CaptureCase {
  const char *file;
  const char *input;
  std::vector<std::string> expected;  // each must be among the captures
  std::vector<std::string> absent;    // none of these may be
};

void check_cases(const Language &language, const std::vector<CaptureCase> &cases) {
  for (const CaptureCase &c : cases) {
    std::vector<std::string> got = captures_of(language, c.file, c.input);
    // Gathers all captures found, so that a failed expectation shows what the query did give.
    std::string all;
    for (const std::string &g : got) all += "\n  " + g;
    for (const std::string &want : c.expected)
      EXPECT_NE(std::find(got.begin(), got.end(), want), got.end())
          << c.file << " on `" << c.input << "`: no `" << want << "` among" << all;
    for (const std::string &unwanted : c.absent)
      EXPECT_EQ(std::find(got.begin(), got.end(), unwanted), got.end())
          << c.file << " on `" << c.input << "`: unexpected `" << unwanted << "`";
  }
}

// clang-format off
TEST(ModelQueries, CaptureWhatEditorsRelyOn) {
  // Several cases rest on a contrast: y(+1) looks like a call yet must stay a variable, while
  // exp(e) is a builtin function and f(a) an ordinary one. Since captures carry the full node
  // text, a keyword painted through its block is expected with the whole block as text.
  check_cases(
      model_language(),
      {
          // A statement keyword is painted through its statement, an option word through its option.
          {"highlights.scm",
           "stoch_simul(order = 1, nocorr) y;",
           {"@function.builtin stoch_simul(order = 1, nocorr) y;", "@property order = 1", "@property nocorr",
            "@number 1", "@variable y"},
           {}},
          {"highlights.scm",
           "model;\n  y = beta * y(+1) + exp(e);\nend;",
           {"@keyword model;\n  y = beta * y(+1) + exp(e);\nend;", "@variable beta", "@variable y",
            "@function.builtin exp(e)", "@operator ="},
           {"@function y"}},
          // Declared parameters differ from other declared names.
          {"highlights.scm",
           "parameters alpha b;\nvar c $c$;",
           {"@variable.parameter alpha b", "@variable c $c$", "@string.special.symbol $c$"},
           {"@variable alpha", "@variable b"}},
          {"highlights.scm",
           "x = f(a) + inf + m.g(1);",
           {"@function f", "@variable a", "@constant.builtin inf", "@module m", "@function g"},
           {"@function.builtin f(a)"}},
          // One pattern for each word: Emacs reads an alternation in a regexp literally.
          {"highlights.scm", "x = inf + NaN;", {"@constant.builtin inf", "@constant.builtin NaN"}, {}},
          {"highlights.scm",
           "set_time(2001Q1);\nestimated_params;\n  alpha, beta_pdf, 0.3, 0.05;\nend;",
           {"@string.special 2001Q1", "@type.builtin beta_pdf", "@variable alpha"},
           {}},
          // Declarations define, uses refer; the model block is a scope of its own for "#" names.
          {"locals.scm",
           "var y;\nvarexo e;\nmodel;\n  # m = 2;\n  y = m * e;\nend;",
           {"@local.definition y", "@local.definition e", "@local.definition m", "@local.reference y",
            "@local.reference e", "@local.scope model;\n  # m = 2;\n  y = m * e;\nend;"},
           {}},
          // Attribute keys are no uses of a variable.
          {"locals.scm",
           "var y (long_name = 'Output');\nx = y;",
           {"@local.definition y", "@local.reference y"},
           {"@local.reference long_name"}},
          // A definition is the declared name, not the list up to it.
          {"tags.scm",
           "var y c k;",
           {"@definition.variable y", "@definition.variable c", "@definition.variable k"},
           {"@definition.variable y c", "@definition.variable y c k"}},
          {"tags.scm",
           "parameters a, b;\nmodel;\n  # m = a;\n  m = b;\nend;\nx = f(1);",
           {"@name a", "@name b", "@name m", "@name f", "@reference.call f(1)"},
           {}},
          {"folds.scm",
           "model;\n  y = 1;\nend;\nstoch_simul(order = 1,\n  irf = 0);",
           {"@fold model;\n  y = 1;\nend;", "@fold stoch_simul(order = 1,\n  irf = 0);"},
           {}},
      });
}
// clang-format on

// clang-format off
TEST(MacroQueries, CaptureWhatEditorsRelyOn) {
  // In the @#if case the opening "@#" and the condition are separate keyword captures, while
  // @#define is painted through the whole directive, without its line end. The fold likewise stops
  // at "@#endfor", before the last line end.
  check_cases(macro_language(),
              {
                  {"highlights.scm",
                   "@#define f(a, b) = a + length(b)\n",
                   {"@keyword @#define f(a, b) = a + length(b)", "@function f", "@variable.parameter a",
                    "@variable.parameter b", "@function.builtin length(b)", "@operator +"},
                   {}},
                  {"highlights.scm",
                   "@#if x in [1, 2]\ny\n@#else\nz\n@#endif\n",
                   {"@keyword @#", "@keyword x in [1, 2]", "@keyword @#else", "@number 2"},
                   {}},
                  {"locals.scm",
                   "@#define n = 2\n@#for (i, r) in [(1, \"a\")]\n@{r}@{n}\n@#endfor\n",
                   {"@local.definition n", "@local.definition i", "@local.definition r", "@local.reference r",
                    "@local.reference n"},
                   {}},
                  {"tags.scm",
                   "@#define n = 2\n@#define g(x) = x\n@{g(n)}\n",
                   {"@name n", "@name g", "@reference.call g(n)"},
                   {}},
                  {"folds.scm", "@#for x in y\na\n@#endfor\n", {"@fold @#for x in y\na\n@#endfor"}, {}},
              });
}
// clang-format on

// The plain text goes to the model language as one combined document.
TEST(MacroQueries, InjectTextIntoTheModelLanguage) {
  CompiledQuery q = compile(macro_language(), "injections.scm");
  ASSERT_TRUE(q.query) << q.error;
  std::string text = "var @{x} y;\n@#define z = 1\nmodel;\n";
  vorlane::TreeHandle tree(parse(macro_language().entry(), text));
  std::vector<Capture> captures = run(q.query.get(), ts_tree_root_node(tree.get()), text);
  std::vector<std::string> pieces;
  std::set<uint32_t> patterns;
  for (const Capture &c : captures) {
    EXPECT_EQ(c.name, "injection.content");
    EXPECT_STREQ(ts_node_type(c.node), "text");
    pieces.push_back(c.text);
    patterns.insert(c.pattern);
  }
  // The order matters, as the pieces are joined into one document. The @{x} leaves a gap between
  // "var " and " y;", and the @#define line gives no piece at all, not even its line end; the
  // other line ends are text nodes of their own.
  EXPECT_EQ(pieces, (std::vector<std::string>{"var ", " y;", "\n", "model;", "\n"}));
  // The settings of an injection are directives, which Predicates lets through unread, so they are
  // checked here on the patterns that matched. The equality above already fails if nothing was
  // captured, and so if this loop has nothing to do.
  for (uint32_t p : patterns) {
    uint32_t count = 0;
    const TSQueryPredicateStep *steps = ts_query_predicates_for_pattern(q.query.get(), p, &count);
    std::vector<std::string> words;
    for (uint32_t i = 0; i < count; ++i)
      words.push_back(steps[i].type == TSQueryPredicateStepTypeDone ? "|"
                      : steps[i].type == TSQueryPredicateStepTypeCapture
                          ? "@" + capture_name(q.query.get(), steps[i].value_id)
                          : string_value(q.query.get(), steps[i].value_id));
    std::string joined;
    for (const std::string &w : words) joined += w + " ";
    // Steps are joined with spaces and each Done step becomes "|", giving "set! injection.language
    // vorlane |". The closing bar makes the name end there: "vorlane_macro |" would not match.
    EXPECT_NE(joined.find("set! injection.language vorlane |"), std::string::npos) << joined;
    EXPECT_NE(joined.find("set! injection.combined |"), std::string::npos) << joined;
  }
}

}  // namespace
