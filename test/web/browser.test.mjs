// The playground in headless Chromium (Debian's, driven by puppeteer-core), served by
// scripts/serve-web: it loads both grammars and the syntax errors module with no request beyond the
// server; every example and corpus input gives vorlane-parse's tree and diagnostics (errors and
// notes); typing updates the tree and the errors; the errors of a large text wait for a pause in
// typing, those of a very large one are not looked for; the tree and the text select each other; a
// query lists its captures; the text survives a reload; a macro file shows both layers; a stuck checks
// worker is replaced, and a run without an answer stopped. Screenshots
// go to build/web/: estimation.png (examples/estimation.mod), errors.png (a file with errors),
// typing.png, layers.png.

import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";

import {
  allCases,
  buildDir,
  divergenceKey,
  encodingDivergences,
  hostLineDivergences,
  nativeParse,
  root,
} from "./cases.mjs";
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
  // No host resolves but the server's: a request elsewhere fails in the browser, and the test sees it.
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"];
  if (process.getuid?.() === 0) args.push("--no-sandbox"); // Chromium will not start as root without it
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
  page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1000 });
  // Watched, not intercepted: with interception on, puppeteer now and then leaves a request of the
  // checks worker (its module imports) paused for good, and the checks never answer.
  page.on("request", (request) => {
    if (new URL(request.url()).host !== new URL(url).host) foreignRequests.push(request.url());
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
  // The editor holds line feeds only (it turns CR LF and lone CRs into LF), so the page is
  // compared on the text it holds; the Node test compares the exact inputs.
  const results = await page.evaluate((cases) => cases.map(({ text, mode }) => {
    window.playground.setText(text, mode);
    const parsed = window.playground.text();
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
// What vorlane-check prints for the file `name` in the folder `cwd`, line by line.
const vorlaneCheck = (name, cwd) =>
  spawnSync(join(buildDir, "bin/vorlane-check"), [name], { cwd, encoding: "utf8" }).stdout.split("\n").filter((l) => l !== "");

// What vorlane-check prints for `text` as the file `name` (in a folder of its own).
function nativeCheck(name, text) {
  const dir = mkdtempSync(join(tmpdir(), "vorlane-check-"));
  try {
    writeFileSync(join(dir, name), text);
    return vorlaneCheck(name, dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Every row of the tree pane, scrolled through as a reader would (only the rows in view exist):
// [{index, text, layer}], index the row's place (its data-index) for a node.
const scanTree = () => page.evaluate(async () => {
  const pane = document.getElementById("tree");
  const rows = new Map();
  for (pane.scrollTop = 0; ; pane.scrollTop += pane.clientHeight / 2) {
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const top = pane.getBoundingClientRect().top;
    for (const r of pane.querySelectorAll(".node, .layer, .log")) {
      const y = Math.round(r.getBoundingClientRect().top - top + pane.scrollTop);
      rows.set(y, { index: r.dataset.index, text: r.textContent, layer: r.classList.contains("layer") });
    }
    if (pane.scrollTop + pane.clientHeight >= pane.scrollHeight - 1) break;
  }
  pane.scrollTop = 0;
  return [...rows.entries()].sort((a, b) => a[0] - b[0]).map(([, r]) => r);
});
// Waits for the update of the last key typed: the frame before it may show a text half typed.
const settled = () => page.waitForFunction(() => window.playground.settled());

test("typing updates the tree and the errors, and the text is kept across a reload", async () => {
  await page.evaluate((t) => window.playground.setText(t, "model"), "var y c;\n");
  assert.deepEqual(await paneText("#errors li"), ["no syntax errors"]);
  await page.click("#editor .cm-content");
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
  await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
  assert.deepEqual(await page.evaluate(() => window.playground.checkLines()), nativeCheck("model.mod", "var y c;\nmodel;\n  y = ;\nend;\n"));
  await page.screenshot({ path: join(shots, "typing.png") });

  for (let i = 0; i < ";\nend;\n".length; i++) await page.keyboard.press("Backspace");
  await page.keyboard.type("1;\nend;\n");
  await settled();
  assert.deepEqual(await paneText("#errors li"), ["no syntax errors"]);
  const text = await page.evaluate(() => window.playground.text());
  assert.equal(text, "var y c;\nmodel;\n  y = 1;\nend;\n");
  assert.equal(await page.evaluate(() => window.playground.treeText()), nativeParse(text, "model").tree);

  await openPage();
  assert.equal(await page.evaluate(() => window.playground.text()), text, "the text is restored after a reload");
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
    await page.waitForFunction((at) => window.playground.selection().start === at, {}, offset(line, column));
  }
  await page.evaluate(() => (document.querySelector("#editor .cm-scroller").scrollTop = 0));
  await page.screenshot({ path: join(shots, "errors.png") });
});

test("the keyboard reaches the errors, findings, captures and tree rows; an error right of the view scrolls into it", async () => {
  const text = `var y;\nmodel;\n  y = ${"1 + ".repeat(150)};\nend;\n`; // the error is some 600 columns in
  await page.evaluate((name, t) => window.playground.setFile(name, t), "wide.mod", text);
  await page.waitForFunction(() => window.playground.checksSettled());
  const unreachable = await page.$$eval("#errors li.diagnostic, #errors .notes li, #captures li.capture, #checks li.error, #checks li.warning",
    (items) => items.filter((e) => e.tabIndex !== 0).map((e) => e.textContent));
  assert.deepEqual(unreachable, []);
  assert.equal(await page.$$eval("#tree .node[tabindex='0']", (rows) => rows.length), 1, "one tree row takes the focus");
  await page.evaluate(() => (document.querySelector("#editor .cm-scroller").scrollLeft = 0));
  await page.focus("#errors > li.diagnostic");
  await page.keyboard.press("Enter");
  const at = text.indexOf(";\nend");
  await page.waitForFunction((at) => window.playground.selection().start === at, {}, at);
  await page.waitForFunction(() => document.querySelector("#editor .cm-scroller").scrollLeft > 1000);
  // The caret at the error is in view: its box lies inside the editor's.
  await page.waitForFunction(() => {
    const scroller = document.querySelector("#editor .cm-scroller").getBoundingClientRect();
    const caret = document.querySelector("#editor .cm-cursor")?.getBoundingClientRect();
    return caret && caret.left >= scroller.left && caret.right <= scroller.right;
  }, { timeout: 5000 });
  await page.screenshot({ path: join(shots, "wide-error.png") });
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
  await settled();
  assert.match(await page.$eval("#errors li", (e) => e.textContent), /over 2 MiB: its syntax errors are not looked for/);
  await page.evaluate(() => window.playground.setText("var y;\n", "model"));
  assert.deepEqual(pageErrors, []);
});

test("clicking a node selects its text, selecting text marks its node", async () => {
  await page.evaluate((t) => window.playground.setText(t, "model"), estimation);
  const found = (await scanTree()).find((r) => r.text.startsWith("estimated_params "))?.index;
  assert.ok(found !== undefined, "the tree of estimation.mod has an estimated_params node");
  await page.evaluate(async (index) => {
    const pane = document.getElementById("tree");
    pane.scrollTop = (pane.scrollHeight * index) / pane.querySelector(".spacer").dataset.rows - pane.clientHeight / 2;
    await new Promise((resolve) => requestAnimationFrame(resolve));
  }, Number(found));
  await page.click(`#tree .node[data-index="${found}"]`);
  const selected = await page.evaluate(() => {
    const { start, end } = window.playground.selection();
    return window.playground.text().slice(start, end);
  });
  assert.match(selected, /^estimated_params;[\s\S]*end;$/);
  assert.ok((await page.$$("#tree .node")).length < 200, "the tree pane makes the rows in view only");

  const at = estimation.indexOf("stderr");
  await page.evaluate((at) => window.playground.select(at, at + 3), at);
  await page.waitForFunction(() => !document.querySelector("#tree .node.selected")?.textContent.startsWith("estimated_params "));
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
    window.playground.select(0, 0);
    document.getElementById("tree").scrollTop = 0;
  });
  await page.screenshot({ path: join(shots, "estimation.png") });
});

test("text in every colour of the page reads at 4.5:1 against its background", async () => {
  await page.evaluate((t) => window.playground.setText(t, "model"), estimation);
  const low = await page.evaluate(() => {
    const rgb = (c) => c.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (c) => {
      const [r, g, b] = rgb(c).map((v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4));
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    // The first background up the tree that is not transparent.
    const background = (e) => {
      for (; e; e = e.parentElement) {
        const c = getComputedStyle(e).backgroundColor;
        if (!/rgba\(.*, 0\)$/.test(c) && c !== "transparent") return c;
      }
      return "rgb(255, 255, 255)";
    };
    const found = [];
    for (const e of document.querySelectorAll("#editor .cm-line span, #tree span, #errors span, #captures span, .cm-gutterElement")) {
      if (!e.textContent.trim()) continue;
      const [a, b] = [luminance(getComputedStyle(e).color), luminance(background(e))];
      const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      if (ratio < 4.5) found.push(`${e.className || e.tagName} '${e.textContent.slice(0, 20)}': ${ratio.toFixed(2)}`);
    }
    return [...new Set(found)];
  });
  assert.deepEqual(low, []);
});

test("the tree pane shows the anonymous nodes and the parse log on switches", async () => {
  await page.evaluate(() => window.playground.setText("var y;\n", "model"));
  const rows = async () => (await scanTree()).map((r) => r.text);
  assert.ok(!(await rows()).some((t) => t.startsWith('";"')), "no anonymous node by default");
  await page.click("#anonymous");
  const all = await rows();
  assert.ok(all.includes('";" [0, 5] - [0, 6]'), all.join("\n"));
  assert.ok(all.includes("identifier [0, 4] - [0, 5]"), "the named nodes stay");
  await page.click("#anonymous");
  assert.ok(!(await rows()).some((t) => t.startsWith('";"')));

  // The parse log of the text, in place of the tree while it is switched on.
  await page.click("#parse-log");
  await settled();
  const log = await rows();
  assert.ok(log.some((t) => /^parse: /.test(t)) && log.some((t) => /^lex: /.test(t)), log.slice(0, 5).join("\n"));
  await page.click("#parse-log");
  await settled();
  assert.ok((await rows()).includes("identifier [0, 4] - [0, 5]"), "the tree is back");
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

// What the checks pane shows for `file` (a path under the package) opened in the page, and what
// vorlane-check prints for it run in its folder, where the page's includes lie too.
async function pageAndNativeChecks(file) {
  const text = readFileSync(join(root, file), "utf8");
  await page.evaluate((name, text) => window.playground.setFile(name, text), basename(file), text);
  await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
  const shown = await page.evaluate(() => window.playground.checkLines());
  return { shown, native: vorlaneCheck(basename(file), join(root, dirname(file))) };
}

test("the checks pane prints what vorlane-check prints: the examples, the checks' fixtures, a macro mistake", async () => {
  const mod = (folder) => readdirSync(join(root, folder)).filter((f) => f.endsWith(".mod")).sort().map((f) => `${folder}/${f}`);
  const files = [...mod("examples"), ...mod("examples/macro"), ...mod("test/checks/fixtures"), "test/web/fixtures/macro-mistake.mod"];
  let findings = 0;
  for (const file of files) {
    const { shown, native } = await pageAndNativeChecks(file);
    assert.deepEqual(shown, native, `${file}: the checks pane and vorlane-check differ`);
    findings += native.length;
  }
  assert.ok(findings > 20, "the inputs have findings to compare");
  const { shown } = await pageAndNativeChecks("test/web/fixtures/macro-mistake.mod");
  assert.deepEqual(shown, ["macro-mistake.mod:4:12: error: unknown variable 'countrys' [macro-error]"]);
  assert.match(await page.evaluate(() => window.playground.checkStatus()), /^vorlane-check macro-mistake\.mod .*1 errors.*expanded by the macro processor/);
  assert.equal(await page.$eval("#expansion-view", (e) => e.hidden), false, "a macro file shows its expansion");
  await page.screenshot({ path: join(shots, "checks.png") });
  assert.deepEqual(pageErrors, []);
});

test("a correct macro file: the layers' errors point at the checks, which expand it and find none", async () => {
  const text = "@#define v = 2\nvar x;\nparameters a;\na = @{v};\nmodel;\n  x = a;\nend;\n";
  await page.evaluate((t) => (window.playground.setText("", "model"), window.playground.setFile("interpolated.mod", t)), text);
  await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
  assert.ok((await errorsPane()).length > 0, "the model layer reads `a = ;` without the interpolation");
  assert.match((await paneText("#errors li.pending"))[0], /Checks pane has the errors of the expanded file/);
  assert.deepEqual(await page.evaluate(() => window.playground.checkLines()), nativeCheck("interpolated.mod", text));
  assert.ok(!(await page.evaluate(() => window.playground.checkLines())).some((l) => /syntax-error|macro-error/.test(l)));
});

// The page's checks worker, once it is the only one (a worker ended is gone from the list), other than `before`.
async function checksWorker(before) {
  for (;;) {
    const workers = page.workers().filter((w) => w.url().endsWith("/tools-worker.js") && w !== before);
    if (workers.length === 1) return workers[0];
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
// Makes `worker` stop at its next message, in the debugger, as a run that never ends would keep it;
// resolves once it has stopped there.
async function stall(worker) {
  await worker.client.send("Debugger.enable");
  await worker.client.send("Debugger.pause");
  return new Promise((resolve) => worker.client.once("Debugger.paused", resolve));
}

test("a stuck checks worker: the next run gets a fresh one, a run without an answer is stopped and says so", async () => {
  const texts = ["var y;\nmodel;\n  y = 1;\nend;\n", "var y c;\nmodel;\n  y = 2;\nend;\n", "var y;\nmodel;\n  y = ;\nend;\n"];
  const checked = async (text) => {
    await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
    assert.deepEqual(await page.evaluate(() => window.playground.checkLines()), nativeCheck("stuck.mod", text));
  };
  await page.evaluate((t) => window.playground.setFile("stuck.mod", t), texts[0]);
  await checked(texts[0]);
  // A run asked for while the one before goes (its worker stopped) is answered by a fresh worker.
  const first = await checksWorker();
  const stopped = stall(first);
  await page.evaluate((t) => window.playground.setFile("stuck.mod", t), texts[1]);
  await stopped;
  assert.equal(await page.evaluate(() => window.playground.checksSettled()), false);
  await page.evaluate((t) => window.playground.setFile("stuck.mod", t), texts[2]);
  await checked(texts[2]);
  // A run without an answer within the limit is stopped, the pane saying so; the next run answers.
  const second = await checksWorker(first);
  await page.evaluate(() => window.playground.setChecksRunLimit(1000));
  const stoppedAgain = stall(second);
  await page.evaluate((t) => window.playground.setFile("stuck.mod", t), texts[0]);
  await stoppedAgain;
  await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
  assert.equal(await page.evaluate(() => window.playground.checkStatus()), "vorlane-check stuck.mod: stopped after 1 s without an answer");
  assert.deepEqual(await paneText("#checks li"), ["vorlane-check stuck.mod: stopped after 1 s without an answer"]);
  await page.evaluate(() => window.playground.setChecksRunLimit(15000));
  await page.evaluate((t) => window.playground.setFile("stuck.mod", t), texts[1]);
  await checked(texts[1]);
});

test("files opened together are each other's includes and configuration; a missing include is the macro processor's own error", async () => {
  const dir = mkdtempSync(join(tmpdir(), "vorlane-open-"));
  const main = join(dir, "opened_main.mod");
  const part = join(dir, "opened_part.mod");
  writeFileSync(main, '@#include "opened_part.mod"\nmodel;\n  y = rho * y(-1);\nend;\n');
  writeFileSync(part, "var y;\nparameters rho;\nrho = 0.9;\n");
  const native = (cwd) => vorlaneCheck("opened_main.mod", cwd);
  const opened = async (...files) => {
    const input = await page.$("#open");
    await input.uploadFile(...files);
    await page.waitForFunction(() => window.playground.text().startsWith("@#include"));
    await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
    return page.evaluate(() => window.playground.checkLines());
  };
  try {
    const alone = mkdtempSync(join(tmpdir(), "vorlane-alone-"));
    writeFileSync(join(alone, "opened_main.mod"), readFileSync(main));
    const missing = native(alone);
    rmSync(alone, { recursive: true, force: true });
    assert.match(missing.join("\n"), /cannot find 'opened_part\.mod'/);
    assert.deepEqual(await opened(main), missing);
    await page.evaluate(() => window.playground.setText("", "model"));
    assert.deepEqual(await opened(main, part), native(dir));
    assert.equal(await page.$eval("#mode", (e) => e.value), "layered", "a file with directives opens with both layers");

    // A project's vorlane.toml opened with a model file configures its checks.
    const configured = join(root, "test/checks/fixtures/configured");
    const unused = readFileSync(join(configured, "unused.mod"), "utf8");
    const findings = async (...files) => {
      await page.evaluate(() => window.playground.setText("", "model"));
      await page.$("#open").then((input) => input.uploadFile(...files));
      await page.waitForFunction((t) => window.playground.text() === t, {}, unused);
      await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
      return page.evaluate(() => window.playground.checkLines());
    };
    assert.ok((await findings(join(configured, "unused.mod"))).some((l) => /unused-declaration/.test(l)),
      "without the configuration the fixture has an unused declaration");
    assert.deepEqual(await findings(join(configured, "vorlane.toml"), join(configured, "unused.mod")), vorlaneCheck("unused.mod", configured));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("a macro file shows both layers, why interpolations are left out, and where it is expanded", async () => {
  const text = readFileSync(join(root, "examples/macro/switches.mod"), "utf8");
  // Opened in the model language, a file with directives switches to both layers.
  await page.evaluate((t) => (window.playground.setText("", "model"), window.playground.setFile("switches.mod", t)), text);
  assert.equal(await page.$eval("#mode", (e) => e.value), "layered");
  assert.deepEqual((await scanTree()).filter((r) => r.layer).map((r) => r.text), ["macro layer", "model layer"]);
  assert.equal(await page.$eval("#layers-note", (e) => e.hidden), false);
  assert.match(await page.$eval("#layers-note", (e) => e.textContent), /interpolation is left out[\s\S]*Checks pane expands/);
  assert.equal(await page.evaluate(() => window.playground.treeText()), nativeParse(text, "layered").tree);
  await page.waitForFunction(() => window.playground.checksSettled(), { timeout: 20000 });
  await page.screenshot({ path: join(shots, "layers.png") });

  // Pasted into the model language, a macro file switches to both layers; the query pane keeps a
  // query per language, so that the model's query is never run over the macro layer.
  await page.evaluate(() => window.playground.setText("", "model"));
  const modelQuery = await page.$eval("#query", (e) => e.value);
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    document.querySelector("#editor .cm-content").dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
  assert.equal(await page.$eval("#mode", (e) => e.value), "layered");
  await page.select("#query-layer", "macro");
  await settled();
  assert.notEqual(await page.$eval("#query", (e) => e.value), modelQuery);
  assert.deepEqual(await paneText("#captures li.problem"), []);
  assert.ok((await paneText("#captures li.capture")).length > 0, "the macro layer's query has captures");
  await page.select("#query-layer", "model");
  assert.equal(await page.$eval("#query", (e) => e.value), modelQuery);
  assert.deepEqual(pageErrors, []);
  assert.deepEqual(foreignRequests, []);
});
