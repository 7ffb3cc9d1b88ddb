// One equation per endogenous variable, for the aggregate model and for each heterogeneity
// dimension's block.
#include <map>

#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Role;

namespace {

// The two counts to compare for one heterogeneity dimension, with the aggregate model under the
// empty name. first_model is the statement of the first equation seen, which is where a mismatch
// is reported.
struct Block {
  size_t equations = 0;
  std::vector<int32_t> endogenous;
  const index::Statement *first_model = nullptr;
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

}  // namespace

void check_equations(Reporter &r) {
  const index::Index &ix = r.index();
  if (ix.equations.empty() || ix.optimal_policy) return;  // a planner adds one equation per instrument
  std::map<std::string, Block> blocks;
  for (const index::Equation &e : ix.equations) {
    // The entry is made before the removed flag is looked at, so a block whose equations were all
    // removed is still compared, with a count of 0.
    Block &b = blocks[e.heterogeneity];
    if (!b.first_model) b.first_model = &ix.statements[e.statement_index];
    if (!e.removed) ++b.equations;
  }
  std::vector<bool> in_equation(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration == kNone || u.role != Role::equation) continue;
    // A name that appears only in removed equations stays unmarked and is later listed as being in
    // no equation.
    if (!ix.equations[u.equation].removed) in_equation[u.declaration] = true;
  }
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    const index::Declaration &decl = ix.declarations[i];
    if (decl.duplicate || ix.removed(d) || ix.final_kind(d) != Kind::endogenous) continue;
    // A dimension without any equation has no block, so its variables are left out of the
    // comparison.
    if (auto it = blocks.find(decl.heterogeneity); it != blocks.end()) it->second.endogenous.push_back(d);
  }
  for (const auto &[dimension, b] : blocks) {
    size_t n = b.endogenous.size();
    // Only the totals are compared. With 3 equations for 4 variables the advice is to add
    // equations or remove variables, and the variables in no equation are named as likely
    // candidates; with equal totals such variables are not mentioned.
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
    // Shrinks a copy of the range to the keyword, so the finding stays on one line however long
    // the model block is. Byte offsets and row and column must move together.
    index::Range at = b.first_model->range;
    at.end_byte = at.start_byte + 5;  // the keyword "model"
    at.end = at.start;
    at.end.column += 5;
    r.report("equation-count", std::move(message), at);
  }
}

}  // namespace vorlane::checks
