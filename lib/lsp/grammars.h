// What the server knows of the two grammars, built once: the records, their keyword tables and
// their compiled queries.
#pragma once

#include <tree_sitter/api.h>

#include <memory>

#include "keywords.h"
#include "paint.h"
#include "ts_handles.h"

namespace vorlane::lsp {

struct Grammar {
  const TSLanguage *language = nullptr;
  std::unique_ptr<KeywordTable> keywords;
  std::unique_ptr<Painter> painter;
  QueryHandle folds;
  QueryHandle tags;
};

struct Grammars {
  Grammar model, macro;
};

// The linked-in grammars; nullptr (with `error` set) if one is missing or a query does not compile.
std::shared_ptr<const Grammars> load_grammars(std::string &error);

}  // namespace vorlane::lsp
