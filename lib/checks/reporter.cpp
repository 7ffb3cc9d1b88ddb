/*
 * Runs the checks over an index and holds what they share. The constructor makes one pass over the
 * uses and the kind changes, so that later questions about a declaration are lookups by its
 * number. run_checks gives one Reporter a local list, lets each check append to it through report,
 * and then filters and sorts that list. The Reporter keeps references to the index and the list,
 * so both must outlive it.
 */
#include "reporter.h"

#include <algorithm>

namespace vorlane::checks {

using index::Index;
using index::Kind;
using index::kNone;

namespace {

// Uses that make a name used: those that only set, retype or remove it do not.
bool counts_as_use(index::Role role) {
  // A role not listed falls to the default and counts as a use, which keeps unused-declaration
  // quiet about the name.
  switch (role) {
    case index::Role::parameter_value:
    case index::Role::initial_value:
    case index::Role::steady_state:
    case index::Role::change_type:
    case index::Role::remove:
    case index::Role::predetermined:
    case index::Role::estimated:
    case index::Role::shock: return false;
    default: return true;
  }
}

bool may_be_unused(Kind kind) {
  switch (kind) {
    case Kind::heterogeneity_dimension:
    case Kind::auxiliary_model:
    case Kind::epilogue: return false;
    default: return true;
  }
}

}  // namespace

Reporter::Reporter(const Index &index, std::vector<Finding> &out) : index_(index), out_(out) {
  used_.assign(index.declarations.size(), false);
  for (const index::Use &u : index.uses)
    if (u.declaration != kNone && counts_as_use(u.role)) used_[u.declaration] = true;
  // kind_at stops at the first change that is too late, so index.changes must come in statement
  // order: each list is filled in the order found here.
  for (const index::KindChange &c : index.changes) {
    const index::Use &u = index.uses[c.use];
    if (u.declaration != kNone) changes_[u.declaration].push_back({u.statement_index, c.removed, c.kind});
  }
}

void Reporter::report(std::string_view check, std::string message, const index::Range &range) {
  out_.push_back({find_check(check), std::move(message), range});
}

Kind Reporter::kind_at(int32_t d, uint32_t statement, bool *removed) const {
  Kind kind = index_.declarations[d].kind;
  bool gone = false;
  if (auto it = changes_.find(d); it != changes_.end()) {
    // Only changes strictly before `statement` apply: with changes at statements 3 and 7, a query
    // at 7 sees the first alone. A removal leaves the kind as it was, and a later retyping does
    // not clear `gone`.
    for (const Change &c : it->second) {
      if (c.statement >= statement) break;
      if (c.removed)
        gone = true;
      else
        kind = c.kind;
    }
  }
  if (removed) *removed = gone;
  return kind;
}

bool Reporter::reported_unused(int32_t d) const {
  const index::Declaration &decl = index_.declarations[d];
  // Without a model block (a structural VAR, a file of declarations for others) nothing says which
  // names the model would use.
  if (index_.equations.empty() || used_[d] || decl.duplicate) return false;
  if (index_.in_broken_text(decl.name)) return false;  // it may be used there
  // Only the declaration its name resolves to is reported, so one name gives at most one finding.
  return index_.declaration_of(decl.name) == d && !index_.removed(d) && may_be_unused(decl.kind);
}

const Numbers &Reporter::numbers() const {
  if (!numbers_) numbers_ = std::make_unique<Numbers>(index_);
  return *numbers_;
}

const FirstStatements &Reporter::first_statements() const {
  if (!first_statements_) first_statements_ = std::make_unique<FirstStatements>(index_);
  return *first_statements_;
}

std::string Reporter::described(int32_t d) const {
  return std::string(index::kind_name(index_.final_kind(d))) + " " + quoted(index_.declarations[d].name);
}

index::Range Reporter::keyword(index::Range at, uint32_t length) {
  // Clamped so that the end never passes the range: 18 asked of a 10-byte range gives 10.
  length = std::min(length, at.end_byte - at.start_byte);
  at.end_byte = at.start_byte + length;
  at.end = {at.start.row, at.start.column + length};
  return at;
}

std::string Reporter::a(Kind kind) {
  std::string name(index::kind_name(kind));
  bool vowel = name[0] == 'a' || name[0] == 'e' || name[0] == 'i' || name[0] == 'o' || name[0] == 'u';
  return (vowel ? "an " : "a ") + name;
}

std::vector<Finding> run_checks(const Index &index, const std::set<std::string, std::less<>> &disabled) {
  std::vector<Finding> out;
  Reporter r(index, out);
  check_names(r);
  check_kinds(r);
  check_values(r);
  check_equations(r);
  check_tags(r);
  check_shocks(r);
  check_timing(r);
  check_estimation(r);
  check_priors(r);
  std::erase_if(out, [&](const Finding &f) { return disabled.count(f.check->name) > 0; });
  // Stable, so findings that start at the same byte keep the order of the calls above.
  std::stable_sort(out.begin(), out.end(), [](const Finding &a, const Finding &b) {
    return a.range.start_byte < b.range.start_byte;
  });
  return out;
}

}  // namespace vorlane::checks
