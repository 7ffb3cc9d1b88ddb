// Values: parameters that never get one, assignments to names that are no parameters.
#include <unordered_set>

#include "edit_distance.h"
#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Role;

namespace {

// An assignment to an undeclared name that the file uses elsewhere (`l_ss = 0.3;` then `l = l_ss;`
// in initval, or in a host line) computes a helper value of the host language; one whose name is close to a
// declared name is more likely that name written wrong.
class HelperValues {
 public:
  explicit HelperValues(const index::Index &ix) {
    for (const index::Use &u : ix.uses)
      if (u.role != Role::parameter_value) used_.insert(u.name);
    for (const std::string &name : ix.words_in_host_lines) used_.insert(name);
    for (const index::Declaration &d : ix.declarations) declared_.push_back(d.name);
  }
  bool is_helper(const index::Use &assignment) const {
    // Every name of one letter is one edit from every other: none is the misspelling of one.
    return used_.contains(assignment.name) &&
           (assignment.name.size() == 1 || !closest_word(assignment.name, declared_));
  }

 private:
  std::unordered_set<std::string_view> used_;
  std::vector<std::string_view> declared_;
};

}  // namespace

void check_values(Reporter &r) {
  const index::Index &ix = r.index();
  std::vector<bool> valued(ix.declarations.size(), false);
  for (const index::Value &v : ix.values) {
    int32_t d = ix.uses[v.use].declaration;
    if (d != kNone) valued[d] = true;
  }
  HelperValues helpers(ix);
  for (const index::HostValue &v : ix.host_values)
    if (int32_t d = ix.declaration_of(v.name); d != kNone) valued[d] = true;
  for (const index::Use &u : ix.uses) {
    if (u.declaration != kNone && (u.role == Role::estimated || u.role == Role::steady_state))
      valued[u.declaration] = true;
    if (u.role != Role::parameter_value) continue;
    if (u.declaration == kNone) {
      if (helpers.is_helper(u)) continue;
      if (ix.in_broken_text(u.name)) continue;  // it may be declared there
      r.report("assignment-to-undeclared",
               Reporter::quoted(u.name) +
                   " is assigned but not declared: declare it with parameters if the model uses it, or "
                   "correct the name",
               u.range);
      continue;
    }
    Kind kind = r.kind_at(u.declaration, u.statement_index);
    if (kind == Kind::model_local || kind == Kind::model_local_variable)
      r.report("assignment-to-model-local",
               Reporter::quoted(u.name) + " is defined in the model block (# " + u.name +
                   " = ...;), and the model uses that definition: this assignment does not reach the model; "
                   "remove it, or compute the value in the definition",
               u.range);
    else if (kind != Kind::parameter)
      r.report("assignment-to-non-parameter",
               Reporter::quoted(u.name) + " is " + Reporter::a(kind) +
                   ": this assignment sets parameters; give variables values in initval or endval",
               u.range);
  }
  if (ix.loads_values) return;  // load_params_and_steady_state may set any of them
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    int32_t d = static_cast<int32_t>(i);
    const index::Declaration &decl = ix.declarations[i];
    if (decl.duplicate || ix.removed(d) || ix.final_kind(d) != Kind::parameter || valued[i]) continue;
    if (r.reported_unused(d)) continue;  // one warning at that place: it is in no equation
    if (ix.declaration_of(decl.name) != d || ix.in_broken_text(decl.name)) continue;  // valued there?
    r.report("parameter-without-value",
             "parameter " + Reporter::quoted(decl.name) + " gets no value: assign it (" + decl.name +
                 " = ...;), estimate it in estimated_params, or compute it in steady_state_model",
             decl.range);
  }
}

}  // namespace vorlane::checks
