// Names used as the wrong kind: shocks that are not exogenous, values for non-variables, estimated
// or observed names of the wrong kind, time indices where they make no sense.
#include <optional>
#include <unordered_set>

#include "list_kinds.h"
#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Qualifier;
using index::Role;

namespace {

// std::to_string already writes the minus of a negative number, so only a positive one gets a sign
// added: 1 gives "(+1)", -1 gives "(-1)" and 0 gives "(0)".
std::string signed_index(int32_t n) { return (n > 0 ? "(+" : "(") + std::to_string(n) + ")"; }

// Names in varobs: a stderr or corr entry on one of them is a measurement error.
std::unordered_set<int32_t> observed(const index::Index &ix) {
  std::unordered_set<int32_t> out;
  // Unresolved names are left out because kNone stands for no declaration; in the set, it would be
  // shared by unrelated undeclared names. The kind of the name is not tested here, so check_shock
  // does that itself.
  for (const index::Use &u : ix.uses)
    if (u.role == Role::observed && u.declaration != kNone) out.insert(u.declaration);
  return out;
}

// Serves shock entries and those estimation entries that carry a qualifier. An exogenous name
// passes at once; what remains is either a measurement error or a mistake.
void check_shock(Reporter &r, const index::Use &u, Kind kind, const std::unordered_set<int32_t> &measured) {
  if (index::is_exogenous(kind)) return;
  bool moment = u.qualifier != Qualifier::deterministic;
  // With y endogenous and in varobs, a stderr entry on y passes, while a deterministic shock on y
  // is still reported. The kind is tested as well as the set, so a parameter wrongly put in varobs
  // gains no exemption.
  if (moment && kind == Kind::endogenous && measured.count(u.declaration)) return;
  std::string name = Reporter::quoted(u.name);
  std::string message = name + " is " + Reporter::a(kind) +
                        ", not a shock: name a varexo or varexo_det here, or declare " + name +
                        " with varexo";
  // An endogenous name that gets here with a moment entry is not in varobs, or the return above
  // would have taken it, so this advice fits.
  if (moment && kind == Kind::endogenous) message += " (a measurement error needs " + name + " in varobs)";
  r.report("shock-not-exogenous", std::move(message), u.range);
}

// Two roles share this function, each with its own rule. Kinds that neither branch names pass
// without a report, such as a parameter computed for the steady state.
void check_value(Reporter &r, const index::Use &u, Kind kind) {
  std::string name = Reporter::quoted(u.name);
  if (u.role == Role::initial_value && !index::is_variable(kind)) {
    // The name goes in unquoted so that the hint reads as a statement to copy: for alpha it is ";
    // set it with alpha = ...; instead".
    std::string hint = kind == Kind::parameter ? "; set it with " + u.name + " = ...; instead" : "";
    r.report("value-for-non-variable",
             name + " is " + Reporter::a(kind) + ": value blocks give values to variables only" + hint,
             u.range);
  } else if (u.role == Role::steady_state &&
             (index::is_exogenous(kind) || kind == Kind::model_local || kind == Kind::model_local_variable)) {
    r.report("value-for-non-variable",
             name + " is " + Reporter::a(kind) +
                 ": steady_state_model computes endogenous variables and parameters; give exogenous values "
                 "in initval",
             u.range);
  }
}

// A lead of a shock is suspicious in a stochastic model only: known in advance is what a
// deterministic exogenous variable, and any shock of a perfect-foresight simulation, is.
void check_time_index(Reporter &r, const index::Use &u, Kind kind, std::optional<uint32_t> stochastic) {
  // The branches for parameters and model-local variables ignore the size of the index, while the
  // exogenous one needs a lead above zero, so e(-1) passes and e(+1) does not. That branch tests
  // Kind::exogenous itself rather than is_exogenous, and tests stochastic before its message
  // dereferences it. Rows count from zero, hence the + 1 for the line number.
  std::string name = Reporter::quoted(u.name);
  std::string at = signed_index(u.lead_lag);
  if (kind == Kind::parameter)
    r.report("suspicious-time-index",
             "parameter " + name + " has a time index " + at + ": parameters are constant; remove the index",
             u.range);
  else if (kind == Kind::model_local || kind == Kind::model_local_variable)
    r.report("suspicious-time-index",
             "model-local variable " + name + " has a time index " + at +
                 ": index the variables in its definition instead",
             u.range);
  else if (kind == Kind::exogenous && u.lead_lag > 0 && stochastic)
    r.report("suspicious-time-index",
             "exogenous variable " + name + " has a lead " + at + ": in the stochastic model of " +
                 r.index().statements[*stochastic].type + " (line " +
                 std::to_string(r.index().statements[*stochastic].range.start.row + 1) +
                 ") a shock is not known before it happens; use it without a lead, model the news with an "
                 "endogenous variable, or declare it with varexo_det if it is known in advance",
             u.range);
}

// A name in an option's or a statement's list of names, of the kind the list wants.
void check_list_kind(Reporter &r, const index::Use &u, Kind kind) {
  // The owner must be tested before the lookup, which builds a string_view from it.
  if (!u.list_owner) return;
  const ListKind *row = list_kind(u.list_owner);
  // An owner without a row is passed over in silence, so a list gets no kind check until the table
  // knows it.
  if (!row || accepts(row->wants, kind)) return;
  r.report("wrong-kind-in-list",
           Reporter::quoted(u.name) + " is " + Reporter::a(kind) + ": " + std::string(row->label) +
               " lists " + std::string(wanted_name(row->wants)) + "; remove it from the list or name one",
           u.range);
}

}  // namespace

