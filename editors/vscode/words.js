// The words of the model language, read from the grammar (main/src/grammar.json) and the classes its
// highlights (main/queries/highlights.scm) give the rules: which words begin which statements, which
// are options, built-in functions, constants. The TextMate grammars are written from these lists,
// so that no word is written there by hand.
"use strict";
const fs = require("fs");
const path = require("path");

const root = path.resolve(__dirname, "..", "..");

// A keyword pattern of the grammar ("[sS][tT][oO][cC][hH]_[sS][iI][mM][uU][lL]") as its word, or null.
function patternWord(pattern) {
  if (!/^(?:\[[a-zA-Z][a-zA-Z]\]|[_0-9])+$/.test(pattern)) return null;
  return pattern.replace(/\[([a-zA-Z])[a-zA-Z]\]/g, "$1").toLowerCase();
}

function tokenWord(rule) {
  if (rule.type === "PATTERN") return patternWord(rule.value);
  if (rule.type === "STRING" && /^[A-Za-z_][A-Za-z0-9_]*$/.test(rule.value)) return rule.value.toLowerCase();
  return null;
}

function children(rule) {
  if (Array.isArray(rule.members)) return rule.members;
  return rule.content ? [rule.content] : [];
}

// The node types each capture of a highlights file names on its own: `(type) @capture` and
// `[(type) ...] @capture` (patterns with children are not statements' captures).
function capturedRules(queryFile) {
  const text = fs.readFileSync(queryFile, "utf8").replace(/;.*$/gm, "");
  const classes = new Map();
  for (const m of text.matchAll(/\[\s*((?:\([a-z_0-9]+\)\s*)+)\]\s*@([a-z.]+)/g))
    for (const type of m[1].match(/[a-z_0-9]+/g)) classes.set(type, m[2]);
  for (const m of text.matchAll(/^\(([a-z_0-9]+)\) @([a-z.]+)/gm)) classes.set(m[1], m[2]);
  return classes;
}

class GrammarWords {
  constructor(grammar, classes) {
    this.rules = grammar.rules;
    this.classes = classes;
  }

  // The words reachable from `name` through its symbols, not entering those for which `stop` holds.
  reach(name, stop, out = new Set(), seen = new Set()) {
    if (seen.has(name) || !this.rules[name]) return out;
    seen.add(name);
    const visit = (rule) => {
      const word = tokenWord(rule);
      if (word) out.add(word);
      if (rule.type === "SYMBOL" && !stop(rule.name)) this.reach(rule.name, stop, out, seen);
      children(rule).forEach(visit);
    };
    visit(this.rules[name]);
    return out;
  }

  // The words a rule can begin with (through the symbols it begins with).
  first(name, seen = new Set()) {
    const out = new Set();
    if (seen.has(name) || !this.rules[name]) return out;
    seen.add(name);
    const visit = (rule) => {
      // Returns whether the rule can match nothing (so that what follows it may begin too).
      const word = tokenWord(rule);
      if (word) return out.add(word) && false;
      switch (rule.type) {
        case "SEQ":
          for (const m of rule.members) if (!visit(m)) return false;
          return true;
        case "CHOICE":
          return rule.members.map(visit).some(Boolean);
        case "BLANK":
          return true;
        case "REPEAT":
          visit(rule.content);
          return true;
        case "SYMBOL":
          if (NAMES.includes(rule.name)) return out.add(NAME_FIRST) && false;
          for (const w of this.first(rule.name, seen)) out.add(w);
          return false;
        case "STRING":
        case "PATTERN":
          return false;
        default:
          return rule.content ? visit(rule.content) : false;
      }
    };
    visit(this.rules[name]);
    return out;
  }

  ofClass(cls) {
    return [...this.classes].filter(([, c]) => c === cls).map(([type]) => type);
  }
}

const EXPRESSIONS = ["expression", "model_expression"];
// Rules of names: the keywords they accept are names there.
const NAMES = ["symbol", "identifier", "filename"];
// Declarations whose lists declare names (as the highlights' "Declared names" say).
const DECLARING = ["var", "varexo", "varexo_det", "parameters", "trend_var", "log_trend_var", "model_local_variable"];
const sorted = (set) => [...set].sort();
// Stands in first() for a name a rule may begin with.
const NAME_FIRST = " name";
// The classes of rules made of keywords only that keep their own colour wherever they stand.
const VALUE_CLASSES = ["constant.builtin", "boolean", "type.builtin"];

