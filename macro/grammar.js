/**
 * @file Grammar of the macro language of vorlane model files.
 *
 * A macro file is plain text in which stand directives, introduced by "@#" and
 * ending at the end of their line, and interpolations "@{...}". The lexer runs
 * in two modes chosen by the parse state: in text mode it cuts the input into
 * text pieces, "@#", "@{", comments and line continuations and skips nothing;
 * in directive mode it skips blanks and the end of the line is a token.
 *
 * The order of the rules below fixes the symbol numbers of the generated
 * parser, and the order of the alternatives inside a rule fixes the numbers
 * and names of its hidden tokens.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw, anyBut, sepBy1 } = require('../common/dsl');

// Operator precedence, loosest first.
const PREC = {
  or: 1, // ||
  and: 2, // &&
  equality: 3, // == !=
  relational: 4, // < <= > >=
  in: 5, // in
  range: 6, // a : b [: c]
  not: 7, // prefix !
  bit_or: 8, // |
  bit_and: 9, // &
  additive: 10, // + -
  multiplicative: 11, // * /
  unary: 12, // prefix + -, conversions
  power: 13, // ^
};

// Built-in functions, by arity ("normpdf" and "normcdf" take one or three
// arguments).
const UNARY_FUNCTIONS = [
  'length', 'isempty', 'isboolean', 'isreal', 'isstring', 'istuple', 'isarray',
  'exp', 'log', 'ln', 'log10', 'sin', 'cos', 'tan', 'asin', 'acos', 'atan',
  'sqrt', 'cbrt', 'sign', 'floor', 'ceil', 'trunc', 'sum', 'erf', 'erfc',
  'gamma', 'lgamma', 'round', 'normpdf', 'normcdf',
];
const TERNARY_FUNCTIONS = ['normpdf', 'normcdf'];
const BINARY_FUNCTIONS = ['max', 'min', 'mod'];

// Targets of the conversion operator "(type) x".
const CONVERSION_TYPES = ['bool', 'real', 'string', 'tuple', 'array'];

// The end of a directive line. One pattern, so one hidden token everywhere.
const LINE_END = /\r?\n/;


module.exports = grammar({
  name: 'vorlane_macro',

  // Blanks are separators, so directive mode skips them. In text mode,
  // where `text` matches blanks too, the lexer advances over them as part of
  // the token, so "@#", "@{" and comments there cover the blanks before
  // them. The line end is a token, never skipped.
  extras: ($) => [/[ \t]/, $.line_continuation, $.line_comment],

  word: ($) => $.identifier,

  // After a branch header and after each statement of a branch body, an
  // "@#" may begin a nested directive or the "elseif", "else" or "endif"
  // that closes the branch; both readings are kept until the keyword after
  // it decides.
  conflicts: ($) => [
    [$.if_list, $.if_list1],
    [$.if_list1],
    [$.elseif],
    [$.else],
  ],

  rules: {
    // ---- File and statements ----------------------------------------------

    source_file: ($) => repeat($.statement),

    statement: ($) => choice($.directive, $.eval, $.text),

    directive: ($) => choice(
      seq($.directive_one_line, LINE_END),
      seq($.directive_multiline, LINE_END),
    ),

    // ---- Directives on one line -------------------------------------------

    directive_one_line: ($) => choice(
      seq('@#', kw('include'), $.expr),
      seq('@#', kw('includepath'), $.expr),
      seq('@#', kw('define'), $.symbol, optional(seq('=', $.expr))),
      seq('@#', kw('define'), $.function, '=', $.expr),
      seq('@#', kw('echo'), $.expr),
      seq('@#', kw('error'), $.expr),
      seq(
        '@#', kw('echomacrovars'),
        optional(seq('(', kw('save'), ')')),
        optional($.identifier_list),
      ),
      seq('@#', kw('line'), $.quoted_string, $.number),
    ),

    // Names separated by blanks only.
    identifier_list: ($) => choice(
      $.identifier,
      seq($.identifier_list, $.identifier),
    ),

    // ---- Loops and conditionals -------------------------------------------

    directive_multiline: ($) => choice($.for, $.if, $.ifdef, $.ifndef),

    // A loop body holds at least one statement (an empty line will do).
    for: ($) => seq(
      '@#', kw('for'), $.expr, kw('in'), $.expr,
      optional(seq(kw('when'), $.expr)),
      LINE_END,
      repeat1($.statement),
      '@#', kw('endfor'),
    ),

    if: ($) => seq('@#', kw('if'), $.if_list, '@#', kw('endif')),

    ifdef: ($) => seq('@#', kw('ifdef'), $.if_list, '@#', kw('endif')),

    ifndef: ($) => seq('@#', kw('ifndef'), $.if_list, '@#', kw('endif')),

    if_list: ($) => seq($.if_list1, optional($.else)),

    // The first branch, then each "elseif" branch one level further out.
    if_list1: ($) => choice(
      seq($.expr, LINE_END, repeat($.statement)),
      seq($.if_list1, $.elseif),
    ),

    elseif_begin: (_) => seq('@#', kw('elseif')),

    elseif: ($) => seq($.elseif_begin, $.expr, LINE_END, repeat($.statement)),

    else_begin: (_) => seq('@#', kw('else')),

    else: ($) => seq($.else_begin, LINE_END, repeat($.statement)),

    // ---- Text and interpolations ------------------------------------------
    // `text` stands here so that its number falls between the conditional
    // keywords and "@{".

    // Verbatim text: a blank line with its line end, or the rest of a line up
    // to an "@" that opens a directive or an interpolation. Any other "@" is
    // text together with the character after it, so "@@#" stays text.
    text: (_) => token(choice(
      /[ \t]*\r?\n/,
      repeat1(anyBut(/[^@\n]/, seq('@', anyBut(/[^#{\n]/)))),
    )),

    eval: ($) => seq('@{', $.expr, '}'),

    // ---- Names ------------------------------------------------------------

    symbol: ($) => $.identifier,

    function: ($) => seq($.identifier, '(', optional($.function_args), ')'),

    function_args: ($) => choice(
      $.symbol,
      seq($.function_args, ',', $.symbol),
    ),

    // ---- Expressions ------------------------------------------------------

    primary_expr: ($) => choice(
      $.boolean,
      $.number,
      $.quoted_string,
      $.symbol,
      seq('(', $.expr, ')'),
      seq('(', $.expr, ',', ')'),
      seq('(', $.expr, ',', sepBy1(',', $.expr), ')'),
      seq('[', ']'),
      seq('[', sepBy1(',', $.expr), ']'),
      seq(
        '[', $.expr, kw('for'), $.expr, kw('in'), $.expr,
        optional(seq(kw('when'), $.expr)),
        ']',
      ),
      seq('[', $.expr, kw('in'), $.expr, kw('when'), $.expr, ']'),
      seq($.identifier, '(', optional(sepBy1(',', $.expr)), ')'),
      seq($.identifier, '[', optional(sepBy1(',', $.expr)), ']'),
      ...UNARY_FUNCTIONS.map((f) => seq(kw(f), '(', $.expr, ')')),
      ...TERNARY_FUNCTIONS.map((f) =>
        seq(kw(f), '(', $.expr, ',', $.expr, ',', $.expr, ')')),
      ...BINARY_FUNCTIONS.map((f) => seq(kw(f), '(', $.expr, ',', $.expr, ')')),
      seq(kw('defined'), '(', $.identifier, ')'),
    ),

    // Alternatives in the order that numbers the type keywords before the
    // operators, and the operators as "!" "-" "+" "*" "/" "^" "|" "&".
    oper_expr: ($) => choice(
      $.primary_expr,
      ...CONVERSION_TYPES.map((type) =>
        prec(PREC.unary, seq('(', kw(type), ')', $.oper_expr))),
      prec(PREC.not, seq('!', $.oper_expr)),
      prec(PREC.unary, seq('-', $.oper_expr)),
      prec(PREC.unary, seq('+', $.oper_expr)),
      binary($.oper_expr, [
        ['*', PREC.multiplicative],
        ['/', PREC.multiplicative],
        ['^', PREC.power, 'right'],
        ['|', PREC.bit_or],
        ['&', PREC.bit_and],
        ['+', PREC.additive],
        ['-', PREC.additive],
      ]),
    ),

    // Two or three operands; a range is not an operand of another range.
    colon_expr: ($) => prec(PREC.range, seq(
      $.oper_expr, ':', $.oper_expr, optional(seq(':', $.oper_expr)),
    )),

    expr: ($) => choice(
      $.colon_expr,
      $.oper_expr,
      binary($.expr, [
        ['==', PREC.equality],
        ['!=', PREC.equality],
        ['<', PREC.relational],
        ['>', PREC.relational],
        ['<=', PREC.relational],
        ['>=', PREC.relational],
        ['&&', PREC.and],
        ['||', PREC.or],
        [kw('in'), PREC.in],
      ]),
    ),

    // ---- Tokens -----------------------------------------------------------

    // The word token comes after every rule that uses a keyword, so that a
    // keyword wins over it on the same word, and before `number`, so that it
    // wins "inf" and "nan" where both may stand.
    identifier: (_) => /[a-zA-Z_][a-zA-Z0-9_]*/,

    // "inf" and "nan" are numbers only where no name may stand (the line
    // number of "@#line").
    number: (_) => token(choice(
      /([0-9]+(\.[0-9]*)?|\.[0-9]+)([dDeE][+-]?[0-9]+)?/,
      kw('inf'),
      kw('nan'),
    )),

    quoted_string: (_) => token(seq(
      '"',
      repeat(anyBut(/[^"\x00]/)),
      '"',
    )),

    // "true" and "false" are keywords of higher precedence than names, so
    // that they are boolean literals wherever an operand stands and names
    // everywhere else.
    boolean: (_) => choice(
      token(prec(1, kw('true'))),
      token(prec(1, kw('false'))),
    ),

    // Swallows the line end, so a directive goes on on the next line.
    line_continuation: (_) => token(seq(
      '\\\\',
      /[ \t]*/,
      optional(seq('//', repeat(anyBut(/[^\n]/)))),
      '\n',
    )),

    // Beats a text of the same length at the start of a line.
    line_comment: (_) => token(prec(1, seq(
      '//',
      repeat(anyBut(/[^\n]/)),
    ))),
  },
});

/**
 * Left-associative (or, if marked, right-associative) infix operators over
 * one operand rule, one alternative per operator.
 * @param {RuleOrLiteral} operand
 * @param {Array<[RuleOrLiteral, number] | [RuleOrLiteral, number, 'right']>} table
 * @returns {ChoiceRule}
 */
function binary(operand, table) {
  return choice(...table.map(([operator, level, assoc]) => {
    const precFn = assoc === 'right' ? prec.right : prec.left;
    return precFn(level, seq(operand, operator, operand));
  }));
}
