// vorlane-check as its users meet it: one fixture per check with its exact diagnostics and a clean
// twin, the examples, the options, silencing comments, bad input.
#include "checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "list_kinds.h"
#include "option_tables.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using vorlane::testing::run_program;
using vorlane::testing::slurp_file;

const std::string kCheck = std::string(VORLANE_BIN_DIR) + "/vorlane-check";
const fs::path kFixtures = fs::path(VORLANE_SOURCE_DIR) / "test/checks/fixtures";

vorlane::testing::ProcessResult check(const std::vector<std::string> &args, const std::string &input = "",
                                      const fs::path &cwd = kFixtures) {
  return run_program(kCheck, args, input, cwd);
}

class Fixture : public ::testing::TestWithParam<vorlane::checks::Check> {};

// NAME.mod gives exactly NAME.expected, and shows its own check; NAME.clean.mod gives nothing.
TEST_P(Fixture, ExactDiagnosticsAndACleanTwin) {
  const std::string name(GetParam().name);
  ASSERT_TRUE(fs::exists(kFixtures / (name + ".mod"))) << "no fixture for " << name;
  // A check that is off by default is asked for.
  std::vector<std::string> enable;
  if (!GetParam().by_default) enable.push_back("--enable=" + name);
  enable.push_back(name + ".mod");
  auto r = check(enable);
  std::string expected = slurp_file(kFixtures / (name + ".expected"));
  EXPECT_EQ(r.out, expected);
  EXPECT_NE(r.out.find("[" + name + "]"), std::string::npos);
  bool errors = r.out.find(": error: ") != std::string::npos;
  EXPECT_EQ(r.status, errors ? 1 : 0);
  EXPECT_EQ(r.err, "");

  auto clean = check({name + ".clean.mod"});
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Checks, Fixture, ::testing::ValuesIn(vorlane::checks::all_checks()),
                         [](const auto &info) {
                           std::string n(info.param.name);
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// Correct models that the checks once called wrong (NAME.clean.mod: nothing), each beside the same
// model with the mistake that the check is there for (NAME.mod: exactly NAME.expected).
TEST(CheckCommand, FaultsOnCorrectModelsStayMended) {
  size_t cases = 0;
  for (const auto &e : fs::directory_iterator(kFixtures / "faults")) {
    std::string file = e.path().filename().string();
    if (e.path().extension() != ".mod" || file.ends_with(".clean.mod")) continue;
    std::string name = e.path().stem().string();
    ++cases;
    auto r = check({"faults/" + file});
    EXPECT_EQ(r.out, slurp_file(kFixtures / "faults" / (name + ".expected"))) << file;
    auto clean = check({"faults/" + name + ".clean.mod"});
    EXPECT_EQ(clean.out, "") << name;
    EXPECT_EQ(clean.status, 0) << name;
  }
  EXPECT_GE(cases, 6u);
}

// The equation count over the shapes a model takes: regimes, static and dynamic versions, planners,
// helper blocks, changes of kind, several blocks, a heterogeneity dimension.
TEST(CheckCommand, EquationCountCases) {
  const std::string head = "var y c;\nvarexo e;\nparameters a;\na = 0.5;\n";
  struct Case {
    const char *what, *text, *finding;  // finding: empty for none, else a part of the message
  };
  const Case cases[] = {
      {"a bind/relax pair is one equation",
       "model;\n[name = 'r', bind = 'b'] y = 0;\n[name = 'r', relax = 'b'] y = a * c;\nc = e;\nend;\n"
       "occbin_constraints;\nname 'b'; bind y < 0; relax y >= 0;\nend;\n",
       ""},
      {"two pairs of one constraint are two equations",
       "model;\n[name = 'r', bind = 'b'] y = 0;\n[name = 'r', relax = 'b'] y = a * c;\n"
       "[name = 's', bind = 'b'] c = 0;\n[name = 's', relax = 'b'] c = e;\nend;\n"
       "occbin_constraints;\nname 'b'; bind y < 0; relax y >= 0;\nend;\n",
       ""},
      {"a static/dynamic pair is one equation",
       "model;\n[static] y = c;\n[dynamic] y = c(-1);\nc = e;\nend;\n", ""},
      {"a lone static equation leaves the dynamic model short", "model;\n[static] y = c;\nc = e;\nend;\n",
       "the dynamic part of the model has 1 equation for 2"},
      {"a lone dynamic equation leaves the static model short",
       "model;\n[dynamic] y = c(-1);\nc = e;\nend;\n", "the static part of the model has 1 equation for 2"},
      {"Ramsey with as many equations as variables less the instruments",
       "model;\nc = a * y(+1) + e;\nend;\nplanner_objective c^2;\nramsey_model(instruments = (y));\n", ""},
      {"Ramsey with an equation too many",
       "model;\nc = a * y(+1) + e;\ny = c;\nend;\nplanner_objective c^2;\nramsey_model(instruments = (y));\n",
       "needs 1"},
      {"Ramsey without instruments and fewer equations",
       "model;\nc = a * y(+1) + e;\nend;\nplanner_objective c^2;\nramsey_model(planner_discount = 0.99);\n",
       ""},
      {"Ramsey without instruments and as many equations",
       "model;\nc = a * y(+1) + e;\ny = c;\nend;\nplanner_objective c^2;\nramsey_model;\n",
       "needs fewer equations than variables"},
      {"discretionary policy with its instrument",
       "model;\nc = a * y(+1) + e;\nend;\nplanner_objective c^2;\ndiscretionary_policy(instruments = (y));\n",
       ""},
      {"a steady-state helper block adds no equation",
       "model;\ny = a * c;\nc = e;\nend;\nsteady_state_model;\nc = 0;\ny = a * c;\nend;\n", ""},
      {"model_replace replaces",
       "model;\n[name = 'q'] y = c;\nc = e;\nend;\nmodel_replace('q');\ny = 2 * c;\nend;\n", ""},
      {"change_type makes a variable a parameter",
       "var k;\nmodel;\ny = a * c;\nc = e;\nend;\nchange_type(parameters) k;\nk = 1;\n", ""},
      {"two model blocks add up", "model;\ny = a * c;\nend;\nmodel;\nc = e;\nend;\n", ""},
      {"two model blocks one short", "model;\ny = a * c;\nend;\nmodel;\ny = c;\nc = e;\nend;\n",
       "3 equations for 2"},
      {"a heterogeneity block against its own variables",
       "heterogeneity_dimension h;\nvar(heterogeneity = h) x;\nmodel(heterogeneity = h);\nx = a;\nend;\n"
       "model;\ny = a * c;\nc = e;\nend;\n",
       ""},
  };
  for (const Case &c : cases) {
    auto r = check({"--disable=unused-declaration", "-"}, head + c.text);
    if (std::string(c.finding).empty())
      EXPECT_EQ(r.out, "") << c.what;
    else
      EXPECT_NE(r.out.find(c.finding), std::string::npos) << c.what << "\n" << r.out;
  }
}

// Every option whose value is a list of names, and every statement that ends in one, has a row in
// the table of the kinds those lists want; no row names something the grammar lacks.
TEST(ListKinds, EveryListOfNamesHasARow) {
  std::set<std::string_view> grammar_lists;
  for (std::string_view o : vorlane::index::options_naming_lists()) grammar_lists.insert(o);
  for (std::string_view s : vorlane::index::statements_naming_lists()) grammar_lists.insert(s);
  EXPECT_GE(grammar_lists.size(), 30u);
  for (std::string_view name : grammar_lists) EXPECT_NE(vorlane::checks::list_kind(name), nullptr) << name;
  for (const auto &row : vorlane::checks::list_kinds())
    EXPECT_TRUE(grammar_lists.count(row.owner)) << row.owner;
}

TEST(CheckCommand, ExamplesHaveNoDiagnostics) {
  std::vector<std::string> files;
  for (const auto &e : fs::directory_iterator(fs::path(VORLANE_SOURCE_DIR) / "examples"))
    if (e.path().extension() == ".mod") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  auto r = check(files);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
}

TEST(CheckCommand, DisableDropsAChecksFindings) {
  auto r = check({"--disable=undeclared-name,shock-without-variance", "undeclared-name.mod"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  auto both = check({"--disable", "unused-declaration,equation-count", "equation-count.mod"});
  EXPECT_EQ(both.out, "");
  EXPECT_EQ(both.status, 0);
}

// The machine-readable forms carry what the text form says (their schemas are checked by
// test/checks/validate-output in the full run).
TEST(CheckCommand, JsonAndSarifCarryTheDiagnostics) {
  auto json = nlohmann::json::parse(check({"--format=json", "parameter-without-value.mod"}).out);
  EXPECT_EQ(json["errors"], 0);
  EXPECT_EQ(json["warnings"], 2);
  const auto &d = json["files"][0]["diagnostics"][0];
  EXPECT_EQ(d["check"], "parameter-without-value");
  EXPECT_EQ(d["severity"], "warning");
  EXPECT_EQ(d["line"], 4);
  EXPECT_EQ(d["column"], 14);
  EXPECT_EQ(d["endColumn"], 15);

  auto sarif = nlohmann::json::parse(check({"--format=sarif", "observed-not-endogenous.mod"}).out);
  EXPECT_EQ(sarif["version"], "2.1.0");
  const auto &run = sarif["runs"][0];
  const auto &result = run["results"][0];
  EXPECT_EQ(result["ruleId"], "observed-not-endogenous");
  EXPECT_EQ(result["level"], "error");
  size_t rule = result["ruleIndex"];
  EXPECT_EQ(run["tool"]["driver"]["rules"][rule]["id"], "observed-not-endogenous");
  const auto &location = result["locations"][0]["physicalLocation"];
  EXPECT_EQ(location["artifactLocation"]["uri"], "test/checks/fixtures/observed-not-endogenous.mod");
  EXPECT_EQ(location["artifactLocation"]["uriBaseId"], "PROJECTROOT");
  EXPECT_EQ(location["region"]["startLine"], 9);
  EXPECT_EQ(location["region"]["startColumn"], 11);
}

// Run from any folder, SARIF names files relative to the project root (here the repository's),
// which originalUriBaseIds gives, as code-scanning services resolve them.
TEST(CheckCommand, SarifUrisAreRelativeToTheProjectRoot) {
  auto sarif = nlohmann::json::parse(
      check({"--format=sarif", "../observed-not-endogenous.mod"}, "", kFixtures / "faults").out);
  const auto &run = sarif["runs"][0];
  std::string root = fs::weakly_canonical(VORLANE_SOURCE_DIR).string();
  EXPECT_EQ(run["originalUriBaseIds"]["PROJECTROOT"]["uri"], "file://" + root + "/");
  const auto &file = run["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"];
  EXPECT_EQ(file["uri"], "test/checks/fixtures/observed-not-endogenous.mod");
  EXPECT_EQ(file["uriBaseId"], "PROJECTROOT");
}

// Each heterogeneity dimension's block is counted against its own variables; a planner leaves the
// count open.
TEST(CheckCommand, EquationCountPerDimensionAndWithAPlanner) {
  std::string blocks =
      "heterogeneity_dimension h;\nvar(heterogeneity = h) c a;\nvar Y;\nparameters b;\nb = 1;\n"
      "model(heterogeneity = h);\n  c = b * a;\nend;\nmodel;\n  Y = b;\nend;\n";
  auto r = check({"-"}, blocks);
  EXPECT_EQ(r.out,
            "<stdin>:6:1: error: the model of dimension 'h' has 1 equation for 2 endogenous variables: add "
            "equations or remove variables [equation-count]\n");
  auto planner = check({"-"}, "var y r;\nmodel;\n  y = r;\nend;\nplanner_objective y^2;\n");
  EXPECT_EQ(planner.out, "");
}

// The output is bounded per file; what is left out is counted, and still decides the exit status.
TEST(CheckCommand, MaxDiagnosticsBoundsTheOutput) {
  auto r = check({"--max-diagnostics=4", "undeclared-name.mod"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("undeclared-name.mod:11:10: error: 'k'"), std::string::npos);
  EXPECT_EQ(r.out.find("'v' is not declared"), std::string::npos);
  EXPECT_NE(
      r.out.find("undeclared-name.mod: note: 4 more diagnostics (4 errors) not shown; --max-diagnostics "
                 "raises the bound\n"),
      std::string::npos);
  EXPECT_EQ(check({"--max-diagnostics=0", "undeclared-name.mod"}).status, 2);
}

TEST(CheckCommand, WrongOptionsExitTwo) {
  for (const auto &args :
       std::vector<std::vector<std::string>>{{"--disable=no-such-check", "undeclared-name.mod"},
                                             {"--format=xml", "undeclared-name.mod"},
                                             {"--bogus"},
                                             {}}) {
    auto r = check(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: vorlane-check"), std::string::npos);
  }
}

TEST(CheckCommand, ListChecksNamesEveryCheck) {
  auto r = check({"--list-checks"});
  EXPECT_EQ(r.status, 0);
  for (const auto &c : vorlane::checks::all_checks())
    EXPECT_NE(r.out.find(std::string(c.name) + " "), std::string::npos) << c.name;
}

TEST(CheckCommand, StandardInputAndAnUnreadableFile) {
  std::string text = slurp_file(kFixtures / "assignment-to-undeclared.mod");
  auto r = check({"-", "no-such-file.mod"}, text);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("<stdin>:6:1: warning: 'alpah' is assigned"), std::string::npos);
  EXPECT_NE(r.err.find("vorlane-check: no-such-file.mod: "), std::string::npos);
}

TEST(CheckCommand, SyntaxErrorsComeWithTheChecksInFileOrder) {
  auto r = check({"-"}, "var y;\nmodel;\n  y = u +;\nend;\nvarobs zz;\n");
  EXPECT_EQ(
      r.out,
      "<stdin>:3:7: error: 'u' is not declared: declare it with var, varexo, varexo_det or parameters, "
      "or correct the name [undeclared-name]\n"
      "<stdin>:3:10: error: expected an expression, found ';' [syntax-error]\n"
      "<stdin>:5:8: error: 'zz' is not declared: declare it with var, varexo, varexo_det or parameters, "
      "or correct the name [undeclared-name]\n");
  EXPECT_EQ(r.status, 1);
}

// Beside a syntax error the checks judge what parsed and hold back where the broken text decides:
// no equation count while an equation (or the model block) is broken, and a name that stands only
// in the broken text is neither unused, undeclared nor without a value.
TEST(CheckCommand, ChecksHoldBackWhereTheBrokenTextDecides) {
  auto r = check({"-"},
                 "var y c k;\nvarexo e;\nparameters rho alpha;\nrho = 0.9;\nmodel;\ny = rho * y(-1) + e;\n"
                 "c k alpha;\nend;\nshocks;\nvar u;\nstderr 1;\nend;\n");
  EXPECT_EQ(
      r.out,
      "<stdin>:3:16: warning: parameter 'alpha' gets no value: assign it (alpha = ...;), estimate it in "
      "estimated_params, or compute it in steady_state_model [parameter-without-value]\n"
      "<stdin>:7:3: error: expected an operator, ';', '=', '(' or '.', found 'k' [syntax-error]\n"
      "<stdin>:10:5: error: 'u' is not declared: declare it with var, varexo, varexo_det or parameters, "
      "or correct the name [undeclared-name]\n");
  auto broken_block = check({"-"}, "var y c;\nvarexo e;\nmodel;\ny = e;\nc = = y;\nend;\n");
  EXPECT_EQ(broken_block.out.find("[equation-count]"), std::string::npos) << broken_block.out;
  auto whole = check({"-"}, "var y c;\nvarexo e;\nmodel;\ny = e;\nend;\n");
  EXPECT_NE(whole.out.find("[equation-count]"), std::string::npos) << whole.out;
}

// Text that does not parse is still indexed and checked as far as its nodes go: a model block inside
// an error, truncated blocks, a lone lag.
TEST(CheckCommand, BrokenTextIsCheckedWithoutCrashing) {
  for (std::string text :
       {"// x\n// y);\n\nmodel;\n  a = rho * a(-1) + e;\n  y =y;\n\nestimation(mode_compute = 4) y;\n",
        "var y;\nmodel;\n  y = y(-1", "shocks;\n  var", "initval;\n y(", "y = y(-1;", "model; # = ;"}) {
    auto r = check({"-"}, text);
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_NE(r.out.find("[syntax-error]"), std::string::npos) << text;
  }
}

// The same faults, silenced by each comment form; the last line's comment silences another check only.
TEST(CheckCommand, SilencingCommentsInBothStyles) {
  auto r = check({"-"},
                 "var y;\nvarexo e;\nmodel;\n"
                 "  y = y(-1) + u1 + e;  // vorlane: ignore undeclared-name\n"
                 "  % vorlane: ignore-next-line\n"
                 "  y = u2;\n"
                 "  y = u3; /* vorlane: ignore undeclared-name */\n"
                 "  y = u4; % vorlane: ignore equation-count\n"
                 "end;\n");
  EXPECT_EQ(
      r.out,
      "<stdin>:3:1: error: the model has 4 equations for 1 endogenous variable: remove equations or declare "
      "variables [equation-count]\n"
      "<stdin>:8:7: error: 'u4' is not declared: declare it with var, varexo, varexo_det or parameters, or "
      "correct the name [undeclared-name]\n");
}

// A macro file is checked through its expansion: a finding in a loop once, at its place in the
// file, with the iterations as a note (a syntax error too, each message at one place once); one in an
// included file there, with the include as a note; silencing comments of the included file hold.
TEST(CheckCommand, MacroFilesAtOriginalPositions) {
  auto r = check({"macro/loop.mod"});
  EXPECT_EQ(r.out,
            "macro/loop.mod:14:29: error: 'u' is not declared: declare it with var, varexo, varexo_det or "
            "parameters, or correct the name [undeclared-name]\n"
            "macro/loop.mod:13:1: note: in 2 of 2 iterations, the first with r = \"north\"\n"
            "macro/included.mod:5:7: error: 'v' is not declared: declare it with var, varexo, varexo_det or "
            "parameters, or correct the name [undeclared-name]\n"
            "macro/loop.mod:17:1: note: in file included from here\n");
  EXPECT_EQ(r.status, 1);
  auto repeated = check({"-"},
                        "parameters x;\n@#for s in [\"a\", \"b\", \"c\"]\n"
                        "@#if s != \"c\"\nx = = 1;\n@#else\nx = 1 +;\n@#endif\n@#endfor\n");
  EXPECT_EQ(repeated.out,
            "<stdin>:4:5: error: expected an expression, found '=' [syntax-error]\n"
            "<stdin>:2:1: note: in 2 of 3 iterations, the first with s = \"a\"\n"
            "<stdin>:6:8: error: expected an expression, found ';' [syntax-error]\n"
            "<stdin>:2:1: note: in loop iteration s = \"c\"\n");
  auto error = check({"macro/macro-error.mod"});
  EXPECT_EQ(
      error.out,
      "macro/macro-error.mod:3:8: error: operator '>' cannot compare a real and a string [macro-error]\n");
  EXPECT_EQ(error.status, 1);
}

// -I and -D reach the expansion as in vorlane-expand: an include found in the folder given, a
// name defined on the command line (a wrong define exits 2).
TEST(CheckCommand, IncludeFoldersAndDefinesOfTheCommandLine) {
  const std::string model = "@#include \"declarations.mod\"\nmodel;\ny = rho * y(-1) + @{shock};\nend;\n";
  fs::path dir = fs::temp_directory_path() / ("vorlane-check-include-" + std::to_string(getpid()));
  fs::create_directories(dir / "lib");
  std::ofstream(dir / "lib/declarations.mod") << "var y;\nvarexo e;\nparameters rho;\nrho = 0.9;\n";
  auto r = check({"-I", (dir / "lib").string(), "-Dshock=\"e\"", "-"}, model);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0) << r.err;
  auto missing = check({"-D", "shock=\"e\"", "-"}, model);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("<stdin>:1:1: error: cannot find 'declarations.mod'"), std::string::npos)
      << missing.out;
  auto wrong = check({"-I", (dir / "lib").string(), "-D", "shock", "-"}, model);
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("option '-D' needs NAME=VALUE, not 'shock'"), std::string::npos) << wrong.err;
  fs::remove_all(dir);
}

TEST(CheckCommand, MacroExamplesHaveNoDiagnostics) {
  std::vector<std::string> files;
  for (const auto &e : fs::directory_iterator(fs::path(VORLANE_SOURCE_DIR) / "examples/macro"))
    if (e.path().extension() == ".mod") files.push_back(e.path().string());
  auto r = check(files);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
}

// vorlane.toml above the file disables checks as --disable does; an unknown name there is an error.
TEST(CheckCommand, ProjectConfigurationDisablesChecks) {
  auto r = check({"configured/unused.mod"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
  fs::path dir = fs::temp_directory_path() / ("vorlane-check-config-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "vorlane.toml") << "[check]\ndisable = [\"no-such-check\"]\n";
  fs::copy_file(kFixtures / "configured/unused.mod", dir / "unused.mod",
                fs::copy_options::overwrite_existing);
  auto bad = check({"unused.mod"}, "", dir);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find((dir / "vorlane.toml").string() + ":2:12: error: unknown check 'no-such-check'"),
            std::string::npos)
      << bad.err;
  fs::remove_all(dir);
}

// Every vorlane.toml the docs show is taken as it stands (its check names are real ones).
TEST(CheckCommand, TheDocsConfigurationExamplesAreAccepted) {
  int examples = 0;
  for (const auto &entry : fs::directory_iterator(fs::path(VORLANE_SOURCE_DIR) / "docs")) {
    std::string doc = slurp_file(entry.path());
    for (size_t at = doc.find("```toml\n"); at != std::string::npos; at = doc.find("```toml\n", at + 1)) {
      size_t start = at + 8, end = doc.find("```", start);
      ASSERT_NE(end, std::string::npos) << entry.path();
      // The paragraph before names the file (an editor's languages.toml is another).
      size_t paragraph = doc.rfind("\n\n", at - 3);
      if (doc.substr(paragraph, at - paragraph).find("`vorlane.toml`") == std::string::npos) continue;
      fs::path dir = fs::temp_directory_path() / ("vorlane-check-docs-" + std::to_string(getpid()));
      fs::create_directories(dir);
      std::ofstream(dir / "vorlane.toml") << doc.substr(start, end - start);
      std::ofstream(dir / "m.mod") << "var y;\nmodel;\ny = 1;\nend;\n";
      auto r = check({"m.mod"}, "", dir);
      EXPECT_EQ(r.status, 0) << entry.path() << ": " << r.err << r.out;
      fs::remove_all(dir);
      ++examples;
    }
  }
  EXPECT_GE(examples, 2);
}

}  // namespace
