#include "names.h"

#include <algorithm>
#include <cstring>

#include "ts_handles.h"

namespace vorlane::lsp {
namespace {

NameKind kind_of_statement(std::string_view type) {
  if (type == "var") return NameKind::endogenous;
  if (type == "varexo") return NameKind::exogenous;
  if (type == "varexo_det") return NameKind::exogenous_deterministic;
  if (type == "parameters") return NameKind::parameter;
  if (type == "trend_var" || type == "log_trend_var") return NameKind::trend;
  if (type == "model_local_variable") return NameKind::local;
  return NameKind::other;
}

bool is_declaration_list(std::string_view type) {
  return type == "symbol_list_with_tex_and_partition" || type == "symbol_list_with_tex";
}

std::string_view text_of(TSNode n, std::string_view text) {
  return text.substr(ts_node_start_byte(n), ts_node_end_byte(n) - ts_node_start_byte(n));
}

// The TeX name and long name that follow a declared symbol in its list.
void read_attributes(TSNode symbol, std::string_view text, Declaration &d) {
  for (TSNode n = ts_node_next_named_sibling(symbol); !ts_node_is_null(n);
       n = ts_node_next_named_sibling(n)) {
    std::string_view type = ts_node_type(n);
    if (type == "symbol" || is_declaration_list(type)) break;
    std::string_view t = text_of(n, text);
    if (!t.empty() && t.front() == '$') d.tex = std::string(t);
    size_t quote = t.find_first_of("'\"");
    if (type.find("long_name") != std::string_view::npos || t.find("long_name") != std::string_view::npos)
      if (quote != std::string_view::npos)
        d.long_name = std::string(t.substr(quote + 1, t.size() - quote - 2));
  }
}

}  // namespace

const char *describe(NameKind kind) {
  switch (kind) {
    case NameKind::endogenous: return "endogenous variable";
    case NameKind::exogenous: return "exogenous variable";
    case NameKind::exogenous_deterministic: return "deterministic exogenous variable";
    case NameKind::parameter: return "parameter";
    case NameKind::trend: return "trend variable";
    case NameKind::local: return "model-local variable";
    case NameKind::other: break;
  }
  return "name";
}

TreeNameIndex::TreeNameIndex(TSNode root, std::string_view text) : text_(text) {
  // The statement (top-level or block element) around the node being visited.
  std::vector<TSNode> statements;
  for_each_node(root, [&](TSNode node) {
    std::string_view type = ts_node_type(node);
    if (type == "symbol") {
      TSNode parent = ts_node_parent(node);
      std::string_view parent_type = ts_node_type(parent);
      bool declared = is_declaration_list(parent_type) || parent_type == "model_local_variable_definition";
      symbols_.push_back({ts_node_start_byte(node), ts_node_end_byte(node), declared});
      if (declared) {
        TSNode statement = parent;
        while (!ts_node_is_null(statement) && is_declaration_list(ts_node_type(statement)))
          statement = ts_node_parent(statement);
        NameKind kind = parent_type == "model_local_variable_definition"
                            ? NameKind::local
                            : kind_of_statement(ts_node_type(statement));
        // A model-local name belongs to its model block.
        if (kind == NameKind::local)
          while (!ts_node_is_null(ts_node_parent(statement)) &&
                 std::strcmp(ts_node_type(ts_node_parent(statement)), "statement") != 0)
            statement = ts_node_parent(statement);
        Declaration d{std::string(text_of(node, text)),
                      kind,
                      ts_node_start_byte(node),
                      ts_node_end_byte(node),
                      ts_node_start_byte(statement),
                      ts_node_end_byte(statement),
                      {},
                      {}};
        read_attributes(node, text, d);
        declarations_.push_back(std::move(d));
      }
      return false;
    }
    return true;
  });
}

const Declaration *TreeNameIndex::find(std::string_view name) const {
  for (const Declaration &d : declarations_)
    if (d.name == name) return &d;
  return nullptr;
}

std::vector<NameUse> TreeNameIndex::uses(std::string_view name) const {
  std::vector<NameUse> out;
  for (const NameUse &u : symbols_)
    if (text_.substr(u.start, u.end - u.start) == name) out.push_back(u);
  return out;
}

NameUse TreeNameIndex::name_at(uint32_t at) const {
  auto it = std::upper_bound(symbols_.begin(), symbols_.end(), at,
                             [](uint32_t byte, const NameUse &u) { return byte < u.start; });
  if (it == symbols_.begin()) return {0, 0, false};
  --it;
  if (at <= it->end) return *it;
  return {0, 0, false};
}

}  // namespace vorlane::lsp
