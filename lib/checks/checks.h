// The model checks over a semantic index: each with a stable name, a severity, and findings whose
// message says what to do and whose range is the offending text.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "model_index.h"

namespace vorlane::checks {

struct Check {
  std::string_view name;  // stable: used by --disable, silencing comments, JSON and SARIF rules
  Severity severity;
  std::string_view summary;  // one line for --list-checks and the SARIF rule
  bool by_default = true;    // false: runs only when asked for (vorlane-check --enable)
};

// Every check, in the order of docs/checks.md.
const std::vector<Check> &all_checks();
// The check of that name, or nullptr.
const Check *find_check(std::string_view name);

struct Finding {
  const Check *check;
  std::string message;
  index::Range range;
};

// The findings of every check not in `disabled`, sorted by position.
std::vector<Finding> run_checks(const index::Index &index,
                                const std::set<std::string, std::less<>> &disabled = {});

}  // namespace vorlane::checks
