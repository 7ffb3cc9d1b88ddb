// vorlane-check and vorlane-parse on files with lines of the host language: read around, with the
// same model findings as the files without them.
#include "host_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/process.h"
#include "support/trees.h"
#include "ts_handles.h"

namespace {

namespace fs = std::filesystem;
using vorlane::testing::ProcessResult;
using vorlane::testing::run_program;

const std::string kCheck = std::string(VORLANE_BIN_DIR) + "/vorlane-check";

ProcessResult check(const std::vector<std::string> &args, const std::string &input = "",
                    const fs::path &cwd = fs::path(VORLANE_SOURCE_DIR)) {
  return run_program(kCheck, args, input, cwd);
}

// A host-language line of every shape before each kind of statement: both commands pass the file,
// with the model findings of the same file with those lines blanked out.
TEST(HostLines, ReadAroundInBothCommands) {
  const fs::path fixtures = fs::path(VORLANE_SOURCE_DIR) / "test/host/fixtures";
  auto parse = run_program(std::string(VORLANE_BIN_DIR) + "/vorlane-parse", {"--quiet", "everywhere.mod"}, "",
                           fixtures);
  EXPECT_EQ(parse.status, 0) << parse.err;
  EXPECT_EQ(parse.err, "");
  auto r = check({"everywhere.mod"}, "", fixtures);
  auto twin = check({"everywhere.blanked.mod"}, "", fixtures);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out, "");
  std::string expected = twin.out;
  for (size_t at; (at = expected.find("everywhere.blanked.mod")) != std::string::npos;)
    expected.replace(at, 22, "everywhere.mod");
  EXPECT_EQ(r.out, expected);
  // Through a macro file's expansion too, at the original positions.
  auto expanded = check({"-"}, "@#define n = 2\nclose all;\nvar y;\nstoch_simull(order = @{n});\n");
  EXPECT_EQ(expanded.out,
            "<stdin>:4:1: warning: 'stoch_simull' is not a statement of this language and is read as a "
            "host-language line; did you mean 'stoch_simul'? [misspelt-statement]\n");
  EXPECT_EQ(expanded.status, 0);
}

// A top-level assignment to an undeclared name is a helper value of the host language where the
// file uses the name; unused, or close to a declared name, it keeps its warning.
TEST(HostLines, HelperValuesOfTheHostLanguage) {
  auto r = check({"-"},
                 "var l;\nparameters alpha;\nalpha = 0.3;\nl_ss = 0.3;\nalpah = 0.2;\nunused_x = 1;\n"
                 "model;\n  l = alpha;\nend;\ninitval;\n  l = l_ss + alpah;\nend;\n"
                 // Used in host lines only; one letter, as far from the declared names as any.
                 "n = 0;\nwhile n < 3\n  n = n + 1;\nend\nk = 1;\ndisp('k', opts.k);\n");
  EXPECT_EQ(
      r.out,
      "<stdin>:5:1: warning: 'alpah' is assigned but not declared: declare it with parameters if the model "
      "uses it, or correct the name [assignment-to-undeclared]\n"
      "<stdin>:6:1: warning: 'unused_x' is assigned but not declared: declare it with parameters if the "
      "model uses it, or correct the name [assignment-to-undeclared]\n"
      "<stdin>:17:1: warning: 'k' is assigned but not declared: declare it with parameters if the "
      "model uses it, or correct the name [assignment-to-undeclared]\n");
}

// The host lines of the fixture with every shape, but set_param_value (which gives a value).
std::vector<std::string> host_shapes() {
  std::string text =
      vorlane::testing::read_file(fs::path(VORLANE_SOURCE_DIR) / "test/host/fixtures/everywhere.mod");
  std::vector<std::string> shapes;
  for (const vorlane::HostLine &line : vorlane::find_host_lines(tree_sitter_vorlane(), text))
    if (text.compare(line.start, 15, "set_param_value") != 0)
      shapes.push_back(text.substr(line.start, line.end - line.start) + "\n");
  return shapes;
}

