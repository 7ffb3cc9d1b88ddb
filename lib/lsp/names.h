// The names a document declares and uses. The server asks these questions through one interface,
// so that a fuller semantic index can answer them in place of this walk of the tree.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model_index.h"

namespace vorlane::lsp {

enum class NameKind { endogenous, exogenous, exogenous_deterministic, parameter, trend, local, other };

// "endogenous variable", "parameter", ...
const char *describe(NameKind kind);

struct Declaration {
  std::string name;
  NameKind kind;
  uint32_t start, end;                      // the name where it is declared
  uint32_t statement_start, statement_end;  // the declaring statement
  std::string tex, long_name;               // when the declaration gives them
};

struct NameUse {
  uint32_t start, end;
  bool is_declaration;
};

class NameIndex {
 public:
  virtual ~NameIndex() = default;
  virtual const std::vector<Declaration> &declarations() const = 0;
  // The declaration of `name`, or nullptr.
  virtual const Declaration *find(std::string_view name) const = 0;
  // Every occurrence of `name` (declarations included), in source order.
  virtual std::vector<NameUse> uses(std::string_view name) const = 0;
  // The name at byte `at`, or an empty range.
  virtual NameUse name_at(uint32_t at) const = 0;
};

// The semantic index of the model tree (lib/index) behind the server's questions.
class ModelNameIndex : public NameIndex {
 public:
  ModelNameIndex(TSNode root, std::string_view text);
  const std::vector<Declaration> &declarations() const override { return declarations_; }
  const Declaration *find(std::string_view name) const override;
  std::vector<NameUse> uses(std::string_view name) const override;
  NameUse name_at(uint32_t at) const override;
  const index::Index &index() const { return index_; }

 private:
  index::Index index_;
  std::vector<Declaration> declarations_;                 // the first declaration of each name, in file order
  std::unordered_map<std::string_view, size_t> by_name_;  // into declarations_
  std::vector<NameUse> occurrences_;                      // declarations and uses, in source order
  std::vector<std::string_view> names_;                   // the name of each occurrence
};

}  // namespace vorlane::lsp
