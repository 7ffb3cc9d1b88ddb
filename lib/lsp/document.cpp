#include "document.h"

#include "expand.h"
#include "layers.h"
#include "model_parse.h"

namespace vorlane::lsp {

Document::Document(std::shared_ptr<const Grammars> grammars, std::string text, int64_t version)
    : grammars_(std::move(grammars)),
      text_(std::move(text)),
      lines_(text_),
      version_(version),
      parser_(ts_parser_new()) {
  reparse();
}

TSInputEdit Document::edit(const TextRange &range, std::string_view inserted, PositionEncoding encoding) {
  uint32_t start = byte_of(range.start, encoding), end = byte_of(range.end, encoding);
  if (end < start) std::swap(start, end);
  TSInputEdit e;
  e.start_byte = start;
  e.old_end_byte = end;
  e.new_end_byte = start + static_cast<uint32_t>(inserted.size());
  e.start_point = lines_.point_of(start);
  e.old_end_point = lines_.point_of(end);
  text_.replace(start, end - start, inserted);
  lines_.replace(text_, start, end, e.new_end_byte);
  e.new_end_point = lines_.point_of(e.new_end_byte);
  if (tree_) ts_tree_edit(tree_.get(), &e);
  move_host_lines(host_lines_, e);
  if (macro_tree_) ts_tree_edit(macro_tree_.get(), &e);
  return e;
}

void Document::replace_all(std::string text) {
  text_ = std::move(text);
  lines_ = LineIndex(text_);
  tree_.reset();
  macro_tree_.reset();
  host_lines_.clear();
}

void Document::reparse() {
  const auto length = static_cast<uint32_t>(text_.size());
  TSParser *p = parser_.get();
  auto replace = [this](TreeHandle &tree, TSTree *fresh) {
    if (tree) old_trees_.push_back(std::move(tree));
    tree.reset(fresh);
  };
  if (has_macro_syntax(text_)) {
    ts_parser_set_language(p, grammars_->macro.language);
    ts_parser_set_included_ranges(p, nullptr, 0);
    replace(macro_tree_, ts_parser_parse_string(p, macro_tree_.get(), text_.data(), length));
    std::vector<TSRange> ranges = macro_text_ranges(ts_tree_root_node(macro_tree_.get()));
    ts_parser_set_language(p, grammars_->model.language);
    // With no text piece at all, an empty range list would mean the whole file.
    if (ranges.empty()) ranges.push_back({{0, 0}, {0, 0}, 0, 0});
    // The included ranges move with every edit: a fresh model parse over them.
    ModelParse model = parse_model(p, text_, ranges);
    host_lines_ = std::move(model.host_lines);
    replace(tree_, model.tree.release());
  } else {
    replace(macro_tree_, nullptr);
    ts_parser_set_language(p, grammars_->model.language);
    // Host lines that come or go with an edit (far from it too: "model;" typed above them) are
    // marked on the old tree, which is reused elsewhere.
    ModelParse model = parse_model(p, text_, {}, tree_.get(), host_lines_);
    host_lines_ = std::move(model.host_lines);
    replace(tree_, model.tree.release());
  }
}

}  // namespace vorlane::lsp
