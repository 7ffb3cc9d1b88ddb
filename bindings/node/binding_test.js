// The Node binding with node-tree-sitter as host: both grammars load, parse the examples without
// errors and answer queries, the small ones below and each grammar's own query files.
const assert = require("node:assert");
const { readFileSync, readdirSync, existsSync } = require("node:fs");
const { join } = require("node:path");
const { describe, test } = require("node:test");

const Parser = require("tree-sitter");
const grammars = require("../..");  // through package.json "main", as users load it

const root = join(__dirname, "..", "..");
const example = (file) => readFileSync(join(root, "examples", file), "utf8");

function parse(grammar, text) {
  const parser = new Parser();
  parser.setLanguage(grammar);
  return parser.parse(text);
}

// Every grammar: its folder, examples with node types each must contain, and a query over those
// examples with the capture names it must yield.
const cases = [
  {
    name: "vorlane",
    dir: "main",
    examples: {
      "rbc.mod": ["var", "varexo", "parameters", "model", "block_comment", "line_comment"],
      "estimation.mod": ["estimated_params", "estimation"],
    },
    query: `
      [(line_comment) (block_comment)] @comment
      (quoted_string) @string
      [(int_number) (float_number)] @number
      (model) @keyword`,
    captures: ["comment", "keyword", "number", "string"],
  },
  {
    name: "vorlane_macro",
    dir: "macro",
    examples: {
      "macro/functions.mod": ["directive", "for", "eval", "text"],
      "macro/regions.mod": ["directive"],
      "macro/switches.mod": ["directive"],
    },
    query: `
      (line_comment) @comment
      (quoted_string) @string
      (number) @number
      (eval) @embedded`,
    captures: ["comment", "embedded", "number", "string"],
  },
];

test("exports one language object per grammar", () => {
  assert.deepStrictEqual(Object.keys(grammars).sort(), cases.map((c) => c.name));
  for (const { name, dir } of cases) {
    const grammar = grammars[name];
    assert.strictEqual(grammar.name, name);
    assert.deepStrictEqual(grammar.nodeTypeInfo,
      JSON.parse(readFileSync(join(root, dir, "src", "node-types.json"), "utf8")));
    assert.strictEqual(new Parser().setLanguage(grammar).getLanguage(), grammar);
  }
});

for (const { name, dir, examples, query, captures } of cases) {
  describe(name, () => {
    const grammar = grammars[name];

    for (const [file, types] of Object.entries(examples)) {
      test(`parses ${file} without errors`, () => {
        const { rootNode } = parse(grammar, example(file));
        assert.strictEqual(rootNode.type, "source_file");
        assert.ok(!rootNode.hasError, rootNode.toString());
        for (const type of types) {
          assert.ok(rootNode.descendantsOfType(type).length > 0, `no ${type} node in ${file}`);
        }
      });
    }

    test("reports a syntax error", () => {
      const text = name === "vorlane" ? "model;\ny = ;\nend;\n" : "@#if\n";
      assert.ok(parse(grammar, text).rootNode.hasError);
    });

    test("answers a highlight query", () => {
      const q = new Parser.Query(grammar, query);
      const found = new Set();
      for (const file of Object.keys(examples)) {
        for (const c of q.captures(parse(grammar, example(file)).rootNode)) found.add(c.name);
      }
      assert.deepStrictEqual([...found].sort(), captures);
    });

    const queries = join(root, dir, "queries");
    const files = existsSync(queries) ? readdirSync(queries).filter((f) => f.endsWith(".scm")) : [];
    test("compiles its query files", { skip: files.length === 0 && `no ${dir}/queries/*.scm yet` }, () => {
      for (const file of files) {
        assert.doesNotThrow(() => new Parser.Query(grammar, readFileSync(join(queries, file), "utf8")), file);
      }
    });

    test("highlights its examples with its highlights query",
      { skip: !files.includes("highlights.scm") && `no ${dir}/queries/highlights.scm yet` }, () => {
        assert.strictEqual(grammar.HIGHLIGHTS_QUERY, readFileSync(join(queries, "highlights.scm"), "utf8"));
        const q = new Parser.Query(grammar, grammar.HIGHLIGHTS_QUERY);
        for (const file of Object.keys(examples)) {
          const tree = parse(grammar, example(file));
          assert.ok(q.captures(tree.rootNode).length > 0, `no highlight in ${file}`);
        }
      });
  });
}
