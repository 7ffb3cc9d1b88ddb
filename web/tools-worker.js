// The page's worker for the tools module (lib/tools.js): it keeps the module and its file system,
// takes {id, files: {path: text}, runs: [{tool, args}], cwd}, writes the files, runs the tools in
// turn and answers {id, results: [{status, stdout, stderr}], ms} or {id, error}.
import { Tools } from "./lib/tools.js";

const loaded = fetch(new URL("vorlane-tools.wasm", import.meta.url))
  .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`vorlane-tools.wasm: ${r.status}`))))
  .then((bytes) => Tools.load(new Uint8Array(bytes)));

self.onmessage = async ({ data }) => {
  const { id, files = {}, runs = [], cwd = "/" } = data;
  try {
    const tools = await loaded;
    for (const [path, text] of Object.entries(files)) tools.writeFile(path, text);
    const started = performance.now();
    const results = runs.map(({ tool, args }) => tools.run(tool, args, cwd));
    self.postMessage({ id, results, ms: performance.now() - started });
  } catch (e) {
    self.postMessage({ id, error: String(e?.message ?? e) });
  }
};
