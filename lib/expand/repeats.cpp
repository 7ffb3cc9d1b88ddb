/*
 * Reduces the contexts of a repeated diagnostic to the distinct ones and, when they are all
 * iterations of one loop, rewrites the innermost note of the first to count them. Otherwise the
 * first context's own notes stand.
 */
#include "repeats.h"

#include <algorithm>

namespace vorlane {
namespace {

// Frames match by place and not by parent, so an inner loop with 3 iterations under each of 2
// outer ones counts as 6.
bool same_loop(const ContextFrame &a, const ContextFrame &b) {
  return a.kind == ContextFrame::Kind::kLoop && b.kind == ContextFrame::Kind::kLoop && a.file == b.file &&
         a.byte == b.byte;
}

}  // namespace

PlaceOf place_in_files(const SourceMap &map) {
  return [&map](uint32_t byte) {
    Origin o = map.lookup(byte);
    return (uint64_t(o.file) << 32) | o.byte;
  };
}

std::vector<DiagnosticNote> repeat_notes(const SourceMap &map, const std::vector<uint32_t> &contexts) {
  std::vector<uint32_t> distinct;
  for (uint32_t c : contexts)
    if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
  const std::vector<ContextFrame> &frames = map.contexts();
  uint32_t first = distinct.front();
  // Past this line `first` names a real frame, so map.notes(first) has at least one note and
  // notes.front() below is valid.
  if (distinct.size() == 1 || first == 0 || first >= frames.size()) return map.notes(first);
  const ContextFrame &loop = frames[first];
  bool one_loop = std::all_of(distinct.begin(), distinct.end(),
                              [&](uint32_t c) { return c < frames.size() && same_loop(frames[c], loop); });
  if (!one_loop) return map.notes(first);
  // Frame 0 stands for no context.
  auto iterations = std::count_if(frames.begin() + 1, frames.end(),
                                  [&](const ContextFrame &f) { return same_loop(f, loop); });
  std::vector<DiagnosticNote> notes = map.notes(first);
  notes.front().message = "in " + std::to_string(distinct.size()) + " of " + std::to_string(iterations) +
                          " iterations, the first with " + loop.description;
  return notes;
}

}  // namespace vorlane
