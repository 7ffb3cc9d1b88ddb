// The text pane: a CodeMirror 6 editor (the pinned npm packages, served from node_modules) that
// paints the grammar's highlights on the lines in view only, numbers the lines, and marks the
// syntax errors (underlined, the message as the title), their notes and a query's captures. Each
// change reaches the page's session as the edit it is, so that the reparse is incremental, before
// the view paints.

import { EditorSelection, EditorState, StateEffect, StateField } from "@codemirror/state";
import { Decoration, drawSelection, EditorView, highlightActiveLineGutter, keymap, lineNumbers, ViewPlugin } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap, insertNewline } from "@codemirror/commands";

/** The point {row, column} (UTF-16 column, as web-tree-sitter counts) of `pos` in `doc`. */
function pointOf(doc, pos) {
  const line = doc.lineAt(pos);
  return { row: line.number - 1, column: pos - line.from };
}

/**
 * The one edit (web-tree-sitter's shape) that covers every change of a transaction: from the first
 * change's start to the last change's end, in the old text and in the new.
 */
export function changeEdit(changes, oldDoc, newDoc) {
  let start = Infinity;
  let oldEnd = -1;
  let newEnd = -1;
  changes.iterChangedRanges((fromA, toA, fromB, toB) => {
    start = Math.min(start, fromA, fromB);
    oldEnd = Math.max(oldEnd, toA);
    newEnd = Math.max(newEnd, toB);
  });
  return {
    startIndex: start,
    oldEndIndex: oldEnd,
    newEndIndex: newEnd,
    startPosition: pointOf(oldDoc, start),
    oldEndPosition: pointOf(oldDoc, oldEnd),
    newEndPosition: pointOf(newDoc, newEnd),
  };
}

/** The texts pasted by the transactions of an update. */
function pastedTexts(update) {
  const texts = [];
  for (const t of update.transactions) {
    if (t.isUserEvent("input.paste")) t.changes.iterChanges((_a, _b, _c, _d, inserted) => texts.push(inserted.toString()));
  }
  return texts;
}

// --- marks set by the page: the errors and notes, the query's captures ------------------------------
const MARK_KINDS = ["errors", "findings", "captures"];
const setMarks = StateEffect.define(); // {kind: one of MARK_KINDS, ranges: [Range<Decoration>]}
const marksField = StateField.define({
  create: () => Object.fromEntries(MARK_KINDS.map((k) => [k, Decoration.none])),
  update(marks, tr) {
    let next = tr.docChanged ? Object.fromEntries(MARK_KINDS.map((k) => [k, marks[k].map(tr.changes)])) : marks;
    for (const e of tr.effects) if (e.is(setMarks)) next = { ...next, [e.value.kind]: Decoration.set(e.value.ranges, true) };
    return next;
  },
  provide: (field) => MARK_KINDS.map((k) => EditorView.decorations.from(field, (m) => m[k])),
});

// What a mark covers: [start, end), or for an empty stretch (a missing token) the character after
// it, or before it at the end of a line or of the text.
function coveredStretch(doc, start, end) {
  start = Math.min(Math.max(start, 0), doc.length);
  end = Math.min(Math.max(end, start), doc.length);
  if (end > start) return [start, end];
  const line = doc.lineAt(start);
  if (start < line.to) return [start, start + 1];
  if (start > line.from) return [start - 1, start];
  return null; // an empty line: nothing to underline
}

function markRanges(doc, items, decorationOf) {
  const ranges = [];
  for (const item of items) {
    const stretch = coveredStretch(doc, item.start, item.end);
    if (stretch) ranges.push(decorationOf(item).range(stretch[0], stretch[1]));
  }
  return ranges;
}

// --- the highlights of the lines in view --------------------------------------------------------------
const repaint = StateEffect.define();
const markOfClass = new Map();
const classMark = (klass) => {
  if (!markOfClass.has(klass)) markOfClass.set(klass, Decoration.mark({ class: klass }));
  return markOfClass.get(klass);
};

function paintVisible(view, paintSpan) {
  const ranges = [];
  for (const { from, to } of view.visibleRanges) {
    const paint = paintSpan(from, to, [pointOf(view.state.doc, from), pointOf(view.state.doc, to)]);
    for (let i = 0; i < paint.length; ) {
      let j = i + 1;
      while (j < paint.length && paint[j] === paint[i]) j++;
      if (paint[i]) ranges.push(classMark(paint[i]).range(from + i, from + j));
      i = j;
    }
  }
  return Decoration.set(ranges);
}

