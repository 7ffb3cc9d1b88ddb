#!/usr/bin/env node
// Prints the first fenced block of language LANG under the heading HEADING of a Markdown file, with
// the placeholders of the docs filled in: the editor tests run the docs' setups as written.
//   doc-snippet.js FILE HEADING LANG ROOT SERVER
"use strict";
const fs = require("fs");

const [file, heading, lang, root, server] = process.argv.slice(2);
const text = fs.readFileSync(file, "utf8");
const at = text.indexOf(`\n## ${heading}`);
const section = at < 0 ? "" : text.slice(at + 1).split(/\n## /)[0];
const block = new RegExp("```" + lang + "\\n([\\s\\S]*?)```").exec(section);
if (!block) {
  console.error(`doc-snippet.js: no ${lang} block under "## ${heading}" in ${file}`);
  process.exit(1);
}
process.stdout.write(block[1].replaceAll("/path/to/vorlane-lsp", server).replaceAll("/path/to/vorlane", root));
