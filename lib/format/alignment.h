// Aligned runs: consecutive lines whose anchors (the first `=`, or the first value of a block
// entry) the writer put in one column keep one column.
#pragma once

#include <cstdint>
#include <vector>

#include "model_layout.h"

namespace vorlane {

// A line of the output that may join an aligned run: a whole statement with an anchor outside
// brackets, its first `=` or, in a block entry without one before, the first value after a comma
// (`rho,     beta_pdf, 0.9;`).
struct AlignCandidate {
  size_t line_start = 0;  // in the output
  size_t equals = 0;      // the anchor, in the output
  uint32_t original_line = 0;
  uint32_t original_column = 0;  // of the anchor in the input
  uint32_t indent = 0;
  bool by_value = false;  // the anchor is a value after a comma
};

// Pads the anchors of each run of two or more candidates (on consecutive input lines, with the same
// indentation, kind of anchor and input column) to one column: the longest left side plus one
// space. The statement lines of `laid` move with the text.
void pad_aligned_runs(LaidOut &laid, const std::vector<AlignCandidate> &candidates);

}  // namespace vorlane
