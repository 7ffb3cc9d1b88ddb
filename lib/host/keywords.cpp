/*
 * Builds a symbol-to-word table by running each keyword word through the language's own keyword
 * lexer; a language without one leaves the table empty.
 */
#include "keywords.h"

#include "string_lexer.h"

namespace vorlane {

KeywordTable::KeywordTable(const TSLanguage *language, bool macro) {
  if (!language->keyword_lex_fn) return;
  for (std::string_view word : keyword_words(macro)) {
    std::string text(word);
    StringLexer lexer(text);
    // The lexer must consume the whole word; a match on a prefix is not recorded.
    if (language->keyword_lex_fn(&lexer.base, 0) && lexer.token_end == text.size())
      words_.emplace(lexer.base.result_symbol, text);
  }
  for (const auto &[symbol, word] : words_) by_word_.insert(word);
}

const std::string *KeywordTable::word_of(TSSymbol symbol) const {
  auto it = words_.find(symbol);
  return it == words_.end() ? nullptr : &it->second;
}

}  // namespace vorlane
