// The checks pane: what vorlane-check prints for the page's text, run by the tools module in a
// worker (tools-worker.js) once typing pauses, with a status line that says what was checked; for
// a macro file also vorlane-expand's output. The text is a file of the worker's folder /work,
// beside the examples (examples/macro/ at its root) and every file the user opened or dropped, so
// that includes resolve against them as they would natively in one folder.

import { pickable } from "./pickable.js";

const WORK = "/work";
const PAUSE_MS = 150;
const MAX_LINES = 1000; // lines made in the pane; the rest are counted (a list of thousands helps no one)
const RUN_LIMIT_MS = 15000; // a run still going after this is stopped (its worker ended), and says so
const MACRO_SYNTAX = /@#|@\{/;
// "FILE:LINE:COLUMN: SEVERITY: MESSAGE", as vorlane-check prints a diagnostic.
const DIAGNOSTIC = /^(.*?):(\d+):(\d+): (error|warning|note): (.*)$/;

const element = (tag, className, text) => {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
};

/** Where a path under examples/ lies in the worker's folder. */
const examplePath = (path) => `${WORK}/${path.replace(/^macro\//, "")}`;

export class ChecksPane {
  /**
   * `onFindings(findings)`: the diagnostics of the text's own file, [{line, column, severity,
   * message}] (column in characters, 1-based); `onPick(line, column)`: a line of the pane clicked.
   */
  constructor({ list, status, expansionView, expansion }, { onFindings, onPick }) {
    Object.assign(this, { list, status, expansionView, expansion, onFindings, onPick });
    this.asked = 0; // the id of the last run asked for
    this.answered = 0; // the id of the last answer shown
    this.timer = 0;
    this.fileName = "model.mod";
    this.files = {}; // every file given to the worker but the text: the examples, the files opened
    this.watchdog = 0;
    this.runLimitMs = RUN_LIMIT_MS; // the page test shortens it
    this.startWorker();
  }

  // A fresh worker with the files; the one before (busy with a run whose answer is of no use any
  // more, or stuck) is ended.
  startWorker() {
    this.worker?.terminate();
    this.worker = new Worker(new URL("tools-worker.js", import.meta.url), { type: "module" });
    this.worker.onmessage = ({ data }) => this.answer(data);
    this.worker.onerror = (e) => this.fail(`the tools module could not be loaded: ${e.message ?? "worker error"}`);
    if (Object.keys(this.files).length > 0) this.worker.postMessage({ id: 0, files: this.files });
  }

  give(files) {
    Object.assign(this.files, files);
    this.worker.postMessage({ id: 0, files });
  }

  /** Gives the worker the examples (fetched from the server; none when it lists none). */
  async loadExamples() {
    const list = await fetch("../examples/files.json").then((r) => (r.ok ? r.json() : []), () => []);
    const texts = await Promise.all(list.map((p) => fetch(`../examples/${p}`).then((r) => (r.ok ? r.text() : null))));
    const files = {};
    list.forEach((p, i) => texts[i] !== null && (files[examplePath(p)] = texts[i]));
    this.give(files);
  }

  /** Files opened or dropped by the user: kept in the worker's folder for includes. */
  addFiles(files) {
    this.give(Object.fromEntries(files.map(({ name, text }) => [`${WORK}/${name}`, text])));
  }

  /** The checks of `text`, as the file `fileName`, once typing has paused. */
  schedule(text, fileName = this.fileName) {
    this.fileName = fileName;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.run(text), PAUSE_MS);
    // What the pane shows is of an earlier text until the run answers.
    this.list.classList.add("stale");
    this.status.textContent = `vorlane-check ${fileName}: runs once typing pauses…`;
  }

  run(text) {
    this.timer = 0;
    const macro = MACRO_SYNTAX.test(text);
    const runs = [{ tool: "check", args: [this.fileName] }];
    if (macro) runs.push({ tool: "expand", args: [this.fileName] });
    if (this.answered !== this.asked) this.startWorker(); // the run before is still going
    this.asked++;
    this.pending = { macro, bytes: new TextEncoder().encode(text).length, fileName: this.fileName };
    this.worker.postMessage({ id: this.asked, files: { [`${WORK}/${this.fileName}`]: text }, runs, cwd: WORK });
    clearTimeout(this.watchdog);
    const id = this.asked;
    this.watchdog = setTimeout(() => {
      if (this.answered === id || this.asked !== id) return;
      this.startWorker();
      this.fail(`vorlane-check ${this.fileName}: stopped after ${this.runLimitMs / 1000} s without an answer`);
    }, this.runLimitMs);
  }

  /** True once the pane shows the checks of the last text given. */
  settled() {
    return this.timer === 0 && this.answered === this.asked;
  }

  answer(data) {
    if (data.id === 0) {
      if (data.error) this.fail(data.error);
      return;
    }
    if (data.id !== this.asked) return; // a later text's run is on its way
    this.answered = data.id;
    clearTimeout(this.watchdog);
    if (data.error) return this.fail(`the checks failed: ${data.error}`);
    this.list.classList.remove("stale");
    const [check, expand] = data.results;
    this.lines = check.stdout.split("\n").filter((l) => l !== "");
    this.show(check, data.ms);
    this.expansionView.hidden = !expand;
    if (expand) this.expansion.textContent = expand.status === 0 ? expand.stdout : expand.stderr;
  }

  show(check, ms) {
    const { macro, bytes, fileName } = this.pending;
    const items = this.lines.slice(0, MAX_LINES).map((line) => this.lineItem(line, fileName));
    if (this.lines.length > MAX_LINES) items.push(element("li", "note", `… ${this.lines.length - MAX_LINES} more lines`));
    for (const line of check.stderr.split("\n").filter((l) => l !== "")) items.push(element("li", "problem", line));
    if (items.length === 0) items.push(element("li", "note", `${fileName}: no findings`));
    this.list.replaceChildren(...items);
    const count = (severity) => this.lines.filter((l) => DIAGNOSTIC.exec(l)?.[4] === severity).length;
    const what = macro
      ? "expanded by the macro processor (includes from the files opened and the examples), then the syntax and the model checks of the expansion"
      : "its syntax and the model checks";
    this.status.textContent = `vorlane-check ${fileName} (${bytes} bytes): ${count("error")} errors, ${count("warning")} warnings; ` +
      `checked: ${what}; ${ms.toFixed(0)} ms`;
    this.onFindings(this.lines.map((l) => DIAGNOSTIC.exec(l)).filter((m) => m && m[1] === fileName && m[4] !== "note")
      .map((m) => ({ line: Number(m[2]), column: Number(m[3]), severity: m[4], message: m[5] })));
  }

  lineItem(line, fileName) {
    const m = DIAGNOSTIC.exec(line);
    const item = element("li", m ? m[4] : "note", line);
    if (m && m[1] === fileName) pickable(item, () => this.onPick(Number(m[2]), Number(m[3])));
    return item;
  }

  fail(why) {
    this.answered = this.asked;
    this.list.classList.remove("stale");
    this.status.textContent = why;
    this.list.replaceChildren(element("li", "problem", why));
  }
}
