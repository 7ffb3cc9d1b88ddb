// Shock blocks: values that cannot be (a negative variance, a correlation outside [-1, 1], a shock
// correlated with itself, a deviation for a deterministic shock, periods and values that do not
// pair up), and shocks of a stochastic simulation that never get a variance.
#include <algorithm>

#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Qualifier;
using index::Role;

namespace {

// The index is tested before it is used, as a use may carry a statement index past the last
// statement.
bool in_shocks_block(const index::Index &ix, const index::Use &u) {
  return u.role == Role::shock && u.statement_index < ix.statements.size() &&
         ix.statements[u.statement_index].type == "shocks";
}

// Judges one value through the use it belongs to: first the names and their kinds, which need no
// number, then the number itself if the text gives one.
void check_moment(Reporter &r, const Numbers &numbers, const index::Value &v) {
  const index::Index &ix = r.index();
  const index::Use &u = ix.uses[v.use];
  if (!in_shocks_block(ix, u)) return;
  bool pair = u.qualifier == Qualifier::corr_of || u.qualifier == Qualifier::covariance_of;
  // A value of a pair hangs on the second name, and the first name is the use just before it: in
  // corr e, u = 0.5; the value's use is u and the one before is e. The test on v.use keeps the
  // index from going below the first use.
  if (pair && v.use > 0) {
    const index::Use &first = ix.uses[v.use - 1];
    if (first.name == u.name)
      r.report("shock-values",
               Reporter::quoted(u.name) + " is correlated with itself: name two different shocks, or give " +
                   u.name + " a variance with var " + u.name + " = ...;",
               u.range);
  }
  // The kind is taken at this statement, not at the end of the file, so a change_type further down
  // does not alter the verdict.
  if (u.declaration != kNone &&
      r.kind_at(u.declaration, u.statement_index) == Kind::exogenous_deterministic &&
      (u.qualifier == Qualifier::stderr_of || u.qualifier == Qualifier::variance_of))
    r.report("shock-values",
             Reporter::quoted(u.name) +
                 " is a deterministic exogenous variable, which has no variance: give it periods and values, "
                 "or declare it with varexo",
             u.range);
  // Without a number the ranges below cannot be judged, so the value passes in silence.
  std::optional<double> x = numbers.value_of(v.text);
  if (!x) return;
  // The bounds themselves are accepted: a variance of 0 and a correlation of 1 or -1 pass, while
  // -0.01 and 1.2 are reported. A covariance may have either sign and gets no range test.
  if (u.qualifier == Qualifier::variance_of && *x < 0)
    r.report("shock-values", "a variance cannot be negative: give " + u.name + " a variance of 0 or more",
             v.value);
  else if (u.qualifier == Qualifier::stderr_of && *x < 0)
    r.report("shock-values",
             "a standard deviation cannot be negative: give " + u.name + " a standard deviation of 0 or more",
             v.value);
  else if (u.qualifier == Qualifier::corr_of && (*x < -1 || *x > 1))
    r.report("shock-values",
             "a correlation lies in [-1, 1]: correct the value, or write the covariance (var " +
                 ix.uses[v.use - 1].name + ", " + u.name + " = ...;)",
             v.value);
}

void check_periods(Reporter &r, const index::PeriodsAndValues &pv) {
  // Groups are compared, not single periods: periods 1:4 6 with two values is 2 against 2 and
  // passes, with three values it is reported.
  if (pv.periods == pv.values) return;
  const index::Use &u = r.index().uses[pv.use];
  r.report("shock-values",
           "'" + u.name + "' has " + std::to_string(pv.periods) + " group" + (pv.periods == 1 ? "" : "s") +
               " of periods and " + std::to_string(pv.values) + " value" + (pv.values == 1 ? "" : "s") +
               ": give one value per group of periods (1:4 is one group)",
           pv.values_range);
}

// A shock of a stochastic simulation or estimation that gets no variance in a shocks block nor an
// estimated deviation is simulated as zero.
void check_variances(Reporter &r) {
  const index::Index &ix = r.index();
  // Without a stochastic command no variance is needed, and the whole check is skipped.
  std::optional<uint32_t> command = r.first_statements().stochastic_command();
  if (!command) return;
  const index::Statement *stochastic = &ix.statements[*command];
  // Both vectors are indexed by declaration number and filled in one pass over the uses, so the
  // order of blocks in the file does not matter.
  std::vector<bool> has_variance(ix.declarations.size(), false), in_equation(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration == kNone) continue;
    if (u.role == Role::equation || u.role == Role::model_local) in_equation[u.declaration] = true;
    // A correlation or covariance alone does not count as a variance, so a shock named only in
    // such a pair is still reported.
    bool moment = u.qualifier == Qualifier::stderr_of || u.qualifier == Qualifier::variance_of;
    if (moment && (u.role == Role::shock || u.role == Role::estimated)) has_variance[u.declaration] = true;
  }
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    const index::Declaration &decl = ix.declarations[i];
    // A shock that no equation uses is left out, as its variance would change nothing in the
    // model. The final kind decides, so a name retyped to exogenous is included.
    if (decl.duplicate || ix.removed(d) || ix.final_kind(d) != Kind::exogenous || has_variance[i] ||
        !in_equation[i])
      continue;
    r.report("shock-without-variance",
             "shock " + Reporter::quoted(decl.name) + " gets no variance, so " + stochastic->type +
                 " treats it as zero: give it one in a shocks block (var " + decl.name +
                 "; stderr ...;), or declare it with varexo_det if it follows a known path",
             decl.range);
  }
}

}  // namespace

void check_shocks(Reporter &r) {
  const index::Index &ix = r.index();
  // The numbers are fetched inside the loop, so they are built at the first value and not at all
  // in a file without values.
  for (const index::Value &v : ix.values) check_moment(r, r.numbers(), v);
  for (const index::PeriodsAndValues &pv : ix.deterministic_shocks) check_periods(r, pv);
  check_variances(r);
}

}  // namespace vorlane::checks
