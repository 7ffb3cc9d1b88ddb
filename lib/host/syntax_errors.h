// Syntax errors at the mistake: the first token the parser could not take, what it expected there
// in words, and a likely fix. The runtime's error recovery decides the ERROR and MISSING nodes; the
// text of one broken statement is parsed again with the parse log read to find the token.
#pragma once

#include <tree_sitter/api.h>

#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace vorlane {

struct SyntaxErrors {
  std::vector<Diagnostic> shown;  // in source order, one per broken statement or block entry
  size_t not_shown = 0;           // broken statements past the limit
};

// The syntax errors of the tree under `root` (of any of the project's languages; the tree names
// its own), at most `limit` of them described: with `place_of`, errors at `limit` places, and at
// most kRepeatsPerPlace times as many in all. Nothing is done for a tree without errors.
SyntaxErrors find_syntax_errors(TSNode root, std::string_view source, size_t limit,
                                const PlaceOf &place_of = {});

}  // namespace vorlane
