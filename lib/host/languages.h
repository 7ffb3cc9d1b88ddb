// Where the language record comes from: linked in, or loaded from a shared library.
#pragma once

#include <tree_sitter/api.h>

#include <memory>
#include <string>

namespace vorlane {

// A language record together with whatever keeps it alive (the loaded library, if any).
class LoadedLanguage {
 public:
  LoadedLanguage() = default;
  LoadedLanguage(const TSLanguage *language, std::shared_ptr<void> library)
      : language_(language), library_(std::move(library)) {}
  const TSLanguage *get() const { return language_; }

 private:
  const TSLanguage *language_ = nullptr;
  std::shared_ptr<void> library_;
};

struct LanguageResult {
  LoadedLanguage language;
  std::string error;  // non-empty when no language could be had
};

// The linked-in model language (`macro` false) or macro language (`macro` true).
LanguageResult builtin_language(bool macro);

// Loads `function` from the shared library at `path` with dlopen and calls it.
LanguageResult load_language(const std::string &path, const std::string &function);

}  // namespace vorlane
