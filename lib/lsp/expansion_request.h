// The server's own request `vorlane/expansion`: the model text a document stands for, as the
// macro processor expands it with the include paths and defines the document's checks use.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "expansion.h"

namespace vorlane::lsp {

// {"text": the expanded text, "errors": ["FILE:LINE:COL: error: MESSAGE", ...]}; a document without
// directives or interpolations stands for its own text. The expansion stops at its first error.
nlohmann::json expansion_answer(const std::string &text, const std::string &path,
                                const EditorSettings &settings, const OpenText &open_text);

}  // namespace vorlane::lsp
