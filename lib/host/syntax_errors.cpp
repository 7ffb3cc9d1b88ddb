#include "syntax_errors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "candidate_check.h"
#include "edit_distance.h"
#include "parse_state.h"
#include "positions.h"
#include "syntax_text.h"
#include "token_words.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

// The declarations whose names run on to the next line when their ";" is forgotten.
constexpr const char *kDeclarations[] = {"var",       "varexo",        "varexo_det",          "parameters",
                                         "trend_var", "log_trend_var", "model_local_variable"};

class Describer {
 public:
  Describer(TSNode root, std::string_view source)
      : source_(source),
        words_(token_words(ts_tree_language(root.tree))),
        check_(candidate_check(words_.language())),
        parser_(ts_parser_new()),
        anchor_(root) {}

  // Positions are counted from `node`'s start, whose line the tree knows: a broken statement costs
  // its own length, not the file's.
  void count_lines_from(TSNode node) { anchor_ = node; }

  DiagnosticNote note_at(uint32_t byte, std::string message) const {
    LineColumn lc = locate(byte);
    DiagnosticNote note;
    note.line = lc.line;
    note.column = lc.column;
    note.message = std::move(message);
    note.byte = byte;
    return note;
  }

  Diagnostic at(uint32_t byte, uint32_t end, std::string message) const {
    LineColumn lc = locate(byte);
    Diagnostic d;
    d.line = lc.line;
    d.column = lc.column;
    d.byte = byte;
    d.end_byte = std::max(end, byte);
    d.message = std::move(message);
    return d;
  }

  std::string position(uint32_t byte) const {
    LineColumn lc = locate(byte);
    return std::to_string(lc.line) + ":" + std::to_string(lc.column);
  }
  uint32_t line_of(uint32_t byte) const { return locate(byte).line; }

  LineColumn locate(uint32_t byte) const {
    byte = std::min<uint32_t>(byte, static_cast<uint32_t>(source_.size()));
    uint32_t from = ts_node_start_byte(anchor_), row = ts_node_start_point(anchor_).row;
    if (byte < from) from = 0, row = 0;
    row += static_cast<uint32_t>(std::count(source_.begin() + from, source_.begin() + byte, '\n'));
    size_t newline = source_.rfind('\n', byte == 0 ? 0 : byte - 1);
    uint32_t line_start =
        newline == std::string_view::npos || newline >= byte ? 0 : static_cast<uint32_t>(newline + 1);
    return {row + 1, character_column(source_, line_start, byte)};
  }

  // Whether a MISSING node is one of many tokens the parser could have taken (a name where an
  // expression may stand), rather than the one it needs (a ';', the value of an option).
  bool stands_for_more(TSNode node) const {
    return ts_node_is_named(node) && !option_of(ts_node_parent(node));
  }

  // A MISSING node: the tree says what and where.
  Diagnostic missing(TSNode node, TSNode top) const {
    uint32_t byte = ts_node_start_byte(node);
    if (!words_.macro()) byte = end_before_comments(source_, byte, ts_node_start_byte(top));
    std::string prev(token_before(source_, byte, ts_node_start_byte(top)));
    const char *type = ts_node_type(node);
    TSSymbol symbol = ts_node_symbol(node);
    std::string what = words_.describe(symbol);
    if (what.empty()) what = std::string("'") + type + "'";
    std::string message = "expected " + what;
    if (auto option = option_of(ts_node_parent(node)); option && ts_node_is_named(node))
      message += " for '" + *option + "'";
    else if (!prev.empty())
      message += " after '" + printable_excerpt(prev) + "'";
    Diagnostic d = at(byte, byte, message);
    // Punctuation is written as it reads: inserting it mends.
    if (!ts_node_is_named(node)) d.insert = type;
    return d;
  }

