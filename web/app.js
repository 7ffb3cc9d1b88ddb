// The playground page: an editor, the tree, the highlighted text, the errors and a query pane over
// one Session (lib/session.js); every asset comes from this server (no network at run time), and
// the text, the language and the query are kept in localStorage across reloads.

import { Language, Parser, Query } from "web-tree-sitter";

import { paintRuns } from "./lib/highlight.js";
import { Session } from "./lib/session.js";
import { formatDiagnostic, SyntaxModule } from "./lib/syntax.js";
import { nodeLabel, printableExcerpt, rangeText, walkShown } from "./lib/tree-text.js";

const MAX_TREE_ROWS = 20000; // beyond this the tree pane is cut: a page of rows is enough to read
const MAX_CAPTURES = 2000;
// The syntax errors module parses the whole text again: up to this size at every update, up to the
// next only once typing pauses, and beyond that not at all (vorlane-parse reports them).
const ERRORS_AT_ONCE_BYTES = 128 * 1024;
const ERRORS_AT_MOST_BYTES = 2 * 1024 * 1024;
const ERRORS_PAUSE_MS = 400;
const STORAGE_KEY = "vorlane-playground";
const SAMPLE = `// A small model; edit it, or open a file.
var y c k;
varexo e;
parameters beta alpha;
beta = 0.99;
alpha = 0.33;

model;
  c + k = k(-1)^alpha * exp(e);
  1/c = beta / c(+1) * alpha * k^(alpha - 1);
  y = c + k - k(-1);
end;

stoch_simul(order = 1, irf = 20) y c;
`;

const $ = (id) => document.getElementById(id);
const editor = $("editor");
const modeSelect = $("mode");
const queryInput = $("query");
const queryLayer = $("query-layer");
let session = null;
let syntaxProblem = ""; // why there is no syntax errors module, if there is none
let errorsTimer = 0; // the deferred search for syntax errors, while one is waiting
let errorsState = { kind: "none" }; // {kind: "shown", list} | {kind: "waiting"} | {kind: "skipped"} | {kind: "failed", why}
let rowOf = new Map(); // "layer:nodeId" -> row element of the tree pane
let selectedRow = null;

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// --- state kept across reloads ----------------------------------------------------------------------
function restore() {
  let saved = {};
  try {
    saved = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? "{}");
  } catch (_) {}
  editor.value = typeof saved.text === "string" ? saved.text : SAMPLE;
  modeSelect.value = ["model", "macro", "layered"].includes(saved.mode) ? saved.mode : "model";
  queryInput.value = typeof saved.query === "string" ? saved.query : "(init_param (symbol) @parameter (expression) @value)";
  queryLayer.value = saved.queryLayer === "macro" ? "macro" : "model";
}

function save() {
  const state = { text: editor.value, mode: modeSelect.value, query: queryInput.value, queryLayer: queryLayer.value };
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(state));
  } catch (_) {} // storage full or refused: the page still works, the text is not kept
}

// --- selecting text -----------------------------------------------------------------------------
function selectText(start, end) {
  editor.focus();
  editor.setSelectionRange(start, end);
  const row = session.positions.pointAt(start).row;
  const lineHeight = parseFloat(getComputedStyle(editor).lineHeight) || 18;
  const top = row * lineHeight;
  if (top < editor.scrollTop || top > editor.scrollTop + editor.clientHeight - 2 * lineHeight) {
    editor.scrollTop = Math.max(0, top - editor.clientHeight / 3);
  }
}

function markRow(row) {
  selectedRow?.classList.remove("selected");
  selectedRow = row;
  if (row) {
    row.classList.add("selected");
    row.scrollIntoView({ block: "nearest" });
  }
}

// The layer whose text holds index `at`: the model layer inside its ranges, else the first.
function layerAt(at) {
  const index = session.layers.findIndex((l) => l.ranges?.some((r) => r.startIndex <= at && at <= r.endIndex));
  return index >= 0 ? index : 0;
}

function showNodeOfSelection() {
  if (!session || session.layers.length === 0) return;
  const { selectionStart: start, selectionEnd: end } = editor;
  const index = layerAt(start);
  let node = session.layers[index].tree.rootNode.namedDescendantForIndex(start, end);
  while (node && !rowOf.has(`${index}:${node.id}`)) node = node.parent;
  markRow(node ? rowOf.get(`${index}:${node.id}`) : null);
}

