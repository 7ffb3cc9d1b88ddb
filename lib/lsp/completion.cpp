#include "completion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "layers.h"
#include "parse_state.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane::lsp {
namespace {

// The last top-level child that starts before `byte`, if any. The cursor descends through the
// balanced hidden nodes of the file's repetition, so this takes time logarithmic in the statements.
std::optional<TSNode> child_before(TSNode root, uint32_t byte) {
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  bool found = ts_tree_cursor_goto_first_child_for_byte(c, byte) >= 0;
  if (found && ts_node_start_byte(ts_tree_cursor_current_node(c)) < byte)
    return ts_tree_cursor_current_node(c);
  if (found ? !ts_tree_cursor_goto_previous_sibling(c) : !ts_tree_cursor_goto_last_child(c))
    return std::nullopt;
  TSNode node = ts_tree_cursor_current_node(c);
  if (ts_node_start_byte(node) >= byte) return std::nullopt;
  return node;
}

// The stretch of a statement's text that the parse at `byte` may leave out: the elements of a list
// (a block's equations, a command's options) between its first one and the last one that ends
// before `byte`. The lists are left-recursive, so once the parser has reduced the elements before
// the last one into a list, its stack is the one a list of the first element alone gives; the last
// element stays, since it may not be reduced yet at the cursor. So the window parse costs the
// statement's header and the entries around the cursor, not the whole block before it. Empty when
// there is nothing to leave out.
std::pair<uint32_t, uint32_t> repeated_stretch(TSNode statement, uint32_t byte) {
  TSNode inner = ts_node_named_child(statement, 0);
  if (ts_node_is_null(inner)) return {0, 0};
  TSNode list{};
  for (uint32_t i = 0, n = ts_node_named_child_count(inner); i < n; ++i) {
    TSNode child = ts_node_named_child(inner, i);
    if (ts_node_end_byte(child) > byte) break;
    list = child;
  }
  if (ts_node_is_null(list) || ts_node_has_error(list)) return {0, 0};
  auto inner_list = [&](TSNode n) {
    TSNode c = ts_node_child(n, 0);
    return !ts_node_is_null(c) && ts_node_symbol(c) == ts_node_symbol(list) ? c : TSNode{};
  };
  TSNode before_last = inner_list(list);
  if (ts_node_is_null(before_last)) return {0, 0};
  TSNode first = before_last;
  for (TSNode c; !ts_node_is_null(c = inner_list(first));) first = c;
  if (ts_node_eq(first, before_last)) return {0, 0};
  return {ts_node_end_byte(first), ts_node_end_byte(before_last)};
}

// The start of the top-level statement that holds `byte` (or that the text before it continues),
// and the stretch of it the window may leave out.
uint32_t statement_start(TSNode root, uint32_t byte, std::string *type, std::pair<uint32_t, uint32_t> *skip) {
  std::optional<TSNode> child = child_before(root, byte);
  if (!child) return 0;
  TSNode inner = ts_node_named_child(*child, 0);
  *type = ts_node_is_null(inner) ? ts_node_type(*child) : ts_node_type(inner);
  // A complete statement ends before the cursor: what follows starts a new one.
  if (ts_node_end_byte(*child) < byte && !ts_node_has_error(*child) &&
      std::strcmp(ts_node_type(*child), "ERROR")) {
    TSNode last = ts_node_child(*child, ts_node_child_count(*child) - 1);
    if (ts_node_is_null(last) || !ts_node_is_missing(last)) {
      type->clear();
      return ts_node_end_byte(*child);
    }
  }
  *skip = repeated_stretch(*child, byte);
  return ts_node_start_byte(*child);
}

// The directive line holding `byte` in a macro tree: the start of its "@#", or nothing.
std::optional<uint32_t> directive_start(const Document &doc, uint32_t byte) {
  const std::string &text = doc.text();
  uint32_t line_start = doc.lines().line_start(doc.lines().line_of(byte));
  uint32_t at = line_start;
  while (at < byte && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at + 1 < text.size() && text[at] == '@' && text[at + 1] == '#' && at + 2 <= byte) return at;
  return std::nullopt;
}

ItemKind kind_of_token(const TSLanguage *language, TSSymbol symbol, bool takes_value) {
  if (takes_value) return ItemKind::option;
  const char *name = ts_language_symbol_name(language, symbol);
  if (std::strncmp(name, "o_", 2) == 0) return ItemKind::option;
  return ItemKind::keyword;
}

// The first word of the statement starting at `from`, as the user reads it, when it is a keyword.
std::string command_word(const Document &doc, uint32_t from, uint32_t to) {
  const std::string &text = doc.text();
  uint32_t end = from;
  while (end < to && is_word_byte(text[end])) ++end;
  std::string word = lower_case(std::string_view(text).substr(from, end - from));
  return doc.grammars().model.keywords->is_word(word) ? word : std::string();
}

// Whether the text of a command from `from` to `to` leaves the cursor after the command's word or
// its options, among the variables it lists ("stoch_simul(irf = 20) y c"): no ";" or "=" outside
// brackets, and no bracket left open.
bool in_command_list(const std::string &text, uint32_t from, uint32_t to) {
  int depth = 0;
  for (uint32_t i = from; i < to; ++i) {
    char ch = text[i];
    if (ch == '(' || ch == '[') ++depth;
    if (ch == ')' || ch == ']') --depth;
    if (depth == 0 && (ch == ';' || ch == '=')) return false;
  }
  return depth == 0;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// 0: `label` starts with `typed`, 1: holds its characters in order, 2: does not match.
int match_rank(std::string_view label, std::string_view typed) {
  size_t at = 0;
  for (char c : label)
    if (at < typed.size() && lower(c) == lower(typed[at])) ++at;
  if (at < typed.size()) return 2;
  if (label.size() < typed.size()) return 1;
  for (size_t i = 0; i < typed.size(); ++i)
    if (lower(label[i]) != lower(typed[i])) return 1;
  return 0;
}

}  // namespace

uint32_t word_start_before(const std::string &text, uint32_t byte) {
  while (byte > 0 && is_word_byte(text[byte - 1])) --byte;
  return byte;
}

std::vector<CompletionItem> matching_items(std::vector<CompletionItem> items, std::string_view typed,
                                           size_t limit, bool &cut) {
  std::vector<std::pair<int, size_t>> ranked;  // (rank, position): the order within a rank stays
  for (size_t i = 0; i < items.size(); ++i)
    if (int rank = match_rank(items[i].label, typed); rank < 2) ranked.emplace_back(rank, i);
  std::stable_sort(ranked.begin(), ranked.end());
  cut = ranked.size() > limit;
  if (cut) ranked.resize(limit);
  std::vector<CompletionItem> kept;
  kept.reserve(ranked.size());
  for (auto [rank, i] : ranked) kept.push_back(std::move(items[i]));
  return kept;
}

std::string model_text(const Document &doc, uint32_t from, uint32_t to) {
  std::string out = doc.text().substr(from, to - from);
  if (!doc.is_macro_file()) return out;
  std::string blanked(out.size(), ' ');
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i] == '\n') blanked[i] = '\n';
  for (const TSRange &r : macro_text_ranges(ts_tree_root_node(doc.macro_tree()))) {
    uint32_t a = std::max(r.start_byte, from), b = std::min(r.end_byte, to);
    if (a < b) blanked.replace(a - from, b - a, out, a - from, b - a);
  }
  return blanked;
}

