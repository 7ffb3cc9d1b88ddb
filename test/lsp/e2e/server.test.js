// End-to-end: the server started as a client starts it, every request answered as the protocol says.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');
const { start, serverPath, root, protocol } = require('./client');

const uri = 'file:///work/model.mod';
const text = fs.readFileSync(path.join(root, 'examples/rbc.mod'), 'utf8');
const lines = text.split('\n');
const lineOf = (needle) => lines.findIndex((l) => l.includes(needle));

async function opened(capabilities, body = text) {
  const s = await start(capabilities);
  await s.connection.sendNotification(protocol.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'vorlane', version: 1, text: body },
  });
  return s;
}

test('initialize announces the features and the position encoding', async () => {
  const s = await start({ general: { positionEncodings: ['utf-8', 'utf-16'] } });
  const caps = s.init.capabilities;
  assert.equal(caps.positionEncoding, 'utf-8');
  assert.equal(caps.textDocumentSync.change, protocol.TextDocumentSyncKind.Incremental);
  assert.ok(caps.semanticTokensProvider.full.delta);
  assert.equal(await s.stop(), 0);
});

test('a clean example has no diagnostics, an edit that breaks it has one, for its version', async () => {
  const s = await opened({});
  assert.deepEqual(await s.diagnosticsFor(uri, 1), []);
  const line = lineOf('alpha   = 0.33;');
  await s.connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 2 },
    contentChanges: [{ range: { start: { line, character: 14 }, end: { line, character: 15 } }, text: '' }],
  });
  const d = await s.diagnosticsFor(uri, 2);
  assert.equal(d.length, 1);
  assert.match(d[0].message, /expected ';' after '0.33'/);
  const actions = await s.connection.sendRequest(protocol.CodeActionRequest.type, {
    textDocument: { uri },
    range: d[0].range,
    context: { diagnostics: d },
  });
  assert.equal(actions[0].edit.changes[uri][0].newText, ';');
  assert.equal(await s.stop(), 0);
});

test('completion after stoch_simul( offers its options with placeholders', async () => {
  const s = await opened({ textDocument: { completion: { completionItem: { snippetSupport: true } } } },
    text + '\nstoch_simul(');
  const result = await s.connection.sendRequest(protocol.CompletionRequest.type, {
    textDocument: { uri },
    position: { line: lines.length, character: 12 },
  });
  const labels = result.items.map((i) => i.label);
  for (const option of ['order', 'irf', 'nograph', 'periods']) assert.ok(labels.includes(option), option);
  for (const other of ['model', 'var', 'varexo']) assert.ok(!labels.includes(other), other);
  const order = result.items.find((i) => i.label === 'order');
  assert.equal(order.insertText, 'order = ${1:integer}');
  assert.equal(order.detail, 'option of stoch_simul');
  assert.equal(order.insertTextFormat, protocol.InsertTextFormat.Snippet);
  await s.stop();
});

test('a long completion list is cut, marked incomplete, and narrowed by the typed word', async () => {
  // 300 parameters: at a statement's start every one may begin an assignment.
  const names = Array.from({ length: 300 }, (_, i) => `p${i}`);
  const body = `parameters ${names.join(' ')};\n`;
  const s = await opened({}, body + '\n');
  const complete = (character) => s.connection.sendRequest(protocol.CompletionRequest.type, {
    textDocument: { uri }, position: { line: 1, character },
  });
  const all = await complete(0);
  assert.equal(all.isIncomplete, true);
  assert.equal(all.items.length, 100);
  await s.connection.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 2 },
    contentChanges: [{ range: { start: { line: 1, character: 0 }, end: { line: 1, character: 0 } }, text: 'p29' }],
  });
  const narrowed = await complete(3);
  assert.equal(narrowed.isIncomplete, false);
  // Those that start with the word first, then those that hold its characters in order.
  assert.equal(narrowed.items.length, 21);
  assert.deepEqual(narrowed.items.slice(0, 11).map((i) => i.label), ['p29', 'p290', 'p291', 'p292', 'p293', 'p294', 'p295',
    'p296', 'p297', 'p298', 'p299']);
  // The items carry only what differs from the protocol's defaults.
  assert.deepEqual(Object.keys(narrowed.items[0]).sort(), ['detail', 'kind', 'label']);
  await s.stop();
});

