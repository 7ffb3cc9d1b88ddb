// The outline (textDocument/documentSymbol): every top-level statement under the words it is
// written with, the names it declares and the equations of a model block below it.
#include <algorithm>
#include <cstring>

#include "document_features.h"
#include "json_text.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane::lsp {
namespace {

// The protocol's symbol kinds used here.
enum SymbolKind {
  kModule = 2,
  kNamespace = 3,
  kProperty = 7,
  kField = 8,
  kFunction = 12,
  kVariable = 13,
  kConstant = 14,
  kEvent = 24,
  kOperator = 25,
};

// Longer texts (an equation without a name tag) are cut here.
constexpr size_t kLongestName = 60;

int kind_of_name(NameKind k) {
  switch (k) {
    case NameKind::parameter: return kConstant;
    case NameKind::exogenous:
    case NameKind::exogenous_deterministic: return kEvent;
    default: return kVariable;
  }
}

std::string_view text_of(const Document &doc, uint32_t start, uint32_t end) {
  return std::string_view(doc.text()).substr(start, end - start);
}

// Text as one line: runs of blanks and line breaks as one space, cut after kLongestName bytes.
std::string one_line(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
    if (out.size() > kLongestName) {
      out.resize(kLongestName);
      return out + "...";
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The end of a dotted head at `at` ("rho.early.prior", "std(e).subsamples", "corr(e, u).prior"):
// names, each maybe with a bracketed argument list, joined by dots; `at` itself when the text
// there has no dot.
size_t dotted_head_end(std::string_view text, size_t at) {
  size_t end = at, i = at;
  for (;;) {
    while (i < text.size() && is_word_byte(text[i])) ++i;
    if (i < text.size() && text[i] == '(') {
      size_t close = text.find(')', i);
      if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != '.') return end;
      i = close + 1;
    }
    if (i >= text.size() || text[i] != '.') return end;
    end = ++i;
    while (end < text.size() && is_word_byte(text[end])) ++end;
  }
}

// What a dotted statement is called: its head, and what it is set to ("rho.late.options =
// rho.early.options"); empty for a statement that does not begin so.
std::string dotted_name(std::string_view statement) {
  size_t head = dotted_head_end(statement, 0);
  if (head == 0) return {};
  size_t at = head;
  while (at < statement.size() && std::isspace(static_cast<unsigned char>(statement[at]))) ++at;
  if (at < statement.size() && statement[at] == '=') {
    size_t semicolon = statement.find(';', at);
    return one_line(statement.substr(0, semicolon));
  }
  return one_line(statement.substr(0, head));
}

// What an equation is called: the value of its name tag, else its text without the tags.
std::string equation_name(const Document &doc, TSNode equation) {
  uint32_t start = ts_node_start_byte(equation), end = ts_node_end_byte(equation);
  std::string name;
  for_each_child(equation, [&](TSNode child) {
    if (std::strcmp(ts_node_type(child), "tag_pair_list") != 0) return true;
    start = ts_node_end_byte(child);
    for_each_child(child, [&](TSNode pair) {
      TSNode key = ts_node_named_child(pair, 0), value = ts_node_named_child(pair, 1);
      if (ts_node_is_null(key) || ts_node_is_null(value) ||
          lower_case(text_of(doc, ts_node_start_byte(key), ts_node_end_byte(key))) != "name")
        return true;
      std::string_view quoted = text_of(doc, ts_node_start_byte(value), ts_node_end_byte(value));
      if (quoted.size() >= 2) name = one_line(quoted.substr(1, quoted.size() - 2));
      return name.empty();
    });
    return true;
  });
  if (!name.empty()) return name;
  std::string_view text = text_of(doc, start, end);
  // Past the tags' closing bracket; without the closing semicolon.
  size_t from = text.find_first_not_of(" \t\r\n]");
  text = text.substr(from == std::string_view::npos ? text.size() : from);
  if (!text.empty() && text.back() == ';') text.remove_suffix(1);
  return one_line(text);
}

json symbol_json(const Document &doc, const std::string &name, int kind, uint32_t start, uint32_t end,
                 uint32_t name_end, PositionEncoding e) {
  return {{"name", name},
          {"kind", kind},
          {"range", range_json(doc, start, end, e)},
          {"selectionRange", range_json(doc, start, std::min(end, name_end), e)}};
}

// The equations of a model block, in source order (the equation lists nest one level per equation:
// walked, not recursed).
void add_equations(const Document &doc, TSNode block, PositionEncoding e,
                   std::vector<std::pair<uint32_t, json>> &out) {
  for_each_node(block, [&](TSNode node) {
    const char *type = ts_node_type(node);
    if (std::strcmp(type, "model_equation") == 0) {
      uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
      out.emplace_back(start, symbol_json(doc, equation_name(doc, node), kOperator, start, end, end, e));
      return false;
    }
    return ts_node_eq(node, block) || std::strcmp(type, "model_equation_list") == 0;
  });
}

// The declarations of a statement, each place once and under its text as written (a loop's
// "omega_@{co}", whose names are in the detail).
void add_declarations(const Document &doc, const std::vector<const Declaration *> &by_place, uint32_t start,
                      uint32_t end, PositionEncoding e, std::vector<std::pair<uint32_t, json>> &out) {
  auto it = std::lower_bound(by_place.begin(), by_place.end(), start,
                             [](const Declaration *d, uint32_t byte) { return d->start < byte; });
  while (it != by_place.end() && (*it)->start < end) {
    const Declaration &d = **it;
    std::string names;
    auto same_place = it;
    for (; same_place != by_place.end() && (*same_place)->start == d.start && (*same_place)->end == d.end;
         ++same_place)
      names += (names.empty() ? "" : ", ") + (*same_place)->name;
    std::string written(text_of(doc, d.start, d.end));
    json symbol = symbol_json(doc, written, kind_of_name(d.kind), d.start, d.end, d.end, e);
    symbol["detail"] = std::string(describe(d.kind)) + (names == written ? "" : ": " + names);
    if (d.statement_start >= start && d.statement_end <= end) out.emplace_back(d.start, std::move(symbol));
    it = same_place;
  }
}

// The name and kind of a top-level statement: the declared names' statement, the name a value is
// assigned to, a dotted statement as written, else the command or block by its first word.
std::pair<std::string, int> statement_name(const Document &doc, TSNode statement, TSNode inner) {
  std::string_view type = ts_node_type(inner);
  std::string_view text = text_of(doc, ts_node_start_byte(statement), ts_node_end_byte(statement));
  size_t word = 0;
  while (word < text.size() && is_word_byte(text[word])) ++word;
  if (declares_names(type)) return {std::string(text.substr(0, word)), kNamespace};
  if (type == "init_param") {
    TSNode target = ts_node_named_child(inner, 0);
    return {std::string(text_of(doc, ts_node_start_byte(target), ts_node_end_byte(target))), kField};
  }
  if (std::string dotted = dotted_name(text); !dotted.empty()) return {dotted, kProperty};
  bool is_block = ts_node_end_point(statement).row > ts_node_start_point(statement).row;
  return {word > 0 ? std::string(text.substr(0, word)) : one_line(text), is_block ? kModule : kFunction};
}

}  // namespace

std::string document_symbols(const Document &doc, const NameIndex &names, PositionEncoding e) {
  // Each symbol is written out as soon as it is made: an outline of a large file would otherwise be
  // a tree of a hundred thousand small allocations, all freed together after the answer.
  std::string out = "[";
  // In a macro file the declarations come in the expansion's order: a loop's lie apart.
  std::vector<const Declaration *> by_place;
  for (const Declaration &d : names.declarations()) by_place.push_back(&d);
  std::stable_sort(by_place.begin(), by_place.end(),
                   [](const Declaration *a, const Declaration *b) { return a->start < b->start; });
  for_each_child(doc.root(), [&](TSNode statement) {
    TSNode inner = ts_node_named_child(statement, 0);
    if (std::strcmp(ts_node_type(statement), "statement") != 0 || ts_node_is_null(inner)) return true;
    uint32_t start = ts_node_start_byte(statement), end = ts_node_end_byte(statement);
    auto [name, kind] = statement_name(doc, statement, inner);
    // The name is selected where it is written as it is shown, else the first word.
    std::string_view text = text_of(doc, start, end);
    size_t shown = name.size();
    if (!text.starts_with(name))
      for (shown = 0; shown < text.size() && is_word_byte(text[shown]);) ++shown;
    json symbol = symbol_json(doc, name, kind, start, end, start + static_cast<uint32_t>(shown), e);
    std::vector<std::pair<uint32_t, json>> children;
    add_declarations(doc, by_place, start, end, e, children);
    if (std::strcmp(ts_node_type(inner), "model") == 0) add_equations(doc, inner, e, children);
    std::stable_sort(children.begin(), children.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    if (!children.empty()) {
      json list = json::array();
      for (auto &[at, child] : children) list.push_back(std::move(child));
      symbol["children"] = std::move(list);
    }
    if (out.size() > 1) out += ',';
    out += symbol.dump(-1, ' ', false, json::error_handler_t::replace);
    return true;
  });
  return out += ']';
}

}  // namespace vorlane::lsp
