// The names a document declares and uses. The server asks these questions through one interface,
// so that a fuller semantic index can answer them in place of this walk of the tree.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model_index.h"

namespace vorlane::lsp {

enum class NameKind { endogenous, exogenous, exogenous_deterministic, parameter, trend, local, other };

// "endogenous variable", "parameter", ...
const char *describe(NameKind kind);

// Whether a statement of this type ("var", "parameters", ...) declares the names it lists.
bool declares_names(std::string_view statement);

struct Declaration {
  std::string name;
  NameKind kind;
  uint32_t start, end;                      // the name where it is declared
  uint32_t statement_start, statement_end;  // the declaring statement
  std::string tex, long_name;               // when the declaration gives them
  // The file of the expansion it is declared in: 0 for the document, else an included file, in
  // whose text `start` and `end` lie (and the statement is the name).
  uint32_t file = 0;
  bool positioned = true;  // false when the name's place is nowhere in a file (an interpolation's
                           // output spanning files)
};

struct NameUse {
  // In the document. A name an interpolation printed, in whole or in part, spans the text it was
  // made from: "y@{i}", "@{name}".
  uint32_t start, end;
  bool is_declaration;
  bool interpolated = false;  // produced (in part) by an interpolation of the macro processor
};

// A use in a file the document's expansion read besides it (an included file).
struct IncludedUse {
  uint32_t file;  // into the expansion's files
  NameUse use;    // in that file's text
};

class NameIndex {
 public:
  virtual ~NameIndex() = default;
  virtual const std::vector<Declaration> &declarations() const = 0;
  // The declaration of `name`, or nullptr.
  virtual const Declaration *find(std::string_view name) const = 0;
  // Every occurrence of any of `names` (declarations included), in source order.
  virtual std::vector<NameUse> uses(const std::vector<std::string> &names) const = 0;
  // The same in the files the document's expansion included; empty for a document read on its own.
  virtual std::vector<IncludedUse> included_uses(const std::vector<std::string> &names) const = 0;
  // The name at byte `at`, or an empty range.
  virtual NameUse name_at(uint32_t at) const = 0;
  // The names the occurrences there stand for, without repeats: in a macro file the names the
  // expansion made ("y@{i}" in a loop makes "y1", "y2", ...), else the name written.
  virtual std::vector<std::string> names_at(uint32_t at) const = 0;
  // What the document's expansion declares in other files (those it includes), at their places
  // there; empty for a document read on its own.
  virtual const std::vector<Declaration> &declared_elsewhere() const = 0;
  // The declared kind of the name whose occurrence starts at byte `at`, read by the name the
  // expansion made there ("y@{i}" in a loop makes "y1"), or nothing for an undeclared name.
  virtual std::optional<NameKind> kind_at(uint32_t at) const = 0;
};

// The declaration of `name` in the document, else in a file its expansion included; nullptr.
const Declaration *declaration_of(const NameIndex &names, std::string_view name);

// Where a range of the indexed text was written: a file of the expansion (0: the document) and the
// range there, marked when an interpolation printed any of it; nothing when its ends lie in
// different files.
struct SourceRange {
  bool found = false;
  uint32_t file = 0;
  uint32_t start = 0, end = 0;
  bool interpolated = false;
};
using SourceMapper = std::function<SourceRange(uint32_t start, uint32_t end)>;

// The semantic index of a model tree (lib/index) behind the server's questions: of the document
// itself, or of its expansion, whose positions `mapper` takes back to the document.
class ModelNameIndex : public NameIndex {
 public:
  ModelNameIndex(TSNode root, std::string_view text, SourceMapper mapper = {});
  // A range of the indexed text in the document; false when it lies in another file.
  bool to_document(uint32_t &start, uint32_t &end) const;
  const std::vector<Declaration> &declarations() const override { return declarations_; }
  const Declaration *find(std::string_view name) const override;
  std::vector<NameUse> uses(const std::vector<std::string> &names) const override;
  std::vector<IncludedUse> included_uses(const std::vector<std::string> &names) const override;
  NameUse name_at(uint32_t at) const override;
  std::vector<std::string> names_at(uint32_t at) const override;
  const std::vector<Declaration> &declared_elsewhere() const override { return elsewhere_; }
  std::optional<NameKind> kind_at(uint32_t at) const override;
  const index::Index &index() const { return index_; }
  // Frees the semantic index (the largest part, read only by the checks); the answers above stay.
  void drop_index() { index_ = {}; }

 private:
  index::Index index_;
  std::vector<Declaration> declarations_;                 // the first declaration of each name, in file order
  std::vector<Declaration> elsewhere_;                    // the same in other files, without positions
  std::unordered_map<std::string_view, size_t> by_name_;  // into declarations_
  std::unordered_map<std::string, NameKind> kinds_;  // of every declared name (owns its keys: the index goes)
  std::vector<NameUse> occurrences_;                 // declarations and uses, in source order
  std::vector<std::string> names_;                   // the name of each occurrence
  std::vector<IncludedUse> included_;                // occurrences in included files
  std::vector<std::string> included_names_;          // the name of each
  SourceMapper mapper_;
};

}  // namespace vorlane::lsp
