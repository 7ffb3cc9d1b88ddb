// The playground in headless Chromium (Debian's, driven by puppeteer-core), served by
// scripts/serve-web: it loads both grammars and the syntax errors module with no request beyond the
// server; every example and corpus input gives vorlane-parse's tree and diagnostics (errors and
// notes); typing updates the tree and the errors; the errors of a large text wait for a pause in
// typing, those of a very large one are not looked for; the tree and the text select each other; a
// query lists its captures; the text survives a reload; a macro file shows both layers. Screenshots
// go to build/web/: estimation.png (examples/estimation.mod), errors.png (a file with errors),
// typing.png, layers.png.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";

import { allCases, buildDir, divergenceKey, encodingDivergences, hostLineDivergences, nativeParse, root } from "./cases.mjs";
import { findChromium } from "../support/chromium.mjs";

const shots = join(buildDir, "web");
mkdirSync(shots, { recursive: true });
const estimation = readFileSync(join(root, "examples/estimation.mod"), "utf8");

let server, browser, page, url, profile;
const foreignRequests = [];
const pageErrors = [];

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn(join(root, "scripts/serve-web"), ["--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`serve-web exited with ${code}`)));
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (line) => {
      const m = /serving (http:\/\/127\.0\.0\.1:\d+\/\S+)/.exec(line);
      if (m) resolve(m[1]);
    });
  });
}

async function openPage() {
  await page.goto(url, { waitUntil: "load" });
  await page.evaluate(() => window.playground.ready);
}

before(async () => {
  url = await startServer();
  profile = mkdtempSync(join(tmpdir(), "vorlane-chromium-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox"); // Chromium will not start as root without it
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
  page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1000 });
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (new URL(request.url()).host === new URL(url).host) request.continue();
    else {
      foreignRequests.push(request.url());
      request.abort();
    }
  });
  page.on("pageerror", (e) => pageErrors.push(e.message));
  await openPage();
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test("the page loads both grammars from its own server only", async () => {
  assert.match(await page.$eval("#status", (e) => e.textContent), /bytes, parsed in/);
  assert.deepEqual(foreignRequests, []);
  assert.deepEqual(pageErrors, []);
});

test("every example and corpus input: the native tree and diagnostics, in the page", async () => {
  const cases = allCases();
  // A text area holds line feeds only (it turns CR LF and lone CRs into LF), so the page is
  // compared on the text it holds; the Node test compares the exact inputs.
  const results = await page.evaluate((cases) => cases.map(({ text, mode }) => {
    window.playground.setText(text, mode);
    const parsed = document.getElementById("editor").value;
    return { parsed, tree: window.playground.treeText(), diagnostics: window.playground.diagnosticLines("<stdin>") };
  }), cases.map(({ text, mode }) => ({ text, mode })));
  cases.forEach((c, i) => {
    assert.equal(results[i].parsed, c.text.replace(/\r\n?/g, "\n"), `${c.name}: the page holds another text`);
    const native = nativeParse(results[i].parsed, c.mode);
    assert.deepEqual(results[i].diagnostics, native.diagnostics, `${c.name} (${c.mode}): diagnostics differ`);
    const diverges = encodingDivergences.has(divergenceKey(c)) || hostLineDivergences.has(divergenceKey(c));
    if (!diverges) assert.equal(results[i].tree, native.tree, `${c.name} (${c.mode}): trees differ`);
  });
  assert.deepEqual(pageErrors, []);
});

const paneText = (selector) => page.$$eval(selector, (items) => items.map((e) => e.textContent));
// The errors pane as vorlane-parse prints its diagnostics for standard input: a line per error and note.
const errorsPane = () => page.$$eval("#errors > li.diagnostic", (items) => items.flatMap((item) => {
  const line = (e) => `<stdin>:${e.querySelector(":scope > .pos").textContent}: ${e.querySelector(":scope > .msg").textContent}`;
  return [line(item), ...[...item.querySelectorAll(":scope > .notes > li")].map(line)];
}));
// Waits for the update of the last key typed: the frame before it may show a text half typed.
const settled = () => page.waitForFunction(() => window.playground.settled());

test("typing updates the tree and the errors, and the text is kept across a reload", async () => {
  await page.evaluate((t) => window.playground.setText(t, "model"), "var y c;\n");
  assert.deepEqual(await paneText("#errors li"), ["no syntax errors"]);
  await page.click("#editor");
  await page.keyboard.press("End");
  await page.keyboard.down("Control");
  await page.keyboard.press("End");
  await page.keyboard.up("Control");
  await page.keyboard.type("model;\n  y = ;\nend;\n");
  await settled();
  const native = nativeParse("var y c;\nmodel;\n  y = ;\nend;\n", "model");
  assert.deepEqual(await errorsPane(), native.diagnostics);
  assert.ok((await paneText("#tree .node .error")).length > 0, "the tree shows the error node");
  assert.equal(await page.evaluate(() => window.playground.treeText()), native.tree);
  await page.screenshot({ path: join(shots, "typing.png") });

  for (let i = 0; i < ";\nend;\n".length; i++) await page.keyboard.press("Backspace");
  await page.keyboard.type("1;\nend;\n");
  await settled();
  assert.deepEqual(await paneText("#errors li"), ["no syntax errors"]);
  const text = await page.$eval("#editor", (e) => e.value);
  assert.equal(text, "var y c;\nmodel;\n  y = 1;\nend;\n");
  assert.equal(await page.evaluate(() => window.playground.treeText()), nativeParse(text, "model").tree);

  await openPage();
  assert.equal(await page.$eval("#editor", (e) => e.value), text, "the text is restored after a reload");
});