// The word lists of the model language.
function modelWords() {
  const grammar = JSON.parse(fs.readFileSync(path.join(root, "main", "src", "grammar.json"), "utf8"));
  const classes = capturedRules(path.join(root, "main", "queries", "highlights.scm"));
  const g = new GrammarWords(grammar, classes);
  const statements = [...g.ofClass("keyword"), ...g.ofClass("function.builtin")].filter((t) => t !== "change_type_arg");
  const captured = (name) => classes.has(name) || EXPRESSIONS.includes(name) || NAMES.includes(name);
  const wordsOf = (types) => sorted(new Set(types.flatMap((t) => [...g.reach(t, (n) => captured(n))])));

  const kinds = { blocks: [], declarations: [], commands: [] };
  for (const type of statements) {
    const first = g.first(type);
    const begins = sorted(first).filter((w) => w !== NAME_FIRST);
    if (!begins.length) continue;
    const inner = sorted(g.reach(type, (n) => captured(n) && n !== type));
    const entry = {
      type,
      begins,
      afterName: first.has(NAME_FIRST), // "x.prior(...)" as well as "std(x).prior(...)"
      inner: inner.filter((w) => !begins.includes(w)),
      values: valuesOf(g, type, captured),
      equations: reachesSymbol(grammar, type, "model_expression", classes),
      // Entries such as "y(1:4), e, 2;": a name before "(" there is the name, not a call.
      indexedNames: hasIndexedNames(grammar, type, classes),
      // Commands whose arguments are file names ("vorlasave(out);", "model_comparison m1 m2;").
      fileNames:
        reachesSymbol(grammar, type, "filename", classes) &&
        (inParentheses(grammar.rules[type], "filename") ? "parentheses" : "arguments"),
    };
    if (classes.get(type) === "function.builtin") kinds.commands.push(entry);
    else if (inner.includes("end")) kinds.blocks.push(entry);
    else kinds.declarations.push(entry);
  }
  return {
    ...kinds,
    declaring: DECLARING,
    // Option words and the keyword values of options, but prior shapes ("beta" is a name elsewhere).
    options: wordsOf(g.ofClass("property")).filter((w) => !wordsOf(g.ofClass("type.builtin")).includes(w)),
    // Options whose value is a file name ("datafile = data"): the name is painted as a file name.
    // Options whose value is a prior shape ("shape = beta"): elsewhere "beta" is a name.
    shapeOptions: wordsOf(g.ofClass("property").filter((o) => g.ofClass("type.builtin").some((t) => reachesSymbol(grammar, o, t, classes)))),
    filenameOptions: wordsOf(g.ofClass("property").filter((o) => reachesSymbol(grammar, o, "filename", classes))),
    // Built-in functions of expressions, and of the model's equations (which add steady_state, diff, ...).
    builtinFunctions: functionsOf(g, "expression", captured),
    modelFunctions: functionsOf(g, "model_expression", captured),
    constants: sorted(new Set([...wordsOf(g.ofClass("constant.builtin")), "inf", "nan"])),
    booleans: wordsOf(g.ofClass("boolean")),
    types: wordsOf(g.ofClass("type.builtin")),
  };
}

function functionsOf(g, expression, captured) {
  return sorted(g.reach(expression, (n) => captured(n) && n !== expression)).filter((w) => !["inf", "nan"].includes(w));
}

// The words of the keyword-only rules (constants, booleans, prior shapes) a statement holds, by class.
function valuesOf(g, type, captured) {
  const values = {};
  const seen = new Set();
  const walk = (name) => {
    if (seen.has(name) || !g.rules[name]) return;
    seen.add(name);
    const cls = g.classes.get(name);
    if (VALUE_CLASSES.includes(cls)) {
      values[cls] = sorted(new Set([...(values[cls] || []), ...g.reach(name, () => true)]));
      return;
    }
    if (name !== type && captured(name)) return;
    const visit = (rule) => {
      if (rule.type === "SYMBOL") walk(rule.name);
      children(rule).forEach(visit);
    };
    visit(g.rules[name]);
  };
  walk(type);
  return values;
}

