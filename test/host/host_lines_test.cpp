// The recogniser of host-language lines, and the model language parsed without them.
#include "host_lines.h"

#include <gtest/gtest.h>

#include "diagnostics.h"
#include "model_parse.h"
#include "support/trees.h"

namespace vorlane {
namespace {

const TSLanguage *model() { return tree_sitter_vorlane(); }

// The text of each host line of `text`, in order.
std::vector<std::string> host_texts(const std::string &text) {
  std::vector<std::string> out;
  for (const HostLine &line : find_host_lines(model(), text))
    out.push_back(text.substr(line.start, line.end - line.start));
  return out;
}

// The messages of the syntax errors and host-line warnings of `text`, parsed without its host lines.
std::vector<std::string> messages(const std::string &text) {
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), model());
  ModelParse parse = parse_model(parser.get(), text);
  std::vector<std::string> out;
  for (const Diagnostic &d : collect_diagnostics(ts_tree_root_node(parse.tree.get()), text))
    out.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + d.message);
  for (const Diagnostic &d : host_line_warnings(model(), text, parse.host_lines))
    out.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + d.message);
  return out;
}

TEST(HostLineWords, ReadsBlocksDottedWordsAndNamesFromTheGrammar) {
  const HostLineWords &w = host_line_words(model());
  for (const char *block : {"model", "shocks", "initval", "estimated_params", "steady_state_model", "endval",
                            "model_replace", "pac_target_info"})
    EXPECT_TRUE(w.opens_block(block)) << block;
  for (const char *statement : {"var", "parameters", "stoch_simul", "varobs", "estimation", "check"})
    EXPECT_FALSE(w.opens_block(statement)) << statement;
  EXPECT_TRUE(w.first_entry_may_be_end("estimated_params"));
  EXPECT_FALSE(w.first_entry_may_be_end("generate_irfs"));
  EXPECT_FALSE(w.first_entry_may_be_end("shocks"));
  EXPECT_TRUE(w.follows_dot("prior"));
  EXPECT_TRUE(w.follows_dot("options"));
  EXPECT_FALSE(w.follows_dot("graph_format"));
  EXPECT_FALSE(w.follows_dot("dr"));  // a keyword read as a subsample's name there
  // Keywords that are names too begin no statement of their own.
  EXPECT_TRUE(w.starts_statement("stoch_simul"));
  EXPECT_TRUE(w.starts_statement("STD"));
  EXPECT_FALSE(w.starts_statement("gamma"));
  EXPECT_FALSE(w.starts_statement("plot"));
}

struct Case {
  std::string text;
  std::vector<std::string> host;  // the host lines' texts
};

