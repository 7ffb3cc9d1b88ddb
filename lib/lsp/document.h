// An open document: its text, version and trees, kept up to date by edits and incremental reparses.
#pragma once

#include <tree_sitter/api.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grammars.h"
#include "host_lines.h"
#include "positions.h"
#include "ts_handles.h"

namespace vorlane::lsp {

struct TextRange {
  LinePosition start, end;
};

class Document {
 public:
  Document(std::shared_ptr<const Grammars> grammars, std::string text, int64_t version);

  const std::string &text() const { return text_; }
  const LineIndex &lines() const { return lines_; }
  int64_t version() const { return version_; }
  void set_version(int64_t v) { version_ = v; }
  const Grammars &grammars() const { return *grammars_; }

  // A file with directives or interpolations is a macro file: it has a macro tree, and its model
  // tree covers only the macro tree's text pieces.
  bool is_macro_file() const { return macro_tree_ != nullptr; }
  TSTree *tree() const { return tree_.get(); }
  TSTree *macro_tree() const { return macro_tree_.get(); }
  TSNode root() const { return ts_tree_root_node(tree_.get()); }
  // The host-language lines the model tree leaves out (host_lines.h), as of the last reparse.
  const std::vector<HostLine> &host_lines() const { return host_lines_; }

  // Replaces `range` (in `encoding`) with `inserted`, editing the trees for the next reparse.
  TSInputEdit edit(const TextRange &range, std::string_view inserted, PositionEncoding encoding);
  void replace_all(std::string text);
  // Brings the trees up to date after edits (incremental where the previous trees allow it). The
  // trees replaced are kept until release_old_trees(), so that freeing them need not delay what
  // waits for the new ones.
  void reparse();
  void release_old_trees() { old_trees_.clear(); }

  uint32_t byte_of(LinePosition p, PositionEncoding e) const { return vorlane::byte_of(text_, lines_, p, e); }
  LinePosition position_of(uint32_t byte, PositionEncoding e) const {
    return vorlane::position_of(text_, lines_, byte, e);
  }

 private:
  std::shared_ptr<const Grammars> grammars_;
  std::string text_;
  LineIndex lines_;
  int64_t version_;
  ParserHandle parser_;
  TreeHandle tree_, macro_tree_;
  std::vector<HostLine> host_lines_;
  std::vector<TreeHandle> old_trees_;
};

}  // namespace vorlane::lsp
