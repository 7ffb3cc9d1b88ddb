#include "checks.h"

namespace vorlane::checks {

const std::vector<Check> &all_checks() {
  static const std::vector<Check> checks = {
      {"undeclared-name", Severity::kError,
       "a name used in an equation, a value or shock block, an estimation entry, varobs or a command is not "
       "declared"},
      {"duplicate-declaration", Severity::kError, "a name is declared twice, or as two kinds"},
      {"unused-declaration", Severity::kWarning, "a declared name is used nowhere"},
      {"equation-count", Severity::kError, "the model has not one equation per endogenous variable"},
      {"shock-not-exogenous", Severity::kError,
       "a shock block, shock command or stderr entry names a non-exogenous name"},
      {"parameter-without-value", Severity::kWarning,
       "a parameter gets no value: no assignment, estimation entry or calibration"},
      {"suspicious-time-index", Severity::kWarning,
       "a lead or lag on a parameter or model-local variable, or a lead on an exogenous variable"},
      {"value-for-non-variable", Severity::kError,
       "initval, endval, histval or steady_state_model assigns a non-variable"},
      {"option-undeclared-name", Severity::kError,
       "an option whose value names variables names an undeclared one"},
      {"assignment-to-undeclared", Severity::kWarning,
       "a top-level assignment gives a value to an undeclared name"},
      {"assignment-to-non-parameter", Severity::kError, "a top-level assignment gives a value to a variable"},
      {"estimated-not-parameter", Severity::kError,
       "an estimation entry without stderr or corr names something other than a parameter"},
      {"observed-not-endogenous", Severity::kError,
       "varobs names something other than an endogenous variable"},
      // Found by the recogniser of host-language lines (host_lines.h), not over the index.
      {"misspelt-statement", Severity::kWarning,
       "a host-language line whose first word is a statement keyword written wrong"},
      {"host-line", Severity::kWarning, "a line read as a host-language line (off by default)", false},
      {"assignment-to-model-local", Severity::kWarning,
       "a top-level assignment gives a value to a name the model block defines with #"},
      {"wrong-kind-in-list", Severity::kError,
       "an option's or a command's list of names holds a name of another kind than the list wants"},
      {"regime-tags", Severity::kError,
       "a bind version of an equation without its relax version (or the reverse), or a tag naming no "
       "occasionally binding constraint"},
      {"unmatched-selection", Severity::kError, "model_remove or model_replace names a tag no equation has"},
      {"equation-tags", Severity::kError,
       "two equations with the same name tag, or an mcp condition naming an undeclared name"},
      {"shock-values", Severity::kError,
       "a shock block gives a negative variance, a correlation outside [-1, 1], a shock's correlation "
       "with itself, a deviation to a deterministic shock, or periods and values that do not pair up"},
      {"shock-without-variance", Severity::kWarning,
       "a shock of a stochastic simulation or estimation gets no variance"},
      {"timing", Severity::kWarning,
       "a model-local variable used before its definition, or a histval lag beyond the model's longest lag"},
      {"value-after-solving", Severity::kError,
       "a parameter of the model gets its first value only after the first command that solves it"},
      {"incomplete-steady-state", Severity::kError,
       "steady_state_model gives no value to an endogenous variable, or uses a lead or lag"},
      {"stochastic-singularity", Severity::kError,
       "an estimation observes more variables than the model has shocks and measurement errors"},
      {"unused-macro-variable", Severity::kWarning,
       "a macro variable the file checked defines is read by no directive or interpolation (vorlane-check "
       "only: the macro processor finds it)"},
      {"prior-values", Severity::kError,
       "estimated_params: a prior whose mean or deviation its shape cannot have, bounds out of order or "
       "not holding the mean or initial value, prior and maximum-likelihood entries mixed"},
  };
  return checks;
}

const Check *find_check(std::string_view name) {
  for (const Check &c : all_checks())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace vorlane::checks