Completer::Completer(const Grammars &grammars)
    : grammars_(grammars),
      parser_(ts_parser_new()),
      model_check_(candidate_check(grammars.model.language)),
      macro_check_(candidate_check(grammars.macro.language)) {
  const TSLanguage *model = grammars.model.language;
  equals_ = ts_language_symbol_for_name(model, "=", 1, false);
  identifier_ = ts_language_symbol_for_name(model, "identifier", 10, true);
  // The keywords that may stand where a declaration's name does.
  for (TSSymbol symbol : tokens_in_states(model, states_at_end(parser_.get(), model, "var ")))
    if (grammars.model.keywords->word_of(symbol)) name_keywords_.push_back(symbol);
}

static bool is_comment_token(const TSLanguage *language, TSSymbol symbol) {
  std::string_view name = ts_language_symbol_name(language, symbol);
  return name.size() >= 7 && name.substr(name.size() - 7) == "comment";
}

Completer::~Completer() = default;

CursorTokens Completer::from_window(const Document &doc, uint32_t from, uint32_t word_start, bool macro,
                                    std::pair<uint32_t, uint32_t> skip) const {
  CursorTokens c;
  c.language = macro ? grammars_.macro.language : grammars_.model.language;
  c.word_start = word_start;
  std::string window;
  if (macro)
    window = doc.text().substr(from, word_start - from);
  else if (skip.first < skip.second)
    window = model_text(doc, from, skip.first) + model_text(doc, skip.second, word_start);
  else
    window = model_text(doc, from, word_start);
  // One stack (the usual case) gives the state and what its reductions allow; otherwise the
  // states alone, with every token they list.
  const CandidateCheck &check = macro ? macro_check_ : model_check_;
  std::optional<std::vector<TSStateId>> stack = check.stack_at_end(parser_.get(), window);
  c.states = stack ? std::vector<TSStateId>{stack->back()} : states_at_end(parser_.get(), c.language, window);
  c.tokens = tokens_in_states(c.language, c.states);
  if (stack) std::erase_if(c.tokens, [&](TSSymbol t) { return !check.accepts(*stack, t); });
  return c;
}

