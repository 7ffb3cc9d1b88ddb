// What the layout of a model tree needs to know beyond its tokens: the stretches to leave as they
// are, the bodies of blocks (one indentation level each) and where statements and entries begin.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "format.h"

namespace vorlane {

struct TreeRegions {
  std::vector<ByteRange> kept;         // sorted, disjoint: errors, native statements, the caller's
  std::vector<ByteRange> bodies;       // between a block's head `;` and its `end`, sorted by start
  std::vector<uint32_t> entry_starts;  // first byte of each statement and block entry, sorted
  std::vector<ByteRange> statements;   // the top-level children of the file, in order
};

// Reads the regions of the tree under `root`; `keep` is added to the kept stretches.
TreeRegions read_regions(TSNode root, std::string_view text, std::vector<ByteRange> keep);

// Sorts `ranges` and merges those that overlap or touch.
std::vector<ByteRange> merge_ranges(std::vector<ByteRange> ranges);

}  // namespace vorlane
