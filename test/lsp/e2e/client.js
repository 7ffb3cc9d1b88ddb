// Starts build/bin/vorlane-lsp as an editor does and speaks to it through vscode-jsonrpc and
// vscode-languageserver-protocol, the libraries VS Code's own client is built on.
'use strict';
const { spawn } = require('node:child_process');
const path = require('node:path');
const rpc = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol');
const { after } = require('node:test');

const root = path.resolve(__dirname, '../../..');
const serverPath = process.env.VORLANE_LSP || path.join(root, 'build/bin/vorlane-lsp');

// A test that fails before stopping its server would leave it running, and the run waiting for it.
const running = new Set();
after(() => {
  for (const child of running) child.kill();
});

// A started server: the connection, the diagnostics it published (by uri) and its exit status.
async function start(capabilities = {}) {
  const child = spawn(serverPath, ['--stdio'], { stdio: ['pipe', 'pipe', 'inherit'] });
  running.add(child);
  const exited = new Promise((resolve) => child.on('exit', (code) => {
    running.delete(child);
    resolve(code);
  }));
  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin),
  );
  const diagnostics = new Map();
  const waiters = [];
  connection.onNotification(protocol.PublishDiagnosticsNotification.type, (params) => {
    diagnostics.set(params.uri, params);
    for (const w of waiters.splice(0)) w();
  });
  const logs = [];
  connection.onNotification(protocol.LogMessageNotification.type, (params) => logs.push(params.message));
  connection.listen();
  const init = await connection.sendRequest(protocol.InitializeRequest.type, {
    processId: process.pid,
    rootUri: null,
    capabilities,
  });
  await connection.sendNotification(protocol.InitializedNotification.type, {});

  // Waits for diagnostics of `uri` at `version`.
  async function diagnosticsFor(uri, version) {
    for (;;) {
      const d = diagnostics.get(uri);
      if (d && d.version === version) return d.diagnostics;
      await new Promise((resolve) => waiters.push(resolve));
    }
  }
  async function stop() {
    await connection.sendRequest(protocol.ShutdownRequest.type);
    await connection.sendNotification(protocol.ExitNotification.type);
    const code = await exited;
    connection.dispose();
    return code;
  }
  return { child, connection, init, diagnosticsFor, logs, stop, exited };
}

module.exports = { start, serverPath, root, protocol };
