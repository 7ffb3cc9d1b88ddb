// The parse states the parser is in when it meets the end of a text: what the grammar's tables
// say may come next there.
#pragma once

#include <tree_sitter/api.h>

#include <optional>
#include <string_view>
#include <vector>

#include "ts_handles.h"

namespace vorlane {

// The states (one per live stack version) in which the parser first looks at the end of `text`,
// before any reduction that the end of input sets off; the error-recovery state is left out. Read
// from the runtime's parse log, since no API exposes the stack.
std::vector<TSStateId> states_at_end(TSParser *parser, const TSLanguage *language, std::string_view text);

// The tokens (terminal symbols other than the end of input) valid in any of `states`, sorted.
std::vector<TSSymbol> tokens_in_states(const TSLanguage *language, const std::vector<TSStateId> &states);

// The first token of a text that the parser could not take.
struct RejectedToken {
  uint32_t before = 0;  // where the parser stood: the end of the last token it took
  uint32_t end = 0;     // where the rejected token ends (the text's end for the end of input)
  TSStateId state = 0;  // the state it was lexed in
};

// The first token of `text` that no live stack version could take, read from the runtime's parse
// log: the token of the first version that error recovery resumes. Nothing when `text` parses.
std::optional<RejectedToken> first_rejected_token(TSParser *parser, const TSLanguage *language,
                                                  std::string_view text);

// Parses `text` afresh with `read(message)` called on every line of the runtime's parse log (no API
// exposes the parser's stack; the log does). Leaves the parser without a logger.
template <typename Read>
void parse_logged(TSParser *parser, const TSLanguage *language, std::string_view text, Read &read) {
  ts_parser_set_language(parser, language);
  ts_parser_set_included_ranges(parser, nullptr, 0);
  TSLogger logger{&read, [](void *payload, TSLogType type, const char *message) {
                    if (type == TSLogTypeParse) (*static_cast<Read *>(payload))(message);
                  }};
  ts_parser_set_logger(parser, logger);
  TreeHandle tree(ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size())));
  ts_parser_set_logger(parser, TSLogger{nullptr, nullptr});
}

// The lines of the runtime's parse log that these functions read, one sscanf-style pattern each
// (the tests pin them against a real parse).
extern const char *const kParseLogPatterns[4];

}  // namespace vorlane
