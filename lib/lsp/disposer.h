// Releases large JSON values in slices, between messages. An outline or a completion list of a big
// file is a tree of a hundred thousand small allocations; freeing it at once takes milliseconds,
// which the next message (the user's next keystroke, sent as soon as the answer arrives) would wait
// for. Freed on another thread, it would contend with the reparse for the allocator instead.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace vorlane::lsp {

class Disposer {
 public:
  void add(nlohmann::json value);
  bool empty() const { return values_.empty(); }
  // Releases up to `budget` values (containers of containers are opened into their members first).
  void release_some(size_t budget = kSlice);

  static constexpr size_t kSlice = 2048;
  // More values than this waiting (no pause between messages for long): all are released at once.
  static constexpr size_t kBound = size_t(1) << 22;

 private:
  std::vector<nlohmann::json> values_;
};

}  // namespace vorlane::lsp
