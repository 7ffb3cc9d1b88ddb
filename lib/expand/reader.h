// Reads the syntax tree of a macro file into a Program (ast.h).
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string_view>

#include "ast.h"

namespace vorlane {

// Reads the tree `root` of `text`, file number `file`, into `program`. Throws MacroError for a
// shape the grammar accepts but the language does not (a loop variable that is no name, ...) and
// for expressions or directives nested deeper than `max_nesting`.
void read_program(TSNode root, std::string_view text, uint32_t file, uint32_t max_nesting, Program &program);

}  // namespace vorlane
