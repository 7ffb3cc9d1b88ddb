// The parse log lines the syntax diagnostics and completion read: a runtime update that changes
// them fails here first.
#include "parse_state.h"

#include <gtest/gtest.h>
#include <tree_sitter/api.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/trees.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

std::vector<std::string> parse_log(const std::string &text) {
  std::vector<std::string> lines;
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), tree_sitter_vorlane());
  ts_parser_set_logger(parser.get(),
                       TSLogger{&lines, [](void *payload, TSLogType type, const char *message) {
                                  if (type == TSLogTypeParse)
                                    static_cast<std::vector<std::string> *>(payload)->push_back(message);
                                }});
  TreeHandle tree(
      ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
  return lines;
}

TEST(ParseLog, TheLinesReadAreWrittenAsExpected) {
  // "irff" is no option: the parser stands after ", " in the options' state and rejects it.
  std::vector<std::string> log = parse_log("stoch_simul(order = 1, irff = 20) y;\n");
  unsigned v, count, row, col, size;
  int state;
  char symbol[64] = "";
  bool process = false, lexed = false, detect = false, resume = false, end = false;
  bool shift = false, reduce = false;  // the candidate check follows the stack through these
  for (const std::string &line : log) {
    const char *m = line.c_str();
    if (std::sscanf(m, kParseLogPatterns[0], &v, &count, &state, &row, &col) == 5 && row == 0 && col == 22)
      process = true;
    if (std::sscanf(m, kParseLogPatterns[1], symbol, &size) == 2 &&
        line == "lexed_lookahead sym:identifier, size:5")
      lexed = true;
    if (line == "lexed_lookahead sym:end, size:1") end = true;
    if (std::strncmp(m, kParseLogPatterns[2], 23) == 0 && line == "detect_error lookahead:identifier")
      detect = true;
    if (std::sscanf(m, kParseLogPatterns[3], &v) == 1 && v == 0) resume = true;
    if (std::sscanf(m, "shift state:%u", &v) == 1) shift = true;
    const char *children = std::strstr(m, ", child_count:");
    if (line.rfind("reduce sym:", 0) == 0 && children && std::sscanf(children, ", child_count:%u", &v) == 1)
      reduce = true;
  }
  EXPECT_TRUE(process && lexed && detect && resume && end) << process << lexed << detect << resume << end;
  EXPECT_TRUE(shift && reduce) << shift << reduce;
}

TEST(ParseLog, FirstRejectedTokenStandsAfterTheLastTokenTaken) {
  ParserHandle parser(ts_parser_new());
  const std::string text = "stoch_simul(order = 1, irff = 20) y;\n";
  auto rejected = first_rejected_token(parser.get(), tree_sitter_vorlane(), text);
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->before, 22u);  // after ","
  EXPECT_EQ(rejected->end, 27u);     // " irff"
  EXPECT_EQ(first_rejected_token(parser.get(), tree_sitter_vorlane(), "var y;\n"), std::nullopt);
  // At the end of the input: the token is the blanks before it.
  auto open = first_rejected_token(parser.get(), tree_sitter_vorlane(), "model;\ny = 1;\n");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->before, 13u);
  EXPECT_EQ(open->end, 14u);
}

}  // namespace
}  // namespace vorlane
