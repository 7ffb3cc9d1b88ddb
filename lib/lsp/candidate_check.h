// Which of the tokens a parse state lists may really come next. In a state shared by many contexts
// (after a name) the tables list tokens that only set off reductions; whether such a token is then
// shifted depends on the states below the top of the stack. This reads the stack from the parse log
// and plays the reductions on the table.
#pragma once

#include <tree_sitter/api.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlane::lsp {

class CandidateCheck {
 public:
  explicit CandidateCheck(const TSLanguage *language);

  // The parser's stack of states (bottom first) when it first looks at the end of `text`; nothing
  // when the log shows more than one stack version or an error, where the states alone must do.
  std::optional<std::vector<TSStateId>> stack_at_end(TSParser *parser, std::string_view text) const;

  // Whether `token`, read next on `stack`, is shifted after the reductions it sets off (on any of
  // the table's actions for it).
  bool accepts(const std::vector<TSStateId> &stack, TSSymbol token) const;

  // The state a reduction to the nonterminal called `name` leads to from `state` (0: none).
  TSStateId goto_state(TSStateId state, const std::string &name) const;

 private:
  const TSLanguage *language_;
  // The log names the symbol a reduction builds; names of the nonterminals to their symbols.
  std::unordered_map<std::string, std::vector<TSSymbol>> nonterminals_;
};

}  // namespace vorlane::lsp
