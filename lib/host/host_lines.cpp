#include "host_lines.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "candidate_check.h"
#include "parse_state.h"
#include "per_language.h"
#include "token_words.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

bool is_letter(char c) { return is_ascii_letter(c); }

char ascii_lower(char c) { return is_ascii_letter(c) ? static_cast<char>(c | 0x20) : c; }

// The bytes at which a model statement's scan stops to look: quotes, comments, brackets, ";".
constexpr std::array<bool, 256> kStatementStops = [] {
  std::array<bool, 256> stops{};
  for (unsigned char c : std::string_view("'$%/;()[]")) stops[c] = true;
  return stops;
}();

// The keyword tokens that may begin a statement at the top level.
std::vector<TSSymbol> statement_tokens(TSParser *parser, const TSLanguage *language) {
  std::vector<TSSymbol> out;
  for (TSSymbol s : tokens_in_states(language, states_at_end(parser, language, "")))
    if (token_words(language).keyword(s)) out.push_back(s);
  return out;
}

// "end" in any case: the word that closes the blocks of both languages.
bool is_end(std::string_view word) {
  return word.size() == 3 && ascii_lower(word[0]) == 'e' && ascii_lower(word[1]) == 'n' &&
         ascii_lower(word[2]) == 'd';
}

// A host construct runs over at most this many lines: so that a text of unclosed `if` lines is read
// in linear time, each scanning this far.
constexpr size_t kMaxHostConstructLines = 500;

// The host language's words that open a block closed by its own "end".
constexpr std::string_view kHostBlockWords[] = {"for", "if", "parfor", "switch", "try", "while"};

bool opens_host_block(std::string_view word) {
  return std::find(std::begin(kHostBlockWords), std::end(kHostBlockWords), word) != std::end(kHostBlockWords);
}

}  // namespace

void WordSet::insert(std::string_view lower_word) {
  if (lower_word.empty()) return;
  if (by_length_.size() <= lower_word.size()) by_length_.resize(lower_word.size() + 1);
  by_length_[lower_word.size()].push_back(lower_word);
}

bool WordSet::contains(std::string_view word) const {
  if (word.empty() || word.size() >= by_length_.size()) return false;
  char first = ascii_lower(word[0]);
  for (std::string_view w : by_length_[word.size()]) {
    if (w[0] != first) continue;
    size_t i = 1;
    while (i < w.size() && w[i] == ascii_lower(word[i])) ++i;
    if (i == w.size()) return true;
  }
  return false;
}

