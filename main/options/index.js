/**
 * The option catalogue in definition order: the option rules, the leaf-flag
 * tokens among them, and the graph-format value rules, as one object.
 *
 * Placement. Option rules are ordered by their symbol number. A leaf flag
 * is a token, numbered where it is defined: tokens get their numbers in the
 * order in which a walk of the rules in definition order first meets them
 * (depth first, left to right; equal strings or patterns are one token).
 * So each leaf must stand right after the rule (or leaf) whose walk meets
 * the token numbered just below its own. To find that point, the rules
 * defined before the catalogue (given by grammar.js) are walked for the
 * tokens they use; the counter starts after those tokens, each catalogue rule
 * advances it by the tokens it meets first, and a leaf is defined as soon as
 * the counter reaches its number.
 *
 * A leaf that cannot get its number exactly is an error.
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

const values = require('./values');
const rows = [...require('./solver'), ...require('./estimation'), ...require('./sensitivity')];

// The graph-format rules stand inside the catalogue, after rule 1388.
const GRAPH_FORMATS_NUMBER = 1389;

const $ = new Proxy({}, { get: (_, name) => ({ type: 'SYMBOL', name: String(name) }) });

/** Calls `visit(key)` for each token in `rule`, depth first, left to right. */
function walkTokens(rule, visit) {
  if (typeof rule === 'string') return visit(`S${rule}`);
  if (rule instanceof RegExp) return visit(`P${rule.source}/${rule.flags}`);
  if (!rule || typeof rule !== 'object') return;
  switch (rule.type) {
    case 'STRING': return visit(`S${rule.value}`);
    case 'PATTERN': return visit(`P${rule.value}/${rule.flags || ''}`);
    case 'SEQ': case 'CHOICE': return rule.members.forEach((m) => walkTokens(m, visit));
    case 'TOKEN':
      if (['STRING', 'PATTERN'].includes(rule.content.type)) return walkTokens(rule.content, visit);
      return visit(`T${JSON.stringify(rule)}`);
    case 'IMMEDIATE_TOKEN': return visit(`I${JSON.stringify(rule)}`);
    default: if (rule.content) walkTokens(rule.content, visit);
  }
}

/** The tokens that `rules` meet, as walkTokens names them. */
function tokensOf(rules) {
  const seen = new Set();
  for (const fn of Object.values(rules)) walkTokens(fn($), (t) => seen.add(t));
  return seen;
}

/**
 * @param {Record<string, Function>} rulesBefore the rules defined before the catalogue, in order
 * @returns {Record<string, ($: any) => any>}
 */
function catalogue(rulesBefore) {
  /** @type {import('./shapes').Row[]} */
  const ruleRows = rows.filter((r) => r.shape !== 'leaf');
  Object.entries(values.graphFormats).forEach(([name, rule], i) =>
    ruleRows.push({ number: GRAPH_FORMATS_NUMBER + i, name, shape: 'values', words: [], rule }));
  ruleRows.sort((a, b) => a.number - b.number);
  ruleRows.forEach((r, i) => {
    if (i > 0 && r.number !== ruleRows[i - 1].number + 1) {
      throw new Error(`option catalogue: ${r.name} (${r.number}) after ${ruleRows[i - 1].number}`);
    }
  });
  const leaves = rows.filter((r) => r.shape === 'leaf').sort((a, b) => a.number - b.number);

  const seen = tokensOf(rulesBefore);
  let next = 2 + seen.size; // 0 is the end, 1 the word token
  /** @type {Record<string, ($: any) => any>} */
  const out = {};
  const missed = [];
  let li = 0;
  const define = (row) => {
    if (row.name in out) throw new Error(`option catalogue: two rows name ${row.name}`);
    out[row.name] = row.rule;
    walkTokens(row.rule($), (t) => { if (!seen.has(t)) { seen.add(t); next += 1; } });
  };
  const placeLeaves = () => {
    while (li < leaves.length && leaves[li].number <= next) {
      if (leaves[li].number < next) missed.push(leaves[li]);
      else define(leaves[li]);
      li += 1;
    }
  };
  placeLeaves();
  for (const row of ruleRows) { define(row); placeLeaves(); }
  missed.push(...leaves.slice(li));
  if (missed.length) {
    const list = missed.map((r) => `${r.name} (${r.number})`).join(', ');
    throw new Error(`option catalogue: leaf flags off their token numbers: ${list}`);
  }
  return out;
}

module.exports = catalogue;
