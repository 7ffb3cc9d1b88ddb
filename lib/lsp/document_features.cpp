#include "document_features.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "diagnostics.h"
#include "json_text.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane::lsp {

json position_json(LinePosition p) { return {{"line", p.line}, {"character", p.character}}; }

namespace {

void add_diagnostics(const Document &doc, const std::string &uri, std::vector<Diagnostic> diagnostics,
                     PositionEncoding e, json &out) {
  for (const Diagnostic &d : diagnostics) {
    // An ERROR node over a long stretch is shown on its first line only.
    uint32_t end = std::min(d.end_byte, doc.lines().line_end(doc.lines().line_of(d.byte)));
    json item = {{"range", range_json(doc, d.byte, std::max(end, d.byte), e)},
                 {"severity", d.severity == Severity::kNote      ? 3
                              : d.severity == Severity::kWarning ? 2
                                                                 : 1},
                 {"source", "vorlane"},
                 {"message", d.message}};
    if (!d.insert.empty()) item["data"] = {{"insert", d.insert}};
    if (!d.replace.empty()) item["data"] = {{"replace", d.replace}};
    // The notes point into the same text: "where the block was opened".
    json related = json::array();
    for (const DiagnosticNote &note : d.notes)
      if (note.byte != DiagnosticNote::kNoByte)
        related.push_back({{"location", {{"uri", uri}, {"range", range_json(doc, note.byte, note.byte, e)}}},
                           {"message", note.message}});
    if (!related.empty()) item["relatedInformation"] = std::move(related);
    out.push_back(std::move(item));
  }
}

}  // namespace

json range_json(const Document &doc, uint32_t start, uint32_t end, PositionEncoding e) {
  return {{"start", position_json(doc.position_of(start, e))},
          {"end", position_json(doc.position_of(end, e))}};
}

json syntax_diagnostics(const Document &doc, const std::string &uri, PositionEncoding e) {
  json out = json::array();
  if (doc.is_macro_file()) {
    // A macro file's model errors are those of its expansion, found with the checks (check_worker).
    add_diagnostics(doc, uri, collect_diagnostics(ts_tree_root_node(doc.macro_tree()), doc.text()), e, out);
    return out;
  }
  add_diagnostics(doc, uri, collect_diagnostics(doc.root(), doc.text()), e, out);
  // The near misses of statement keywords among the host lines.
  add_diagnostics(doc, uri, host_line_warnings(ts_tree_language(doc.tree()), doc.text(), doc.host_lines()), e,
                  out);
  return out;
}

// Works from the client's copy of the diagnostics alone. A context of another shape gives an empty
// list, and an unsuitable diagnostic is skipped without affecting the others.
json code_actions(const std::string &uri, const json &context) {
  json actions = json::array();
  if (!context.is_object() || !context.contains("diagnostics") || !context.at("diagnostics").is_array())
    return actions;
  for (const json &d : context.at("diagnostics")) {
    // Only what this server put there is trusted: a range with a start, and a mending text.
    if (!d.is_object() || !d.contains("data") || !d.at("data").is_object() || !d.contains("range") ||
        !d.at("range").is_object() || !d.at("range").contains("start"))
      continue;
    const json &data = d.at("data");
    const json &range = d.at("range");
    json edit;
    std::string title;
    if (data.contains("insert") && data.at("insert").is_string()) {
      // An insertion is an edit with an empty range, so the start serves as both ends. A
      // diagnostic at characters 5 to 9 with the text ";" gives an edit from 5 to 5 and leaves the
      // marked text in place.
      edit = {{"range", {{"start", range.at("start")}, {"end", range.at("start")}}},
              {"newText", data.at("insert")}};
      title = "Insert '" + data.at("insert").get<std::string>() + "'";
    } else if (data.contains("replace") && data.at("replace").is_string() && range.contains("end")) {
      // A replacement covers the whole marked range, which is why this branch also asks for an
      // end.
      edit = {{"range", range}, {"newText", data.at("replace")}};
      title = "Change to '" + data.at("replace").get<std::string>() + "'";
    } else {
      continue;
    }
    actions.push_back({{"title", title},
                       {"kind", "quickfix"},
                       {"diagnostics", json::array({d})},
                       {"isPreferred", true},
                       {"edit", {{"changes", {{uri, json::array({edit})}}}}}});
  }
  return actions;
}

// Runs each grammar's fold query over its tree. Rows count from zero in both the tree and the
// protocol, so they are passed on unchanged.
json folding_ranges(const Document &doc) {
  json out = json::array();
  auto add = [&](const Grammar &g, TSTree *tree) {
    QueryCursorHandle cursor(ts_query_cursor_new());
    ts_query_cursor_exec(cursor.get(), g.folds.get(), ts_tree_root_node(tree));
    TSQueryMatch match;
    while (ts_query_cursor_next_match(cursor.get(), &match)) {
      for (uint16_t i = 0; i < match.capture_count; ++i) {
        TSNode n = match.captures[i].node;
        uint32_t first = ts_node_start_point(n).row, last = ts_node_end_point(n).row;
        // A node within one row has nothing to fold; one from row 4 to row 7 gives startLine 4 and
        // endLine 7.
        if (last > first) {
          json r = {{"startLine", first}, {"endLine", last}};
          if (std::strcmp(ts_node_type(n), "block_comment") == 0) r["kind"] = "comment";
          out.push_back(std::move(r));
        }
      }
    }
  };
  add(doc.grammars().model, doc.tree());
  if (doc.is_macro_file()) add(doc.grammars().macro, doc.macro_tree());
  return out;
}

