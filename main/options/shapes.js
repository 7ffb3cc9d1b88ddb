/**
 * The recurring shapes of an option, as row constructors for the catalogue
 * files (solver.js, estimation.js, sensitivity.js).
 *
 * A row records the option's number in the symbol table (the rule number
 * for a rule, the token number for a leaf flag), its node name, its
 * keyword(s) and, for the valued shapes, what follows "=" in a small
 * notation:
 *
 *   alternatives separated by " | ", each a space-separated sequence of
 *   items: "word" is a keyword (always kw(), so one text is one token),
 *   ( ) [ ] = : are punctuation, any other word names a rule.
 *
 * Keywords of a rule are walked, and so numbered, in the order written:
 * the option keyword first, then the value keywords from left to right.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const { kw } = require('../../common/dsl');

const PUNCTUATION = new Set(['(', ')', '[', ']', '=', ':']);

/**
 * Parses a value of the notation above into a builder `($) => rule`.
 * @param {string} text
 * @returns {($: any) => any}
 */
function parseValue(text) {
  const alternatives = text.split(' | ').map((alt) =>
    alt.split(' ').map((item) => {
      const keyword = item.match(/^"([a-z][a-z0-9_]*)"$/);
      if (keyword) return () => kw(keyword[1]);
      if (PUNCTUATION.has(item)) return () => item;
      if (/^[a-z][a-z0-9_]*$/.test(item)) return ($) => $[item];
      throw new Error(`option value "${text}": cannot read "${item}"`);
    }),
  );
  const sequence = ($, items) => (items.length === 1 ? items[0]($) : seq(...items.map((f) => f($))));
  return ($) =>
    alternatives.length === 1
      ? sequence($, alternatives[0])
      : choice(...alternatives.map((items) => sequence($, items)));
}

/**
 * A row of the catalogue: the option's symbol number, node name, shape, keywords and rule.
 * @typedef {{number: number, name: string, shape: string, words: string[], rule: ($: any) => any}} Row
 */

/**
 * A keyword used by this option only: the rule collapses into a visible
 * named token (`o_nocorr`). `number` is the token number it must get.
 */
function leaf(number, name, word) {
  return { number, name, shape: 'leaf', words: [word], rule: () => kw(word) };
}

/** A flag whose keyword(s) other rules use too: a rule without visible children. */
function bare(number, name, ...words) {
  const rule = words.length === 1 ? () => kw(words[0]) : () => choice(...words.map((w) => kw(w)));
  return { number, name, shape: 'bare', words, rule };
}

/** keyword "=" value */
function valued(number, name, word, value) {
  const build = parseValue(value);
  return { number, name, shape: 'valued', words: [word], rule: ($) => seq(kw(word), '=', build($)) };
}

/** keyword [ "=" value ]: a flag that may carry a value. */
function optValued(number, name, word, value) {
  const build = parseValue(value);
  return {
    number, name, shape: 'optValued', words: [word],
    rule: ($) => seq(kw(word), optional(seq('=', build($)))),
  };
}

/** An option without a keyword of its own, written whole in the notation. */
function keywordless(number, name, value) {
  const build = parseValue(value);
  return { number, name, shape: 'keywordless', words: [], rule: build };
}

module.exports = { leaf, bare, valued, optValued, keywordless };