  // The first token of `unit` (a statement, or an entry of the block `top`) that the parser could
  // not take, found by parsing the unit's text again; nothing when the parse does not say.
  std::optional<Diagnostic> rejected(TSNode top, TSNode unit) const {
    uint32_t top_start = ts_node_start_byte(top), unit_start = ts_node_start_byte(unit);
    // The statement's text runs to the first token after it: a comment there is no token.
    uint32_t unit_end = next_token_end(source_, ts_node_end_byte(unit), !words_.macro());
    uint32_t header = unit_start > top_start ? header_end(top_start, unit_start) : top_start;
    if (unit_end - unit_start <= kWindowBytes) return rejected_in(top, header, unit_start, unit_end, false);
    // A long stretch is read in its first part; a mistake further on is most likely a block left
    // open up to the end, which its last lines show (after its opening line).
    if (auto d = rejected_in(top, header, unit_start, unit_start + kWindowBytes, true)) return d;
    size_t tail = source_.find(';', unit_end - kTailBytes);
    if (tail == std::string_view::npos || tail + 1 >= unit_end) return std::nullopt;
    if (unit_start == top_start) header = header_end(top_start, static_cast<uint32_t>(tail + 1));
    return rejected_in(top, header, static_cast<uint32_t>(tail + 1), unit_end, false);
  }

  static constexpr uint32_t kWindowBytes = 16384, kTailBytes = 2048, kCutMargin = 64;

  // The first rejected token of the text of [from, to), after the opening line [top, header) of
  // its block when `header` is past the top's start; `cut`: `to` may split a token.
  std::optional<Diagnostic> rejected_in(TSNode top, uint32_t header, uint32_t from, uint32_t to,
                                        bool cut) const {
    Window window;
    uint32_t top_start = ts_node_start_byte(top);
    if (header > top_start && from >= header) window.add(source_, top_start, header);
    window.add(source_, from, to);
    auto rejection = check_.first_rejection(parser_.get(), window.text());
    if (!rejection) return std::nullopt;
    const RejectedToken *found = &rejection->token;
    // What the parser rejects at a cut may be a token the cut split.
    if (cut && found->end + kCutMargin >= window.text().size()) return std::nullopt;
    const std::string &w = window.text();
    uint32_t start = found->before;
    while (start < found->end && is_blank(w[start])) ++start;
    // Only blanks: the end of the input, or a line end that ends a directive.
    bool at_end = start == found->end;
    bool at_file_end = at_end && found->end == w.size() && window.source_end() == source_.size();
    // The window ends inside the file: what the statement wants lies past the text parsed.
    if (at_end && found->end == w.size() && !at_file_end) return std::nullopt;
    Token t;
    t.before = window.to_source(found->before, true);
    if (!words_.macro()) t.before = end_before_comments(source_, t.before, top_start);
    t.start = at_file_end ? static_cast<uint32_t>(source_.size()) : window.to_source(start, false);
    t.end = at_end ? t.start : window.to_source(found->end, false);
    t.at_end = at_end;
    t.at_file_end = at_file_end;
    t.state = found->state;
    t.parsed = std::string_view(w).substr(0, found->before);
    t.stack = std::move(rejection->stack);
    return describe(top, t);
  }

  // Whether `text` is the start of statements: the parser takes it up to its end.
  bool starts_statements(std::string_view text) const {
    auto rejection = check_.first_rejection(parser_.get(), text);
    if (!rejection) return true;
    const RejectedToken &t = rejection->token;
    return t.end == text.size() && std::all_of(text.begin() + t.before, text.end(), is_blank);
  }

  // The note for a statement keyword read as a declared name: "model" on the line after a
  // declaration without ";". `statement` is a top-level statement without errors.
  std::optional<DiagnosticNote> swallowed_keyword(TSNode statement) {
    uint32_t start = ts_node_start_byte(statement), end = ts_node_end_byte(statement);
    // Most statements end on their first line: that is seen before anything else is looked at.
    size_t line_end = source_.find_first_of(";\n", start);
    if (line_end == std::string_view::npos || line_end >= end || source_[line_end] == ';')
      return std::nullopt;
    std::string first = command_of(source_, start);
    if (std::none_of(std::begin(kDeclarations), std::end(kDeclarations),
                     [&](const char *d) { return first == d; }))
      return std::nullopt;
    uint32_t word = static_cast<uint32_t>(line_end + 1);
    while (word < end && is_blank(source_[word])) ++word;
    uint32_t word_end = word;
    while (word_end < end && is_word_byte(source_[word_end])) ++word_end;
    std::string_view name = source_.substr(word, word_end - word);
    if (name.empty() || !words_.starts_statement(name)) return std::nullopt;
    // The declaration's first name is meant as one ("parameters" alone on its line, then "beta ...;").
    uint32_t keyword_end = start + static_cast<uint32_t>(first.size());
    if (end_before_comments(source_, static_cast<uint32_t>(line_end), keyword_end) == keyword_end)
      return std::nullopt;
    // Swallowed only where the rest reads as the start of statements ("model;", not "beta gamma;").
    if (!starts_statements(source_.substr(word, end - word))) return std::nullopt;
    uint32_t missing_at = static_cast<uint32_t>(line_end);
    while (missing_at > start && is_blank(source_[missing_at - 1])) --missing_at;
    count_lines_from(statement);
    uint32_t declaration_line = line_of(start);
    return note_at(missing_at, "'" + std::string(name) + "' on line " + std::to_string(line_of(word)) +
                                   " was read as a declared name because line " +
                                   std::to_string(declaration_line) + " has no ';'");
  }

