#include "macro_layout.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "line_end.h"
#include "positions.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

bool is_type(TSNode node, const char *type) { return std::strcmp(ts_node_type(node), type) == 0; }

bool opens_nesting(TSNode node) {
  return is_type(node, "for") || is_type(node, "if") || is_type(node, "ifdef") || is_type(node, "ifndef");
}

// A construct's own lines (`@#for`, `@#else`, `@#endif`) stand at the depth of the construct.
bool is_own_line(TSNode parent) {
  return opens_nesting(parent) || is_type(parent, "else_begin") || is_type(parent, "elseif_begin");
}

enum class LineRole { text, directive, continued };

struct MacroLines {
  std::unordered_map<uint32_t, uint32_t> directive_depth;  // line -> nesting of the `@#` on it
  std::vector<uint32_t> continued;                         // lines a `\\` continues onto
};

MacroLines read_macro_lines(TSNode root, const std::vector<uint32_t> &starts, std::string_view text) {
  MacroLines lines;
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  std::vector<TSNode> parents;
  uint32_t nesting = 0;
  for (;;) {
    TSNode node = ts_tree_cursor_current_node(c);
    if (is_type(node, "@#")) {
      uint32_t depth = nesting - (!parents.empty() && is_own_line(parents.back()) && nesting > 0 ? 1 : 0);
      lines.directive_depth.emplace(line_column(text, starts, ts_node_start_byte(node)).line - 1, depth);
    } else if (is_type(node, "line_continuation")) {
      lines.continued.push_back(line_column(text, starts, ts_node_end_byte(node)).line - 1);
    } else if (ts_node_child_count(node) == 0 && ts_node_end_byte(node) > ts_node_start_byte(node) + 1) {
      // A token over several lines (a directive's string): the lines after its first are its own.
      uint32_t start = ts_node_start_byte(node), last = ts_node_end_byte(node) - 2;
      std::string_view inner = text.substr(start, last + 1 - start);
      if (inner.find('\n') != std::string_view::npos) {
        uint32_t first_line = line_column(text, starts, start).line,
                 last_line = line_column(text, starts, last + 1).line;
        for (uint32_t line = first_line; line < last_line; ++line) lines.continued.push_back(line);
      }
    }
    if (ts_tree_cursor_goto_first_child(c)) {
      parents.push_back(node);
      if (opens_nesting(node)) ++nesting;
      continue;
    }
    while (!ts_tree_cursor_goto_next_sibling(c)) {
      if (!ts_tree_cursor_goto_parent(c)) return lines;
      if (opens_nesting(parents.back())) --nesting;
      parents.pop_back();
    }
  }
}

// Follows block comments and strings of the model text across lines, so that a line starting inside
// one is left as it is.
class TextState {
 public:
  bool inside() const { return state_ != State::none; }
  void read(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
      char ch = line[i], next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (state_ == State::comment) {
        if (ch == '*' && next == '/') state_ = State::none, ++i;
      } else if (state_ == State::string) {
        if (ch == '\'') state_ = State::none;
      } else if (ch == '/' && next == '*') {
        state_ = State::comment, ++i;
      } else if (ch == '\'') {
        state_ = State::string;
      } else if ((ch == '/' && next == '/') || ch == '%') {
        return;
      } else if (ch == '@' && next == '{') {
        size_t close = line.find('}', i);
        if (close == std::string_view::npos) return;
        i = close;
      }
    }
  }

 private:
  enum class State { none, comment, string };
  State state_ = State::none;
};

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view trim_end(std::string_view line) {
  size_t end = line.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// A directive line with its `@#` at column 0 and the keyword after `depth` levels of blanks; the
// rest trimmed at its end unless the line goes on with `\\` (its blanks belong to the continuation).
std::string indent_directive(std::string_view line, uint32_t depth, uint32_t width, bool continues) {
  auto rest = [&](std::string_view s) { return continues ? s : trim_end(s); };
  size_t at = line.find("@#");
  if (at == std::string_view::npos || line.find_first_not_of(" \t") != at) return std::string(rest(line));
  size_t keyword = line.find_first_not_of(" \t", at + 2);
  if (keyword == std::string_view::npos) return std::string(rest(line));
  std::string out = "@#";
  out.append(static_cast<size_t>(depth) * width, ' ');
  out.append(rest(line.substr(keyword)));
  return out;
}

}  // namespace

std::string layout_macro(std::string_view text, TSNode macro_root, const FormatOptions &options) {
  std::vector<uint32_t> starts = line_starts(text);
  MacroLines roles = read_macro_lines(macro_root, starts, text);
  std::vector<bool> continued(starts.size(), false);
  for (uint32_t line : roles.continued) {
    if (line < continued.size()) continued[line] = true;
  }
  std::string eol = line_end_of(text);
  std::string out;
  out.reserve(text.size());
  TextState state;
  uint32_t blanks = 0;
  bool written = false;
  for (uint32_t i = 0; i < starts.size(); ++i) {
    uint32_t end = i + 1 < starts.size() ? starts[i + 1] : static_cast<uint32_t>(text.size());
    std::string_view whole = text.substr(starts[i], end - starts[i]);
    std::string_view line = whole;
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // A carriage return before the line feed is the line end's only in a CRLF file.
    if (eol.size() == 2 && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (i + 1 == starts.size() && whole.empty()) break;
    bool inside = state.inside();
    auto directive = roles.directive_depth.find(i);
    bool continues_next = i + 1 < continued.size() && continued[i + 1];
    if (!inside && !continued[i] && continues_next && directive != roles.directive_depth.end()) {
      out.append(indent_directive(whole, directive->second, options.indent_width, true));
      blanks = 0, written = true;
      continue;
    }
    if (inside || continued[i] || continues_next) {
      out.append(whole);
      if (whole.empty() || whole.back() != '\n') out.append(eol);
      if (!continued[i] && directive == roles.directive_depth.end()) state.read(line);
      blanks = 0, written = true;
      continue;
    }
    if (blank_line(line)) {
      if (written && blanks < options.max_blank_lines) out.append(eol);
      ++blanks;
      continue;
    }
    if (directive != roles.directive_depth.end()) {
      out.append(indent_directive(line, directive->second, options.indent_width, false));
    } else {
      state.read(line);
      out.append(state.inside() ? line : trim_end(line));
    }
    out.append(eol);
    blanks = 0, written = true;
  }
  // Blank lines at the end are dropped: the text ends with one line end.
  while (out.size() >= 2 * eol.size() && out.compare(out.size() - eol.size(), eol.size(), eol) == 0 &&
         out.compare(out.size() - 2 * eol.size(), eol.size(), eol) == 0)
    out.resize(out.size() - eol.size());
  return out;
}

}  // namespace vorlane
