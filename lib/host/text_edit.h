// Edits of a text as the runtime's ts_tree_edit wants them described, for the hosts of this
// project that edit and reparse (tests, fuzzers, benchmarks).
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlane {

// The row and byte column of byte offset `byte` of `text`.
inline TSPoint point_at(std::string_view text, uint32_t byte) {
  TSPoint p{0, 0};
  for (uint32_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.row;
      p.column = 0;
    } else {
      ++p.column;
    }
  }
  return p;
}

// Replaces `removed` bytes at `start` of `text` with `inserted` and describes the edit.
inline TSInputEdit replace_text(std::string &text, uint32_t start, uint32_t removed,
                                std::string_view inserted) {
  TSInputEdit e;
  e.start_byte = start;
  e.old_end_byte = start + removed;
  e.new_end_byte = start + static_cast<uint32_t>(inserted.size());
  e.start_point = point_at(text, start);
  e.old_end_point = point_at(text, start + removed);
  text.replace(start, removed, inserted);
  e.new_end_point = point_at(text, e.new_end_byte);
  return e;
}

}  // namespace vorlane
