// One object per language record, built on first use and kept for the process: the tables read
// from a record (keyword words, nonterminal names) take milliseconds to build.
#pragma once

#include <tree_sitter/api.h>

#include <map>
#include <memory>
// libc++ for WebAssembly (the playground's build) has no threads, and no std::mutex to guard with.
#ifndef _LIBCPP_HAS_NO_THREADS
#include <mutex>
#endif

namespace vorlane {

// The `T` built from `language` (with `T(language)`), the same one on every call.
template <typename T>
const T &built_once_for(const TSLanguage *language) {
  static std::map<const TSLanguage *, std::unique_ptr<T>> built;
#ifndef _LIBCPP_HAS_NO_THREADS
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
#endif
  auto &slot = built[language];
  if (!slot) slot = std::make_unique<T>(language);
  return *slot;
}

}  // namespace vorlane
