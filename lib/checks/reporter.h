// What every check needs: the index, the kinds of names as the file's changes leave them at a
// statement, and a place to put findings.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "checks.h"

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
  static std::string a(index::Kind kind);  // "a parameter", "an endogenous variable"

 private:
  struct Change {
    uint32_t statement;
    bool removed;
    index::Kind kind;
  };
  const index::Index &index_;
  std::vector<Finding> &out_;
  std::unordered_map<int32_t, std::vector<Change>> changes_;  // per declaration, in file order
};

// The checks by concern; each adds its findings to the reporter.
void check_names(Reporter &r);      // undeclared-name, option-undeclared-name, duplicate-declaration,
                                    // unused-declaration
void check_kinds(Reporter &r);      // shock-not-exogenous, value-for-non-variable, estimated-not-parameter,
                                    // observed-not-endogenous, suspicious-time-index
void check_values(Reporter &r);     // parameter-without-value, assignment-to-undeclared,
                                    // assignment-to-non-parameter
void check_equations(Reporter &r);  // equation-count

}  // namespace vorlane::checks