 private:
  struct Token {
    uint32_t before = 0, start = 0, end = 0;
    bool at_end = false;       // the token is a line end or the end of the file
    bool at_file_end = false;  // the end of the file
    TSStateId state = 0;
    std::string_view parsed;          // the text the parser took before the token
    std::optional<StateStack> stack;  // the parser's stack there, when the log tells it
  };

  // Whether the parser takes `written` after `t.parsed`. A state shared by many contexts lists
  // the look-aheads of all its reductions; only a parse says which of them fit here.
  bool takes(const Token &t, const std::string &written) const {
    // Too long to parse once per token, or the tree's tries are spent (a file of many errors): kept.
    if (t.parsed.size() > kTriedPrefixBytes || tries_left_ == 0) return true;
    --tries_left_;
    std::string text = std::string(t.parsed) + " " + written;
    auto found = first_rejected_token(parser_.get(), words_.language(), text);
    return !found || found->before > t.parsed.size();
  }

  // The tokens that may follow where the parser stopped: those it shifts, and those of its
  // reductions that the stack takes on to a shift. Where the stack is unknown (several versions
  // ran), a parse confirms them when there are few enough to try.
  std::vector<TSSymbol> expected_tokens(const Token &t) const {
    std::vector<TSSymbol> tokens = tokens_in_states(words_.language(), {t.state});
    if (t.stack) {
      std::erase_if(tokens, [&](TSSymbol s) { return !check_.accepts(*t.stack, s); });
      return tokens;
    }
    if (tokens.size() > kTriedAtMost) return tokens;
    std::vector<TSSymbol> kept;
    for (TSSymbol s : tokens) {
      if (ts_language_next_state(words_.language(), t.state, s) != 0) {
        kept.push_back(s);
        continue;
      }
      std::optional<std::string> sample = sample_of(s);
      if (!sample || takes(t, *sample)) kept.push_back(s);
    }
    return kept;
  }
  static constexpr size_t kTriedAtMost = 40, kTriedPrefixBytes = 8192, kTriesPerTree = 400;
  mutable size_t tries_left_ = kTriesPerTree;

  // A text the lexer reads as token `symbol`, to try it; nothing for a token no one writes.
  std::optional<std::string> sample_of(TSSymbol symbol) const {
    if (const std::string *word = words_.keyword(symbol)) return *word;
    const char *name = ts_language_symbol_name(words_.language(), symbol);
    if (!name || words_.describe(symbol).empty()) return std::nullopt;
    if (ts_language_symbol_type(words_.language(), symbol) == TSSymbolTypeAnonymous) return name;
    static const std::pair<const char *, const char *> kSamples[] = {
        {"identifier", "x"}, {"int_number", "1"}, {"float_number", "1.5"}, {"number", "1"}};
    for (const auto &[type, text] : kSamples)
      if (std::strcmp(name, type) == 0) return text;
    if (std::strcmp(name, "quoted_string") == 0) return words_.macro() ? "\"s\"" : "'s'";
    return std::nullopt;
  }

