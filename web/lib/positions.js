// Positions in the text as web-tree-sitter gives them (UTF-16 code units, since it parses a
// JavaScript string) turned into those of the native library (UTF-8 bytes) and of compiler-style
// diagnostics (1-based lines, columns in characters).

const utf8 = new TextEncoder();

/** A converter for one text: byte columns and character columns of UTF-16 positions. */
export class TextPositions {
  constructor(text) {
    this.text = text;
    this.ascii = !/[^\x00-\x7f]/.test(text);
    this.lineStarts = [0];
    for (let i = text.indexOf("\n"); i >= 0; i = text.indexOf("\n", i + 1)) this.lineStarts.push(i + 1);
  }

  /** The UTF-8 byte column of a web-tree-sitter point {row, column}. */
  byteColumn(point) {
    if (this.ascii) return point.column;
    const start = this.lineStarts[point.row] ?? 0;
    return utf8.encode(this.text.slice(start, start + point.column)).length;
  }

  /** The 1-based character (code point) column of a web-tree-sitter point. */
  characterColumn(point) {
    if (this.ascii) return point.column + 1;
    const start = this.lineStarts[point.row] ?? 0;
    let n = 1;
    for (const _ of this.text.slice(start, start + point.column)) n++;
    return n;
  }

  /** The web-tree-sitter point of a UTF-16 index. */
  pointAt(index) {
    let lo = 0;
    let hi = this.lineStarts.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (this.lineStarts[mid] <= index) lo = mid;
      else hi = mid - 1;
    }
    return { row: lo, column: index - this.lineStarts[lo] };
  }
}
