// Keyword tokens and the words they match. Keywords are hidden, case-insensitive tokens whose
// symbol names the runtime makes up ("stoch_simul_token1"); editors need the word.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vorlane {

// Every keyword word of the model language (`macro` false) or the macro language, lower case.
const std::vector<std::string_view> &keyword_words(bool macro);

// The word of each keyword token of a language record, found by running the record's own keyword
// lexer over every keyword word.
class KeywordTable {
 public:
  KeywordTable(const TSLanguage *language, bool macro);
  // The word token `symbol` matches, or nullptr if it is no keyword.
  const std::string *word_of(TSSymbol symbol) const;
  // Whether `word` (lower case) is the word of a keyword token.
  bool is_word(std::string_view word) const { return by_word_.count(word) > 0; }
  size_t size() const { return words_.size(); }

 private:
  std::unordered_map<TSSymbol, std::string> words_;
  std::unordered_set<std::string_view> by_word_;  // the words of words_
};

}  // namespace vorlane
