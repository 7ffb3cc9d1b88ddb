// vorlane-format as users run it: printing, --check, --diff, -i, --range, standard input, the
// project's [format] section, and the exit statuses of wrong options and unreadable files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "format/inputs.h"
#include "support/process.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
using testing::run_program;
using testing::slurp_file;

// Runs the built program as a separate process, so the tests see its real exit status and its two
// output streams apart. `input` becomes its standard input, which matters when `-` is among the
// arguments.
testing::ProcessResult format(const std::vector<std::string> &args, const std::string &input = "",
                              const fs::path &cwd = {}) {
  return run_program(VORLANE_FORMAT, args, input, cwd);
}

// A scratch folder with the files given, removed at the end of the test.
class Scratch {
 public:
  // The process id keeps test programs running at the same time out of each other's folder. Within
  // one process the name is the same each time, so only one Scratch may be alive at once: a second
  // would empty the first one's folder.
  Scratch() : dir_(fs::temp_directory_path() / ("vorlane-format-" + std::to_string(getpid()))) {
    // A run that was killed leaves its folder behind, and a later process may get the same id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Also runs when an ASSERT leaves the test early.
  ~Scratch() { fs::remove_all(dir_); }
  // Writing a name again replaces the file's text, which the loops and the project style test rely
  // on.
  fs::path write(const std::string &name, const std::string &text) const {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program is started on it. Binary mode keeps line endings as given.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  const fs::path &dir() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(FormatCommand, EveryExampleFormattedPassesTheCheck) {
  Scratch scratch;
  for (bool macro : {false, true}) {
    for (const auto &input : testing::format_inputs(macro)) {
      // A corpus input is named `file: title`, which is no path the program could open.
      if (input.name.find(':') != std::string::npos) continue;  // the examples only
      SCOPED_TRACE(input.name);
      testing::ProcessResult once = format({input.name});
      ASSERT_EQ(once.status, 0) << once.err;
      fs::path formatted = scratch.write("formatted.mod", once.out);
      testing::ProcessResult check = format({"--check", formatted.string()});
      EXPECT_EQ(check.status, 0) << check.out << check.err;
      EXPECT_EQ(check.out, "");
    }
  }
}

TEST(FormatCommand, CheckNamesTheFilesThatWouldChange) {
  Scratch scratch;
  fs::path good = scratch.write("good.mod", "var y;\n"), bad = scratch.write("bad.mod", "var  y;\n");
  testing::ProcessResult r = format({"--check", good.string(), bad.string()});
  // Status 1 means a file would change, apart from the 2 given for wrong options and unreadable
  // files.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, bad.string() + "\n");
  // The check must leave the file as it was.
  EXPECT_EQ(slurp_file(bad), "var  y;\n");
}

TEST(FormatCommand, DiffIsUnified) {
  Scratch scratch;
  fs::path file = scratch.write("m.mod", "var y;\nmodel;\ny=1;\nend;\n");
  testing::ProcessResult r = format({"--diff", file.string()});
  // Unlike `--check`, a difference still exits with 0.
  EXPECT_EQ(r.status, 0) << r.err;
  // One line changes, with two lines of context before it and one after, so the hunk covers all
  // four lines on both sides.
  EXPECT_EQ(r.out, "--- " + file.string() + "\n+++ " + file.string() +
                       "\n@@ -1,4 +1,4 @@\n var y;\n model;\n-y=1;\n+  y = 1;\n end;\n");
}

TEST(FormatCommand, TheDiffOfEveryExampleAppliedByPatchGivesTheFormattedText) {
  Scratch scratch;
  for (bool macro : {false, true}) {
    for (const auto &input : testing::format_inputs(macro)) {
      if (input.name.find(':') != std::string::npos) continue;
      SCOPED_TRACE(input.name);
      fs::path original = scratch.write("m.mod", input.text);
      testing::ProcessResult diff = format({"--diff", original.string()});
      ASSERT_EQ(diff.status, 0) << diff.err;
      std::string expected = format({original.string()}).out;
      // Text that is already formatted must give an empty diff, and there is then nothing to
      // apply.
      if (expected == input.text) {
        EXPECT_EQ(diff.out, "");
        continue;
      }
      fs::path patched = scratch.dir() / "patched.mod";
      // With `-o` the result goes to another file and the original stays as written. Naming the
      // original here means patch need not find it from the diff's headers.
      testing::ProcessResult applied =
          run_program("/usr/bin/patch", {"--quiet", "-o", patched.string(), original.string()}, diff.out);
      ASSERT_EQ(applied.status, 0) << applied.out << applied.err << diff.out;
      EXPECT_EQ(slurp_file(patched), expected);
    }
  }
}

TEST(FormatCommand, InPlaceRewritesKeepingTheMode) {
  Scratch scratch;
  fs::path file = scratch.write("m.mod", "var  y;\n");
  // With the common umask of 022 a new file gets 0644, so a rewrite that lost the mode would show.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  testing::ProcessResult r = format({"-i", file.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(slurp_file(file), "var y;\n");
  struct stat info;
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // `st_mode` also holds the file type, which the mask removes.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Any temporary file left beside `m.mod` would make this count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), fs::directory_iterator()), 1)
      << "a file was left";
}

TEST(FormatCommand, RangeAndStandardInput) {
  testing::ProcessResult r = format({"--range", "3:3", "-"}, "var  y;\nmodel;\ny=1;\nend;\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "var  y;\nmodel;\n  y = 1;\nend;\n");
}

TEST(FormatCommand, TheProjectStyleIsRead) {
  Scratch scratch;
  scratch.write("vorlane.toml", "[format]\nindent_width = 4\n");
  fs::path file = scratch.write("m.mod", "model;\ny = 1;\nend;\n");
  EXPECT_EQ(format({file.string()}).out, "model;\n    y = 1;\nend;\n");
  scratch.write("vorlane.toml",
                "[format]\nwrap = true\nline_width = 20\nalign = false\nmax_blank_lines = 0\n");
  // The call is 33 characters long, over the limit of 20, so it breaks after the comma and `irf`
  // lines up under `order`. The first piece is still 22 characters.
  fs::path options = scratch.write("o.mod", "a  = 1;\nbb = 2;\n\nstoch_simul(order = 1, irf = 20);\n");
  EXPECT_EQ(format({options.string()}).out,
            "a = 1;\nbb = 2;\nstoch_simul(order = 1,\n            irf = 20);\n");
  scratch.write("vorlane.toml", "[format]\nindent_width = 0\n");
  testing::ProcessResult wrong = format({file.string()});
  EXPECT_EQ(wrong.status, 2);
  // Column 16 is the value itself, after `indent_width = `. The text is searched for because a
  // path may come before the file name.
  EXPECT_NE(
      wrong.err.find("vorlane.toml:2:16: error: 'format.indent_width' must be a whole number from 1 to 16"),
      std::string::npos)
      << wrong.err;
}

struct WrongCase {
  std::vector<std::string> args;
  const char *message;
};

TEST(FormatCommand, WrongOptionsAndUnreadableFilesExitTwo) {
  const WrongCase cases[] = {
      {{"--frobnicate", "m.mod"}, "vorlane-format: unknown option '--frobnicate'"},
      {{"--range", "5:2", "m.mod"}, "vorlane-format: option '--range' needs FIRST:LAST"},
      {{"--range"}, "vorlane-format: option '--range' needs a value"},
      {{"--check", "--diff", "m.mod"},
       "vorlane-format: options '--check', '--diff' and '-i' cannot be combined"},
      {{"-i", "-"}, "vorlane-format: option '-i' cannot rewrite standard input"},
      {{}, "vorlane-format: no input file given"},
      {{"/nonexistent/m.mod"}, "vorlane-format: /nonexistent/m.mod: "},
  };
  for (const WrongCase &c : cases) {
    SCOPED_TRACE(c.message);
    testing::ProcessResult r = format(c.args);
    EXPECT_EQ(r.status, 2);
    // `rfind` from position 0 can only match at the start, so this tests a prefix. The reason
    // after an unreadable file's name is left open.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace vorlane
