// Language-server benchmark: vorlane-lsp on model files of 50 KB, 200 KB and 1 MB, and beside it
// bash-language-server (npm, on web-tree-sitter) on a 200 KB shell script, both driven through
// vscode-jsonrpc as an editor drives them, one character typed at a time.
//   node bench/lsp/bench.js SERVER INPUTS_DIR [EDITS]
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const rpc = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol');

const [server, inputs, editsArg] = process.argv.slice(2);
const EDITS = Number(editsArg || 200);
const root = path.resolve(__dirname, '../..');

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}
const ms = (ns) => Number(ns) / 1e6;
const fmt = (v) => (v < 10 ? v.toFixed(2) : v.toFixed(1));

// Calls `onMessage(head, time)` when the last byte of each message the server writes has arrived,
// with the first bytes of its body: the time the server has delivered it, before the client
// library parses it (a publication of a thousand findings is a third of a megabyte of JSON).
function tapMessages(stream, onMessage) {
  let header = '', left = -1, head = '';
  stream.on('data', (chunk) => {
    const t = process.hrtime.bigint();
    for (let at = 0; at < chunk.length;) {
      if (left < 0) {
        const newline = chunk.indexOf(10, at);
        const stop = newline < 0 ? chunk.length : newline + 1;
        header += chunk.toString('latin1', at, stop);
        at = stop;
        if (header.endsWith('\r\n\r\n')) {
          left = Number(/Content-Length:\s*(\d+)/i.exec(header)[1]);
          header = head = '';
        }
        continue;
      }
      const n = Math.min(left, chunk.length - at);
      if (head.length < 512) head += chunk.toString('latin1', at, at + Math.min(n, 512 - head.length));
      at += n;
      left -= n;
      if (left === 0) {
        onMessage(head, t);
        left = -1;
      }
    }
  });
}

// Lets the client finish its own work (the messages it has still to handle, the garbage of the
// megabytes of JSON it parsed) before a timed message is sent, so that the time is the server's,
// as when a user types at a human pace. Node runs with --expose-gc (bench/lsp/run).
async function quiet() {
  await new Promise((resolve) => setImmediate(resolve));
  if (global.gc) global.gc();
  await new Promise((resolve) => setImmediate(resolve));
}

async function startServer(cmd, args) {
  const child = spawn(cmd, args, { stdio: ['pipe', 'pipe', 'ignore'] });
  const connection = rpc.createMessageConnection(new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin));
  // uri -> the publications awaited for a version: vorlane-lsp publishes a clean text's diagnostics
  // twice, the syntax first, then with the model checks. Each is timed when its bytes have arrived
  // and when the client library hands it over, parsed.
  const waiting = new Map();
  const listeners = new Set();  // (uri, version, time) of every publication, as its bytes arrive
  const publication = /"method":"textDocument\/publishDiagnostics".*?"uri":("(?:[^"\\]|\\.)*").*?"version":(\d+)/;
  tapMessages(child.stdout, (head, t) => {
    const m = publication.exec(head);
    if (m) for (const l of listeners) l(JSON.parse(m[1]), Number(m[2]), t);
    const w = m && waiting.get(JSON.parse(m[1]));
    if (!w || Number(m[2]) < w.version) return;
    w.arrived++;
    if (w.arrived === 1) w.firstIn(t);
    if (w.arrived === 2) w.secondIn(t);
  });
  connection.onNotification(protocol.PublishDiagnosticsNotification.type, (p) => {
    const w = waiting.get(p.uri);
    if (w && (p.version === undefined || p.version >= w.version)) {
      w.seen++;
      const t = process.hrtime.bigint();
      if (w.seen === 1) w.first(t);
      if (w.seen === 2) {
        waiting.delete(p.uri);
        w.second(t);
      }
    }
  });
  connection.onRequest(() => null);  // workspace/configuration and the like
  connection.onNotification(() => {});
  connection.listen();
  await connection.sendRequest(protocol.InitializeRequest.type, {
    processId: process.pid, rootUri: null, capabilities: { textDocument: { publishDiagnostics: { versionSupport: true } } },
  });
  await connection.sendNotification(protocol.InitializedNotification.type, {});
  // Promises of the times of the first and of the second publication for `version`: when its
  // bytes arrived (firstIn, secondIn) and when the client library handed it over (first, second).
  const diagnosticsAt = (uri, version) => {
    const w = { version, seen: 0, arrived: 0 };
    const promise = (key) => new Promise((resolve) => (w[key] = resolve));
    const times = { firstIn: promise('firstIn'), secondIn: promise('secondIn'), first: promise('first'), second: promise('second') };
    waiting.set(uri, w);
    return times;
  };
  const rssKb = () => {
    const status = fs.readFileSync(`/proc/${child.pid}/status`, 'utf8');
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
  };
  const hwmKb = () => Number(/VmHWM:\s+(\d+)/.exec(fs.readFileSync(`/proc/${child.pid}/status`, 'utf8'))[1]);
  async function stop() {
    await connection.sendRequest(protocol.ShutdownRequest.type);
    await connection.sendNotification(protocol.ExitNotification.type);
    connection.dispose();
  }
  return { connection, diagnosticsAt, listeners, rssKb, hwmKb, stop };
}

