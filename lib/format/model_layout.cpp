#include "model_layout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "alignment.h"
#include "line_end.h"
#include "spacing.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

struct Unit {
  uint32_t start = 0, end = 0;
  TokenKind kind = TokenKind::other;
  bool entry_start = false;      // the first token of a statement or block entry
  bool statement_start = false;  // the first token of a top-level statement
  uint32_t depth = 0;            // the number of block bodies around it
};

// The tokens of the tree in order, with the kept stretches as single units.
class UnitCollector {
 public:
  UnitCollector(std::string_view text, const std::vector<ByteRange> &kept) : text_(text), kept_(kept) {}

  std::vector<Unit> collect(TSNode root) {
    walk(root);
    open_kept(UINT32_MAX);
    add_hidden(static_cast<uint32_t>(text_.size()));
    return std::move(units_);
  }

 private:
  void walk(TSNode root) {
    Cursor cursor(root);
    TSTreeCursor *c = cursor.get();
    std::vector<TSNode> parents;
    for (;;) {
      TSNode node = ts_tree_cursor_current_node(c);
      bool descend = visit(node, parents.empty() ? TSNode{} : parents.back());
      if (descend && ts_tree_cursor_goto_first_child(c)) {
        parents.push_back(node);
        continue;
      }
      while (!ts_tree_cursor_goto_next_sibling(c)) {
        if (!ts_tree_cursor_goto_parent(c)) return;
        parents.pop_back();
      }
    }
  }

  // Whether to go into the children of `node`.
  bool visit(TSNode node, TSNode parent) {
    uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
    if (!units_.empty() && units_.back().kind == TokenKind::kept && end <= units_.back().end) return false;
    if (next_ < kept_.size() && kept_[next_].start <= start && end <= kept_[next_].end) {
      open_kept(end);
      return false;
    }
    if (ts_node_child_count(node) > 0) return true;
    if (end == start) return false;  // a missing token outside the kept stretches: nothing to write
    open_kept(end);
    if (!units_.empty() && units_.back().kind == TokenKind::kept && start < units_.back().end) {
      units_.back().end = std::max(units_.back().end, end);
      return false;
    }
    add_hidden(start);
    units_.push_back({start, end, token_kind(node, parent, text_.substr(start, end - start))});
    return false;
  }

  // The tokens the tree does not show (keywords are hidden) between the last unit and `upto`: each
  // run of bytes without blanks.
  void add_hidden(uint32_t upto) {
    uint32_t from = units_.empty() ? 0 : units_.back().end;
    while (from < upto) {
      while (from < upto && is_blank(text_[from])) ++from;
      uint32_t end = from;
      while (end < upto && !is_blank(text_[end])) ++end;
      if (end > from) units_.push_back({from, end, hidden_token_kind(text_.substr(from, end - from))});
      from = end;
    }
  }

  // Adds the kept stretches that start before `upto`, swallowing the tokens they overlap.
  void open_kept(uint32_t upto) {
    while (next_ < kept_.size() && kept_[next_].start < upto) {
      Unit kept{kept_[next_].start, std::min<uint32_t>(kept_[next_].end, text_.size()), TokenKind::kept};
      ++next_;
      add_hidden(kept.start);
      while (!units_.empty() && units_.back().end > kept.start) {
        kept.start = std::min(kept.start, units_.back().start);
        kept.end = std::max(kept.end, units_.back().end);
        units_.pop_back();
      }
      if (kept.end > kept.start) units_.push_back(kept);
    }
  }

  std::string_view text_;
  const std::vector<ByteRange> &kept_;
  size_t next_ = 0;
  std::vector<Unit> units_;
};

// Sets each unit's depth (bodies are nested or apart) and whether it starts an entry.
void place_units(std::vector<Unit> &units, const TreeRegions &regions) {
  std::vector<uint32_t> open_ends;
  size_t body = 0, entry = 0, statement = 0;
  for (Unit &u : units) {
    while (statement < regions.statements.size() && regions.statements[statement].start < u.start)
      ++statement;
    u.statement_start =
        statement < regions.statements.size() && regions.statements[statement].start == u.start;
    while (!open_ends.empty() && u.start >= open_ends.back()) open_ends.pop_back();
    while (body < regions.bodies.size() && regions.bodies[body].start <= u.start) {
      if (u.start < regions.bodies[body].end) open_ends.push_back(regions.bodies[body].end);
      ++body;
    }
    u.depth = static_cast<uint32_t>(open_ends.size());
    while (entry < regions.entry_starts.size() && regions.entry_starts[entry] < u.start) ++entry;
    u.entry_start = entry < regions.entry_starts.size() && regions.entry_starts[entry] == u.start;
  }
  for (size_t i = 1; i < units.size(); ++i) {
    TokenKind before = units[i - 1].kind;
    if (units[i].kind == TokenKind::sign && (before == TokenKind::word || before == TokenKind::close))
      units[i].kind = TokenKind::loose_sign;
  }
}

