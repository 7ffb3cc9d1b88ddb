// The error nodes of a tree, with the messages and positions `vorlane-parse --error-nodes` reports
// (the host library's error_nodes): one per outermost ERROR node, per MISSING node, and per node
// that holds a missing keyword (a hidden token, visible only as an error of the innermost node
// around it).

import { TextPositions } from "./positions.js";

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

function anyChildHasError(node) {
  for (let i = 0; i < node.childCount; i++) if (node.child(i).hasError) return true;
  return false;
}

/**
 * Diagnostics {line, column, message, startIndex, endIndex} in source order; line and column
 * 1-based, the column in characters; the indices (UTF-16) say what the error covers.
 */
export function collectDiagnostics(root, text, positions = new TextPositions(text)) {
  const out = [];
  if (!root.hasError) return out;
  const make = (node, message) => ({
    line: node.startPosition.row + 1,
    column: positions.characterColumn(node.startPosition),
    message,
    startIndex: node.startIndex,
    endIndex: node.endIndex,
  });
  const visit = (node) => {
    if (node.isMissing) {
      out.push(make(node, `missing '${node.type}'`));
    } else if (node.hasError && !node.isError && !anyChildHasError(node)) {
      out.push(make(node, `missing keyword in '${node.type}'`));
      return false;
    } else if (node.isError) {
      out.push(make(node, `unexpected '${printableExcerpt(text.slice(node.startIndex, node.endIndex))}'`));
      return false;
    }
    return node.hasError;
  };
  const cursor = root.walk();
  for (;;) {
    if (visit(cursor.currentNode) && cursor.gotoFirstChild()) continue;
    while (!cursor.gotoNextSibling()) {
      if (!cursor.gotoParent()) {
        cursor.delete();
        return out;
      }
    }
  }
}

/** "FILE:LINE:COL: error: MESSAGE", as vorlane-parse prints it. */
export function formatDiagnostic(file, d) {
  return `${file}:${d.line}:${d.column}: error: ${d.message}`;
}
