#include "commands.h"

#include <algorithm>
#include <iterator>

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

constexpr std::string_view kStochastic[] = {
    "stoch_simul",    "estimation",        "extended_path",  "osr",
    "identification", "method_of_moments", "calib_smoother",
};

template <size_t N>
bool among(const std::string_view (&list)[N], std::string_view statement) {
  return std::find(std::begin(list), std::end(list), statement) != std::end(list);
}

}  // namespace

bool solves_the_model(std::string_view statement) { return among(kSolving, statement); }
bool is_stochastic(std::string_view statement) { return among(kStochastic, statement); }

std::optional<uint32_t> first_solving_statement(const index::Index &ix) {
  for (uint32_t i = 0; i < ix.statements.size(); ++i)
    if (solves_the_model(ix.statements[i].type)) return i;
  return std::nullopt;
}

std::optional<uint32_t> first_stochastic_statement(const index::Index &ix) {
  std::optional<uint32_t> first;
  for (uint32_t i = 0; i < ix.statements.size(); ++i)
    if (is_stochastic(ix.statements[i].type) || ix.statements[i].type == "varobs") {
      first = i;
      break;
    }
  for (const index::Use &u : ix.uses) {
    if (first && u.statement_index >= *first) break;
    bool variance = u.role == Role::shock && u.qualifier != Qualifier::deterministic &&
                    u.qualifier != Qualifier::none && u.statement_index < ix.statements.size() &&
                    ix.statements[u.statement_index].type == "shocks";
    if (variance) return u.statement_index;
  }
  return first;
}

}  // namespace vorlane::checks
