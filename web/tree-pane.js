// The tree pane: one row per shown node of each layer (as vorlane-parse prints the tree), of which
// only the rows in view exist in the page, so that a tree of any size costs the rows one sees.
// Rows are focusable: Enter or a click picks a node, the arrow keys move between rows.

import { isShown, nodeLabel, rangeText, walkShown } from "./lib/tree-text.js";

const ROW_PX = 19; // the height of a row, as style.css sets it for #tree rows
const MARGIN_ROWS = 20; // rows made beyond the visible ones, so that scrolling shows no gap at once

/**
 * The rows of a session's trees: {key, depth, label, bad, anonymous, range, startIndex, endIndex}
 * per node (the named and missing ones, and with `anonymous` the anonymous tokens too, quoted as
 * tree-sitter's playground shows them), {layer} before each layer of a macro file.
 */
export function treeRows(session, { anonymous = false } = {}) {
  const shown = anonymous ? () => true : isShown;
  const rows = [];
  session.layers.forEach((layer, index) => {
    if (session.layers.length > 1) rows.push({ layer: `${layer.language} layer` });
    walkShown(layer.tree.rootNode, (node, depth) => {
      const quoted = !node.isNamed && !node.isMissing;
      rows.push({
        key: `${index}:${node.id}`,
        depth,
        label: quoted ? JSON.stringify(node.type) : nodeLabel(node),
        bad: node.isError || node.isMissing,
        anonymous: quoted,
        range: rangeText(node, session.positions),
        startIndex: node.startIndex,
        endIndex: node.endIndex,
      });
    }, undefined, shown);
  });
  return rows;
}

export class TreePane {
  /** `container`: the scrolling element; `onPick(row)` when a row is clicked or entered. */
  constructor(container, onPick) {
    this.container = container;
    this.onPick = onPick;
    this.rows = [];
    this.indexOf = new Map();
    this.selected = -1;
    this.spacer = document.createElement("div");
    this.spacer.className = "spacer";
    this.window = document.createElement("div");
    this.window.className = "rows";
    container.replaceChildren(this.spacer, this.window);
    container.addEventListener("scroll", () => this.render());
    container.addEventListener("click", (event) => this.pick(event.target.closest(".node")));
    container.addEventListener("keydown", (event) => this.key(event));
  }

  setRows(rows) {
    this.rows = rows;
    this.indexOf = new Map(rows.map((r, i) => [r.key, i]));
    this.selected = -1;
    this.spacer.style.height = `${rows.length * ROW_PX}px`;
    this.spacer.dataset.rows = String(rows.length);
    this.render();
  }

  /** Marks the row of `key` (a node of the rows shown), scrolling it into view; none for null. */
  mark(key) {
    this.selected = key !== null && this.indexOf.has(key) ? this.indexOf.get(key) : -1;
    if (this.selected >= 0) this.scrollToRow(this.selected);
    this.render();
  }

  has(key) {
    return this.indexOf.has(key);
  }

  scrollToRow(index) {
    const top = index * ROW_PX;
    const { scrollTop, clientHeight } = this.container;
    if (top < scrollTop) this.container.scrollTop = top;
    else if (top + ROW_PX > scrollTop + clientHeight) this.container.scrollTop = top + ROW_PX - clientHeight;
  }

  render() {
    const { scrollTop, clientHeight } = this.container;
    const first = Math.max(0, Math.floor(scrollTop / ROW_PX) - MARGIN_ROWS);
    const last = Math.min(this.rows.length, Math.ceil((scrollTop + clientHeight) / ROW_PX) + MARGIN_ROWS);
    this.window.style.transform = `translateY(${first * ROW_PX}px)`;
    const made = [];
    for (let i = first; i < last; i++) made.push(this.rowElement(this.rows[i], i));
    this.window.replaceChildren(...made);
  }

  rowElement(row, index) {
    const e = document.createElement("div");
    if (row.layer || row.log) {
      e.className = row.layer ? "layer" : "log";
      e.textContent = row.layer ?? row.log;
      return e;
    }
    e.className = index === this.selected ? "node selected" : "node";
    e.dataset.index = String(index);
    e.tabIndex = index === this.selected || (this.selected < 0 && index === 0) ? 0 : -1;
    e.style.paddingLeft = `${0.6 + 1.2 * row.depth}em`;
    const type = document.createElement("span");
    type.className = row.bad ? "type error" : row.anonymous ? "type anonymous" : "type";
    type.textContent = row.label;
    const range = document.createElement("span");
    range.className = "range";
    range.textContent = row.range;
    e.append(type, " ", range);
    return e;
  }

  pick(element) {
    if (!element) return;
    const index = Number(element.dataset.index);
    this.selected = index;
    this.render();
    this.onPick(this.rows[index]);
  }

  // Up and Down move the focus between rows, Enter picks the focused one.
  key(event) {
    const current = event.target.closest(".node");
    if (!current) return;
    const index = Number(current.dataset.index);
    if (event.key === "Enter") {
      this.pick(current);
      event.preventDefault();
      return;
    }
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (!step) return;
    event.preventDefault();
    let next = index + step;
    while (this.rows[next] && !this.rows[next].key) next += step;
    if (next < 0 || next >= this.rows.length) return;
    this.scrollToRow(next);
    this.render();
    this.window.querySelector(`[data-index="${next}"]`)?.focus();
  }
}
