/**
 * Development aid (VORLANE_DEV_STUBS=1): adds a placeholder rule for every
 * rule that is referenced but not yet written, so that one part of the
 * grammar can be generated and tested before the others exist.
 * @param {Record<string, Function>} rules
 */
module.exports = function addStubs(rules) {
  const referenced = new Set();
  const $ = new Proxy({}, { get: (_, name) => (referenced.add(String(name)), { type: 'SYMBOL', name }) });
  for (const fn of Object.values(rules)) fn.call(null, $, () => null);
  for (const name of referenced) {
    if (name === 'native_statement' || name in rules) continue;
    rules[name] = () => new RegExp(`zz_stub_${name}`);
  }
};
