// The extension's choices that need no editor: which language a .mod file wants, and where the
// language server is found.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { wantedLanguage } = require("../language-switch.js");
const { serverCommand } = require("../server-path.js");

test("a directive line switches a file to the macro language and back", () => {
  const cases = [
    ["vorlane", "var y;\n", null],
    ["vorlane", "var y;\n@#define n = 2\n", "vorlane_macro"],
    ["vorlane", "  @#include \"a.mod\"\n", "vorlane_macro"],
    ["vorlane", "x = 1; // @#define is not at a line's start\n", null],
    ["vorlane", "var y@{i};\n", null], // an interpolation alone is no directive line
    ["vorlane_macro", "@#if a\nvar y;\n@#endif\n", null],
    ["vorlane_macro", "var y;\n", "vorlane"],
    ["plaintext", "@#define n = 2\n", null],
  ];
  for (const [language, text, wanted] of cases) assert.equal(wantedLanguage(language, text), wanted, `${language}: ${text}`);
});

test("the server: the setting, else the one carried, else the PATH, else a message", (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vorlane-vscode-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const program = (file) => {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, "#!/bin/sh\n", { mode: 0o755 });
    return file;
  };
  const extension = path.join(dir, "extension");
  const onPath = program(path.join(dir, "bin", "vorlane-lsp"));
  const savedPath = process.env.PATH;
  t.after(() => (process.env.PATH = savedPath));
  process.env.PATH = path.join(dir, "empty");
  assert.match(serverCommand("", extension).error, /vorlane-lsp is not on the PATH; set vorlane.server.path/);
  assert.match(serverCommand(path.join(dir, "nowhere"), extension).error, /not found at .*nowhere \(the setting/);
  process.env.PATH = path.join(dir, "bin");
  assert.deepEqual(serverCommand("", extension), { command: onPath });
  const carried = program(path.join(extension, "server", "vorlane-lsp"));
  assert.deepEqual(serverCommand("", extension), { command: carried });
  assert.deepEqual(serverCommand(onPath, extension), { command: onPath });
  fs.chmodSync(onPath, 0o644); // not a program
  assert.ok(serverCommand(onPath, extension).error);
});

test("the language configurations indent and fold blocks, and directives in macro files", () => {
  const read = (file) => JSON.parse(fs.readFileSync(path.join(__dirname, "..", file), "utf8"));
  const regex = ({ pattern, flags }) => new RegExp(pattern, flags);
  const cases = [
    // [line, opens a block, closes one, in macro files only]
    ["model;", true, false, false],
    ["  Model(linear);", true, false, false],
    ["shocks(overwrite); // the shocks", true, false, false],
    ["var y;", false, false, false],
    ["stoch_simul(order = 1);", false, false, false],
    ["end;", false, true, false],
    ["@#for i in 1:3", true, false, true],
    ["@#if a", true, false, true],
    ["@#else", true, true, true],
    ["@#endfor", false, true, true],
    ["@#define x = 1", false, false, true],
  ];
  for (const file of ["language-configuration.json", "macro-language-configuration.json"]) {
    const config = read(file);
    const macro = file.startsWith("macro");
    const increase = regex(config.indentationRules.increaseIndentPattern);
    const decrease = regex(config.indentationRules.decreaseIndentPattern);
    const [start, end] = [regex(config.folding.markers.start), regex(config.folding.markers.end)];
    for (const [line, opens, closes, macroOnly] of cases) {
      const applies = macro || !macroOnly;
      assert.equal(increase.test(line), applies && opens, `${file}: "${line}" indents the next line`);
      assert.equal(decrease.test(line), applies && closes, `${file}: "${line}" is outdented`);
      if (line !== "@#else") {
        assert.equal(start.test(line), applies && opens, `${file}: "${line}" starts a fold`);
        assert.equal(end.test(line), applies && closes, `${file}: "${line}" ends a fold`);
      }
    }
    assert.equal(config.comments.lineComment, "//");
  }
});
