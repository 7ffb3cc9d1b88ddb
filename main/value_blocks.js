/**
 * Value blocks: initial, end and historical values, values read from a file,
 * and the other blocks whose bodies are lists of small clauses (epilogue,
 * compilation settings, matched moments, occbin regimes, PAC targets).
 *
 * Three stretches of the definition order (ORDER in grammar.js): up to
 * `integer_or_date`, from `endval` up to `pac_target_kind`, and `resid`.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../common/dsl');

const rules = {
  // The form without options comes first so that "end" is numbered before
  // "all_values_required". A body is never empty, so right after the first
  // ";" the word "end" is still a name.
  initval: ($) => choice(
    seq(kw('initval'), ';', $.initval_list, kw('end'), ';'),
    seq(kw('initval'), '(', kw('all_values_required'), ')', ';', $.initval_list, kw('end'), ';'),
  ),

  initval_list: ($) => choice($.initval_elem, seq($.initval_list, $.initval_elem)),

  initval_elem: ($) => seq($.symbol, '=', $.expression, ';'),

  histval_file: ($) => seq(kw('histval_file'), '(', $.h_options_list, ')', ';'),

  initval_file: ($) => seq(kw('initval_file'), '(', $.h_options_list, ')', ';'),

  h_options_list: ($) => choice($.h_options, seq($.h_options_list, ',', $.h_options)),

  // "first_obs" and "last_obs" start two options each; the value decides.
  h_options: ($) => choice(
    $.o_data_first_obs,
    $.o_data_last_obs,
    $.o_datafile,
    $.o_filename,
    $.o_first_obs,
    $.o_first_simulation_period,
    $.o_last_obs,
    $.o_last_simulation_period,
    $.o_nobs,
    $.o_series,
  ),

  // The two parenthesised forms exclude each other.
  endval: ($) => choice(
    seq(kw('endval'), ';', $.endval_list, kw('end'), ';'),
    seq(kw('endval'), '(', kw('all_values_required'), ')', ';', $.endval_list, kw('end'), ';'),
    seq(
      kw('endval'), '(', kw('learnt_in'), '=', $.integer_or_date, ')', ';',
      $.endval_list, kw('end'), ';',
    ),
  ),

  endval_list: ($) => choice($.endval_elem, seq($.endval_list, $.endval_elem)),

  endval_elem: ($) => choice(
    seq($.symbol, '=', $.expression, ';'),
    seq($.symbol, '+=', $.expression, ';'),
    seq($.symbol, '*=', $.expression, ';'),
  ),

  histval: ($) => choice(
    seq(kw('histval'), ';', $.histval_list, kw('end'), ';'),
    seq(kw('histval'), '(', kw('all_values_required'), ')', ';', $.histval_list, kw('end'), ';'),
  ),

  histval_list: ($) => choice($.histval_elem, seq($.histval_list, $.histval_elem)),

  // The lag is required.
  histval_elem: ($) => seq($.symbol, '(', $.signed_integer, ')', '=', $.expression, ';'),

  epilogue: ($) => seq(kw('epilogue'), ';', $.epilogue_equation_list, kw('end'), ';'),

  epilogue_equation_list: ($) => choice(
    $.epilogue_equation,
    seq($.epilogue_equation_list, $.epilogue_equation),
  ),

  // The left-hand side is the bare identifier token, not a `symbol`.
  epilogue_equation: ($) => seq($.identifier, '=', $.model_expression, ';'),

  compilation_setup: ($) => seq(
    kw('compilation_setup'), '(', $.compilation_setup_options_list, ')', ';',
  ),

  compilation_setup_options_list: ($) => choice(
    $.compilation_setup_option,
    seq($.compilation_setup_options_list, ',', $.compilation_setup_option),
  ),

  compilation_setup_option: ($) => choice(
    seq(kw('substitute_flags'), '=', $.quoted_string),
    seq(kw('add_flags'), '=', $.quoted_string),
    seq(kw('substitute_libs'), '=', $.quoted_string),
    seq(kw('add_libs'), '=', $.quoted_string),
    seq(kw('compiler'), '=', $.quoted_string),
  ),

  matched_moments: ($) => seq(
    kw('matched_moments'), ';', $.model_expression_list_semicolon, kw('end'), ';',
  ),

  occbin_constraints: ($) => seq(
    kw('occbin_constraints'), ';', $.occbin_constraints_regimes_list, kw('end'), ';',
  ),

  occbin_constraints_regimes_list: ($) => choice(
    $.occbin_constraints_regime,
    seq($.occbin_constraints_regimes_list, $.occbin_constraints_regime),
  ),

  // No terminator of its own: a regime runs until the next "name" or "end".
  occbin_constraints_regime: ($) => seq(
    kw('name'), $.quoted_string, ';', $.occbin_constraints_regime_options_list,
  ),

  occbin_constraints_regime_options_list: ($) => choice(
    $.occbin_constraints_regime_option,
    seq($.occbin_constraints_regime_options_list, $.occbin_constraints_regime_option),
  ),

  occbin_constraints_regime_option: ($) => choice(
    seq(kw('bind'), $.model_expression, ';'),
    seq(kw('relax'), $.model_expression, ';'),
    seq(kw('error_bind'), $.model_expression, ';'),
    seq(kw('error_relax'), $.model_expression, ';'),
  ),

  pac_target_info: ($) => seq(
    kw('pac_target_info'), '(', $.symbol, ')', ';', $.pac_target_info_statement_list, kw('end'), ';',
  ),

  pac_target_info_statement_list: ($) => choice(
    $.pac_target_info_statement,
    seq($.pac_target_info_statement_list, $.pac_target_info_statement),
  ),

  pac_target_info_statement: ($) => choice(
    $.pac_target_info_component,
    seq(kw('target'), $.model_expression, ';'),
    seq(kw('auxname_target_nonstationary'), $.symbol, ';'),
  ),

  // Like a regime, a component takes every clause that follows it.
  pac_target_info_component: ($) => seq(
    kw('component'), $.model_expression, ';', $.pac_target_info_component_list,
  ),

  pac_target_info_component_list: ($) => choice(
    $.pac_target_info_component_elem,
    seq($.pac_target_info_component_list, $.pac_target_info_component_elem),
  ),

  pac_target_info_component_elem: ($) => choice(
    seq(kw('growth'), $.model_expression, ';'),
    seq(kw('auxname'), $.symbol, ';'),
    seq(kw('kind'), $.pac_target_kind, ';'),
  ),

  resid: ($) => choice(
    seq(kw('resid'), ';'),
    seq(kw('resid'), '(', $.o_non_zero, ')', ';'),
  ),
};

module.exports = { rules };
