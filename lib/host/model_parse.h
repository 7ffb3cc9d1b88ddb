// The one place where the model language is parsed: over the text without its host-language lines
// (host_lines.h), with the runtime's included ranges, so that every tool reads a file alike.
#pragma once

#include <tree_sitter/api.h>

#include <string_view>
#include <vector>

#include "host_lines.h"
#include "ts_handles.h"

namespace vorlane {

// The ranges of `text` to parse as model language: `within` (the whole text when empty) without
// the host lines; never empty (an empty range stands for no text at all, since no ranges would
// mean the whole text).
std::vector<TSRange> model_ranges(std::string_view text, const std::vector<HostLine> &host_lines,
                                  const std::vector<TSRange> &within = {});

struct ModelParse {
  TreeHandle tree;                   // null only when the runtime gave none
  std::vector<HostLine> host_lines;  // left out of the tree, in text order
};

// Parses `text` with `parser` (set to the model language) over its model ranges; `old_tree`
// (edited to the text) is reused where its ranges did not change. Leaves the parser without
// ranges.
ModelParse parse_model(TSParser *parser, std::string_view text, const TSTree *old_tree = nullptr,
                       const std::vector<TSRange> &within = {});

// The syntax errors of `roots` (text_diagnostics) and the warnings of the near misses among the
// host lines of `model` (host_line_warnings), in file order.
std::vector<Diagnostic> diagnostics_with_host_lines(const std::vector<TSNode> &roots, std::string_view text,
                                                    const ModelParse &model);

}  // namespace vorlane
