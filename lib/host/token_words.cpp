#include "token_words.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "parse_state.h"
#include "per_language.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

// The named tokens users write, by kind.
struct NamedToken {
  const char *type;
  const char *words;
};
constexpr NamedToken kNamedTokens[] = {
    {"identifier", "a name"},
    {"int_number", "an integer value"},
    {"float_number", "a number"},
    {"number", "a number"},
    {"quoted_string", "a quoted string"},
    {"date", "a date"},
    {"tex_name", "a TeX name ($...$)"},
    {"text", "model text"},
};

bool is_macro_language(const TSLanguage *language) {
  const char *name = ts_language_name(language);
  return name && std::strstr(name, "macro");
}

}  // namespace

TokenWords::TokenWords(const TSLanguage *language)
    : language_(language), macro_(is_macro_language(language)), keywords_(language, macro_) {
  // What the parser may take at the very start: every statement's first word (a directive's
  // first word comes after "@#", a token of its own, so the macro language lists them all).
  ParserHandle parser(ts_parser_new());
  std::vector<TSSymbol> first = tokens_in_states(language, states_at_end(parser.get(), language, ""));
  for (TSSymbol s : first)
    if (const std::string *word = keywords_.word_of(s)) statement_keywords_.push_back(*word);
  if (macro_)
    for (std::string_view word : keyword_words(true)) statement_keywords_.push_back(word);
  std::sort(statement_keywords_.begin(), statement_keywords_.end());
  statement_keywords_.erase(std::unique(statement_keywords_.begin(), statement_keywords_.end()),
                            statement_keywords_.end());
}

bool TokenWords::starts_statement(std::string_view word) const {
  return std::binary_search(statement_keywords_.begin(), statement_keywords_.end(), lower_case(word));
}

std::string TokenWords::describe(TSSymbol symbol) const {
  if (const std::string *word = keywords_.word_of(symbol)) return "'" + *word + "'";
  const char *name = ts_language_symbol_name(language_, symbol);
  if (!name) return "";
  for (const NamedToken &t : kNamedTokens)
    if (std::strcmp(name, t.type) == 0) return t.words;
  TSSymbolType type = ts_language_symbol_type(language_, symbol);
  // Punctuation reads as written; hidden and named tokens without words are the scanner's own.
  if (type != TSSymbolTypeAnonymous || !*name || std::isalpha(static_cast<unsigned char>(name[0])) ||
      std::strchr(name, '_'))
    return "";
  return "'" + std::string(name) + "'";
}

const TokenWords &token_words(const TSLanguage *language) { return built_once_for<TokenWords>(language); }

std::string join_alternatives(const std::vector<std::string> &items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace vorlane
