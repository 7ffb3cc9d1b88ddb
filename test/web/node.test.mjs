// The WebAssembly modules in Node with web-tree-sitter, against the native library: every example
// and every corpus input gives vorlane-parse's tree (the whole S-expression with ranges; but for the
// few inputs of encodingDivergences) and, from the syntax errors module, its diagnostics with their
// notes; edits reparsed incrementally give the trees of fresh parses; the grammar modules import no
// function, so no host has to supply one, and the syntax errors module only what web/lib/wasi.js
// gives; the tools module prints what vorlane-check and vorlane-expand print.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import { Language, Parser, Query } from "web-tree-sitter";

import { Session } from "../../web/lib/session.js";
import { formatDiagnostic, SyntaxModule } from "../../web/lib/syntax.js";
import { Tools } from "../../web/lib/tools.js";
import { wasiImports } from "../../web/lib/wasi.js";
import {
  allCases,
  buildDir,
  divergenceKey,
  encodingDivergences,
  hostLineDivergences,
  nativeParse,
  root,
  syntaxFile,
  wasmFile,
} from "./cases.mjs";

await Parser.init();
const languages = { model: await Language.load(wasmFile.model), macro: await Language.load(wasmFile.macro) };
const highlights = {
  model: readFileSync(join(root, "main/queries/highlights.scm"), "utf8"),
  macro: readFileSync(join(root, "macro/queries/highlights.scm"), "utf8"),
};
const syntax = await SyntaxModule.load(readFileSync(syntaxFile));
const session = new Session(Parser, Query, languages, highlights, syntax);
// The page's errors as vorlane-parse prints them for standard input, a line each with the notes.
const lines = (s) => s.diagnostics().flatMap((d) => formatDiagnostic("<stdin>", d).split("\n"));

test("the modules import no function and export only their language", () => {
  for (const [mode, file] of Object.entries(wasmFile)) {
    const module = new WebAssembly.Module(readFileSync(file));
    const functions = WebAssembly.Module.imports(module).filter((i) => i.kind === "function");
    assert.deepEqual(functions, [], `${file} imports functions`);
    const name = mode === "model" ? "tree_sitter_vorlane" : "tree_sitter_vorlane_macro";
    assert.ok(WebAssembly.Module.exports(module).some((e) => e.name === name), `${file} exports ${name}`);
  }
});

test("the syntax errors module imports only the WASI functions of the shim", () => {
  const module = new WebAssembly.Module(readFileSync(syntaxFile));
  const shim = wasiImports(() => null, () => {});
  const imports = WebAssembly.Module.imports(module).filter((i) => i.kind === "function");
  assert.ok(imports.length > 0, "the module imports the C library's few WASI functions");
  for (const { module: from, name } of imports) assert.equal(typeof shim[from]?.[name], "function", `${from}.${name} is not in wasi.js`);
  const exports = WebAssembly.Module.exports(module).map((e) => e.name);
  for (const name of ["memory", "_initialize", "diagnose_input", "diagnose", "diagnose_output"]) assert.ok(exports.includes(name), name);
});

test("every example and corpus input: the native tree and diagnostics", () => {
  const cases = allCases();
  assert.ok(cases.length > 400, `only ${cases.length} cases found`);
  let withErrors = 0;
  let withNotes = 0;
  for (const c of cases) {
    const native = nativeParse(c.text, c.mode);
    session.update(c.text, c.mode);
    // The syntax errors module parses the UTF-8 text as the native library does: the same errors,
    // even where web-tree-sitter's tree differs.
    assert.deepEqual(lines(session), native.diagnostics, `${c.name} (${c.mode}): diagnostics differ`);
    if (native.diagnostics.length > 0) withErrors++;
    if (native.diagnostics.some((l) => / note: /.test(l))) withNotes++;
    if (encodingDivergences.has(divergenceKey(c)) || hostLineDivergences.has(divergenceKey(c))) {
      assert.notEqual(session.treeText(), native.tree, `${c.name}: listed as differing, but the trees are equal`);
      continue;
    }
    assert.equal(session.treeText(), native.tree, `${c.name} (${c.mode}): trees differ`);
  }
  assert.ok(withErrors > 10, `only ${withErrors} cases with errors: the error paths are barely compared`);
  assert.ok(withNotes > 0, "no case with notes: the notes are not compared");
});

