/*
 * Walks both texts in step, alternating between a run of blanks, which may differ, and a run of
 * other characters, which must match.
 */
#include "edits.h"

#include "word_chars.h"

namespace vorlane {

std::vector<Replacement> whitespace_replacements(std::string_view before, std::string_view after) {
  std::vector<Replacement> edits;
  size_t i = 0, j = 0;
  for (;;) {
    size_t i_end = i, j_end = j;
    while (i_end < before.size() && is_blank(before[i_end])) ++i_end;
    while (j_end < after.size() && is_blank(after[j_end])) ++j_end;
    // An empty run counts too: turning "a  =b" into "a = b" replaces bytes 1 to 3 and inserts a
    // space at 4.
    if (before.substr(i, i_end - i) != after.substr(j, j_end - j))
      edits.push_back(
          {static_cast<uint32_t>(i), static_cast<uint32_t>(i_end), std::string(after.substr(j, j_end - j))});
    i = i_end, j = j_end;
    if (i == before.size() && j == after.size()) return edits;
    // Equal characters here also ensure that the next loop advances.
    if (i == before.size() || j == after.size() || before[i] != after[j]) break;
    while (i < before.size() && j < after.size() && !is_blank(before[i]) && before[i] == after[j]) ++i, ++j;
  }
  return {{0, static_cast<uint32_t>(before.size()), std::string(after)}};
}

}  // namespace vorlane
