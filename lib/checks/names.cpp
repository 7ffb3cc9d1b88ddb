// Names: used but not declared, declared twice, declared but never used.
#include "reporter.h"

namespace vorlane::checks {

using index::Kind;
using index::kNone;
using index::Role;

namespace {

// Roles where a name must be a declared model name. Value expressions may name values of the host
// language, steady_state_model may compute helper values, and assignments have checks of their own.
bool must_be_declared(Role role) {
  switch (role) {
    case Role::expression:
    case Role::steady_state:
    case Role::parameter_value:
    case Role::option: return false;
    default: return true;
  }
}

std::string undeclared_message(const index::Use &u) {
  std::string name = Reporter::quoted(u.name);
  switch (u.role) {
    case Role::auxiliary_model:
      return name + " names no auxiliary model: declare it with model_name = " + u.name +
             " in var_model, trend_component_model or pac_model, or correct the name";
    case Role::heterogeneity:
      return name + " is not a heterogeneity dimension: declare it with heterogeneity_dimension " + u.name +
             ";";
    default:
      return name +
             " is not declared: declare it with var, varexo, varexo_det or parameters, or correct the name";
  }
}

// Uses that make a name used: those that only set, retype or remove it do not.
bool counts_as_use(Role role) {
  switch (role) {
    case Role::parameter_value:
    case Role::initial_value:
    case Role::steady_state:
    case Role::change_type:
    case Role::remove:
    case Role::predetermined:
    case Role::estimated:
    case Role::shock: return false;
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

void check_names(Reporter &r) {
  const index::Index &ix = r.index();
  std::vector<bool> used(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration != kNone) {
      if (counts_as_use(u.role)) used[u.declaration] = true;
      continue;
    }
    if (ix.in_broken_text(u.name)) continue;  // it may be declared there
    if (u.role == Role::option)
      r.report("option-undeclared-name",
               "the option names " + Reporter::quoted(u.name) +
                   ", which is not declared: declare it or correct the name",
               u.range);
    else if (must_be_declared(u.role))
      r.report("undeclared-name", undeclared_message(u), u.range);
  }
  // Without a model block (a structural VAR, a file of declarations for others) nothing says which
  // names the model would use.
  bool has_model = !ix.equations.empty();
  for (size_t i = 0; i < ix.declarations.size(); ++i) {
    const index::Declaration &d = ix.declarations[i];
    if (d.duplicate) {
      int32_t first = ix.declaration_of(d.name);
      const index::Declaration &f = ix.declarations[first];
      std::string line = std::to_string(f.range.start.row + 1);
      if (f.kind == d.kind)
        r.report("duplicate-declaration",
                 Reporter::quoted(d.name) + " is declared twice (first on line " + line +
                     "): remove one declaration",
                 d.range);
      else
        r.report("duplicate-declaration",
                 Reporter::quoted(d.name) + " is already declared as " +
                     std::string(index::kind_name(f.kind)) + " on line " + line +
                     ": remove one declaration or rename one of the names",
                 d.range);
      continue;
    }
    int32_t self = static_cast<int32_t>(i);
    if (ix.declaration_of(d.name) != self || ix.removed(self) || !may_be_unused(d.kind)) continue;
    if (used[i] || !has_model || ix.in_broken_text(d.name)) continue;  // it may be used there
    r.report("unused-declaration",
             r.described(self) + " is declared but never used: remove the declaration or use the name",
             d.range);
  }
}

}  // namespace vorlane::checks
