/**
 * @file DSL helpers that both grammars use (main/ and macro/): keywords, the
 * character classes the CLI would cut short, and the list shapes. Each
 * helper builds one shape, named after it; a grammar writes the shape only
 * through its helper.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

/**
 * A case-insensitive keyword: `kw('dsample')` matches "dsample", "DSAMPLE",
 * "dSample", ... Letters become two-case classes; digits and "_" stay literal.
 * Every use of the same word yields the same pattern, so tree-sitter makes
 * it one token wherever it stands.
 * @param {string} word
 * @returns {RegExp}
 */
function kw(word) {
  return new RegExp(word.replace(/[a-z]/g, (c) => `[${c}${c.toUpperCase()}]`));
}

/**
 * Any character of the excluding class `cls` (`/[^'\x00]/`, ...), the long s
 * (U+017F) and the Kelvin sign (U+212A) included, or one of the `others`
 * (alternatives of the same choice). The CLI drops those two characters
 * from every class that excludes something, so they are added back as
 * alternatives of their own; written inside the class they would be merged
 * into it and dropped again.
 * @param {RegExp} cls
 * @param {...RuleOrLiteral} others
 * @returns {ChoiceRule}
 */
function anyBut(cls, ...others) {
  return choice(cls, '\u017F', '\u212A', ...others);
}

/**
 * One or more `rule`s with `separator` between them, as one repetition:
 * `rule (separator rule)*`. Every list of the same `rule` and separator
 * shares that repetition.
 * @param {RuleOrLiteral} separator
 * @param {RuleOrLiteral} rule
 * @returns {SeqRule}
 */
function sepBy1(separator, rule) {
  return seq(rule, repeat(seq(separator, rule)));
}

/**
 * A left-recursive comma list, `list: element | list "," element`: the
 * innermost node holds the first element.
 * @param {RuleOrLiteral} list the list rule itself
 * @param {RuleOrLiteral} element
 * @returns {ChoiceRule}
 */
function leftList(list, element) {
  return choice(element, seq(list, ',', element));
}

/**
 * A right-recursive comma list, `list: element | element "," list`: the
 * outermost node holds the first element.
 * @param {RuleOrLiteral} list the list rule itself
 * @param {RuleOrLiteral} element
 * @returns {ChoiceRule}
 */
function rightList(list, element) {
  return choice(element, seq(element, ',', list));
}

/**
 * A left-recursive block body without separators, `list: element | list
 * element`.
 * @param {RuleOrLiteral} list the list rule itself
 * @param {RuleOrLiteral} element
 * @returns {ChoiceRule}
 */
function blockList(list, element) {
  return choice(element, seq(list, element));
}

module.exports = { kw, anyBut, sepBy1, leftList, rightList, blockList };