// --- panes ------------------------------------------------------------------------------------------
function renderTree() {
  const pane = $("tree");
  const fragment = document.createDocumentFragment();
  rowOf = new Map();
  selectedRow = null;
  let rows = 0;
  session.layers.forEach((layer, index) => {
    if (session.layers.length > 1) fragment.append(element("div", "layer", `${layer.language} layer`));
    walkShown(layer.tree.rootNode, (node, depth) => {
      if (++rows > MAX_TREE_ROWS) return;
      const row = element("div", "node");
      row.style.paddingLeft = `${0.6 + 1.2 * depth}em`;
      const bad = node.isError || node.isMissing;
      row.append(element("span", bad ? "type error" : "type", nodeLabel(node)), " ",
        element("span", "range", rangeText(node, session.positions)));
      const { startIndex, endIndex } = node;
      row.addEventListener("click", () => {
        selectText(startIndex, endIndex);
        markRow(row);
      });
      rowOf.set(`${index}:${node.id}`, row);
      fragment.append(row);
    });
  });
  if (rows > MAX_TREE_ROWS) fragment.append(element("div", "layer", `… cut after ${MAX_TREE_ROWS} of ${rows} nodes`));
  pane.replaceChildren(fragment);
}

// Marks what each syntax error covers on top of the paint; a missing token, which covers nothing,
// marks the character after it, or before it at the end of a line.
function markErrors(paint) {
  const text = session.text;
  const mark = (i) => {
    if (i >= 0 && i < text.length && text[i] !== "\n") paint[i] = paint[i] ? `${paint[i]} syntax-error` : "syntax-error";
  };
  const shown = errorsState.kind === "shown" ? errorsState.list : [];
  for (const { startIndex: start, endIndex: end, severity } of shown) {
    if (severity !== "error") continue;
    if (end > start) for (let i = start; i < end; i++) mark(i);
    else mark(start < text.length && text[start] !== "\n" ? start : start - 1);
  }
  return paint;
}

function renderHighlight() {
  const fragment = document.createDocumentFragment();
  for (const run of paintRuns(session.text, markErrors(session.paint()))) {
    fragment.append(run.klass ? element("span", run.klass, run.text) : document.createTextNode(run.text));
  }
  $("highlighted").replaceChildren(fragment);
}

const KIB = (bytes) => `${bytes / 1024} KiB`;
const MIB = (bytes) => `${bytes / 1024 / 1024} MiB`;

// One line of the errors pane: "LINE:COL severity: MESSAGE", selecting from `start` to `end` on a click.
function diagnosticLine(tag, d, severity, start, end) {
  const item = element(tag, severity);
  item.append(element("span", "pos", `${d.line}:${d.column}`), " ", element("span", "msg", `${severity}: ${d.message}`));
  if (start !== undefined) {
    item.addEventListener("click", (event) => {
      event.stopPropagation();
      selectText(start, end);
    });
  }
  return item;
}

function renderErrors() {
  const list = $("errors");
  const { kind } = errorsState;
  const errors = kind === "shown" ? errorsState.list.filter((d) => d.severity === "error").length : 0;
  $("error-count").textContent = errors > 0 ? `(${errors})` : "";
  const say = (text, className = "none") => list.replaceChildren(element("li", className, text));
  if (kind === "waiting") {
    return say(`looking for syntax errors once typing pauses (the text is over ${KIB(ERRORS_AT_ONCE_BYTES)})…`, "pending");
  }
  if (kind === "skipped") {
    return say(`the text is over ${MIB(ERRORS_AT_MOST_BYTES)}: its syntax errors are not looked for here ` +
      "(vorlane-parse reports them); the tree shows its ERROR and MISSING nodes", "pending");
  }
  if (kind === "failed") return say(errorsState.why, "problem");
  if (kind !== "shown" || errorsState.list.length === 0) return say("no syntax errors");
  list.replaceChildren(
    ...errorsState.list.map((d) => {
      const item = diagnosticLine("li", d, d.severity, d.startIndex, d.endIndex);
      item.classList.add("diagnostic");
      if (d.notes.length > 0) {
        const notes = element("ul", "notes");
        for (const n of d.notes) notes.append(diagnosticLine("li", n, "note", n.startIndex, n.startIndex));
        item.append(notes);
      }
      return item;
    }),
  );
}

// Asks the syntax errors module for the errors of the session's text, and shows them.
function findErrors() {
  errorsTimer = 0;
  if (!session.syntax) {
    errorsState = { kind: "failed", why: `the syntax errors module could not be loaded: ${syntaxProblem}` };
  } else {
    try {
      errorsState = { kind: "shown", list: session.diagnostics() };
    } catch (e) {
      errorsState = { kind: "failed", why: e.message };
    }
  }
}

// Looks for the errors that wait, once the page has been idle for a pause (counted from the end of
// the update, which for such a text takes a while itself).
function findErrorsAfterPause() {
  errorsTimer = setTimeout(() => {
    findErrors();
    renderHighlight();
    renderErrors();
  }, ERRORS_PAUSE_MS);
}

// What the errors pane shows after an update: the errors at once for a small text; for a larger
// one, once typing pauses; for a very large one, none.
function planErrors(bytes) {
  clearTimeout(errorsTimer);
  errorsTimer = 0;
  if (bytes <= ERRORS_AT_ONCE_BYTES) {
    findErrors();
  } else if (bytes <= ERRORS_AT_MOST_BYTES) {
    errorsState = { kind: "waiting" };
  } else {
    errorsState = { kind: "skipped" };
  }
}

