/**
 * The model block, its equations, model-time expressions, and the
 * statements that edit the model after it was declared.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../common/dsl');
const { operators, builtinCalls } = require('./expressions');

const rules = {
  model_option: ($) =>
    choice(
      kw('block'),
      seq(kw('cutoff'), '=', $.non_negative_number),
      seq(kw('mfs'), '=', $.int_number),
      seq(kw('static_mfs'), '=', $.int_number),
      kw('bytecode'),
      kw('use_dll'),
      kw('no_static'),
      kw('differentiate_forward_vars'),
      seq(kw('differentiate_forward_vars'), '=', '(', $.symbol_list, ')'),
      kw('linear'),
      seq(kw('parallel_local_files'), '=', '(', $.parallel_local_filename_list, ')'),
      seq(kw('balanced_growth_test_tol'), '=', $.non_negative_number),
    ),

  model_options_list: ($) =>
    choice($.model_option, seq($.model_options_list, ',', $.model_option)),

  // The heterogeneity form stands alone: it is no element of the option list.
  model: ($) =>
    choice(
      seq(kw('model'), ';', $.model_equation_list, kw('end'), ';'),
      seq(kw('model'), '(', $.model_options_list, ')', ';', $.model_equation_list, kw('end'), ';'),
      seq(
        kw('model'), '(', kw('heterogeneity'), '=', $.symbol, ')', ';',
        $.model_equation_list, kw('end'), ';',
      ),
    ),

  // Equations and local definitions in any order; each ends with its own ";".
  model_equation_list: ($) =>
    choice(
      $.model_equation,
      $.model_local_variable_definition,
      seq($.model_equation_list, $.model_equation),
      seq($.model_equation_list, $.model_local_variable_definition),
    ),

  // "=" and "_|_" are no operators: they separate complete expressions.
  model_equation: ($) =>
    seq(
      optional(seq('[', $.tag_pair_list, ']')),
      $.model_expression,
      optional(seq('=', $.model_expression)),
      optional(seq('_|_', $.model_expression)),
      ';',
    ),

  tag_pair_list: ($) => choice($.tag_pair, seq($.tag_pair_list, ',', $.tag_pair)),

  tag_pair: ($) => choice($.symbol, seq($.symbol, '=', $.quoted_string)),

  // A name is a bare symbol here; a dotted name only calls. A time index is
  // written as a call: `c(-1)`.
  model_expression: ($) =>
    choice(
      $.non_negative_number,
      $.symbol,
      seq($.symbol, '|e'),
      seq($.symbol, '|x'),
      seq($.symbol, '|p'),
      seq('(', $.model_expression, ')'),
      ...operators($.model_expression),
      seq(kw('expectation'), '(', $.signed_integer, ')', '(', $.model_expression, ')'),
      seq(kw('var_expectation'), '(', $.symbol, ')'),
      seq(kw('pac_expectation'), '(', $.symbol, ')'),
      seq(kw('pac_target_nonstationary'), '(', $.symbol, ')'),
      ...builtinCalls($.model_expression, ['diff', 'steady_state', 'sum']),
      seq($.namespace_qualified_symbol, '(', $.model_expression_list, ')'),
    ),

  model_expression_list: ($) =>
    choice($.model_expression, seq($.model_expression_list, ',', $.model_expression)),

  model_expression_list_semicolon: ($) =>
    choice(
      seq($.model_expression, ';'),
      seq($.model_expression_list_semicolon, $.model_expression, ';'),
    ),

  model_local_variable_definition: ($) =>
    seq('#', $.symbol, '=', $.model_expression, ';'),

  model_remove: ($) =>
    seq(kw('model_remove'), '(', $.tag_pair_list_for_selection, ')', ';'),

  model_replace: ($) =>
    seq(
      kw('model_replace'), '(', $.tag_pair_list_for_selection, ')', ';',
      $.model_equation_list, kw('end'), ';',
    ),

  model_options: ($) => seq(kw('model_options'), '(', $.model_options_list, ')', ';'),

  // A selector is a quoted string, one tag, or a bracketed list of tags.
  tag_pair_list_for_selection: ($) =>
    choice(
      $.quoted_string,
      $.tag_pair,
      seq('[', $.tag_pair_list, ']'),
      seq($.tag_pair_list_for_selection, ',', $.quoted_string),
      seq($.tag_pair_list_for_selection, ',', $.tag_pair),
      seq($.tag_pair_list_for_selection, ',', '[', $.tag_pair_list, ']'),
    ),
};

module.exports = { rules };
