// One equation per endogenous variable, for the aggregate model and for each heterogeneity
// dimension's block; the static and the dynamic model apart; the bind and relax versions of one
// equation counted once; with a planner, one equation per instrument left to it.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Role;

namespace {

// Equations counted per model: an equation tagged [static] is in the static model only, one tagged
// [dynamic] in the dynamic model only; the bind and relax versions of one equation are one.
struct Block {
  size_t static_equations = 0, dynamic_equations = 0;
  std::set<std::tuple<std::string, std::string>> regime_pairs;  // (constraint, name tag)
  std::vector<int32_t> endogenous;
  index::Range first_model;  // the statement of the first equation (its own range inside broken text)
  bool seen = false;
};

// Joins names with commas and stops after `limit`. With 12 names and the default limit it prints
// the first 10 and then ", ... (12 in all)"; with exactly 10 there is no suffix.
std::string list(const index::Index &ix, const std::vector<int32_t> &names, size_t limit = 10) {
  std::string out;
  for (size_t i = 0; i < names.size() && i < limit; ++i)
    out += (i ? ", " : "") + ix.declarations[names[i]].name;
  if (names.size() > limit) out += ", ... (" + std::to_string(names.size()) + " in all)";
  return out;
}

std::string counted(size_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

bool has_tag(const index::Equation &e, std::string_view name) {
  return std::any_of(e.tags.begin(), e.tags.end(), [&](const index::Tag &t) { return t.name == name; });
}

// The constraint of a bind or relax version, empty for an equation of every regime.
std::string_view regime_constraint(const index::Equation &e) {
  std::string_view bind = e.tag("bind");
  return bind.empty() ? e.tag("relax") : bind;
}

void count(Block &b, const index::Equation &e) {
  if (std::string_view c = regime_constraint(e); !c.empty()) {
    if (b.regime_pairs.emplace(std::string(c), std::string(e.tag("name"))).second)
      ++b.static_equations, ++b.dynamic_equations;
    return;
  }
  bool only_static = has_tag(e, "static"), only_dynamic = has_tag(e, "dynamic");
  if (!only_dynamic) ++b.static_equations;
  if (!only_static) ++b.dynamic_equations;
}

std::map<std::string, Block> blocks_of(const index::Index &ix) {
  std::map<std::string, Block> blocks;
  for (const index::Equation &e : ix.equations) {
    Block &b = blocks[e.heterogeneity];
    if (!b.seen) {
      // An equation inside text that did not parse may stand in no statement.
      b.first_model =
          e.statement_index < ix.statements.size() ? ix.statements[e.statement_index].range : e.range;
      b.seen = true;
    }
    if (!e.removed) count(b, e);
  }
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    const index::Declaration &decl = ix.declarations[i];
    if (decl.duplicate || ix.removed(d) || ix.final_kind(d) != Kind::endogenous) continue;
    if (auto it = blocks.find(decl.heterogeneity); it != blocks.end()) it->second.endogenous.push_back(d);
  }
  return blocks;
}

std::vector<bool> in_some_equation(const index::Index &ix) {
  std::vector<bool> in_equation(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration == kNone || u.role != Role::equation) continue;
    if (!ix.equations[u.equation].removed) in_equation[u.declaration] = true;
  }
  return in_equation;
}

// How many instruments the planner is given (instruments = (...), in any of the policy commands),
// -1 when none is named.
int64_t instruments(const index::Index &ix) {
  std::set<std::string_view> names;
  for (const index::Use &u : ix.uses)
    if (u.role == Role::option && u.list_owner && std::string_view(u.list_owner) == "o_instruments")
      names.insert(u.name);
  return names.empty() ? -1 : static_cast<int64_t>(names.size());
}

// What a model of `equations` equations for `variables` variables lacks, or empty if nothing.
std::string shortfall(const index::Index &ix, size_t equations, size_t variables,
                      int64_t planner_instruments) {
  std::string has =
      " has " + counted(equations, "equation") + " for " + counted(variables, "endogenous variable");
  if (!ix.optimal_policy) {
    if (equations == variables) return {};
    return has + ": " +
           (equations < variables ? "add equations or remove variables"
                                  : "remove equations or declare variables");
  }
  if (planner_instruments < 0) {
    if (equations < variables) return {};
    return has +
           ": the planner sets at least one instrument, so the model needs fewer equations than "
           "variables; remove an equation or name the instruments with instruments = (...)";
  }
  size_t wanted = variables - std::min<size_t>(variables, static_cast<size_t>(planner_instruments));
  if (equations == wanted) return {};
  return has + " and " + counted(static_cast<size_t>(planner_instruments), "instrument") +
         ": the planner sets each instrument, so the model needs " + std::to_string(wanted) + "; " +
         (equations < wanted ? "add equations or remove variables"
                             : "remove equations or name more instruments");
}

}  // namespace

void check_equations(Reporter &r) {
  const index::Index &ix = r.index();
  if (ix.equations.empty()) return;
  if (ix.equations_broken) return;  // broken equations or a broken block: no count to go by
  std::vector<bool> in_equation = in_some_equation(ix);
  int64_t planner_instruments = ix.optimal_policy ? instruments(ix) : -1;
  for (const auto &[dimension, b] : blocks_of(ix)) {
    size_t n = b.endogenous.size();
    std::string static_part = shortfall(ix, b.static_equations, n, planner_instruments);
    std::string dynamic = shortfall(ix, b.dynamic_equations, n, planner_instruments);
    if (static_part.empty() && dynamic.empty()) continue;
    std::string what = dimension.empty() ? "the model" : "the model of dimension '" + dimension + "'";
    std::vector<int32_t> absent;
    for (int32_t d : b.endogenous)
      if (!in_equation[d]) absent.push_back(d);
    std::string in_none = absent.empty() ? "" : " (in no equation: " + list(ix, absent) + ")";
    index::Range at = Reporter::keyword(b.first_model, 5);  // "model"
    auto report = [&](std::string message) { r.report("equation-count", message + in_none, at); };
    if (b.static_equations == b.dynamic_equations) {
      report(what + static_part);
      continue;
    }
    if (!static_part.empty())
      report("the static part of " + what + static_part + " ([dynamic] equations are not in it)");
    if (!dynamic.empty())
      report("the dynamic part of " + what + dynamic + " ([static] equations are not in it)");
  }
}

}  // namespace vorlane::checks
