// Both layers of a macro file: the macro tree's `text` pieces are the model text, parsed by the
// model language over those ranges (the runtime's included ranges), as vorlane-parse --layered does.

/** The ranges of the macro tree's `text` nodes, neighbouring pieces joined into one. */
export function macroTextRanges(macroRoot) {
  const ranges = [];
  const cursor = macroRoot.walk();
  for (;;) {
    const node = cursor.currentNode;
    const isText = node.type === "text";
    if (isText) {
      const last = ranges[ranges.length - 1];
      if (last && last.endIndex === node.startIndex) {
        last.endIndex = node.endIndex;
        last.endPosition = node.endPosition;
      } else {
        ranges.push({
          startIndex: node.startIndex,
          endIndex: node.endIndex,
          startPosition: node.startPosition,
          endPosition: node.endPosition,
        });
      }
    }
    if (!isText && cursor.gotoFirstChild()) continue;
    while (!cursor.gotoNextSibling()) {
      if (!cursor.gotoParent()) {
        cursor.delete();
        return ranges;
      }
    }
  }
}

/** Parses `text` with both layers: {macro, model, ranges}; the model tree is null without text. */
export function parseLayers(macroParser, modelParser, text) {
  const macro = macroParser.parse(text);
  const ranges = macroTextRanges(macro.rootNode);
  const model = ranges.length > 0 ? modelParser.parse(text, null, { includedRanges: ranges }) : null;
  return { macro, model, ranges };
}
