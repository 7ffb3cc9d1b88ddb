// The macro layer under the model language: the text pieces of a macro tree, over which the
// model language is parsed with the runtime's included ranges (without its host-language lines).
#pragma once

#include <tree_sitter/api.h>

#include <string_view>
#include <vector>

#include "ts_handles.h"

namespace vorlane {

// The ranges of every `text` node of a macro-language tree, in source order: the plain text
// around directives and interpolations, including the bodies of conditionals and loops.
std::vector<TSRange> macro_text_ranges(TSNode macro_root);

// The model layer of a macro file: `text` parsed by `parser` (set to the model language) over the
// text pieces of its macro tree only, its host-language lines left out; no tree when there are
// none. Leaves the parser without ranges.
TreeHandle parse_model_layer(TSParser *parser, TSNode macro_root, std::string_view text);

}  // namespace vorlane
