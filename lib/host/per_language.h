// One object per language record, built on first use and kept for the process: the tables read
// from a record (keyword words, nonterminal names) take milliseconds to build.
#pragma once

#include <tree_sitter/api.h>

#include <map>
#include <memory>
#include <mutex>

namespace vorlane {

// The `T` built from `language` (with `T(language)`), the same one on every call.
template <typename T>
const T &built_once_for(const TSLanguage *language) {
  static std::mutex mutex;
  static std::map<const TSLanguage *, std::unique_ptr<T>> built;
  std::lock_guard<std::mutex> lock(mutex);
  auto &slot = built[language];
  if (!slot) slot = std::make_unique<T>(language);
  return *slot;
}

}  // namespace vorlane
