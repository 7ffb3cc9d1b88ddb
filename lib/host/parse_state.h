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

// What first_rejected_token reads from the log, for a parse that reads other lines of it too.
// Follows each stack version: where it stands, the state, the size of its lookahead (padding
// included); a version that finds no action is paused with its lookahead, and the first one that
// error recovery resumes holds the token the text got wrong.
class RejectionReader {
 public:
  void operator()(const char *message);
  // The token found in the log of a parse of `text`, if any.
  std::optional<RejectedToken> token(std::string_view text) const;

 private:
  struct Stand {
    int state = -1;
    unsigned row = 0, column = 0, size = 0;
  };
  static Stand &at(std::vector<Stand> &list, unsigned v);
  std::vector<Stand> stands_, detected_;
  unsigned version_ = 0;
  std::optional<Stand> found_;
};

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
