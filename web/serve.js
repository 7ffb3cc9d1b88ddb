// Serves the playground on 127.0.0.1: the page in web/ (with its syntax errors and tools modules)
// and, from the package root, what it loads (the grammars' WebAssembly modules, the queries, the
// highlight colours, web-tree-sitter and CodeMirror in node_modules, the examples and their list),
// gzip-compressed when the browser takes it. Nothing else of the file system is served, and nothing
// is fetched from the network.
//   node web/serve.js [--port N]   (default 8123; 0 takes a free port). Prints the page's address.

import { createReadStream, readdirSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { createGzip } from "node:zlib";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";

const root = fileURLToPath(new URL("..", import.meta.url));
const served = [
  /^web\/[\w./-]+$/,
  /^node_modules\/web-tree-sitter\/web-tree-sitter\.(js|wasm)$/,
  // CodeMirror 6 and the packages it imports (the page's import map)
  /^node_modules\/(@codemirror\/(state|view|commands|language|streamparser)|@lezer\/(common|highlight)|@marijn\/find-cluster-break|style-mod|w3c-keyname|crelt)\/([\w-]+\/)?[\w.-]+\.js$/,
  /^tree-sitter-vorlane(_macro)?\.wasm$/,
  /^(main|macro)\/queries\/\w+\.scm$/,
  /^lib\/host\/highlight\.css$/,
  /^examples\/[\w./-]+\.mod$/,
];
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".scm": "text/plain; charset=utf-8",
  ".mod": "text/plain; charset=utf-8",
  ".json": "application/json",
  ".svg": "image/svg+xml",
};

function parsePort(argv) {
  const i = argv.indexOf("--port");
  if (i < 0) return 8123;
  const port = Number(argv[i + 1]);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web: --port needs a number from 0 to 65535, not '${argv[i + 1] ?? ""}'`);
    process.exit(2);
  }
  return port;
}

function missingModules() {
  const needed = ["tree-sitter-vorlane.wasm", "tree-sitter-vorlane_macro.wasm", "web/vorlane-syntax.wasm",
    "node_modules/web-tree-sitter/web-tree-sitter.js"];
  return needed.filter((f) => !statSync(join(root, f), { throwIfNoEntry: false }));
}

// The example files (paths under examples/), which the page gives its tools as includes.
function exampleFiles() {
  return readdirSync(join(root, "examples"), { recursive: true })
    .filter((f) => f.endsWith(".mod"))
    .sort();
}

function handle(request, response) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname).replace(/^\/+/, "");
  } catch (_) {
    response.writeHead(400, { "Content-Type": "text/plain" }).end("malformed address\n");
    return;
  }
  if (path === "examples/files.json") {
    response.writeHead(200, { "Content-Type": types[".json"], "Cache-Control": "no-cache" }).end(JSON.stringify(exampleFiles()));
    return;
  }
  if (path === "favicon.ico") {
    response.writeHead(302, { Location: "/web/favicon.svg" }).end();
    return;
  }
  if (path === "" || path === "web" || path === "web/") {
    response.writeHead(302, { Location: "/web/index.html" }).end();
    return;
  }
  const file = normalize(join(root, path));
  const stat = statSync(file, { throwIfNoEntry: false });
  if (!served.some((p) => p.test(path)) || !file.startsWith(root) || path.split("/").includes("..") || !stat?.isFile()) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end(`not served: /${path}\n`);
    return;
  }
  const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
  // Compressed for a browser that takes it: the grammar modules shrink to a tenth.
  if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
    response.writeHead(200, { ...headers, "Content-Encoding": "gzip" });
    createReadStream(file).pipe(createGzip()).pipe(response);
  } else {
    response.writeHead(200, headers);
    createReadStream(file).pipe(response);
  }
}

const missing = missingModules();
if (missing.length > 0) {
  console.error(`serve-web: missing ${missing.join(", ")}: run scripts/build (and scripts/setup) first`);
  process.exit(2);
}
const server = createServer(handle);
server.on("error", (e) => {
  console.error(`serve-web: ${e.message}`);
  process.exit(2);
});
server.listen(parsePort(process.argv.slice(2)), "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/web/index.html`);
});
