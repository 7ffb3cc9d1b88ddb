/*
 * Learns where the parser stands by parsing a text with a logger attached and interpreting the
 * messages. LogReader gathers the states in which stack versions first see the end of input, while
 * RejectionReader follows the versions until one is resumed after an error. For both, a "process"
 * line names the version and state to which the lexer lines after it belong, so messages must be
 * read in log order. tokens_in_states() needs no parse: it asks the language's tables what the
 * given states accept.
 */
#include "parse_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "positions.h"
#include "tree_sitter/parser.h"
#include "ts_handles.h"

namespace vorlane {

const char *const kParseLogPatterns[4] = {
    "process version:%u, version_count:%u, state:%d, row:%u, col:%u",
    "lexed_lookahead sym:%63[^ ] size:%u",
    "detect_error lookahead:%s",
    "resume version:%u",
};

namespace {

struct LogReader {
  // Version and state from the latest "process" line; -1 until one has been read.
  int version = -1;
  int state = -1;
  std::vector<TSStateId> states;
  // Versions whose state at the end is already recorded. A later look at the end by the same
  // version may follow reductions and would add a state that is not wanted.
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
    // All five fields must be read, so a line of another kind falls through and leaves version and
    // state alone.
    if (std::sscanf(message, kParseLogPatterns[0], &v, &count, &s, &row, &col) == 5) {
      version = static_cast<int>(v);
      state = s;
    } else if (std::strncmp(message, "lexed_lookahead sym:end,", 24) == 0 && state > 0) {
      // The comma in the prefix above keeps out symbols whose names merely begin with "end", and
      // state > 0 keeps out both the error state 0 and the initial -1.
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
  auto read = [&](const char *message) { reader.read(message); };
  parse_logged(parser, language, text, read);
  std::sort(reader.states.begin(), reader.states.end());
  // Several versions may have stopped in the same state; unique() removes only neighbours, hence
  // the sort before it.
  reader.states.erase(std::unique(reader.states.begin(), reader.states.end()), reader.states.end());
  return reader.states;
}

void RejectionReader::operator()(const char *message) {
  // The first token found is final; the rest of the log is ignored.
  if (found_) return;
  unsigned v = 0, count = 0, row = 0, col = 0;
  int s = 0;
  if (std::sscanf(message, kParseLogPatterns[0], &v, &count, &s, &row, &col) == 5) {
    version_ = v;
    // A new "process" line replaces the version's whole record, and the size stays 0 until its
    // lookahead is lexed.
    at(stands_, v) = Stand{s, row, col, 0};
  } else if (std::strncmp(message, "lexed_lookahead sym:", 20) == 0) {
    // The symbol's name may hold ", " itself (the comma token): the size is the last field.
    const char *size = std::strrchr(message, ':');
    at(stands_, version_).size = static_cast<unsigned>(std::strtoul(size + 1, nullptr, 10));
  } else if (std::strncmp(message, "detect_error lookahead:", 23) == 0) {
    // Keeps a copy, since stands_ may be overwritten before the version is resumed. The two
    // references point into different vectors, so growing one does not invalidate the other.
    at(detected_, version_) = at(stands_, version_);
  } else if (std::sscanf(message, kParseLogPatterns[3], &v) == 1) {
    // Entries that at() created only to fill the list up have state -1, so a version without a
    // detected error is not taken.
    if (v < detected_.size() && detected_[v].state >= 0) found_ = detected_[v];
  }
}

std::optional<RejectedToken> RejectionReader::token(std::string_view text) const {
  if (!found_) return std::nullopt;
  // The log counts rows and byte columns.
  std::vector<uint32_t> starts = line_starts(text);
  const Stand &s = *found_;
  if (s.row >= starts.size()) return std::nullopt;
  RejectedToken t;
  // With line starts {0, 10}, row 1, column 4 and size 3, before is 14 and end is 17. The size
  // includes the padding, so it is added to the place before the padding; both results stop at the
  // end of the text.
  t.before = std::min<uint32_t>(starts[s.row] + s.column, static_cast<uint32_t>(text.size()));
  t.end = std::min<uint32_t>(t.before + s.size, static_cast<uint32_t>(text.size()));
  t.state = static_cast<TSStateId>(s.state);
  return t;
}

RejectionReader::Stand &RejectionReader::at(std::vector<Stand> &list, unsigned v) {
  if (list.size() <= v) list.resize(v + 1);
  return list[v];
}

std::optional<RejectedToken> first_rejected_token(TSParser *parser, const TSLanguage *language,
                                                  std::string_view text) {
  RejectionReader reader;
  parse_logged(parser, language, text, reader);
  return reader.token(text);
}

std::vector<TSSymbol> tokens_in_states(const TSLanguage *language, const std::vector<TSStateId> &states) {
  std::vector<TSSymbol> tokens;
  // Terminals come first in a record's symbols; the parser definitions say how many there are.
  const uint32_t token_count = language->token_count;
  for (TSStateId state : states) {
    std::unique_ptr<TSLookaheadIterator, decltype(&ts_lookahead_iterator_delete)> it(
        ts_lookahead_iterator_new(language, state), ts_lookahead_iterator_delete);
    // The runtime returns no iterator for a state the language does not have; such a state adds no
    // tokens.
    if (!it) continue;
    while (ts_lookahead_iterator_next(it.get())) {
      TSSymbol symbol = ts_lookahead_iterator_current_symbol(it.get());
      // Symbol 0 is the end of input, and the iterator also yields nonterminals, which start at
      // token_count.
      if (symbol == 0 || symbol >= token_count) continue;
      tokens.push_back(symbol);
    }
  }
  std::sort(tokens.begin(), tokens.end());
  tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
  return tokens;
}

}  // namespace vorlane
