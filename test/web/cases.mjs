// What the web tests compare with the native library: every example and every corpus input, and
// vorlane-parse's own trees and diagnostics of them.

import { spawnSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

export const root = fileURLToPath(new URL("../..", import.meta.url));
export const buildDir = process.env.VORLANE_BUILD_DIR ?? join(root, "build");
export const wasmFile = { model: join(root, "tree-sitter-vorlane.wasm"), macro: join(root, "tree-sitter-vorlane_macro.wasm") };
/** The playground's syntax errors module (the host library's diagnostics built for WebAssembly). */
export const syntaxFile = join(root, "web", "vorlane-syntax.wasm");

const grammarOf = { model: "main", macro: "macro" };

const listDir = (dir, suffix) =>
  existsSync(dir) ? readdirSync(dir).filter((f) => f.endsWith(suffix)).sort().map((f) => join(dir, f)) : [];

/** The corpus files of a grammar folder, in test/corpus/<folder>/ or <folder>/test/corpus/. */
export function corpusFiles(folder) {
  return [...listDir(join(root, "test", "corpus", folder), ".txt"), ...listDir(join(root, folder, "test", "corpus"), ".txt")];
}

/**
 * The inputs of a corpus file, as tree-sitter test reads them: a header between two lines of "="
 * (name and attribute lines), the input, a line of at least three "-", the expected tree.
 */
export function corpusInputs(file) {
  const lines = readFileSync(file, "utf8").split("\n");
  const inputs = [];
  const isRule = (line, ch) => new RegExp(`^${ch}{3,}\\S*\\s*$`).test(line);
  for (let i = 0; i < lines.length; i++) {
    if (!isRule(lines[i], "=")) continue;
    let j = i + 1;
    while (j < lines.length && !isRule(lines[j], "=")) j++;
    const name = lines.slice(i + 1, j).find((l) => l && !l.startsWith(":")) ?? "";
    let k = j + 1;
    while (k < lines.length && !isRule(lines[k], "-")) k++;
    inputs.push({ name: name.trim(), text: lines.slice(j + 1, k).join("\n") });
    while (k + 1 < lines.length && !isRule(lines[k + 1], "=")) k++;
    i = k;
  }
  return inputs;
}

const relative = (file) => file.slice(root.length);

/** Every case: {name, text, mode}, mode "model", "macro" or "layered" (both layers of a macro file). */
export function allCases() {
  const cases = [];
  const read = (file) => readFileSync(file, "utf8");
  for (const f of listDir(join(root, "examples"), ".mod")) cases.push({ name: relative(f), text: read(f), mode: "model" });
  for (const f of listDir(join(root, "examples", "macro"), ".mod")) {
    cases.push({ name: relative(f), text: read(f), mode: "macro" });
    cases.push({ name: relative(f), text: read(f), mode: "layered" });
  }
  for (const [mode, folder] of Object.entries(grammarOf)) {
    for (const f of corpusFiles(folder)) {
      for (const input of corpusInputs(f)) cases.push({ name: `${relative(f)}: ${input.name}`, text: input.text, mode });
    }
  }
  return cases;
}

/**
 * Inputs whose web tree is not the native one, and why. web-tree-sitter parses a JavaScript string
 * as UTF-16, and error recovery weighs a skipped stretch by its size in bytes of the input's
 * encoding: in UTF-16 every character costs twice, so where two recoveries cost nearly the same
 * the web runtime may choose the other one. The native library given the same text in UTF-16
 * (ts_parser_parse_string_encoding) makes the web runtime's choice. A listed input that stops
 * differing fails the tests, so that the list stays true.
 */
export const encodingDivergences = new Map([
  [
    "test/corpus/main/estimation.txt: Data statements error: varobs without names",
    "`varobs;`: native skips it as an ERROR (1 recovery, 1 tree, 7 bytes), UTF-16 inserts a MISSING identifier (14 bytes would cost more)",
  ],
]);

/**
 * Inputs with lines of the host language: vorlane-parse (and the syntax errors module) leave them
 * out of the model tree (docs/host-lines.md), the playground's tree reads them as the grammar does.
 * A listed input that stops differing fails the tests.
 */
export const hostLineDivergences = new Map([
  ["test/corpus/main/expressions.txt: No brackets in expressions", "`x = [1];` assigns a matrix: a host-language line"],
]);

/** The key of a case in encodingDivergences: its name with the corpus folder, wherever it lies. */
export const divergenceKey = (c) => c.name.replace(/^(main|macro)\/test\/corpus\//, "test/corpus/$1/");

// The playground parses model text as it stands: --model keeps vorlane-parse from expanding macros.
const modeFlags = { model: ["--model"], macro: ["--macro"], layered: ["--layered"] };

/**
 * vorlane-parse's trees (stdout) and diagnostics (the lines of stderr: the syntax errors and their
 * notes) of a text, read from stdin.
 */
export function nativeParse(text, mode) {
  const args = [...modeFlags[mode], "-"];
  const r = spawnSync(join(buildDir, "bin", "vorlane-parse"), args, { input: text, encoding: "utf8", maxBuffer: 1 << 28 });
  if (r.error || r.status > 1) throw new Error(`vorlane-parse failed (${r.status}): ${r.error ?? r.stderr}`);
  return { tree: r.stdout, diagnostics: r.stderr.split("\n").filter(Boolean) };
}
