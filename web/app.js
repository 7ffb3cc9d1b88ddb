// The playground page: an editor that paints the highlights (editor.js), the tree, the errors and a
// query pane over one Session (lib/session.js); every asset comes from this server (no network at
// run time), and the text, the language and the query are kept in localStorage across reloads.
// A keystroke reparses and paints the lines in view; the panes follow in the next frame for a small
// text, once typing pauses for a large one.

import { Language, Parser, Query } from "web-tree-sitter";

import { ChecksPane } from "./checks-pane.js";
import { TextEditor } from "./editor.js";
import { pickable } from "./pickable.js";
import { Session } from "./lib/session.js";
import { formatDiagnostic, SyntaxModule } from "./lib/syntax.js";
import { printableExcerpt, rangeText } from "./lib/tree-text.js";
import { TreePane, treeRows } from "./tree-pane.js";

const MAX_CAPTURES = 2000;
// The syntax errors module parses the whole text again: up to this size at every update, up to the
// next only once typing pauses, and beyond that not at all (vorlane-parse reports them). The tree
// and query panes, which walk the whole tree, wait as the errors do.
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
let editor = null; // the TextEditor, once the grammars are loaded
let treePane = null;
let checks = null; // the ChecksPane
const modeSelect = $("mode");
const queryInput = $("query");
const queryLayer = $("query-layer");
let session = null;
let syntaxProblem = ""; // why there is no syntax errors module, if there is none
let errorsState = { kind: "none" }; // {kind: "shown", list} | {kind: "waiting"} | {kind: "skipped"} | {kind: "failed", why}
let parseTime = 0; // of the last update, in ms

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// --- the query of each language: the pane shows the one of the language it runs over ----------------
const queries = { model: "(init_param (symbol) @parameter (expression) @value)", macro: "(directive) @directive" };
let queryLanguage = "model"; // whose query the pane holds
const queryLanguageNow = () => (modeSelect.value === "layered" ? queryLayer.value : modeSelect.value);

// Keeps the pane's query for its language, and shows the query of the language now chosen.
function switchQuery() {
  queries[queryLanguage] = queryInput.value;
  queryLanguage = queryLanguageNow();
  queryInput.value = queries[queryLanguage];
}

// --- state kept across reloads ----------------------------------------------------------------------
// The text kept, or the sample; the language and the query are set in their controls.
function restore() {
  let saved = {};
  try {
    saved = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? "{}");
  } catch (_) {}
  modeSelect.value = ["model", "macro", "layered"].includes(saved.mode) ? saved.mode : "model";
  for (const language of ["model", "macro"]) {
    if (typeof saved.queries?.[language] === "string") queries[language] = saved.queries[language];
  }
  queryLayer.value = saved.queryLayer === "macro" ? "macro" : "model";
  queryLanguage = queryLanguageNow();
  queryInput.value = queries[queryLanguage];
  return typeof saved.text === "string" ? saved.text : SAMPLE;
}

function save() {
  queries[queryLanguage] = queryInput.value;
  const state = { text: session.text, mode: modeSelect.value, queries, queryLayer: queryLayer.value };
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(state));
  } catch (_) {} // storage full or refused: the page still works, the text is not kept
}

// --- selecting text -----------------------------------------------------------------------------
function selectText(start, end) {
  editor.select(start, end);
}

// The layer whose text holds index `at`: the model layer inside its ranges, else the first.
function layerAt(at) {
  const index = session.layers.findIndex((l) => l.ranges?.some((r) => r.startIndex <= at && at <= r.endIndex));
  return index >= 0 ? index : 0;
}

// Marks the row of the smallest shown node around the selection (none while the rows wait).
function showNodeOfSelection() {
  if (!session || session.layers.length === 0 || refreshTimer || refreshFrame) return;
  const { start, end } = editor.selection;
  const index = layerAt(start);
  let node = session.layers[index].tree.rootNode.namedDescendantForIndex(start, end);
  while (node && !treePane.has(`${index}:${node.id}`)) node = node.parent;
  treePane.mark(node ? `${index}:${node.id}` : null);
}

