// The model checks (lib/checks) as diagnostics, with "did you mean" for names that are not declared.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
#include "names.h"

namespace vorlane::lsp {

// The findings of every check; each undeclared name that is close to a declared one carries that
// name in its data ("replace"), for the quick fix.
nlohmann::json check_diagnostics(const Document &doc, const ModelNameIndex &names, PositionEncoding e);

// The declared name nearest to `name` by edits (at most a third of its length, at least one), or
// empty.
std::string nearest_name(std::string_view name, const std::vector<Declaration> &declarations);

}  // namespace vorlane::lsp
