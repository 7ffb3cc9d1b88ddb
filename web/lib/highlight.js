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

/** Stretches {start, end} (UTF-16 indices) of text inside named nodes that no child covers. */
export function keywordGaps(root, text) {
  const out = [];
  const gap = (from, to) => {
    while (from < to && isSpace(text[from])) from++;
    while (to > from && isSpace(text[to - 1])) to--;
    if (from < to) out.push({ start: from, end: to });
  };
  const cursor = root.walk();
  for (;;) {
    const node = cursor.currentNode;
    if (node.isNamed && !node.isError && node.childCount > 0) {
      let at = node.startIndex;
      for (let i = 0; i < node.childCount; i++) {
        const child = node.child(i);
        gap(at, child.startIndex);
        at = Math.max(at, child.endIndex);
      }
      gap(at, node.endIndex);
    }
    if (cursor.gotoFirstChild()) continue;
    while (!cursor.gotoNextSibling()) {
      if (!cursor.gotoParent()) {
        cursor.delete();
        return out;
      }
    }
  }
}

/**
 * The paint of every UTF-16 index of `text` (an array of class strings or null), from the
 * captures of `query` over `root`; indices outside `within` ({startIndex, endIndex} ranges, all of
 * the text when absent) are left as they are in `paint`, so that two layers can paint one text.
 */
export function paintText(query, root, text, paint = new Array(text.length).fill(null), within = null) {
  const paints = [];
  for (const match of query.matches(root)) {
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
  const own = new Array(text.length).fill(null);
  for (const p of paints) own.fill(p.klass, p.start, Math.min(p.end, text.length));
  for (const g of keywordGaps(root, text)) {
    for (let i = g.start; i < g.end; i++) if (own[i] === null) own[i] = "hl-keyword";
  }
  for (const { startIndex, endIndex } of within ?? [{ startIndex: 0, endIndex: text.length }]) {
    for (let i = startIndex; i < endIndex; i++) if (own[i] !== null) paint[i] = own[i];
  }
  return paint;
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
