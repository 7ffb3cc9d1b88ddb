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
  TreeHandle tree;  // of result.output, in the model language, without its host-language lines
  std::vector<HostLine> host_lines;  // of result.output
};

// Expands the text of a document read from `path`, and parses the output with `model`;
// `open_text` gives the text of an open document in place of its file (nothing when the file is not
// open).
std::unique_ptr<Expansion> expand_document(
    std::string_view text, const TSLanguage *model, const std::string &path,
    const std::function<std::optional<std::string>(const std::string &)> &open_text);

// Ranges of the output back to the files they were written in (file 0: the document); where an
// interpolation ends is read from the files' macro trees (`macro`: their language).
SourceMapper mapper_of(const Expansion &expansion, const TSLanguage *macro);

}  // namespace vorlane::lsp
