// Every operator, function and conversion of the macro language, and their errors: the text of
// an interpolation and what it prints.
#include <gtest/gtest.h>

#include "expand_support.h"

namespace vorlane {
namespace {

// One string comparison covers both outcomes, because `expand_or_error` hands back either the
// printed text or the first error as text. The table below and the indexing test share this type.
struct Case {
  const char *expr;
  // Columns count the `@{` put before the expression, so its first character is column 3. `1/0`
  // therefore fails at 1:4, on the slash, while a failing call such as `length(3)` is reported at
  // 1:3, where its name starts.
  const char *printed;  // or "t.mod:1:COL: error: ..." for an error
};

// Several rows fix a choice that a plausible change would break. `-2^2` is -4 because the power
// binds tighter than the sign, and `2^3^2` is 2^9 = 512 because powers group from the right, while
// `7-2-1` groups from the left. `false && 1/0` prints false only if the right side is not
// evaluated. In `1:2:6` the middle number is the step, and 7 would pass the end, so the list stops
// at 5. `mod(7, 3)` gives 1, so the sum of 3 needs `mod(-1, 3)` to be 2, not -1. `round(2.5)` must
// be 3 for its row to reach 6.
const Case kCases[] = {
    // Reals, printing, arithmetic and precedence
    {"1+1", "2"},
    {"0.1+0.2", "0.3"},
    {"1e20", "1e+20"},
    {"2.5d1", "25"},
    {"1/3", "0.333333333333333"},
    {"-2^2", "-4"},
    {"2^3^2", "512"},
    {"2*3+4", "10"},
    {"2*(3+4)", "14"},
    {"7-2-1", "4"},
    {"8/2/2", "2"},
    {"+3", "3"},
    {"-0", "0"},
    {"1/0", "t.mod:1:4: error: division by zero"},
    // Booleans and comparisons
    {"true", "true"},
    {"TRUE && false", "false"},
    {"false || 1 < 2", "true"},
    {"!true", "false"},
    {"!true | false", "false"},
    {"1 == 1.0", "true"},
    {"\"a\" != \"b\"", "true"},
    {"\"abc\" < \"abd\"", "true"},
    {"2 >= 3", "false"},
    {"2 <= 2", "true"},
    {"3 > 2", "true"},
    {"[1, 2] == [1, 2]", "true"},
    {"[1, 2] == (1, 2)", "false"},
    {"1 == \"1\"", "false"},
    {"1 < \"a\"", "t.mod:1:5: error: operator '<' cannot compare a real and a string"},
    {"false && 1/0", "false"},
    {"\"x\" && true", "t.mod:1:3: error: a condition must be a boolean or a real, not a string"},
    // Strings, arrays, tuples, ranges
    {"\"ab\" + \"cd\"", "abcd"},
    {"\"a\" + 1", "t.mod:1:7: error: operator '+' cannot take a string and a real"},
    {"true + [1]", "t.mod:1:8: error: operator '+' cannot take a boolean and an array"},
    // Strings count characters, not bytes
    {"length(\"h\u00e9llo\")", "5"},
    {"[c for c in \"h\u00e9\"]", "[\"h\", \"\u00e9\"]"},
    {"[1, \"a\", true]", "[1, \"a\", true]"},
    {"[]", "[]"},
    {"(1, \"a\")", "(1, \"a\")"},
    {"(1,)", "(1,)"},
    {"(1)", "1"},
    {"1:4", "[1, 2, 3, 4]"},
    {"1:2:6", "[1, 3, 5]"},
    {"5:-2:1", "[5, 3, 1]"},
    {"3:1", "[]"},
    {"0:0.5:1", "[0, 0.5, 1]"},
    {"1:0:3", "t.mod:1:3: error: a range's step cannot be zero"},
    {"[1, 2] + [3]", "[1, 2, 3]"},
    {"[1, 2, 3] - [2]", "[1, 3]"},
    {"[1, 2] | [2, 3]", "[1, 2, 3]"},
    {"[1, 2] & [2, 3]", "[2]"},
    {"2 in [1, 2]", "true"},
    {"\"b\" in \"abc\"", "true"},
    {"3 in (1, 2)", "false"},
    {"2 in 2", "t.mod:1:8: error: operator 'in' cannot take a real and a real"},
    // Comprehensions and filters
    {"[x * 2 for x in 1:3]", "[2, 4, 6]"},
    {"[x for x in 1:6 when mod(x, 2) == 0]", "[2, 4, 6]"},
    {"[a + b for (a, b) in [(1, 2), (3, 4)]]", "[3, 7]"},
    {"[x in 1:5 when x > 3]", "[4, 5]"},
    {"[x for (x, y) in [1, 2]]", "t.mod:1:3: error: cannot unpack 1 into 2 variables"},
    // Conversions
    {"(bool) 0", "false"},
    {"(bool) \"true\"", "true"},
    {"(bool) \"yes\"", "t.mod:1:3: error: cannot convert \"yes\" to a boolean"},
    {"(real) \"2.5\"", "2.5"},
    {"(real) true", "1"},
    {"(real) \"x\"", "t.mod:1:3: error: cannot convert \"x\" to a real"},
    {"(string) 3 + \"a\"", "3a"},
    {"(string) [1, \"a\"]", "[1, \"a\"]"},
    {"(tuple) [1, 2]", "(1, 2)"},
    {"(array) (1, 2)", "[1, 2]"},
    {"(array) 1", "[1]"},
    {"(tuple) \"a\"", "(\"a\",)"},
    // Built-in functions
    {"length([1, 2, 3])", "3"},
    {"length(\"abcd\")", "4"},
    {"length(3)", "t.mod:1:3: error: length needs an array, a tuple or a string, not a real"},
    {"isempty([])", "true"},
    {"isboolean(true) && isreal(1) && isstring(\"\") && istuple((1,)) && isarray([])", "true"},
    {"isreal(\"1\")", "false"},
    {"exp(0) + log(1) + ln(1) + log10(100)", "3"},
    {"sin(0) + cos(0) + tan(0) + asin(0) + acos(1) + atan(0)", "1"},
    {"sqrt(16) + cbrt(27)", "7"},
    {"sqrt(-1)", "t.mod:1:3: error: sqrt: argument out of the function's domain"},
    {"sign(-3)", "-1"},
    {"floor(2.7) + ceil(2.2) + trunc(-2.7) + round(2.5)", "6"},
    {"sum([1, 2, 3])", "6"},
    {"sum([\"a\"])", "t.mod:1:3: error: sum needs reals, not a string"},
    {"erf(0) + erfc(0)", "1"},
    {"gamma(5) + lgamma(1)", "24"},
    {"normpdf(0) > 0.398 && normpdf(0) < 0.399", "true"},
    {"normcdf(0)", "0.5"},
    {"normcdf(1, 1, 2)", "0.5"},
    {"normpdf(0, 0, 0)", "t.mod:1:3: error: normpdf: the standard deviation must be positive"},
    {"max(1, 2) + min(1, 2)", "3"},
    {"max(\"a\", \"b\")", "b"},
    {"mod(7, 3) + mod(-1, 3)", "3"},
    {"mod(1, 0)", "t.mod:1:3: error: mod: division by zero"},
    {"defined(nothing)", "false"},
    {"unknown_function(1)", "t.mod:1:3: error: unknown function 'unknown_function'"},
    {"nothing + 1", "t.mod:1:3: error: unknown variable 'nothing'"},
};

// Every row is expanded as a text of its own, so no row depends on another and rows can be added
// in any order.
TEST(MacroValues, EveryOperatorFunctionAndConversion) {
  for (const Case &c : kCases) {
    std::string printed = testing::expand_or_error(std::string("@{") + c.expr + "}");
    // A mismatch is recorded and the loop goes on, so one run lists all the wrong rows. The
    // expression is added to the message because every row fails on this same line.
    EXPECT_EQ(printed, c.printed) << "expression: " << c.expr;
  }
}

// Error columns here point at the index rather than the indexed name: in `@{xs[0]}` the 0 is
// column 6, and in `@{u[6]}` the 6 is column 5. An unknown name is still reported at column 3.
TEST(MacroValues, IndexingIsOneBasedAndChecked) {
  const std::string defs =
      "@#define xs = [10, 20, 30]\n@#define s = \"abc\"\n@#define t = (1, \"a\")\n@#define u = "
      "\"h\u00e9llo\"\n";
  // An index may be a number, an array, a range or several numbers, and `xs[1, 2]` picks elements
  // 1 and 2 rather than going into a nested array. Indexing a string with an array gives a string:
  // `u[[2, 5]]` is the second and fifth characters joined. The accented letter takes two bytes in
  // UTF-8, so counting bytes would make the fifth an `l` instead of the `o`.
  const Case cases[] = {
      {"xs[1]", "10"},
      {"xs[3]", "30"},
      {"xs[[1, 3]]", "[10, 30]"},
      {"xs[2:3]", "[20, 30]"},
      {"xs[1, 2]", "[10, 20]"},
      {"s[2]", "b"},
      {"t[2]", "a"},
      {"u[2]", "\u00e9"},
      {"u[[2, 5]]", "\u00e9o"},
      {"u[6]", "t.mod:5:5: error: index 6 out of range 1:5"},
      {"xs[0]", "t.mod:5:6: error: index 0 out of range 1:3"},
      {"xs[4]", "t.mod:5:6: error: index 4 out of range 1:3"},
      {"xs[1.5]", "t.mod:5:6: error: an index must be a whole number, not 1.5"},
      {"nothing[1]", "t.mod:5:3: error: unknown variable 'nothing'"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(testing::expand_or_error(defs + "@{" + c.expr + "}"), c.printed) << c.expr;
}

// Functions and variables are defined with the same directive, so using one as the other has to be
// caught where the name is used.
TEST(MacroValues, DefinedFunctionsCheckTheirArity) {
  const std::string defs = "@#define f(a, b) = a + b\n@#define v = 1\n";
  EXPECT_EQ(testing::expand_or_error(defs + "@{f(1, 2)}"), "3");
  // The error is placed at the function's name, not at the argument list.
  EXPECT_EQ(testing::expand_or_error(defs + "@{f(1)}"),
            "t.mod:3:3: error: function 'f' takes 2 arguments, not 1");
  EXPECT_EQ(testing::expand_or_error(defs + "@{v(1)}"),
            "t.mod:3:3: error: 'v' is a variable, not a function");
  EXPECT_EQ(testing::expand_or_error(defs + "@{f}"),
            "t.mod:3:3: error: 'f' is a function: call it with its arguments");
  // `defined` takes the bare name of a function, which is an error anywhere else in an expression,
  // as the check above shows.
  EXPECT_EQ(testing::expand_or_error(defs + "@{defined(f) && defined(v)}"), "true");
  // Parameters hide variables of the same name only during the call.
  EXPECT_EQ(testing::expand_or_error("@#define a = 10\n@#define g(a) = a * 2\n@{g(1)} @{a}"), "2 10");
}

}  // namespace
}  // namespace vorlane