CursorTokens Completer::tokens_at(const Document &doc, uint32_t byte) const {
  byte = std::min<uint32_t>(byte, static_cast<uint32_t>(doc.text().size()));
  uint32_t word = word_start_before(doc.text(), byte);
  if (doc.is_macro_file()) {
    if (auto at = directive_start(doc, byte)) return from_window(doc, *at, word, true);
  }
  std::string type;
  std::pair<uint32_t, uint32_t> skip{0, 0};
  uint32_t from = statement_start(doc.root(), word, &type, &skip);
  CursorTokens c = from_window(doc, from, word, false, skip);
  // A statement still being written is an ERROR node: its first word names it.
  if (type == "ERROR" || type == "statement") {
    uint32_t end = from;
    while (end < word && is_word_byte(doc.text()[end])) ++end;
    type = doc.text().substr(from, end - from);
    for (char &ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  c.statement = type;
  c.statement_start = from;
  c.command = command_word(doc, from, word);
  if (c.states.empty()) {
    // An unfinished statement earlier on may have swallowed the line being typed: try the line.
    uint32_t line_start = doc.lines().line_start(doc.lines().line_of(word));
    if (line_start > from) {
      c = from_window(doc, line_start, word, false);
      c.statement_start = line_start;
    }
  }
  return c;
}

CursorTokens Completer::tokens_after_prefix(const Document &doc, uint32_t byte) const {
  uint32_t word = word_start_before(doc.text(), byte);
  if (doc.is_macro_file()) {
    if (auto at = directive_start(doc, byte)) return from_window(doc, *at, word, true);
  }
  return from_window(doc, 0, word, false);
}

std::vector<TSSymbol> Completer::value_tokens(TSStateId state, TSSymbol option) const {
  const TSLanguage *model = grammars_.model.language;
  TSStateId after_word = ts_language_next_state(model, state, option);
  if (after_word == 0) return {};
  TSStateId after_equals = ts_language_next_state(model, after_word, equals_);
  if (after_equals == 0) return {};
  std::vector<TSSymbol> tokens = tokens_in_states(model, {after_equals});
  std::erase_if(tokens, [&](TSSymbol t) { return is_comment_token(model, t); });
  return tokens;
}

std::string Completer::token_text(const TSLanguage *language, TSSymbol symbol) const {
  const Grammar &g = language == grammars_.macro.language ? grammars_.macro : grammars_.model;
  if (const std::string *word = g.keywords->word_of(symbol)) return *word;
  const char *name = ts_language_symbol_name(language, symbol);
  if (ts_language_symbol_type(language, symbol) == TSSymbolTypeAnonymous) return name;
  return std::string("<") + name + ">";
}

bool Completer::is_name_keyword(TSSymbol symbol) const {
  return std::binary_search(name_keywords_.begin(), name_keywords_.end(), symbol);
}

ValueText Completer::value_text(const std::vector<TSSymbol> &values) const {
  const TSLanguage *model = grammars_.model.language;
  bool name = std::binary_search(values.begin(), values.end(), identifier_);
  std::vector<std::string> words, kinds;
  std::string placeholder;
  bool parenthesised = false, bracketed = false;
  for (TSSymbol t : values) {
    if (const std::string *w = grammars_.model.keywords->word_of(t)) {
      // Where a name may stand, the keywords that are also names are names.
      if (!(name && is_name_keyword(t))) words.push_back(*w);
      continue;
    }
    std::string_view token = ts_language_symbol_name(model, t);
    const char *kind = token == "identifier"      ? "a name"
                       : token == "int_number"    ? "an integer"
                       : token == "float_number"  ? "a number"
                       : token == "quoted_string" ? "a quoted string"
                       : token == "date"          ? "a date"
                       : token == "tex_name"      ? "a TeX name"
                       : token == "("             ? "a list in parentheses"
                       : token == "["             ? "a list in brackets"
                                                  : nullptr;  // a sign before a number
    if (!kind) continue;
    parenthesised = parenthesised || token == "(";
    bracketed = bracketed || token == "[";
    // A number also covers the integers.
    if (token == "float_number") std::erase(kinds, std::string("an integer"));
    if (token == "int_number" && std::count(kinds.begin(), kinds.end(), "a number")) continue;
    kinds.push_back(kind);
  }
  if (name && parenthesised && std::count(kinds.begin(), kinds.end(), "a number")) {
    kinds = {"an expression"};  // its words are the functions it may call
    words.clear();
    parenthesised = false;
  }
  ValueText out;
  // Words are listed while few; of a longer list, the first ones and how many more.
  constexpr size_t kWordsListed = 6;
  std::vector<std::string> parts = kinds;
  for (size_t i = 0; i < words.size() && i < kWordsListed; ++i) parts.push_back("`" + words[i] + "`");
  if (words.size() > kWordsListed)
    parts.push_back("one of " + std::to_string(words.size() - kWordsListed) + " other words");
  for (size_t i = 0; i < parts.size(); ++i)
    out.phrase += (i == 0 ? "" : i + 1 == parts.size() ? " or " : ", ") + parts[i];
  if (kinds.empty() && !words.empty() && words.size() <= kWordsListed) {
    out.snippet = "${1|";
    for (size_t i = 0; i < words.size(); ++i) out.snippet += (i ? "," : "") + words[i];
    out.snippet += "|}";
    return out;
  }
  std::string first = kinds.empty() ? "value" : kinds.front().substr(kinds.front().find(' ') + 1);
  if (kinds.size() == 1 && parenthesised) return {out.phrase, "(${1:values})"};
  if (kinds.size() == 1 && bracketed) return {out.phrase, "[${1:values}]"};
  if (parenthesised || bracketed) first = "value";
  out.snippet = "${1:" + first + "}";
  return out;
}

std::vector<CompletionItem> Completer::complete(const Document &doc, uint32_t byte,
                                                const NameIndex &names) const {
  CursorTokens c = tokens_at(doc, byte);
  std::vector<CompletionItem> items;
  const bool macro = c.language == grammars_.macro.language;
  const Grammar &g = macro ? grammars_.macro : grammars_.model;
  bool names_allowed = false;
  // Right after "=" the words are the values an option takes.
  uint32_t before = c.word_start;
  while (before > 0 && std::isspace(static_cast<unsigned char>(doc.text()[before - 1]))) --before;
  const bool after_equals = before > 0 && doc.text()[before - 1] == '=';
  for (TSSymbol symbol : c.tokens) {
    if (!macro && symbol == identifier_) {
      names_allowed = true;
      continue;
    }
    const std::string *word = g.keywords->word_of(symbol);
    if (!word) continue;  // punctuation, numbers, strings: nothing to complete
    // Where a name may stand, a keyword that is also a name is offered only if declared.
    if (!macro && std::binary_search(name_keywords_.begin(), name_keywords_.end(), symbol) &&
        std::binary_search(c.tokens.begin(), c.tokens.end(), identifier_))
      continue;
    CompletionItem item{*word, macro ? ItemKind::directive : ItemKind::keyword, *word, {}, {}};
    if (!macro) {
      std::vector<TSSymbol> values;
      for (TSStateId state : c.states)
        if (values.empty()) values = value_tokens(state, symbol);
      item.kind = after_equals ? ItemKind::value : kind_of_token(c.language, symbol, !values.empty());
      if (!values.empty()) {
        item.insert = *word + " = ";
        item.snippet = *word + " = " + value_text(values).snippet;
      }
      if (item.kind == ItemKind::option && !c.command.empty()) item.detail = "option of " + c.command;
    }
    items.push_back(std::move(item));
  }
  if (names_allowed) {
    // Names by kind: shock blocks list exogenous names; a name at a statement's start begins an
    // assignment, which gives a parameter its value.
    bool exogenous_only = c.statement == "shocks" || c.statement == "mshocks";
    bool parameters_only = c.statement.empty();
    // A command lists endogenous variables after its options.
    bool endogenous_only = !c.command.empty() && !declares_names(c.command) &&
                           in_command_list(doc.text(), c.statement_start, c.word_start);
    std::unordered_set<std::string_view> seen;  // the declarations live in `names` meanwhile
    seen.reserve(names.declarations().size() + names.declared_elsewhere().size());
    items.reserve(items.size() + seen.bucket_count());
    auto offer = [&](const Declaration &d, bool here) {
      if (exogenous_only && d.kind != NameKind::exogenous && d.kind != NameKind::exogenous_deterministic)
        return;
      if (parameters_only && d.kind != NameKind::parameter) return;
      if (endogenous_only && d.kind != NameKind::endogenous) return;
      if (d.kind == NameKind::local && !(here && d.statement_start <= byte && byte <= d.statement_end))
        return;
      if (seen.insert(d.name).second) items.push_back({d.name, ItemKind::name, d.name, {}, describe(d.kind)});
    };
    // In a macro file, also the names its included files declare.
    for (const Declaration &d : names.declarations()) offer(d, true);
    for (const Declaration &d : names.declared_elsewhere()) offer(d, false);
  }
  return items;
}

}  // namespace vorlane::lsp