/**
 * An editor in `parent` holding `text`. `onChange(text, edit, pasted)` is called inside each
 * update that changed the text, before the highlights are painted (`pasted`: the texts pasted);
 * `paintSpan(from, to, [startPoint, endPoint])` gives the classes of the indices in that span; `onSelection()` follows moves of the selection.
 */
export class TextEditor {
  constructor(parent, text, { onChange, paintSpan, onSelection, label }) {
    const highlights = ViewPlugin.fromClass(
      class {
        constructor(view) {
          this.decorations = paintVisible(view, paintSpan);
        }
        update(u) {
          if (u.docChanged) onChange(u.state.doc.toString(), changeEdit(u.changes, u.startState.doc, u.state.doc), pastedTexts(u));
          const asked = u.transactions.some((t) => t.effects.some((e) => e.is(repaint)));
          if (u.docChanged || u.viewportChanged || asked) this.decorations = paintVisible(u.view, paintSpan);
        }
      },
      { decorations: (plugin) => plugin.decorations },
    );
    this.view = new EditorView({
      parent,
      state: EditorState.create({
        doc: text,
        extensions: [
          lineNumbers(),
          highlightActiveLineGutter(),
          history(),
          drawSelection(),
          // Enter as in a text area: a line end alone (no language here indents).
          keymap.of([{ key: "Enter", run: insertNewline }, ...defaultKeymap, ...historyKeymap]),
          EditorState.tabSize.of(4),
          EditorView.contentAttributes.of({ "aria-label": label, spellcheck: "false", autocorrect: "off", autocapitalize: "off" }),
          EditorView.updateListener.of((u) => u.selectionSet && onSelection()),
          highlights,
          marksField,
        ],
      }),
    });
  }

  get text() {
    return this.view.state.doc.toString();
  }

  get selection() {
    const { from, to } = this.view.state.selection.main;
    return { start: from, end: to };
  }

  /** Replaces the whole text (one change: the session reparses it). */
  setText(text) {
    this.view.dispatch({ changes: { from: 0, to: this.view.state.doc.length, insert: text } });
  }

  /** Paints the lines in view again (the session was parsed anew without a change of text). */
  repaint() {
    this.view.dispatch({ effects: repaint.of(null) });
  }

  /** Selects [start, end) and scrolls it into view, across and down. */
  select(start, end) {
    const length = this.view.state.doc.length;
    const range = EditorSelection.range(Math.min(start, length), Math.min(end, length));
    this.view.dispatch({ selection: range, effects: EditorView.scrollIntoView(range, { y: "center", x: "center" }) });
    this.view.focus();
  }

  /** Underlines the errors and marks the notes: [{start, end, severity, message}] and [{at, message}]. */
  markDiagnostics(diagnostics, notes) {
    const doc = this.view.state.doc;
    const ranges = [
      ...markRanges(doc, diagnostics, (d) => Decoration.mark({ class: `diagnostic-${d.severity}`, attributes: { title: d.message } })),
      ...markRanges(doc, notes.map((n) => ({ start: n.at, end: n.at, message: n.message })),
        (n) => Decoration.mark({ class: "diagnostic-note", attributes: { title: `note: ${n.message}` } })),
    ];
    this.view.dispatch({ effects: setMarks.of({ kind: "errors", ranges }) });
  }

  /** Underlines the findings of the checks: [{start, end, severity, message}]. */
  markFindings(findings) {
    const ranges = markRanges(this.view.state.doc, findings,
      (f) => Decoration.mark({ class: `finding-${f.severity}`, attributes: { title: f.message } }));
    this.view.dispatch({ effects: setMarks.of({ kind: "findings", ranges }) });
  }

  /** Marks the captures of a query: [{start, end, name}]. */
  markCaptures(captures) {
    const ranges = markRanges(this.view.state.doc, captures.filter((c) => c.end > c.start),
      (c) => Decoration.mark({ class: "query-capture", attributes: { title: `@${c.name}` } }));
    this.view.dispatch({ effects: setMarks.of({ kind: "captures", ranges }) });
  }
}
