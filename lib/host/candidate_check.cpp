#include "candidate_check.h"

#include <cstdio>
#include <cstring>

#include "per_language.h"
#include "tree_sitter/parser.h"

namespace vorlane {
namespace {

// The table's actions for a terminal in a state, as the runtime looks them up: large states are
// rows of a dense table, the others lists of (value, symbols) groups.
struct Actions {
  const TSParseAction *begin = nullptr;
  unsigned count = 0;
};

uint16_t table_value(const TSLanguage *language, TSStateId state, TSSymbol symbol) {
  if (state < language->large_state_count)
    return language->parse_table[state * language->symbol_count + symbol];
  const uint16_t *data =
      &language->small_parse_table[language->small_parse_table_map[state - language->large_state_count]];
  uint16_t group_count = *data++;
  for (uint16_t group = 0; group < group_count; ++group) {
    uint16_t value = *data++;
    uint16_t symbol_count = *data++;
    for (uint16_t i = 0; i < symbol_count; ++i)
      if (*data++ == symbol) return value;
  }
  return 0;
}

Actions actions_for(const TSLanguage *language, TSStateId state, TSSymbol token) {
  const TSParseActionEntry *entry = &language->parse_actions[table_value(language, state, token)];
  return {reinterpret_cast<const TSParseAction *>(entry + 1), entry->entry.count};
}

// Reductions never consume input, so a grammar's tables cannot chain them without end; the bound
// only guards against a record that does.
constexpr unsigned kMaxReductions = 256;

// Follows the log of one parse while a single stack version runs: each shift pushes a state, each
// reduction pops its children (extras hold no state of their own) and pushes the state its symbol
// leads to. Stops where the parser finds no action for a token, or (`stop_at_end`) where it meets
// the end of the text.
struct StackReader {
  StackReader(const CandidateCheck &check, bool stop_at_end) : check(check), stop_at_end(stop_at_end) {}
  const CandidateCheck &check;
  bool stop_at_end;
  StateStack stack{1};
  StateStack at_lookahead;  // the stack as the parser took up its current lookahead
  bool lost = false;        // several versions, or a line that does not fit: the stack is unknown
  bool at_end = false, at_error = false;

  void operator()(const char *message) {
    if (lost || at_end || at_error) return;
    unsigned version = 0, count = 0, state = 0;
    if (std::sscanf(message, "process version:%u, version_count:%u", &version, &count) == 2) {
      lost = count != 1;
      at_lookahead = stack;
    } else if (stop_at_end && std::strncmp(message, "lexed_lookahead sym:end,", 24) == 0) {
      at_end = true;
    } else if (std::sscanf(message, "shift state:%u", &state) == 1) {
      stack.push_back(static_cast<TSStateId>(state));
    } else if (std::strncmp(message, "reduce sym:", 11) == 0) {
      reduce(message + 11);
    } else if (std::strncmp(message, "detect_error", 12) == 0) {
      at_error = true;
    } else if (std::strncmp(message, "accept", 6) == 0) {
      lost = true;
    }
  }

  void reduce(const char *rest) {
    const char *comma = std::strstr(rest, ", child_count:");
    unsigned children = 0;
    if (!comma || std::sscanf(comma, ", child_count:%u", &children) != 1 || children >= stack.size()) {
      lost = true;
      return;
    }
    stack.resize(stack.size() - children);
    TSStateId next = check.goto_state(stack.back(), std::string_view(rest, comma - rest));
    if (next == 0) lost = true;
    stack.push_back(next);
  }
};

}  // namespace

CandidateCheck::CandidateCheck(const TSLanguage *language) : language_(language) {
  for (TSSymbol s = static_cast<TSSymbol>(language->token_count); s < language->symbol_count; ++s)
    nonterminals_[ts_language_symbol_name(language, s)].push_back(s);
}

TSStateId CandidateCheck::goto_state(TSStateId state, std::string_view name) const {
  auto it = nonterminals_.find(name);
  if (it == nonterminals_.end()) return 0;
  // Two nonterminals may share a name (an alias); only one leads anywhere from this state.
  for (TSSymbol symbol : it->second)
    if (TSStateId next = ts_language_next_state(language_, state, symbol)) return next;
  return 0;
}

std::optional<StateStack> CandidateCheck::stack_at_end(TSParser *parser, std::string_view text) const {
  StackReader reader(*this, true);
  parse_logged(parser, language_, text, reader);
  if (reader.lost || !reader.at_end) return std::nullopt;
  return reader.stack;
}

std::optional<CandidateCheck::Rejection> CandidateCheck::first_rejection(TSParser *parser,
                                                                         std::string_view text) const {
  RejectionReader rejection;
  StackReader reader(*this, false);
  auto read = [&](const char *message) {
    rejection(message);
    reader(message);
  };
  parse_logged(parser, language_, text, read);
  std::optional<RejectedToken> token = rejection.token(text);
  if (!token) return std::nullopt;
  Rejection out{*token, std::nullopt};
  // With one version the first token without an action is the one error recovery resumes at.
  if (!reader.lost && reader.at_error && !reader.at_lookahead.empty() &&
      reader.at_lookahead.back() == token->state)
    out.stack = std::move(reader.at_lookahead);
  return out;
}

bool CandidateCheck::accepts(const StateStack &start, TSSymbol token) const {
  if (start.empty()) return false;
  // Most tokens a state lists it shifts, or has no reduction for: seen without copying the stack.
  Actions first = actions_for(language_, start.back(), token);
  bool reduces = false;
  for (unsigned i = 0; i < first.count; ++i) {
    if (first.begin[i].type == TSParseActionTypeShift && !first.begin[i].shift.repetition) return true;
    reduces = reduces || first.begin[i].type == TSParseActionTypeReduce;
  }
  if (!reduces) return false;
  // Each table entry holds the actions the parser takes in turn: reductions (each on its own copy of
  // the stack, as the runtime splits its versions) and at most one shift.
  std::vector<StateStack> pending{start};
  for (unsigned steps = 0; !pending.empty() && steps < kMaxReductions; ++steps) {
    StateStack stack = std::move(pending.back());
    pending.pop_back();
    Actions actions = actions_for(language_, stack.back(), token);
    for (unsigned i = 0; i < actions.count; ++i) {
      const TSParseAction &action = actions.begin[i];
      if (action.type == TSParseActionTypeShift && !action.shift.repetition) return true;
      if (action.type != TSParseActionTypeReduce || action.reduce.child_count >= stack.size()) continue;
      StateStack reduced(stack.begin(), stack.end() - action.reduce.child_count);
      TSStateId next = ts_language_next_state(language_, reduced.back(), action.reduce.symbol);
      if (next == 0) continue;
      reduced.push_back(next);
      pending.push_back(std::move(reduced));
    }
  }
  return false;
}

const CandidateCheck &candidate_check(const TSLanguage *language) {
  return built_once_for<CandidateCheck>(language);
}

}  // namespace vorlane