test("a file with errors: each error and note with its position, as vorlane-parse reports them", async () => {
  const file = join(root, "test/web/fixtures/errors.mod");
  const text = readFileSync(file, "utf8");
  await page.evaluate((t) => window.playground.setText(t, "model"), text);
  const shown = await errorsPane();
  assert.deepEqual(shown, nativeParse(text, "model").diagnostics);
  assert.ok(shown.length >= 5 && shown.some((l) => / note: /.test(l)), "the fixture has several errors, and a note");
  assert.match(await page.$eval("#error-count", (e) => e.textContent), /^\(\d+\)$/);
  // A click on an error or a note selects where it is.
  const offset = (line, column) => text.split("\n").slice(0, line - 1).join("\n").length + (line > 1 ? 1 : 0) + column - 1;
  for (const selector of ["#errors > li.diagnostic", "#errors .notes > li"]) {
    const [item] = await page.$$(selector);
    const [line, column] = (await item.$eval(".pos", (e) => e.textContent)).split(":").map(Number);
    await item.click();
    await page.waitForFunction((at) => document.getElementById("editor").selectionStart === at, {}, offset(line, column));
  }
  await page.evaluate(() => (document.getElementById("editor").scrollTop = 0));
  await page.screenshot({ path: join(shots, "errors.png") });
});

test("a large text's errors wait for a pause in typing; a very large one's are not looked for", async () => {
  let large = "";
  while (large.length < 200 * 1024) large += estimation;
  large += "model;\n  y = 1;\n";
  // Read in the same task as the update: the pause may be over by the next.
  const pane = (t) => page.evaluate((t) => (window.playground.setText(t, "model"), document.querySelector("#errors li").textContent), t);
  assert.match(await pane(large), /once typing pauses/);
  await settled();
  assert.deepEqual(await errorsPane(), nativeParse(large, "model").diagnostics);
  // Comment lines: a text over the bound that the page itself shows quickly.
  const huge = `var y;\n${`// ${"x".repeat(1000)}\n`.repeat(2200)}model;\n`;
  assert.match(await pane(huge), /over 2 MiB: its syntax errors are not looked for/);
  assert.ok(await page.evaluate(() => window.playground.settled()), "nothing is waiting");
  await page.evaluate(() => window.playground.setText("var y;\n", "model"));
  assert.deepEqual(pageErrors, []);
});

test("clicking a node selects its text, selecting text marks its node", async () => {
  await page.evaluate((t) => window.playground.setText(t, "model"), estimation);
  const rows = await page.$$("#tree .node");
  const target = (await paneText("#tree .node")).findIndex((t) => t.startsWith("estimated_params "));
  assert.ok(target > 0, "the tree of estimation.mod has an estimated_params node");
  await rows[target].click();
  const selected = await page.$eval("#editor", (e) => e.value.slice(e.selectionStart, e.selectionEnd));
  assert.match(selected, /^estimated_params;[\s\S]*end;$/);

  const at = estimation.indexOf("stderr");
  await page.$eval("#editor", (e, at) => {
    e.focus();
    e.setSelectionRange(at, at + 3);
    e.dispatchEvent(new Event("select"));
  }, at);
  const marked = await paneText("#tree .node.selected");
  assert.equal(marked.length, 1, "one node is marked");
  const [, type, ...range] = /^(\w+) \[(\d+), (\d+)\] - \[(\d+), (\d+)\]$/.exec(marked[0]);
  const [r0, c0, r1, c1] = range.map(Number);
  const row = estimation.slice(0, at).split("\n").length - 1;
  const column = at - estimation.lastIndexOf("\n", at - 1) - 1;
  assert.notEqual(type, "source_file");
  assert.ok((r0 < row || (r0 === row && c0 <= column)) && (r1 > row || (r1 === row && c1 >= column + 3)),
    `the marked node ${marked[0]} holds the selection at [${row}, ${column}]`);
  await page.evaluate(() => {
    const editor = document.getElementById("editor");
    editor.setSelectionRange(0, 0);
    editor.scrollTop = 0;
    document.getElementById("tree").scrollTop = 0;
  });
  await page.screenshot({ path: join(shots, "estimation.png") });
});

test("a query lists its captures, and a wrong query says why", async () => {
  await page.evaluate(() => window.playground.setText("var y c;\nvarexo e;\n", "model"));
  await page.click("#query", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.type("#query", "(identifier) @name");
  await page.waitForFunction(() => document.querySelectorAll("#captures li.capture").length === 3);
  assert.deepEqual(await paneText("#captures li.capture"), [
    "@name identifier [0, 4] - [0, 5] 'y'",
    "@name identifier [0, 6] - [0, 7] 'c'",
    "@name identifier [1, 7] - [1, 8] 'e'",
  ]);
  await page.type("#query", " (no_such_node)");
  await page.waitForFunction(() => document.querySelector("#captures li.problem") !== null);
  assert.match((await paneText("#captures li.problem"))[0], /does not compile/);
});

test("a macro file shows both layers and why interpolations are not model text", async () => {
  const text = readFileSync(join(root, "examples/macro/switches.mod"), "utf8");
  await page.evaluate((t) => window.playground.setText(t, "layered"), text);
  assert.deepEqual(await paneText("#tree .layer"), ["macro layer", "model layer"]);
  assert.equal(await page.$eval("#layers-note", (e) => e.hidden), false);
  assert.match(await page.$eval("#layers-note", (e) => e.textContent), /not model text/);
  assert.equal(await page.evaluate(() => window.playground.treeText()), nativeParse(text, "layered").tree);
  await page.screenshot({ path: join(shots, "layers.png") });
  assert.deepEqual(pageErrors, []);
  assert.deepEqual(foreignRequests, []);
});
