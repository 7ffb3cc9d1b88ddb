// Times fresh parses of one file with a WebAssembly grammar in Node (web-tree-sitter), in a process
// of its own; prints one time in ms per line.
//   node bench/web/parse-node.mjs WASM FILE REPEATS
import { readFileSync } from "node:fs";
import { Language, Parser } from "web-tree-sitter";

const [wasm, file, repeats = "3"] = process.argv.slice(2);
const text = readFileSync(file, "utf8");
await Parser.init();
const parser = new Parser();
parser.setLanguage(await Language.load(wasm));
parser.parse(text).delete(); // warm-up: the first parse compiles the module's code paths
for (let i = 0; i < Number(repeats); i++) {
  const start = performance.now();
  const tree = parser.parse(text);
  console.log((performance.now() - start).toFixed(3));
  tree.delete();
}
