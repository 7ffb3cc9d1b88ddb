// Writes the list of option nodes in main/queries/highlights.scm from the option catalogue
// (main/options/), between the two marker comments, so that an option is never written there by hand:
// the leaf flags, then the option rules, each group in alphabetical order.
//   node scripts/option-highlights.js QUERY_FILE           rewrites the list in QUERY_FILE
//   node scripts/option-highlights.js --check QUERY_FILE   fails when the list differs from the catalogue
'use strict';
const fs = require('fs');
const path = require('path');

const BEGIN = '  ; BEGIN option nodes, written by scripts/option-highlights.js from main/options/ (do not edit)';
const END = '  ; END option nodes';
const WIDTH = 109;

function catalogueRows() {
  const dir = path.join(__dirname, '..', 'main', 'options');
  return ['solver', 'estimation', 'sensitivity'].flatMap((family) => require(path.join(dir, family)));
}

/** The generated lines: `(o_name)` items, two blanks in, filled to WIDTH columns. */
function listLines() {
  const rows = catalogueRows();
  const names = (leaf) => rows.filter((r) => (r.shape === 'leaf') === leaf).map((r) => r.name).sort();
  const lines = [];
  for (const group of [names(true), names(false)]) {
    let line = ' ';
    for (const name of group) {
      const item = ` (${name})`;
      if (line.length + item.length > WIDTH && line.trim()) {
        lines.push(line);
        line = ' ';
      }
      line += item;
    }
    if (line.trim()) lines.push(line);
  }
  return lines;
}

function main() {
  const args = process.argv.slice(2);
  const check = args[0] === '--check';
  const file = check ? args[1] : args[0];
  const text = fs.readFileSync(file, 'utf8');
  const lines = text.split('\n');
  const begin = lines.indexOf(BEGIN);
  const end = lines.indexOf(END);
  if (begin < 0 || end < begin) {
    process.stderr.write(`option-highlights: ${file}: no "${BEGIN.trim()}" ... "${END.trim()}" markers\n`);
    process.exit(2);
  }
  const out = [...lines.slice(0, begin + 1), ...listLines(), ...lines.slice(end)].join('\n');
  if (check) {
    if (out !== text) {
      process.stderr.write(`option-highlights: ${file}: the option list differs from the catalogue; run scripts/regenerate\n`);
      process.exit(1);
    }
  } else if (out !== text) {
    fs.writeFileSync(file, out);
  }
}

main();
