/*
 * Works out where in a file the model is first solved and where it first becomes stochastic, as
 * indexes into the statement list. The constructor does all the work: it records the first
 * statement of each type, looks the command lists up in that record, and then scans the uses for a
 * shock variance that comes earlier still.
 */
#include "commands.h"

namespace vorlane::checks {

using index::Qualifier;
using index::Role;

namespace {

constexpr std::string_view kSolving[] = {
    "steady",
    "check",
    "stoch_simul",
    "estimation",
    "perfect_foresight_setup",
    "perfect_foresight_solver",
    "perfect_foresight_with_expectation_errors_setup",
    "perfect_foresight_with_expectation_errors_solver",
    "simul",
    "extended_path",
    "osr",
    "ramsey_model",
    "ramsey_policy",
    "discretionary_policy",
    "identification",
    "method_of_moments",
    "occbin_solver",
    "calib_smoother",
    "sensitivity",
    "model_diagnostics",
    "heterogeneity_solve",
    "heterogeneity_compute_steady_state",
};

// Each of these is in kSolving too, so the first solving statement is never later than the first
// stochastic command.
constexpr std::string_view kStochastic[] = {
    "stoch_simul",    "estimation",        "extended_path",  "osr",
    "identification", "method_of_moments", "calib_smoother",
};

}  // namespace

FirstStatements::FirstStatements(const index::Index &ix) {
  // emplace leaves an existing key alone, so a repeated type keeps its lowest index. The map must
  // be filled before earliest() reads it.
  for (uint32_t i = 0; i < ix.statements.size(); ++i) first_.emplace(ix.statements[i].type, i);
  auto earliest = [&](std::optional<uint32_t> &into, std::string_view type) {
    if (auto at = of(type); at && (!into || *at < *into)) into = at;
  };
  for (std::string_view type : kSolving) earliest(solving_, type);
  for (std::string_view type : kStochastic) earliest(stochastic_command_, type);
  stochastic_ = stochastic_command_;
  earliest(stochastic_, "varobs");
  for (const index::Use &u : ix.uses) {
    // Only an earlier statement can change the answer, and stopping here relies on the uses coming
    // in statement order. With stoch_simul at 5 and a variance in a shocks block at 3, stochastic_
    // becomes 3 while stochastic_command_ stays 5.
    if (stochastic_ && u.statement_index >= *stochastic_) break;
    bool variance = u.role == Role::shock && u.qualifier != Qualifier::deterministic &&
                    u.qualifier != Qualifier::none && u.statement_index < ix.statements.size() &&
                    ix.statements[u.statement_index].type == "shocks";
    if (variance) {
      stochastic_ = u.statement_index;
      break;
    }
  }
}

std::optional<uint32_t> FirstStatements::of(std::string_view type) const {
  auto it = first_.find(type);
  return it == first_.end() ? std::nullopt : std::optional(it->second);
}

}  // namespace vorlane::checks
