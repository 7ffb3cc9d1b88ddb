// Measures the TextMate grammars against the tree-sitter highlights, cell by cell: each file is
// tokenised as VS Code tokenises it (vscode-textmate with vscode-oniguruma), each token's class read
// back from its scopes (scopes.js), and compared with the class of the same cell on the page that
// `vorlane-parse --html` writes (for a macro file: the macro language's page outside its text pieces,
// the model language's page of the text pieces inside, as editors/test/run prepare makes them).
// Files: examples/, the corpus inputs of both grammars that vorlane-parse reads without errors, and
// test/keywords-as-names.mod.
//   node agreement.mjs BUILD_DIR   prints the share of non-blank cells alike, per class and in all;
//                            exits 1 when a class is under its floor or a keyword class paints a
//                            name, number, string or comment cell
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import oniguruma from "vscode-oniguruma";
import vsctm from "vscode-textmate";

import { corpusFiles, corpusInputs } from "../../../test/web/cases.mjs";

const require = createRequire(import.meta.url);
const { classOfScopes } = require("../scopes.js");
const { readPage, inRanges } = require("../../test/compare.js");

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..", "..", "..");
const syntaxes = path.join(here, "..", "syntaxes");

// The share that all cells, and each class of at least FLOOR_CELLS cells, must keep; the classes
// that a keyword class must never paint.
const FLOOR = 0.97;
const FLOOR_CELLS = 1000;
const KEYWORD_CLASSES = new Set(["keyword", "function.builtin"]);
const protectedClass = (cls) => /^(variable|function$|number|string|comment)/.test(cls);
// Lines where a TextMate grammar, which reads a line at a time, cannot know that a keyword is a name.
const KNOWN = new Map([
  ["main/test/corpus/analysis.txt: Planner objective and Ramsey constraints:8", "a third \"end;\" after two blocks is a name"],
  ["main/test/corpus/estimation.txt: Estimated parameters: entries without values:3", "\"end;\" first in a block is an entry"],
  ["main/test/corpus/estimation.txt: Prior of one parameter, standard deviation or correlation:6", "\"std(e).y.prior\": std is a name"],
  ["main/test/corpus/shocks.txt: Restriction terms:5", "\"b * coeff(x, 1)\" after \"=\" parses as a call"],
]);

async function loadRegistry() {
  const wasm = fs.readFileSync(require.resolve("vscode-oniguruma/release/onig.wasm"));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const files = { "source.vorlane": "vorlane.tmLanguage.json", "source.vorlane.macro": "vorlane_macro.tmLanguage.json" };
  return new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (s) => new oniguruma.OnigString(s),
    }),
    loadGrammar: async (scope) =>
      files[scope] ? vsctm.parseRawGrammar(fs.readFileSync(path.join(syntaxes, files[scope]), "utf8"), files[scope]) : null,
  });
}

// The class of every character of every line, as the grammar paints it.
function textMateClasses(grammar, text) {
  let state = vsctm.INITIAL;
  return text.split("\n").map((line) => {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    const classes = new Array(line.length).fill("");
    for (const t of result.tokens) for (let c = t.startIndex; c < t.endIndex; c++) classes[c] = classOfScopes(t.scopes);
    return classes;
  });
}

