// vorlane-expand and vorlane-parse on macro files, run as users run them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "input.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// `status` is the exit code, or -1 when the shell did not end by a normal exit, so a crash cannot
// pass for an expected 0, 1 or 2.
struct Outcome {
  int status;
  std::string out, err;
};

// Hands `command` to the shell, so a test may use pipes and shell quoting. The redirections are
// appended at the end and so bind to the last program of a pipeline: in `printf ... |
// vorlane-expand -` it is the output, the messages and the exit status of vorlane-expand that come
// back.
Outcome run(const std::string &command) {
  // The process id keeps test processes running side by side apart. Calls within one process share
  // the same two files, so they must come one after another.
  std::string out_file = fs::temp_directory_path() / ("vorlane-cmd-out-" + std::to_string(getpid()));
  std::string err_file = out_file + ".err";
  int raw = std::system((command + " >" + out_file + " 2>" + err_file).c_str());
  // std::system returns a wait status, not the exit code: exit code 2 usually arrives as 512 and
  // WEXITSTATUS takes the 2 out. Both files have to be read here, before they are removed below.
  Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_input(out_file).text, read_input(err_file).text};
  fs::remove(out_file);
  fs::remove(err_file);
  return r;
}

const std::string kExpand = std::string(VORLANE_BIN_DIR) + "/vorlane-expand";
const std::string kParse = std::string(VORLANE_BIN_DIR) + "/vorlane-parse";
const std::string kFixtures = VORLANE_EXPAND_FIXTURES;

TEST(ExpandCommand, ExitStatusesAndMessages) {
  Outcome ok = run(kExpand + " " + kFixtures + "/loops.mod");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, read_input(kFixtures + "/loops.expected").text);
  // The doubled backslash leaves `\n` for the shell's printf to turn into a line end. Column 5 is
  // the divisor: '@' is column 1, '{' 2, '1' 3, '/' 4 and '0' 5.
  Outcome macro_error = run("printf '@{1/0}\\n' | " + kExpand + " -");
  EXPECT_EQ(macro_error.status, 1);
  EXPECT_EQ(macro_error.err, "<stdin>:1:5: error: division by zero\n");
  // Status 2 stands for a run that could not start as asked: a file that cannot be read, an
  // unknown option, a bound of 0, a define whose name begins with a digit. Status 1, above, is for
  // an error in the macro text itself.
  EXPECT_EQ(run(kExpand + " /nonexistent.mod").status, 2);
  EXPECT_EQ(run(kExpand + " --frobnicate x.mod").status, 2);
  EXPECT_EQ(run(kExpand + " --max-iterations 0 x.mod").status, 2);
  EXPECT_EQ(run(kExpand + " -D '1x=1' " + kFixtures + "/loops.mod").status, 2);
}

TEST(ExpandCommand, DefinesIncludePathsBoundsAndLineMarkers) {
  // The value of -D is a macro expression, so 2+2 gives 4. A string needs its own double quotes,
  // and the single quotes around it keep the shell from stripping them.
  Outcome defined = run("printf '@{n} @{s}\\n' | " + kExpand + " -D n=2+2 -D 's=\"txt\"' -");
  EXPECT_EQ(defined.out, "4 txt\n");
  Outcome found = run("printf '@#include \"part.mod\"\\n' | " + kExpand + " -I " + kFixtures + "/inc -");
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out, "part 2;\n");
  Outcome bounded =
      run("printf '@#for i in 1:100\\nx\\n@#endfor\\n' | " + kExpand + " --max-iterations 10 -");
  EXPECT_EQ(bounded.status, 1);
  EXPECT_NE(bounded.err.find("more than 10 loop iterations"), std::string::npos);
  Outcome marked = run(kExpand + " --line-markers " + kFixtures + "/line.mod");
  EXPECT_EQ(marked.out, "before;\n@#line \"generated.mod\" 100\nafter 1;\nnext;\n");
}

