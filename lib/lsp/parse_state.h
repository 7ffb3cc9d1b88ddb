// The parse states the parser is in when it meets the end of a text: what the grammar's tables
// say may come next there.
#pragma once

#include <tree_sitter/api.h>

#include <string_view>
#include <vector>

namespace vorlane::lsp {

// The states (one per live stack version) in which the parser first looks at the end of `text`,
// before any reduction that the end of input sets off; the error-recovery state is left out. Read
// from the runtime's parse log, since no API exposes the stack.
std::vector<TSStateId> states_at_end(TSParser *parser, const TSLanguage *language, std::string_view text);

// The tokens (terminal symbols other than the end of input) valid in any of `states`, sorted.
std::vector<TSSymbol> tokens_in_states(const TSLanguage *language, const std::vector<TSStateId> &states);

}  // namespace vorlane::lsp
