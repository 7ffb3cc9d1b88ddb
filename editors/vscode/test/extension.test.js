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