  // "shocks; end;": a block needs an entry, so its "end" is read as the first entry's name and the
  // parser stumbles after it (or, in a model block, waits for the end to the end of the file).
  std::optional<Diagnostic> empty_block(TSNode top) const {
    if (words_.macro()) return std::nullopt;
    uint32_t top_start = ts_node_start_byte(top), top_end = ts_node_end_byte(top);
    uint32_t header = header_end(top_start, top_end);
    if (header == top_start) return std::nullopt;
    uint32_t word_end = next_token_end(source_, header, true);
    uint32_t word = word_end;
    while (word > header && is_word_byte(source_[word - 1])) --word;
    if (word_end > top_end || lower_case(source_.substr(word, word_end - word)) != "end") return std::nullopt;
    uint32_t after = next_token_end(source_, word_end, true);
    if (after == word_end || source_[after - 1] != ';') return std::nullopt;
    std::string command = command_of(source_, top_start);
    return at(word, word_end, "the " + command + " block is empty: it needs an entry before 'end;'");
  }

  // Where the opening line of the block at `start` ends: after its first ";" outside parentheses.
  uint32_t header_end(uint32_t start, uint32_t limit) const {
    int depth = 0;
    for (uint32_t i = start; i < limit; ++i) {
      char c = source_[i];
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c == ';' && depth <= 0) return i + 1;
    }
    return start;
  }

  int paren_depth(uint32_t start, uint32_t end) const {
    int depth = 0;
    for (uint32_t i = start; i < end; ++i) depth += source_[i] == '(' ? 1 : source_[i] == ')' ? -1 : 0;
    return depth;
  }

  // The option an option node sets: the word before its "=".
  std::optional<std::string> option_of(TSNode node) const {
    if (ts_node_is_null(node)) return std::nullopt;
    std::string_view text =
        source_.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node));
    size_t n = 0;
    while (n < text.size() && is_word_byte(text[n])) ++n;
    size_t eq = n;
    while (eq < text.size() && is_blank(text[eq])) ++eq;
    if (n == 0 || eq >= text.size() || text[eq] != '=') return std::nullopt;
    return lower_case(text.substr(0, n));
  }

  Diagnostic describe(TSNode top, const Token &t) const {
    uint32_t top_start = ts_node_start_byte(top);
    std::string command = command_of(source_, top_start);
    std::vector<TSSymbol> tokens = expected_tokens(t);
    std::vector<std::string> expected;
    std::unordered_set<std::string> listed;  // several tokens may read alike ("a number")
    std::vector<std::string_view> keywords;
    for (TSSymbol s : tokens) {
      std::string w = words_.describe(s);
      if (!w.empty() && listed.insert(w).second) expected.push_back(w);
      if (const std::string *k = words_.keyword(s)) keywords.push_back(*k);
    }
    auto expects = [&](const char *w) {
      return std::find(expected.begin(), expected.end(), w) != expected.end();
    };
    std::string_view found = source_.substr(t.start, t.end - t.start);
    // A word with letters beyond ASCII ("périodes", "ρ") is named whole, as its writer reads it.
    uint32_t found_end = t.at_end ? t.end : std::max(t.end, word_end_beyond_ascii(t.start));
    bool beyond_ascii = found_end > t.end;
    if (beyond_ascii) found = source_.substr(t.start, found_end - t.start);
    const char *ascii_hint = beyond_ascii ? "; names are made of ASCII letters, digits and '_'" : "";
    std::string prev(token_before(source_, t.before, top_start));
    bool word = !found.empty() && (std::isalpha(static_cast<unsigned char>(found[0])) || found[0] == '_');
    std::string opened = "the " + command + " block opened at " + position(top_start);

    // "end" with no block open reads as a name, and the parser stumbles only after it.
    if (command == "end" && ts_node_is_error(top) && !words_.macro())
      return at(top_start, top_start + 3, "'end;' closes no open block");
    if (auto d = empty_block(top)) return *d;
    if (t.at_file_end && words_.macro()) {
      const char *close = command == "@#for"              ? "@#endfor"
                          : command.rfind("@#if", 0) == 0 ? "@#endif"
                                                          : nullptr;
      if (close) {
        Diagnostic d = at(t.start, t.start, "the " + command + " block has no '" + close + "'");
        d.notes.push_back(note_at(top_start, "the " + command + " block was opened here"));
        return d;
      }
    }
    if (t.at_file_end && expects("'end'")) {
      Diagnostic d = at(t.start, t.start, "the " + command + " block has no 'end;'");
      d.notes.push_back(note_at(top_start, "the " + command + " block was opened here"));
      return d;
    }
    if (expects("';'") && !prev.empty() && (t.at_end || line_of(t.start) > line_of(t.before))) {
      Diagnostic d = at(t.before, t.before, "expected ';' after '" + printable_excerpt(prev) + "'");
      d.insert = ";";
      return d;
    }
    if (words_.macro() && prev == "@#" && word) {
      std::string directive(found);
      if (directive == "endif" || directive == "endfor" || directive == "else" || directive == "elseif")
        return at(t.start - 2, t.end, "'@#" + directive + "' closes no open block");
      Diagnostic d = at(t.start - 2, t.end, "unknown directive '@#" + directive + "'");
      suggest(d, found, keywords);
      if (!d.replace.empty()) {
        d.message.replace(d.message.rfind("'" + d.replace + "'"), d.replace.size() + 2,
                          "'@#" + d.replace + "'");
        d.replace = "@#" + d.replace;
      }
      return d;
    }
    if (auto d = unclosed_quote(top_start, t, found)) return *d;
    // A statement's first word taken as a name, and nothing after it fits: most likely a statement
    // keyword misspelt ("stoch_simull(order = 1);").
    if (auto d = misspelt_statement(top_start, t)) return *d;
    // Inside a command's parentheses, after "(" or ",", where only keywords may come: an option.
    bool option_place = !words_.macro() && paren_depth(top_start, t.start) > 0 &&
                        (prev == "(" || prev == ",") && !keywords.empty() &&
                        keywords.size() == expected.size();
    if (option_place) {
      if (!word)
        return at(t.start, found_end, "expected an option of " + command + found_text(t, found) + ascii_hint);
      Diagnostic d =
          at(t.start, found_end, "unknown option '" + std::string(found) + "' of " + command + ascii_hint);
      suggest(d, found, keywords);
      return d;
    }
    std::string what;
    if (expected.size() <= 5) {
      // The block's end comes last: "'var', 'corr' or 'end;' closing ...".
      auto end = std::find(expected.begin(), expected.end(), "'end'");
      if (end != expected.end()) {
        expected.erase(end);
        expected.push_back("'end;' closing " + opened);
      }
      what = join_alternatives(expected);
    } else if (expects("'end'")) {
      what = "an entry of the " + command + " block, or 'end;' closing " + opened;
    } else if (auto operators = with_operators(expected)) {
      what = *operators;
    } else if (!words_.macro() && keywords.size() * 2 > words_.statement_keywords().size() &&
               words_.statement_keywords().size() > 20) {
      what = "a statement";
    } else if (expects("a name") && (expects("a number") || expects("an integer value")) && expects("'('")) {
      what = "an expression";
    } else if (expects("a name") && (expects("a number") || expects("an integer value"))) {
      what = expects("a number") ? "a number or a name" : "an integer value or a name";  // an option's value
    } else if (expects("a name")) {
      what = "a name";
    } else {
      what = "one of " + std::to_string(expected.size()) + " tokens";
    }
    if (t.at_end && !prev.empty())
      return at(t.before, t.before, "expected " + what + " after '" + printable_excerpt(prev) + "'");
    Diagnostic d = at(t.start, found_end, "expected " + what + found_text(t, found) + ascii_hint);
    if (word) suggest(d, found, keywords);
    return d;
  }

  // A rejected word glued to the quote before it ("'rbc_steady"): that quote opens a string, so the
  // string that it seems to close was left open, and ran on (across lines, as strings may) to it.
  // Reported at the quote left open.
  std::optional<Diagnostic> unclosed_quote(uint32_t top_start, const Token &t, std::string_view found) const {
    bool word = !found.empty() && (std::isalpha(static_cast<unsigned char>(found[0])) || found[0] == '_');
    if (words_.macro()) return std::nullopt;
    // A quote with no other after it: the lexer takes it alone.
    if (found == "'" && source_.find('\'', t.start + 1) == std::string_view::npos)
      return at(t.start, t.start + 1, "the quote opened here is never closed");
    if (!word || t.before != t.start || t.before < top_start + 2 || source_[t.before - 1] != '\'')
      return std::nullopt;
    size_t open = source_.rfind('\'', t.before - 2);
    if (open == std::string_view::npos || open < top_start) return std::nullopt;
    auto quote = static_cast<uint32_t>(open);
    return at(quote, quote + 1,
              "the quote opened here is not closed: the string runs on to the quote before '" +
                  printable_excerpt(found) + "' on line " + std::to_string(line_of(t.start)));
  }

  // Where the word at `start` ends when it holds bytes beyond ASCII (UTF-8 letters), else `start`:
  // the lexer stops at the first such byte.
  uint32_t word_end_beyond_ascii(uint32_t start) const {
    uint32_t end = start;
    bool beyond = false;
    for (; end < source_.size(); ++end) {
      auto c = static_cast<unsigned char>(source_[end]);
      if (c >= 0x80)
        beyond = true;
      else if (!is_word_byte(source_[end]))
        break;
    }
    return beyond ? end : start;
  }

  // "unknown statement 'stoch_simull'; did you mean 'stoch_simul'?" when the parser took only the
  // first word of the statement at `start`, and that word is close to a statement keyword.
  std::optional<Diagnostic> misspelt_statement(uint32_t start, const Token &t) const {
    if (words_.macro()) return std::nullopt;
    uint32_t end = start;
    while (end < source_.size() && is_word_byte(source_[end])) ++end;
    std::string_view word = source_.substr(start, end - start);
    // A name of one or two letters ("dy") is more likely a name than a keyword typed wrong.
    if (word.size() < 3 || t.before != end || words_.starts_statement(word)) return std::nullopt;
    std::optional<std::string> close = closest_word(word, words_.statement_keywords());
    if (!close) return std::nullopt;
    Diagnostic d =
        at(start, end, "unknown statement '" + std::string(word) + "'; did you mean '" + *close + "'?");
    d.replace = *close;
    return d;
  }

  // "an operator, ',' or ';'" for a list of mostly operators (what may follow an operand).
  static std::optional<std::string> with_operators(const std::vector<std::string> &expected) {
    // The model's postfix markers ("x |e") stand where a binary operator may.
    static const char *const kOperators[] = {"'+'",  "'-'",  "'*'",  "'/'",  "'^'",  "'<'",  "'>'",
                                             "'<='", "'>='", "'=='", "'!='", "'&&'", "'||'", "'|'",
                                             "'&'",  "':'",  "'|e'", "'|x'", "'|p'"};
    std::vector<std::string> others{"an operator"};
    size_t operators = 0;
    for (const std::string &w : expected) {
      if (std::find(std::begin(kOperators), std::end(kOperators), w) != std::end(kOperators))
        ++operators;
      else
        others.push_back(w);
    }
    if (operators < 3 || others.size() > 5) return std::nullopt;
    return join_alternatives(others);
  }

  static std::string found_text(const Token &t, std::string_view found) {
    if (t.at_end) return t.at_file_end ? " at the end of the file" : " at the end of the line";
    return ", found '" + printable_excerpt(found) + "'";
  }

  static void suggest(Diagnostic &d, std::string_view found,
                      const std::vector<std::string_view> &candidates) {
    if (auto close = closest_word(found, candidates)) {
      d.message += "; did you mean '" + *close + "'?";
      d.replace = *close;
    }
  }

  std::string_view source_;
  const TokenWords &words_;
  const CandidateCheck &check_;
  // The parser of the broken statements, the tree's own: a parser kept between trees holds on to
  // what its pools grew to, which a leak checker run after each tree (the fuzzers') takes for a leak.
  ParserHandle parser_;
  TSNode anchor_;
};

