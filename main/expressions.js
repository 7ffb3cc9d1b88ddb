/**
 * Numeric expressions outside the model block, parameter initialisation,
 * and the period form shared by several blocks.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../common/dsl');

// Operator levels, loosest first. Model expressions use the same table.
const PREC = {
  equality: 1, // == !=
  comparison: 2, // < > <= >=
  additive: 3, // binary + -
  multiplicative: 4, // * /
  sign: 5, // prefix + -
  power: 6, // ^ (right-associative)
};

// Binary operators in the order the grammar introduces their tokens.
/** @type {Array<[string, number]>} */
const BINARY = [
  ['+', PREC.additive],
  ['-', PREC.additive],
  ['/', PREC.multiplicative],
  ['*', PREC.multiplicative],
  ['^', PREC.power],
  ['<', PREC.comparison],
  ['>', PREC.comparison],
  ['<=', PREC.comparison],
  ['>=', PREC.comparison],
  ['==', PREC.equality],
  ['!=', PREC.equality],
];

// Built-ins of one argument besides normcdf, normpdf, erf and erfc.
const UNARY_FUNCTIONS = [
  'log', 'exp', 'ln', 'log10', 'sin', 'cos', 'tan', 'asin', 'acos', 'atan', 'sinh', 'cosh',
  'tanh', 'asinh', 'acosh', 'atanh', 'sqrt', 'cbrt', 'abs', 'sign',
];

/**
 * The operator alternatives of an expression rule: prefix signs and binary
 * operators at their levels.
 * @param {RuleOrLiteral} e the expression itself
 */
function operators(e) {
  return [
    prec(PREC.sign, seq('+', e)),
    prec(PREC.sign, seq('-', e)),
    ...BINARY.map(([op, level]) =>
      (level === PREC.power ? prec.right : prec.left)(level, seq(e, op, e)),
    ),
  ];
}

/**
 * Calls of the built-in functions, shared by both kinds of expression:
 * "max" and "min" take two arguments, "normcdf" and "normpdf" one or three,
 * the others one. `more` adds one-argument functions of their own. The order
 * is that of the keyword tokens: max and min are numbered before normcdf.
 * @param {RuleOrLiteral} e the argument expression
 * @param {string[]} [more]
 */
function builtinCalls(e, more = []) {
  const call = (name, ...args) => seq(kw(name), '(', ...args, ')');
  return [
    ...UNARY_FUNCTIONS.map((f) => call(f, e)),
    call('max', e, ',', e),
    call('min', e, ',', e),
    call('normcdf', e),
    call('normcdf', e, ',', e, ',', e),
    call('normpdf', e),
    call('normpdf', e, ',', e, ',', e),
    call('erf', e),
    call('erfc', e),
    ...more.map((f) => call(f, e)),
  ];
}

const rules = {
  init_param: ($) => seq($.symbol, '=', $.expression, ';'),

  // Every form builds an `expression` node directly. The special forms come
  // before the constants "nan" and "inf" so that the keyword tokens are
  // numbered in the order "learnt_in", the functions, "nan", "inf".
  expression: ($) =>
    choice(
      $.non_negative_number,
      $.namespace_qualified_symbol,
      // A symbol's value as learnt in a given period.
      seq(kw('learnt_in'), '(', $.integer_or_date, ')', '.', $.symbol),
      seq(kw('learnt_in'), '(', $.integer_or_date, ')', '.', $.symbol, '(', $.expression, ')'),
      seq('(', $.expression, ')'),
      ...operators($.expression),
      ...builtinCalls($.expression),
      // A call of a named function; there is no indexing form.
      seq($.namespace_qualified_symbol, '(', $.expression_list, ')'),
      kw('nan'),
      kw('inf'),
    ),

  expression_list: ($) => choice($.expression, seq($.expression_list, ',', $.expression)),

  integer_or_date: ($) => choice($.int_number, $.date_expr),
};

module.exports = { rules, PREC, operators, builtinCalls };