TEST(ExpandCommand, EchoMacroVarsSavesOnlyIntoTheOutputFolder) {
  fs::path dir = fs::temp_directory_path() / ("vorlane-save-test-" + std::to_string(getpid()));
  fs::create_directories(dir / "out");
  std::ofstream(dir / "m.mod")
      << "@#define a = 1\n@#define b = \"x\"\n@#echomacrovars(save) b\n@#echo \"hi\"\nm\n";
  Outcome without = run(kExpand + " " + (dir / "m.mod").string());
  EXPECT_EQ(without.status, 0);
  EXPECT_EQ(without.err, (dir / "m.mod").string() + ":4:1: note: hi\n");
  EXPECT_FALSE(fs::exists(dir / "m-macrovars.mod"));
  Outcome with = run(kExpand + " --output-folder " + (dir / "out").string() + " " + (dir / "m.mod").string());
  EXPECT_EQ(with.status, 0);
  EXPECT_EQ(read_input((dir / "out" / "m-macrovars.mod").string()).text, "@#define b = \"x\"\n");
  // Counts the entries of the source folder: a file saved beside m.mod instead of in out/ would
  // make it 3.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // m.mod, out/
  fs::remove_all(dir);
}

TEST(ParseCommand, ExamplesWithMacrosParseClean) {
  for (const auto &entry : fs::directory_iterator(std::string(VORLANE_SOURCE_DIR) + "/examples/macro")) {
    if (entry.path().extension() != ".mod") continue;
    Outcome r = run(kParse + " --quiet " + entry.path().string());
    EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.err;
    EXPECT_EQ(r.err, "") << entry.path();
  }
}

TEST(ParseCommand, ModelErrorsInLoopsPointIntoTheOriginalWithTheIteration) {
  fs::path file = fs::temp_directory_path() / ("vorlane-loop-" + std::to_string(getpid()) + ".mod");
  std::ofstream(file)
      << "@#define sectors = [\"manu\", \"serv\"]\nvar\n@#for s in sectors\n  y_@{s}\n@#endfor\n;\n"
         "model;\n@#for s in sectors\n@#  if s == \"serv\"\n  y_@{s} = rho * * y_@{s}(-1);\n"
         "@#  else\n  y_@{s} = rho * y_@{s}(-1);\n@#  endif\n@#endfor\nend;\n";
  Outcome r = run(kParse + " --quiet " + file.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, file.string() + ":10:18: error: expected an expression, found '*'\n" + file.string() +
                       ":8:1: note: in loop iteration s = \"serv\"\n");
  // -I and -D reach the expansion; an error in an included file names the include.
  Outcome included =
      run("printf '@#include \"broken.mod\"\\n' | " + kParse + " --quiet -I " + kFixtures + "/inc -");
  EXPECT_EQ(included.status, 1);
  EXPECT_EQ(included.err, kFixtures +
                              "/inc/broken.mod:1:15: error: expected an expression, found ';'\n<stdin>:1:1: "
                              "note: in file included from here\n");
  // The define holds a string, so the second line expands to `y = 1;`. Without -D the name n would
  // be unknown and the expansion would fail.
  Outcome defined = run("printf 'var y;\\n@{n} = 1;\\n' | " + kParse + " --quiet -D 'n=\"y\"' -");
  EXPECT_EQ(defined.status, 0) << defined.err;
  // --model parses the text as it stands: the directive is a model syntax error, not expanded.
  Outcome as_model = run("printf '@#define x = 1\\nvar y;\\n' | " + kParse + " --model --quiet -");
  EXPECT_EQ(as_model.status, 1);
  // rfind with position 0 tests for a prefix: the first error is fixed here, while further ones
  // may follow it.
  EXPECT_EQ(as_model.err.rfind("<stdin>:1:1: error: expected a statement, found '@'", 0), 0u) << as_model.err;
  Outcome macro_error = run("printf '@#if\\n' | " + kParse + " --quiet -");
  EXPECT_EQ(macro_error.status, 1);
  fs::remove(file);
}

}  // namespace
}  // namespace vorlane