namespace {

// The statement keywords whose statement opens a block (`blocks`), and among them those whose first
// entry may be called "end" (`entry_named_end`). After a statement of the top level every statement
// keyword may follow; after the header of a block ("model;") only the block's entries or its "end"
// may: a sample of the statement tokens tells the two apart.
void read_blocks(TSParser *parser, const TSLanguage *language, WordSet &blocks, WordSet &entry_named_end) {
  const TokenWords &words = token_words(language);
  std::vector<TSSymbol> tokens = statement_tokens(parser, language);
  std::vector<TSSymbol> sample;
  for (size_t i = 0; i < tokens.size(); i += std::max<size_t>(1, tokens.size() / 8))
    sample.push_back(tokens[i]);
  const CandidateCheck &check = candidate_check(language);
  const TSSymbol identifier = ts_language_symbol_for_name(language, "identifier", 10, true);
  std::vector<TSSymbol> end_tokens;
  for (TSSymbol s = 0; s < ts_language_symbol_count(language); ++s)
    if (const std::string *word = words.keyword(s); word && *word == "end") end_tokens.push_back(s);
  auto accepts_any = [&](const StateStack &stack, const std::vector<TSSymbol> &any) {
    return std::any_of(any.begin(), any.end(), [&](TSSymbol s) { return check.accepts(stack, s); });
  };
  for (std::string_view word : words.statement_keywords()) {
    std::optional<StateStack> stack;
    // A header with the arguments some blocks require (model_replace, pac_target_info).
    for (const char *header : {";", "(x);", "('x');"})
      if (!stack) stack = check.stack_at_end(parser, std::string(word) + header);
    if (!stack ||
        std::all_of(sample.begin(), sample.end(), [&](TSSymbol s) { return check.accepts(*stack, s); }))
      continue;
    blocks.insert(word);
    // An entry that begins with a name may be called "end" where the keyword cannot close the block.
    if (!accepts_any(*stack, end_tokens) && check.accepts(*stack, identifier)) entry_named_end.insert(word);
  }
}

// Whether, at the end of `text`, only the tokens named `allowed` (and comments) may come next: a
// keyword read there as a name ("beta", "dr") is followed by what follows a name.
bool only_followed_by(TSParser *parser, const TSLanguage *language, std::string_view text,
                      std::initializer_list<std::string_view> allowed) {
  const CandidateCheck &check = candidate_check(language);
  std::optional<StateStack> stack = check.stack_at_end(parser, text);
  if (!stack) return false;
  std::vector<TSSymbol> next = tokens_in_states(language, {stack->back()});
  return std::all_of(next.begin(), next.end(), [&](TSSymbol s) {
    std::string_view name = ts_language_symbol_name(language, s);
    // The extras (comments) may follow any token.
    return std::find(allowed.begin(), allowed.end(), name) != allowed.end() || name == "line_comment" ||
           name == "block_comment" || !check.accepts(*stack, s);
  });
}

// The statement keywords but those that are names too ("beta", "gamma") and begin a statement
// only as the name of an assignment or a dotted statement: "=" or "." must follow them.
WordSet read_statement_keywords(TSParser *parser, const TSLanguage *language) {
  WordSet out;
  for (std::string_view word : token_words(language).statement_keywords())
    if (!only_followed_by(parser, language, word, {"=", "."})) out.insert(word);
  return out;
}

// The words of the dotted statements (`x.prior(...)`, `x.options(...)`): the keywords that may
// follow "x." but those read there as the name of a subsample (`oo_.dr = ...` is no statement of
// the language), which only "." may follow.
WordSet read_dotted_words(TSParser *parser, const TSLanguage *language) {
  const TokenWords &words = token_words(language);
  WordSet out;
  for (TSSymbol s : tokens_in_states(language, states_at_end(parser, language, "x.")))
    if (const std::string *word = words.keyword(s);
        word && !only_followed_by(parser, language, "x." + *word, {"."}))
      out.insert(*word);
  return out;
}

}  // namespace

HostLineWords::HostLineWords(const TSLanguage *language) {
  ParserHandle parser(ts_parser_new());
  dotted_ = read_dotted_words(parser.get(), language);
  read_blocks(parser.get(), language, blocks_, entry_named_end_);
  statements_ = read_statement_keywords(parser.get(), language);
}

bool HostLineWords::starts_statement(std::string_view word) const { return statements_.contains(word); }
bool HostLineWords::opens_block(std::string_view word) const { return blocks_.contains(word); }
bool HostLineWords::first_entry_may_be_end(std::string_view word) const {
  return entry_named_end_.contains(word);
}
bool HostLineWords::follows_dot(std::string_view word) const { return dotted_.contains(word); }

const HostLineWords &host_line_words(const TSLanguage *language) {
  return built_once_for<HostLineWords>(language);
}

namespace {

// One pass over the text: the model language's statements and blocks, and the host lines between
// them. Comments and strings of both languages are skipped where their delimiters cannot be
// anything else.
class Recogniser {
 public:
  Recogniser(const HostLineWords &words, std::string_view text) : words_(words), text_(text) {}

  std::vector<HostLine> run() {
    size_t i = 0;
    while ((i = skip_gaps(i)) < text_.size()) {
      if (at_line_start(i) && is_letter(text_[i])) {
        if (std::optional<HostLine> line = host_line_at(i)) {
          lines_.push_back(*line);
          i = line->end;
          continue;
        }
      }
      i = top_level_statement_end(i);
    }
    return std::move(lines_);
  }