namespace {

// What the name `name` is, as hover says it: its kind and where it is declared, in the document or
// in a file the expansion included.
std::string describe_name(const Document &doc, const std::string &name, const NameIndex &names,
                          const Expansion *expansion, const Markup &m, PositionEncoding e) {
  const Declaration *d = declaration_of(names, name);
  if (!d) return m.strong(name) + ": not declared";
  std::string out = m.strong(name) + ": " + describe(d->kind);
  if (d->file == 0) {
    out += ", declared on line " + std::to_string(doc.position_of(d->start, e).line + 1);
  } else if (d->positioned && expansion && d->file < expansion->result.files().size()) {
    out += ", declared on line " + std::to_string(expansion->result.map.physical_line(d->file, d->start)) +
           " of " + expansion->result.files()[d->file].path;
  }
  if (!d->tex.empty()) out += m.paragraph() + "TeX: " + m.code(d->tex);
  if (!d->long_name.empty()) out += m.paragraph() + "Long name: " + d->long_name;
  return out;
}

// What the keyword or option word `word` is where the parser stands at `start`; empty when the
// word is neither there.
std::string describe_word(const Document &doc, uint32_t start, const std::string &word,
                          const Completer &completer, const Markup &m) {
  CursorTokens c = completer.tokens_at(doc, start);
  std::string wanted = lower_case(word);
  const bool macro = c.language == doc.grammars().macro.language;
  const Grammar &g = macro ? doc.grammars().macro : doc.grammars().model;
  for (TSSymbol symbol : c.tokens) {
    const std::string *w = g.keywords->word_of(symbol);
    if (!w || *w != wanted) continue;
    std::vector<TSSymbol> values;
    for (TSStateId state : c.states)
      if (values.empty() && !macro) values = completer.value_tokens(state, symbol);
    bool option = !values.empty() || std::strncmp(ts_language_symbol_name(c.language, symbol), "o_", 2) == 0;
    std::string out = m.strong(wanted) + ": " + (option ? "option" : "keyword");
    if (option && !c.command.empty()) out += " of " + m.code(c.command);
    if (!values.empty())
      out += "; takes " + m.text(completer.value_text(values).phrase);
    else if (option)
      out += "; takes no value";
    return out;
  }
  return {};
}

}  // namespace

json hover(const Document &doc, uint32_t byte, const NameIndex &names, const Expansion *expansion,
           const Completer &completer, PositionEncoding e, bool markdown) {
  const std::string &text = doc.text();
  uint32_t start = byte, end = byte;
  while (start > 0 && is_word_byte(text[start - 1])) --start;
  while (end < text.size() && is_word_byte(text[end])) ++end;
  if (start == end) return nullptr;
  const Markup m{markdown};
  std::string value;
  NameUse use = names.name_at(start);
  // The names the expansion made there: the word itself, or one per iteration of a loop.
  std::vector<std::string> made = use.start == start ? names.names_at(start) : std::vector<std::string>();
  if (!made.empty()) {
    constexpr size_t kShown = 8;
    for (size_t i = 0; i < made.size() && i < kShown; ++i) {
      if (!value.empty()) value += m.paragraph();
      value += describe_name(doc, made[i], names, expansion, m, e);
    }
    if (made.size() > kShown)
      value += m.paragraph() + "and " + std::to_string(made.size() - kShown) + " more";
  } else {
    value = describe_word(doc, start, text.substr(start, end - start), completer, m);
  }
  if (value.empty()) return nullptr;
  return {{"contents", {{"kind", markdown ? "markdown" : "plaintext"}, {"value", value}}},
          {"range", range_json(doc, start, end, e)}};
}

std::string completion_items(const Document &doc, uint32_t byte, const NameIndex &names,
                             const Completer &completer, bool snippets) {
  // Enough for a menu; a longer list (every name of a large model) costs more to send and read than
  // the editor's next request, made as the user types, which narrows it.
  constexpr size_t kMaxItems = 100;
  // The client's position may lie past the end; clamping keeps the substring below within the
  // text.
  byte = std::min<uint32_t>(byte, static_cast<uint32_t>(doc.text().size()));
  uint32_t word = word_start_before(doc.text(), byte);
  bool cut = false;
  // Only the part of the word left of the cursor filters the items. If `cut` is set, isIncomplete
  // tells the client to ask again as the user types rather than filter this partial list itself.
  std::vector<CompletionItem> found =
      matching_items(completer.complete(doc, byte, names),
                     std::string_view(doc.text()).substr(word, byte - word), kMaxItems, cut);
  std::string out = cut ? R"({"isIncomplete":true,"items":[)" : R"({"isIncomplete":false,"items":[)";
  for (const CompletionItem &item : found) {
    // Keyword, Property, EnumMember, Variable, Keyword
    static const char *const kinds[] = {"14", "10", "20", "6", "14"};
    // Only what differs from the protocol's defaults: the label is the text to insert, as plain text.
    if (&item != &found.front()) out += ',';
    out += R"({"label":)";
    append_json_string(out, item.label);
    out += R"(,"kind":)";
    // The enum's value is the index, so the table must keep the order of the item kinds and gain
    // an entry with each new one.
    out += kinds[static_cast<int>(item.kind)];
    if (!item.detail.empty()) {
      out += R"(,"detail":)";
      append_json_string(out, item.detail);
    }
    // A snippet takes precedence over the plain text, and format 2 makes the editor interpret its
    // placeholders. Without either field the editor inserts the label.
    if (snippets && !item.snippet.empty()) {
      out += R"(,"insertText":)";
      append_json_string(out, item.snippet);
      out += R"(,"insertTextFormat":2)";
    } else if (item.insert != item.label) {
      out += R"(,"insertText":)";
      append_json_string(out, item.insert);
    }
    out += '}';
  }
  return out += "]}";
}

}  // namespace vorlane::lsp
