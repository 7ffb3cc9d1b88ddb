// The tokens of a model text as the grammar reads them, for checking that a layout kept them.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// Each token of the tree under `root` (a parse of `text`) as "type text", in order; the keywords the
// tree hides as "hidden text" from the text between its tokens; comments and native statements
// without blanks at their end; a missing token as "type missing".
std::vector<std::string> token_list(TSNode root, std::string_view text);

}  // namespace vorlane
