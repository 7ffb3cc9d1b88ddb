// The walk of the tree and the pass after it, the two halves of index::build.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host_lines.h"
#include "model_index.h"

namespace vorlane::index {

// The tags by which model_remove or model_replace selects the equations it takes out.
struct Selection {
  uint32_t statement_index;
  std::vector<std::pair<std::string, std::string>> tags;  // (name, value); a bare string is ("name", it)
  std::vector<Range> ranges;                              // of each tag or string
};

// Fills `index` with what the tree shows, in file order, and collects the selections.
void walk(TSNode root, std::string_view source, Index &index, std::vector<Selection> &selections);

// Resolves the uses, applies the changes of declarations and the selections in file order.
void resolve(Index &index, const std::vector<Selection> &selections);

// The values that the host lines of `source` set: set_param_value('NAME', VALUE).
std::vector<HostValue> read_host_values(std::string_view source, const std::vector<HostLine> &lines);
// The names that the host lines of `source` use (`n` in `while n < 3`), outside strings and fields.
std::unordered_set<std::string> read_host_words(std::string_view source, const std::vector<HostLine> &lines);

}  // namespace vorlane::index
