// vorlane-parse as its users meet it: exit statuses, diagnostics and their positions, bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

using Result = vorlane::testing::ProcessResult;

class ParseCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vorlane-parse-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string &name, const std::string &content) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

  // Runs vorlane-parse with `args`, feeding `input` on standard input.
  Result run(const std::vector<std::string> &args, const std::string &input = "") {
    return vorlane::testing::run_program(VORLANE_PARSE, args, input);
  }

  fs::path dir_;
};

TEST_F(ParseCommand, CleanFilePrintsTreeAndExitsZero) {
  auto file = write("ok.mod", "var x;\nx = 1;\n");
  Result r = run({file.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("(source_file [0, 0] - [2, 0]", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("(statement [0, 0] - [0, 6]"), std::string::npos) << r.out;
}

TEST_F(ParseCommand, SyntaxErrorIsReportedWithLineAndColumn) {
  // The doubled comma stands on line 3; the column counts characters, so each "é" counts once.
  auto file = write("bad.mod", "var x;\n\nvar y $ééé$, , z;\n");
  Result r = run({file.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(file.string() + ":3:14: error: expected a name, found ','"), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("ERROR"), std::string::npos);
}

TEST_F(ParseCommand, SyntaxErrorsSayWhereAndWhatWasExpected) {
  // Five everyday mistakes, each a whole file after a first line "var y;" (and "varexo e;" for the
  // shock block): the first token the parser could not take, what it expected, a likely fix.
  struct Case {
    const char *text, *err;
  };
  const Case cases[] = {
      {"var y;\nstoch_simul(order = 1, irff = 20) y;\n",
       ":2:24: error: unknown option 'irff' of stoch_simul; did you mean 'irf'?\n"},
      {"var y;\nvarexo e;\nshocks;\n  var e; stderr 0.1\nend;\n", ":4:20: error: expected ';' after '0.1'\n"},
      {"var y;\nmodel;\n  y = 1;\n",
       ":4:1: error: the model block has no 'end;'\nFILE:2:1: note: the model block was opened here\n"},
      {"var y;\nstoch_simul(order = ) y;\n", ":2:20: error: expected an integer value for 'order'\n"},
      {"var y;\nvar c\nmodel;\n  y = c;\nend;\n",
       ":5:1: error: 'end;' closes no open block\nFILE:2:6: note: 'model' on line 3 was read as a declared "
       "name because "
       "line 2 has no ';'\n"},
  };
  for (const Case &c : cases) {
    auto file = write("mistake.mod", c.text);
    Result r = run({"--quiet", file.string()});
    EXPECT_EQ(r.status, 1);
    std::string expected = file.string() + c.err;
    for (size_t at = expected.find("FILE"); at != std::string::npos; at = expected.find("FILE"))
      expected.replace(at, 4, file.string());
    EXPECT_EQ(r.err, expected) << c.text;
  }
}

TEST_F(ParseCommand, MissingTokenIsReported) {
  auto file = write("missing.mod", "var x;\nx = 1\n");
  Result r = run({"--quiet", file.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(file.string() + ":2:6: error: expected ';' after '1'"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  // A missing keyword is a hidden token that no tree walk shows: the parse log finds the ")".
  file = write("keyword.mod", "var x;\nx.prior();\n");
  r = run({"--quiet", file.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, file.string() + ":2:9: error: expected an option of x.prior, found ')'\n");
}

TEST_F(ParseCommand, StandardInputIsNamedInDiagnostics) {
  Result r = run({"-q", "-"}, "var x;\nx = = 1;\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("<stdin>:2:", 0), 0u) << r.err;
}

TEST_F(ParseCommand, ALastLineWithoutLineEndEndsAsAnyOther) {
  // A directive as the file's last bytes, from a file and from standard input; the tree keeps the
  // positions of the bytes written.
  auto endif = write("endif.mod", "@#if true\nvar x;\n@#endif");
  auto define = write("define.mod", "@#define n = 1\nvar x;\n@#define m = 1");
  for (const fs::path &file : {endif, define}) {
    Result r = run({"--quiet", file.string()});
    EXPECT_EQ(r.status, 0) << file << r.err;
    EXPECT_EQ(r.err, "");
    r = run({"-q", "-"}, vorlane::testing::slurp_file(file));
    EXPECT_EQ(r.status, 0) << file << r.err;
  }
  Result r = run({"--macro", endif.string()});
  EXPECT_NE(r.out.find("(if [0, 0] - [2, 7]"), std::string::npos) << r.out;
}

TEST_F(ParseCommand, WorstStatusOfAllFilesWins) {
  auto good = write("good.mod", "var x;\n");
  auto bad = write("bad.mod", "var x;\nx = = 1;\n");
  EXPECT_EQ(run({"-q", good.string(), bad.string()}).status, 1);
  EXPECT_EQ(run({"-q", bad.string(), (dir_ / "absent.mod").string(), good.string()}).status, 2);
}

TEST_F(ParseCommand, WrongUseExitsTwoNamingTheCulprit) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--frobnicate", "x.mod"}, "unknown option '--frobnicate'"},
      {{"--library"}, "option '--library' needs a value"},
      {{"--library", "lib.so", "x.mod"}, "must be given together"},
      {{}, "no input file given"},
      {{(dir_ / "absent.mod").string()}, (dir_ / "absent.mod").string() + ": No such file"},
      {{dir_.string()}, dir_.string() + ": is a directory"},
      {{"--library", (dir_ / "absent.so").string(), "--function", "f", "x.mod"}, "cannot load library"},
  };
  for (const Case &c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
  }
}

TEST_F(ParseCommand, UnreadableFileExitsTwo) {
  // A regular file whose reading fails: the process's own memory file refuses a read at offset 0,
  // for root too.
  Result r = run({"/proc/self/mem"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("/proc/self/mem: Input/output error"), std::string::npos) << r.err;
  if (geteuid() == 0) return;  // root opens any file; the permission case needs another user
  auto file = write("secret.mod", "var x;\n");
  chmod(file.c_str(), 0);
  r = run({file.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos);
}

TEST_F(ParseCommand, OddBytesNeverCrashIt) {
  const std::vector<std::string> inputs = {
      "",                                   // empty file
      std::string("var x;\0x = 1;\n", 14),  // NUL byte
      "var \xff\xfe x;\n",                  // invalid UTF-8
      "\x7f"
      "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00",  // binary
      std::string(100000, '('),
  };
  for (size_t i = 0; i < inputs.size(); ++i) {
    auto file = write("odd" + std::to_string(i), inputs[i]);
    for (const char *mode : {"", "--macro"}) {
      std::vector<std::string> args{file.string()};
      if (*mode) args.insert(args.begin(), mode);
      Result r = run(args);
      EXPECT_TRUE(r.status == 0 || r.status == 1) << "input " << i << " " << mode << ": " << r.err;
    }
  }
  EXPECT_EQ(run({write("empty.mod", "").string()}).out, "(source_file [0, 0] - [0, 0])\n");
}

TEST_F(ParseCommand, SharedLibraryGivesTheSameTreeAsTheLinkedLanguage) {
  auto file = write("m.mod", "var x;\nx = 1;\n");
  for (auto [lang, flag] : {std::pair{"vorlane", ""}, std::pair{"vorlane_macro", "--macro"}}) {
    std::string lib = std::string(VORLANE_LIB_DIR) + "/libtree-sitter-" + lang + ".so";
    std::vector<std::string> linked{file.string()};
    if (*flag) linked.insert(linked.begin(), flag);
    Result a = run(linked);
    Result b = run({"--library", lib, "--function", std::string("tree_sitter_") + lang, file.string()});
    EXPECT_EQ(b.status, a.status) << b.err;
    EXPECT_EQ(b.out, a.out);
  }
  Result r = run({"--library", std::string(VORLANE_LIB_DIR) + "/libtree-sitter-vorlane.so", "--function",
                  "no_such_function", file.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("has no function 'no_such_function'"), std::string::npos);
}

TEST_F(ParseCommand, StatReportsSizeTimeAndThroughput) {
  auto file = write("s.mod", "var x;\n");
  Result r = run({"--stat", file.string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(file.string() + "\t7 bytes\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" MB/s"), std::string::npos);
}

TEST_F(ParseCommand, LayeredReportsBothLayersInOriginalPositions) {
  // A model error on line 8 (seen by the model language over the macro text) and a macro error on
  // line 10 come out in one report, in file order, with their positions in the original file.
  auto bad = write("layers.mod",
                   "@#define n = 2\nvar y c;\n@#if n > 1\nvarexo e;\n@#endif\nmodel;\ny = c;\n"
                   "c = = y;\nend;\n@#echo (\n");
  Result r = run({"--layered", "-q", bad.string()});
  EXPECT_EQ(r.status, 1);
  const std::string name = bad.string();
  EXPECT_EQ(r.err, name + ":8:5: error: expected an expression, found '='\n" + name +
                       ":10:9: error: expected an expression after '('\n");

  // Both branches of a conditional are model text; the directives between them are not.
  auto good = write("good.mod", "@#if a\nvarexo e;\n@#else\nvarexo u;\n@#endif\nmodel;\ny = e + u;\nend;\n");
  r = run({"--layered", good.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  size_t second_tree = r.out.find("(source_file", 1);
  ASSERT_NE(second_tree, std::string::npos) << "the model layer's tree follows the macro tree";
  EXPECT_NE(r.out.find("(varexo [3, 0] - [3, 9]", second_tree), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("(ERROR", second_tree), std::string::npos);
}

// The text of a page's error span whose title is `title` (the paint's spans inside left out); empty
// when there is no such span.
std::string marked_text(const std::string &html, const std::string &title) {
  size_t at = html.find("<span class=\"syntax-error\" title=\"" + title + "\">");
  if (at == std::string::npos) return "";
  std::string text;
  int depth = 0;
  for (at = html.find('>', at) + 1; at < html.size(); ++at) {
    if (html.compare(at, 7, "</span>") == 0) {
      if (depth-- == 0) break;
      at += 6;
    } else if (html[at] == '<') {
      ++depth;
      at = html.find('>', at);
    } else {
      text += html[at];
    }
  }
  return text;
}

TEST_F(ParseCommand, HtmlUnderlinesErrorsWithTheirMessagesInEveryMode) {
  // Each page marks the error where it is in the file given, its message as the title, and paints
  // the text of each layer; the report on standard error is the command's usual one.
  struct Case {
    std::string name, text;
    std::vector<std::string> options;
    std::string title, marked;  // the error span's title, and the text under it
    std::string painted;        // a highlight class the page must carry
    std::string reported;       // on standard error
  };
  const std::vector<Case> cases = {
      {"model.mod",
       "var y;\nmodel;\n  y = ;\nend;\n",
       {},
       "expected an expression, found ';'",
       ";",
       "hl-keyword",
       ":3:7: error: expected an expression, found ';'"},
      // A macro file is expanded, as without --html: the macro processor's error, in this file.
      {"loop.mod",
       "@#for c in countrys\nvar y_@{c};\n@#endfor\n",
       {},
       "unknown variable 'countrys'",
       "c",
       "hl-keyword",
       ":1:12: error: unknown variable 'countrys'"},
      // A model error of the expansion, marked at its place in the macro file.
      {"expanded.mod",
       "@#define n = 2\nvar y;\nmodel;\n  y = @{n} +;\nend;\n",
       {},
       "expected an expression, found ';'",
       ";",
       "hl-number",
       ":4:13: error: expected an expression, found ';'"},
      {"layers.mod",
       "@#define n = 2\nvar y c;\nmodel;\nc = = y;\nend;\n",
       {"--layered"},
       "expected an expression, found '='",
       "=",
       "hl-keyword",
       ":4:5: error: expected an expression"},
  };
  for (const Case &c : cases) {
    auto file = write(c.name, c.text);
    std::vector<std::string> args = c.options;
    args.push_back("--html");
    args.push_back(file.string());
    Result r = run(args);
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.err;
    EXPECT_EQ(marked_text(r.out, c.title), c.marked) << c.name << ": " << r.out;
    EXPECT_NE(r.out.find(c.painted), std::string::npos) << c.name;
    EXPECT_NE(r.err.find(file.string() + c.reported), std::string::npos) << c.name << ": " << r.err;
  }
  // Both layers paint a macro file: the directive by the macro language, the model text by the model's.
  auto file = write("both.mod", "@#define n = 2\nvar y;\n");
  Result r = run({"--layered", "--html", file.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("<span class=\"hl-keyword\">@#define </span>"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("<span class=\"hl-keyword\">var </span><span class=\"hl-variable\">y</span>"),
            std::string::npos)
      << r.out;
}

TEST_F(ParseCommand, BadFilesOfEveryKindExitTwoAndWriteNothing) {
  auto fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto dangling = dir_ / "vanished.mod";
  fs::create_symlink(dir_ / "deleted-target.mod", dangling);  // a file that is gone when it is read
  for (const fs::path &p : {fifo, dangling, dir_}) {
    Result r = run({p.string()});
    EXPECT_EQ(r.status, 2) << p;
    EXPECT_EQ(r.out, "") << p;
    EXPECT_EQ(r.err.rfind("vorlane-parse: " + p.string() + ": ", 0), 0u) << r.err;
  }
}

TEST_F(ParseCommand, HtmlKeepsTheStatementsKeywordOffASyntaxError) {
  // The third equation is broken: the rest of its line is left in an ERROR inside the model block,
  // and keeps no colour of the block's; "end" is the block's keyword still.
  auto file = write("broken.mod",
                    "var y c;\nmodel;\n[name = 'a']\ny = c;\n[name = 'b']\nc = y;\n[name = 'c']\ny = c )) d\n"
                    "[name = 'd']\nc = y;\nend;\n");
  Result r = run({"--html", file.string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find(")</span> d\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("<span class=\"hl-keyword\">\nend</span>"), std::string::npos) << r.out;
}

TEST(PrintableExcerpt, EscapesAndCuts) {
  using vorlane::printable_excerpt;
  EXPECT_EQ(printable_excerpt("a\nb\tc"), "a\\nb\\tc");
  EXPECT_EQ(printable_excerpt("\xff"
                              "x"),
            "\\xFFx");
  EXPECT_EQ(printable_excerpt("ééé", 2), "éé...");
  EXPECT_EQ(printable_excerpt(std::string("a\0b", 3)), "a\\x00b");
}

}  // namespace