test("the common mistakes: vorlane-parse's messages, covering the mistake in the page's text", () => {
  // [text, what the first diagnostic covers (its text in the page's string, "" for a point)]
  const cases = [
    ["var y;\nstoch_simul(order = 1, irff = 20) y;\n", "irff"],
    ["var y;\nvarexo e;\nshocks;\n  var e; stderr 0.1\nend;\n", ""],
    ["var y;\nmodel;\n  y = 1;\n", ""],
    ["var y;\nstoch_simul(order = ) y;\n", ""],
    ["var y;\nvar c\nmodel;\n  y = c;\nend;\n", "end"],
    // Beyond ASCII before the mistake, on its line and the lines above: character columns, UTF-16 indices.
    ["// é€😀\nvar y; /* é😀 */ stoch_simul(irff = 2) y;\n", "irff"],
    ["var y;\nmodel; // 😀\n  y = 1;\n", ""],
  ];
  for (const [text, covered] of cases) {
    session.update(text, "model");
    assert.deepEqual(lines(session), nativeParse(text, "model").diagnostics, text);
    const [first] = session.diagnostics();
    assert.equal(session.text.slice(first.startIndex, first.endIndex), covered, `what the first error of ${JSON.stringify(text)} covers`);
    for (const n of first.notes) {
      const [line, column] = [n.line, n.column];
      const before = session.text.slice(session.positions.lineStarts[line - 1], n.startIndex);
      assert.equal([...before].length + 1, column, `a note's index is at its column: ${text}`);
    }
  }
  const [unclosed] = session.diagnostics();
  assert.equal(unclosed.message, "the model block has no 'end;'");
  assert.equal(session.text.slice(unclosed.notes[0].startIndex, unclosed.notes[0].startIndex + 5), "model");
  // Past 100 errors, one note counts the rest.
  const many = "var x;\n" + "x = ;\n".repeat(103);
  session.update(many, "model");
  const shown = lines(session);
  assert.deepEqual(shown, nativeParse(many, "model").diagnostics);
  assert.match(shown.at(-1), /^<stdin>:\d+:\d+: note: 3 more syntax errors after this one not shown$/);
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

test("the paint of a span (the lines an editor shows) is the whole text's paint there", () => {
  const text = readFileSync(join(root, "examples/estimation.mod"), "utf8");
  for (const mode of ["model", "layered"]) {
    session.update(mode === "model" ? text : `@#define n = 2\n${text}`, mode);
    const whole = session.paint();
    const lines = session.positions.lineStarts;
    for (const [first, last] of [[0, 3], [5, 9], [20, 21], [lines.length - 4, lines.length - 1]]) {
      const from = lines[first];
      const to = lines[last];
      assert.deepEqual(session.paintSpan(from, to), whole.slice(from, to), `${mode}: lines ${first + 1} to ${last}`);
    }
  }
});

test("a query shows its captures; a wrong query says why", () => {
  session.update("var y c;\nstoch_simul(order = 1) y;\n", "model");
  const { captures } = session.runQuery("(identifier) @id", "model");
  assert.deepEqual(captures.map((c) => session.text.slice(c.node.startIndex, c.node.endIndex)), ["y", "c", "y"]);
  assert.match(session.runQuery("(no_such_node) @x", "model").error, /no_such_node/);
});

// --- the tools module: vorlane-check and vorlane-expand in WebAssembly against the native tools ---------
const toolsWasm = join(root, "web/vorlane-tools.wasm");

// Every file under `dir`, relative paths.
function filesUnder(dir, prefix = "") {
  return readdirSync(join(dir, prefix), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? filesUnder(dir, join(prefix, e.name)) : [join(prefix, e.name)]);
}

test("the tools module prints what vorlane-check, vorlane-parse and vorlane-expand print, on the checks' fixtures and the examples",
  { skip: !existsSync(toolsWasm) && "web/vorlane-tools.wasm is not built" }, async () => {
    const tools = await Tools.load(readFileSync(toolsWasm));
    const folders = ["test/checks/fixtures", "test/checks/fixtures/configured", "examples", "examples/macro"];
    for (const folder of folders) {
      const dir = join(root, folder);
      for (const f of filesUnder(dir)) tools.writeFile(join(dir, f), readFileSync(join(dir, f)));
    }
    let compared = 0;
    for (const folder of folders) {
      const dir = join(root, folder);
      const inputs = readdirSync(dir).filter((f) => f.endsWith(".mod")).sort();
      for (const file of inputs) {
        const runs = [["check", "vorlane-check", [file]], ["parse", "vorlane-parse", ["-q", file]], ["expand", "vorlane-expand", [file]]];
        for (const [tool, program, args] of runs) {
          if (tool === "expand" && !folder.startsWith("examples/macro")) continue;
          const native = spawnSync(join(buildDir, "bin", program), args, { cwd: dir, encoding: "utf8" });
          const wasm = tools.run(tool, args, dir);
          const where = `${program} ${folder}/${file}`;
          assert.deepEqual(wasm.stdout.split("\n"), native.stdout.split("\n"), `${where}: standard output`);
          assert.equal(wasm.stderr, native.stderr, `${where}: standard error`);
          assert.equal(wasm.status, native.status, `${where}: exit status`);
          compared++;
        }
      }
    }
    assert.ok(compared > 80, `compared ${compared} runs`);
  });
