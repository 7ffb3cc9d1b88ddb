/**
 * Shock blocks (stochastic and deterministic shocks, heteroskedastic scales,
 * mshocks, shock paths), structural-VAR identification and the two
 * option-list statements of regime-switching and structural VARs.
 *
 * Keys are in definition order.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../common/dsl');

/** "coeff" "(" symbol "," int_number ")", the core of a restriction term. */
const coeff = ($) => seq(kw('coeff'), '(', $.symbol, ',', $.int_number, ')');

const rules = {
  // The options decide which elements the body may hold, so every allowed
  // combination is its own alternative; "surprise" pairs with neither
  // "learnt_in" nor "heterogeneity". Only "overwrite" alone allows an empty
  // body.
  shocks: ($) => {
    const learnt = () => seq(kw('learnt_in'), '=', $.integer_or_date);
    const hetero = () => seq(kw('heterogeneity'), '=', $.symbol);
    const block = (options, body) => seq(
      kw('shocks'), ...(options ? ['(', ...options, ')'] : []), ';', ...body, kw('end'), ';',
    );
    return choice(
      block(null, [$.shock_list]),
      block([kw('overwrite')], [$.shock_list]),
      block([kw('overwrite')], []),
      block([kw('surprise')], [$.det_shock_list]),
      block([kw('overwrite'), ',', kw('surprise')], [$.det_shock_list]),
      block([kw('surprise'), ',', kw('overwrite')], [$.det_shock_list]),
      block([learnt()], [$.det_shock_list]),
      block([learnt(), ',', kw('overwrite')], [$.det_shock_list]),
      block([kw('overwrite'), ',', learnt()], [$.det_shock_list]),
      block([hetero()], [$.stoch_shock_list]),
      block([hetero(), ',', kw('overwrite')], [$.stoch_shock_list]),
      block([kw('overwrite'), ',', hetero()], [$.stoch_shock_list]),
    );
  },

  shock_list: ($) => choice($.shock_elem, seq($.shock_list, $.shock_elem)),

  // Wrapper used only by `shock_list`; the typed lists hold elements directly.
  shock_elem: ($) => choice($.det_shock_elem, $.stoch_shock_elem),

  stoch_shock_elem: ($) => choice(
    seq(kw('var'), $.symbol, ';', kw('stderr'), $.expression, ';'),
    seq(kw('var'), $.symbol, '=', $.expression, ';'),
    seq(kw('var'), $.symbol, ',', $.symbol, '=', $.expression, ';'),
    seq(kw('corr'), $.symbol, ',', $.symbol, '=', $.expression, ';'),
    seq(kw('skew'), $.symbol, '=', $.expression, ';'),
    seq(kw('skew'), $.symbol, ',', $.symbol, ',', $.symbol, '=', $.expression, ';'),
  ),

  stoch_shock_list: ($) => choice($.stoch_shock_elem, seq($.stoch_shock_list, $.stoch_shock_elem)),

  det_shock_elem: ($) => seq(
    kw('var'), $.symbol, ';',
    kw('periods'), $.period_list, ';',
    choice(kw('values'), kw('add'), kw('multiply')), $.value_list, ';',
  ),

  det_shock_list: ($) => choice($.det_shock_elem, seq($.det_shock_list, $.det_shock_elem)),

  // The body may be empty only with "overwrite".
  heteroskedastic_shocks: ($) => choice(
    seq(kw('heteroskedastic_shocks'), ';', $.heteroskedastic_shock_list, kw('end'), ';'),
    seq(
      kw('heteroskedastic_shocks'), '(', kw('overwrite'), ')', ';',
      $.heteroskedastic_shock_list, kw('end'), ';',
    ),
    seq(kw('heteroskedastic_shocks'), '(', kw('overwrite'), ')', ';', kw('end'), ';'),
  ),

  heteroskedastic_shock_list: ($) => choice(
    $.heteroskedastic_shock_elem,
    seq($.heteroskedastic_shock_list, $.heteroskedastic_shock_elem),
  ),

  heteroskedastic_shock_elem: ($) => seq(
    kw('var'), $.symbol, ';',
    kw('periods'), $.period_list, ';',
    choice(kw('values'), kw('scales')), $.value_list, ';',
  ),

  svar_identification: ($) => seq(
    kw('svar_identification'), ';', $.svar_identification_list, kw('end'), ';',
  ),

  svar_identification_list: ($) => choice(
    $.svar_identification_elem,
    seq($.svar_identification_list, $.svar_identification_elem),
  ),

  svar_identification_elem: ($) => choice(
    seq(kw('exclusion'), kw('lag'), $.int_number, ';', $.svar_equation_list),
    seq(kw('exclusion'), kw('constants'), ';'),
    seq(
      kw('restriction'), kw('equation'), $.int_number, ',',
      $.restriction_expression, '=', $.restriction_expression, ';',
    ),
    seq(kw('upper_cholesky'), ';'),
    seq(kw('lower_cholesky'), ';'),
  ),

  // Runs while lines begin with "equation".
  svar_equation_list: ($) => choice(
    seq(kw('equation'), $.int_number, ',', $.symbol_list, ';'),
    seq($.svar_equation_list, kw('equation'), $.int_number, ',', $.symbol_list, ';'),
  ),

  // "coeff" is a keyword only where a term may begin; elsewhere a side is a
  // plain expression and coeff(...) a function call.
  restriction_expression: ($) => choice($.expression, $.restriction_expression_1),

  // Terms follow each other without separator; a sign belongs to the next term.
  restriction_expression_1: ($) => choice(
    $.restriction_elem_expression,
    seq($.restriction_expression_1, $.restriction_elem_expression),
  ),

  restriction_elem_expression: ($) => choice(
    coeff($),
    seq('+', coeff($)),
    seq('-', coeff($)),
    seq($.expression, '*', coeff($)),
  ),

  svar_global_identification_check: ($) => seq(kw('svar_global_identification_check'), ';'),

  markov_switching: ($) => seq(kw('markov_switching'), '(', $.ms_options_list, ')', ';'),

  ms_options_list: ($) => choice($.ms_options, seq($.ms_options_list, ',', $.ms_options)),

  ms_options: ($) => choice(
    $.o_chain,
    $.o_duration,
    $.o_number_of_lags,
    $.o_number_of_regimes,
    $.o_parameters,
    $.o_restrictions,
  ),

  svar: ($) => seq(kw('svar'), '(', $.svar_options_list, ')', ';'),

  svar_options_list: ($) => choice($.svar_options, seq($.svar_options_list, ',', $.svar_options)),

  svar_options: ($) => choice($.o_chain, $.o_coefficients, $.o_equations, $.o_variances),

  mshocks: ($) => choice(
    seq(kw('mshocks'), ';', $.mshock_list, kw('end'), ';'),
    seq(kw('mshocks'), '(', $.mshocks_options_list, ')', ';', $.mshock_list, kw('end'), ';'),
  ),

  // Options follow each other without a comma.
  mshocks_options_list: ($) => choice(
    $.mshocks_option,
    seq($.mshocks_options_list, $.mshocks_option),
  ),

  mshocks_option: ($) => choice(
    kw('relative_to_initval'),
    kw('overwrite'),
    seq(kw('learnt_in'), '=', $.integer_or_date),
  ),

  mshock_list: ($) => choice($.det_shock_elem, seq($.mshock_list, $.det_shock_elem)),

  // Comma optional between periods.
  period_list: ($) => choice($.period_range, seq($.period_list, optional(','), $.period_range)),

  // Both ends of a range are integers or both are dates.
  period_range: ($) => choice(
    $.int_number,
    $.date_expr,
    seq($.int_number, ':', $.int_number),
    seq($.date_expr, ':', $.date_expr),
  ),

  // A value is a signed literal or a parenthesised expression, so a sign
  // always starts a new value: "1 - 2" is two values.
  value_list: ($) => {
    const value = () => choice($.signed_number, seq('(', $.expression, ')'));
    return choice(value(), seq($.value_list, optional(','), value()));
  },

  shock_paths: ($) => choice(
    seq(kw('shock_paths'), ';', $.shock_paths_list, kw('end'), ';'),
    seq(
      kw('shock_paths'), '(', $.shock_paths_options_list, ')', ';',
      $.shock_paths_list, kw('end'), ';',
    ),
  ),

  shock_paths_options_list: ($) => choice(
    $.shock_paths_option,
    seq($.shock_paths_options_list, $.shock_paths_option),
  ),

  shock_paths_option: ($) => choice(
    kw('overwrite'),
    seq(kw('learnt_in'), '=', $.integer_or_date),
  ),

  shock_paths_list: ($) => choice($.shock_paths_elem, seq($.shock_paths_list, $.shock_paths_elem)),

  shock_paths_elem: ($) => choice(
    seq(
      kw('var'), $.symbol, ';',
      kw('periods'), $.period_w_end_list, ';',
      kw('values'), $.expression_list, ';',
    ),
    seq(
      kw('exogenize'), $.symbol, ';',
      kw('periods'), $.period_list, ';',
      kw('values'), $.expression_list, ';',
      kw('endogenize'), $.symbol, ';',
    ),
  ),

  // Comma required here, unlike `period_list`.
  period_w_end_list: ($) => choice(
    $.period_w_end_range,
    seq($.period_w_end_list, ',', $.period_w_end_range),
  ),

  // "end" stands alone or as the upper end of a range.
  period_w_end_range: ($) => choice(
    $.int_number,
    $.date_expr,
    kw('end'),
    seq($.int_number, ':', $.int_number),
    seq($.int_number, ':', kw('end')),
    seq($.date_expr, ':', $.date_expr),
    seq($.date_expr, ':', kw('end')),
  ),
};

module.exports = { rules };
