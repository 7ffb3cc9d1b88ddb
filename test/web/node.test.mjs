// The WebAssembly modules in Node with web-tree-sitter, against the native library: every example
// and every corpus input gives vorlane-parse's tree (but for the few inputs of encodingDivergences) (the whole S-expression with ranges) and its
// diagnostics; edits reparsed incrementally give the trees of fresh parses; the modules import no
// function, so no host has to supply one.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { Language, Parser, Query } from "web-tree-sitter";

import { Session } from "../../web/lib/session.js";
import { allCases, divergenceKey, encodingDivergences, nativeParse, root, wasmFile } from "./cases.mjs";

await Parser.init();
const languages = { model: await Language.load(wasmFile.model), macro: await Language.load(wasmFile.macro) };
const highlights = {
  model: readFileSync(join(root, "main/queries/highlights.scm"), "utf8"),
  macro: readFileSync(join(root, "macro/queries/highlights.scm"), "utf8"),
};
const session = new Session(Parser, Query, languages, highlights);

test("the modules import no function and export only their language", () => {
  for (const [mode, file] of Object.entries(wasmFile)) {
    const module = new WebAssembly.Module(readFileSync(file));
    const functions = WebAssembly.Module.imports(module).filter((i) => i.kind === "function");
    assert.deepEqual(functions, [], `${file} imports functions`);
    const name = mode === "model" ? "tree_sitter_vorlane" : "tree_sitter_vorlane_macro";
    assert.ok(WebAssembly.Module.exports(module).some((e) => e.name === name), `${file} exports ${name}`);
  }
});

test("every example and corpus input: the native tree and diagnostics", () => {
  const cases = allCases();
  assert.ok(cases.length > 400, `only ${cases.length} cases found`);
  let withErrors = 0;
  for (const c of cases) {
    const native = nativeParse(c.text, c.mode);
    session.update(c.text, c.mode);
    if (encodingDivergences.has(divergenceKey(c))) {
      assert.notEqual(session.treeText(), native.tree, `${c.name}: listed as differing, but the trees are equal`);
      continue;
    }
    assert.equal(session.treeText(), native.tree, `${c.name} (${c.mode}): trees differ`);
    const diagnostics = session.diagnostics().map((d) => `<stdin>:${d.line}:${d.column}: error: ${d.message}`);
    assert.deepEqual(diagnostics, native.diagnostics, `${c.name} (${c.mode}): diagnostics differ`);
    if (diagnostics.length > 0) withErrors++;
  }
  assert.ok(withErrors > 10, `only ${withErrors} cases with errors: the error paths are barely compared`);
});

test("text beyond ASCII: byte columns in trees, character columns in diagnostics", () => {
  const text = "// é€😀\nvar é y;\nx = 1 €;\n";
  const native = nativeParse(text, "model");
  session.update(text, "model");
  assert.equal(session.treeText(), native.tree);
  assert.deepEqual(session.diagnostics().map((d) => `<stdin>:${d.line}:${d.column}: error: ${d.message}`), native.diagnostics);
});

test("incremental reparses after edits give the trees of fresh parses", () => {
  const base = readFileSync(join(root, "examples/estimation.mod"), "utf8");
  const middle = base.indexOf("\n", base.length >> 1) + 1;
  const edits = [
    (t) => t.slice(0, middle) + "zz = 1;\n" + t.slice(middle), // a statement inserted
    (t) => t.slice(0, middle) + t.slice(middle + 5), // part of a line deleted: errors
    (t) => t.replace("var", "vat"), // a keyword broken
    (t) => t + "model;\n y = ", // an unfinished block at the end
    (t) => "é" + t, // a character of two UTF-8 bytes in front
  ];
  let text = base;
  session.update(text, "model");
  const fresh = new Session(Parser, Query, languages, highlights);
  for (const [i, edit] of edits.entries()) {
    text = edit(text);
    session.update(text, "model");
    fresh.update(text, "macro");
    fresh.update(text, "model"); // a change of mode parses afresh
    assert.equal(session.treeText(), fresh.treeText(), `edit ${i}: incremental tree differs`);
    assert.equal(session.treeText(), nativeParse(text, "model").tree, `edit ${i}: differs from native`);
  }
  fresh.delete();
});

test("highlighting paints the classes of the query's captures and the hidden keywords", () => {
  session.update("var y c; // note\nstoch_simul(order = 1) y;\n", "model");
  const paint = session.paint();
  const at = (s) => paint[session.text.indexOf(s)];
  assert.equal(at("var"), "hl-keyword");
  assert.equal(at("// note"), "hl-comment");
  assert.match(at("1)"), /hl-number/);
  session.update("@#define n = 2\nvar y;\n", "layered");
  const layered = session.paint();
  assert.notEqual(layered[session.text.indexOf("@#define")], null, "the directive is painted by the macro layer");
  assert.equal(layered[session.text.indexOf("var")], "hl-keyword", "the model text by the model layer");
});

test("a query shows its captures; a wrong query says why", () => {
  session.update("var y c;\nstoch_simul(order = 1) y;\n", "model");
  const { captures } = session.runQuery("(identifier) @id", "model");
  assert.deepEqual(captures.map((c) => session.text.slice(c.node.startIndex, c.node.endIndex)), ["y", "c", "y"]);
  assert.match(session.runQuery("(no_such_node) @x", "model").error, /no_such_node/);
});
