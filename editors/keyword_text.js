// Which text of a language takes the colour of a statement captured whole as @keyword, told from
// the grammar and the highlights alone, so that an editor can paint it with patterns that name the
// node types (and at most their parent's type) instead of walking up the tree at paint time.
//
// Keywords are hidden tokens: a node's own text (what none of its children covers) is a keyword
// where the nearest captured node around it (itself included) is captured as @keyword, or where no
// node around it is captured. A child without children of its own that no pattern captures (a named
// leaf or an anonymous token) takes the colour of the nearest captured node around it too. The
// grammar's node types say which parents each type can have, so the nearest capture around a node
// is known for each (type, parent type) pair; where it is not one answer, the editor decides at
// paint time (`mixed`).
"use strict";
const fs = require("fs");
const path = require("path");

const KEYWORD = "keyword";
const OTHER = "other"; // a capture other than @keyword
const ROOT = "root"; // no capture up to the root
const MAYBE = "maybe"; // a pattern with conditions (text, anonymous children) captures it

// A rule whose body holds hidden tokens (patterns or tokens that are not strings) beside other
// members; a rule that is a token as a whole is a leaf.
function holdsHiddenTokens(rule, top = true) {
  switch (rule.type) {
    case "PATTERN":
    case "TOKEN":
    case "IMMEDIATE_TOKEN":
      return !top;
    case "STRING":
    case "SYMBOL":
    case "ALIAS":
    case "BLANK":
      return false;
    default:
      if (rule.members) return rule.members.some((m) => holdsHiddenTokens(m, false));
      return rule.content ? holdsHiddenTokens(rule.content, top) : false;
  }
}

const keyOf = (t) => (t.named ? t.type : JSON.stringify(t.type));

// Parents of each node type (named types by name, anonymous ones as their quoted text), and the
// types without children.
function treeShape(folder) {
  const types = JSON.parse(fs.readFileSync(path.join(folder, "src", "node-types.json"), "utf8"));
  const parents = new Map();
  const leaves = new Set();
  for (const t of types) {
    if (t.subtypes) continue;
    const children = [...(t.children ? t.children.types : []), ...Object.values(t.fields || {}).flatMap((f) => f.types)];
    if (t.named && !children.length) leaves.add(t.type);
    if (!t.named) leaves.add(keyOf(t));
    for (const c of children) {
      if (!parents.has(keyOf(c))) parents.set(keyOf(c), new Set());
      parents.get(keyOf(c)).add(t.type);
    }
  }
  return { parents, leaves, types: types.filter((t) => t.named && !t.subtypes).map((t) => t.type) };
}

// The captures of the highlights: for each (type, parent type or "*"), KEYWORD, OTHER or MAYBE.
// `captures` lists {type, parent, name, conditional} as read from the patterns by the caller.
function captureTable(captures) {
  const table = new Map();
  for (const c of captures) {
    const key = `${c.type}\u0000${c.parent || "*"}`;
    let kind = c.name === "keyword" ? KEYWORD : OTHER;
    if (c.conditional && kind === KEYWORD) kind = MAYBE;
    const old = table.get(key);
    table.set(key, old && old !== kind ? MAYBE : kind);
  }
  return (type, parent) => table.get(`${type}\u0000${parent}`) || table.get(`${type}\u0000*`) || null;
}

// For each (type, parent) pair: the set of answers for the text of such a node that no capture
// below it paints, reached by a fixed point over the parents (lists nest in themselves).
function nearestCaptures(shape, captureOf) {
  const memo = new Map();
  const up = (type, parent) => {
    const key = `${type}\u0000${parent}`;
    if (memo.has(key)) return memo.get(key);
    const own = captureOf(type, parent);
    const result = new Set(own ? [own] : []);
    memo.set(key, result);
    return result;
  };
  // Seed, then widen until nothing changes.
  let changed = true;
  const pairs = [];
  for (const [child, ps] of shape.parents) for (const p of ps) pairs.push([child, p]);
  for (const t of shape.types) if (!shape.parents.has(t)) pairs.push([t, null]);
  for (const [c, p] of pairs) up(c, p);
  while (changed) {
    changed = false;
    for (const [c, p] of pairs) {
      const set = up(c, p);
      if (captureOf(c, p)) continue;
      const above = p === null ? [[ROOT]] : shape.parents.has(p) ? [...shape.parents.get(p)].map((g) => up(p, g)) : [up(p, null)];
      for (const s of above) {
        for (const v of s) {
          if (!set.has(v)) {
            set.add(v);
            changed = true;
          }
        }
      }
      if (p !== null && !shape.parents.has(p) && !captureOf(p, null) && !set.has(ROOT)) {
        set.add(ROOT);
        changed = true;
      }
    }
  }
  return up;
}

// The keyword text of a language: `gaps` the types whose own text is always a keyword, `gapsIn` the
// [parent, type] pairs where it is under that parent only, `leaves` and `leavesIn` the same for
// leaves no pattern captures, `mixed` the types whose answer depends on more than the parent.
function keywordText(folder, captures) {
  const grammar = JSON.parse(fs.readFileSync(path.join(folder, "src", "grammar.json"), "utf8"));
  const shape = treeShape(folder);
  const captureOf = captureTable(captures);
  const up = nearestCaptures(shape, captureOf);
  const ownText = new Set(Object.entries(grammar.rules).filter(([n, r]) => !n.startsWith("_") && holdsHiddenTokens(r)).map(([n]) => n));
  const result = { gaps: [], gapsIn: [], leaves: [], leavesIn: [], mixed: [] };
  const decide = (type, isLeaf) => {
    const keywordLike = (s) => [...s].every((v) => v === KEYWORD || (!isLeaf && v === ROOT));
    const none = (s) => [...s].every((v) => v === OTHER || (isLeaf && v === ROOT));
    const ps = shape.parents.has(type) ? [...shape.parents.get(type)] : [null];
    const answers = ps.map((p) => [p, up(type, p)]);
    if (answers.every(([, s]) => none(s))) return;
    if (answers.every(([, s]) => keywordLike(s))) {
      (isLeaf ? result.leaves : result.gaps).push(type);
    } else if (answers.every(([, s]) => keywordLike(s) || none(s))) {
      for (const [p, s] of answers) if (keywordLike(s)) (isLeaf ? result.leavesIn : result.gapsIn).push([p, type]);
    } else {
      result.mixed.push(type);
    }
  };
  for (const t of [...ownText].sort()) if (shape.types.includes(t)) decide(t, false);
  const captured = (t) => [...(shape.parents.get(t) || [null])].some((p) => captureOf(t, p));
  for (const t of [...shape.leaves].sort()) if (!ownText.has(t) && !captured(t)) decide(t, true);
  return result;
}

// The node types at a bounded depth: no type that nests in itself (a list, one level per element)
// lies on the way up from them to the root. tree-sitter finds a node's parent from the root down,
// so a lookup of the parent of a child of such a node costs a few steps wherever it is.
function shallowTypes(folder) {
  const { parents, types } = treeShape(folder);
  const ancestors = new Map();
  const above = (type) => {
    if (ancestors.has(type)) return ancestors.get(type);
    const seen = new Set();
    ancestors.set(type, seen);
    const walk = (t) => {
      for (const p of parents.get(t) || []) {
        if (seen.has(p)) continue;
        seen.add(p);
        walk(p);
      }
    };
    walk(type);
    return seen;
  };
  const nests = (type) => above(type).has(type);
  return new Set(types.filter((t) => !nests(t) && ![...above(t)].some(nests)));
}

module.exports = { keywordText, holdsHiddenTokens, shallowTypes };
