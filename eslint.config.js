// Lint of the grammar modules (common/, main/, macro/) and the project's Node scripts.
// `npx eslint .` or scripts/lint.
'use strict';
const js = require('@eslint/js');

// What tree-sitter's CLI defines before it loads a grammar.js (see tree-sitter-cli/dsl.d.ts).
const dsl = Object.fromEntries(
  ['grammar', 'seq', 'choice', 'optional', 'repeat', 'repeat1', 'token', 'prec', 'alias', 'field', 'blank',
    'reserved'].map((name) => [name, 'readonly']),
);
const node = Object.fromEntries(
  ['require', 'module', 'process', '__dirname', 'console'].map((name) => [name, 'readonly']),
);

const files = ['common/**/*.js', 'main/**/*.js', 'macro/**/*.js', 'scripts/*.js', 'editors/vscode/**/*.js',
  'eslint.config.js'];

module.exports = [
  { ignores: ['**/src/**', '**/node_modules/**', 'build*/**', '.deps/**'] },
  { ...js.configs.recommended, files },
  {
    files,
    languageOptions: { ecmaVersion: 2022, sourceType: 'commonjs', globals: { ...dsl, ...node } },
    rules: {
      'no-unused-vars': ['error', { argsIgnorePattern: '^(_|\\$)$' }],
      // Token patterns exclude NUL on purpose: the lexer reports the end of input as one.
      'no-control-regex': 'off',
      'prefer-const': 'error',
      'no-var': 'error',
      eqeqeq: 'error',
    },
  },
];
