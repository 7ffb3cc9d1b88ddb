// The layout of each construct family, before and after, with the default style.
#include <gtest/gtest.h>

#include "format.h"

namespace vorlane {
namespace {

// One row of the layout table. Both texts are formatted with default options, so the second has to
// be right as an output and stable as an input.
struct StyleCase {
  // Pushed as the trace for the row, so a mismatch inside the shared loop names the row it came
  // from.
  const char *family;
  const char *before;
  // Compared byte for byte, line ends and final newline included. Where text has to stay as
  // written, this repeats the same bytes as the input.
  const char *after;
};

// Rows pin what stays as well as what moves. Line ends follow the first line that isn't blank:
// "\n\nvar  y;\r\nvarexo e;\n" gets CRLF after both statements. Directives gain two blanks after
// "@#" per nesting level, without adding to the model's indentation. A line holding "@{i}" loses
// blanks at its end but keeps its inner spacing. Alignment depends on neighbouring lines: "beta"
// doesn't share its column with "alpha" and gets one blank, while "rho" and "sigma" stay lined up.
const StyleCase kCases[] = {
    {"declarations", "var  y ,c;\nvarexo   e;\nparameters beta   alpha;\n",
     "var y, c;\nvarexo e;\nparameters beta alpha;\n"},
    {"declaration continued", "var y $y$ (long_name='output')\n        c $c$;\n",
     "var y $y$ (long_name = 'output')\n  c $c$;\n"},
    {"parameter values", "beta=0.99;\nalpha =-0.33;\nrho= 2^ 3;\n",
     "beta = 0.99;\nalpha = -0.33;\nrho = 2^3;\n"},
    {"aligned values stay aligned", "beta    = 0.99;\nalpha = 0.33;\nrho     = 0.9;\nsigma   = 1;\n",
     "beta = 0.99;\nalpha = 0.33;\nrho   = 0.9;\nsigma = 1;\n"},
    {"aligned first values of block entries",
     "estimated_params;\n  rho,     beta_pdf, 0.9, 0.05;\n  sigma_e, inv_gamma_pdf, 0.01, inf;\n  kappa, "
     "gamma_pdf, 0.1, 0.05;\nend;\n",
     "estimated_params;\n  rho,     beta_pdf, 0.9, 0.05;\n  sigma_e, inv_gamma_pdf, 0.01, inf;\n  kappa, "
     "gamma_pdf, "
     "0.1, 0.05;\nend;\n"},
    {"model block", "model;\ny=c+i;\n      c = y*( 1-s );\n  k=k(-1)+ i;\nend;\n",
     "model;\n  y = c + i;\n  c = y * (1 - s);\n  k = k(-1) + i;\nend;\n"},
    {"model options and tags", "model( linear );\n[ name='euler' ]\nc=c(+1);\n[name = 'b'] y = c;\nend;\n",
     "model(linear);\n  [name = 'euler']\n  c = c(+1);\n  [name = 'b'] y = c;\nend;\n"},
    {"local definitions", "model;\n#  m=a*b;\ny=m;\nend;\n", "model;\n  # m = a * b;\n  y = m;\nend;\n"},
    {"shocks", "shocks;\nvar e;   stderr 0.01;\n var u; periods 1:3; values -1;\nend;\n",
     "shocks;\n  var e; stderr 0.01;\n  var u; periods 1:3; values -1;\nend;\n"},
    {"initial values", "initval;\n  k=10;\nc   = 1 ;\nend;\n", "initval;\n  k = 10;\n  c = 1;\nend;\n"},
    {"commands with options", "stoch_simul(order=1,irf = 20 )y c;\n",
     "stoch_simul(order = 1, irf = 20) y c;\n"},
    {"options continued under the parenthesis",
     "estimation(datafile = 'd', mode_compute = 4,\n  nobs = 100) y;\n",
     "estimation(datafile = 'd', mode_compute = 4,\n           nobs = 100) y;\n"},
    {"estimation entries and empty fields",
     "estimated_params;\nrho,beta_pdf,0.9,0.05;\n  sig, , , , gamma_pdf, 1.5, 0.3;\nend;\n",
     "estimated_params;\n  rho, beta_pdf, 0.9, 0.05;\n  sig, , , , gamma_pdf, 1.5, 0.3;\nend;\n"},
    {"values apart keep their signs", "shocks;\nvar e; periods 1 2; values 0.1 -0.2;\nend;\n",
     "shocks;\n  var e; periods 1 2; values 0.1 -0.2;\nend;\n"},
    {"comments in every position",
     "// head\nvar y;  // after\n/* block */ varexo e;\nmodel;\n// inside\ny = e;\n  // before end\nend;\n",
     "// head\nvar y;  // after\n/* block */ varexo e;\nmodel;\n  // inside\n  y = e;\n  // before "
     "end\nend;\n"},
    {"blank lines", "\n\nvar y;\n\n\n\nvarexo e;   \n\n", "var y;\n\nvarexo e;\n"},
    {"host lines stay as written", "var y;\n[a,  b] = f(1);\nparameters p;\n",
     "var y;\n[a,  b] = f(1);\nparameters p;\n"},
    {"lines of the host language that begin with a letter stay as written",
     "var y;\nopts.x  =  1;\nfprintf(  '%d' , 3);\nif x>1\n  y=2;\nend\nparameters  p;\n",
     "var y;\nopts.x  =  1;\nfprintf(  '%d' , 3);\nif x>1\n  y=2;\nend\nparameters p;\n"},
    {"a broken statement among good ones", "var  y;\nmodel;\ny = = 1;\n  c=2;\nend;\nvarexo   e;\n",
     "var y;\nmodel;\ny = = 1;\n  c = 2;\nend;\nvarexo e;\n"},
    {"a missing token keeps its entry as written",
     "var  y;\nstoch_simul(order=1 ;\nmodel;\n  y=1\n  c=2;\nend;\n",
     "var y;\nstoch_simul(order=1 ;\nmodel;\n  y=1\n  c = 2;\nend;\n"},
    {"carriage returns in a macro file with LF line ends",
     "@#define x = 1\nvar y;\r\r\n@{x};\r\r\nvar z;\r\n", "@#define x = 1\nvar y;\r\r\n@{x};\r\r\nvar z;\n"},
    {"a block's end with form feeds before its ;", "ramsey_constraints;\nend;\nend\f\f;\n",
     "ramsey_constraints;\n  end;\nend;\n"},
    {"CRLF macro files stay CRLF",
     "@#if a\r\nmodel;\r\ny=1;   \r\n@#if b\r\nc=2;\r\n@#endif\r\nend;\r\n@#endif\r\n",
     "@#if a\r\nmodel;\r\n  y = 1;\r\n@#  if b\r\n  c = 2;\r\n@#  endif\r\nend;\r\n@#endif\r\n"},
    {"carriage returns after a host line stay", "\nini\r\r\r\nvar  y;\n", "\nini\r\r\r\nvar y;\r\n"},
    {"the line end is the first line's after blank lines", "\n\nvar  y;\r\nvarexo e;\n",
     "var y;\r\nvarexo e;\r\n"},
    {"CRLF stays CRLF", "var  y;\r\n// c\r\nmodel;\r\ny=1;\r\nend;\r\n",
     "var y;\r\n// c\r\nmodel;\r\n  y = 1;\r\nend;\r\n"},
    {"macro directives by depth",
     "@#define n = 2\n@#for i in 1:n\n@#if i > 1\nvar x_@{i};   \n@#else\n  var  "
     "y_@{i};\n@#endif\n@#endfor\n\n\n",
     "@#define n = 2\n@#for i in 1:n\n@#  if i > 1\nvar x_@{i};\n@#  else\n  var  y_@{i};\n@#  "
     "endif\n@#endfor\n"},
    {"host lines of a macro file lose their end blanks", "@#define x = 1\n[a, b] = f(1);  \n",
     "@#define x = 1\n[a, b] = f(1);\n"},
    {"a directive after text joins two lines: their model text stays as written",
     "his\nres\nh % note @#define fs\nresi(a)d();\n", "his\nres\nh % note @#define fs\nresi(a)d();\n"},
    {"a directive's string over lines keeps its lines", "@#include \"a.\n  \t\nb\"   \nvar  y;\n",
     "@#include \"a.\n  \t\nb\"   \nvar y;\n"},
    {"macro model text between directives",
     "model;\n@#ifdef habits\nc^(-sigma) * (1 - h) = lambda;\n@#else\nc^(-sigma) = lambda;\n@#endif\nr = "
     "1/beta + e;\n  y_@{i}  =  1;\nend;\n",
     "model;\n@#ifdef habits\n  c^(-sigma) * (1 - h) = lambda;\n@#else\n  c^(-sigma) = lambda;\n@#endif\n  r "
     "= 1 / "
     "beta + e;\n  y_@{i}  =  1;\nend;\n"},
};

TEST(FormatStyle, EachConstructFamilyBeforeAndAfter) {
  for (const StyleCase &c : kCases) {
    SCOPED_TRACE(c.family);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
    EXPECT_EQ(format_source(c.before, {}).text, c.after);
    // A second pass over the expected text must change nothing. This catches a rule that acts
    // again on its own output, such as a continuation indent added once per run.
    EXPECT_EQ(format_source(c.after, {}).text, c.after) << "the layout is not a fixed point";
  }
}

TEST(FormatStyle, OptionsChangeIndentationBlankLinesAndAlignment) {
  FormatOptions wide;
  wide.indent_width = 4;
  // Zero drops both blank lines between the equations; the default keeps one, as the "blank lines"
  // row shows.
  wide.max_blank_lines = 0;
  // The two equals signs below share a column, which the default would preserve. With alignment
  // off, each name is followed by a single blank.
  wide.align = false;
  EXPECT_EQ(format_source("model;\ny = 1;\n\n\nc = 2;\nend;\na   = 1;\nbb  = 2;\n", wide).text,
            "model;\n    y = 1;\n    c = 2;\nend;\na = 1;\nbb = 2;\n");
}

TEST(FormatStyle, WrapBreaksLongOptionListsAfterACommaOnly) {
  FormatOptions narrow;
  narrow.wrap = true;
  // The first output line ends at 32 columns, since "periods = 200," would take it to 47. The
  // second has 12 blanks of indentation and reaches 38 with "drop = 100,"; adding "nograph)" would
  // pass 40 again.
  narrow.line_width = 40;
  // The equation is longer than the limit too, but has no option list to break, so it must come
  // out on one line.
  const char *before =
      "stoch_simul(order = 1, irf = 20, periods = 200, drop = 100, nograph) y c k;\n"
      "model;\n  y = a1 * x1 + a2 * x2 + a3 * x3 + a4 * x4 + a5 * x5;\nend;\n";
  // Continuation lines start under the first option, just after the parenthesis, and the names
  // after the list stay with its last line.
  const char *after =
      "stoch_simul(order = 1, irf = 20,\n            periods = 200, drop = 100,\n            nograph) y c "
      "k;\n"
      "model;\n  y = a1 * x1 + a2 * x2 + a3 * x3 + a4 * x4 + a5 * x5;\nend;\n";
  EXPECT_EQ(format_source(before, narrow).text, after);
  // Wrapping text that is already wrapped must neither move the breaks nor add new ones.
  EXPECT_EQ(format_source(after, narrow).text, after);
  EXPECT_EQ(format_source(after, {}).text, after) << "the breaks are kept without wrap";
}

TEST(FormatStyle, ARangeFormatsOnlyTheStatementsTouchingIt) {
  const char *text = "var  y;\nmodel;\ny=1;\nend;\nvarexo  e;\n";
  EXPECT_EQ(format_source(text, {}, LineRange{2, 3}).text, "var  y;\nmodel;\n  y = 1;\nend;\nvarexo  e;\n");
  // Equal ends select a single line. The block above is outside the range and stays unindented.
  EXPECT_EQ(format_source(text, {}, LineRange{5, 5}).text, "var  y;\nmodel;\ny=1;\nend;\nvarexo e;\n");
}

// The nesting depth comes from the whole file, even though the range starts below the outer
// directive.
TEST(FormatStyle, ARangeOfAMacroFileKeepsTheChangesTouchingIt) {
  const char *text = "@#if a\n@#if b\nx=1;\n@#endif\n@#endif\ny  =  2;\n";
  EXPECT_EQ(format_source(text, {}, LineRange{2, 3}).text,
            "@#if a\n@#  if b\nx = 1;\n@#endif\n@#endif\ny  =  2;\n");
}

TEST(FormatStyle, KeptRangesAreLeftByteForByte) {
  const char *text = "var  y;\nx  =  1;\nvarexo  e;\n";
  // Kept ranges are byte offsets with the end excluded. "var  y;" and its line end fill bytes 0 to
  // 7, so 8 to 16 covers exactly "x  =  1;" without its line end. The statements on either side
  // are still formatted. If the first text changes length, these offsets must change with it.
  EXPECT_EQ(format_model_text(text, {}, {{8, 16}}).text, "var y;\nx  =  1;\nvarexo e;\n");
}

}  // namespace
}  // namespace vorlane
