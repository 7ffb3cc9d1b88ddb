// Every example and corpus input re-spaced and re-indented at random formats to what the original
// formats to. The white space changed is what layout owns: runs between tokens of statements
// without errors, never beside a comment or a native statement (their columns are the writer's),
// line breaks kept in number (blank lines cut to the limit anyway). Aligned runs are the writer's
// choice, so alignment is off here.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "format.h"
#include "format/inputs.h"
#include "support/trees.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

// The white space of a run between two tokens, made anew: blanks at random, line ends kept.
std::string scramble_run(std::string_view run, std::mt19937 &random) {
  size_t newlines = static_cast<size_t>(std::count(run.begin(), run.end(), '\n'));
  auto blanks = [&](int least, int most) {
    std::string s;
    for (int n = std::uniform_int_distribution<int>(least, most)(random); n > 0; --n)
      s += random() % 4 ? ' ' : '\t';
    return s;
  };
  if (newlines == 0) return run.empty() ? "" : " " + blanks(1, 3);
  std::string out;
  for (size_t n = 0; n < newlines; ++n) out += blanks(0, 2) + "\n";
  return out + blanks(0, 8);
}

// Which bytes of `text` are white space that may be scrambled.
std::vector<bool> scramblable(const std::string &text) {
  std::vector<bool> free(text.size(), false);
  TreeHandle tree(testing::parse(tree_sitter_vorlane(), text));
  TSNode root = ts_tree_root_node(tree.get());
  std::vector<std::pair<uint32_t, uint32_t>> fixed;  // comments, native statements, broken statements
  for_each_node(root, [&](TSNode node) {
    const char *type = ts_node_type(node);
    bool top = ts_node_eq(ts_node_parent(node), root);
    if (std::strstr(type, "comment") || std::strcmp(type, "native_statement") == 0 ||
        (top && ts_node_has_error(node))) {
      fixed.push_back({ts_node_start_byte(node), ts_node_end_byte(node)});
      return false;
    }
    return true;
  });
  uint32_t first = 0, last = 0;  // the file's first and last byte outside blanks
  while (first < text.size() && is_blank(text[first])) ++first;
  last = static_cast<uint32_t>(text.size());
  while (last > first && is_blank(text[last - 1])) --last;
  for (uint32_t i = first; i < last; ++i) free[i] = is_blank(text[i]);
  for (auto [start, end] : fixed) {
    // The runs touching a fixed stretch are kept too.
    uint32_t from = start, to = end;
    while (from > 0 && is_blank(text[from - 1])) --from;
    while (to < text.size() && is_blank(text[to])) ++to;
    for (uint32_t i = from; i < to; ++i) free[i] = false;
  }
  // Inside strings and TeX names blanks are part of the token.
  for_each_node(root, [&](TSNode node) {
    if (ts_node_child_count(node) == 0)
      for (uint32_t i = ts_node_start_byte(node); i < ts_node_end_byte(node); ++i) free[i] = false;
    return true;
  });
  return free;
}

std::string scramble(const std::string &text, std::mt19937 &random) {
  std::vector<bool> free = scramblable(text);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (!free[i]) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && free[end]) ++end;
    out += scramble_run(std::string_view(text).substr(i, end - i), random);
    i = end;
  }
  return out;
}

TEST(FormatScramble, RespacedInputsFormatLikeTheirOriginals) {
  FormatOptions options;
  options.align = false;
  std::mt19937 random(27);
  size_t inputs = 0, respaced = 0;
  for (const auto &input : testing::format_inputs(false)) {
    ++inputs;
    SCOPED_TRACE(input.name);
    std::string expected = format_source(input.text, options).text;
    for (int round = 0; round < 3; ++round) {
      std::string scrambled = scramble(input.text, random);
      respaced += round == 0 && scrambled != input.text;
      ASSERT_EQ(format_source(scrambled, options).text, expected) << "scrambled:\n" << scrambled;
    }
  }
  // The corpus's broken cases are left alone; the rest, and every example, are respaced.
  EXPECT_GT(respaced, inputs * 4 / 10) << "the scramble left most inputs as they were";
}

// A macro file re-spaced where its layout owns the white space whatever the model text: blanks
// before and after each directive's `@#`, blanks at the end of lines, blank lines doubled. Lines
// continued with `\\`, and files with block comments or strings that may span lines, keep their
// line ends as they are.
std::string scramble_macro(const std::string &text, std::mt19937 &random) {
  bool spans = text.find("/*") != std::string::npos || text.find('\'') != std::string::npos;
  for (size_t start = 0, lf; !spans && start < text.size(); start = lf + 1) {
    lf = std::min(text.find('\n', start), text.size());
    spans = std::count(text.begin() + start, text.begin() + lf, '"') % 2 == 1;  // a string goes on
  }
  std::string out;
  size_t start = 0;
  bool continued = false;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string::npos ? text.size() : lf;
    std::string line = text.substr(start, end - start);
    bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) line.pop_back();
    bool continues = line.find("\\") != std::string::npos;
    size_t at = line.find_first_not_of(" \t");
    if (!continued && !spans && at != std::string::npos && line.compare(at, 2, "@#") == 0) {
      size_t keyword = line.find_first_not_of(" \t", at + 2);
      if (keyword != std::string::npos)
        line = std::string(random() % 3, ' ') + "@#" + std::string(random() % 4, ' ') + line.substr(keyword);
    }
    if (!continued && !continues && !spans) {
      line += std::string(random() % 3, ' ');
      if (at == std::string::npos && random() % 2) line += (crlf ? "\r\n" : "\n");
    }
    out += line + (crlf ? "\r" : "") + (lf == std::string::npos ? "" : "\n");
    continued = continues;
    start = end + 1;
  }
  return out;
}

TEST(FormatScramble, RespacedMacroFilesFormatLikeTheirOriginals) {
  FormatOptions options;
  options.align = false;
  std::mt19937 random(27);
  size_t respaced = 0;
  std::vector<testing::NamedInput> inputs = testing::format_inputs(true);
  for (const auto &input : inputs) {
    SCOPED_TRACE(input.name);
    TreeHandle tree(testing::parse(tree_sitter_vorlane_macro(), input.text));
    if (ts_node_has_error(ts_tree_root_node(tree.get()))) continue;  // left as written, by design
    std::string expected = format_macro_text(input.text, options).text;
    std::string scrambled = scramble_macro(input.text, random);
    respaced += scrambled != input.text;
    ASSERT_EQ(format_macro_text(scrambled, options).text, expected) << "scrambled:\n" << scrambled;
  }
  EXPECT_GT(respaced, inputs.size() / 2);
}

}  // namespace
}  // namespace vorlane
