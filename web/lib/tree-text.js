// A tree as vorlane-parse prints it: an S-expression of the named and the missing nodes, one per
// line, each with its range "[row, column] - [row, column]" (0-based, columns in UTF-8 bytes).

import { TextPositions } from "./positions.js";

/** Whether a node is a line of the S-expression: named nodes, and missing tokens of any kind. */
export function isShown(node) {
  return node.isNamed || node.isMissing;
}

/** A node's label: its type, for a missing token "MISSING TYPE" (quoted when anonymous). */
export function nodeLabel(node) {
  if (!node.isMissing) return node.type;
  return node.isNamed ? `MISSING ${node.type}` : `MISSING "${node.type}"`;
}

/** "[row, column] - [row, column]" with byte columns. */
export function rangeText(node, positions) {
  const s = node.startPosition;
  const e = node.endPosition;
  return `[${s.row}, ${positions.byteColumn(s)}] - [${e.row}, ${positions.byteColumn(e)}]`;
}

/**
 * Calls visit(node, depth) for every shown node (by `shown`, those of the S-expression by
 * default) in pre-order, depth counted among shown nodes, and leave(node) after its shown
 * descendants. Walks with one cursor, so a large tree costs no node objects beyond those visited.
 */
export function walkShown(root, visit, leave = () => {}, isShownNode = isShown) {
  const cursor = root.walk();
  const stack = [];
  let depth = 0;
  for (;;) {
    const node = cursor.currentNode;
    const shown = isShownNode(node);
    if (shown) visit(node, depth);
    if (cursor.gotoFirstChild()) {
      stack.push(shown ? node : null);
      if (shown) depth++;
      continue;
    }
    if (shown) leave(node);
    while (!cursor.gotoNextSibling()) {
      if (!cursor.gotoParent()) {
        cursor.delete();
        return;
      }
      const parent = stack.pop();
      if (parent) {
        depth--;
        leave(parent);
      }
    }
  }
}

/** The S-expression of the tree under `root` over `text`, exactly as vorlane-parse prints it. */
export function treeText(root, text, positions = new TextPositions(text)) {
  const out = [];
  walkShown(
    root,
    (node, depth) => {
      if (depth > 0) out.push("\n", " ".repeat(2 * depth));
      out.push("(", nodeLabel(node), " ", rangeText(node, positions));
    },
    () => out.push(")"),
  );
  out.push("\n");
  return out.join("");
}

/** The text of a node on one line: control characters escaped, cut after `limit` characters. */
export function printableExcerpt(text, limit = 40) {
  let out = "";
  let characters = 0;
  for (const ch of text) {
    if (characters === limit) return out + "...";
    const c = ch.codePointAt(0);
    if (ch === "\n") out += "\\n";
    else if (ch === "\r") out += "\\r";
    else if (ch === "\t") out += "\\t";
    else if (c < 0x20 || c === 0x7f) out += "\\x" + c.toString(16).toUpperCase().padStart(2, "0");
    else out += ch;
    characters++;
  }
  return out;
}
