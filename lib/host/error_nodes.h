// The ERROR and MISSING nodes of a tree as the runtime's error recovery left them, one message each:
// what the playground lists beside its tree, and `vorlane-parse --error-nodes` prints. The syntax
// errors at the mistake are collect_diagnostics' (diagnostics.h).
#pragma once

#include <tree_sitter/api.h>

#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace vorlane {

// One diagnostic per outermost ERROR node ("unexpected 'TEXT'"), per MISSING node ("missing
// 'TOKEN'"), and per node holding a missing keyword ("missing keyword in 'NODE'": keywords are
// hidden tokens, so a missing one shows only as an error of the innermost node around it), in
// source order.
std::vector<Diagnostic> error_nodes(TSNode root, std::string_view source);

}  // namespace vorlane
