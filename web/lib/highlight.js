// The highlighted view: the text cut into runs, each with the classes of the highlights query's
// capture that paints it, by the rules of vorlane-parse --html (the host library's highlighter):
// where captures nest the innermost node wins, for the same node the earlier pattern; text that a
// node spans but none of its children covers is a hidden keyword token, "hl-keyword" where no
// capture paints it.

/** "string.special.symbol" -> "hl-string hl-string-special hl-string-special-symbol". */
export function className(capture) {
  const parts = capture.split(".");
  return parts.map((_, i) => "hl-" + parts.slice(0, i + 1).join("-")).join(" ");
}

const isSpace = (ch) => ch === " " || (ch >= "\t" && ch <= "\r");

/**
 * Stretches {start, end} (UTF-16 indices) of text inside named nodes that no child covers, among
 * the nodes that reach into [from, to) (all of the text by default). Only those nodes are visited:
 * of a node's children, from the first that reaches `from` (found by the runtime, not by a walk
 * past the ones before) to the first past `to`, so that a span costs what it holds.
 */
export function keywordGaps(root, text, from = 0, to = text.length) {
  const out = [];
  const gap = (start, end) => {
    while (start < end && isSpace(text[start])) start++;
    while (end > start && isSpace(text[end - 1])) end--;
    if (start < end) out.push({ start, end });
  };
  const visit = (node) => {
    if (node.endIndex < from || node.startIndex > to || node.childCount === 0) return;
    const gaps = node.isNamed && !node.isError;
    let child = from > node.startIndex ? node.firstChildForIndex(from) : node.firstChild;
    const before = child ? child.previousSibling : node.lastChild;
    let at = Math.max(node.startIndex, before ? before.endIndex : node.startIndex);
    for (; child; child = child.nextSibling) {
      if (gaps) gap(at, child.startIndex);
      if (child.startIndex > to) return;
      at = Math.max(at, child.endIndex);
      visit(child);
    }
    if (gaps) gap(at, node.endIndex);
  };
  visit(root);
  return out;
}

/**
 * The paint of the indices from `from` to `to` of `text` (element i for index from + i) by the
 * captures of `query` over `root`, looking only at the nodes that reach into that span: what an
 * editor paints of its visible lines. `startPosition` and `endPosition` are the points of `from`
 * and `to`: web-tree-sitter 0.26 takes a query's index range as bytes of UTF-16 (twice the
 * indices), its point range as it gives points.
 */
export function paintSpan(query, root, text, from, to, startPosition, endPosition) {
  const paints = [];
  for (const match of query.matches(root, { startPosition, endPosition })) {
    for (const capture of match.captures) {
      if (capture.name.startsWith("_")) continue; // helper captures of predicates
      const { startIndex: start, endIndex: end } = capture.node;
      // "none" paints nothing and keeps wider captures off its text (a syntax error's), as in paint.cpp.
      const klass = capture.name === "none" ? null : className(capture.name);
      paints.push({ start, end, pattern: match.patternIndex, klass });
    }
  }
  // Wide stretches first, so that the inner ones end on top; for the same width the earlier
  // pattern last, so that it wins.
  paints.sort((a, b) => b.end - b.start - (a.end - a.start) || b.pattern - a.pattern);
  const own = new Array(to - from).fill(null);
  for (const p of paints) {
    if (p.end > from && p.start < to) own.fill(p.klass, Math.max(p.start, from) - from, Math.min(p.end, to) - from);
  }
  for (const g of keywordGaps(root, text, from, to)) {
    for (let i = Math.max(g.start, from); i < Math.min(g.end, to); i++) if (own[i - from] === null) own[i - from] = "hl-keyword";
  }
  return own;
}

/** Runs {text, klass} of equal paint, in order; klass null for plain text. */
export function paintRuns(text, paint) {
  const runs = [];
  for (let i = 0; i < text.length; ) {
    let j = i;
    while (j < text.length && paint[j] === paint[i]) j++;
    runs.push({ text: text.slice(i, j), klass: paint[i] });
    i = j;
  }
  return runs;
}