// --- panes ------------------------------------------------------------------------------------------
// The tree's rows, or with the parse log switched on the log of the last parse.
function renderTree() {
  if (session.log) treePane.setRows(session.log.map((line) => ({ log: line })));
  else treePane.setRows(treeRows(session, { anonymous: $("anonymous").checked }));
}

// Logging parses again: the log shown is that of a fresh parse of the whole text.
function parseLogChanged() {
  const text = session.text;
  session.setLogging($("parse-log").checked);
  session.update("", session.mode);
  session.update(text, session.mode);
  editor.repaint();
  scheduleRefresh();
}

// Underlines the errors in the editor and marks their notes.
function markErrors() {
  const shown = errorsState.kind === "shown" ? errorsState.list : [];
  const notes = shown.flatMap((d) => d.notes.filter((n) => n.startIndex !== undefined).map((n) => ({ at: n.startIndex, message: n.message })));
  editor.markDiagnostics(shown.map((d) => ({ start: d.startIndex, end: d.endIndex, severity: d.severity, message: d.message })), notes);
}

const KIB = (bytes) => `${bytes / 1024} KiB`;
const MIB = (bytes) => `${bytes / 1024 / 1024} MiB`;

// One line of the errors pane: "LINE:COL severity: MESSAGE", selecting from `start` to `end` on a click.
function diagnosticLine(tag, d, severity, start, end) {
  const item = element(tag, severity);
  item.append(element("span", "pos", `${d.line}:${d.column}`), " ", element("span", "msg", `${severity}: ${d.message}`));
  if (start !== undefined) {
    pickable(item, (event) => {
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
  // Both layers read a macro file as written: interpolations are no model text there. Say where
  // the file's errors as expanded are.
  const layersNote = session.mode === "layered"
    ? [element("li", "pending", "both layers as written (vorlane-parse --layered); the Checks pane has the errors of the expanded file")]
    : [];
  list.replaceChildren(
    ...layersNote,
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

function renderQuery() {
  const list = $("captures");
  const source = queryInput.value.trim();
  const shown = [];
  try {
    showQuery(list, source, shown);
  } finally {
    editor.markCaptures(shown.map(({ name, node }) => ({ name, start: node.startIndex, end: node.endIndex })));
  }
}

// Lists the captures of the query `source` in `list`, and puts those listed in `shown`.
function showQuery(list, source, shown) {
  if (!source) {
    list.replaceChildren(element("li", "pos", "type a query, e.g. (identifier) @name"));
    return;
  }
  const language = queryLanguageNow();
  const result = session.runQuery(source, language);
  if (result.error) {
    list.replaceChildren(element("li", "problem", `the query does not compile: ${result.error}`));
    return;
  }
  shown.push(...result.captures.slice(0, MAX_CAPTURES));
  const items = shown.map(({ name, node }) => {
    const item = element("li", "capture");
    const text = printableExcerpt(session.text.slice(node.startIndex, node.endIndex), 60);
    item.append(element("span", "name", `@${name}`), " ", element("span", "type", node.type), " ",
      element("span", "pos", rangeText(node, session.positions)), " ", element("span", "text", `'${text}'`));
    const { startIndex, endIndex } = node;
    pickable(item, () => selectText(startIndex, endIndex));
    return item;
  });
  if (items.length === 0) items.push(element("li", "pos", "no captures"));
  if (result.captures.length > MAX_CAPTURES) items.push(element("li", "pos", `… ${result.captures.length} captures in all`));
  list.replaceChildren(...items);
}

// --- updates ----------------------------------------------------------------------------------------
let refreshFrame = 0; // the panes' update in the next frame, for a small text
let refreshTimer = 0; // the panes' update once typing pauses, for a large one
const utf8Length = (text) => new TextEncoder().encode(text).length;
// Whether the text is over `bytes` in UTF-8, measuring it only when its length cannot tell.
const over = (text, bytes) => text.length > bytes || (text.length * 3 > bytes && utf8Length(text) > bytes);
const MACRO_DIRECTIVE = /^\s*@#/m;

// Inside the editor's update of a change, before it paints: the session reparses (incrementally by
// the change's edit); pasted text with macro directives turns the model language into both layers.
function textChanged(text, edit, pasted) {
  const started = performance.now();
  if (modeSelect.value === "model" && pasted.some((p) => MACRO_DIRECTIVE.test(p))) {
    modeSelect.value = "layered";
    switchQuery();
  }
  session.update(text, modeSelect.value, edit);
  parseTime = performance.now() - started;
  scheduleRefresh();
  checks.schedule(text);
}

// The panes follow the text: in the next frame for a small text, after a pause in typing for a
// large one (whose errors pane says so at once).
function scheduleRefresh() {
  cancelAnimationFrame(refreshFrame);
  clearTimeout(refreshTimer);
  refreshFrame = refreshTimer = 0;
  $("tree-pane").classList.remove("stale");
  if (!over(session.text, ERRORS_AT_ONCE_BYTES)) {
    refreshFrame = requestAnimationFrame(refresh);
    return;
  }
  errorsState = over(session.text, ERRORS_AT_MOST_BYTES) ? { kind: "skipped" } : { kind: "waiting" };
  renderErrors();
  $("tree-pane").classList.add("stale");
  $("status").textContent = `parsed in ${parseTime.toFixed(1)} ms; the panes follow once typing pauses`;
  refreshTimer = setTimeout(refresh, ERRORS_PAUSE_MS);
}

function refresh() {
  refreshFrame = refreshTimer = 0;
  $("tree-pane").classList.remove("stale");
  $("layers-note").hidden = session.mode !== "layered";
  queryLayer.hidden = session.mode !== "layered";
  const length = utf8Length(session.text);
  const started = performance.now();
  if (length > ERRORS_AT_MOST_BYTES) errorsState = { kind: "skipped" };
  else findErrors();
  const errorsTime = errorsState.kind === "skipped" ? "" : `, errors in ${(performance.now() - started).toFixed(1)} ms`;
  markErrors();
  renderTree();
  renderErrors();
  renderQuery();
  showNodeOfSelection();
  $("status").textContent = `${length} bytes, parsed in ${parseTime.toFixed(1)} ms${errorsTime}`;
  save();
}

// A new language for the same text: parsed anew, painted anew.
function modeChanged() {
  switchQuery();
  const started = performance.now();
  session.update(session.text, modeSelect.value);
  parseTime = performance.now() - started;
  editor.repaint();
  scheduleRefresh();
}

// Sets the editor's text (one change, undoable) in `mode`; the panes follow as after typing.
function setText(text, mode) {
  modeSelect.value = mode;
  switchQuery();
  if (text === session.text) modeChanged();
  else editor.setText(text);
}

// Opens the first model or macro file of `fileList` (chosen or dropped) in the editor, under its
// name; all of them are kept for the checks (includes, a project's vorlane.toml).
async function openFiles(fileList) {
  const files = await Promise.all([...fileList].map(async (f) => ({ name: f.name, text: await f.text() })));
  if (files.length === 0) return;
  checks.addFiles(files);
  const first = files.find((f) => !f.name.endsWith(".toml")) ?? files[0];
  openText(first.name, first.text);
}

function openText(name, text) {
  checks.fileName = name;
  setText(text, MACRO_DIRECTIVE.test(text) && modeSelect.value === "model" ? "layered" : modeSelect.value);
  checks.schedule(session.text, name);
}

// The index of a diagnostic's 1-based line and character column in the session's text.
function indexOfLineColumn(line, column) {
  const start = session.positions.lineStarts[line - 1] ?? session.text.length;
  let at = start;
  for (let c = 1; c < column && at < session.text.length && session.text[at] !== "\n"; c++) {
    at += session.text.codePointAt(at) > 0xffff ? 2 : 1;
  }
  return at;
}

// What a finding marks: the name or number at its place, else one character.
function findingStretch({ line, column, severity, message }) {
  const start = indexOfLineColumn(line, column);
  const word = /^[\w.]+/.exec(session.text.slice(start, start + 200));
  return { start, end: start + (word ? word[0].length : 0), severity, message };
}

async function start() {
  const text = restore();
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
  const started = performance.now();
  startup.textFrom = started;
  session.update(text, modeSelect.value);
  parseTime = performance.now() - started;
  treePane = new TreePane($("tree"), (row) => selectText(row.startIndex, row.endIndex));
  editor = new TextEditor($("editor"), text, {
    label: "text",
    onChange: textChanged,
    paintSpan: (from, to, points) => session.paintSpan(from, to, points),
    onSelection: () => requestAnimationFrame(showNodeOfSelection),
  });
  modeSelect.addEventListener("change", modeChanged);
  queryLayer.addEventListener("change", () => (switchQuery(), renderQuery(), save()));
  queryInput.addEventListener("input", () => (renderQuery(), save()));
  $("open").addEventListener("change", (event) => openFiles(event.target.files));
  $("anonymous").addEventListener("change", () => (renderTree(), showNodeOfSelection()));
  $("parse-log").addEventListener("change", parseLogChanged);
  // Files dropped anywhere on the page open as if chosen (not inserted as text by the editor).
  document.addEventListener("dragover", (event) => event.dataTransfer.types.includes("Files") && event.preventDefault(), true);
  document.addEventListener("drop", (event) => {
    if (event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    openFiles(event.dataTransfer.files);
  }, true);
  checks = new ChecksPane(
    { list: $("checks"), status: $("checks-status"), expansionView: $("expansion-view"), expansion: $("expansion") },
    {
      onFindings: (findings) => editor.markFindings(findings.map(findingStretch)),
      onPick: (line, column) => {
        const at = indexOfLineColumn(line, column);
        selectText(at, at);
      },
    },
  );
  checks.loadExamples();
  checks.schedule(text);
  scheduleRefresh();
  requestAnimationFrame(() => setTimeout(() => (startup.painted = performance.now())));
}

// When the kept text began to be parsed at load, and when the frame that shows it ended (ms since
// the page's start), for the web bench.
const startup = { textFrom: 0, painted: 0 };

// Runs the panes' update now if it waits for the next frame (a small text): what a test reads
// right after setting a text is then what the page shows.
function refreshIfSmall() {
  if (refreshFrame) {
    cancelAnimationFrame(refreshFrame);
    refresh();
  }
}

// What the tests drive: the page's own session, and the same update a user's typing makes.
window.playground = {
  ready: start().catch((e) => {
    $("status").textContent = `the grammars could not be loaded: ${e.message}`;
    throw e;
  }),
  setText(text, mode = modeSelect.value) {
    setText(text, mode);
    refreshIfSmall();
  },
  text: () => editor.text,
  // The text as the file `name` (its checks name it so), as opening a file gives it.
  setFile: (name, text) => {
    openText(name, text);
    refreshIfSmall();
  },
  checksSettled: () => checks.settled(),
  checkLines: () => checks.lines ?? [],
  checkStatus: () => $("checks-status").textContent,
  // How long a run may go without an answer before it is stopped (the test of that waits less).
  setChecksRunLimit: (ms) => (checks.runLimitMs = ms),
  startup: () => ({ ...startup, parseTime }),
  parseTime: () => parseTime,
  selection: () => editor.selection,
  select: (start, end) => editor.select(start, end),
  // True once the panes show the editor's current text: they follow a small text in the next frame,
  // a large one after a pause.
  settled: () => refreshFrame === 0 && refreshTimer === 0 && session.text === editor.text,
  treeText: () => session.treeText(),
  // The errors as vorlane-parse prints them for a file named `file`, one line each with the notes
  // (at once, whatever the text's size).
  diagnosticLines: (file) => session.diagnostics().flatMap((d) => formatDiagnostic(file, d).split("\n")),
};