test('navigation: definition, references, highlight, rename, hover, outline, folds, tokens', async () => {
  const s = await opened({});
  const c = s.connection;
  const useLine = lineOf('1 / c = beta');
  const at = { textDocument: { uri }, position: { line: useLine, character: lines[useLine].indexOf('beta') + 1 } };
  const def = await c.sendRequest(protocol.DefinitionRequest.type, at);
  assert.equal(def.range.start.line, lineOf('parameters beta'));
  const refs = await c.sendRequest(protocol.ReferencesRequest.type, { ...at, context: { includeDeclaration: true } });
  assert.ok(refs.length >= 3);
  const highlights = await c.sendRequest(protocol.DocumentHighlightRequest.type, at);
  assert.equal(highlights.length, refs.length);
  const edit = await c.sendRequest(protocol.RenameRequest.type, { ...at, newName: 'discount' });
  assert.equal(edit.changes[uri].length, refs.length);
  const hover = await c.sendRequest(protocol.HoverRequest.type, at);
  assert.match(hover.contents.value, /parameter/);
  assert.match(hover.contents.value, /\\beta/);
  const symbols = await c.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  const names = symbols.map((x) => x.name);
  assert.ok(names.includes('var') && names.includes('model') && names.includes('shocks') && names.includes('beta'), names.join());
  assert.ok(symbols.find((x) => x.name === 'var').children.some((x) => x.name === 'invest'));
  assert.ok(symbols.find((x) => x.name === 'model').children.length > 0);
  const folds = await c.sendRequest(protocol.FoldingRangeRequest.type, { textDocument: { uri } });
  assert.ok(folds.some((f) => f.startLine === lineOf('model;')));
  const tokens = await c.sendRequest(protocol.SemanticTokensRequest.type, { textDocument: { uri } });
  assert.equal(tokens.data.length % 5, 0);
  const range = await c.sendRequest(protocol.SemanticTokensRangeRequest.type, {
    textDocument: { uri },
    range: { start: { line: 0, character: 0 }, end: { line: 8, character: 0 } },
  });
  assert.ok(range.data.length > 0 && range.data.length < tokens.data.length);
  const delta = await c.sendRequest(protocol.SemanticTokensDeltaRequest.type, {
    textDocument: { uri },
    previousResultId: tokens.resultId,
  });
  assert.deepEqual(delta.edits, []);
  await s.stop();
});

test('semantic tokens while a statement is typed: its keyword, and the next line as if it were not there', async () => {
  const s = await opened({}, 'var y;\nstoch_simul(\nvar k;\n');
  const c = s.connection;
  const legend = s.init.capabilities.semanticTokensProvider.legend.tokenTypes;
  // Each token as "line:character text type".
  const shown = (data, body) => {
    const rows = body.split('\n');
    const out = [];
    for (let i = 0, line = 0, character = 0; i < data.length; i += 5) {
      line += data[i];
      character = data[i] ? data[i + 1] : character + data[i + 1];
      out.push(`${line}:${character} ${rows[line].slice(character, character + data[i + 2])} ${legend[data[i + 3]]}`);
    }
    return out;
  };
  const full = await c.sendRequest(protocol.SemanticTokensRequest.type, { textDocument: { uri } });
  assert.deepEqual(shown(full.data, 'var y;\nstoch_simul(\nvar k;\n'),
    ['0:0 var keyword', '0:4 y variable', '1:0 stoch_simul function', '2:0 var keyword', '2:4 k variable']);
  // Typing on: the options and numbers too, in the delta and in a range of the line.
  await c.sendNotification(protocol.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 2 },
    contentChanges: [{ range: { start: { line: 1, character: 12 }, end: { line: 1, character: 12 } }, text: 'order = 1' }],
  });
  const body = 'var y;\nstoch_simul(order = 1\nvar k;\n';
  const delta = await c.sendRequest(protocol.SemanticTokensDeltaRequest.type, { textDocument: { uri }, previousResultId: full.resultId });
  const data = [...full.data];
  for (const e of delta.edits) data.splice(e.start, e.deleteCount, ...(e.data || []));
  const expected = ['0:0 var keyword', '0:4 y variable', '1:0 stoch_simul function', '1:12 order property',
    '1:18 = operator', '1:20 1 number', '2:0 var keyword', '2:4 k variable'];
  assert.deepEqual(shown(data, body), expected);
  const range = await c.sendRequest(protocol.SemanticTokensRangeRequest.type, {
    textDocument: { uri },
    range: { start: { line: 1, character: 0 }, end: { line: 2, character: 0 } },
  });
  assert.deepEqual(shown(range.data, body), expected.slice(2, 6));
  await s.stop();
});

