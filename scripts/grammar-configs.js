// Writes the tree-sitter.json of one grammar folder from the root's: the CLI run inside main/ or macro/
// (tree-sitter test, parse, highlight) reads the tree-sitter.json of that folder, and the root's is the
// one that says everything. Usage: node scripts/grammar-configs.js ROOT_TREE_SITTER_JSON NAME > OUT
'use strict';
const fs = require('fs');
const path = require('path');

const [rootFile, name] = process.argv.slice(2);
const config = JSON.parse(fs.readFileSync(rootFile, 'utf8'));
const grammar = config.grammars.find((g) => g.name === name);
if (!grammar) {
  process.stderr.write(`grammar-configs: ${rootFile} names no grammar '${name}'\n`);
  process.exit(2);
}
const folder = grammar.path;
const local = { ...grammar, path: '.' };
for (const key of ['highlights', 'locals', 'tags', 'injections']) {
  if (typeof local[key] === 'string') local[key] = path.posix.relative(folder, local[key]);
}
const out = {
  $schema: config.$schema,
  grammars: [local],
  metadata: config.metadata,
  bindings: config.bindings,
};
process.stdout.write(`${JSON.stringify(out, null, 2)}\n`);
