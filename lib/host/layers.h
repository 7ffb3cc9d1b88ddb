// The macro layer under the model language: the text pieces of a macro tree, over which the
// model language is parsed with the runtime's included ranges.
#pragma once

#include <tree_sitter/api.h>

#include <vector>

namespace vorlane {

// The ranges of every `text` node of a macro-language tree, in source order: the plain text
// around directives and interpolations, including the bodies of conditionals and loops.
std::vector<TSRange> macro_text_ranges(TSNode macro_root);

}  // namespace vorlane
