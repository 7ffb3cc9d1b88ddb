/**
 * Symbol declarations, the statements that remove or re-type symbols, the
 * auxiliary-model declarations and a few short list statements.
 *
 * `dsample` is defined right after `statement`; everything else here comes
 * after the symbol lists (ORDER in grammar.js). Keys are in definition order.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../common/dsl');

/** Keyword "=" value, the shape of every inline option below. */
const assign = (word, value) => seq(kw(word), '=', value);

const rules = {
  // Two numbers are separated by blanks only.
  dsample: ($) => seq(kw('dsample'), $.int_number, optional($.int_number), ';'),

  rplot: ($) => seq(kw('rplot'), $.symbol_list, ';'),

  // The growth factor is required.
  trend_var: ($) => seq(
    kw('trend_var'), '(', assign('growth_factor', $.model_expression), ')',
    $.symbol_list_with_tex, ';',
  ),

  log_trend_var: ($) => seq(
    kw('log_trend_var'), '(', assign('log_growth_factor', $.model_expression), ')',
    $.symbol_list_with_tex, ';',
  ),

  // The parenthesised part is one of five fixed forms, spelled out so that
  // no other combination (say "deflator" before "log") is accepted; its
  // tokens are direct children of `var`.
  var: ($) => seq(
    kw('var'),
    optional(seq(
      '(',
      choice(
        kw('log'),
        assign('deflator', $.model_expression),
        assign('log_deflator', $.model_expression),
        assign('heterogeneity', $.symbol),
        seq(kw('log'), ',', assign('deflator', $.model_expression)),
      ),
      ')',
    )),
    $.symbol_list_with_tex_and_partition,
    ';',
  ),

  var_remove: ($) => seq(kw('var_remove'), $.symbol_list, ';'),

  // Auxiliary models: a non-empty option list with a required comma.
  var_model: ($) => seq(kw('var_model'), '(', $.var_model_options_list, ')', ';'),

  var_model_options_list: ($) => choice(
    $.var_model_options,
    seq($.var_model_options_list, ',', $.var_model_options),
  ),

  var_model_options: ($) => choice($.o_var_eq_tags, $.o_var_name, $.o_var_structural),

  trend_component_model: ($) => seq(
    kw('trend_component_model'), '(', $.trend_component_model_options_list, ')', ';',
  ),

  trend_component_model_options_list: ($) => choice(
    $.trend_component_model_options,
    seq($.trend_component_model_options_list, ',', $.trend_component_model_options),
  ),

  trend_component_model_options: ($) => choice(
    $.o_trend_component_model_eq_tags,
    $.o_trend_component_model_name,
    $.o_trend_component_model_targets,
  ),

  pac_model: ($) => seq(kw('pac_model'), '(', $.pac_model_options_list, ')', ';'),

  pac_model_options_list: ($) => choice(
    $.pac_model_options,
    seq($.pac_model_options_list, ',', $.pac_model_options),
  ),

  pac_model_options: ($) => choice(
    $.o_pac_aux_model_name,
    $.o_pac_auxname,
    $.o_pac_discount,
    $.o_pac_growth,
    $.o_pac_kind,
    $.o_pac_name,
  ),

  var_expectation_model: ($) => seq(
    kw('var_expectation_model'), '(', $.var_expectation_model_options_list, ')', ';',
  ),

  var_expectation_model_options_list: ($) => choice(
    $.var_expectation_model_option,
    seq($.var_expectation_model_options_list, ',', $.var_expectation_model_option),
  ),

  // Written inline rather than as option rules. Unlike pac_model's
  // "discount" (a name), this one takes a full expression.
  var_expectation_model_option: ($) => choice(
    assign('variable', $.symbol),
    assign('expression', $.model_expression),
    assign('auxiliary_model_name', $.symbol),
    assign('horizon', $.int_number),
    assign('horizon', $.integer_range_w_inf),
    assign('model_name', $.symbol),
    assign('discount', $.expression),
    assign('time_shift', $.signed_integer),
  ),

  varexo: ($) => seq(
    kw('varexo'),
    optional(seq('(', assign('heterogeneity', $.symbol), ')')),
    $.symbol_list_with_tex_and_partition,
    ';',
  ),

  // No parenthesised form.
  varexo_det: ($) => seq(kw('varexo_det'), $.symbol_list_with_tex_and_partition, ';'),

  predetermined_variables: ($) => seq(kw('predetermined_variables'), $.symbol_list, ';'),

  parameters: ($) => seq(
    kw('parameters'),
    optional(seq('(', assign('heterogeneity', $.symbol), ')')),
    $.symbol_list_with_tex_and_partition,
    ';',
  ),

  model_local_variable: ($) => seq(kw('model_local_variable'), $.symbol_list_with_tex, ';'),

  change_type: ($) => seq(kw('change_type'), '(', $.change_type_arg, ')', $.symbol_list, ';'),

  // Only the hidden keyword: the node's text tells which type.
  change_type_arg: ($) => choice(kw('var'), kw('varexo'), kw('varexo_det'), kw('parameters')),

  heterogeneity_dimension: ($) => seq(kw('heterogeneity_dimension'), $.symbol_list, ';'),

  database: ($) => seq(kw('database'), $.symbol_list, ';'),
};

module.exports = { rules };
