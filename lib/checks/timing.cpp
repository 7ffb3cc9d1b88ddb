// Order in time and in the file: a model-local variable used before its definition, a histval lag
// the model never reaches, a parameter that gets its value only after the model is solved, leads
// and lags in steady_state_model.
#include <algorithm>
#include <map>
#include <optional>

#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Role;

namespace {

// Rows count from 0, the lines in messages from 1.
std::string line_of(const index::Range &r) { return std::to_string(r.start.row + 1); }

// "# m = ...;" defines m from there on: a use before it, in the same block, reads nothing.
void check_local_order(Reporter &r) {
  const index::Index &ix = r.index();
  // The statement index is part of the key, so a definition in one model block does not answer for
  // a use in another. If a block defines a name twice, emplace keeps the first. The keys view
  // names held by the index and are valid as long as it is.
  std::map<std::pair<std::string_view, uint32_t>, const index::Declaration *> definitions;
  for (const index::Declaration &d : ix.declarations)
    if (d.kind == Kind::model_local)
      definitions.emplace(std::pair{std::string_view(d.name), d.statement_index}, &d);
  if (definitions.empty()) return;
  for (const index::Use &u : ix.uses) {
    if (u.role != Role::equation && u.role != Role::model_local) continue;
    auto it = definitions.find({u.name, u.statement_index});
    // Positions are compared in bytes, which also settles the order within one line: with the
    // definition at byte 200, a use at 240 passes and one at 150 is reported.
    if (it == definitions.end() || it->second->range.start_byte < u.range.start_byte) continue;
    r.report("timing",
             "model-local variable " + Reporter::quoted(u.name) + " is used before its definition on line " +
                 line_of(it->second->range) + ": move the definition (# " + u.name +
                 " = ...;) above this line",
             u.range);
  }
}

// histval y(-k) gives y at period -k, which only a lag of k + 1 reads.
void check_histval_lags(Reporter &r) {
  const index::Index &ix = r.index();
  // Kept as a positive number: y(-3) gives 3, and a model without lags leaves 0. Lags in removed
  // equations do not count.
  int32_t longest = 0;
  for (const index::Use &u : ix.uses)
    if (u.role == Role::equation && u.has_lead_lag && u.lead_lag < 0 && !ix.equations[u.equation].removed)
      longest = std::max(longest, -u.lead_lag);
  if (ix.equations.empty()) return;
  for (const index::Use &u : ix.uses) {
    bool histval = u.role == Role::initial_value && u.has_lead_lag &&
                   u.statement_index < ix.statements.size() &&
                   ix.statements[u.statement_index].type == "histval";
    // With a longest lag of 2, period 1 reads back to period -1: y(-1) needs a lag of 2 and
    // passes, y(-2) needs 3 and is reported.
    if (!histval || u.lead_lag >= 0 || 1 - u.lead_lag <= longest) continue;
    r.report("timing",
             "histval gives " + u.name + "(" + std::to_string(u.lead_lag) +
                 "), but the model's longest lag is " + std::to_string(longest) +
                 ", which reads periods back to " + std::to_string(1 - longest) +
                 " only: remove the value or correct the period",
             u.range);
  }
}

// A parameter of the model assigned only after the first command that solves it.
void check_values_in_time(Reporter &r) {
  const index::Index &ix = r.index();
  std::optional<uint32_t> solving = r.first_statements().solving();
  // When values are loaded, a parameter may have one that no assignment here shows, so nothing can
  // be said about its first value.
  if (!solving || ix.loads_values) return;
  std::vector<bool> in_equation(ix.declarations.size(), false), in_time(ix.declarations.size(), false);
  // Holds the first late assignment of each parameter, the place where the finding goes.
  std::vector<const index::Use *> late(ix.declarations.size(), nullptr);
  for (const index::Use &u : ix.uses) {
    if (u.declaration == kNone) continue;
    if (u.role == Role::equation || u.role == Role::model_local) in_equation[u.declaration] = true;
    bool gives_value =
        u.role == Role::parameter_value || u.role == Role::estimated || u.role == Role::steady_state;
    if (!gives_value) continue;
    // One value before the command is enough, and later assignments are then ordinary changes.
    // Estimation or steady_state_model after the command neither puts a parameter in time nor
    // makes it late.
    if (u.statement_index < *solving)
      in_time[u.declaration] = true;
    else if (u.role == Role::parameter_value && !late[u.declaration])
      late[u.declaration] = &u;
  }
  const index::Statement &command = ix.statements[*solving];
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    // Parameters outside the equations are skipped, since solving the model does not read them.
    if (!late[i] || in_time[i] || !in_equation[i] || ix.final_kind(d) != Kind::parameter) continue;
    r.report("value-after-solving",
             "parameter " + Reporter::quoted(ix.declarations[i].name) + " gets its first value here, after " +
                 command.type + " on line " + line_of(command.range) +
                 " has used the model: move the assignment above that command",
             late[i]->range);
  }
}

// steady_state_model gives every endogenous variable a value, at one point in time.
void check_steady_state(Reporter &r) {
  const index::Index &ix = r.index();
  // Only the first steady_state_model block is examined: the uses of any other are passed over
  // below.
  std::optional<uint32_t> first = r.first_statements().of("steady_state_model");
  if (!first) return;
  uint32_t statement = *first;
  const index::Statement *block = &ix.statements[statement];
  std::vector<bool> computed(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration == kNone || u.statement_index != statement) continue;
    if (u.role == Role::steady_state) computed[u.declaration] = true;
    // Limited to variables by their final kind, so a time index on a parameter is not reported
    // here.
    if (u.role == Role::expression && u.has_lead_lag && index::is_variable(ix.final_kind(u.declaration)))
      r.report("incomplete-steady-state",
               Reporter::quoted(u.name) +
                   " has a time index in steady_state_model, where every period is the "
                   "same: write " +
                   u.name + " without it",
               u.range);
  }
  std::string missing;
  size_t count = 0;
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    const index::Declaration &decl = ix.declarations[i];
    // Variables declared over a heterogeneity dimension are left out, as are removed names and
    // repeated declarations.
    if (decl.duplicate || ix.removed(d) || ix.final_kind(d) != Kind::endogenous || computed[i] ||
        !decl.heterogeneity.empty())
      continue;
    // The count goes on after the tenth name while the list stops: 13 missing variables give ten
    // names and ", ... (13 in all)".
    if (count++ < 10) missing += (missing.empty() ? "" : ", ") + decl.name;
  }
  if (count == 0) return;
  if (count > 10) missing += ", ... (" + std::to_string(count) + " in all)";
  // The example line uses the first missing name, the text up to the first comma. With a single
  // name there is no comma, and substr takes the whole string. The finding marks the 18 characters
  // of the word steady_state_model, not the whole block.
  r.report("incomplete-steady-state",
           "steady_state_model gives no value to " + missing + ": add a line for each (" +
               missing.substr(0, missing.find(',')) + " = ...;)",
           Reporter::keyword(block->range, 18));
}

}  // namespace

void check_timing(Reporter &r) {
  check_local_order(r);
  check_histval_lags(r);
  check_values_in_time(r);
  check_steady_state(r);
}

}  // namespace vorlane::checks
