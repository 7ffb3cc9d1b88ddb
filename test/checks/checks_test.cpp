// vorlane-check as its users meet it: one fixture per check with its exact diagnostics and a clean
// twin, the examples, the options, silencing comments, bad input.
#include "checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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
  auto r = check({"--disable=undeclared-name", "undeclared-name.mod"});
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
  EXPECT_EQ(location["artifactLocation"]["uri"], "observed-not-endogenous.mod");
  EXPECT_EQ(location["region"]["startLine"], 9);
  EXPECT_EQ(location["region"]["startColumn"], 11);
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
  auto r = check({"--max-diagnostics=2", "undeclared-name.mod"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("undeclared-name.mod:10:10: error: 'k'"), std::string::npos);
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
// file, with the iteration as a note; one in an included file there, with the include as a note;
// silencing comments of the included file hold.
TEST(CheckCommand, MacroFilesAtOriginalPositions) {
  auto r = check({"macro/loop.mod"});
  EXPECT_EQ(r.out,
            "macro/loop.mod:14:29: error: 'u' is not declared: declare it with var, varexo, varexo_det or "
            "parameters, or correct the name [undeclared-name]\n"
            "macro/loop.mod:13:1: note: in loop iteration r = \"north\"\n"
            "macro/included.mod:5:7: error: 'v' is not declared: declare it with var, varexo, varexo_det or "
            "parameters, or correct the name [undeclared-name]\n"
            "macro/loop.mod:17:1: note: in file included from here\n");
  EXPECT_EQ(r.status, 1);
  auto error = check({"macro/macro-error.mod"});
  EXPECT_EQ(
      error.out,
      "macro/macro-error.mod:3:10: error: operator '>' cannot compare a real and a string [macro-error]\n");
  EXPECT_EQ(error.status, 1);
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
  EXPECT_NE(bad.err.find("unknown check 'no-such-check'"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