// Every shape of host line, each with neighbours that stay model language.
const Case kCases[] = {
    // Calls.
    {"fprintf('%f\\n', x);\nvar y;\n", {"fprintf('%f\\n', x);"}},
    {"var y;\nplot(results.irf_y);\nvarexo e;\n", {"plot(results.irf_y);"}},
    {"set_param_value('rho', 0.9);\nrho = 0.9;\n", {"set_param_value('rho', 0.9);"}},
    {"addpath('../tools'); disp(rho)\n", {"addpath('../tools'); disp(rho)"}},
    // Dotted and indexed left sides; the dotted statements of the language stay.
    {"opts.graph_format = 'pdf';\nkappa.prior(shape = beta, mean = 0.3, stdev = 0.1);\n",
     {"opts.graph_format = 'pdf';"}},
    {"calib.params(3) = 0.5;\nkappa.s1.prior(shape = beta, mean = 0.3, stdev = 0.1);\n",
     {"calib.params(3) = 0.5;"}},
    {"oo_.dr = set_state_space(oo_.dr, M_);\nkappa.subsamples = 1;\n",
     {"oo_.dr = set_state_space(oo_.dr, M_);"}},
    {"Gamma(1,1) = 0.5;\ngamma = 0.5;\nstd(e).prior(shape = inv_gamma, mean = 0.1, stdev = 2);\n",
     {"Gamma(1,1) = 0.5;"}},
    {"kappa.options(init = 0.5);\n[a, b].prior(shape = beta, mean = 0.3, stdev = 0.1);\n", {}},
    {"[a, // d\n % e\n b] // f\n /* g\n */ .prior(shape = dirichlet);\nx.y.z.prior(mean = 1);\n", {}},
    // Names that the macro language interpolates are names.
    {"w@{j} = @{weight(j)};\nclc;\n", {"clc;"}},
    // A block whose body may not be empty reads "end" right after its header as an entry.
    {"estimated_params;\nend;\nbeta;\nend;\nclc;\n", {"clc;"}},
    {"generate_irfs;\nend;\nclc;\nshocks(overwrite);\nend;\nclc\n", {"clc;", "clc"}},
    // Command syntax, words of commands the language does not define.
    {"close all;\nwarning off;\nload calib;\nclc;\nclc\n",
     {"close all;", "warning off;", "load calib;", "clc;", "clc"}},
    {"write_latex_prior_table;\ncollect_latex_files;\nsend_irfs_to_workspace;\nstoch_simul;\n",
     {"write_latex_prior_table;", "collect_latex_files;", "send_irfs_to_workspace;"}},
    // Values the language has no expression for; its own values stay.
    {"names = {'y', 'c'};\nweights = [0.2 0.8];\ns = \"text\";\nrho = 0.9;\nx = 'a';\n",
     {"names = {'y', 'c'};", "weights = [0.2 0.8];", "s = \"text\";", "x = 'a';"}},
    {"f = @(t) t^2;\nw = @{weight};\n", {"f = @(t) t^2;"}},
    {"w = [0.2 0.8\n     0.1 0.9];\nvar y;\n", {"w = [0.2 0.8\n     0.1 0.9];"}},
    // Control flow to its own end, continuations.
    {"if x > 1\n  disp(x(end));\nend\nvar y;\n", {"if x > 1\n  disp(x(end));\nend"}},
    {"for i = 1:3\n  if i > 1, disp(i); end\nend;\nvar y;\n",
     {"for i = 1:3\n  if i > 1, disp(i); end\nend;"}},
    {"while k < 3\n  k = k + 1;\nend\nswitch s\n  case 'a'\n    x = 1;\nend\n",
     {"while k < 3\n  k = k + 1;\nend", "switch s\n  case 'a'\n    x = 1;\nend"}},
    {"try\n  load('x.mat');\ncatch\n  y = 'end';\nend\n",
     {"try\n  load('x.mat');\ncatch\n  y = 'end';\nend"}},
    {"fprintf('%d %d\\n', ...\n        a, b);\nvar y;\n", {"fprintf('%d %d\\n', ...\n        a, b);"}},
    {"disp(x');\nvar y;\n", {"disp(x');"}},
    // A host block that is never closed is its first line only.
    {"if x > 1\nvar y;\n", {"if x > 1"}},
    {"if x > 1\nmodel;\n  y = 1;\nend;\n", {"if x > 1"}},
    {"for i = 1:2\n" + std::string(500, '\n') + "end\n", {"for i = 1:2"}},
    // CR LF line ends stay out of the line.
    {"clc;\r\nvar y;\r\n", {"clc;"}},
    // Not host lines: statement keywords, even when they break; model assignments that break;
    // lines inside a block; lines that do not begin a line.
    {"stoch_simul(order = 1, irff = 20);\nx = 1 +;\nx = (a;\n", {}},
    {"model;\n  plot(x);\nend;\nshocks;\n  var e; stderr 0.1;\nend;\n", {}},
    {"var y; plot(x);\n", {}},
    {"var y\n  c;\n", {}},
    {"% plot(x);\n/* clc;\n*/ var y;\n", {}},
    {"@#define n = 2\nclc;\n", {"clc;"}},
};

TEST(HostLines, EveryShapeAndItsNeighbours) {
  for (const Case &c : kCases) EXPECT_EQ(host_texts(c.text), c.host) << c.text;
}