// The places where characters are typed: line ends spread through the text.
function typingPlaces(text, count) {
  const lines = text.split('\n');
  const places = [];
  for (let i = 0; i < count; i++) {
    const line = Math.floor(((i + 0.5) / count) * (lines.length - 1));
    places.push({ line, character: lines[line].length });
  }
  return places;
}

async function time(f) {
  await quiet();
  const t = process.hrtime.bigint();
  const r = await f();
  return [ms(process.hrtime.bigint() - t), r];
}

async function benchModel(file) {
  const text = fs.readFileSync(file, 'utf8');
  const s = await startServer(server, ['--stdio']);
  const c = s.connection;
  const uri = 'file://' + file;
  const rssBefore = s.rssKb();
  let version = 1;
  const ready = s.diagnosticsAt(uri, 1);
  await c.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'vorlane', version, text },
  });
  await ready.second;
  const rssOpen = s.rssKb() - rssBefore;

  // One character typed after each place, then taken away again, so that the text stays valid:
  // a blank, which changes no token.
  const change = [], changeRead = [], checked = [], completion = [], completionAgain = [], full = [], delta = [], range = [], symbols = [];
  let previous = (await c.sendRequest(protocol.SemanticTokensRequest.type, { textDocument: { uri } })).resultId;
  for (const [i, at] of typingPlaces(text, EDITS).entries()) {
    for (const [edit, end] of [[' ', at.character], ['', at.character + 1]]) {
      version++;
      const done = s.diagnosticsAt(uri, version);
      await quiet();
      const sent = process.hrtime.bigint();
      await c.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
        textDocument: { uri, version },
        contentChanges: [{ range: { start: at, end: { line: at.line, character: end } }, text: edit }],
      });
      change.push(ms((await done.firstIn) - sent));
      changeRead.push(ms((await done.first) - sent));
      checked.push(ms((await done.secondIn) - sent));
      await done.second;
    }
    const completeNext = () => c.sendRequest(protocol.CompletionRequest.type, { textDocument: { uri }, position: { line: at.line + 1, character: 0 } });
    const [tc] = await time(completeNext);
    completion.push(tc);
    // Asked again at once: the server has no work of the change left, so this is completion alone.
    const [ta] = await time(completeNext);
    completionAgain.push(ta);
    if (i % 4 === 0) {
      const [tf] = await time(() => c.sendRequest(protocol.SemanticTokensRequest.type, { textDocument: { uri } }));
      full.push(tf);
      const [td, r] = await time(() => c.sendRequest(protocol.SemanticTokensDeltaRequest.type, { textDocument: { uri }, previousResultId: previous }));
      delta.push(td);
      previous = r.resultId;
      // The screen around the place typed at, as an editor asks for what it shows.
      const screen = { start: { line: Math.max(0, at.line - 30), character: 0 }, end: { line: at.line + 30, character: 0 } };
      const [tr] = await time(() => c.sendRequest(protocol.SemanticTokensRangeRequest.type, { textDocument: { uri }, range: screen }));
      range.push(tr);
      const [ts] = await time(() => c.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } }));
      symbols.push(ts);
    }
  }
  const peak = s.hwmKb();
  await s.stop();
  return { size: text.length, change, changeRead, checked, completion, completionAgain, full, delta, range, symbols, rssOpen, peak };
}

// Typing as a user types: bursts of blanks, one character per change every `pace` ms, sent without
// waiting for anything, at the ends of lines spread through the text. Each change is timed to the
// first publication of its version or a newer one (its syntax diagnostics, or those of a change
// that overtook it), and the last change of a burst to the second publication of its version (the
// checks). After a burst the blanks are taken away in one change, and its checks awaited.
async function typingAtPace(file, pace, bursts, burstLength) {
  const text = fs.readFileSync(file, 'utf8');
  const s = await startServer(server, ['--stdio']);
  const c = s.connection;
  const uri = 'file://' + file;
  let version = 1;
  const seen = new Map();  // version -> publications of it so far
  let onPublication = () => {};
  s.listeners.add((u, v, t) => {
    if (u !== uri) return;
    seen.set(v, (seen.get(v) || 0) + 1);
    onPublication(v, t);
  });
  const checked = (v) => new Promise((resolve) => {
    if ((seen.get(v) || 0) >= 2) resolve();
    else onPublication = (w) => { if (w === v && seen.get(v) >= 2) resolve(); };
  });
  await c.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'vorlane', version, text },
  });
  await checked(version);
  const syntax = [], checks = [];
  for (const at of typingPlaces(text, bursts)) {
    await quiet();
    const sent = new Map();
    const first = version + 1, last = version + burstLength;
    let syntaxDone = first;  // the oldest change still waiting for its syntax diagnostics
    const burstChecked = new Promise((resolve) => {
      onPublication = (v, t) => {
        for (; syntaxDone <= Math.min(v, last) && sent.has(syntaxDone); syntaxDone++)
          syntax.push(ms(t - sent.get(syntaxDone)));
        if (v === last && seen.get(v) >= 2) resolve(t);
      };
    });
    const start = process.hrtime.bigint();
    for (let k = 0; k < burstLength; k++) {
      // Each change at its time from the burst's start, however late the one before left.
      const due = start + BigInt(Math.round(k * pace * 1e6));
      const wait = ms(due - process.hrtime.bigint());
      if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
      version++;
      const character = at.character + k;
      sent.set(version, process.hrtime.bigint());
      c.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
        textDocument: { uri, version },
        contentChanges: [{ range: { start: { line: at.line, character }, end: { line: at.line, character } }, text: ' ' }],
      });
    }
    checks.push(ms((await burstChecked) - sent.get(last)));
    version++;
    const restored = checked(version);
    await c.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri, version },
      contentChanges: [{ range: { start: at, end: { line: at.line, character: at.character + burstLength } }, text: '' }],
    });
    await restored;
  }
  await s.stop();
  return { syntax, checks };
}

