// WebAssembly against native: fresh parses of the 1 MB model file (the examples concatenated, as
// bench/run makes its inputs) by the native library (vorlane-parse --stat, built in build/), by
// web-tree-sitter in Node and in headless Chromium (the page served by scripts/serve-web), and the
// playground's syntax errors module in Chromium (its own parse of the text, then its syntax errors),
// in rounds, each runtime in turn, so that all meet the same machine; and the module on the 1 MB
// input with 100 mistakes of bench/diagnostics, when that has made it. Prints a Markdown table; it
// reports and never fails.
//   node bench/web/run.mjs [ROUNDS]    (default 5; 3 timed parses per runtime and round)
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { makeInput, startChromium } from "./chromium.mjs";

const root = fileURLToPath(new URL("../..", import.meta.url));
const rounds = Number(process.argv[2] ?? 5);
const repeats = 3;

function native(file) {
  const out = execFileSync(join(root, "build/bin/vorlane-parse"), ["--stat", ...Array(repeats + 1).fill(file)], { encoding: "utf8" });
  return out.trim().split("\n").slice(1).map((l) => Number(/\t([\d.]+) ms\t/.exec(l)[1]));
}

function node(file) {
  const out = execFileSync(process.execPath, [join(root, "bench/web/parse-node.mjs"), join(root, "tree-sitter-vorlane.wasm"), file, String(repeats)], { encoding: "utf8" });
  return out.trim().split("\n").map(Number);
}

// Parses in the page with the runtime it loaded; the text crosses into the page once.
async function chromium(page, text) {
  return page.evaluate(async (text, repeats) => {
    const { Language, Parser } = await import("web-tree-sitter");
    const parser = new Parser();
    parser.setLanguage(await Language.load("../tree-sitter-vorlane.wasm"));
    parser.parse(text).delete();
    const times = [];
    for (let i = 0; i < repeats; i++) {
      const start = performance.now();
      const tree = parser.parse(text);
      times.push(performance.now() - start);
      tree.delete();
    }
    parser.delete();
    return times;
  }, text, repeats);
}

// The syntax errors module as the page uses it: the text's UTF-8 copied in, parsed, its errors found.
async function chromiumSyntax(page, text) {
  return page.evaluate(async (text, repeats) => {
    const { SyntaxModule } = await import("./lib/syntax.js");
    const syntax = await SyntaxModule.load(new URL("vorlane-syntax.wasm", location.href));
    syntax.diagnose(text, "model");
    const times = [];
    for (let i = 0; i < repeats; i++) {
      const start = performance.now();
      syntax.diagnose(text, "model");
      times.push(performance.now() - start);
    }
    return times;
  }, text, repeats);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

const file = makeInput();
const text = readFileSync(file, "utf8");
const mistakesFile = join(root, "build-bench/inputs/diagnostics-1MB-100-errors.mod");
const mistakes = existsSync(mistakesFile) ? readFileSync(mistakesFile, "utf8") : null;
const browser = await startChromium();
const times = { native: [], node: [], chromium: [], syntax: [] };
const mistakesTimes = [];
for (let r = 0; r < rounds; r++) {
  times.native.push(median(native(file)));
  times.node.push(median(node(file)));
  times.chromium.push(median(await chromium(browser.page, text)));
  times.syntax.push(median(await chromiumSyntax(browser.page, text)));
  if (mistakes) mistakesTimes.push(median(await chromiumSyntax(browser.page, mistakes)));
  process.stderr.write(`round ${r + 1}/${rounds}\n`);
}
await browser.stop();

const bytes = Buffer.byteLength(text);
const base = median(times.native);
console.log(`Fresh parses of ${file.slice(root.length)} (${bytes} bytes), ${rounds} rounds of ${repeats} parses;`);
console.log(`node ${process.version}, ${browser.version}, web-tree-sitter ${JSON.parse(readFileSync(join(root, "node_modules/web-tree-sitter/package.json"))).version}.`);
console.log("");
console.log("| runtime | median (ms) | best (ms) | MB/s | × native |");
console.log("|---|---|---|---|---|");
const label = {
  native: "native (vorlane-parse, -O2)",
  node: "wasm in Node (web-tree-sitter)",
  chromium: "wasm in Chromium (web-tree-sitter)",
  syntax: "syntax errors module in Chromium (parse and errors)",
};
for (const [name, ts] of Object.entries(times)) {
  const m = median(ts);
  console.log(`| ${label[name]} | ${m.toFixed(1)} | ${Math.min(...ts).toFixed(1)} | ${(bytes / 1e6 / (m / 1000)).toFixed(2)} | ${(m / base).toFixed(2)} |`);
}
if (mistakes) {
  console.log("");
  console.log(`The syntax errors module in Chromium on ${mistakesFile.slice(root.length)} (${Buffer.byteLength(mistakes)} bytes, ` +
    `100 mistakes): median ${median(mistakesTimes).toFixed(1)} ms, best ${Math.min(...mistakesTimes).toFixed(1)} ms (parse and errors).`);
}