 private:
  char at(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // Past a name that may hold interpolations of the macro language (`y_@{s}`), in a macro file's
  // own text.
  size_t name_end(size_t i) const {
    for (;;) {
      i = word_end(i);
      if (at(i) != '@' || at(i + 1) != '{') return i;
      size_t close = text_.find('}', i);
      if (close == std::string_view::npos) return text_.size();
      i = close + 1;
    }
  }

  size_t word_end(size_t i) const {
    while (i < text_.size() && is_word_byte(text_[i])) ++i;
    return i;
  }

  size_t skip_blanks(size_t i) const {
    while (at(i) == ' ' || at(i) == '\t') ++i;
    return i;
  }

  size_t line_end(size_t i) const {
    size_t end = text_.find('\n', i);
    return end == std::string_view::npos ? text_.size() : end;
  }

  bool at_line_start(size_t i) const {
    while (i > 0 && (text_[i - 1] == ' ' || text_[i - 1] == '\t')) --i;
    return i == 0 || text_[i - 1] == '\n';
  }

  bool line_comment_at(size_t i) const { return at(i) == '%' || (at(i) == '/' && at(i + 1) == '/'); }

  // Past a block comment "/* ... */" at `i` (to the end of the text when it is not closed).
  size_t block_comment_end(size_t i) const {
    size_t close = text_.find("*/", i + 2);
    return close == std::string_view::npos ? text_.size() : close + 2;
  }

  // Past blanks, line ends, comments and macro directives ("@#..." lines).
  size_t skip_gaps(size_t i) const {
    for (;;) {
      char c = at(i);
      if (is_blank(c) && i < text_.size()) {
        ++i;
      } else if (line_comment_at(i) || (c == '@' && at(i + 1) == '#')) {
        i = line_end(i);
      } else if (c == '/' && at(i + 1) == '*') {
        i = block_comment_end(i);
      } else {
        return i;
      }
    }
  }

  // Past a model-language quoted string or TeX name opened at `i` (single quotes, dollars; no
  // escapes, may span lines).
  size_t quoted_end(size_t i) const {
    size_t close = text_.find(text_[i], i + 1);
    return close == std::string_view::npos ? text_.size() : close + 1;
  }

  // Past the model statement that begins at `i`: its ";" outside brackets, strings and comments.
  size_t statement_end(size_t i) const {
    int depth = 0;
    while (i < text_.size()) {
      char c = text_[i];
      if (!kStatementStops[static_cast<unsigned char>(c)]) {
        ++i;
      } else if (c == '\'' || c == '$') {
        i = quoted_end(i);
      } else if (line_comment_at(i)) {
        i = line_end(i);
      } else if (c == '/' && at(i + 1) == '*') {
        i = block_comment_end(i);
      } else {
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
        ++i;
        if (c == ';' && depth == 0) return i;
      }
    }
    return i;
  }

  // Past a top-level statement at `i` and, for a block's header, the block up to its "end;". A line
  // the grammar's scanner takes as a native statement (it begins with none of a letter, "_" or "@")
  // runs to its line end.
  size_t top_level_statement_end(size_t i) const {
    char c = text_[i];
    if (!is_word_byte(c) && c != '@' && !(c == '[' && joint_form_at(i))) return line_end(i);
    std::string_view word = text_.substr(i, word_end(i) - i);
    i = statement_end(i);
    if (word.empty() || !words_.opens_block(word)) return i;
    // Where the body may not be empty and its entries begin with a name, "end" right after the
    // header is the name of an entry.
    bool first = words_.first_entry_may_be_end(word);
    while ((i = skip_gaps(i)) < text_.size()) {
      std::string_view entry = text_.substr(i, word_end(i) - i);
      i = statement_end(i);
      if (is_end(entry) && !first) break;
      first = false;
    }
    return i;
  }

  // `[a, b].` at `i`: the joint form of the dotted statements, not a native line.
  // As the grammar's scanner reads it: names, commas and gaps (comments too) up to "]", then gaps
  // and ".".
  bool joint_form_at(size_t i) const {
    for (++i;;) {
      i = skip_gaps(i);
      if (at(i) == ',')
        ++i;
      else if (is_word_byte(at(i)))
        i = word_end(i);
      else
        break;
    }
    return at(i) == ']' && at(skip_gaps(i + 1)) == '.';
  }

  // The host line that begins with the word at `i`, if it is one.
  std::optional<HostLine> host_line_at(size_t i) const {
    size_t end = name_end(i);
    std::string_view word = text_.substr(i, end - i);
    if (words_.starts_statement(word) || is_end(word) || !is_host_shape(end)) return std::nullopt;
    return HostLine{static_cast<uint32_t>(i), static_cast<uint32_t>(host_line_end(i)),
                    static_cast<uint32_t>(end)};
  }

  // Whether what follows the first word (ending at `i`) makes a host line rather than an
  // assignment or dotted statement of the model language.
  bool is_host_shape(size_t i) const {
    i = skip_blanks(i);
    char c = at(i);
    if (c == '.' && at(i + 1) != '.') return !dotted_statement_at(i);
    if (c == '=' && at(i + 1) != '=') {
      size_t value = skip_blanks(i + 1);
      // A matrix, a cell, a string (`fname = 'data.csv';`), an anonymous function `@(t) ...`.
      char c = at(value);
      return c == '[' || c == '{' || c == '"' || c == '\'' || (c == '@' && at(value + 1) == '(');
    }
    return true;
  }

  // Whether the "." at `i` leads to the word of a dotted statement of the language (a subsample
  // may stand between: `kappa.s1.prior(...)`), not only to fields of the host language.
  bool dotted_statement_at(size_t i) const {
    // Any number of names: `x.y.z.prior(...)` is a dotted statement with a mistake, and stays one.
    while (at(i) == '.') {
      size_t word = skip_blanks(i + 1), end = word_end(word);
      if (end == word) return false;
      if (words_.follows_dot(text_.substr(word, end - word))) return true;
      i = skip_blanks(end);
    }
    return false;
  }

  bool is_transpose(size_t i) const { return i > 0 && is_transpose_after(text_[i - 1]); }

  // Past a host-language string opened at `i` by `quote`, a doubled quote standing for itself; it
  // ends at its line end at the latest.
  size_t host_string_end(size_t i, char quote) const {
    for (++i; i < text_.size() && text_[i] != '\n'; ++i) {
      if (text_[i] != quote) continue;
      if (at(i + 1) != quote) return i + 1;
      ++i;
    }
    return i;
  }

  // Whether a block of the model language opens at `i` ("model;", "shocks(overwrite);"): a host
  // block that reaches it was never closed.
  bool model_block_header_at(size_t i) const {
    size_t end = word_end(i);
    char next = at(skip_blanks(end));
    return (next == ';' || next == '(') && words_.opens_block(text_.substr(i, end - i));
  }

  // The end of the host construct that begins at `i`: the first line end outside brackets, "..."
  // continuations and host blocks. A block never closed (before the end of the text, the header of
  // a model block or kMaxHostConstructLines) ends with its first line.
  size_t host_line_end(size_t start) const {
    int brackets = 0, blocks = 0;
    size_t i = start, lines = 0;
    while (i < text_.size()) {
      char c = text_[i];
      if (c == '\n') {
        if (brackets == 0 && blocks <= 0) return trimmed(start, i);
        ++i;
        size_t next = skip_blanks(i);
        if (++lines > kMaxHostConstructLines || (is_letter(at(next)) && model_block_header_at(next))) break;
      } else if (c == '.' && at(i + 1) == '.' && at(i + 2) == '.') {
        i = line_end(i);  // the line end is read next: a continued line ends no construct
        if (i < text_.size()) ++i, ++lines;
      } else if (line_comment_at(i)) {
        i = line_end(i);
      } else if (c == '/' && at(i + 1) == '*') {
        i = block_comment_end(i);
      } else if (c == '"' || (c == '\'' && !is_transpose(i))) {
        i = host_string_end(i, c);
      } else if (is_word_byte(c)) {
        size_t end = word_end(i);
        if (brackets == 0 && (i == 0 || text_[i - 1] != '.') && is_letter(c)) {
          std::string_view word = text_.substr(i, end - i);
          if (opens_host_block(word)) ++blocks;
          if (word == "end") --blocks;
        }
        i = end;
      } else {
        if (c == '(' || c == '[' || c == '{') ++brackets;
        if ((c == ')' || c == ']' || c == '}') && brackets > 0) --brackets;
        ++i;
      }
    }
    if (blocks > 0 || brackets > 0) return trimmed(start, line_end(start));
    return trimmed(start, std::min(i, text_.size()));
  }

  // `end` without the carriage return of a CR LF line end.
  size_t trimmed(size_t start, size_t end) const {
    return end > start && text_[end - 1] == '\r' ? end - 1 : end;
  }

  const HostLineWords &words_;
  std::string_view text_;
  std::vector<HostLine> lines_;
};

}  // namespace

bool is_transpose_after(char before) {
  return is_word_byte(before) || before == ')' || before == ']' || before == '}' || before == '.' ||
         before == '\'';
}

std::vector<HostLine> find_host_lines(const TSLanguage *language, std::string_view text) {
  return Recogniser(host_line_words(language), text).run();
}

}  // namespace vorlane
