/*
 * Looks up what kind of name a list takes, tests a name's kind against that, and words the
 * expectation for a message. The caller in kinds.cpp goes through these steps in order: list_kind
 * finds the row by node type, accepts compares the row's wish with the kind, and wanted_name is
 * needed only after a mismatch. The shared state is one constant table, built on first use.
 */
#include "list_kinds.h"

#include <algorithm>

namespace vorlane::checks {

using index::Kind;

const std::vector<ListKind> &list_kinds() {
  // Being static and const, the rows live until the program ends and never move, so list_kind can
  // hand out pointers to them. Their string_views point at literals, which last as long. An
  // option's owner keeps the "o_" prefix that its label drops; a statement's owner and label are
  // the same.
  static const std::vector<ListKind> rows = {
      // Options (main/options/).
      {"o_controlled_varexo", "controlled_varexo", Wants::exogenous},
      {"o_gsa_namendo", "namendo", Wants::endogenous},
      {"o_gsa_namexo", "namexo", Wants::exogenous},
      {"o_gsa_namlagendo", "namlagendo", Wants::endogenous},
      {"o_gsa_var_rmse", "var_rmse", Wants::endogenous},
      {"o_homotopy_exclude_varexo", "homotopy_exclude_varexo", Wants::exogenous},
      {"o_instruments", "instruments", Wants::endogenous},
      {"o_invars", "invars", Wants::variable},
      {"o_irf_shocks", "irf_shocks", Wants::exogenous},
      {"o_outvars", "outvars", Wants::variable},
      // markov_switching(parameters = [...]): the switching parameters of a model, or an SVAR's variables.
      {"o_parameters", "parameters", Wants::any},
      {"o_vlistlog", "vlistlog", Wants::variable},
      // Statements that end in a list of names.
      {"calib_smoother", "calib_smoother", Wants::endogenous},
      {"discretionary_policy", "discretionary_policy", Wants::endogenous},
      {"estimation", "estimation", Wants::endogenous},
      {"forecast", "forecast", Wants::endogenous},
      {"heterogeneity_simulate", "heterogeneity_simulate", Wants::variable},
      {"initial_condition_decomposition", "initial_condition_decomposition", Wants::endogenous},
      {"ms_irf", "ms_irf", Wants::endogenous},
      {"occbin_graph", "occbin_graph", Wants::endogenous},
      {"osr", "osr", Wants::endogenous},
      {"osr_params", "osr_params", Wants::parameter},
      {"plot_conditional_forecast", "plot_conditional_forecast", Wants::endogenous},
      {"plot_shock_decomposition", "plot_shock_decomposition", Wants::endogenous},
      {"ramsey_policy", "ramsey_policy", Wants::endogenous},
      {"realtime_shock_decomposition", "realtime_shock_decomposition", Wants::endogenous},
      {"rplot", "rplot", Wants::variable},
      {"shock_decomposition", "shock_decomposition", Wants::endogenous},
      {"squeeze_shock_decomposition", "squeeze_shock_decomposition", Wants::endogenous},
      {"stoch_simul", "stoch_simul", Wants::endogenous},
      {"vorlasave", "vorlasave", Wants::variable},
      {"vorlatype", "vorlatype", Wants::variable},
      // Statements whose names have a role and checks of their own.
      {"change_type", "change_type", Wants::any},
      {"database", "database", Wants::any},
      {"heterogeneity_dimension", "heterogeneity_dimension", Wants::any},
      {"predetermined_variables", "predetermined_variables", Wants::any},
      {"var_remove", "var_remove", Wants::any},
  };
  return rows;
}

const ListKind *list_kind(std::string_view owner) {
  const auto &rows = list_kinds();
  // The match is exact and the first row wins, so a second row for the same owner would have no
  // effect. The rows must be held by reference: with a copy, the returned pointer would dangle.
  auto it = std::find_if(rows.begin(), rows.end(), [&](const ListKind &k) { return k.owner == owner; });
  return it == rows.end() ? nullptr : &*it;
}

// Variable is wider than endogenous or exogenous: an exogenous name passes a variable list but
// fails an endogenous one. A parameter passes only where parameter or any is wanted.
bool accepts(Wants wants, Kind kind) {
  switch (wants) {
    case Wants::endogenous: return kind == Kind::endogenous;
    case Wants::exogenous: return index::is_exogenous(kind);
    case Wants::parameter: return kind == Kind::parameter;
    case Wants::variable: return index::is_variable(kind);
    case Wants::any: return true;
  }
  // Reached only if wants holds none of the listed values; the name is then accepted rather than
  // reported. Leaving out a default case lets compilers warn when a new enumerator is not handled.
  return true;
}

// The plural wording completes a sentence in check_list_kind, as in "irf_shocks lists exogenous
// variables".
std::string_view wanted_name(Wants wants) {
  switch (wants) {
    case Wants::endogenous: return "endogenous variables";
    case Wants::exogenous: return "exogenous variables";
    case Wants::parameter: return "parameters";
    case Wants::variable: return "variables";
    case Wants::any: return "declared names";
  }
  return "names";
}

}  // namespace vorlane::checks
