// The TextMate scope of each class of the tree-sitter highlights (the capture names of
// main/queries/highlights.scm and macro/queries/highlights.scm): the grammars paint with these
// scopes, and the agreement measure reads a cell's class back from them. Themes colour the first
// parts (keyword, support.function, variable, constant.numeric, string, comment, ...).
"use strict";

const CLASS_SCOPES = {
  keyword: "keyword.other.vorlane",
  "function.builtin": "support.function.builtin.vorlane",
  function: "entity.name.function.vorlane",
  property: "variable.other.property.vorlane",
  variable: "variable.other.vorlane",
  "variable.parameter": "variable.parameter.vorlane",
  module: "entity.name.namespace.vorlane",
  number: "constant.numeric.vorlane",
  boolean: "constant.language.boolean.vorlane",
  "constant.builtin": "constant.language.vorlane",
  "type.builtin": "support.type.vorlane",
  string: "string.quoted.vorlane",
  "string.special": "string.other.vorlane",
  "string.special.symbol": "string.other.tex.vorlane",
  comment: "comment.vorlane",
  operator: "keyword.operator.vorlane",
  "punctuation.bracket": "punctuation.bracket.vorlane",
  "punctuation.delimiter": "punctuation.separator.vorlane",
  "punctuation.special": "punctuation.special.vorlane",
};

// The class of a token from its scopes, innermost first; "" where no scope of ours names one.
function classOfScopes(scopes) {
  for (let i = scopes.length - 1; i >= 0; i--)
    for (const [cls, scope] of Object.entries(CLASS_SCOPES)) if (scopes[i] === scope) return cls;
  return "";
}

module.exports = { CLASS_SCOPES, classOfScopes };
