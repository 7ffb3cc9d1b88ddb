#include "document.h"

#include "expand.h"
#include "input.h"
#include "layers.h"
#include "model_parse.h"

namespace vorlane::lsp {
namespace {

// The text, followed by a line end when its last line holds a directive without one (as the
// expander reads it: lacks_directive_line_end), so that the directive ends there as on any other line.
struct LineEndedText {
  const std::string &text;
  bool line_end_added;
};

const char *read_line_ended(void *payload, uint32_t byte, TSPoint, uint32_t *bytes_read) {
  const auto &input = *static_cast<const LineEndedText *>(payload);
  if (byte < input.text.size()) {
    *bytes_read = static_cast<uint32_t>(input.text.size() - byte);
    return input.text.data() + byte;
  }
  *bytes_read = input.line_end_added && byte == input.text.size() ? 1 : 0;
  return "\n";
}

}  // namespace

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
    LineEndedText input{text_, lacks_directive_line_end(text_)};
    // The added line end is no part of the edits: a tree read with it or without is reused only
    // by a parse of the same kind.
    TSTree *old = input.line_end_added == macro_line_end_added_ ? macro_tree_.get() : nullptr;
    macro_line_end_added_ = input.line_end_added;
    replace(macro_tree_, ts_parser_parse(p, old, {&input, read_line_ended, TSInputEncodingUTF8}));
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