function renderQuery() {
  const list = $("captures");
  const source = queryInput.value.trim();
  if (!source) {
    list.replaceChildren(element("li", "pos", "type a query, e.g. (identifier) @name"));
    return;
  }
  const language = session.mode === "layered" ? queryLayer.value : session.mode;
  const result = session.runQuery(source, language);
  if (result.error) {
    list.replaceChildren(element("li", "problem", `the query does not compile: ${result.error}`));
    return;
  }
  const items = result.captures.slice(0, MAX_CAPTURES).map(({ name, node }) => {
    const item = element("li", "capture");
    const text = printableExcerpt(session.text.slice(node.startIndex, node.endIndex), 60);
    item.append(element("span", "name", `@${name}`), " ", element("span", "type", node.type), " ",
      element("span", "pos", rangeText(node, session.positions)), " ", element("span", "text", `'${text}'`));
    const { startIndex, endIndex } = node;
    item.addEventListener("click", () => selectText(startIndex, endIndex));
    return item;
  });
  if (items.length === 0) items.push(element("li", "pos", "no captures"));
  if (result.captures.length > MAX_CAPTURES) items.push(element("li", "pos", `… ${result.captures.length} captures in all`));
  list.replaceChildren(...items);
}

// --- updates ----------------------------------------------------------------------------------------
let pending = 0;
function schedule() {
  if (!pending) pending = requestAnimationFrame(update);
}

function update() {
  pending = 0;
  const started = performance.now();
  session.update(editor.value, modeSelect.value);
  const parsed = performance.now();
  document.getElementById("layers-note").hidden = session.mode !== "layered";
  queryLayer.hidden = session.mode !== "layered";
  const length = new TextEncoder().encode(session.text).length;
  const planned = performance.now();
  planErrors(length);
  const checked = performance.now();
  renderTree();
  renderHighlight();
  renderErrors();
  renderQuery();
  showNodeOfSelection();
  const errorsTime = errorsState.kind === "waiting" || errorsState.kind === "skipped" ? "" : `, errors in ${(checked - planned).toFixed(1)} ms`;
  $("status").textContent = `${length} bytes, parsed in ${(parsed - started).toFixed(1)} ms${errorsTime}`;
  if (errorsState.kind === "waiting") findErrorsAfterPause();
  save();
}

async function openFile(event) {
  const file = event.target.files[0];
  if (!file) return;
  editor.value = await file.text();
  if (/^\s*@#/m.test(editor.value) && modeSelect.value === "model") modeSelect.value = "layered";
  schedule();
}

async function start() {
  restore();
  // The page works without the syntax errors module, and says why it lists none.
  const syntax = SyntaxModule.load(new URL("vorlane-syntax.wasm", location.href)).catch((e) => {
    syntaxProblem = e.message;
    return null;
  });
  await Parser.init();
  const [model, macro] = await Promise.all([
    Language.load("../tree-sitter-vorlane.wasm"),
    Language.load("../tree-sitter-vorlane_macro.wasm"),
  ]);
  const query = (path) => fetch(path).then((r) => (r.ok ? r.text() : Promise.reject(new Error(`${path}: ${r.status}`))));
  const [modelHighlights, macroHighlights] = await Promise.all([
    query("../main/queries/highlights.scm"),
    query("../macro/queries/highlights.scm"),
  ]);
  session = new Session(Parser, Query, { model, macro }, { model: modelHighlights, macro: macroHighlights }, await syntax);
  editor.addEventListener("input", schedule);
  modeSelect.addEventListener("change", schedule);
  queryLayer.addEventListener("change", () => (renderQuery(), save()));
  queryInput.addEventListener("input", () => (renderQuery(), save()));
  $("open").addEventListener("change", openFile);
  for (const name of ["select", "keyup", "mouseup"]) editor.addEventListener(name, showNodeOfSelection);
  document.addEventListener("selectionchange", () => document.activeElement === editor && showNodeOfSelection());
  update();
}

// What the tests drive: the page's own session, and the same update a user's typing makes.
window.playground = {
  ready: start().catch((e) => {
    $("status").textContent = `the grammars could not be loaded: ${e.message}`;
    throw e;
  }),
  setText(text, mode = modeSelect.value) {
    editor.value = text;
    modeSelect.value = mode;
    update();
  },
  // True once the panes show the editor's current text: typing schedules the update for the next
  // frame, and the errors of a large text wait for a pause.
  settled: () => pending === 0 && session.text === editor.value && errorsTimer === 0,
  treeText: () => session.treeText(),
  // The errors as vorlane-parse prints them for a file named `file`, one line each with the notes
  // (at once, whatever the text's size).
  diagnosticLines: (file) => session.diagnostics().flatMap((d) => formatDiagnostic(file, d).split("\n")),
};
