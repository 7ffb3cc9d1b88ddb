// The model checks (lib/checks) as diagnostics, with "did you mean" for names that are not declared.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
#include "names.h"

namespace vorlane::lsp {

// A diagnostic of the checks, kept by byte range so that it can move with later edits.
struct CheckDiagnostic {
  uint32_t start, end;
  nlohmann::json item;  // the protocol's diagnostic without its range
};

// The findings of every check; each undeclared name that is close to a declared one carries that
// name in its data ("replace"), for the quick fix.
std::vector<CheckDiagnostic> check_diagnostics(const Document &doc, const ModelNameIndex &names);

// Moves the diagnostics along with an edit of the text; those in the replaced stretch are dropped.
void shift(std::vector<CheckDiagnostic> &diagnostics, const TSInputEdit &edit);

// The diagnostics with their ranges in the document's current text.
nlohmann::json to_json(const Document &doc, const std::vector<CheckDiagnostic> &diagnostics,
                       PositionEncoding e);

// The declared name nearest to `name` by edits (at most a third of its length, at least one), or
// empty.
std::string nearest_name(std::string_view name, const std::vector<Declaration> &declarations);

}  // namespace vorlane::lsp
