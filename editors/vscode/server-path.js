// Where the language server is: the setting `vorlane.server.path` when it is set, else the server
// this extension carries (server/vorlane-lsp), else `vorlane-lsp` on the PATH.
"use strict";
const fs = require("fs");
const path = require("path");

function isProgram(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

function onPath(name) {
  for (const dir of (process.env.PATH || "").split(path.delimiter))
    if (dir && isProgram(path.join(dir, name))) return path.join(dir, name);
  return null;
}

// {command} to run, or {error} saying what was looked for.
function serverCommand(setting, extensionPath) {
  if (setting) {
    if (isProgram(setting)) return { command: setting };
    return { error: `the language server was not found at ${setting} (the setting vorlane.server.path).` };
  }
  const carried = path.join(extensionPath, "server", "vorlane-lsp");
  if (isProgram(carried)) return { command: carried };
  const found = onPath("vorlane-lsp");
  if (found) return { command: found };
  return {
    error: "no language server: this package carries none for this system and vorlane-lsp is not on the PATH; set vorlane.server.path.",
  };
}

module.exports = { serverCommand };
