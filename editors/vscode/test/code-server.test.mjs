// The extension in a real VS Code: code-server 4.100.3 (installed by scripts/setup) started on
// 127.0.0.1 at a free port with a fresh profile, the .vsix the build packed installed with
// --install-extension, driven by Debian's Chromium through puppeteer-core. On examples/rbc.mod: the
// TextMate grammar alone paints `var` in the theme's keyword colour while the server is missing;
// with the server (the one the package carries) semantic tokens paint it in the colour
// `editor.semanticTokenColorCustomizations` gives keywords; hover names a parameter's kind; go to
// definition goes from an equation to the declaration; the outline lists the blocks; deleting a `;`
// gives vorlane-parse's message in the Problems panel within a second; completion after
// `stoch_simul(` offers `irf` and `order`. A macro file opens in the macro language without
// diagnostics, a mistake in a `@#for` body is shown where vorlane-parse puts it, and one in a
// directive is listed once. Typing a
// directive switches a model file to the macro language; the expansion command shows the text a
// macro file stands for, with the define the settings pass to the server. "Format Document" on a
// badly spaced model file and macro file gives the text vorlane-format prints, with another
// language's formatter as the user's default.
// Screenshots: build/vscode/*.png.
//   VORLANE_BUILD_DIR (default build/), CODE_SERVER (its entry.js, from .deps/env.sh), CHROMIUM

import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test as nodeTest } from "node:test";
import puppeteer from "puppeteer-core";

import { findChromium } from "../../../test/support/chromium.mjs";

const root = new URL("../../..", import.meta.url).pathname;
const build = process.env.VORLANE_BUILD_DIR ?? join(root, "build");
const shots = join(build, "vscode");
const scratch = join(shots, "e2e");
const workspace = join(scratch, "workspace");
const settingsFile = join(scratch, "user", "User", "settings.json");
const parse = join(build, "bin", "vorlane-parse");

// Dark Modern's keyword colour, and the colour the settings give semantic keyword tokens.
const TEXTMATE_KEYWORD = "rgb(86, 156, 214)";
const SEMANTIC_KEYWORD = "rgb(255, 136, 0)";

// A mistake in a loop's body: "y = 1 +;" lacks its second operand.
const BAD_LOOP = "var y;\n@#define n = 2\nmodel;\n@#for i in 1:n\ny = 1 +;\n@#endfor\nend;\n";
// A mistake in a directive itself: the loop lacks its range.
const BAD_DIRECTIVE = "var y;\n@#for i in\ny = 1;\n@#endfor\n";
// Files spaced anyhow, for "Format Document": a model file and a macro file.
const BADLY_SPACED = {
  "spacing.mod":
    "var  y;\nvarexo e;\nparameters rho;\nrho=0.9;\nmodel;\ny=rho*y(-1)+e;\nend;\n" +
    "shocks;\nvar e;stderr 0.01;\nend;\nstoch_simul(order=1,irf=20);\n",
  "spacing_macro.mod": "@#define n = 2\nvar  y;\nvarexo e;\nmodel;\n@#if n > 1\ny=0.9*y(-1)+e;\n@#endif\nend;\n",
};

let server, browser, page;

function writeSettings(serverPath) {
  const settings = {
    "workbench.colorTheme": "Default Dark Modern",
    "workbench.startupEditor": "none",
    "workbench.tips.enabled": false,
    "editor.semanticTokenColorCustomizations": { enabled: true, rules: { keyword: "#ff8800" } },
    "editor.hover.delay": 100,
    "extensions.autoCheckUpdates": false,
    "telemetry.telemetryLevel": "off",
    "git.enabled": false,
    "git.openRepositoryInParentFolders": "never",
    // A formatter of another language as the default: the extension's own default for its languages wins.
    "editor.defaultFormatter": "vscode.json-language-features",
    "vorlane.server.path": serverPath,
    // Passed to the server: switches.mod takes the low calibration instead of its default.
    "vorlane.defines": { calibration: '"low"' },
  };
  writeFileSync(settingsFile, JSON.stringify(settings, null, 2));
}

const codeServer = (args) => {
  const env = { ...process.env, XDG_CONFIG_HOME: join(scratch, "xdg"), XDG_DATA_HOME: join(scratch, "xdg") };
  const common = ["--config", join(scratch, "config.yaml"), "--user-data-dir", join(scratch, "user"),
    "--extensions-dir", join(scratch, "ext")];
  return { program: process.execPath, args: [process.env.CODE_SERVER, ...common, ...args], env };
};

