// vorlane-check as its users meet it: one fixture per check with its exact diagnostics and a clean
// twin, the examples, the options, silencing comments, bad input.
#include "checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
  auto r = check({name + ".mod"});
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
      "<stdin>:3:10: error: missing 'identifier' [syntax-error]\n"
      "<stdin>:5:8: error: 'zz' is not declared: declare it with var, varexo, varexo_det or parameters, "
      "or correct the name [undeclared-name]\n");
  EXPECT_EQ(r.status, 1);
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

}  // namespace
