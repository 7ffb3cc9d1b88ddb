// The editor features of one document, as the protocol's JSON values.
#pragma once

#include <nlohmann/json.hpp>

#include "completion.h"
#include "document.h"
#include "expansion.h"
#include "names.h"

namespace vorlane::lsp {

using nlohmann::json;

json position_json(LinePosition p);
json range_json(const Document &doc, uint32_t start, uint32_t end, PositionEncoding e);

// Syntax errors of the model tree (and of the macro tree, for a macro file), with the text that
// mends a missing token ("insert") or replaces a misspelt word ("replace") in the diagnostic's
// data, and their notes as related information in document `uri`.
json syntax_diagnostics(const Document &doc, const std::string &uri, PositionEncoding e);

// Quick fixes for the diagnostics of `context` that carry a mending text.
json code_actions(const std::string &uri, const json &context);

json folding_ranges(const Document &doc);

// An outline: every top-level statement, declarations with their names below them, as JSON text.
std::string document_symbols(const Document &doc, const NameIndex &names, PositionEncoding e);

// Hover text as Markdown or as plain text, whichever the client reads.
struct Markup {
  bool markdown;
  std::string strong(const std::string &s) const { return markdown ? "**" + s + "**" : s; }
  std::string code(const std::string &s) const { return markdown ? "`" + s + "`" : s; }
  // Text in which words stand between backticks, as code.
  std::string text(std::string s) const {
    if (!markdown) std::erase(s, '`');
    return s;
  }
  std::string paragraph() const { return markdown ? "\n\n" : "\n"; }
};

// What the word at `byte` is: a declared name (its kind, where it is declared: in the document or
// in a file of `expansion`), an option (its command and the value it takes) or a keyword. Null
// when there is nothing to say.
json hover(const Document &doc, uint32_t byte, const NameIndex &names, const Expansion *expansion,
           const Completer &completer, PositionEncoding e, bool markdown);

// Completion items, with snippets if the client takes them, as JSON text.
std::string completion_items(const Document &doc, uint32_t byte, const NameIndex &names,
                             const Completer &completer, bool snippets);

}  // namespace vorlane::lsp
