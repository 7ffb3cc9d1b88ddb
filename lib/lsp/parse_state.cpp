/*
 * Finds the tokens the grammar accepts where a text ends, by listening to the parser's own log.
 * states_at_end parses the text with a LogReader attached, which notes the parse state of each
 * stack version as it meets the end of the text. tokens_in_states then looks those states up in
 * the language's tables, so both calls must be given the same language.
 */
#include "parse_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tree_sitter/parser.h"
#include "ts_handles.h"

namespace vorlane::lsp {
namespace {

// Follows the log line by line: a "process" message sets the current version and state, and a
// later "lexed_lookahead" of the end symbol is credited to them. This depends on the exact wording
// of tree-sitter's messages; if that changed, no state would be found.
struct LogReader {
  int version = -1;
  int state = -1;
  std::vector<TSStateId> states;
  std::vector<int> versions_done;

  bool in_error = false;

  void read(const char *message) {
    // Once the parser recovers from an error, its states say nothing of the text as written.
    if (in_error || std::strncmp(message, "detect_error", 12) == 0) {
      in_error = true;
      return;
    }
    unsigned v = 0, count = 0, row = 0, col = 0;
    int s = 0;
    if (std::sscanf(message, "process version:%u, version_count:%u, state:%d, row:%u, col:%u", &v, &count, &s,
                    &row, &col) == 5) {
      version = static_cast<int>(v);
      state = s;
    } else if (std::strncmp(message, "lexed_lookahead sym:end,", 24) == 0 && state > 0) {
      // Each version gives one state, the one in which it first read the end.
      if (std::find(versions_done.begin(), versions_done.end(), version) == versions_done.end()) {
        versions_done.push_back(version);
        states.push_back(static_cast<TSStateId>(state));
      }
    }
  }
};

}  // namespace

std::vector<TSStateId> states_at_end(TSParser *parser, const TSLanguage *language, std::string_view text) {
  LogReader reader;
  ts_parser_set_language(parser, language);
  // No ranges means the whole text; without this, ranges left on a reused parser would still
  // apply.
  ts_parser_set_included_ranges(parser, nullptr, 0);
  TSLogger logger{&reader, [](void *payload, TSLogType type, const char *message) {
                    if (type == TSLogTypeParse) static_cast<LogReader *>(payload)->read(message);
                  }};
  ts_parser_set_logger(parser, logger);
  TreeHandle tree(ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size())));
  // The logger points at `reader`, a local, so it has to be detached before the function returns.
  ts_parser_set_logger(parser, TSLogger{nullptr, nullptr});
  std::sort(reader.states.begin(), reader.states.end());
  reader.states.erase(std::unique(reader.states.begin(), reader.states.end()), reader.states.end());
  return reader.states;
}

std::vector<TSSymbol> tokens_in_states(const TSLanguage *language, const std::vector<TSStateId> &states) {
  std::vector<TSSymbol> tokens;
  // Terminals come first in a record's symbols; the parser definitions say how many there are.
  const uint32_t token_count = language->token_count;
  for (TSStateId state : states) {
    std::unique_ptr<TSLookaheadIterator, decltype(&ts_lookahead_iterator_delete)> it(
        ts_lookahead_iterator_new(language, state), ts_lookahead_iterator_delete);
    // No iterator is given for a state the language does not have.
    if (!it) continue;
    while (ts_lookahead_iterator_next(it.get())) {
      TSSymbol symbol = ts_lookahead_iterator_current_symbol(it.get());
      // Symbol 0 is the end of the text, which is not a token to be written; symbols from
      // token_count on are not terminals.
      if (symbol == 0 || symbol >= token_count) continue;
      tokens.push_back(symbol);
    }
  }
  std::sort(tokens.begin(), tokens.end());
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
  return tokens;
}

}  // namespace vorlane::lsp
