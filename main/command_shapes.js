/**
 * @file The three shapes of a command of the main grammar, and the shape of
 * the LaTeX commands. K is the command's keyword, L its option list:
 *   formA  K [ "(" L ")" ] ";"
 *   formB  K [ "(" L ")" ] [ symbol_list ] ";"
 *   formC  K "(" L ")" ";"
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../common/dsl');

/**
 * K [ "(" L ")" ] ";"
 * @param {string} keyword
 * @param {RuleOrLiteral} list
 */
function formA(keyword, list) {
  return seq(kw(keyword), optional(seq('(', list, ')')), ';');
}

/**
 * K [ "(" L ")" ] [ symbol_list ] ";" -- the names always follow the options.
 * @param {string} keyword
 * @param {RuleOrLiteral} list
 * @param {RuleOrLiteral} symbolList
 */
function formB(keyword, list, symbolList) {
  return seq(kw(keyword), optional(seq('(', list, ')')), optional(symbolList), ';');
}

/**
 * K "(" L ")" ";" -- the options are required.
 * @param {string} keyword
 * @param {RuleOrLiteral} list
 */
function formC(keyword, list) {
  return seq(kw(keyword), '(', list, ')', ';');
}

/**
 * K [ "(" "write_equation_tags" ")" ] ";"
 * @param {string} keyword
 */
function texCommand(keyword) {
  return seq(kw(keyword), optional(seq('(', kw('write_equation_tags'), ')')), ';');
}

module.exports = { formA, formB, formC, texCommand };
