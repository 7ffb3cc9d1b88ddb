// The tokens of a language in the words a model writer knows: "';'", "'stoch_simul'", "a name".
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <vector>

#include "keywords.h"

namespace vorlane {

class TokenWords {
 public:
  explicit TokenWords(const TSLanguage *language);
  const TSLanguage *language() const { return language_; }
  bool macro() const { return macro_; }
  // The keyword word of token `symbol`, or nullptr.
  const std::string *keyword(TSSymbol symbol) const { return keywords_.word_of(symbol); }
  // How a message names token `symbol`: a keyword or punctuation quoted, a named token by its kind
  // ("an integer value"); empty for a token no one writes (comments, the scanner's own).
  std::string describe(TSSymbol symbol) const;
  // The keyword words that may start a statement (the model language) or follow "@#" (the macro
  // language), sorted.
  const std::vector<std::string_view> &statement_keywords() const { return statement_keywords_; }
  bool starts_statement(std::string_view word) const;

 private:
  const TSLanguage *language_;
  bool macro_;
  KeywordTable keywords_;
  std::vector<std::string_view> statement_keywords_;
};

// The words of `language`, built once per language (the keyword table takes a few milliseconds).
const TokenWords &token_words(const TSLanguage *language);

// "a", "a or b", "a, b or c".
std::string join_alternatives(const std::vector<std::string> &items);

}  // namespace vorlane
