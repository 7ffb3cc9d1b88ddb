const { readFileSync } = require("node:fs");
const { join } = require("node:path");

const root = join(__dirname, "..", "..");

const binding = require("node-gyp-build")(root);

// Each grammar folder contributes its node types and, read on first use, its queries.
const grammars = { vorlane: "main", vorlane_macro: "macro" };
const queries = {
  HIGHLIGHTS_QUERY: "highlights.scm",
  INJECTIONS_QUERY: "injections.scm",
  LOCALS_QUERY: "locals.scm",
  TAGS_QUERY: "tags.scm",
};

for (const [name, dir] of Object.entries(grammars)) {
  const grammar = binding[name];
  try {
    grammar.nodeTypeInfo = require(join(root, dir, "src", "node-types.json"));
  } catch (_) {}
  for (const [prop, file] of Object.entries(queries)) {
    Object.defineProperty(grammar, prop, {
      configurable: true,
      enumerable: true,
      get() {
        let text;
        try {
          text = readFileSync(join(root, dir, "queries", file), "utf8");
        } catch (_) {}
        Object.defineProperty(grammar, prop, { value: text, enumerable: true });
        return text;
      },
    });
  }
}

module.exports = binding;