// Whether vorlane-parse reads a file without errors (a syntax or macro error gives exit status 1).
function parsesClean(parse, file, macro) {
  try {
    execFileSync(parse, [...(macro ? ["--macro"] : []), "--quiet", file], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

// The expected class of each cell: from the page of the model language, or for a macro file from
// both languages' pages.
function expectedClasses(parse, file, macro, scratch) {
  const classesOf = (page) => page.map((cells) => cells.map((c) => c.cls));
  if (!macro) return classesOf(readPage(writePage(parse, ["--html", file], scratch)));
  const outside = classesOf(readPage(writePage(parse, ["--macro", "--html", file], scratch)));
  const tree = execFileSync(parse, ["--macro", file], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const ranges = [...tree.matchAll(/\(text \[(\d+), (\d+)\] - \[(\d+), (\d+)\]\)/g)].map((m) => m.slice(1).map(Number));
  const lines = fs.readFileSync(file, "utf8").split("\n");
  const blanked = lines.map((l, i) => [...l].map((ch, c) => (inRanges(ranges, i, c) ? ch : " ")).join("")).join("\n");
  const modelFile = path.join(scratch, "model-text.mod");
  fs.writeFileSync(modelFile, blanked);
  const inside = classesOf(readPage(writePage(parse, ["--html", modelFile], scratch)));
  return lines.map((l, i) => [...l].map((_, c) => (inRanges(ranges, i, c) ? inside[i]?.[c] : outside[i]?.[c]) || ""));
}

function writePage(parse, args, scratch) {
  const page = path.join(scratch, "page.html");
  let html;
  try {
    html = execFileSync(parse, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch (e) {
    html = e.stdout; // a page is written for files with syntax errors too
  }
  fs.writeFileSync(page, html);
  return page;
}

function inputs(parse, scratch) {
  const list = [];
  const add = (file, macro) => list.push({ file, macro, name: path.relative(root, file) });
  for (const f of fs.readdirSync(path.join(root, "examples")).sort())
    if (f.endsWith(".mod")) add(path.join(root, "examples", f), false);
  for (const f of fs.readdirSync(path.join(root, "examples", "macro")).sort())
    if (f.endsWith(".mod")) add(path.join(root, "examples", "macro", f), true);
  add(path.join(here, "keywords-as-names.mod"), false);
  for (const grammar of ["main", "macro"])
    for (const corpus of corpusFiles(grammar))
      corpusInputs(corpus).forEach((input, i) => {
        const file = path.join(scratch, `${grammar}-${path.basename(corpus, ".txt")}-${i}.mod`);
        fs.writeFileSync(file, input.text);
        const macro = grammar === "macro";
        if (parsesClean(parse, file, macro))
          list.push({ file, macro, name: `${grammar}/test/corpus/${path.basename(corpus)}: ${input.name}` });
      });
  return list;
}

async function main() {
  const build = path.resolve(process.argv[2] || path.join(root, "build"));
  const parse = path.join(build, "bin", "vorlane-parse");
  const scratch = path.join(build, "vscode", "agreement");
  fs.mkdirSync(scratch, { recursive: true });
  const registry = await loadRegistry();
  const grammars = {
    model: await registry.loadGrammar("source.vorlane"),
    macro: await registry.loadGrammar("source.vorlane.macro"),
  };
  const perClass = new Map(); // expected class -> {cells, alike}
  const misses = new Map(); // "expected -> painted" -> count and a first place
  const keywordOnNames = [];
  for (const input of inputs(parse, scratch)) {
    const text = fs.readFileSync(input.file, "utf8");
    const painted = textMateClasses(input.macro ? grammars.macro : grammars.model, text);
    const expected = expectedClasses(parse, input.file, input.macro, scratch);
    text.split("\n").forEach((line, l) => {
      [...line].forEach((ch, c) => {
        if (/\s/.test(ch)) return;
        const want = expected[l]?.[c] || "";
        const got = painted[l][c] || "";
        const entry = perClass.get(want) || { cells: 0, alike: 0 };
        entry.cells++;
        if (want === got) entry.alike++;
        perClass.set(want, entry);
        if (want !== got && process.env.AGREEMENT_DEBUG && input.name.includes(process.env.AGREEMENT_DEBUG))
          console.log(`${input.name}:${l + 1}:${c + 1} ${ch} want ${want} got ${got} | ${line}`);
        if (want !== got) {
          const key = `${want || "(none)"} -> ${got || "(none)"}`;
          const miss = misses.get(key) || { count: 0, at: `${input.name}:${l + 1}:${c + 1}` };
          miss.count++;
          misses.set(key, miss);
        }
        if (KEYWORD_CLASSES.has(got) && protectedClass(want) && !KNOWN.has(`${input.name}:${l + 1}`))
          keywordOnNames.push(`${input.name}:${l + 1}:${c + 1} ${want} painted ${got}`);
      });
    });
  }
  let cells = 0, alike = 0, status = 0;
  console.log("class                      cells    alike");
  for (const [cls, e] of [...perClass].sort((a, b) => b[1].cells - a[1].cells)) {
    cells += e.cells;
    alike += e.alike;
    const share = e.alike / e.cells;
    const low = share < FLOOR && e.cells >= FLOOR_CELLS;
    if (low) status = 1;
    console.log(`${(cls || "(none)").padEnd(24)} ${String(e.cells).padStart(7)}  ${(100 * share).toFixed(1).padStart(6)}%${low ? "  under " + 100 * FLOOR + "%" : ""}`);
  }
  const all = alike / cells;
  if (all < FLOOR) status = 1;
  console.log(`${"all".padEnd(24)} ${String(cells).padStart(7)}  ${(100 * all).toFixed(1).padStart(6)}%`);
  console.log("most frequent differences:");
  for (const [key, m] of [...misses].sort((a, b) => b[1].count - a[1].count).slice(0, 12))
    console.log(`  ${String(m.count).padStart(5)}  ${key}  (first at ${m.at})`);
  if (keywordOnNames.length) {
    status = 1;
    console.log(`a keyword class on ${keywordOnNames.length} name, number, string or comment cells (beyond the known lines):`);
    for (const line of keywordOnNames.slice(0, 20)) console.log(`  ${line}`);
  }
  return status;
}

main().then(
  (status) => process.exit(status),
  (e) => {
    console.error(e);
    process.exit(2);
  },
);
