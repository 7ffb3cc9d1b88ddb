// Estimation: more observed variables than shocks and measurement errors make the likelihood
// singular.
#include <algorithm>
#include <set>

#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Qualifier;
using index::Role;

// Likelihood estimation needs at least as many shocks (with measurement errors) as observed
// variables; the method of moments has no such limit (it has no estimation statement).
void check_estimation(Reporter &r) {
  const index::Index &ix = r.index();
  std::optional<uint32_t> estimation = r.first_statements().of("estimation");
  std::optional<uint32_t> varobs_at = r.first_statements().of("varobs");
  if (!estimation || !varobs_at) return;
  const index::Statement *varobs = &ix.statements[*varobs_at];
  std::set<int32_t> observed, measured;
  for (const index::Use &u : ix.uses)
    if (u.role == Role::observed && u.declaration != kNone &&
        ix.final_kind(u.declaration) == Kind::endogenous && ix.statements[u.statement_index].type == "varobs")
      observed.insert(u.declaration);
  for (const index::Use &u : ix.uses) {
    bool deviation = u.qualifier == Qualifier::stderr_of || u.qualifier == Qualifier::variance_of;
    if (deviation && (u.role == Role::shock || u.role == Role::estimated) && observed.count(u.declaration))
      measured.insert(u.declaration);
  }
  size_t shocks = 0;
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    if (!ix.declarations[i].duplicate && !ix.removed(d) && ix.final_kind(d) == Kind::exogenous) ++shocks;
  }
  if (observed.size() <= shocks + measured.size()) return;
  auto many = [](size_t n, const char *one, const char *more) {
    return std::to_string(n) + " " + (n == 1 ? one : more);
  };
  r.report(
      "stochastic-singularity",
      "estimation observes " + many(observed.size(), "variable", "variables") + " with " +
          many(shocks, "shock", "shocks") + " and " +
          many(measured.size(), "measurement error", "measurement errors") +
          ": the likelihood is singular; observe fewer variables, add shocks, or give an observed variable a "
          "measurement error (stderr NAME in estimated_params)",
      Reporter::keyword(varobs->range, 6));
}

}  // namespace vorlane::checks
