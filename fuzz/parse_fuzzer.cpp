// libFuzzer harness: parses the input fresh, applies an edit derived from the input, and reparses
// incrementally; the syntax diagnostics run on both trees. Built once per language (FUZZ_LANGUAGE
// names the entry point). For the model
// language (FUZZ_CHECKS), the semantic index and every check also run on both trees, syntax errors,
// MISSING nodes and truncated blocks included, and the model language is parsed without the
// text's host-language lines (model_parse.h), whose bounds are checked.
#include <tree_sitter/api.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "diagnostics.h"
#include "text_edit.h"
#ifdef FUZZ_CHECKS
#include <cstdlib>

#include "checks.h"
#include "model_index.h"
#include "model_parse.h"
#endif

extern "C" const TSLanguage *FUZZ_LANGUAGE(void);

namespace {

// Reads a little-endian number from the end of the input, for choosing the edit.
uint32_t tail_number(const uint8_t *data, size_t size, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 2 && offset + i < size; ++i)
    value |= uint32_t(data[size - 1 - offset - i]) << (8 * i);
  return value;
}

// The syntax diagnostics, the index and the checks over a tree: any finding is fine, a crash or a
// sanitizer report is not.
void check_tree(TSTree *tree, const std::string &text) {
  for (const vorlane::Diagnostic &d : vorlane::collect_diagnostics(ts_tree_root_node(tree), text))
    (void)vorlane::format_diagnostic("fuzz.mod", d);
#ifdef FUZZ_CHECKS
  vorlane::index::Index index = vorlane::index::build(ts_tree_root_node(tree), text);
  (void)vorlane::checks::run_checks(index);
#endif
}

#ifdef FUZZ_CHECKS
// The host lines of the last parse, moved with the edit before the reparse.
std::vector<vorlane::HostLine> host_lines;
#endif

// Parses `text` (afresh, or reusing the edited `old`): the model language without its host lines,
// which must lie in order inside the text, each starting a line, and get their warnings.
TSTree *parse(TSParser *parser, TSTree *old, const std::string &text) {
#ifdef FUZZ_CHECKS
  vorlane::ModelParse model = vorlane::parse_model(parser, text, {}, old, host_lines);
  host_lines = model.host_lines;
  uint32_t end = 0;
  for (const vorlane::HostLine &line : model.host_lines) {
    bool at_line_start = line.start == 0 || text[line.start - 1] == '\n' || text[line.start - 1] == ' ' ||
                         text[line.start - 1] == '\t';
    if (line.start < end || line.end < line.word_end || line.word_end <= line.start ||
        line.end > text.size() || !at_line_start)
      std::abort();
    end = line.end;
  }
  (void)vorlane::host_line_warnings(FUZZ_LANGUAGE(), text, model.host_lines);
  return model.tree.release();
#else
  return ts_parser_parse_string(parser, old, text.data(), static_cast<uint32_t>(text.size()));
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, FUZZ_LANGUAGE());
  TSTree *tree = parse(parser, nullptr, text);
  check_tree(tree, text);

  if (size > 0) {
    // Edit: replace `removed` bytes at `start` with a piece of the input itself.
    uint32_t n = static_cast<uint32_t>(size);
    uint32_t start = tail_number(data, size, 0) % (n + 1);
    uint32_t removed = tail_number(data, size, 2) % 16;
    if (removed > n - start) removed = n - start;
    uint32_t from = tail_number(data, size, 4) % n;
    std::string inserted = text.substr(from, tail_number(data, size, 6) % 16);

    TSInputEdit edit = vorlane::replace_text(text, start, removed, inserted);
    ts_tree_edit(tree, &edit);
#ifdef FUZZ_CHECKS
    vorlane::move_host_lines(host_lines, edit);
#endif

    TSTree *reparsed = parse(parser, tree, text);
    check_tree(reparsed, text);
    TSNode root = ts_tree_root_node(reparsed);
    (void)ts_node_has_error(root);
    char *sexp = ts_node_string(root);  // walks every node of the new tree
    free(sexp);
    ts_tree_delete(reparsed);
  }
  ts_tree_delete(tree);
  ts_parser_delete(parser);
  return 0;
}