// What must stay an error stays one; host lines are none.
TEST(HostLines, ErrorsStayAndHostLinesAreNone) {
  struct Expect {
    const char *text;
    std::vector<std::string> messages;
  };
  const Expect cases[] = {
      {"close all;\nvar y;\nopts.x = 'pdf';\nset_param_value('a', 0.9);\nmodel;\n  y = 1;\nend;\n", {}},
      {"plot(x);\nprint;\nvar y;\n", {}},
      {"stoch_simull(order = 1);\n",
       {"1:1: 'stoch_simull' is not a statement of this language and is read as a host-language line; did "
        "you mean 'stoch_simul'?"}},
      {"stoch_simul(order = 1, irff = 20);\n",
       {"1:24: unknown option 'irff' of stoch_simul; did you mean 'irf'?"}},
      {"clc;\nx = 1 +;\n", {"2:8: expected an expression, found ';'"}},
      {"if a\n  x(end) = 1;\nend\nkappa.prior(shape = beta, mean = 0.3;\n",
       {"4:37: expected ',' or ')', found ';'"}},
  };
  for (const Expect &e : cases) EXPECT_EQ(messages(e.text), e.messages) << e.text;
}

// The blanked text keeps every position and line end; host lines moved with an edit cover what it
// inserted into them.
TEST(HostLines, BlankedTextAndMovedLines) {
  std::string text = "clc;\nvar y;\nw = [1\n 2];\n";
  std::vector<HostLine> lines = find_host_lines(model(), text);
  EXPECT_EQ(blank_host_lines(text, lines), "    \nvar y;\n      \n    \n");
  // "var y;" becomes "var yy;": the second host line moves by one; the first is untouched.
  std::vector<HostLine> moved = lines;
  move_host_lines(moved, TSInputEdit{10, 10, 11, {1, 5}, {1, 5}, {1, 6}});
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].start, 0u);
  EXPECT_EQ(moved[0].end, 4u);
  EXPECT_EQ(moved[1].start, lines[1].start + 1);
  EXPECT_EQ(moved[1].end, lines[1].end + 1);
  // An edit inside the first line: it covers what was typed.
  moved = lines;
  move_host_lines(moved, TSInputEdit{2, 3, 8, {0, 2}, {0, 3}, {0, 8}});
  EXPECT_EQ(moved[0].start, 0u);
  EXPECT_EQ(moved[0].end, 9u);
  EXPECT_EQ(moved[1].start, lines[1].start + 5);
}

const std::string kFixtures = std::string(VORLANE_SOURCE_DIR) + "/test/host/fixtures/";

// The file with a host line of every shape before each kind of statement: its host lines are
// exactly the stretches its blanked twin has blanked, and the model tree is the twin's.
TEST(HostLines, EverywhereFileReadsAsItsBlankedTwin) {
  std::string text = testing::read_file(kFixtures + "everywhere.mod");
  std::string blanked = testing::read_file(kFixtures + "everywhere.blanked.mod");
  ASSERT_EQ(text.size(), blanked.size());
  std::vector<HostLine> lines = find_host_lines(model(), text);
  std::string masked = text;
  for (const HostLine &line : lines)
    for (uint32_t i = line.start; i < line.end; ++i)
      if (masked[i] != '\n') masked[i] = ' ';
  EXPECT_EQ(masked, blanked);
  EXPECT_GT(lines.size(), 30u);

  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), model());
  ModelParse parse = parse_model(parser.get(), text);
  TreeHandle twin(testing::parse(model(), blanked));
  EXPECT_FALSE(ts_node_has_error(ts_tree_root_node(parse.tree.get())));
  auto statements = [](TSNode root) {
    std::string out;
    for (uint32_t i = 0; i < ts_node_child_count(root); ++i) out += testing::dump(ts_node_child(root, i));
    return out;
  };
  EXPECT_EQ(statements(ts_tree_root_node(parse.tree.get())), statements(ts_tree_root_node(twin.get())));
}

}  // namespace
}  // namespace vorlane
