// One equation per endogenous variable, for the aggregate model and for each heterogeneity
// dimension's block.
#include <algorithm>
#include <map>

#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Role;

namespace {

struct Block {
  size_t equations = 0;
  std::vector<int32_t> endogenous;
  index::Range first_model;  // the statement of the first equation (its own range inside broken text)
  bool seen = false;
};

std::string list(const index::Index &ix, const std::vector<int32_t> &names, size_t limit = 10) {
  std::string out;
  for (size_t i = 0; i < names.size() && i < limit; ++i)
    out += (i ? ", " : "") + ix.declarations[names[i]].name;
  if (names.size() > limit) out += ", ... (" + std::to_string(names.size()) + " in all)";
  return out;
}

}  // namespace

void check_equations(Reporter &r) {
  const index::Index &ix = r.index();
  if (ix.equations.empty() || ix.optimal_policy) return;  // a planner adds one equation per instrument
  if (ix.equations_broken) return;  // broken equations or a broken block: no count to go by
  std::map<std::string, Block> blocks;
  for (const index::Equation &e : ix.equations) {
    Block &b = blocks[e.heterogeneity];
    if (!b.seen) {
      // An equation inside text that did not parse may stand in no statement.
      b.first_model =
          e.statement_index < ix.statements.size() ? ix.statements[e.statement_index].range : e.range;
      b.seen = true;
    }
    if (!e.removed) ++b.equations;
  }
  std::vector<bool> in_equation(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration == kNone || u.role != Role::equation) continue;
    if (!ix.equations[u.equation].removed) in_equation[u.declaration] = true;
  }
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    const index::Declaration &decl = ix.declarations[i];
    if (decl.duplicate || ix.removed(d) || ix.final_kind(d) != Kind::endogenous) continue;
    if (auto it = blocks.find(decl.heterogeneity); it != blocks.end()) it->second.endogenous.push_back(d);
  }
  for (const auto &[dimension, b] : blocks) {
    size_t n = b.endogenous.size();
    if (b.equations == n) continue;
    std::vector<int32_t> absent;
    for (int32_t d : b.endogenous)
      if (!in_equation[d]) absent.push_back(d);
    std::string what = dimension.empty() ? "the model" : "the model of dimension '" + dimension + "'";
    std::string message =
        what + " has " + std::to_string(b.equations) + " equation" + (b.equations == 1 ? "" : "s") + " for " +
        std::to_string(n) + " endogenous variable" + (n == 1 ? "" : "s") + ": " +
        (b.equations < n ? "add equations or remove variables" : "remove equations or declare variables");
    if (!absent.empty()) message += " (in no equation: " + list(ix, absent) + ")";
    index::Range at = b.first_model;
    uint32_t keyword = std::min<uint32_t>(5, at.end_byte - at.start_byte);  // "model"
    at.end_byte = at.start_byte + keyword;
    at.end = at.start;
    at.end.column += keyword;
    r.report("equation-count", std::move(message), at);
  }
}

}  // namespace vorlane::checks
