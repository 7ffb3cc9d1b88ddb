/*
 * Finds the candidate to offer for a name that matched nothing. nearest takes a difference in case
 * first, then the smallest edit distance within its bound, and did_you_mean turns an empty result
 * into an empty string, so callers can append it unconditionally.
 */
#include "suggest.h"

#include <algorithm>
#include <cctype>

namespace vorlane::checks {
namespace {

bool equal_but_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Edits (insertions, deletions, substitutions) from a to b, or more than `bound` once it is certain.
size_t distance(std::string_view a, std::string_view b, size_t bound) {
  // Each edit changes the length by at most one, so the difference in length is a lower bound.
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > bound) return bound + 1;
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // One row serves the whole table: `diagonal` saves the old row[j - 1] before it is
    // overwritten.
    size_t diagonal = row[0], smallest = row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
      smallest = std::min(smallest, row[j]);
    }
    if (smallest > bound) return bound + 1;
  }
  return row[b.size()];
}

}  // namespace

std::string nearest(std::string_view name, const std::vector<std::string_view> &candidates) {
  for (std::string_view c : candidates)
    if (c != name && equal_but_case(c, name)) return std::string(c);
  // Six letters allow 2 edits, two letters none. Ties keep the earlier candidate.
  size_t bound = name.size() / 3, best = bound + 1;  // a short name is one letter from many others
  if (bound == 0) return {};
  std::string_view found;
  for (std::string_view c : candidates) {
    if (c == name) continue;
    size_t d = distance(name, c, bound);
    if (d < best) best = d, found = c;
  }
  return std::string(found);
}

std::string did_you_mean(std::string_view name, const std::vector<std::string_view> &candidates) {
  std::string n = nearest(name, candidates);
  return n.empty() ? "" : " (did you mean '" + n + "'?)";
}

}  // namespace vorlane::checks
