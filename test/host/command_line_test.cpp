// The command-line parser the commands share: every form of option and value, and the first wrong
// argument's message. What each command makes of its options is tested with the command.
#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {
namespace {

// A command with one option of each kind; `trace` says what a command line set.
struct Example {
  bool quiet = false, stat = false;
  // "-" marks a string option that was not given, so `--out=`, which stores an empty string,
  // traces as "out=" and stays distinct from "out=-".
  std::string format = "-", out = "-";
  std::vector<std::string> includes;
  // Zero means not given: `--max=0` must be rejected, so no accepted value traces as "max=0".
  uint32_t max = 0;

  // The options write straight into this object's fields, through references and the captured
  // `this`. The Example must therefore stay in place and outlive the CommandLine returned here.
  CommandLine declare() {
    CommandLine line("usage: example [options] FILE...\n", "exit status: 0\n");
    line.flag("-q, --quiet", "print less", quiet)
        .flag("--stat", "print figures", stat)
        .value("--format", "a|b", "a or b\nas you wish",
               [this](const std::string &v) -> OptionProblem {
                 // The returned text completes a sentence: parse puts "option '--format' " before
                 // it. The check comes before the assignment, so a rejected value, the empty one
                 // included, leaves `format` as it was.
                 if (v != "a" && v != "b") return "takes a or b, not '" + v + "'";
                 format = v;
                 return std::nullopt;
               })
        .value("-I", "DIR", "an include folder", append_value(includes))
        .value("--out", "FILE", "where to write", store_value(out))
        .value("--max", "N", "a bound", store_positive_count(max));
    return line;
  }

  // Call it after parse has filled the fields. An error replaces the whole trace, so options set
  // before the wrong argument do not show.
  std::string trace(const ParsedCommandLine &parsed) const {
    if (parsed.error) return "error: " + *parsed.error;
    // Flags appear only when set, but every value is printed, so a case also fails when an option
    // it never named changes. The std::string is needed because two character pointers cannot be
    // added.
    std::string text = std::string(quiet ? "q " : "") + (stat ? "stat " : "") + (parsed.help ? "help " : "") +
                       "format=" + format + " out=" + out + " max=" + std::to_string(max) + " I=";
    // Brackets keep empty entries and the borders between entries visible: "-" and "" give
    // "[-][]".
    for (const std::string &dir : includes) text += "[" + dir + "]";
    text += " files=";
    for (const std::string &file : parsed.positional) text += "[" + file + "]";
    return text;
  }
};

// Each call starts from a new Example, so no value leaks from one case into the next. `args`
// starts at the first real argument, without a program name.
std::string parse(const std::vector<std::string> &args) {
  Example example;
  ParsedCommandLine parsed = example.declare().parse(args);
  return example.trace(parsed);
}

TEST(CommandLine, TakesEveryFormOfOptionAndValue) {
  // The trace up to the files when no value option is given; words for flags go before it, as in
  // "q stat format=-".
  const std::string none = "format=- out=- max=0 I=";
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  // A long option splits at its first "=", so `--out=x=y` stores "x=y". A short one takes the rest
  // of its argument as it stands, so `-I=` stores "=". After the first "--" everything is a file,
  // even a second "--".
  const std::vector<Case> cases = {
      {{}, none + " files="},
      {{"a.mod", "-", "", "b.mod"}, none + " files=[a.mod][-][][b.mod]"},
      {{"-q", "x", "--quiet", "--stat"}, "q stat " + none + " files=[x]"},
      {{"--format=a"}, "format=a out=- max=0 I= files="},
      {{"--format", "b", "f"}, "format=b out=- max=0 I= files=[f]"},
      {{"--format=a", "--format", "b"}, "format=b out=- max=0 I= files="},  // the last wins
      {{"--out="}, "format=- out= max=0 I= files="},                        // empty, yet given
      {{"--out", "--stat"}, "format=- out=--stat max=0 I= files="},  // the next argument, whatever it is
      {{"--out=x=y"}, "format=- out=x=y max=0 I= files="},
      {{"-I", "x", "-Iy", "-I", "-q", "-I="}, "format=- out=- max=0 I=[x][y][-q][=] files="},
      {{"a", "--", "-q", "--format", "--"}, none + " files=[a][-q][--format][--]"},
      {{"--max=4294967295"}, "format=- out=- max=4294967295 I= files="},
      {{"--max", "007"}, "format=- out=- max=7 I= files="},
      {{"--help", "a"}, "help " + none + " files=[a]"},
      {{"-h"}, "help " + none + " files="},
  };
  for (const Case &c : cases) EXPECT_EQ(parse(c.args), c.expected) << ::testing::PrintToString(c.args);
}

TEST(CommandLine, NamesTheFirstWrongArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The bound is that of uint32_t: 4294967295 is accepted in the test above, and 4294967296, one
  // more, is an error here.
  const std::vector<Case> cases = {
      {{"--frobnicate", "a"}, "unknown option '--frobnicate'"},
      {{"--frobnicate=1"}, "unknown option '--frobnicate'"},
      {{"--fromat=a"}, "unknown option '--fromat'; did you mean '--format'?"},
      {{"-x"}, "unknown option '-x'"},
      {{"-qx"}, "unknown option '-qx'"},  // short flags are not bundled
      {{"---q"}, "unknown option '---q'"},
      {{"--quiet=yes"}, "option '--quiet' takes no value"},
      {{"--help=me"}, "option '--help' takes no value"},
      {{"a", "--format"}, "option '--format' needs a value"},
      {{"-I"}, "option '-I' needs a value"},
      {{"--format="}, "option '--format' takes a or b, not ''"},
      {{"--format", "c"}, "option '--format' takes a or b, not 'c'"},
      {{"--max=0"}, "option '--max' needs a positive whole number, not '0'"},
      {{"--max=-1"}, "option '--max' needs a positive whole number, not '-1'"},
      {{"--max=+1"}, "option '--max' needs a positive whole number, not '+1'"},
      {{"--max=1x"}, "option '--max' needs a positive whole number, not '1x'"},
      {{"--max= 1"}, "option '--max' needs a positive whole number, not ' 1'"},
      {{"--max="}, "option '--max' needs a positive whole number, not ''"},
      {{"--max=4294967296"}, "option '--max' needs a positive whole number, not '4294967296'"},
      {{"--max=99999999999999999999999"},
       "option '--max' needs a positive whole number, not '99999999999999999999999'"},
      {{"--bogus", "--format"}, "unknown option '--bogus'"},  // the first error stops the parse
      {{"-h", "--bogus"}, "unknown option '--bogus'"},        // and wins over --help
  };
  // The "error: " prefix comes from trace, so a command line that parses by mistake yields
  // "format=..." and fails the comparison.
  for (const Case &c : cases)
    EXPECT_EQ(parse(c.args), "error: " + c.error) << ::testing::PrintToString(c.args);
}

TEST(CommandLine, UsageListsTheOptionsAligned) {
  Example example;
  // The help column follows the widest entry: two blanks, the 12 characters of "--format=a|b" and
  // two more blanks put it at 16, where the second line of a help text starts too.
  EXPECT_EQ(example.declare().usage(),
            "usage: example [options] FILE...\n"
            "  -h, --help    print this help\n"
            "  -q, --quiet   print less\n"
            "  --stat        print figures\n"
            "  --format=a|b  a or b\n"
            "                as you wish\n"
            "  -I DIR        an include folder\n"
            "  --out=FILE    where to write\n"
            "  --max=N       a bound\n"
            "exit status: 0\n");
}

}  // namespace
}  // namespace vorlane
