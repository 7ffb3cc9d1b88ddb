/**
 * Value rules shared by the options and by several statements: signed
 * numbers, booleans, dates, name/value lists, file names, graph formats,
 * ranges and bracketed vectors.
 *
 * Each group stands at its own place in the definition order (ORDER in
 * grammar.js); `graphFormats` is placed by options/index.js inside the
 * catalogue. Lists are left-recursive, so a list of n elements is n nested
 * nodes with the first element innermost; `symbol_vec` is the one true
 * repetition.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../../common/dsl');

// The format keywords are hidden: the node's text tells which was written.
const graphFormats = {
  allowed_graph_formats: () => choice(kw('eps'), kw('fig'), kw('pdf'), kw('none')),
  list_allowed_graph_formats: ($) =>
    choice($.allowed_graph_formats, seq($.list_allowed_graph_formats, ',', $.allowed_graph_formats)),
};

// vec_int, vec_str and vec_value share one layout: "[" belongs to the
// innermost *_1 node, "]" (after an optional trailing comma) to the outer
// node; elements are separated by a comma or by nothing.

const rules = {
  pac_target_kind: () => choice(kw('ll'), kw('dl'), kw('dd')),

  signed_integer: ($) => choice($.int_number, seq('+', $.int_number), seq('-', $.int_number)),
  non_negative_number: ($) => choice($.int_number, $.float_number),
  signed_number: ($) =>
    choice($.non_negative_number, seq('+', $.non_negative_number), seq('-', $.non_negative_number)),
  signed_inf: () => choice(kw('inf'), seq('+', kw('inf')), seq('-', kw('inf'))),
  signed_number_w_inf: ($) => choice($.signed_number, $.signed_inf),
  boolean: () => choice(kw('true'), kw('false')),

  prior_distribution: () =>
    choice(
      kw('beta'), kw('gamma'), kw('normal'), kw('inv_gamma'), kw('inv_gamma1'),
      kw('uniform'), kw('inv_gamma2'), kw('dirichlet'), kw('weibull'),
    ),

  // Dates shift forward only: ((date + n) + m).
  date_expr: ($) => choice($.date, seq($.date_expr, '+', $.int_number)),

  // The same comma separates a name from its value and one pair from the next.
  name_value_pair: ($) =>
    choice(
      seq($.quoted_string, ',', $.quoted_string),
      seq($.quoted_string, ',', $.signed_number),
      seq($.quoted_string, ',', $.boolean),
    ),
  name_value_pair_list: ($) =>
    choice($.name_value_pair, seq($.name_value_pair_list, ',', $.name_value_pair)),
  name_value_pair_with_suboptions: ($) =>
    choice(
      $.name_value_pair,
      seq($.quoted_string, ',', $.vec_str),
      seq($.quoted_string, ',', '(', $.name_value_pair_list, ')'),
    ),
  name_value_pair_with_suboptions_list: ($) =>
    choice(
      $.name_value_pair_with_suboptions,
      seq($.name_value_pair_with_suboptions_list, ',', $.name_value_pair_with_suboptions),
    ),

  // An unquoted file name is one symbol: dots and slashes need quotes.
  filename: ($) => choice($.quoted_string, $.symbol),
  namespace_qualified_symbol: ($) =>
    choice($.symbol, seq($.namespace_qualified_symbol, '.', $.symbol)),
  namespace_qualified_filename: ($) => choice($.namespace_qualified_symbol, $.quoted_string),
  parallel_local_filename_list: ($) =>
    choice($.filename, seq($.parallel_local_filename_list, ',', $.filename)),
  // The comma between files is optional; each file may carry a weight.
  mc_filename_list: ($) =>
    choice(
      $.filename,
      seq($.mc_filename_list, $.filename),
      seq($.mc_filename_list, ',', $.filename),
      seq($.filename, '(', $.non_negative_number, ')'),
      seq($.mc_filename_list, $.filename, '(', $.non_negative_number, ')'),
      seq($.mc_filename_list, ',', $.filename, '(', $.non_negative_number, ')'),
    ),

  string_or_int_list: ($) =>
    choice(
      $.int_number,
      $.quoted_string,
      seq($.string_or_int_list, ',', $.int_number),
      seq($.string_or_int_list, ',', $.quoted_string),
    ),

  range: ($) => seq($.symbol, ':', $.symbol),
  integer_range: ($) => seq($.int_number, ':', $.int_number),
  integer_range_w_inf: ($) =>
    choice(seq($.int_number, ':', $.int_number), seq($.int_number, ':', kw('inf'))),
  signed_integer_range: ($) =>
    choice(
      seq($.signed_integer, ':', $.signed_integer),
      seq('-', '(', $.signed_integer, ':', $.signed_integer, ')'),
    ),
  vec_int_number: ($) => $.int_number,
  vec_int_elem: ($) => choice($.vec_int_number, seq($.int_number, ':', $.int_number)),
  vec_int_1: ($) =>
    choice(
      seq('[', $.vec_int_elem),
      seq('[', ',', $.vec_int_elem),
      seq($.vec_int_1, $.vec_int_elem),
      seq($.vec_int_1, ',', $.vec_int_elem),
    ),
  vec_int: ($) => choice(seq($.vec_int_1, ']'), seq($.vec_int_1, ',', ']')),
  vec_str_1: ($) =>
    choice(
      seq('[', $.quoted_string),
      seq('[', ',', $.quoted_string),
      seq($.vec_str_1, $.quoted_string),
      seq($.vec_str_1, ',', $.quoted_string),
    ),
  vec_str: ($) => choice(seq($.vec_str_1, ']'), seq($.vec_str_1, ',', ']')),
  vec_value_1: ($) =>
    choice(
      seq('[', $.signed_number),
      seq('[', ',', $.signed_number),
      seq($.vec_value_1, $.signed_number),
      seq($.vec_value_1, ',', $.signed_number),
    ),
  vec_value: ($) => choice(seq($.vec_value_1, ']'), seq($.vec_value_1, ',', ']')),
  // Unlike the vectors above: brackets outside the inner list, and no
  // leading or trailing comma.
  vec_value_w_inf_1: ($) =>
    choice(
      $.signed_number_w_inf,
      seq($.vec_value_w_inf_1, $.signed_number_w_inf),
      seq($.vec_value_w_inf_1, ',', $.signed_number_w_inf),
    ),
  vec_value_w_inf: ($) => seq('[', $.vec_value_w_inf_1, ']'),
  vec_of_vec_value_1: ($) => choice($.vec_value, seq($.vec_of_vec_value_1, ',', $.vec_value)),
  vec_of_vec_value: ($) => seq('[', $.vec_of_vec_value_1, ']'),

  // A true repetition: identifiers and commas are direct children.
  symbol_vec: ($) => seq('[', $.identifier, repeat(seq(',', $.identifier)), ']'),
};

module.exports = { rules, graphFormats };
