// The check every layout passes: parsed again, each top-level statement must give the same tree
// (node kinds, shape and token texts, comments less blanks at their end) as before.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorlane {

// One fingerprint per top-level child of `root`, over its whole subtree.
std::vector<uint64_t> statement_fingerprints(TSNode root, std::string_view text);

// The index of the first statement whose fingerprint differs (the shorter length when one list is a
// prefix of the other); none when both are equal.
std::optional<size_t> first_difference(const std::vector<uint64_t> &before,
                                       const std::vector<uint64_t> &after);

}  // namespace vorlane
