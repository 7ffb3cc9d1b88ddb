// One document of the playground: its text parsed in one of three modes, "model" (the model
// language), "macro" (the macro language) or "layered" (the macro language, then the model language
// over its text pieces), reparsed incrementally as the text changes; and what the page shows of it.

import { textEdit } from "./edit.js";
import { paintSpan } from "./highlight.js";
import { parseLayers } from "./layers.js";
import { TextPositions } from "./positions.js";
import { treeText } from "./tree-text.js";

/**
 * `languages`: {model, macro} web-tree-sitter Language objects; `highlights`: {model, macro}
 * highlights query texts; `syntax`: the syntax errors module (syntax.js), or null for none. Owns its
 * parsers, queries and trees (delete() frees them).
 */
export class Session {
  constructor(Parser, Query, languages, highlights, syntax = null) {
    this.languages = languages;
    this.syntax = syntax;
    this.found = null; // the diagnostics of the text, once asked for
    this.parsers = {};
    for (const name of ["model", "macro", "layer"]) {
      this.parsers[name] = new Parser();
      this.parsers[name].setLanguage(name === "macro" ? languages.macro : languages.model);
    }
    this.highlights = {
      model: new Query(languages.model, highlights.model),
      macro: new Query(languages.macro, highlights.macro),
    };
    this.Query = Query;
    this.mode = "model";
    this.text = "";
    this.log = null; // the parse log of the last update, while logging: ["parse: ...", "lex: ..."]
    // [{language: "model" | "macro", tree, ranges}], the macro layer first; `ranges` (the model
    // layer of a macro file) are the stretches of text that layer parsed.
    this.layers = [];
  }

  /**
   * Keeps the parse log of each update from now on (at most `limit` lines, then a line that says
   * so), or no more.
   */
  setLogging(on, limit = 5000) {
    this.log = on ? [] : null;
    const logger = on
      ? (message, isLex) => {
          if (this.log.length < limit) this.log.push(`${isLex ? "lex" : "parse"}: ${message}`);
          else if (this.log.length === limit) this.log.push(`… the log is cut after ${limit} lines`);
        }
      : null;
    for (const p of Object.values(this.parsers)) p.setLogger(logger);
  }

  /**
   * Parses `text` in `mode`; a change of text alone in the same single-language mode is incremental,
   * by `edit` when the caller knows it (an editor's change), else by the changed stretch found.
   */
  update(text, mode, knownEdit = undefined) {
    const previous = this.layers;
    if (this.log) this.log = [];
    const single = mode !== "layered" && mode === this.mode && previous.length === 1;
    const edit = single ? (knownEdit ?? textEdit(this.text, text)) : undefined;
    if (single && edit === null) return;
    let layers;
    if (mode === "layered") {
      const { macro, model, ranges } = parseLayers(this.parsers.macro, this.parsers.layer, text);
      layers = [{ language: "macro", tree: macro }];
      if (model) layers.push({ language: "model", tree: model, ranges });
    } else {
      let old = null;
      if (edit) {
        old = previous[0].tree;
        old.edit(edit);
      }
      layers = [{ language: mode, tree: this.parsers[mode].parse(text, old) }];
    }
    for (const layer of previous) layer.tree.delete();
    this.layers = layers;
    this.text = text;
    this.mode = mode;
    this.lazyPositions = null;
    this.found = null;
  }

  /** The positions of the text (made on first use after an update: a keystroke needs none). */
  get positions() {
    this.lazyPositions ??= new TextPositions(this.text);
    return this.lazyPositions;
  }

  /** The trees as vorlane-parse prints them: one S-expression per layer, the macro layer first. */
  treeText() {
    return this.layers.map((l) => treeText(l.tree.rootNode, this.text, this.positions)).join("");
  }

  /**
   * The syntax errors of the text, as vorlane-parse reports them (syntax.js), each with the UTF-16
   * indices of what it covers (startIndex, endIndex) and of its notes (startIndex); computed by the
   * syntax errors module on first call after an update, which parses the text again. Throws when
   * the module fails.
   */
  diagnostics() {
    if (!this.syntax) return [];
    if (!this.found) {
      const index = ([line, unit]) => (this.positions.lineStarts[line] ?? this.text.length) + unit;
      this.found = this.syntax.diagnose(this.text, this.mode).map((d) => ({
        ...d,
        startIndex: index(d.from),
        endIndex: index(d.to),
        notes: d.notes.map((n) => ({ ...n, startIndex: n.at ? index(n.at) : undefined })),
      }));
    }
    return this.found;
  }

  /** The paint of every index of the text: each layer's highlights over the text it parsed. */
  paint() {
    return this.paintSpan(0, this.text.length);
  }

  /**
   * The paint of the indices from `from` to `to` (element i for index from + i), every layer's;
   * `points` gives their points, when the caller knows them cheaper than a walk over the text.
   */
  paintSpan(from, to, points = [this.positions.pointAt(from), this.positions.pointAt(to)]) {
    const paint = new Array(to - from).fill(null);
    for (const l of this.layers) {
      const own = paintSpan(this.highlights[l.language], l.tree.rootNode, this.text, from, to, ...points);
      for (const { startIndex, endIndex } of l.ranges ?? [{ startIndex: from, endIndex: to }]) {
        for (let i = Math.max(startIndex, from); i < Math.min(endIndex, to); i++) {
          if (own[i - from] !== null) paint[i - from] = own[i - from];
        }
      }
    }
    return paint;
  }

  /**
   * The captures of a query typed by the user, over the layer of `language`: {captures} or
   * {error}. Each capture: {name, node}.
   */
  runQuery(source, language) {
    const layer = this.layers.find((l) => l.language === language) ?? this.layers[0];
    let query;
    try {
      query = new this.Query(this.languages[layer.language], source);
    } catch (e) {
      return { error: e.message };
    }
    try {
      return { captures: query.captures(layer.tree.rootNode), language: layer.language };
    } finally {
      query.delete();
    }
  }

  delete() {
    for (const l of this.layers) l.tree.delete();
    for (const p of Object.values(this.parsers)) p.delete();
    for (const q of Object.values(this.highlights)) q.delete();
    this.layers = [];
  }
}
