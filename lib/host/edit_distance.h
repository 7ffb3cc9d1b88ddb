// Words close to a misspelt one, for "did you mean" suggestions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// Keywords are read in any case; declared names are not.
enum class LetterCase { ignored, exact };

// The number of single-character insertions, deletions and substitutions between `a` and `b`.
size_t edit_distance(std::string_view a, std::string_view b, LetterCase letters = LetterCase::ignored);

// The candidate closest to `word`, if one is close enough to be a likely typo (one edit in a word of
// up to four letters, two in a longer one); the first of equally close candidates wins.
std::optional<std::string> closest_word(std::string_view word,
                                        const std::vector<std::string_view> &candidates);

}  // namespace vorlane
