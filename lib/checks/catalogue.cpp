/*
 * Holds the table of model checks and finds an entry in it by name. The table is created on the
 * first request and shared by reference from then on, so the lookup walks the same objects that a
 * caller of the full list sees and can hand out a pointer to one of them.
 */
#include "checks.h"

namespace vorlane::checks {

const std::vector<Check> &all_checks() {
  // The vector is const and lives until the program exits, so pointers to its elements, such as
  // the one a Finding carries, stay valid. Entries that leave out the last field get by_default =
  // true from the struct; only "host-line" passes false.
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
  };
  return checks;
}

const Check *find_check(std::string_view name) {
  // The match is exact, case included: "host-line" is found, while "Host-line" or an empty name
  // falls through to nullptr.
  for (const Check &c : all_checks())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace vorlane::checks
