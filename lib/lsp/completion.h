// Completion read from the grammar's parse tables: the tokens the parser accepts at the cursor,
// turned into words, options, values, names and directives.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <vector>

#include "candidate_check.h"
#include "document.h"
#include "names.h"

namespace vorlane::lsp {

enum class ItemKind { keyword, option, value, name, directive };

struct CompletionItem {
  std::string label;
  ItemKind kind;
  std::string insert;   // plain text to insert
  std::string snippet;  // the same with a placeholder, where the item takes a value
  std::string detail;   // "option of stoch_simul", "parameter", ...
  bool operator==(const CompletionItem &) const = default;
};

// Where the cursor is, as the parser sees it.
struct CursorTokens {
  const TSLanguage *language = nullptr;  // the model or the macro language
  std::vector<TSStateId> states;
  std::vector<TSSymbol> tokens;
  uint32_t word_start = 0;       // the word being typed starts here (completion replaces it)
  uint32_t statement_start = 0;  // where the statement being written starts
  std::string statement;         // type of the statement being written ("stoch_simul"), if known
  std::string command;           // its first word as the user reads it, when that is a keyword
};

// What an option's value is in the user's words ("an integer", "`true` or `false`"), and the snippet
// text that stands for it after "= " (a placeholder, a choice of its words, a bracketed list).
struct ValueText {
  std::string phrase, snippet;
};

class Completer {
 public:
  explicit Completer(const Grammars &grammars);
  ~Completer();

  // The tokens valid at `byte`: the text of the top-level statement holding the cursor, from its
  // start up to the word being typed (without the list elements that cannot change the parser's
  // stack there), parsed on its own.
  CursorTokens tokens_at(const Document &doc, uint32_t byte) const;
  // The same from a parse of all the text before the cursor (the reference the window must agree
  // with, and what the tests compare against).
  CursorTokens tokens_after_prefix(const Document &doc, uint32_t byte) const;

  std::vector<CompletionItem> complete(const Document &doc, uint32_t byte, const NameIndex &names) const;

  // The tokens valid after the option word `option` (a keyword token) and "=", in the state
  // `state`: what value the option takes. Empty when it takes none.
  std::vector<TSSymbol> value_tokens(TSStateId state, TSSymbol option) const;
  // A token as a user reads it: the keyword's word, the punctuation, or "<int_number>".
  std::string token_text(const TSLanguage *language, TSSymbol symbol) const;
  // The value tokens of an option (value_tokens), as a user reads them.
  ValueText value_text(const std::vector<TSSymbol> &values) const;

 private:
  // Parses the text from `from` to `word_start`, leaving out the bytes of `skip`.
  CursorTokens from_window(const Document &doc, uint32_t from, uint32_t word_start, bool macro,
                           std::pair<uint32_t, uint32_t> skip = {0, 0}) const;
  bool is_name_keyword(TSSymbol symbol) const;
  const Grammars &grammars_;
  ParserHandle parser_;
  const CandidateCheck &model_check_, &macro_check_;
  TSSymbol equals_ = 0, identifier_ = 0;
  std::vector<TSSymbol> name_keywords_;  // keywords the grammar also takes as names ("beta"), sorted
};

// The start of the word that ends at `byte` (completion replaces it).
uint32_t word_start_before(const std::string &text, uint32_t byte);

// The items whose label holds the characters of `typed` in order, ignoring case (a superset of what
// an editor's fuzzy filter keeps), those that start with it first; at most `limit`, with `cut` set
// when some were left out (the editor then asks again as the user types).
std::vector<CompletionItem> matching_items(std::vector<CompletionItem> items, std::string_view typed,
                                           size_t limit, bool &cut);

// The model text between `from` and `to`; in a macro file, what is not model text (directives,
// interpolations) becomes blanks, so that the offsets stay those of the document.
std::string model_text(const Document &doc, uint32_t from, uint32_t to);

}  // namespace vorlane::lsp
