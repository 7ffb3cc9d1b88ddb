/*
 * Obtains a TSLanguage either from the functions linked in under HAVE_VORLANE and
 * HAVE_VORLANE_MACRO or from a shared library opened at run time. Both ways end in a
 * LanguageResult whose error is empty on success.
 */
#include "languages.h"

#include <dlfcn.h>

extern "C" {
#ifdef HAVE_VORLANE
const TSLanguage *tree_sitter_vorlane(void);
#endif
#ifdef HAVE_VORLANE_MACRO
const TSLanguage *tree_sitter_vorlane_macro(void);
#endif
}

namespace vorlane {

LanguageResult builtin_language(bool macro) {
  LanguageResult result;
  // Stays null when the build lacks the language asked for, which is what the test below reports.
  const TSLanguage *language = nullptr;
#ifdef HAVE_VORLANE
  if (!macro) language = tree_sitter_vorlane();
#endif
#ifdef HAVE_VORLANE_MACRO
  if (macro) language = tree_sitter_vorlane_macro();
#endif
  if (language == nullptr) {
    result.error = macro ? "the macro language is not built into this program"
                         : "the model language is not built into this program";
  }
  result.language = LoadedLanguage(language, nullptr);
  return result;
}

LanguageResult load_language(const std::string &path, const std::string &function) {
  LanguageResult result;
  // RTLD_NOW resolves the library's functions here, so a missing one fails the load and not a
  // later parse.
  void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char *why = dlerror();
    result.error = "cannot load library '" + path + "': " + (why ? why : "unknown error");
    return result;
  }
  // From here on the handle has an owner: the early returns below close the library, and success
  // hands the owner on with the record, whose memory and functions lie in the library.
  std::shared_ptr<void> library(handle, [](void *h) { dlclose(h); });
  dlerror();
  void *symbol = dlsym(handle, function.c_str());
  if (symbol == nullptr) {
    result.error = "library '" + path + "' has no function '" + function + "'";
    return result;
  }
  using EntryPoint = const TSLanguage *(*)(void);
  const TSLanguage *language = reinterpret_cast<EntryPoint>(symbol)();
  if (language == nullptr) {
    result.error = "function '" + function + "' of '" + path + "' returned no language";
    return result;
  }
  result.language = LoadedLanguage(language, std::move(library));
  return result;
}

}  // namespace vorlane
