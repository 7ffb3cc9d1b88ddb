// The grammars' queries, built into the programs.
#pragma once

#include <string_view>

namespace vorlane {

enum class QueryKind { highlights, folds, tags };

// The query of `kind` for the model language (`macro` false) or the macro language; empty if the
// program was built without one.
std::string_view builtin_query(bool macro, QueryKind kind);

}  // namespace vorlane
