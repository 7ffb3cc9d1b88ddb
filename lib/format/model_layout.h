// The layout of a model tree: its tokens in order, with the line breaks the writer chose, indented by
// block depth and spaced by the spacing rules.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <vector>

#include "format.h"
#include "regions.h"

namespace vorlane {

// The laid out text of a model tree.
struct LaidOut {
  std::string text;
  // Where lines of `text` start that begin a top-level statement: places to cut the text into
  // pieces that parse alone.
  std::vector<size_t> statement_lines;
};

// The text of `root` (a parse of `text`) laid out; the kept stretches of `regions` are copied with the
// white space around them.
LaidOut layout_model(std::string_view text, TSNode root, const TreeRegions &regions,
                     const FormatOptions &options);

}  // namespace vorlane