test('hover on an option word names its command and value, as Markdown or as the plain text asked for', async () => {
  const body = 'var y;\nvarexo e;\nparameters b;\nmodel;\ny = b * e;\nend;\nstoch_simul(order = 1, irf = 20) y;\n';
  for (const [formats, kind, value] of [
    [undefined, 'markdown', '**order**: option of `stoch_simul`; takes an integer'],
    [['plaintext'], 'plaintext', 'order: option of stoch_simul; takes an integer'],
  ]) {
    const s = await opened({ textDocument: { hover: { contentFormat: formats } } }, body);
    const hover = await s.connection.sendRequest(protocol.HoverRequest.type, {
      textDocument: { uri },
      position: { line: 6, character: 13 },
    });
    assert.deepEqual(hover.contents, { kind, value });
    // After the options, the names a command lists: the endogenous variables.
    const names = await s.connection.sendRequest(protocol.CompletionRequest.type, {
      textDocument: { uri },
      position: { line: 6, character: 33 },
    });
    assert.deepEqual(names.items.map((i) => i.label), ['y']);
    await s.stop();
  }
});

test('unknown methods, unknown documents and cancelled requests get errors', async () => {
  const s = await opened({});
  await assert.rejects(s.connection.sendRequest('vorlane/nothing', {}),
    (e) => e.code === protocol.ErrorCodes.MethodNotFound);
  await assert.rejects(s.connection.sendRequest(protocol.HoverRequest.type, {
    textDocument: { uri: 'file:///none.mod' },
    position: { line: 0, character: 0 },
  }), (e) => e.code === protocol.ErrorCodes.InvalidParams);
  await s.stop();
});

test('a request cancelled before the server took it up is answered with RequestCancelled', async () => {
  const child = spawn(serverPath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (b) => (out += b));
  const frame = (message) => {
    const body = JSON.stringify({ jsonrpc: '2.0', ...message });
    return `Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
  };
  const symbols = (id) => frame({ id, method: 'textDocument/documentSymbol', params: { textDocument: { uri } } });
  child.stdin.write(frame({ id: 1, method: 'initialize', params: { capabilities: {} } }) +
    frame({ method: 'textDocument/didOpen', params: { textDocument: { uri, languageId: 'vorlane', version: 1, text } } }));
  // One write, read whole: the cancellation reaches the server with the request it cancels.
  child.stdin.write(symbols(2) + frame({ method: '$/cancelRequest', params: { id: 2 } }) + symbols(3));
  child.stdin.write(frame({ id: 4, method: 'shutdown' }) + frame({ method: 'exit' }));
  assert.equal(await new Promise((resolve) => child.on('exit', resolve)), 0);
  const answers = out.split(/Content-Length: \d+\r\n\r\n/).filter(Boolean).map((b) => JSON.parse(b));
  const answer = (id) => answers.find((m) => m.id === id);
  assert.equal(answer(2).error.code, protocol.LSPErrorCodes.RequestCancelled);
  assert.ok(Array.isArray(answer(3).result));
});

test('the exit code is 1 without shutdown, and broken frames do not stop the server', async () => {
  const child = spawn(serverPath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (b) => (out += b));
  const frame = (body) => `Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
  child.stdin.write('Content-Length: abc\r\n\r\n');
  child.stdin.write(frame('{"jsonrpc":"2.0","id":1,"method":'));
  child.stdin.write(frame('{"jsonrpc":"2.0","id":2,"method":"initialize","params":{"capabilities":{}}}'));
  child.stdin.write(frame('{"jsonrpc":"2.0","method":"exit"}'));
  const code = await new Promise((resolve) => child.on('exit', resolve));
  assert.equal(code, 1);
  assert.match(out, /"code":-32700/);
  assert.match(out, /"id":2,"jsonrpc":"2.0","result"/);
  assert.match(out, /Content-Length/);
});

test('the command line: help and version answer, a wrong argument is named with exit code 2', () => {
  const run = (...args) => spawnSync(serverPath, args, { input: '', encoding: 'utf8' });
  assert.match(run('--help').stdout, /^usage: vorlane-lsp \[--stdio\]/);
  assert.match(run('--version').stdout, /^vorlane-lsp \d/);
  for (const [args, message] of [
    [['--stdi'], "unknown option '--stdi'; did you mean '--stdio'?"],
    [['--stdio=1'], "option '--stdio' takes no value"],
    [['model.mod'], "unexpected argument 'model.mod'"],
  ]) {
    const r = run(...args);
    assert.equal(r.status, 2, args.join(' '));
    assert.equal(r.stderr, `vorlane-lsp: ${message} (try --help)\n`);
  }
});
