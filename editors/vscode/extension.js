// The vorlane extension: the language server over standard input and output, the switch between
// the model language and the macro language by a file's content, and the commands.
"use strict";
const vscode = require("vscode");
const { LanguageClient } = require("vscode-languageclient/node");
const { serverCommand } = require("./server-path");
const { wantedLanguage } = require("./language-switch");

const EXPANSION_SCHEME = "vorlane-expansion";
let client;
let output;

function settings() {
  const config = vscode.workspace.getConfiguration("vorlane");
  return { includePaths: config.get("includePaths", []), defines: config.get("defines", {}) };
}

// Starts the server, or says why it cannot: highlighting then comes from the TextMate grammars.
async function startClient(context) {
  const found = serverCommand(vscode.workspace.getConfiguration("vorlane").get("server.path", ""), context.extensionPath);
  if (found.error) {
    vscode.window.showErrorMessage(`vorlane: ${found.error} Highlighting comes from the grammars alone.`);
    return;
  }
  client = new LanguageClient(
    "vorlane",
    "vorlane language server",
    { command: found.command, args: [] },
    {
      documentSelector: [
        { scheme: "file", language: "vorlane" },
        { scheme: "file", language: "vorlane_macro" },
        { scheme: "untitled", language: "vorlane" },
        { scheme: "untitled", language: "vorlane_macro" },
      ],
      initializationOptions: settings(),
      synchronize: { configurationSection: "vorlane" },
      outputChannel: output,
    },
  );
  try {
    await client.start();
  } catch (e) {
    vscode.window.showErrorMessage(`vorlane: the language server ${found.command} did not start: ${e.message}`);
    client = undefined;
  }
}

async function stopClient() {
  const stopping = client;
  client = undefined;
  if (stopping) await stopping.stop();
}

// Gives a model file with a directive line the macro language, and a macro file without one the
// model language again.
function switchLanguage(document) {
  const wanted = wantedLanguage(document.languageId, document.getText());
  if (wanted) vscode.languages.setTextDocumentLanguage(document, wanted);
}

// The expanded text of a macro file, asked of the server, shown in a read-only document.
class ExpansionDocuments {
  constructor() {
    this.texts = new Map();
    this.changed = new vscode.EventEmitter();
    this.onDidChange = this.changed.event;
  }
  provideTextDocumentContent(uri) {
    return this.texts.get(uri.toString()) || "";
  }
  async show() {
    const editor = vscode.window.activeTextEditor;
    if (!editor || !client) {
      vscode.window.showWarningMessage("vorlane: no macro file is open, or the language server is not running.");
      return;
    }
    const source = editor.document.uri;
    const answer = await client.sendRequest("vorlane/expansion", { textDocument: { uri: source.toString() } });
    const uri = vscode.Uri.from({ scheme: EXPANSION_SCHEME, path: source.path + ".expanded.mod" });
    this.texts.set(uri.toString(), answer.text);
    this.changed.fire(uri);
    const doc = await vscode.workspace.openTextDocument(uri);
    await vscode.languages.setTextDocumentLanguage(doc, "vorlane");
    await vscode.window.showTextDocument(doc, { preview: false, viewColumn: vscode.ViewColumn.Beside });
    if (answer.errors.length) vscode.window.showWarningMessage(`vorlane: ${answer.errors[0]}`);
  }
}

async function activate(context) {
  output = vscode.window.createOutputChannel("vorlane");
  const expansions = new ExpansionDocuments();
  context.subscriptions.push(
    output,
    vscode.workspace.registerTextDocumentContentProvider(EXPANSION_SCHEME, expansions),
    vscode.workspace.onDidOpenTextDocument(switchLanguage),
    vscode.workspace.onDidChangeTextDocument((e) => switchLanguage(e.document)),
    vscode.commands.registerCommand("vorlane.showExpansion", () => expansions.show()),
    vscode.commands.registerCommand("vorlane.restartServer", async () => {
      await stopClient();
      await startClient(context);
    }),
    vscode.workspace.onDidChangeConfiguration(async (e) => {
      if (e.affectsConfiguration("vorlane.server.path")) {
        await stopClient();
        await startClient(context);
      }
    }),
  );
  vscode.workspace.textDocuments.forEach(switchLanguage);
  await startClient(context);
}

function deactivate() {
  return stopClient();
}

module.exports = { activate, deactivate };
