// Equation tags: the bind and relax versions of an equation in pairs, of constraints that exist;
// model_remove and model_replace selecting equations that exist; equation names given once; the
// names of mcp conditions declared.
#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <unordered_map>

#include "reporter.h"
#include "suggest.h"

namespace vorlane::checks {

using index::kNone;

namespace {

const index::Tag *tag_named(const index::Equation &e, std::string_view name) {
  for (const index::Tag &t : e.tags)
    if (t.name == name) return &t;
  return nullptr;
}

// The range of a tag's quoted value: the tag ends with it.
index::Range value_range(const index::Tag &t) {
  index::Range at = t.range;
  uint32_t length = static_cast<uint32_t>(t.value.size()) + 2;
  if (at.end_byte - at.start_byte < length || at.end.row != at.start.row) return at;
  at.start_byte = at.end_byte - length;
  at.start = {at.end.row, at.end.column - length};
  return at;
}

std::string equation_label(std::string_view name) {
  return name.empty() ? "an equation" : "equation '" + std::string(name) + "'";
}

// Each bind version with its relax version, of a constraint that occbin_constraints defines.
void check_regimes(Reporter &r) {
  const index::Index &ix = r.index();
  std::vector<std::string_view> constraints;
  for (const index::Constraint &c : ix.constraints) constraints.push_back(c.name);
  // (dimension, constraint, name tag) -> the bind and the relax version.
  std::map<std::tuple<std::string, std::string, std::string>,
           std::pair<const index::Tag *, const index::Tag *>>
      pairs;
  for (const index::Equation &e : ix.equations) {
    if (e.removed) continue;
    for (int side = 0; side < 2; ++side) {
      const index::Tag *t = tag_named(e, side == 0 ? "bind" : "relax");
      if (!t) continue;
      auto &pair = pairs[{e.heterogeneity, t->value, std::string(e.tag("name"))}];
      (side == 0 ? pair.first : pair.second) = t;
      if (std::find(constraints.begin(), constraints.end(), t->value) != constraints.end()) continue;
      r.report("regime-tags",
               "no occbin_constraints block defines a constraint '" + t->value + "'" +
                   did_you_mean(t->value, constraints) + ": correct the name or define it with name '" +
                   t->value + "'; bind ...; relax ...;",
               value_range(*t));
    }
  }
  for (const auto &[key, pair] : pairs) {
    const auto &[dimension, constraint, name] = key;
    // A constraint no block defines has its own finding above.
    bool defined = std::find(constraints.begin(), constraints.end(), constraint) != constraints.end();
    if ((pair.first && pair.second) || !defined) continue;
    bool bind = pair.first != nullptr;
    std::string missing = bind ? "relax" : "bind";
    r.report("regime-tags",
             equation_label(name) + " has a " + (bind ? "bind" : "relax") + " version for constraint '" +
                 constraint + "' but no " + missing +
                 " version: add the equation as it holds when the constraint " +
                 (bind ? "is slack" : "binds") + ", tagged " + missing + " = '" + constraint + "'",
             bind ? pair.first->range : pair.second->range);
  }
}

// model_remove and model_replace name equations by their tags: a tag no earlier equation has
// selects nothing, and model_replace then adds its equations instead of replacing one.
void check_selectors(Reporter &r) {
  const index::Index &ix = r.index();
  for (const index::Selector &s : ix.selectors) {
    if (s.matched) continue;
    std::vector<std::string_view> values;
    for (const index::Equation &e : ix.equations)
      if (e.statement_index < s.statement_index)
        for (const index::Tag &t : e.tags)
          if (t.name == s.tag) values.push_back(t.value);
    std::string statement =
        s.statement_index < ix.statements.size() ? ix.statements[s.statement_index].type : "";
    std::string what = s.tag == "name" ? "'" + s.value + "'" : s.tag + " = '" + s.value + "'";
    r.report("unmatched-selection",
             "no equation before this " + statement + " has the tag " + what + did_you_mean(s.value, values) +
                 ": correct the tag, or tag the equation it means",
             s.range);
  }
}

// A name tag given to two equations of one model.
void check_equation_names(Reporter &r) {
  const index::Index &ix = r.index();
  std::unordered_map<std::string, const index::Equation *> first;  // dimension and name -> equation
  for (const index::Equation &e : ix.equations) {
    const index::Tag *t = tag_named(e, "name");
    if (e.removed || !t || tag_named(e, "bind") || tag_named(e, "relax") || tag_named(e, "static") ||
        tag_named(e, "dynamic"))
      continue;
    auto [it, inserted] = first.emplace(e.heterogeneity + '\n' + t->value, &e);
    if (inserted) continue;
    r.report("equation-tags",
             "two equations are named '" + t->value + "' (the first on line " +
                 std::to_string(it->second->range.start.row + 1) +
                 "): give each its own name, as model_replace and the output tell them apart by it",
             value_range(*t));
  }
}

bool is_name_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names in an mcp condition ('i > -i_bar') are model names.
void check_mcp_names(Reporter &r) {
  const index::Index &ix = r.index();
  for (const index::Equation &e : ix.equations) {
    const index::Tag *t = tag_named(e, "mcp");
    if (!t) continue;
    index::Range value = value_range(*t);
    const std::string &text = t->value;
    for (size_t i = 0; i < text.size();) {
      if (!is_name_start(text[i]) || (i > 0 && (is_name_char(text[i - 1]) || text[i - 1] == '.'))) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && is_name_char(text[end])) ++end;
      std::string name = text.substr(i, end - i);
      size_t after = text.find_first_not_of(' ', end);
      bool function = after != std::string::npos && text[after] == '(';  // log(2), exp(x)
      if (!function && ix.declaration_of(name) == kNone && value.start.row == value.end.row) {
        index::Range at = value;
        at.start_byte += static_cast<uint32_t>(i + 1), at.start.column += static_cast<uint32_t>(i + 1);
        at.end_byte = at.start_byte + static_cast<uint32_t>(end - i);
        at.end = {at.start.row, at.start.column + static_cast<uint32_t>(end - i)};
        r.report(
            "equation-tags",
            "the mcp condition names '" + name + "', which is not declared: name a variable of the model",
            at);
      }
      i = end;
    }
  }
}

}  // namespace

void check_tags(Reporter &r) {
  check_regimes(r);
  check_selectors(r);
  check_equation_names(r);
  check_mcp_names(r);
}

}  // namespace vorlane::checks
