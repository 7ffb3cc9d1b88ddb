/**
 * Small DSL helpers shared by every part of the main grammar.
 */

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

module.exports = { kw };
