// What each editor needs beside the grammars' own queries (main/queries, macro/queries): the query
// files it reads, the capture names it knows, and the patterns it needs in place of captures it
// would paint wrongly. Read by editors/generate, which writes the editors' query files, and by the
// editor tests, which compare what the editors paint with what `vorlane-parse --html` paints.
"use strict";

const languages = [
  { name: "vorlane", folder: "main" },
  { name: "vorlane_macro", folder: "macro" },
];

// Helix themes use their own scope names for some of the standard captures.
const helixScopes = {
  number: "constant.numeric",
  boolean: "constant.builtin.boolean",
  module: "namespace",
  property: "variable.other.member",
  // Helix drops a capture that its theme does not name, so @none would leave the wider capture in
  // place; every theme names the plain text's style.
  none: "ui.text",
};

// Per editor: `files`, the query files it reads; `rename`, capture names it spells otherwise;
// `extra`, patterns added to a language's highlights; `boldKeywords`, whether its test scheme makes
// keywords alone bold (compare.js then fails on any other bold cell). `limits` would list the cells
// an editor cannot paint as expected, as {id, reason, applies(cell)}: compare.js counts them and
// refuses one that covers a name, number, string, operator or comment cell. No editor needs one.
const hosts = {
  neovim: {
    files: ["highlights.scm", "folds.scm", "injections.scm", "locals.scm"],
    // The test scheme makes keywords bold, as Neovim's default scheme does.
    boldKeywords: true,
    // Neovim's highlighter reads the captures of a row from a query over the rest of the file and
    // stops at the first capture past the row: after the last directive of a macro file nothing is
    // captured (the model text is painted by the injected language), so the query over a row ran to
    // the end of the file (10 ms a key in 1 MB of model text under one `@#define`). A capture of each
    // piece of text, private (`_`: painted in no colour), ends it at the next line.
    extra: {
      vorlane_macro: ["(text) @_text"],
    },
  },
  helix: {
    // No locals.scm: Helix reads the definitions and references of a scope from its start before it
    // paints, and a scope here is a model block (at 1 MB: 3 s to the first screen and 17 s to jump
    // to the middle, against 0.2 s and 34 ms without it). The highlights paint declared names
    // themselves.
    files: ["highlights.scm", "injections.scm", "tags.scm"],
    rename: helixScopes,
    // Helix has no way to paint a node's own text alone; its default theme gives keywords a colour
    // only, so a whole loop or conditional taken as @keyword shows its words, while the body's
    // text takes the colours of the injected model language over it.
    extra: {
      vorlane_macro: ["[\n  (for)\n  (if)\n  (ifdef)\n  (ifndef)\n] @keyword"],
    },
  },
  emacs: {
    files: ["highlights.scm", "folds.scm", "injections.scm", "locals.scm", "tags.scm"],
    boldKeywords: true,
  },
};

module.exports = { languages, hosts, helixScopes };
