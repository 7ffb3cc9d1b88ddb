// Which of the tokens a parse state lists may really come next. In a state shared by many contexts
// (after a name) the tables list tokens that only set off reductions; whether such a token is then
// shifted depends on the states below the top of the stack. This reads the stack from the parse log
// and plays the reductions on the table: completion and the syntax errors ask it.
#pragma once

#include <tree_sitter/api.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parse_state.h"

namespace vorlane {

// The parser's stack of states, bottom first.
using StateStack = std::vector<TSStateId>;

class CandidateCheck {
 public:
  explicit CandidateCheck(const TSLanguage *language);
  const TSLanguage *language() const { return language_; }

  // The parser's stack when it first looks at the end of `text`; nothing when the log shows more
  // than one stack version or an error, where the states alone must do.
  std::optional<StateStack> stack_at_end(TSParser *parser, std::string_view text) const;

  // The first token of `text` that the parser could not take (as first_rejected_token), with the
  // stack it was lexed on when a single stack version ran up to it.
  struct Rejection {
    RejectedToken token;
    std::optional<StateStack> stack;
  };
  std::optional<Rejection> first_rejection(TSParser *parser, std::string_view text) const;

  // Whether `token`, read next on `stack`, is shifted after the reductions it sets off (on any of
  // the table's actions for it).
  bool accepts(const StateStack &stack, TSSymbol token) const;

  // The state a reduction to the nonterminal called `name` leads to from `state` (0: none).
  TSStateId goto_state(TSStateId state, std::string_view name) const;

 private:
  const TSLanguage *language_;
  // The log names the symbol a reduction builds; names of the nonterminals to their symbols.
  std::unordered_map<std::string_view, std::vector<TSSymbol>> nonterminals_;
};

// The check of `language`, built once per language.
const CandidateCheck &candidate_check(const TSLanguage *language);

}  // namespace vorlane
