// The node types the index reads, looked up by name in the language record once per build, so
// that the walk compares numbers.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <vector>

namespace vorlane::index {

// The node types that give a name its meaning; every other type is `other`.
enum class Ctx : uint8_t {
  other,
  // Declarations.
  var,
  varexo,
  varexo_det,
  parameters,
  trend_var,
  log_trend_var,
  model_local_variable,
  heterogeneity_dimension,
  var_remove,
  change_type,
  predetermined_variables,
  symbol_list_with_tex,
  partition_elem,
  tex_name,
  // Parameter values and the model.
  init_param,
  model,
  model_replace,
  model_remove,
  model_option,
  model_equation,
  tag_pair,
  tag_pair_list_for_selection,
  model_local_variable_definition,
  // Value blocks.
  initval_elem,
  endval_elem,
  histval_elem,
  filter_initial_state_element,
  homotopy_item,
  steady_state_equation,
  epilogue_equation,
  // Shocks.
  stoch_shock_elem,
  det_shock_elem,
  heteroskedastic_shock_elem,
  shock_paths_elem,
  perfect_foresight_controlled_paths_elem,
  conditional_forecast_paths_shock_elem,
  // Estimation.
  estimated_elem1,
  estimated_init_elem,
  estimated_bounds_elem,
  osr_bounds_elem,
  dotted,
  symbol_vec,
  varobs_list,
  trend_element,
  // Statements whose names are variables and shocks.
  optim_weights_list,
  moment_calibration_item,
  irf_calibration_item,
  init2shocks_element,
  matched_irfs_elem_var_varexo,
  matched_irfs_weights_elem_var_varexo,
  generate_irfs_element,
  shock_group_element,
  svar_identification_elem,
  restriction_elem_expression,
  // Auxiliary models.
  var_expectation_model_option,
  model_name_option,
  auxiliary_model_option,
  pac_target_info,
  // Occasionally binding constraints.
  occbin_constraints_regime,
  // Options.
  option_list,
  option_one,
  // Statements that load values or leave equations to a planner.
  loads_values,
  optimal_policy,
  // Statements whose name lists are no model names.
  database,
};

struct NodeTypes {
  explicit NodeTypes(const TSLanguage *language);

  Ctx ctx(TSSymbol s) const { return s < ctx_.size() ? ctx_[s] : Ctx::other; }
  // Lists, expressions and wrappers: a name inside takes its meaning from the node around them.
  bool transparent(TSSymbol s) const { return s < transparent_.size() && transparent_[s]; }
  // Numbers, strings, vectors and options that name nothing: no name inside needs a look.
  bool opaque(TSSymbol s) const { return s < opaque_.size() && opaque_[s]; }

  TSSymbol statement = 0, symbol = 0, identifier = 0, expression = 0, model_expression = 0,
           namespace_qualified_symbol = 0, symbol_list = 0, native_statement = 0, tex_name = 0,
           signed_integer = 0, quoted_string = 0, tag_pair_list = 0;

 private:
  std::vector<Ctx> ctx_;
  std::vector<bool> transparent_;
  std::vector<bool> opaque_;
};

// The node types of `language`, built on the first call for it (hundreds of lookups by name) and
// shared by every later index, on any thread.
const NodeTypes &node_types_of(const TSLanguage *language);

}  // namespace vorlane::index
