// The browser recipe of docs/web.md as written: its page is taken from the doc, served with the
// package that `npm pack` makes and web-tree-sitter installed beside it in a folder outside the
// package (so that a path into the package that is wrong is a 404), and opened in Debian's Chromium;
// it must print the tree of its text as the native library parses it.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, createReadStream, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { after, test } from "node:test";
import puppeteer from "puppeteer-core";

import { findChromium } from "../support/chromium.mjs";
import { nativeParse, root } from "./cases.mjs";

const folder = mkdtempSync(join(tmpdir(), "vorlane-recipe-"));
let server, browser;
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The HTML block of the browser recipe in docs/web.md.
function recipePage() {
  const doc = readFileSync(join(root, "docs/web.md"), "utf8");
  const blocks = [...doc.matchAll(/```html\n([\s\S]*?)```/g)].map((m) => m[1]);
  assert.equal(blocks.length, 1, "docs/web.md has one HTML page");
  return blocks[0];
}

// node_modules/tree-sitter-vorlane from the packed package, node_modules/web-tree-sitter beside it.
function installPackages() {
  const packed = JSON.parse(execFileSync("npm", ["pack", "--json", "--ignore-scripts", "--pack-destination", folder],
    { cwd: root, encoding: "utf8" }))[0].filename;
  const target = join(folder, "node_modules/tree-sitter-vorlane");
  mkdirSync(target, { recursive: true });
  execFileSync("tar", ["-xzf", join(folder, packed), "-C", target, "--strip-components=1"]);
  cpSync(join(root, "node_modules/web-tree-sitter"), join(folder, "node_modules/web-tree-sitter"), { recursive: true });
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const missing = [];
function serve() {
  server = createServer((request, response) => {
    const path = normalize(join(folder, decodeURIComponent(new URL(request.url, "http://x").pathname)));
    if (!path.startsWith(folder) || !statSync(path, { throwIfNoEntry: false })?.isFile()) {
      missing.push(request.url);
      return response.writeHead(404).end();
    }
    response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream" });
    createReadStream(path).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(`http://127.0.0.1:${server.address().port}`)));
}

test("the browser recipe of docs/web.md runs as written, from a folder outside the package", async () => {
  installPackages();
  writeFileSync(join(folder, "index.html"), recipePage());
  const url = await serve();
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const profile = join(folder, "profile");
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(`${url}/index.html`, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("tree").textContent !== "", { timeout: 20000 }).catch(() => {});
  assert.deepEqual(errors, []);
  assert.deepEqual(missing.filter((u) => u !== "/favicon.ico"), [], "every file the page asks for is served");
  // The native tree of the page's text, as web-tree-sitter's toString() writes one: no ranges, one line.
  const text = JSON.parse(/parser\.parse\(("(?:[^"\\]|\\.)*")\)/.exec(recipePage())[1]);
  const native = nativeParse(text, "model").tree.replace(/ \[\d+, \d+\] - \[\d+, \d+\]/g, "").replace(/\s+/g, " ").trim();
  assert.equal(await page.$eval("#tree", (e) => e.textContent), native);
});
