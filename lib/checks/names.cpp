// Names: used but not declared, declared twice, declared but never used.
#include <unordered_map>

#include "reporter.h"
#include "suggest.h"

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

// "'x' is not declared (did you mean 'y'?): declare it ...": the suggestion before the advice.
std::string with_suggestion(std::string message, const std::string &suggestion) {
  size_t colon = message.find(':');
  message.insert(colon == std::string::npos ? message.size() : colon, suggestion);
  return message;
}

// "Did you mean" against the declared names, once per undeclared name, for the first kMaxNames of
// them: each asks every declaration, so a file of many undeclared names stops asking.
class Suggestions {
 public:
  explicit Suggestions(const index::Index &ix) : ix_(ix) {}
  std::string for_name(const std::string &name) {
    auto it = found_.find(name);
    if (it != found_.end()) return it->second;
    if (found_.size() >= kMaxNames) return {};
    if (declared_.empty())
      for (const index::Declaration &d : ix_.declarations) declared_.push_back(d.name);
    return found_[name] = did_you_mean(name, declared_);
  }

 private:
  static constexpr size_t kMaxNames = 1000;
  const index::Index &ix_;
  std::vector<std::string_view> declared_;
  std::unordered_map<std::string, std::string> found_;
};

}  // namespace

void check_names(Reporter &r) {
  const index::Index &ix = r.index();
  Suggestions suggestions(ix);
  std::vector<bool> set_only(ix.declarations.size(), false);
  for (const index::Use &u : ix.uses) {
    if (u.declaration != kNone) {
      set_only[u.declaration] = true;
      continue;
    }
    if (ix.in_broken_text(u.name)) continue;  // it may be declared there
    if (u.role == Role::option)
      r.report("option-undeclared-name",
               "the option names " + Reporter::quoted(u.name) +
                   ", which is not declared: declare it or correct the name",
               u.range);
    else if (must_be_declared(u.role))
      r.report("undeclared-name", with_suggestion(undeclared_message(u), suggestions.for_name(u.name)),
               u.range);
  }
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
    if (!r.reported_unused(self)) continue;
    // A value, a deviation or an estimation entry for it is no use in the model: say what is true.
    r.report("unused-declaration",
             set_only[i]
                 ? r.described(self) +
                       " appears in no equation or command: use it in the model, or remove "
                       "its declaration and what sets it"
                 : r.described(self) + " is declared but never used: remove the declaration or use the name",
             d.range);
  }
}

}  // namespace vorlane::checks
