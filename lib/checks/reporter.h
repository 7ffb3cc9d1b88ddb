// What every check needs: the index, the kinds of names as the file's changes leave them at a
// statement, and a place to put findings.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks.h"
#include "commands.h"
#include "numbers.h"

namespace vorlane::checks {

class Reporter {
 public:
  Reporter(const index::Index &index, std::vector<Finding> &out);

  const index::Index &index() const { return index_; }
  void report(std::string_view check, std::string message, const index::Range &range);

  // The kind of declaration `d` at statement `statement`, after the change_type statements before
  // it; `removed` when a var_remove before it took the name out.
  index::Kind kind_at(int32_t d, uint32_t statement, bool *removed = nullptr) const;

  // "'name'", "parameter 'name'": the words messages use.
  static std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }
  std::string described(int32_t d) const;  // "parameter 'alpha'"

  // Whether a declaration counts as used (an equation, a command, an option names it; setting a
  // value, a deviation, estimating, retyping or removing it does not), and whether
  // unused-declaration reports it.
  bool used(int32_t d) const { return used_[d]; }
  bool reported_unused(int32_t d) const;

  // Built on first use, shared by the checks: the numbers the text gives, the first statements.
  const Numbers &numbers() const;
  const FirstStatements &first_statements() const;
  static std::string a(index::Kind kind);  // "a parameter", "an endogenous variable"
  // The first `length` bytes of a range (at most all of it), on its first line: a statement's keyword.
  static index::Range keyword(index::Range statement, uint32_t length);

 private:
  struct Change {
    uint32_t statement;
    bool removed;
    index::Kind kind;
  };
  const index::Index &index_;
  std::vector<Finding> &out_;
  std::unordered_map<int32_t, std::vector<Change>> changes_;  // per declaration, in file order
  std::vector<bool> used_;
  mutable std::unique_ptr<Numbers> numbers_;
  mutable std::unique_ptr<FirstStatements> first_statements_;
};

// The checks by concern; each adds its findings to the reporter.
void check_names(Reporter &r);       // undeclared-name, option-undeclared-name, duplicate-declaration,
                                     // unused-declaration
void check_kinds(Reporter &r);       // shock-not-exogenous, value-for-non-variable, estimated-not-parameter,
                                     // observed-not-endogenous, suspicious-time-index,
                                     // wrong-kind-in-list
void check_values(Reporter &r);      // parameter-without-value, assignment-to-undeclared,
                                     // assignment-to-non-parameter, assignment-to-model-local
void check_equations(Reporter &r);   // equation-count
void check_tags(Reporter &r);        // regime-tags, unmatched-selection, equation-tags
void check_shocks(Reporter &r);      // shock-values, shock-without-variance
void check_timing(Reporter &r);      // timing, value-after-solving, incomplete-steady-state
void check_estimation(Reporter &r);  // stochastic-singularity
void check_priors(Reporter &r);      // prior-values

}  // namespace vorlane::checks
