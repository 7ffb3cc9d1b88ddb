// Expansion fixtures (file in, text out), the source map of every output byte, the macro errors
// with their positions and notes, and the bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "expand_support.h"
#include "input.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
const std::string kFixtures = VORLANE_EXPAND_FIXTURES;

std::string read(const std::string &path) { return read_input(path).text; }

// Every byte of the output maps to the byte it was copied from, or to the "@{" that made it.
void expect_exact_map(const ExpandResult &r) {
  // An origin's `file` is an index into this list, and its `byte` an offset into that file's
  // original text.
  const auto &files = r.files();
  for (uint32_t i = 0; i < r.output.size(); ++i) {
    Origin o = r.map.lookup(i);
    // A failed ASSERT returns from this helper, not from the test that called it. The bounds are
    // asserted before the text is indexed, so a wrong map gives a failure message instead of a
    // read outside the text.
    ASSERT_LT(o.file, files.size());
    const std::string &text = files[o.file].text;
    ASSERT_LT(o.byte, text.size()) << "output byte " << i;
    if (o.interpolated)
      ASSERT_EQ(text.compare(o.byte, 2, "@{"), 0) << "output byte " << i << " of " << files[0].path;
    else
      ASSERT_EQ(text[o.byte], r.output[i]) << "output byte " << i << " of " << files[0].path;
  }
  // A run is one stretch of one file, or one interpolation's value.
  for (uint32_t i = 0; i < r.output.size();) {
    // A run may be reported as reaching past the output, so its end is cut to the output's size
    // before the bytes up to it are looked up.
    uint32_t end = std::min<uint32_t>(r.map.run_end(i), static_cast<uint32_t>(r.output.size()));
    // Without progress here, `i = end` below would repeat the same run for ever.
    ASSERT_GT(end, i);
    Origin first = r.map.lookup(i);
    for (uint32_t j = i + 1; j < end; ++j) {
      Origin o = r.map.lookup(j);
      ASSERT_EQ(o.file, first.file) << "output byte " << j;
      ASSERT_EQ(o.interpolated, first.interpolated) << "output byte " << j;
      // Within copied text the origin moves along with the output: the third byte of a run that
      // starts at byte 40 comes from byte 42. Within an interpolated value it stays at the "@{",
      // however long the value is.
      ASSERT_EQ(o.byte, first.interpolated ? first.byte : first.byte + (j - i)) << "output byte " << j;
    }
    i = end;
  }
}

TEST(MacroExpansion, FixturesGiveTheirTextAndAnExactMap) {
  int count = 0;
  // The iterator does not go into subfolders, so pieces meant for inclusion, such as those in
  // inc/, are not expanded on their own and need no .expected file.
  for (const auto &entry : fs::directory_iterator(kFixtures)) {
    if (entry.path().extension() != ".mod") continue;
    std::string path = entry.path().string();
    ExpandResult r = expand_file(path, {});
    ASSERT_TRUE(r.ok()) << path << ": " << (r.diagnostics.empty() ? "" : r.diagnostics[0].diagnostic.message);
    fs::path expected = entry.path();
    expected.replace_extension(".expected");
    EXPECT_EQ(r.output, read(expected.string())) << path;
    expect_exact_map(r);
    ++count;
  }
  // Guards against a wrong or emptied fixture folder, with which the loop would check nothing and
  // still pass.
  EXPECT_GE(count, 6);
}

TEST(MacroExpansion, ExamplesExpandWithAnExactMap) {
  for (const auto &entry : fs::directory_iterator(std::string(VORLANE_SOURCE_DIR) + "/examples/macro")) {
    if (entry.path().extension() != ".mod") continue;
    ExpandResult r = expand_file(entry.path().string(), {});
    ASSERT_TRUE(r.ok()) << entry.path();
    expect_exact_map(r);
  }
}

struct Position {
  std::string find;  // the first output text of this
  std::string file;  // ends with
  uint32_t line, column;
  bool interpolated;
  std::string note;  // of the innermost context, empty for none
};

