// The edit that turns one text into another, for an incremental reparse: the changed stretch
// between their common prefix and common suffix.

import { TextPositions } from "./positions.js";

/** An edit {startIndex, oldEndIndex, newEndIndex, startPosition, ...} (UTF-16), or null if equal. */
export function textEdit(oldText, newText) {
  if (oldText === newText) return null;
  let start = 0;
  const shorter = Math.min(oldText.length, newText.length);
  while (start < shorter && oldText.charCodeAt(start) === newText.charCodeAt(start)) start++;
  let oldEnd = oldText.length;
  let newEnd = newText.length;
  while (oldEnd > start && newEnd > start && oldText.charCodeAt(oldEnd - 1) === newText.charCodeAt(newEnd - 1)) {
    oldEnd--;
    newEnd--;
  }
  const before = new TextPositions(oldText);
  const after = new TextPositions(newText);
  return {
    startIndex: start,
    oldEndIndex: oldEnd,
    newEndIndex: newEnd,
    startPosition: before.pointAt(start),
    oldEndPosition: before.pointAt(oldEnd),
    newEndPosition: after.pointAt(newEnd),
  };
}
