#include "semantic_tokens.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "broken_statements.h"
#include "completion.h"
#include "model_parse.h"
#include "word_chars.h"

namespace vorlane::lsp {
namespace {

// The values are indices into token_types(), so the order must match that list. kNone stands last,
// has no name there and marks a capture that gets no token.
enum Type : uint32_t {
  kKeyword,
  kFunction,
  kVariable,
  kParameter,
  kProperty,
  kNumber,
  kString,
  kComment,
  kOperator,
  kType,
  kNamespace,
  kEnumMember,
  kMacro,
  kNone
};
// Bit n stands for entry n of token_modifiers(): kEndogenous = 8 = 1 << 3 is its entry 3,
// "endogenous".
enum Modifier : uint32_t { kDeclaration = 1, kDefaultLibrary = 2, kExogenous = 4, kEndogenous = 8 };

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The token type and modifiers of a capture of the highlights queries.
std::pair<uint32_t, uint32_t> type_of_capture(std::string_view capture) {
  // The first match wins, so a narrower test must precede the prefix that would swallow it:
  // "constant.builtin" would become a number if it were tested after "constant".
  if (starts_with(capture, "keyword")) return {kKeyword, 0};
  if (capture == "function.builtin") return {kFunction, kDefaultLibrary};
  if (starts_with(capture, "function")) return {kFunction, 0};
  if (starts_with(capture, "variable.parameter")) return {kParameter, 0};
  if (starts_with(capture, "variable")) return {kVariable, 0};
  if (starts_with(capture, "property") || starts_with(capture, "attribute") || starts_with(capture, "label"))
    return {kProperty, 0};
  if (capture == "constant.builtin" || starts_with(capture, "boolean")) return {kEnumMember, 0};
  if (starts_with(capture, "number") || starts_with(capture, "constant")) return {kNumber, 0};
  if (starts_with(capture, "string")) return {kString, 0};
  if (starts_with(capture, "comment")) return {kComment, 0};
  if (starts_with(capture, "operator")) return {kOperator, 0};
  if (starts_with(capture, "type")) return {kType, 0};
  if (starts_with(capture, "module")) return {kNamespace, 0};
  if (starts_with(capture, "embedded") || starts_with(capture, "punctuation.special")) return {kMacro, 0};
  return {kNone, 0};
}

// A name painted as a variable takes the colour of its declared kind, by the name the index holds
// there (in a macro file, the name the expansion made).
void colour_name(SemanticToken &t, const NameIndex &names) {
  NameUse use = names.name_at(t.start);
  std::optional<NameKind> kind = names.kind_at(t.start);
  // The name found at this byte may have begun earlier; only a token that starts exactly where the
  // name starts is recoloured.
  if (use.start != t.start || !kind) return;
  if (use.is_declaration) t.modifiers |= kDeclaration;
  switch (*kind) {
    case NameKind::parameter: t.type = kParameter; break;
    case NameKind::exogenous:
    case NameKind::exogenous_deterministic: t.type = kVariable, t.modifiers |= kExogenous; break;
    case NameKind::endogenous:
    case NameKind::trend: t.type = kVariable, t.modifiers |= kEndogenous; break;
    // The other kinds keep the type the capture gave, though the declaration bit set above stays.
    default: break;
  }
}

// The token type and modifiers of each capture of a grammar's highlights, by capture index.
const std::vector<std::pair<uint32_t, uint32_t>> &capture_types(const Grammar &g) {
  static thread_local const Grammar *cached_for = nullptr;
  static thread_local std::vector<std::pair<uint32_t, uint32_t>> cached;
  if (cached_for != &g) {
    cached.clear();
    for (const std::string &capture : g.painter->captures()) cached.push_back(type_of_capture(capture));
    cached_for = &g;
  }
  return cached;
}

// Adds a token for each line of bytes [a, b), without the blanks at its ends.
void add_lines(const std::string &text, uint32_t a, uint32_t b, uint32_t type, uint32_t modifiers,
               std::vector<SemanticToken> &out) {
  for (uint32_t at = a; at < b;) {
    uint32_t line_end = at;
    while (line_end < b && text[line_end] != '\n') ++line_end;
    uint32_t from = at, to = line_end;
    while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
    if (from < to) out.push_back({from, to, type, modifiers});
    at = line_end + 1;
  }
}

// The painting of `tree` over bytes [from, to).
void add_runs(const Document &doc, const Grammar &g, TSTree *tree, uint32_t from, uint32_t to,
              std::vector<SemanticToken> &out) {
  const auto &types = capture_types(g);
  for (const PaintRun &run : g.painter->paint(ts_tree_root_node(tree), doc.text(), from, to)) {
    auto [type, modifiers] = types[run.capture];
    if (type != kNone) add_lines(doc.text(), run.start, run.end, type, modifiers, out);
  }
}

// The model text of bytes [from, to) as the model tree read it: in a macro file directives and
// interpolations become blanks, and host-language lines do in any file.
std::string parsed_text(const Document &doc, uint32_t from, uint32_t to) {
  std::string out = model_text(doc, from, to);
  for (const HostLine &line : doc.host_lines())
    for (uint32_t i = std::max(line.start, from); i < std::min(line.end, to); ++i)
      if (out[i - from] != '\n') out[i - from] = ' ';
  return out;
}

// The words, numbers and strings of bytes [from, to) that no token covers yet: what a statement
// the parser could not read is made of. A keyword followed by "=" is an option word.
void add_words(const Document &doc, uint32_t from, uint32_t to, std::vector<SemanticToken> &out) {
  // The model text only, at the document's offsets: in a macro file, directives become blanks.
  const std::string text = std::string(from, ' ') + parsed_text(doc, from, to);
  const KeywordTable &keywords = *doc.grammars().model.keywords;
  std::vector<SemanticToken> covered = out;
  std::sort(covered.begin(), covered.end(),
            [](const SemanticToken &a, const SemanticToken &b) { return a.start < b.start; });
  size_t next = 0;
  for (uint32_t at = from; at < to;) {
    while (next < covered.size() && covered[next].end <= at) ++next;
    if (next < covered.size() && covered[next].start <= at) {
      at = covered[next].end;
      continue;
    }
    uint32_t limit = next < covered.size() ? std::min(to, covered[next].start) : to;
    char c = text[at];
    uint32_t end = at + 1;
    if (c == '\'' || c == '"') {
      while (end < limit && text[end] != c && text[end] != '\n') ++end;
      if (end < limit && text[end] == c) ++end;
      out.push_back({at, end, kString, 0});
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (end < limit && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
      out.push_back({at, end, kNumber, 0});
    } else if (is_word_byte(c)) {
      while (end < limit && is_word_byte(text[end])) ++end;
      uint32_t after = end;
      while (after < to && (text[after] == ' ' || text[after] == '\t')) ++after;
      bool keyword = keywords.is_word(lower_case(std::string_view(text).substr(at, end - at)));
      SemanticToken t{at, end,
                      keyword ? (after < to && text[after] == '=' ? kProperty : kKeyword) : kVariable, 0};
      out.push_back(t);
    }
    at = std::min(end, limit);
  }
}

// The tokens of a broken statement's own text: of a command, those of the command closed where it
// stands (its brackets and ";" added) and parsed alone, as it will be painted once written out; of
// a line of a block, the document's tree there. Then the words no token covers.
void add_broken(const Document &doc, TSParser *parser, const BrokenStatement &broken, uint32_t from,
                uint32_t to, std::vector<SemanticToken> &out) {
  uint32_t a = std::max(from, broken.hole_start), b = std::min(to, broken.hole_end);
  if (a >= b) return;
  std::vector<SemanticToken> own;
  if (broken.whole()) {
    // Its model text alone, positions counted from hole_start.
    std::string closed = parsed_text(doc, broken.hole_start, broken.hole_end);
    int depth = 0;
    for (char c : closed) depth += c == '(' || c == '[' ? 1 : c == ')' || c == ']' ? -1 : 0;
    for (; depth > 0; --depth) closed += ')';
    closed += ";\n";
    ts_parser_set_language(parser, doc.grammars().model.language);
    ts_parser_set_included_ranges(parser, nullptr, 0);
    TreeHandle tree(
        ts_parser_parse_string(parser, nullptr, closed.data(), static_cast<uint32_t>(closed.size())));
    const Grammar &g = doc.grammars().model;
    const auto &types = capture_types(g);
    uint32_t shift = broken.hole_start;
    for (const PaintRun &run :
         g.painter->paint(ts_tree_root_node(tree.get()), closed, a - shift, b - shift)) {
      auto [type, modifiers] = types[run.capture];
      if (type == kNone) continue;
      size_t first = own.size();
      add_lines(closed, run.start, run.end, type, modifiers, own);
      for (size_t i = first; i < own.size(); ++i) own[i].start += shift, own[i].end += shift;
    }
  } else {
    add_runs(doc, doc.grammars().model, doc.tree(), a, b, own);
  }
  add_words(doc, a, b, own);
  std::sort(own.begin(), own.end(),
            [](const SemanticToken &x, const SemanticToken &y) { return x.start < y.start; });
  out.insert(out.end(), own.begin(), own.end());
}

// The model tree's tokens of bytes [from, to). Where a statement is broken (the user is typing
// it), its own text is painted word by word, and the text after it as if it were not there, until
// the document's tree stands on a statement boundary again.
void add_model_tokens(const Document &doc, uint32_t from, uint32_t to, std::vector<SemanticToken> &out) {
  const Grammar &model = doc.grammars().model;
  ParserHandle parser;
  TreeHandle fresh;
  TSTree *tree = doc.tree();
  uint32_t resume = to;  // where the document's tree holds again, while `tree` is a reparse
  std::string source;    // the text as the model tree read it, made when first needed
  for (uint32_t at = from; at < to;) {
    uint32_t end = std::min(to, resume);
    std::optional<BrokenStatement> broken = first_broken(doc, ts_tree_root_node(tree), at, end);
    // A reparse still broken at or before where it started goes no further: painted as it stands.
    if (broken && broken->hole_end <= at) broken.reset();
    if (!broken) {
      add_runs(doc, model, tree, at, end, out);
      at = end, tree = doc.tree(), resume = to;
      continue;
    }
    add_runs(doc, model, tree, at, std::max(at, broken->hole_start), out);
    if (!parser) parser.reset(ts_parser_new());
    add_broken(doc, parser.get(), *broken, std::max(at, broken->hole_start), end, out);
    at = broken->hole_end;
    if (at >= to) break;
    if (source.empty()) source = blank_host_lines(doc.text(), doc.host_lines());
    Reparse after = parse_without_hole(doc, source, parser.get(), *broken);
    fresh = std::move(after.tree);
    tree = fresh.get();
    resume = std::max(after.sync, at);
  }
}

}  // namespace

const std::vector<std::string> &token_types() {
  static const std::vector<std::string> types{"keyword",   "function",   "variable", "parameter", "property",
                                              "number",    "string",     "comment",  "operator",  "type",
                                              "namespace", "enumMember", "macro"};
  return types;
}

const std::vector<std::string> &token_modifiers() {
  static const std::vector<std::string> modifiers{"declaration", "defaultLibrary", "exogenous", "endogenous"};
  return modifiers;
}

namespace {

// A macro file's model tokens cut to its text pieces: the model tree's nodes also span the
// directives and interpolations between them, which the macro tree paints.
std::vector<SemanticToken> within_text_pieces(const Document &doc, const std::vector<SemanticToken> &tokens) {
  uint32_t count = 0;
  std::unique_ptr<TSRange, decltype(&std::free)> ranges(ts_tree_included_ranges(doc.tree(), &count),
                                                        &std::free);
  const TSRange *begin = ranges.get(), *end = begin + count;
  std::vector<SemanticToken> out;
  for (const SemanticToken &t : tokens) {
    auto r = std::partition_point(begin, end, [&](const TSRange &x) { return x.end_byte <= t.start; });
    for (; r != end && r->start_byte < t.end; ++r)
      add_lines(doc.text(), std::max(t.start, r->start_byte), std::min(t.end, r->end_byte), t.type,
                t.modifiers, out);
  }
  return out;
}

// The tokens of bytes [from, to) before names take the colour of their kind.
std::vector<SemanticToken> painted(const Document &doc, uint32_t from, uint32_t to) {
  std::vector<SemanticToken> tokens;
  add_model_tokens(doc, from, to, tokens);
  if (doc.is_macro_file()) {
    // The macro tree paints the directives and interpolations; the model tree only its text pieces.
    tokens = within_text_pieces(doc, tokens);
    std::vector<SemanticToken> macro;
    add_runs(doc, doc.grammars().macro, doc.macro_tree(), from, to, macro);
    tokens.insert(tokens.end(), macro.begin(), macro.end());
  }
  std::stable_sort(tokens.begin(), tokens.end(),
                   [](const SemanticToken &a, const SemanticToken &b) { return a.start < b.start; });
  std::vector<SemanticToken> kept;
  kept.reserve(tokens.size());
  for (const SemanticToken &t : tokens)
    if (kept.empty() || t.start >= kept.back().end) kept.push_back(t);
  return kept;
}

std::vector<SemanticToken> coloured(std::vector<SemanticToken> tokens, const NameIndex &names) {
  for (SemanticToken &t : tokens)
    if (t.type == kVariable || t.type == kParameter) colour_name(t, names);
  return tokens;
}

// The top-level nodes around bytes [from, to): from the start of the one before the first that
// reaches past `from` to the end of the one after the one holding `to` (the text between statements,
// a host-language line, is painted whole), and on over the neighbours with a syntax error (a broken
// statement paints the text after it).
std::pair<uint32_t, uint32_t> statements_around(TSNode root, uint32_t from, uint32_t to) {
  uint32_t a = 0, b = UINT32_MAX;
  Cursor before(root);
  TSTreeCursor *c = before.get();
  if (ts_tree_cursor_goto_first_child_for_byte(c, from) >= 0) {
    a = std::min(from, ts_node_start_byte(ts_tree_cursor_current_node(c)));
    bool more = ts_tree_cursor_goto_previous_sibling(c);
    if (!more) a = 0;
    for (; more; more = ts_tree_cursor_goto_previous_sibling(c)) {
      TSNode n = ts_tree_cursor_current_node(c);
      a = ts_node_start_byte(n);
      if (!ts_node_has_error(n)) break;
    }
  } else if (ts_tree_cursor_goto_last_child(c)) {
    a = std::min(from, ts_node_start_byte(ts_tree_cursor_current_node(c)));
  }
  Cursor after(root);
  c = after.get();
  if (ts_tree_cursor_goto_first_child_for_byte(c, to) >= 0) {
    b = std::max(to, ts_node_end_byte(ts_tree_cursor_current_node(c)));
    bool more = ts_tree_cursor_goto_next_sibling(c);
    if (!more) b = UINT32_MAX;
    for (; more; more = ts_tree_cursor_goto_next_sibling(c)) {
      TSNode n = ts_tree_cursor_current_node(c);
      b = ts_node_end_byte(n);
      if (!ts_node_has_error(n)) break;
    }
  }
  return {a, b};
}

// Where painting must start for bytes from `from` on: there, unless the statement holding it or one
// shortly before it is broken (a broken statement paints the text after it): at that one's start.
uint32_t broken_before(TSNode root, uint32_t from) {
  constexpr int kLookedBack = 64;
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  if (ts_tree_cursor_goto_first_child_for_byte(c, from - 1) < 0) return 0;
  TSNode holding = ts_tree_cursor_current_node(c);
  uint32_t start = ts_node_has_error(holding) ? std::min(from, ts_node_start_byte(holding)) : from;
  for (int i = 0; i < kLookedBack && ts_tree_cursor_goto_previous_sibling(c); ++i)
    if (ts_node_has_error(ts_tree_cursor_current_node(c)))
      start = ts_node_start_byte(ts_tree_cursor_current_node(c));
  return start;
}

}  // namespace

std::vector<SemanticToken> semantic_tokens(const Document &doc, const NameIndex &names, uint32_t from,
                                           uint32_t to) {
  to = std::min<uint32_t>(to, static_cast<uint32_t>(doc.text().size()));
  std::vector<SemanticToken> tokens = painted(doc, from > 0 ? broken_before(doc.root(), from) : 0, to);
  std::erase_if(tokens, [&](const SemanticToken &t) { return t.end <= from; });
  return coloured(std::move(tokens), names);
}

void TokenCache::edit(const TSInputEdit &e) {
  if (!tree_) return;
  ts_tree_edit(tree_.get(), &e);
  int64_t delta = int64_t(e.new_end_byte) - int64_t(e.old_end_byte);
  auto moved = [&](uint32_t at) { return static_cast<uint32_t>(int64_t(at) + delta); };
  std::erase_if(painted_,
                [&](const SemanticToken &t) { return t.end > e.start_byte && t.start < e.old_end_byte; });
  for (SemanticToken &t : painted_)
    if (t.start >= e.old_end_byte) t.start = moved(t.start), t.end = moved(t.end);
  for (auto &[a, b] : dirty_) {
    a = a >= e.old_end_byte ? moved(a) : std::min(a, e.start_byte);
    b = b >= e.old_end_byte ? moved(b) : b > e.start_byte ? e.new_end_byte : b;
  }
  dirty_.push_back({e.start_byte, e.new_end_byte});
}

std::vector<SemanticToken> TokenCache::tokens(const Document &doc, const NameIndex &names) {
  const auto size = static_cast<uint32_t>(doc.text().size());
  // A macro file's model tree is parsed afresh at each change: nothing of it to compare. A broken
  // statement paints the text after it up to where the parse is back on a statement boundary, which
  // an edit elsewhere may move: while one is broken, and once after, the file is painted whole.
  if (doc.is_macro_file() || !tree_ || broken_ || ts_node_has_error(doc.root())) {
    painted_ = painted(doc, 0, size);
    tree_.reset(doc.is_macro_file() ? nullptr : ts_tree_copy(doc.tree()));
    broken_ = ts_node_has_error(doc.root());
    dirty_.clear();
    return coloured(painted_, names);
  }
  // What changed since the tokens were painted: the tree's changed ranges and the edited text, each
  // widened to whole statements.
  Stretches stretches = dirty_;
  uint32_t count = 0;
  TSRange *changed = ts_tree_get_changed_ranges(tree_.get(), doc.tree(), &count);
  for (uint32_t i = 0; i < count; ++i) stretches.push_back({changed[i].start_byte, changed[i].end_byte});
  std::free(changed);
  for (auto &s : stretches) {
    s = statements_around(doc.root(), s.first, s.second);
    s.second = std::min(s.second, size);
  }
  std::sort(stretches.begin(), stretches.end());
  std::vector<SemanticToken> out;
  out.reserve(painted_.size() + 64);
  size_t old = 0;
  for (size_t i = 0; i < stretches.size();) {
    auto [a, b] = stretches[i];
    for (; i < stretches.size() && stretches[i].first <= b; ++i) b = std::max(b, stretches[i].second);
    for (; old < painted_.size() && painted_[old].start < a; ++old)
      if (painted_[old].end <= a) out.push_back(painted_[old]);
    std::vector<SemanticToken> fresh = painted(doc, a, b);
    out.insert(out.end(), fresh.begin(), fresh.end());
    while (old < painted_.size() && painted_[old].start < b) ++old;
  }
  out.insert(out.end(), painted_.begin() + static_cast<std::ptrdiff_t>(old), painted_.end());
  painted_ = std::move(out);
  tree_.reset(ts_tree_copy(doc.tree()));
  dirty_.clear();
  return coloured(painted_, names);
}

std::vector<uint32_t> encode(const Document &doc, const std::vector<SemanticToken> &tokens,
                             PositionEncoding encoding, uint32_t from, uint32_t to) {
  std::vector<uint32_t> data;
  data.reserve(tokens.size() * 5);
  const std::string_view text = doc.text();
  const LineIndex &lines = doc.lines();
  LinePosition previous{0, 0};
  // The tokens come in order: the column of one is counted on from the one before on its line.
  uint32_t line = UINT32_MAX, counted_to = 0, column = 0;
  for (const SemanticToken &t : tokens) {
    if (t.end <= from || t.start >= to) continue;
    if (line == UINT32_MAX || t.start > lines.line_end(line) || t.start < counted_to) {
      line = lines.line_of(t.start);
      counted_to = lines.line_start(line), column = 0;
    }
    column += unit_count(text.substr(counted_to, t.start - counted_to), encoding);
    counted_to = t.start;
    LinePosition start{line, column};
    uint32_t length = unit_count(text.substr(t.start, t.end - t.start), encoding);
    uint32_t line_delta = start.line - previous.line;
    uint32_t char_delta = line_delta == 0 ? start.character - previous.character : start.character;
    data.insert(data.end(), {line_delta, char_delta, length, t.type, t.modifiers});
    previous = start;
  }
  return data;
}

TokenEdit token_delta(const std::vector<uint32_t> &before, const std::vector<uint32_t> &after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  // The tail may use only what the head left, or equal numbers would count twice: {7, 7} to {7}
  // gives head 1, tail 0 and one deletion at index 1.
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  // {1, 2, 3} to {1, 5, 3} gives start 1, delete_count 1 and data {5}; equal arrays give no
  // deletion and no data.
  return {static_cast<uint32_t>(head), static_cast<uint32_t>(before.size() - head - tail),
          std::vector<uint32_t>(after.begin() + head, after.end() - tail)};
}

}  // namespace vorlane::lsp
