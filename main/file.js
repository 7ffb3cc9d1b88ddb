/**
 * The spine of the grammar: the file, statement dispatch, names and the
 * symbol lists shared by declarations and options, and the named tokens.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw, anyBut } = require('../common/dsl');

const STATEMENTS = [
  // Declarations.
  'dsample', 'rplot', 'trend_var', 'log_trend_var', 'var', 'var_remove', 'var_model',
  'trend_component_model', 'pac_model', 'var_expectation_model', 'varexo', 'varexo_det',
  'predetermined_variables', 'parameters', 'model_local_variable', 'change_type',
  'heterogeneity_dimension', 'database',
  // Parameter initialisation.
  'init_param',
  // The model block and its editing statements.
  'model', 'model_remove', 'model_replace', 'model_options',
  // Value blocks.
  'initval', 'histval_file', 'initval_file', 'endval', 'histval', 'epilogue',
  'compilation_setup', 'matched_moments', 'occbin_constraints', 'pac_target_info', 'resid',
  // Shock and structural VAR blocks.
  'shocks', 'heteroskedastic_shocks', 'svar_identification', 'svar_global_identification_check',
  'markov_switching', 'svar', 'mshocks', 'shock_paths',
  // Commands with option lists.
  'steady', 'check', 'model_info', 'perfect_foresight_setup', 'perfect_foresight_solver',
  'perfect_foresight_with_expectation_errors_setup',
  'perfect_foresight_with_expectation_errors_solver', 'method_of_moments', 'prior_function',
  'posterior_function', 'simul', 'external_function', 'stoch_simul', 'osr', 'vorlatype',
  'vorlasave', 'load_params_and_steady_state', 'save_params_and_steady_state', 'identification',
  'ramsey_model', 'ramsey_policy', 'evaluate_planner_objective', 'occbin_setup', 'occbin_solver',
  'occbin_write_regimes', 'occbin_graph', 'discretionary_policy', 'write_latex_dynamic_model',
  'write_latex_static_model', 'write_latex_original_model', 'write_latex_steady_state_model',
  'extended_path', 'model_diagnostics', 'smoother2histval', 'heterogeneity_load_steady_state',
  'heterogeneity_compute_steady_state', 'heterogeneity_solve', 'heterogeneity_simulate',
  // Decompositions, VAR and regime-switching models, sensitivity, forecasts.
  'shock_decomposition', 'realtime_shock_decomposition', 'plot_shock_decomposition',
  'initial_condition_decomposition', 'squeeze_shock_decomposition', 'bvar_density',
  'bvar_forecast', 'bvar_irf', 'sbvar', 'ms_variance_decomposition', 'ms_forecast', 'ms_irf',
  'ms_compute_probabilities', 'ms_compute_mdd', 'ms_simulation', 'ms_estimation', 'sensitivity',
  'forecast', 'conditional_forecast', 'plot_conditional_forecast', 'calib_smoother',
  // Estimation.
  'estimated_params', 'estimated_params_init', 'estimated_params_bounds',
  'estimated_params_remove', 'osr_params_bounds', 'set_time', 'data', 'subsamples',
  'subsamples_eq', 'prior', 'prior_eq', 'options', 'options_eq', 'estimation', 'varobs',
  'deterministic_trends', 'observation_trends', 'filter_initial_state', 'optim_weights',
  'osr_params',
  // Structured analysis statements.
  'perfect_foresight_controlled_paths', 'model_comparison', 'planner_objective',
  'ramsey_constraints', 'homotopy_setup', 'conditional_forecast_paths', 'steady_state_model',
  'generate_irfs', 'moment_calibration', 'irf_calibration', 'shock_groups', 'init2shocks',
  'matched_irfs', 'matched_irfs_weights', 'filter_tunes',
];

// Keywords that stay usable as names. Every one of them is introduced by
// another construct first (a shock element, an option, a prior shape, ...),
// so here they only reuse those tokens.
const SYMBOL_KEYWORDS = [
  'add', 'multiply',
  'name', 'bind', 'relax', 'error_bind', 'error_relax',
  'kind', 'll', 'dl', 'dd',
  'mfs',
  'true', 'false',
  'beta', 'gamma', 'normal', 'inv_gamma', 'inv_gamma1', 'uniform', 'inv_gamma2',
  'prior',
  'eps', 'fig', 'pdf', 'none',
  'dr', 'aim',
  'residual',
  'alpha', 'ninv', 'aband', 'cms', 'ncms', 'cnum',
];

const exponent = /[dDeE][+-]?[0-9]+/.source;

const rules = {
  // Native statements stand beside statements; the scanner decides which
  // lines are native.
  source_file: ($) => repeat(choice($.statement, $.native_statement)),

  statement: ($) => choice(...STATEMENTS.map((name) => $[name])),

  // Every list below is left-recursive, so the first element sits in the
  // innermost node. Symbol lists take an optional comma between elements.
  symbol_list: ($) => choice($.symbol, seq($.symbol_list, optional(','), $.symbol)),

  symbol_list_or_wildcard: ($) => choice(':', $.symbol_list),

  symbol_list_with_tex: ($) =>
    choice(
      seq($.symbol, optional($.tex_name)),
      seq($.symbol_list_with_tex, optional(','), $.symbol, optional($.tex_name)),
    ),

  partition_elem: ($) => seq($.symbol, '=', $.quoted_string),

  // The open attribute list: a comma may directly follow "(".
  partition_1: ($) =>
    choice(
      seq('(', optional(','), $.partition_elem),
      seq($.partition_1, optional(','), $.partition_elem),
    ),

  // ... and directly precede ")".
  partition: ($) => seq($.partition_1, optional(','), ')'),

  symbol_list_with_tex_and_partition: ($) =>
    choice(
      seq($.symbol, optional($.tex_name), optional($.partition)),
      seq(
        $.symbol_list_with_tex_and_partition,
        optional(','),
        $.symbol,
        optional($.tex_name),
        optional($.partition),
      ),
    ),

  // A name: an identifier, or one of the keywords that are names too. Where
  // such a keyword is valid as a keyword, the keyword lexer yields it, so
  // the name reading has to accept it as well.
  symbol: ($) => choice($.identifier, ...SYMBOL_KEYWORDS.map(kw)),

  int_number: (_) => /[0-9]+/,

  float_number: (_) =>
    new RegExp(
      `[0-9]+\\.[0-9]*(${exponent})?|\\.[0-9]+(${exponent})?|[0-9]+${exponent}`,
    ),

  // A period: year, half-year, quarter, month, semester.
  date: (_) => /-?[0-9]+([AaYy]|[HhSs][12]|[Qq][1-4]|[Mm](1[0-2]|[1-9]))/,

  // No escapes; a string may span lines.
  quoted_string: (_) => token(seq("'", repeat(anyBut(/[^'\x00]/)), "'")),

  tex_name: (_) => token(seq('$', repeat1(anyBut(/[^$\x00]/)), '$')),

  // A carriage return before the line feed belongs to the comment.
  line_comment: (_) =>
    token(seq(choice('%', '//'), repeat(anyBut(/[^\n\x00]/)))),

  // Up to the first "*/"; block comments do not nest. The body is a run of
  // characters that never holds "*/": non-stars, or stars followed by
  // something other than "/" or another star.
  block_comment: (_) =>
    token(
      seq(
        '/*',
        // eslint-disable-next-line no-useless-escape -- the pattern's text is part of grammar.json
        repeat(choice(anyBut(/[^*]/), seq(/\*+/, anyBut(/[^*\/]/)))),
        /\*+/,
        '/',
      ),
    ),

  // Last, so that every keyword of the grammar is met before the word token.
  identifier: (_) => /[a-zA-Z_][a-zA-Z0-9_]*/,
};

module.exports = { rules };