TEST(MacroExpansion, MapGivesFileLineColumnAndLoopIteration) {
  struct Fixture {
    const char *name;
    std::vector<Position> positions;
  };
  const Fixture fixtures[] = {
      {"loops.mod",
       {{"y_serv", "loops.mod", 4, 3, false, "in loop iteration s = \"serv\""},
        {"serv p_", "loops.mod", 4, 5, true, "in loop iteration s = \"serv\""},
        {"0.5", "loops.mod", 8, 10, true, "in loop iteration i = 2, s = \"serv\""},
        {"var", "loops.mod", 2, 1, false, ""}}},
      {"includes.mod",
       {{"part", "inc/part.mod", 1, 1, false, "in file included from here"},
        {"deep 2", "lib/deep.mod", 2, 1, false, "in loop iteration k = 2"},
        {"last", "includes.mod", 5, 1, false, ""}}},
      {"line.mod",
       {{"before", "line.mod", 1, 1, false, ""},
        {"after", "generated.mod", 100, 1, false, ""},
        {"1;", "generated.mod", 100, 7, true, ""},
        {"next", "generated.mod", 101, 1, false, ""}}},
  };
  for (const Fixture &f : fixtures) {
    ExpandResult r = expand_file(kFixtures + "/" + f.name, {});
    ASSERT_TRUE(r.ok()) << f.name;
    for (const Position &p : f.positions) {
      // The first match is the one looked up, so the text in `find` must not occur earlier in the
      // output.
      size_t at = r.output.find(p.find);
      ASSERT_NE(at, std::string::npos) << p.find;
      Origin o = r.map.lookup(static_cast<uint32_t>(at));
      // The reported name may carry the whole fixture path, so its end is compared. The size test
      // comes first because the unsigned subtraction would wrap for a shorter name.
      EXPECT_TRUE(o.reported_file.size() >= p.file.size() &&
                  o.reported_file.compare(o.reported_file.size() - p.file.size(), p.file.size(), p.file) == 0)
          << p.find << ": " << o.reported_file;
      EXPECT_EQ(o.line, p.line) << p.find;
      EXPECT_EQ(o.column, p.column) << p.find;
      EXPECT_EQ(o.interpolated, p.interpolated) << p.find;
      // The notes run from the innermost context outwards, so the first one is compared. Text
      // outside loops and includes has none, which the table writes as an empty string.
      auto notes = r.map.notes(o.context);
      EXPECT_EQ(notes.empty() ? "" : notes[0].message, p.note) << p.find;
    }
  }
}

TEST(MacroExpansion, LineMarkersLeadBackToTheOriginalLines) {
  ExpandResult r = expand_file(kFixtures + "/includes.mod", {});
  std::string marked = line_marked_output(r);
  EXPECT_NE(marked.find("@#line \"" + kFixtures + "/inc/part.mod\" 1\npart 2;\n"), std::string::npos)
      << marked;
  EXPECT_NE(marked.find("@#line \"" + kFixtures + "/includes.mod\" 5\nlast;\n"), std::string::npos) << marked;
  // A match at position 0 shows that the output starts with the file's own text and not with a
  // marker.
  EXPECT_EQ(marked.rfind("first;\n", 0), 0u) << "no marker where the file begins";
}

TEST(MacroExpansion, DefinesComeBeforeTheFile) {
  ExpandOptions options;
  // The values are evaluated as macro expressions: "2 + 1" prints as 3, and the quoted string
  // prints without its quotes.
  options.defines = {{"n", "2 + 1"}, {"name", "\"x\""}};
  EXPECT_EQ(testing::expand_or_error("@{n} @{name}", options), "3 x");
  // A bad define belongs to no place in the file, so it comes back as `failure`, naming the
  // option, instead of as a diagnostic with a position. The text "x" is valid, so the define alone
  // causes the failure.
  options.defines = {{"n", "1 +"}};
  EXPECT_EQ(testing::expand_or_error("x", options).rfind("failure: -D n=1 +: ", 0), 0u);
  options.defines = {{"1n", "1"}};
  EXPECT_EQ(testing::expand_or_error("x", options), "failure: -D 1n=1: '1n' is not a name");
}

struct LastLineCase {
  const char *source;  // its last line has no line end
  const char *expected;
};

