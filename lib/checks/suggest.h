// "Did you mean": the nearest of a set of names to a name that matched none of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane::checks {

// The candidate nearest to `name`: one that differs only in case, else one within a few edits
// (a third of the name's length); empty when none is that near.
std::string nearest(std::string_view name, const std::vector<std::string_view> &candidates);

// " (did you mean 'x'?)" for the nearest candidate, or empty.
std::string did_you_mean(std::string_view name, const std::vector<std::string_view> &candidates);

}  // namespace vorlane::checks