// The node of `chain` (innermost first, `site` before its ancestors, none above the top-level
// statement) that starts right after a ";" inside the statement: the broken entry of a block.
TSNode broken_entry(TSNode site, const std::vector<TSNode> &chain, std::string_view source) {
  TSNode top = chain.size() >= 2 ? chain[1] : site;
  uint32_t top_start = ts_node_start_byte(top);
  auto after_semicolon = [&](TSNode n) {
    uint32_t at = ts_node_start_byte(n);
    while (at > top_start && is_blank(source[at - 1])) --at;
    return at > top_start && source[at - 1] == ';';
  };
  if (after_semicolon(site)) return site;
  for (size_t i = chain.size(); i-- > 2;)
    if (after_semicolon(chain[i])) return chain[i];
  return top;
}

// Whether `node` ends with "end;" (or "end"): a whole block.
bool ends_block(TSNode node, std::string_view source) {
  uint32_t end = ts_node_end_byte(node), start = ts_node_start_byte(node);
  std::string_view text = source.substr(start, end - start);
  while (!text.empty() && (text.back() == ';' || is_blank(text.back()))) text.remove_suffix(1);
  return text.size() > 3 && lower_case(text.substr(text.size() - 3)) == "end" &&
         !is_word_byte(text[text.size() - 4]);
}

