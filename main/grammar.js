/**
 * @file Grammar of the model-description language for dynamic economic models.
 *
 * The rules are spread over the modules beside this file by subject; this
 * file only puts them in their definition order, which fixes every symbol
 * number of the generated parser.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { defineInOrder } = require('./rule_order');
const catalogue = require('./options');

/** The modules of rules, by file name. */
const modules = {
  'file': require('./file').rules,
  'declarations': require('./declarations').rules,
  'expressions': require('./expressions').rules,
  'value_blocks': require('./value_blocks').rules,
  'model': require('./model').rules,
  'shocks': require('./shocks').rules,
  'commands': require('./commands').rules,
  'decompositions': require('./decompositions').rules,
  'estimation': require('./estimation').rules,
  'analysis': require('./analysis').rules,
  'options/values': require('./options/values').rules,
};

// The definition order, which is the record's: the generator numbers the
// rules in this order, and the record tests hold every number, so no rule
// moves without renumbering the rest. Each line is a stretch of a module,
// its rules from the one named up to the module's next stretch; the
// modules are written by subject, and their stretches interleave here.
// A new rule goes at the end of a stretch only when renumbering is meant
// (see docs/adding.md).
/** @type {import('./rule_order').Stretch[]} */
const ORDER = [
  ['file', 'source_file'], // the file and the statement dispatch
  ['declarations', 'dsample'],
  ['file', 'symbol_list'], // symbol lists
  ['declarations', 'rplot'], // the other declarations
  ['expressions', 'init_param'], // parameter initialisation and expressions
  ['value_blocks', 'initval'], // initval, histval_file, initval_file
  ['expressions', 'integer_or_date'],
  ['value_blocks', 'endval'], // endval to pac_target_info
  ['options/values', 'pac_target_kind'],
  ['value_blocks', 'resid'],
  ['model', 'model_option'], // the model block and its editing statements
  ['shocks', 'shocks'], // shock blocks, structural VARs, regime switching, shock paths
  ['commands', 'steady'], // steady state and perfect foresight
  ['analysis', 'perfect_foresight_controlled_paths'],
  ['commands', 'method_of_moments'], // method of moments to stoch_simul
  ['options/values', 'signed_integer'], // numbers and booleans
  ['estimation', 'estimated_params'], // estimated parameters, their bounds and removals
  ['options/values', 'prior_distribution'],
  ['estimation', 'prior_pdf'],
  ['options/values', 'date_expr'],
  ['estimation', 'set_time'], // the data statements and the dotted statements
  ['commands', 'kalman_filter_primary_options'], // Kalman filter and smoother option sets
  ['estimation', 'estimation'], // the estimation command
  ['options/values', 'name_value_pair'],
  ['estimation', 'varobs'], // observed variables, trends, osr parameters
  ['commands', 'osr_options_list'], // osr, file commands, identification
  ['analysis', 'model_comparison'],
  ['options/values', 'filename'],
  ['analysis', 'planner_objective'],
  ['commands', 'ramsey_model'],
  ['analysis', 'ramsey_constraints'],
  ['commands', 'evaluate_planner_objective'], // the planner's evaluation to write_latex
  ['decompositions', 'shock_decomposition'], // decompositions, VAR, regime switching, sensitivity
  ['analysis', 'homotopy_setup'],
  ['decompositions', 'forecast'], // forecasts
  ['analysis', 'conditional_forecast_paths'],
  ['decompositions', 'calib_smoother'],
  ['analysis', 'generate_irfs'],
  ['commands', 'extended_path'],
  ['analysis', 'calibration_range'], // moment and IRF calibration
  ['commands', 'smoother2histval'], // smoother2histval to heterogeneity_compute_steady_state
  ['options/values', 'string_or_int_list'],
  ['commands', 'heterogeneity_solve'],
  ['analysis', 'shock_groups'], // the remaining statements
  // The option catalogue, placed by the symbol numbers of its rows (options/index.js).
  catalogue,
  ['options/values', 'range'], // ranges and bracketed vectors
  ['file', 'symbol'],
  ['options/values', 'symbol_vec'],
  // Named tokens come last, so that every keyword is met before the word token.
  ['file', 'int_number'],
];

module.exports = grammar({
  name: 'vorlane',
  word: ($) => $.identifier,
  externals: ($) => [$.native_statement],
  extras: ($) => [/\s/, $.line_comment, $.block_comment],
  rules: defineInOrder(modules, ORDER),
});