// Starts code-server at a free port; resolves to its address.
function startCodeServer() {
  const { program, args, env } = codeServer(["--bind-addr", "127.0.0.1:0", "--auth", "none", "--disable-telemetry",
    "--disable-update-check", "--disable-workspace-trust", "--disable-getting-started-override", workspace]);
  return new Promise((resolve, reject) => {
    server = spawn(program, args, { env, stdio: ["ignore", "pipe", "pipe"] });
    let log = "";
    const read = (chunk) => {
      log += chunk;
      const m = /HTTP server listening on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(log);
      if (m) resolve(m[1]);
    };
    server.stdout.on("data", read);
    server.stderr.on("data", read);
    server.on("exit", (code) => reject(new Error(`code-server exited with ${code}: ${log}`)));
  });
}

before(async () => {
  assert.ok(process.env.CODE_SERVER, "CODE_SERVER is not set: run scripts/setup");
  rmSync(scratch, { recursive: true, force: true });
  mkdirSync(join(scratch, "user", "User"), { recursive: true });
  mkdirSync(workspace, { recursive: true });
  writeFileSync(join(scratch, "config.yaml"), "auth: none\n");
  cpSync(join(root, "examples", "rbc.mod"), join(workspace, "rbc.mod"));
  cpSync(join(root, "examples", "macro"), join(workspace, "macro"), { recursive: true });
  writeFileSync(join(workspace, "bad_loop.mod"), BAD_LOOP);
  writeFileSync(join(workspace, "bad_directive.mod"), BAD_DIRECTIVE);
  writeFileSync(join(workspace, "switch.mod"), "var y;\n");
  for (const [name, text] of Object.entries(BADLY_SPACED)) writeFileSync(join(workspace, name), text);
  writeSettings(join(scratch, "missing", "vorlane-lsp"));
  const install = codeServer(["--install-extension", join(build, "vscode", "vorlane-linux-x64.vsix")]);
  execFileSync(install.program, install.args, { env: install.env, stdio: "pipe" });
  const url = await startCodeServer();
  const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", `--user-data-dir=${join(scratch, "chromium")}`];
  if (process.getuid?.() === 0) args.push("--no-sandbox"); // Chromium will not start as root without it
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
  page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector(".monaco-workbench", { timeout: 30000 });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

const shot = (name) => page.screenshot({ path: join(shots, `${name}.png`) });
// A test that leaves a screenshot of the screen it failed on (build/vscode/failed-N.png).
let failures = 0;
const test = (name, body) =>
  nodeTest(name, async () => {
    try {
      await body();
    } catch (e) {
      await shot(`failed-${++failures}`).catch(() => {});
      throw e;
    }
  });
const press = async (...keys) => {
  for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
  await page.keyboard.press(keys[keys.length - 1]);
  for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
};

// Opens a workspace file through Quick Open, waiting for its row before Enter.
async function openFile(name) {
  await press("Control", "p");
  await page.waitForSelector(".quick-input-widget input", { visible: true });
  await page.keyboard.type(name);
  await page.waitForFunction(
    (n) => [...document.querySelectorAll(".quick-input-list .monaco-list-row")].some((r) => r.textContent.includes(n)),
    {},
    name.split("/").pop(),
  );
  await page.keyboard.press("Enter");
  await page.waitForFunction(
    (n) => document.querySelector(".editor-group-container.active .tab.active")?.textContent.includes(n),
    {},
    name.split("/").pop(),
  );
}

// Moves the cursor to a line and column (1-based) with Go to Line.
async function goTo(line, column) {
  await press("Control", "g");
  await page.waitForSelector(".quick-input-widget input", { visible: true });
  await page.keyboard.type(`${line}:${column}`);
  await page.keyboard.press("Enter");
  await page.waitForFunction((l) => document.querySelector("#status\\.editor\\.selection")?.textContent.includes(`Ln ${l},`), {}, line);
}

// The colour of the first span of a line of the editor whose text is `word`.
function spanColour(lineText, word) {
  return page.evaluate(
    (lineText, word) => {
      for (const line of document.querySelectorAll(".monaco-editor .view-line"))
        if (line.textContent.replace(/\u00a0/g, " ").startsWith(lineText))
          for (const span of line.querySelectorAll("span > span"))
            if (span.textContent === word) return getComputedStyle(span).color;
      return null;
    },
    lineText,
    word,
  );
}

async function waitForColour(lineText, word, colour, what) {
  try {
    await page.waitForFunction(
      (lineText, word, colour) => {
        for (const line of document.querySelectorAll(".monaco-editor .view-line"))
          if (line.textContent.replace(/\u00a0/g, " ").startsWith(lineText))
            for (const span of line.querySelectorAll("span > span"))
              if (span.textContent === word) return getComputedStyle(span).color === colour;
        return false;
      },
      { timeout: 20000 },
      lineText,
      word,
      colour,
    );
  } catch {
    assert.fail(`${what}: "${word}" is ${await spanColour(lineText, word)}, not ${colour}`);
  }
}

// The rows of the Problems panel (opened first).
async function problems() {
  if (!(await page.$(".markers-panel"))) await press("Control", "Shift", "m");
  await page.waitForSelector(".markers-panel", { visible: true });
  return page.$$eval(".markers-panel .monaco-list-row", (rows) => rows.map((r) => r.textContent));
}

// Waits for an entry of the Problems panel with the message at the position.
function waitForProblem(line, column, message) {
  return page.waitForFunction(
    (m, at) =>
      [...document.querySelectorAll(".markers-panel .monaco-list-row")].some(
        (r) => r.textContent.includes(m) && r.textContent.includes(at),
      ),
    { timeout: 10000 },
    message,
    `[Ln ${line}, Col ${column}]`,
  );
}

// vorlane-parse's first error on a text: [line, column, message].
function parseError(text) {
  const file = join(scratch, "check.mod");
  writeFileSync(file, text);
  let out = "";
  try {
    execFileSync(parse, [file], { encoding: "utf8", stdio: "pipe" });
  } catch (e) {
    out = e.stdout + e.stderr;
  }
  const m = /check\.mod:(\d+):(\d+): error: (.*)/.exec(out);
  assert.ok(m, `vorlane-parse found no error: ${out}`);
  return [Number(m[1]), Number(m[2]), m[3]];
}

const rbc = readFileSync(join(root, "examples", "rbc.mod"), "utf8");
const lineOf = (text) => rbc.split("\n").findIndex((l) => l.startsWith(text)) + 1;

test("without the server, the TextMate grammar paints keywords", async () => {
  await openFile("rbc.mod");
  await waitForColour("var y", "var", TEXTMATE_KEYWORD, "TextMate grammar");
  await page.waitForSelector(".notifications-toasts .notification-toast", { visible: true });
  const message = await page.$eval(".notifications-toasts", (e) => e.textContent);
  assert.match(message, /language server was not found at .*missing\/vorlane-lsp/);
  await shot("1-textmate-only");
});

test("with the server the package carries, semantic tokens paint keywords", async () => {
  // The window reads the settings file again when it is reloaded; the editor of rbc.mod comes back.
  writeSettings("");
  await page.reload({ waitUntil: "load" });
  await page.waitForSelector(".monaco-workbench", { timeout: 30000 });
  await openFile("rbc.mod");
  await waitForColour("var y", "var", SEMANTIC_KEYWORD, "semantic tokens");
  await shot("2-semantic-tokens");
});

test("hover names a parameter's kind; definition goes to the declaration", async () => {
  const equation = "  z = rho * z(-1) + e;";
  await goTo(lineOf(equation), equation.indexOf("rho") + 2);
  const box = await page.evaluate((lineText) => {
    for (const line of document.querySelectorAll(".monaco-editor .view-line"))
      if (line.textContent.replace(/\u00a0/g, " ").startsWith(lineText))
        for (const span of line.querySelectorAll("span > span"))
          if (span.textContent.trim() === "rho") {
            const r = span.getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
          }
    return null;
  }, equation);
  assert.ok(box, "the equation is on the screen");
  await page.mouse.move(box.x, box.y);
  await page.waitForFunction(() => [...document.querySelectorAll(".monaco-hover-content")].some((h) => /^rho: parameter/.test(h.textContent)), {
    timeout: 10000,
  });
  await shot("3-hover");
  await page.mouse.move(5, 5);
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => ![...document.querySelectorAll(".monaco-hover-content")].some((h) => h.checkVisibility()));
  const use = "  y = c + invest;";
  await goTo(lineOf(use), use.indexOf("invest") + 2);
  await page.keyboard.press("F12");
  await page.waitForFunction(
    (l) => document.querySelector("#status\\.editor\\.selection")?.textContent.includes(`Ln ${l},`),
    { timeout: 10000 },
    lineOf("    r w invest;"),
  );
  await shot("4-definition");
});

test("the outline lists the blocks", async () => {
  await press("Control", "Shift", "o");
  await page.waitForSelector(".quick-input-widget input", { visible: true });
  for (const block of ["model", "shocks"]) {
    await page.keyboard.type(block);
    await page.waitForFunction(
      (block) =>
        [...document.querySelectorAll(".quick-input-list .monaco-list-row")].some((r) =>
          (r.getAttribute("aria-label") ?? "").startsWith(block),
        ),
      { timeout: 10000 },
      block,
    );
    await shot(`5-outline-${block}`);
    for (let i = 0; i < block.length; i++) await page.keyboard.press("Backspace");
  }
  await page.keyboard.press("Escape");
});

test("a deleted ';' gives vorlane-parse's message in the Problems panel within a second", async () => {
  const line = "sigma_e = 0.01;";
  const [errorLine, errorColumn, message] = parseError(rbc.replace(line, line.slice(0, -1)));
  await problems();
  await goTo(lineOf(line), line.length + 1);
  const started = Date.now();
  await page.keyboard.press("Backspace");
  await waitForProblem(errorLine, errorColumn, message);
  const elapsed = Date.now() - started;
  await shot("6-problems");
  assert.ok(elapsed < 1000, `the message took ${elapsed} ms`);
  await page.keyboard.type(";");
});

test("completion after 'stoch_simul(' offers irf and order", async () => {
  await press("Control", "End");
  await page.keyboard.press("Enter");
  for (const [typed, label] of [["i", "irf"], ["or", "order"]]) {
    await page.keyboard.type(`stoch_simul(${typed}`);
    await page.waitForFunction(
      (label) =>
        [...document.querySelectorAll(".suggest-widget .monaco-list-row")].some((r) =>
          (r.getAttribute("aria-label") ?? r.textContent).startsWith(label),
        ),
      { timeout: 10000 },
      label,
    );
    await shot(`7-completion-${label}`);
    await page.keyboard.press("Escape");
    for (let i = 0; i < `stoch_simul(${typed}`.length + 1; i++) await page.keyboard.press("Backspace");
    await page.keyboard.press("Enter");
  }
});

test("a macro file opens in the macro language without diagnostics", async () => {
  await openFile("macro/regions.mod");
  await page.waitForFunction(() => document.querySelector("#status\\.editor\\.mode")?.textContent.includes("vorlane macro"), {
    timeout: 10000,
  });
  // Its checks ran: the server answers the semantic tokens request after them, and publishes their
  // diagnostics before it.
  const regions = readFileSync(join(root, "examples", "macro", "regions.mod"), "utf8").split("\n");
  await goTo(regions.indexOf("model;") + 1, 1);
  await waitForColour("model;", "model", SEMANTIC_KEYWORD, "semantic tokens in a macro file");
  assert.deepEqual((await problems()).filter((r) => r.includes("regions.mod")), []);
  await shot("8-macro");
});

const languageIs = (name) =>
  page.waitForFunction((n) => document.querySelector("#status\\.editor\\.mode")?.textContent.includes(n), { timeout: 10000 }, name);

test("the expansion of a macro file opens beside it, read-only", async () => {
  await page.keyboard.press("Escape");
  await openFile("macro/switches.mod");
  await page.keyboard.press("F1");
  await page.waitForSelector(".quick-input-widget input", { visible: true });
  await page.keyboard.type("vorlane: Show the expansion");
  await page.waitForFunction(
    () => [...document.querySelectorAll(".quick-input-list .monaco-list-row")].some((r) => r.textContent.includes("Show the expansion")),
  );
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => [...document.querySelectorAll(".tab.active")].some((t) => t.textContent.includes("switches.mod.expanded.mod")), {
    timeout: 10000,
  });
  // The calibration the settings define: beta's low value.
  await page.waitForFunction(() => {
    const lines = [...document.querySelectorAll(".editor-group-container.active .view-line")];
    const text = lines.map((l) => l.textContent.replace(/\u00a0/g, " ")).join("\n");
    return text.includes("beta = 0.97;") && !text.includes("@#");
  });
  await shot("8-expansion");
  // Typing changes nothing in it.
  await page.keyboard.type("x");
  const first = await page.$eval(".editor-group-container.active .view-line", (l) => l.textContent.replace(/\u00a0/g, " "));
  assert.ok(first.startsWith("// Model"), first);
  await press("Control", "w");
  await page.waitForFunction(() => ![...document.querySelectorAll(".tab")].some((t) => t.textContent.includes("expanded")));
});

