// libFuzzer harness: parses the input fresh, applies an edit derived from the input, and reparses
// incrementally; the syntax diagnostics run on both trees. Built once per language (FUZZ_LANGUAGE
// names the entry point). For the model
// language (FUZZ_CHECKS), the semantic index and every check also run on both trees, syntax errors,
// MISSING nodes and truncated blocks included.
#include <tree_sitter/api.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "diagnostics.h"
#include "text_edit.h"
#ifdef FUZZ_CHECKS
#include "checks.h"
#include "model_index.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, FUZZ_LANGUAGE());
  TSTree *tree = ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()));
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

    TSTree *reparsed = ts_parser_parse_string(parser, tree, text.data(), static_cast<uint32_t>(text.size()));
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
