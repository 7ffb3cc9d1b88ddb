/**
 * Analysis statements that are not plain option-list commands: blocks whose
 * bodies list controlled paths, constraints, homotopy targets, forecast
 * paths, steady-state equations, generated responses, calibration targets,
 * shock groups and matched responses, and the few commands whose arguments
 * are an expression or a file list.
 *
 * Its sections stand in nine stretches of the definition order (ORDER in
 * grammar.js). Every block list
 * is left-recursive without a separator (each element ends with its own
 * ";"). Keywords leave no node, so alternatives that differ only in their
 * keywords ("var" or "varexo" first, "values" or "weights" first) give the
 * same children; a host reads the node's text to tell them apart.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw, blockList } = require('../common/dsl');

// --- Perfect-foresight controlled paths -------------------------------------

const rules = {
  perfect_foresight_controlled_paths: ($) => seq(
    kw('perfect_foresight_controlled_paths'),
    optional(seq('(', kw('learnt_in'), '=', $.integer_or_date, ')')), ';',
    $.perfect_foresight_controlled_paths_list, kw('end'), ';',
  ),

  perfect_foresight_controlled_paths_list: ($) => blockList(
    $.perfect_foresight_controlled_paths_list, $.perfect_foresight_controlled_paths_elem,
  ),

  // Four clauses in this order, each closed by ";".
  perfect_foresight_controlled_paths_elem: ($) => seq(
    kw('exogenize'), $.symbol, ';',
    kw('periods'), $.period_list, ';',
    kw('values'), $.value_list, ';',
    kw('endogenize'), $.symbol, ';',
  ),

  // --- Model comparison and the planner -------------------------------------

  // The parenthesis holds one option, not a list.
  model_comparison: ($) => seq(
    kw('model_comparison'), optional(seq('(', $.o_marginal_density, ')')),
    $.mc_filename_list, ';',
  ),

  planner_objective: ($) => seq(kw('planner_objective'), $.model_expression, ';'),

  ramsey_constraints: ($) => seq(
    kw('ramsey_constraints'), ';', $.model_expression_list_semicolon, kw('end'), ';',
  ),

  // --- Homotopy -------------------------------------------------------------

  // The body may be empty only with "from_initval_to_endval".
  homotopy_setup: ($) => choice(
    seq(kw('homotopy_setup'), ';', $.homotopy_list, kw('end'), ';'),
    seq(
      kw('homotopy_setup'), '(', kw('from_initval_to_endval'), ')', ';',
      optional($.homotopy_list), kw('end'), ';',
    ),
  ),

  homotopy_list: ($) => blockList($.homotopy_list, $.homotopy_item),

  homotopy_item: ($) => choice(
    seq($.symbol, ',', $.expression, ';'),
    seq($.symbol, ',', $.expression, ',', $.expression, ';'),
  ),

  // --- Conditional forecast paths and the steady-state model ----------------

  conditional_forecast_paths: ($) => seq(
    kw('conditional_forecast_paths'), ';',
    $.conditional_forecast_paths_shock_list, kw('end'), ';',
  ),

  conditional_forecast_paths_shock_list: ($) => blockList(
    $.conditional_forecast_paths_shock_list, $.conditional_forecast_paths_shock_elem,
  ),

  conditional_forecast_paths_shock_elem: ($) => seq(
    kw('var'), $.symbol, ';',
    kw('periods'), $.period_list, ';',
    kw('values'), $.value_list, ';',
  ),

  steady_state_model: ($) => seq(
    kw('steady_state_model'), ';', $.steady_state_equation_list, kw('end'), ';',
  ),

  steady_state_equation_list: ($) => blockList(
    $.steady_state_equation_list, $.steady_state_equation,
  ),

  // A bracketed left-hand side takes an ordinary symbol list (optional
  // commas).
  steady_state_equation: ($) => choice(
    seq($.symbol, '=', $.expression, ';'),
    seq('[', $.symbol_list, ']', '=', $.expression, ';'),
    seq($.symbol, '=', kw('solve_from_equation'), '(', $.quoted_string, ')', ';'),
  ),

  // --- Generated impulse responses ------------------------------------------

  // The body may be empty in both forms, so "end" right after the header
  // closes the block.
  generate_irfs: ($) => seq(
    kw('generate_irfs'), optional(seq('(', $.generate_irfs_options_list, ')')), ';',
    optional($.generate_irfs_element_list), kw('end'), ';',
  ),

  // Right-recursive: the outermost node holds the first option.
  generate_irfs_options_list: ($) => choice(
    $.generate_irfs_option,
    seq($.generate_irfs_option, ',', $.generate_irfs_options_list),
  ),

  generate_irfs_option: ($) => choice($.o_diagonal_only, $.o_stderr_multiples),

  generate_irfs_element_list: ($) => blockList(
    $.generate_irfs_element_list, $.generate_irfs_element,
  ),

  // A bare identifier, not a symbol: no keyword but the closing "end" is
  // accepted here, so words such as "beta" stay identifiers.
  generate_irfs_element: ($) => seq(
    $.identifier, ',', $.generate_irfs_exog_element_list, ';',
  ),

  // No element rule: each pair stands directly in a list node.
  generate_irfs_exog_element_list: ($) => choice(
    seq($.symbol, '=', $.signed_number),
    seq($.generate_irfs_exog_element_list, ',', $.symbol, '=', $.signed_number),
  ),

  // --- Moment and impulse-response calibration ------------------------------

  calibration_range: ($) => choice('+', '-', seq('[', $.expression, ',', $.expression, ']')),

  moment_calibration: ($) => seq(
    kw('moment_calibration'), ';', $.moment_calibration_list, kw('end'), ';',
  ),

  moment_calibration_list: ($) => blockList($.moment_calibration_list, $.moment_calibration_item),

  // The lag follows the second name and is signed.
  moment_calibration_item: ($) => choice(
    seq($.symbol, ',', $.symbol, ',', $.calibration_range, ';'),
    seq($.symbol, ',', $.symbol, '(', $.signed_integer, ')', ',', $.calibration_range, ';'),
    seq($.symbol, ',', $.symbol, '(', $.signed_integer_range, ')', ',', $.calibration_range, ';'),
  ),

  irf_calibration: ($) => seq(
    kw('irf_calibration'), optional(seq('(', $.o_relative_irf, ')')), ';',
    $.irf_calibration_list, kw('end'), ';',
  ),

  irf_calibration_list: ($) => blockList($.irf_calibration_list, $.irf_calibration_item),

  // The period follows the first name and is unsigned.
  irf_calibration_item: ($) => choice(
    seq($.symbol, ',', $.symbol, ',', $.calibration_range, ';'),
    seq($.symbol, '(', $.int_number, ')', ',', $.symbol, ',', $.calibration_range, ';'),
    seq($.symbol, '(', $.integer_range, ')', ',', $.symbol, ',', $.calibration_range, ';'),
  ),

  // --- Shock groups, initial-condition shocks, matched responses, tunes -----

  shock_groups: ($) => seq(
    kw('shock_groups'), optional(seq('(', kw('name'), '=', $.symbol, ')')), ';',
    $.shock_group_list, kw('end'), ';',
  ),

  shock_group_list: ($) => blockList($.shock_group_list, $.shock_group_element),

  shock_group_element: ($) => choice(
    seq($.quoted_string, '=', $.shock_name_list, ';'),
    seq($.symbol, '=', $.shock_name_list, ';'),
  ),

  shock_name_list: ($) => choice($.symbol, seq($.shock_name_list, optional(','), $.symbol)),

  init2shocks: ($) => seq(
    kw('init2shocks'), optional(seq('(', kw('name'), '=', $.symbol, ')')), ';',
    $.init2shocks_list, kw('end'), ';',
  ),

  init2shocks_list: ($) => blockList($.init2shocks_list, $.init2shocks_element),

  init2shocks_element: ($) => seq($.symbol, optional(','), $.symbol, ';'),

  matched_irfs: ($) => seq(
    kw('matched_irfs'), optional(seq('(', kw('overwrite'), ')')), ';',
    $.matched_irfs_list, kw('end'), ';',
  ),

  matched_irfs_list: ($) => blockList($.matched_irfs_list, $.matched_irfs_elem),

  matched_irfs_elem: ($) => seq(
    $.matched_irfs_elem_var_varexo, kw('periods'), $.period_list, ';',
    $.matched_irfs_elem_values_weights,
  ),

  // "var" and "varexo" in either order.
  matched_irfs_elem_var_varexo: ($) => choice(
    seq(kw('var'), $.symbol, ';', kw('varexo'), $.symbol, ';'),
    seq(kw('varexo'), $.symbol, ';', kw('var'), $.symbol, ';'),
  ),

  // "values" alone, or with "weights" in either order; never "weights" alone.
  matched_irfs_elem_values_weights: ($) => choice(
    seq(kw('values'), $.value_list, ';'),
    seq(kw('values'), $.value_list, ';', kw('weights'), $.value_list, ';'),
    seq(kw('weights'), $.value_list, ';', kw('values'), $.value_list, ';'),
  ),

  matched_irfs_weights: ($) => seq(
    kw('matched_irfs_weights'), optional(seq('(', kw('overwrite'), ')')), ';',
    $.matched_irfs_weights_list, kw('end'), ';',
  ),

  matched_irfs_weights_list: ($) => blockList(
    $.matched_irfs_weights_list, $.matched_irfs_weights_elem,
  ),

  matched_irfs_weights_elem: ($) => seq(
    $.matched_irfs_weights_elem_var_varexo, ',',
    $.matched_irfs_weights_elem_var_varexo, ',', $.expression, ';',
  ),

  // The period is unsigned.
  matched_irfs_weights_elem_var_varexo: ($) => choice(
    seq($.symbol, '(', $.int_number, ')', ',', $.symbol),
    seq($.symbol, '(', $.integer_range, ')', ',', $.symbol),
  ),

  filter_tunes: ($) => seq(kw('filter_tunes'), ';', $.filter_tunes_list, kw('end'), ';'),

  filter_tunes_list: ($) => blockList($.filter_tunes_list, $.filter_tunes_elem),

  // The values are comma-separated expressions, unlike the other path blocks.
  filter_tunes_elem: ($) => seq(
    kw('var'), $.symbol, ';',
    kw('periods'), $.period_list, ';',
    kw('values'), $.expression_list, ';',
    optional(seq(kw('stderr'), $.expression_list, ';')),
  ),
};

// --- Helpers ----------------------------------------------------------------

module.exports = { rules };