// Walks the uses once and sends each to the check for its role. The observed set and the
// stochastic statement are found beforehand, since varobs may stand after the shocks that depend
// on it.
void check_kinds(Reporter &r) {
  const index::Index &ix = r.index();
  std::unordered_set<int32_t> measured = observed(ix);
  std::optional<uint32_t> stochastic = r.first_statements().stochastic();
  for (const index::Use &u : ix.uses) {
    // A name without a declaration has no kind to judge; check_names deals with those.
    if (u.declaration == kNone) continue;
    bool removed = false;
    // The kind is asked for at the statement of the use, as a name's kind may differ between
    // statements. A name flagged as removed there is skipped.
    Kind kind = r.kind_at(u.declaration, u.statement_index, &removed);
    if (removed) continue;
    switch (u.role) {
      case Role::shock: check_shock(r, u, kind, measured); break;
      case Role::estimated:
        // A qualified entry such as stderr e estimates a moment of a shock and follows the shock
        // rules; a bare name must be a parameter.
        if (u.qualifier != Qualifier::none)
          check_shock(r, u, kind, measured);
        else if (kind != Kind::parameter)
          r.report("estimated-not-parameter",
                   Reporter::quoted(u.name) + " is " + Reporter::a(kind) +
                       ": estimation entries estimate parameters; write stderr " + u.name +
                       " for the deviation of a shock or a measurement error",
                   u.range);
        break;
      case Role::observed:
        if (kind != Kind::endogenous)
          r.report("observed-not-endogenous",
                   Reporter::quoted(u.name) + " is " + Reporter::a(kind) +
                       ": observed variables are endogenous; declare it with var or observe another name",
                   u.range);
        break;
      case Role::initial_value:
      case Role::steady_state: check_value(r, u, kind); break;
      case Role::equation:
      case Role::model_local:
      case Role::model_expression:
        // Model uses are judged by the final kind, unlike the other cases, which take the kind at
        // their own statement.
        if (u.has_lead_lag) check_time_index(r, u, ix.final_kind(u.declaration), stochastic);
        break;
      case Role::option:
      case Role::command: check_list_kind(r, u, kind); break;
      // Roles such as parameter_value and expression have no kind rule here.
      default: break;
    }
  }
}

}  // namespace vorlane::checks