class Emitter {
 public:
  Emitter(std::string_view text, const FormatOptions &options) : text_(text), options_(options) {
    eol_ = line_end_of(text);
  }

  LaidOut run(const std::vector<Unit> &units) {
    for (size_t i = 0; i < units.size(); ++i) emit(units, i);
    if (!units.empty()) {
      uint32_t end = units.back().end;
      if (units.back().kind == TokenKind::kept)
        append(text_.substr(end));
      else
        append(eol_);
      end_line();
    }
    LaidOut laid{std::move(out_), std::move(statement_lines_)};
    if (options_.align) pad_aligned_runs(laid, candidates_);
    return laid;
  }

 private:
  struct Open {
    int column = -1;  // of the first token after the bracket on its line; -1 when the line ends there
    uint32_t line_indent = 0;
    bool starts_statement = false;  // a tag `[name = 'x']` before an equation
    bool paren = false;             // `(`, not `[`
  };

  void emit(const std::vector<Unit> &units, size_t i) {
    const Unit &u = units[i];
    uint32_t gap_start = i == 0 ? 0 : units[i - 1].end;
    std::string_view gap = text_.substr(gap_start, u.start - gap_start);
    std::string_view token = text_.substr(u.start, u.end - u.start);
    bool blank_gap = std::all_of(gap.begin(), gap.end(), is_blank);
    uint32_t newlines = static_cast<uint32_t>(std::count(gap.begin(), gap.end(), '\n'));
    bool after_kept = i > 0 && units[i - 1].kind == TokenKind::kept && u.kind != TokenKind::kept;
    bool near_kept = u.kind == TokenKind::kept || after_kept;
    bool kept_ended_line = after_kept && text_[units[i - 1].end - 1] == '\n';
    original_line_ += newlines;
    if (i == 0 && !near_kept) {
      new_line(u);
    } else if (after_kept && blank_gap && (kept_ended_line || newlines > 0)) {
      // What follows a kept stretch on a line of its own is laid out as any line. Blanks after the
      // stretch on its line go, but for carriage returns: a native statement reads some of those as
      // its own text, some as the line end, so dropping them would change the token.
      if (!kept_ended_line) {
        std::string_view rest = gap.substr(0, gap.find('\n'));
        if (eol_.size() == 2 && !rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        if (rest.find('\r') != std::string_view::npos) out_.append(rest);
        end_line();
      }
      uint32_t most = options_.max_blank_lines + (kept_ended_line ? 0 : 1);
      for (uint32_t n = 0; n < std::min(newlines, most); ++n) append(eol_);
      new_line(u);
    } else if (near_kept || !blank_gap) {
      if (newlines > 0) end_line();
      append(gap);
      if (newlines > 0) start_line(u, current_column());
    } else if (newlines == 0 && u.kind == TokenKind::comment && !gap.empty()) {
      append(gap);  // a comment after code keeps its column
    } else if (newlines == 0 && wraps_before(units, i)) {
      end_line();
      append(eol_);
      new_line(u);
    } else if (newlines == 0) {
      const Unit &prev = units[i - 1];
      int spaces = spaces_between(prev.kind, text_.substr(prev.start, prev.end - prev.start), u.kind, token,
                                  !gap.empty());
      out_.append(static_cast<size_t>(spaces), ' ');
    } else {
      end_line();
      for (uint32_t n = 0; n < std::min(newlines, options_.max_blank_lines + 1); ++n) append(eol_);
      new_line(u);
    }
    write(u, token);
  }

  // With `wrap`: whether to break the line after the comma before units[i], in the option list of a
  // top-level statement, because the option that follows would end past the line width.
  bool wraps_before(const std::vector<Unit> &units, size_t i) const {
    if (!options_.wrap || units[i - 1].kind != TokenKind::comma || opens_.size() != 1 ||
        !opens_.back().paren || units[i].depth != 0)
      return false;
    size_t width = 1;  // the space after the comma
    int depth = 0;
    for (size_t j = i; j < units.size(); ++j) {
      const Unit &u = units[j];
      if (u.kind == TokenKind::kept || u.kind == TokenKind::comment) return false;
      if (j > i) {
        std::string_view gap = text_.substr(units[j - 1].end, u.start - units[j - 1].end);
        if (gap.find('\n') != std::string_view::npos) break;
        if (depth == 0 && (u.kind == TokenKind::comma || u.kind == TokenKind::close)) break;
        width += static_cast<size_t>(
            spaces_between(units[j - 1].kind, token_text(units[j - 1]), u.kind, token_text(u), !gap.empty()));
      }
      if (u.kind == TokenKind::open) ++depth;
      if (u.kind == TokenKind::close) --depth;
      width += u.end - u.start;
    }
    return current_column() + width + 1 > options_.line_width;  // and the comma or `)` after it
  }

  std::string_view token_text(const Unit &u) const { return text_.substr(u.start, u.end - u.start); }

  // Indents a unit that starts a line of the output.
  void new_line(const Unit &u) {
    uint32_t indent;
    bool is_comment = u.kind == TokenKind::comment;
    if (u.entry_start || !statement_open_) {
      indent = u.depth * options_.indent_width;
      if (!is_comment) {
        opens_.clear();
        statement_indent_ = indent;
      }
    } else if (!opens_.empty()) {
      const Open &open = opens_.back();
      if (u.kind == TokenKind::close)
        indent = open.line_indent;
      else
        indent =
            open.column >= 0 ? static_cast<uint32_t>(open.column) : open.line_indent + options_.indent_width;
    } else if (u.kind == TokenKind::semicolon) {
      indent = statement_indent_;  // a `;` on a line of its own closes its statement
    } else {
      indent = statement_indent_ + options_.indent_width;
    }
    if (u.statement_start && u.kind != TokenKind::kept) statement_lines_.push_back(line_start_);
    out_.append(indent, ' ');
    start_line(u, indent);
  }

  void start_line(const Unit &u, uint32_t indent) {
    line_indent_ = indent;
    candidate_ = AlignCandidate{line_start_, 0, original_line_, 0, indent};
    candidate_ok_ = !u.entry_start && statement_open_ ? false : u.kind != TokenKind::comment;
    has_equals_ = false;
    comma_waiting_ = false;
    line_depth_ = 0;
  }

  // Closes the current output line: an aligned-run candidate is kept when it holds a whole statement.
  void end_line() {
    for (Open &open : opens_)
      if (open.column == -2) open.column = -1;
    if (candidate_ok_ && has_equals_ && line_depth_ == 0 && last_kind_ == TokenKind::semicolon)
      candidates_.push_back(candidate_);
    candidate_ok_ = false;
  }

  void write(const Unit &u, std::string_view token) {
    if (!opens_.empty() && opens_.back().column == -2)
      opens_.back().column = static_cast<int>(current_column());
    if (u.kind == TokenKind::comment) {
      while (!token.empty() && is_blank(token.back())) token.remove_suffix(1);
    }
    bool value_anchor = comma_waiting_ && u.kind != TokenKind::comment;
    if (!has_equals_ && line_depth_ == 0 && ((u.kind == TokenKind::binary && token == "=") || value_anchor)) {
      has_equals_ = true;
      candidate_.equals = out_.size();
      candidate_.original_column = u.start - original_line_start(u.start);
      candidate_.by_value = value_anchor;
    }
    comma_waiting_ = !has_equals_ && line_depth_ == 0 && u.kind == TokenKind::comma && u.depth > 0;
    if (u.kind == TokenKind::kept || token.find('\n') != std::string_view::npos) candidate_ok_ = false;
    append(token);
    original_line_ += static_cast<uint32_t>(std::count(token.begin(), token.end(), '\n'));
    bool tag_closed = false;
    if (u.kind == TokenKind::open) {
      opens_.push_back({-2, line_indent_, !statement_open_ || u.entry_start, token == "("});
      ++line_depth_;
    } else if (u.kind == TokenKind::close) {
      tag_closed = !opens_.empty() && opens_.back().starts_statement && token == "]";
      if (!opens_.empty()) opens_.pop_back();
      --line_depth_;
    }
    if (u.kind == TokenKind::kept) {
      // A kept statement ends what came before; kept lines inside one (a directive) do not.
      last_kind_ = u.kind;
      if (u.entry_start || u.statement_start) {
        statement_open_ = false;
        opens_.clear();
      }
    } else if (u.kind != TokenKind::comment) {
      last_kind_ = u.kind;
      statement_open_ = u.kind != TokenKind::semicolon && !tag_closed;
    }
  }

  uint32_t original_line_start(uint32_t byte) const {
    size_t lf = text_.rfind('\n', byte == 0 ? 0 : byte - 1);
    return lf == std::string_view::npos || byte == 0 ? 0 : static_cast<uint32_t>(lf + 1);
  }

  void append(std::string_view s) {
    out_.append(s);
    size_t lf = s.rfind('\n');
    if (lf != std::string_view::npos) line_start_ = out_.size() - (s.size() - lf - 1);
  }

  uint32_t current_column() const { return static_cast<uint32_t>(out_.size() - line_start_); }

  std::string_view text_;
  const FormatOptions &options_;
  std::string eol_;
  std::string out_;
  size_t line_start_ = 0;
  uint32_t line_indent_ = 0, statement_indent_ = 0, original_line_ = 0;
  bool statement_open_ = false;
  std::vector<Open> opens_;
  AlignCandidate candidate_;
  bool candidate_ok_ = false, has_equals_ = false, comma_waiting_ = false;
  int line_depth_ = 0;
  TokenKind last_kind_ = TokenKind::other;
  std::vector<AlignCandidate> candidates_;
  std::vector<size_t> statement_lines_;
};

}  // namespace

LaidOut layout_model(std::string_view text, TSNode root, const TreeRegions &regions,
                     const FormatOptions &options) {
  std::vector<Unit> units = UnitCollector(text, regions.kept).collect(root);
  place_units(units, regions);
  return Emitter(text, options).run(units);
}

}  // namespace vorlane
