// The one place where the model language is parsed: over the text without its host-language lines
// (host_lines.h), so that every tool reads a file alike. The parser reads a copy of the text with
// those lines blanked out, every byte but the line ends made a space: each position stays where it
// is, and the grammar is untouched. (The runtime's included ranges would do the same, but its lexer
// looks up the range of every token from the first one, which is quadratic in the host lines.)
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <vector>

#include "host_lines.h"
#include "ts_handles.h"

namespace vorlane {

// `text` with the bytes of `host_lines` but its line ends made spaces.
std::string blank_host_lines(std::string_view text, const std::vector<HostLine> &host_lines);

struct ModelParse {
  TreeHandle tree;                   // null only when the runtime gave none
  std::vector<HostLine> host_lines;  // left out of the tree, in text order
};

// Parses `text` with `parser` (set to the model language) without its host lines, over `within`
// only when given (the text pieces of a macro file). `old_tree`, the tree of an earlier parse
// edited to the text, is reused where neither the text nor the host lines changed: `old_host_lines`
// are that parse's, moved with the same edits (move_host_lines); where they differ from the new
// ones the old tree is marked as changed. Leaves the parser without ranges.
ModelParse parse_model(TSParser *parser, std::string_view text, const std::vector<TSRange> &within = {},
                       TSTree *old_tree = nullptr, const std::vector<HostLine> &old_host_lines = {});

// The host lines of an earlier parse moved with an edit of the text: a line the edit touches
// grows to cover what the edit inserted.
void move_host_lines(std::vector<HostLine> &lines, const TSInputEdit &edit);

// `diagnostics` of `text` with the warnings of the near misses among the host lines of `model`
// (host_line_warnings) added, in order of position.
std::vector<Diagnostic> with_host_line_warnings(std::vector<Diagnostic> diagnostics, std::string_view text,
                                                const ModelParse &model);

// The syntax errors of `roots` (text_diagnostics) and the warnings of the near misses among the
// host lines of `model` (host_line_warnings), in file order.
std::vector<Diagnostic> diagnostics_with_host_lines(const std::vector<TSNode> &roots, std::string_view text,
                                                    const ModelParse &model);

}  // namespace vorlane
