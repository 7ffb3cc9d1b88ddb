/*
 * Builds the keyword table, painter and queries of the model and macro languages once, for shared
 * read-only use. load_grammars() gives out both languages or neither.
 */
#include "grammars.h"

#include "builtin_queries.h"
#include "languages.h"

namespace vorlane::lsp {
namespace {

// A query that does not compile gives an empty handle; the error's place and type are dropped, and
// fill() checks the handle.
QueryHandle compile(const TSLanguage *language, std::string_view source) {
  uint32_t offset = 0;
  TSQueryError type = TSQueryErrorNone;
  return QueryHandle(
      ts_query_new(language, source.data(), static_cast<uint32_t>(source.size()), &offset, &type));
}

bool fill(Grammar &g, bool macro, std::string &error) {
  LanguageResult loaded = builtin_language(macro);
  if (!loaded.error.empty()) {
    error = loaded.error;
    return false;
  }
  // The linked-in records live as long as the program.
  g.language = loaded.language.get();
  g.keywords = std::make_unique<KeywordTable>(g.language, macro);
  g.painter = std::make_unique<Painter>(g.language, builtin_query(macro, QueryKind::highlights));
  g.folds = compile(g.language, builtin_query(macro, QueryKind::folds));
  g.tags = compile(g.language, builtin_query(macro, QueryKind::tags));
  // Checked together after all are built, so the message names the language but not the query.
  if (!g.painter->error().empty() || !g.folds || !g.tags) {
    error = std::string(macro ? "macro" : "model") + " language: a built-in query does not compile";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const Grammars> load_grammars(std::string &error) {
  auto grammars = std::make_shared<Grammars>();
  // The macro language is loaded only if the model language succeeded, so `error` describes the
  // first failure.
  if (!fill(grammars->model, false, error) || !fill(grammars->macro, true, error)) return nullptr;
  return grammars;
}

}  // namespace vorlane::lsp
