// The expansion of a macro file, read for names and checks: the macro processor's output (with the
// project configuration's include paths and defines), its model tree, and the way back to the
// document.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document.h"
#include "expand.h"
#include "names.h"

namespace vorlane::lsp {

struct Expansion {
  ExpandResult result;
  TreeHandle tree;  // of result.output, in the model language
};

// Expands `doc`, read from `path`; `open_text` gives the text of an open document in place of its
// file (nothing when the file is not open).
std::unique_ptr<Expansion> expand_document(
    const Document &doc, const std::string &path,
    const std::function<std::optional<std::string>(const std::string &)> &open_text);

// Ranges of the output back to the files they were written in (file 0: `doc`, whose macro tree
// gives where an interpolation ends; an included file's is parsed when first needed).
SourceMapper mapper_of(const Expansion &expansion, const Document &doc);

}  // namespace vorlane::lsp
