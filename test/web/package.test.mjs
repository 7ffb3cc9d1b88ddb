// What `npm pack` puts into the package for web-tree-sitter users: both WebAssembly modules at the
// package root, beside the queries they are used with.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";

import { root } from "./cases.mjs";

test("npm pack carries both .wasm modules and the highlights queries", () => {
  const [pack] = JSON.parse(execFileSync("npm", ["pack", "--dry-run", "--json", "--ignore-scripts"], { cwd: root, encoding: "utf8" }));
  const files = new Map(pack.files.map((f) => [f.path, f.size]));
  for (const wasm of ["tree-sitter-vorlane.wasm", "tree-sitter-vorlane_macro.wasm"]) {
    assert.ok(files.get(wasm) > 1000, `${wasm} missing from the package (or empty)`);
  }
  for (const query of ["main/queries/highlights.scm", "macro/queries/highlights.scm"]) assert.ok(files.has(query), query);
  const stray = [...files.keys()].filter((f) => /^(web|test|build|node_modules)\//.test(f));
  assert.deepEqual(stray, [], "the playground (its syntax errors module too), tests and build outputs stay out of the package");
});