// documentSymbol after each character typed (a blank at a line end), as an outline view asks for it:
// bash-language-server on a shell script, or ours on a model file.
async function symbolsWhileTyping(cmd, args, file, languageId) {
  const text = fs.readFileSync(file, 'utf8');
  const s = await startServer(cmd, args);
  const c = s.connection;
  const uri = 'file://' + file;
  await c.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId, version: 1, text },
  });
  await c.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  const times = [];
  let version = 1;
  for (const at of typingPlaces(text, Math.min(EDITS, 100))) {
    version++;
    await c.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
      textDocument: { uri, version },
      contentChanges: [{ range: { start: at, end: at }, text: ' ' }],
    });
    const [t] = await time(() => c.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } }));
    times.push(t);
  }
  await s.stop();
  return times;
}

(async () => {
  const row = (name, v) => `| ${name} | ${fmt(percentile(v, 50))} | ${fmt(percentile(v, 99))} |`;
  console.log(`### vorlane-lsp, ${EDITS} places, a blank typed and taken away at each (times in ms)\n`);
  console.log('| file | measure | p50 | p99 |');
  console.log('|---|---|---|---|');
  const memory = [];
  for (const label of ['50KB', '200KB', '200KB-consistent', '1MB']) {
    const r = await benchModel(path.join(inputs, `model-${label}.mod`));
    for (const [name, v] of [['didChange → syntax diagnostics', r.change],
      ['didChange → syntax diagnostics, parsed by the client', r.changeRead],
      ['didChange → model-check diagnostics', r.checked], ['completion', r.completion],
      ['completion, asked again', r.completionAgain],
      ['semantic tokens, full', r.full], ['semantic tokens, delta', r.delta],
      ['semantic tokens, range of 60 lines', r.range], ['documentSymbol', r.symbols]])
      console.log(`| ${label} ${row(name, v).slice(2)}`);
    memory.push(`| ${label} | ${(r.size / 1024).toFixed(0)} KB | ${(r.rssOpen / 1024).toFixed(1)} MB | ${(r.peak / 1024).toFixed(1)} MB |`);
  }
  const bursts = Math.max(5, Math.round(EDITS / 5)), burstLength = 10;
  console.log(`\n### Typing at a steady pace, ${bursts} bursts of ${burstLength} blanks, no wait between changes (ms)\n`);
  console.log('| file | measure | p50 | p99 |');
  console.log('|---|---|---|---|');
  for (const label of ['200KB', '200KB-consistent', '1MB']) {
    for (const pace of [10, 30, 80]) {
      const r = await typingAtPace(path.join(inputs, `model-${label}.mod`), pace, bursts, burstLength);
      console.log(`| ${label} ${row(`every ${pace} ms: didChange → syntax diagnostics`, r.syntax).slice(2)}`);
      console.log(`| ${label} ${row(`every ${pace} ms: last change → model-check diagnostics`, r.checks).slice(2)}`);
    }
  }
  console.log('\n### Memory: resident set of the server process\n');
  console.log('| file | text | growth on didOpen | peak of the run |');
  console.log('|---|---|---|---|');
  for (const m of memory) console.log(m);

  console.log('\n### documentSymbol after each typed character, 200 KB, same run (ms)\n');
  console.log('| server | p50 | p99 |');
  console.log('|---|---|---|');
  const bashCli = path.join(root, 'node_modules/bash-language-server/out/cli.js');
  console.log(row('vorlane-lsp, model file',
    await symbolsWhileTyping(server, ['--stdio'], path.join(inputs, 'model-200KB.mod'), 'vorlane')));
  console.log(row('bash-language-server 5.8.1, shell script',
    await symbolsWhileTyping(process.execPath, [bashCli, 'start'], path.join(inputs, 'script-200KB.sh'), 'shellscript')));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
