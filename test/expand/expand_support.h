// Helpers of the macro processor's tests.
#pragma once

#include <string>

#include "expand.h"

namespace vorlane::testing {

// The expansion of `text` with default options, or "error: MESSAGE" (the first diagnostic as
// printed, position included) when it fails.
inline std::string expand_or_error(const std::string &text, const ExpandOptions &options = {}) {
  ExpandResult r = expand_text(text, "t.mod", options);
  if (r.failure) return "failure: " + *r.failure;
  if (!r.ok()) return format_diagnostic(r.diagnostics[0].file, r.diagnostics[0].diagnostic);
  return r.output;
}

}  // namespace vorlane::testing