// The message of an error the parse log could not place.
Diagnostic fallback(const Describer &describer, TSNode node, std::string_view source) {
  uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
  if (!ts_node_is_error(node))
    return describer.at(start, end, std::string("missing keyword in '") + ts_node_type(node) + "'");
  return describer.at(start, end,
                      "unexpected '" + printable_excerpt(source.substr(start, end - start)) + "'");
}

}  // namespace

SyntaxErrors find_syntax_errors(TSNode root, std::string_view source, size_t limit, const PlaceOf &place_of) {
  SyntaxErrors out;
  if (!ts_node_has_error(root)) return out;
  Describer describer(root, source);
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  if (!ts_tree_cursor_goto_first_child(c)) return out;
  std::vector<TSNode> chain{root};  // the ancestors of the cursor's node
  uint32_t reported_until = 0;      // the end of the last statement or entry reported
  std::optional<DiagnosticNote> swallowed;

  // An "end;" after an error and before the next whole block most likely closes a block whose
  // opening went wrong: that block's rest, not an error of its own.
  bool stray_end_expected = false;
  std::unordered_set<uint64_t> places;  // the original places reported, with `place_of`
  auto over_limit = [&](uint32_t byte) {
    if (!place_of) return out.shown.size() >= limit;
    if (out.shown.size() >= limit * kRepeatsPerPlace) return true;
    uint64_t place = place_of(byte);
    if (places.count(place)) return false;
    if (places.size() >= limit) return true;
    places.insert(place);
    return false;
  };
  auto report = [&](TSNode site, bool missing) {
    if (ts_node_start_byte(site) < reported_until) return;  // the rest of a broken statement
    if (chain.size() == 1 && stray_end_expected && command_of(source, ts_node_start_byte(site)) == "end")
      return;
    stray_end_expected = true;
    TSNode top = chain.size() >= 2 ? chain[1] : site;
    TSNode unit = broken_entry(site, chain, source);
    reported_until = std::max(ts_node_end_byte(unit), ts_node_start_byte(site) + 1);
    // A recovery that skipped lines lost the block's thread: what follows in it is fallout.
    if (ts_node_is_error(site) && ts_node_end_point(site).row > ts_node_start_point(site).row)
      reported_until = std::max(reported_until, ts_node_end_byte(top));
    if (over_limit(ts_node_start_byte(unit))) {
      ++out.not_shown;
      return;
    }
    describer.count_lines_from(top);
    std::optional<Diagnostic> d;
    // A missing name or value stands for whatever the parser would have taken there, which the
    // log tells; a missing punctuation mark or an option's value is said as the tree has it.
    bool said_by_tree = missing && !describer.stands_for_more(site);
    if (said_by_tree) d = describer.missing(site, top);
    if (!d) d = describer.rejected(top, unit);
    if (!d && missing) d = describer.missing(site, top);
    if (!d) d = fallback(describer, site, source);
    if (swallowed) d->notes.push_back(*std::exchange(swallowed, std::nullopt));
    out.shown.push_back(std::move(*d));
  };

  for (;;) {
    TSNode node = ts_tree_cursor_current_node(c);
    bool enter = false;
    if (ts_node_is_missing(node)) {
      report(node, true);
    } else if (ts_node_is_error(node) || (ts_node_has_error(node) && !any_child_has_error(node))) {
      // The outermost ERROR says it all; an error in no visible child is a missing keyword, a
      // hidden token that no tree walk shows.
      report(node, false);
    } else if (ts_node_has_error(node)) {
      enter = true;
    } else if (chain.size() == 1) {
      if (auto note = describer.swallowed_keyword(node)) swallowed = note;
    }
    if (chain.size() == 1 && !ts_node_has_error(node) && ends_block(node, source)) stray_end_expected = false;
    if (enter && ts_tree_cursor_goto_first_child(c)) {
      chain.push_back(node);
      continue;
    }
    while (!ts_tree_cursor_goto_next_sibling(c)) {
      if (chain.size() == 1) return out;
      ts_tree_cursor_goto_parent(c);
      chain.pop_back();
    }
  }
}

}  // namespace vorlane