test("typing the first directive switches to the macro language, undoing it switches back", async () => {
  await openFile("switch.mod");
  await languageIs("vorlane model");
  await press("Control", "Home");
  await page.keyboard.press("Enter");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.type("@#define n = 2");
  await languageIs("vorlane macro");
  await page.keyboard.press("Escape");
  await shot("8-switched");
  await press("Shift", "Home");
  await page.keyboard.press("Backspace");
  await languageIs("vorlane model");
});

test("a mistake in a loop's body is shown where vorlane-parse puts it", async () => {
  const [line, column, message] = parseError(BAD_LOOP);
  await openFile("bad_loop.mod");
  await problems();
  await waitForProblem(line, column, message);
  await shot("9-macro-error");
});

test("a mistake in a directive is listed once", async () => {
  const [line, column, message] = parseError(BAD_DIRECTIVE);
  await openFile("bad_directive.mod");
  await waitForProblem(line, column, message);
  // The checks that follow the syntax diagnostics add nothing of their own: they ran once the
  // server answers the semantic tokens request.
  await waitForColour("var y;", "var", SEMANTIC_KEYWORD, "semantic tokens beside a directive's mistake");
  const rows = (await problems()).filter((r) => r.includes(message));
  assert.equal(rows.length, 1, rows.join("\n"));
  await shot("9-directive-error");
});