// A file that ends without a line end is read as if it had one: each directive on its last line
// ends there, and the lines before keep their positions.
TEST(MacroExpansion, DirectivesOnALastLineWithoutLineEnd) {
  // An unclosed block is reported where the text ends. Here that is 2:2, just after the `y`; with
  // a final line end it would be the start of the next line. The last case shows that the line end
  // assumed while reading is not added to the output: `y = 2;` stops at the semicolon.
  const LastLineCase cases[] = {
      {"@#define x = 1", ""},
      {"@#define f(a) = a + 1", ""},
      {"@#if true\ny\n@#endif", "y\n"},
      {"@#ifdef x\ny\n@#else\nz\n@#endif", "z\n"},
      {"@#ifndef x\ny\n@#endif", "y\n"},
      {"@#if false\ny\n@#elseif true\nz\n@#endif", "z\n"},
      {"@#for i in 1:2\n@{i}\n@#endfor", "1\n2\n"},
      {"@#echo 1", ""},
      {"@#echomacrovars", ""},
      {"@#includepath \"/tmp\"", ""},
      {"@#line \"g.mod\" 3", ""},
      {"y\n@#error \"stop\"", "t.mod:2:1: error: stop"},
      {"y\n@#include \"/nonexistent/x.mod\"",
       "t.mod:2:1: error: cannot find '/nonexistent/x.mod' (looked for /nonexistent/x.mod)"},
      {"@#if true\ny",
       "t.mod:2:2: error: the @#if block has no '@#endif'\nt.mod:1:1: note: the @#if block was opened here"},
      {"y = @{1 + 1};", "y = 2;"},
  };
  for (const LastLineCase &c : cases) EXPECT_EQ(testing::expand_or_error(c.source), c.expected) << c.source;
  // So is an included file.
  ExpandOptions options;
  // Both file hooks are replaced, so n.mod need not exist on disk and its text is sure to lack a
  // line end. The "2" shows that the define inside it ended properly and holds after the include.
  options.file_exists = [](const std::string &) { return true; };
  options.read_file = [](const std::string &) { return Input{"@#define n = 2", std::nullopt}; };
  EXPECT_EQ(testing::expand_or_error("@#include \"n.mod\"\n@{n}\n", options), "2\n");
}

struct ErrorCase {
  const char *source;
  const char *message;  // the first diagnostic as printed, notes included
};

TEST(MacroExpansion, ErrorsHaveTheirMessageAndPosition) {
  // An error in an expression points into it: in `@#for x in 3` the 3 is column 12. An error of
  // the directive as a whole, such as @#include with a number, points at column 1. In the loop
  // over "a" and "b" the first pass is silent, so the note must name the second. /dev/zero would
  // supply bytes without end, so it has to be refused by its kind and not by reading it.
  const ErrorCase cases[] = {
      {"a\n@#error \"stop \" + \"here\"\nb\n", "t.mod:2:1: error: stop here"},
      {"@#for s in [\"a\", \"b\"]\n@#  if s == \"b\"\n@#    error \"bad \" + s\n@#  endif\n@#endfor\n",
       "t.mod:3:1: error: bad b\nt.mod:1:1: note: in loop iteration s = \"b\""},
      {"@#for x in 3\nx\n@#endfor\n", "t.mod:1:12: error: cannot loop over a real"},
      {"@#for 1 in [1]\nx\n@#endfor\n",
       "t.mod:1:7: error: a loop variable must be a name or a tuple of names"},
      {"@#if \"a\"\nx\n@#endif\n", "t.mod:1:6: error: a condition must be a boolean or a real, not a string"},
      {"@#include 3\n", "t.mod:1:1: error: @#include needs a string, not a real"},
      {"@#include \"/nonexistent/x.mod\"\n",
       "t.mod:1:1: error: cannot find '/nonexistent/x.mod' (looked for /nonexistent/x.mod)"},
      {"@#include \"/dev/zero\"\n", "t.mod:1:1: error: cannot read '/dev/zero': not a regular file"},
      {"@#include \"/\"\n", "t.mod:1:1: error: cannot read '/': is a directory"},
      {"@#line \"f\" 0\n", "t.mod:1:1: error: @#line needs a line number of 1 or more"},
      {"@#ifdef (a, b)\nx\n@#endif\n", "t.mod:1:9: error: @#ifdef and @#ifndef take a name"},
      {"@#define f(a, a) = 1\n", "t.mod:1:10: error: parameter 'a' given twice"},
      {"x\n@#if true\n",
       "t.mod:3:1: error: the @#if block has no '@#endif'\nt.mod:2:1: note: the @#if block was opened here"},
      {"@#line \"gen.mod\" 10\n@{nothing}\n", "gen.mod:10:3: error: unknown variable 'nothing'"},
  };
  for (const ErrorCase &c : cases) EXPECT_EQ(testing::expand_or_error(c.source), c.message) << c.source;
}

