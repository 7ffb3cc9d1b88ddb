// A unified diff between a file and its formatted text.
#pragma once

#include <string>
#include <string_view>

namespace vorlane {

// The diff of `before` and `after` as `diff -u` writes it, with `name` in both headers; empty when
// they are equal. A layout keeps every line that is not blank, so the lines are paired by those.
std::string unified_diff(std::string_view before, std::string_view after, const std::string &name);

}  // namespace vorlane
