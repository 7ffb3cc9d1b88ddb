/**
 * @file Puts the rules of the main grammar's modules into one object, in the
 * definition order that fixes every symbol number of the generated parser.
 *
 * The order is a list of stretches. A stretch `[module, first]` is the
 * module's rules from `first` up to the first rule of that module's next
 * stretch (or to the module's end), so a module is written in one piece, in
 * its own order, and the list says where each part of it stands. A function
 * in the list stands for rules made from the ones before it (the option
 * catalogue).
 */

/// <reference types="tree-sitter-cli/dsl" />
// @ts-check

/**
 * @typedef {Record<string, ($: any, previous?: any) => any>} Rules
 * @typedef {[string, string] | ((rulesBefore: Rules) => Rules)} Stretch
 */

/**
 * Adds `rules` to `out`, failing on a name that `out` has already.
 * @param {Rules} out
 * @param {Rules} rules
 * @param {Record<string, string>} origin where each name of `out` came from
 * @param {string} from where `rules` come from
 */
function addRules(out, rules, origin, from) {
  for (const [name, rule] of Object.entries(rules)) {
    if (name in out) {
      throw new Error(`rule '${name}' is defined twice: in ${origin[name]} and in ${from}`);
    }
    out[name] = rule;
    origin[name] = from;
  }
}

/**
 * The rules of `modules` in the order of `order`. Fails when a stretch names
 * a module or a first rule that does not exist, when a module's stretches are
 * not in the module's own order or leave rules out, and when a name is
 * defined twice.
 * @param {Record<string, Rules>} modules by name
 * @param {Stretch[]} order
 * @returns {Rules}
 */
function defineInOrder(modules, order) {
  /** @type {Record<string, string[]>} the first rules of each module's stretches */
  const starts = {};
  for (const stretch of order) {
    if (typeof stretch === 'function') continue;
    const [module, first] = stretch;
    if (!(module in modules)) throw new Error(`rule order: no module '${module}'`);
    if (!(first in modules[module])) throw new Error(`rule order: module '${module}' defines no '${first}'`);
    (starts[module] ||= []).push(first);
  }
  for (const [module, rules] of Object.entries(modules)) {
    const names = Object.keys(rules);
    const at = (starts[module] || []).map((first) => names.indexOf(first));
    if (at[0] !== 0) {
      throw new Error(`rule order: module '${module}' begins with '${names[0]}', which starts no stretch`);
    }
    at.forEach((index, i) => {
      if (i > 0 && index <= at[i - 1]) {
        throw new Error(`rule order: '${names[index]}' stands before '${names[at[i - 1]]}' in module '${module}'`);
      }
    });
  }

  /** @type {Rules} */
  const out = {};
  /** @type {Record<string, string>} */
  const origin = {};
  /** @type {Record<string, number>} */
  const used = {};
  for (const stretch of order) {
    if (typeof stretch === 'function') {
      addRules(out, stretch(out), origin, `the rules made after '${Object.keys(out).pop()}'`);
      continue;
    }
    const [module, first] = stretch;
    const names = Object.keys(modules[module]);
    const next = starts[module][(used[module] = (used[module] ?? -1) + 1) + 1];
    const slice = names.slice(names.indexOf(first), next === undefined ? names.length : names.indexOf(next));
    addRules(out, Object.fromEntries(slice.map((name) => [name, modules[module][name]])), origin, `${module}.js`);
  }
  return out;
}

module.exports = { defineInOrder };