TEST(MacroExpansion, IncludeErrorsNameTheChain) {
  fs::path dir = fs::temp_directory_path() / ("vorlane-expand-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next expansion. Writing a name again replaces its content, but a folder in the name must
  // already exist.
  auto write = [&](const char *name, const char *text) { std::ofstream(dir / name) << text; };
  // Two chains: a.mod and b.mod include each other, and c.mod includes d.mod, whose only line
  // fails to evaluate.
  write("a.mod", "@#include \"b.mod\"\n");
  write("b.mod", "line one\n@#include \"a.mod\"\n");
  write("c.mod", "@#include \"d.mod\"\n");
  write("d.mod", "@{1/0}\n");
  ExpandResult cycle = expand_file((dir / "a.mod").string(), {});
  ASSERT_EQ(cycle.diagnostics.size(), 1u);
  EXPECT_EQ(format_diagnostic(cycle.diagnostics[0].file, cycle.diagnostics[0].diagnostic),
            (dir / "b.mod").string() + ":2:1: error: include cycle: '" + (dir / "a.mod").string() +
                "' is already being included\n" + (dir / "a.mod").string() +
                ":1:1: note: in file included from here");
  ExpandResult nested = expand_file((dir / "c.mod").string(), {});
  ASSERT_EQ(nested.diagnostics.size(), 1u);
  EXPECT_EQ(nested.diagnostics[0].diagnostic.message, "division by zero");
  // One note for one level of inclusion, the include in c.mod.
  EXPECT_EQ(nested.diagnostics[0].diagnostic.notes.size(), 1u);
  // A syntax error of an included file is reported in it, with the include around it.
  write("g.mod", "x\n@#include \"h.mod\"\n");
  write("h.mod", "@#if\n");
  ExpandResult syntax = expand_file((dir / "g.mod").string(), {});
  ASSERT_EQ(syntax.diagnostics.size(), 1u);
  // The note on the opened block comes before the one on the include: first what belongs to the
  // error, then how the file was reached.
  EXPECT_EQ(format_diagnostic(syntax.diagnostics[0].file, syntax.diagnostics[0].diagnostic),
            (dir / "h.mod").string() + ":2:1: error: the @#if block has no '@#endif'\n" +
                (dir / "h.mod").string() + ":1:1: note: the @#if block was opened here\n" +
                (dir / "g.mod").string() + ":2:1: note: in file included from here");
  // A FIFO is refused at once instead of waiting for a writer.
  ASSERT_EQ(mkfifo((dir / "fifo.mod").c_str(), 0600), 0);
  write("e.mod", "@#include \"fifo.mod\"\n");
  ExpandResult fifo = expand_file((dir / "e.mod").string(), {});
  ASSERT_EQ(fifo.diagnostics.size(), 1u);
  EXPECT_NE(fifo.diagnostics[0].diagnostic.message.find("not a regular file"), std::string::npos);
  // -I folders are searched after the file's own folder.
  fs::create_directories(dir / "inc");
  write("inc/found.mod", "found\n");
  ExpandOptions options;
  // The text is expanded under the bare name t.mod, which has no folder in common with `dir`, so
  // found.mod is reached through this list.
  options.include_paths = {(dir / "inc").string()};
  EXPECT_EQ(testing::expand_or_error("@#include \"found.mod\"\n", options), "found\n");
  fs::remove_all(dir);
}

TEST(MacroExpansion, BoundsStopWithTheirOwnMessage) {
  struct BoundCase {
    const char *source;
    // A plain function pointer is enough, since the lambdas in the table capture nothing. An empty
    // body leaves the default limits in force.
    void (*set)(ExpandLimits &);
    const char *message_part;
  };
  // The numbers are chosen to pass the bound under test. One f2 call makes 1 + 2 + 4 = 7 calls, so
  // three make 21, over 20. The lengths 200000 and 199999 print as six digits, over 5 bytes, so
  // that message appears once the large arrays have been worked through. Ten characters doubled
  // seven times are 1280, over 1000, and 100 lines of 11 bytes are 1100, over 500.
  const BoundCase cases[] = {
      {"@#for i in 1:100\n@#  define x = i\n@#endfor\n", [](ExpandLimits &l) { l.iterations = 50; },
       "more than 50 loop iterations and function calls (raise with --max-iterations)"},
      // Calls within calls that double at each level: stopped by the count of calls, not by time.
      {"@#define f0(x) = x + x\n@#define f1(x) = f0(x) + f0(x)\n@#define f2(x) = f1(x) + "
       "f1(x)\n@{f2(f2(f2(1)))}",
       [](ExpandLimits &l) { l.iterations = 20; }, "loop iterations and function calls"},
      // Array operators stay linear on large arrays.
      {"@#define big = 1:200000\n@{length([x for x in big when x in big])}",
       [](ExpandLimits &l) { l.output_bytes = 5; }, "output larger than 5 bytes"},
      {"@{length(((1:200000) | (1:200000)) - [1])}", [](ExpandLimits &l) { l.output_bytes = 5; },
       "output larger than 5 bytes"},
      {"@{length(1:1000000000)}", [](ExpandLimits &) {},
       "exceeds the bound of 4000000 (raise with --max-value-size)"},
      {"@#define s = \"aaaaaaaaaa\"\n@#for i in 1:10\n@#  define s = s + s\n@#endfor\n",
       [](ExpandLimits &l) { l.value_size = 1000; }, "(raise with --max-value-size)"},
      {"@#for i in 1:100\nxxxxxxxxxx\n@#endfor\n", [](ExpandLimits &l) { l.output_bytes = 500; },
       "output larger than 500 bytes (raise with --max-output)"},
      {"@#define f(x) = f(x) + 1\n@{f(1)}", [](ExpandLimits &) {},
       "(recursion? raise with --max-call-depth)"},
      {"@{((((((((((1))))))))))}", [](ExpandLimits &l) { l.nesting = 5; }, "(raise with --max-nesting)"},
      {"@#if true\n@#if true\n@#if true\nx\n@#endif\n@#endif\n@#endif\n",
       [](ExpandLimits &l) { l.nesting = 2; },
       "directives nested deeper than 2 levels (raise with --max-nesting)"},
      {"@#define x = 1\n@#for i in 1:10\n@#  define x = [x]\n@#endfor\n",
       [](ExpandLimits &l) { l.nesting = 5; }, "value nested deeper than 5 levels"},
  };
  for (const BoundCase &c : cases) {
    // Fresh options for each case, so a bound lowered for one does not stop the next for the wrong
    // reason.
    ExpandOptions options;
    c.set(options.limits);
    std::string printed = testing::expand_or_error(c.source, options);
    EXPECT_NE(printed.find(c.message_part), std::string::npos) << c.source << "\n" << printed;
    // Shows that the bound was reported as a diagnostic with a position, not as a `failure`
    // without one.
    EXPECT_NE(printed.find(": error: "), std::string::npos) << printed;
  }
  // Includes within includes: a file that includes itself under another name each time.
  fs::path dir = fs::temp_directory_path() / ("vorlane-depth-test-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // f0 includes f1, f1 includes f2 and so on. The last file, f9, names an f10 that is not written,
  // so the chain has to be stopped by the depth bound of 3 long before its end.
  for (int i = 0; i < 10; ++i)
    std::ofstream(dir / ("f" + std::to_string(i) + ".mod")) << "@#include \"f" << i + 1 << ".mod\"\n";
  ExpandOptions options;
  options.limits.include_depth = 3;
  ExpandResult deep = expand_file((dir / "f0.mod").string(), options);
  ASSERT_EQ(deep.diagnostics.size(), 1u);
  EXPECT_EQ(deep.diagnostics[0].diagnostic.message,
            "includes nested deeper than 3 (raise with --max-include-depth)");
  fs::remove_all(dir);
}

TEST(MacroExpansion, LongChainsOfOperatorsNeedNoDeepRecursion) {
  std::string sum = "@{0";
  // 100000 additions of 1 to 0, so the result equals the count of operators. An evaluator or
  // parser that called itself once per operator would need about 100000 nested calls, and one that
  // counted operators as nesting would run into its bound.
  for (int i = 0; i < 100000; ++i) sum += "+1";
  sum += "}";
  EXPECT_EQ(testing::expand_or_error(sum), "100000");
}

}  // namespace
}  // namespace vorlane