// The text of the active editor, its lines in the order they stand on the screen.
const editorText = () =>
  page.evaluate(() =>
    [...document.querySelectorAll(".editor-group-container.active .view-line")]
      .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top))
      .map((l) => l.textContent.replace(/\u00a0/g, " "))
      .join("\n"),
  );

// Waits, 10 s at most, for what `read` resolves to to be `expected`.
async function waitForEqual(read, expected, what) {
  let value;
  for (const end = Date.now() + 10000; Date.now() < end; await new Promise((r) => setTimeout(r, 100)))
    if ((value = await read()) === expected) return;
  assert.equal(value, expected, what);
}

// Runs a command of the palette by its exact title (a click on its row: the list's order may vary).
async function runCommand(title) {
  await page.keyboard.press("F1");
  await page.waitForSelector(".quick-input-widget input", { visible: true });
  await page.keyboard.type(title);
  const row = await page.waitForFunction(
    (title) =>
      [...document.querySelectorAll(".quick-input-list .monaco-list-row .label-name")].find(
        (l) => l.textContent === title,
      ),
    { timeout: 10000 },
    title,
  );
  await row.click();
  await page.waitForSelector(".quick-input-widget", { hidden: true });
}

test("Format Document gives vorlane-format's text, in model and macro files", async () => {
  for (const [name, text] of Object.entries(BADLY_SPACED)) {
    const file = join(workspace, name);
    const formatted = execFileSync(join(build, "bin", "vorlane-format"), [file], { encoding: "utf8" });
    assert.notEqual(formatted, text, `${name} is spaced as vorlane-format spaces it`);
    await openFile(name);
    await waitForColour("var  y;", "var", SEMANTIC_KEYWORD, `the server reads ${name}`);
    const stem = name.replace(".mod", "");
    await shot(`10-${stem}-before`);
    await runCommand("Format Document");
    // The editor's lines (a last line end shows as an empty last line).
    await waitForEqual(editorText, formatted, `${name} after Format Document`);
    await shot(`10-${stem}-formatted`);
    // Saved, the file holds exactly vorlane-format's text.
    await press("Control", "s");
    await waitForEqual(() => readFileSync(file, "utf8"), formatted, `${name} saved after Format Document`);
  }
});
