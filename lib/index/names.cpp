/*
 * Gives kinds and roles their texts, sorts kinds into groups and looks up an equation's tags by
 * name. The functions only read what they are given and share no state, so they can be called in
 * any order. The texts are views of string literals and stay valid for the whole run.
 */
#include "model_index.h"

namespace vorlane::index {

// model_local_variable and model_local share one text, so a kind can't be recovered from its name.
std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::endogenous: return "endogenous variable";
    case Kind::exogenous: return "exogenous variable";
    case Kind::exogenous_deterministic: return "deterministic exogenous variable";
    case Kind::parameter: return "parameter";
    case Kind::trend: return "trend variable";
    case Kind::log_trend: return "log trend variable";
    case Kind::model_local_variable: return "model-local variable";
    case Kind::model_local: return "model-local variable";
    case Kind::heterogeneity_dimension: return "heterogeneity dimension";
    case Kind::auxiliary_model: return "auxiliary model";
    case Kind::epilogue: return "epilogue variable";
  }
  // Reached only by a value that is no enumerator; without a default label, compilers can warn
  // when a new kind has no case.
  return "name";
}

std::string_view role_name(Role role) {
  switch (role) {
    case Role::equation: return "equation";
    case Role::model_local: return "model_local";
    case Role::model_expression: return "model_expression";
    case Role::expression: return "expression";
    case Role::parameter_value: return "parameter_value";
    case Role::initial_value: return "initial_value";
    case Role::steady_state: return "steady_state";
    case Role::shock: return "shock";
    case Role::estimated: return "estimated";
    case Role::observed: return "observed";
    case Role::command: return "command";
    case Role::option: return "option";
    case Role::change_type: return "change_type";
    case Role::remove: return "remove";
    case Role::predetermined: return "predetermined";
    case Role::heterogeneity: return "heterogeneity";
    case Role::auxiliary_model: return "auxiliary_model";
  }
  return "use";
}

bool is_variable(Kind kind) {
  return kind == Kind::endogenous || kind == Kind::exogenous || kind == Kind::exogenous_deterministic ||
         kind == Kind::trend || kind == Kind::log_trend;
}

bool is_exogenous(Kind kind) { return kind == Kind::exogenous || kind == Kind::exogenous_deterministic; }

// The first tag wins if a name is repeated. The view points into that tag's string, so it is valid
// only while `tags` stays unchanged. An empty result means no such tag or one without value.
std::string_view Equation::tag(std::string_view name) const {
  for (const Tag &t : tags)
    if (t.name == name) return t.value;
  return {};
}

}  // namespace vorlane::index
