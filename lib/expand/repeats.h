// Diagnostics of an expansion found more than once at one original place: a mistake inside a loop
// body is in the output once per iteration, and is reported once, with a note naming the
// iterations. Every tool that reports on an expansion folds its repeats here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "expand.h"

namespace vorlane {

// The original place of a byte of the expansion (file and byte), for collect_diagnostics: an error
// that a loop repeats counts once against the limit of syntax errors.
PlaceOf place_in_files(const SourceMap &map);

// The notes for a diagnostic found once under each of `contexts` (in the order found, at least
// one): for one context those of SourceMap::notes; for several iterations of one loop "in K of N
// iterations, the first with s = \"a\"" at the loop, then the notes of the first one's outer frames.
std::vector<DiagnosticNote> repeat_notes(const SourceMap &map, const std::vector<uint32_t> &contexts);

// Keeps the first of the items of equal `key_of(item)` (one original place and message), in the
// order found, and appends to its notes (`notes_of(item)`) the repeat_notes of all their contexts
// (`context_of(item)`).
template <typename Item, typename KeyOf, typename ContextOf, typename NotesOf>
void fold_repeats(std::vector<Item> &items, const SourceMap &map, KeyOf key_of, ContextOf context_of,
                  NotesOf notes_of) {
  using Key = decltype(key_of(items.front()));
  std::map<Key, size_t> kept_at;  // key to the index of its item among those kept
  std::vector<std::vector<uint32_t>> contexts;
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    auto [at, fresh] = kept_at.try_emplace(key_of(items[i]), kept);
    if (fresh) {
      contexts.push_back({context_of(items[i])});
      if (kept != i) items[kept] = std::move(items[i]);
      ++kept;
    } else {
      contexts[at->second].push_back(context_of(items[i]));
    }
  }
  items.resize(kept);
  for (size_t i = 0; i < kept; ++i) {
    std::vector<DiagnosticNote> notes = repeat_notes(map, contexts[i]);
    auto &into = notes_of(items[i]);
    into.insert(into.end(), std::make_move_iterator(notes.begin()), std::make_move_iterator(notes.end()));
  }
}

}  // namespace vorlane