// `text` with a host line before each top-level statement that starts a line, the shapes in turn,
// but after a comment that silences the next line; `moved[l]` is where original line l (0-based)
// ends up.
std::string with_host_lines(const std::string &text, const std::vector<std::string> &shapes,
                            std::vector<uint32_t> &moved) {
  vorlane::TreeHandle tree(vorlane::testing::parse(tree_sitter_vorlane(), text));
  std::string out;
  uint32_t copied = 0, inserted = 0, row = 0;
  size_t n = 0;
  auto copy_to = [&](uint32_t end) {
    for (; copied < end; ++copied) {
      out += text[copied];
      if (text[copied] == '\n') moved.push_back(row++ + inserted);
    }
  };
  vorlane::for_each_child(ts_tree_root_node(tree.get()), [&](TSNode statement) {
    uint32_t at = ts_node_start_byte(statement);
    if (ts_node_is_extra(statement) || (at > 0 && text[at - 1] != '\n')) return true;
    size_t previous_line = at < 2 ? 0 : text.rfind('\n', at - 2);
    previous_line = previous_line == std::string::npos ? 0 : previous_line;
    std::string_view before = std::string_view(text).substr(previous_line, at - previous_line);
    if (before.find("ignore-next-line") != std::string::npos) return true;
    // After a directive the model text may go on with the statement the directive split.
    if (before.find_first_not_of(" \t\n") != std::string_view::npos &&
        before.substr(before.find_first_not_of(" \t\n")).starts_with("@#"))
      return true;
    copy_to(at);
    const std::string &shape = shapes[n++ % shapes.size()];
    out += shape;
    inserted += static_cast<uint32_t>(std::count(shape.begin(), shape.end(), '\n'));
    return true;
  });
  copy_to(static_cast<uint32_t>(text.size()));
  moved.push_back(row + inserted);
  return out;
}

// The report of the original file with its lines moved as `moved` says: the positions, and the
// lines its messages name ("first on line 3").
std::string moved_report(const std::string &report, const std::vector<uint32_t> &moved) {
  static const std::regex line_number("(^[^:\n]+:|line )([0-9]+)", std::regex::multiline);
  std::string out;
  auto last = report.cbegin();
  for (std::sregex_iterator it(report.begin(), report.end(), line_number), end; it != end; ++it) {
    const std::smatch &m = *it;
    out.append(last, m[0].first);
    out += m[1].str() + std::to_string(moved.at(std::stoul(m[2].str()) - 1) + 1);
    last = m[0].second;
  }
  out.append(last, report.cend());
  return out;
}

// Each example (which together hold every kind of statement) and each check's fixture, with a host
// line of every shape in turn before each top-level statement: the same findings and exit status.
TEST(HostLines, BeforeEveryStatementOfTheExamplesAndFixtures) {
  std::vector<fs::path> files;
  for (const char *folder : {"examples", "test/checks/fixtures"})
    for (const auto &e : fs::directory_iterator(fs::path(VORLANE_SOURCE_DIR) / folder))
      if (e.path().extension() == ".mod") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 20u);
  std::vector<std::string> shapes = host_shapes();
  ASSERT_GT(shapes.size(), 15u);
  fs::path dir = fs::temp_directory_path() / ("vorlane-host-lines-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const fs::path &file : files) {
    std::vector<uint32_t> moved;
    std::string text = vorlane::testing::read_file(file);
    std::ofstream(dir / file.filename()) << with_host_lines(text, shapes, moved);
    auto original = check({file.filename().string()}, "", file.parent_path());
    auto hosted = check({file.filename().string()}, "", dir);
    EXPECT_EQ(hosted.out, moved_report(original.out, moved)) << file;
    EXPECT_EQ(hosted.status, original.status) << file;
    auto parsed = run_program(std::string(VORLANE_BIN_DIR) + "/vorlane-parse",
                              {"--quiet", file.filename().string()}, "", dir);
    if (original.out.find("[syntax-error]") == std::string::npos)
      EXPECT_EQ(parsed.status, 0) << file << parsed.err;
  }
  fs::remove_all(dir);
}

}  // namespace