// Whether a rule (not entering expressions or other captured rules) holds a name followed by "(".
function hasIndexedNames(grammar, name, classes) {
  const seen = new Set();
  const walk = (n) => {
    if (seen.has(n) || !grammar.rules[n] || EXPRESSIONS.includes(n) || (n !== name && classes.has(n))) return false;
    seen.add(n);
    const visit = (rule) => {
      if (rule.type === "SYMBOL") return walk(rule.name);
      if (rule.type === "SEQ")
        for (let i = 0; i + 1 < rule.members.length; i++) {
          const [a, b] = [rule.members[i], rule.members[i + 1]];
          if (a.type === "SYMBOL" && a.name === "symbol" && b.type === "STRING" && b.value === "(") return true;
        }
      return children(rule).some(visit);
    };
    return visit(grammar.rules[n]);
  };
  return walk(name);
}

// Whether a rule holds "(" directly followed by the symbol `name`.
function inParentheses(rule, name) {
  if (rule.type === "SEQ" && rule.members.some((m, i) => i > 0 && m.type === "SYMBOL" && m.name === name &&
      rule.members[i - 1].type === "STRING" && rule.members[i - 1].value === "("))
    return true;
  return children(rule).some((c) => inParentheses(c, name));
}

// Whether `target` is reachable from `name` without entering other captured statements.
function reachesSymbol(grammar, name, target, classes) {
  const seen = new Set();
  const walk = (n) => {
    if (n === target) return true;
    if (seen.has(n) || !grammar.rules[n] || (n !== name && classes.has(n))) return false;
    seen.add(n);
    const visit = (rule) => (rule.type === "SYMBOL" && walk(rule.name)) || children(rule).some(visit);
    return visit(grammar.rules[n]);
  };
  return walk(name);
}

// The directive words of the macro language, by the kind of directive.
function macroWords() {
  const grammar = JSON.parse(fs.readFileSync(path.join(root, "macro", "src", "grammar.json"), "utf8"));
  const g = new GrammarWords(grammar, new Map());
  const directives = ["directive_one_line", "for", "if", "ifdef", "ifndef", "elseif_begin", "else_begin"];
  const words = new Set();
  const afterDirective = (rule) => {
    if (rule.type === "SEQ")
      rule.members.forEach((m, i) => {
        const w = tokenWord(m);
        if (w && i > 0 && rule.members[i - 1].type === "STRING" && rule.members[i - 1].value === "@#") words.add(w);
      });
    children(rule).forEach(afterDirective);
  };
  for (const d of directives) if (grammar.rules[d]) afterDirective(grammar.rules[d]);
  // In expressions: "(" WORD ")" is a conversion, WORD "(" a built-in function, other words are
  // keywords ("for", "in", "when").
  const conversions = new Set(), functions = new Set(), others = new Set();
  const visit = (rule, seen) => {
    if (rule.type === "SYMBOL") {
      if (!seen.has(rule.name) && rule.name !== "boolean" && grammar.rules[rule.name]) {
        seen.add(rule.name);
        visit(grammar.rules[rule.name], seen);
      }
      return;
    }
    if (rule.type === "SEQ")
      rule.members.forEach((m, i) => {
        const w = tokenWord(m);
        if (!w) return;
        const before = rule.members[i - 1], after = rule.members[i + 1];
        const isString = (r, v) => r && r.type === "STRING" && r.value === v;
        if (isString(before, "(") && isString(after, ")")) conversions.add(w);
        else if (isString(after, "(")) functions.add(w);
        else others.add(w);
      });
    children(rule).forEach((c) => visit(c, seen));
  };
  visit({ type: "SYMBOL", name: "expr" }, new Set());
  const numberWords = g.reach("number", () => true);
  const directiveWords = sorted(g.reach("directive_one_line", (n) => n === "expr")).filter((w) => !words.has(w) && !numberWords.has(w));
  return {
    directives: sorted(words),
    directiveWords, // "save" in "@#echomacrovars(save)"
    inner: sorted(others),
    conversions: sorted(conversions),
    builtinFunctions: sorted(functions),
    booleans: sorted(g.reach("boolean", () => true)),
    opens: ["for", "if", "ifdef", "ifndef"].filter((w) => words.has(w)),
    middles: ["else", "elseif"].filter((w) => words.has(w)),
    ends: ["endfor", "endif"].filter((w) => words.has(w)),
  };
}

module.exports = { modelWords, macroWords, patternWord };
