#include "edit_distance.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace vorlane {

size_t edit_distance(std::string_view a, std::string_view b, LetterCase letters) {
  auto letter = [letters](char c) {
    return letters == LetterCase::exact ? static_cast<unsigned char>(c)
                                        : std::tolower(static_cast<unsigned char>(c));
  };
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + (letter(a[i - 1]) == letter(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

namespace {

// The edit distance of `a` and `b` (letter case ignored) when it is at most `bound`, else bound + 1.
// Only the cells within `bound` of the diagonal can stay within it: a band of the table, left as soon
// as a whole row of the band is past the bound (a fuzzed word may be thousands of letters long).
size_t distance_within(std::string_view a, std::string_view b, size_t bound) {
  const size_t over = bound + 1;
  if (b.empty()) return std::min(a.size(), over);
  std::vector<size_t> row(b.size() + 1, over);
  for (size_t j = 0; j <= std::min(b.size(), bound); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t from = i > bound ? i - bound : 1, to = std::min(b.size(), i + bound);
    size_t diagonal = row[from - 1], best = over;
    row[from - 1] = from == 1 && i <= bound ? i : over;
    for (size_t j = from; j <= to; ++j) {
      size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1), over});
      diagonal = above;
      best = std::min(best, row[j]);
    }
    if (best > bound) return over;
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string> closest_word(std::string_view word,
                                        const std::vector<std::string_view> &candidates) {
  const size_t allowed = word.size() <= 4 ? 1 : 2;
  std::optional<std::string> best;
  size_t best_distance = allowed + 1;
  for (std::string_view candidate : candidates) {
    // Lengths further apart than the allowance cannot be close: skip the table.
    size_t gap =
        candidate.size() > word.size() ? candidate.size() - word.size() : word.size() - candidate.size();
    if (gap > allowed) continue;
    size_t d = distance_within(word, candidate, best_distance - 1);
    if (d > 0 && d < best_distance) best = std::string(candidate), best_distance = d;
  }
  return best;
}

}  // namespace vorlane
