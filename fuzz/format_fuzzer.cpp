// libFuzzer harness of the formatter: on every input, model or macro, the layout keeps the tokens
// (of the model text, or of the macro file's expansion) and the text of every error of a model
// file, and formatting its output changes nothing. At exit it reports the share of inputs whose text it
// changed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "expand.h"
#include "expand_options.h"
#include "format.h"
#include "languages.h"
#include "tokens.h"
#include "ts_handles.h"

namespace {

size_t inputs = 0, changed = 0;

void report() {
  std::fprintf(stderr, "format: changed %zu of %zu inputs (%.1f%%)\n", changed, inputs,
               inputs ? 100.0 * static_cast<double>(changed) / static_cast<double>(inputs) : 0.0);
}

vorlane::TreeHandle parse_model(const std::string &text) {
  vorlane::ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), vorlane::builtin_language(false).language.get());
  return vorlane::TreeHandle(
      ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
}

std::vector<std::string> model_tokens(const std::string &text) {
  vorlane::TreeHandle tree = parse_model(text);
  return vorlane::token_list(ts_tree_root_node(tree.get()), text);
}

// Whether the text of every ERROR and MISSING node of a model file is still in `formatted`.
bool broken_text_kept(const std::string &text, const std::string &formatted) {
  vorlane::TreeHandle tree = parse_model(text);
  bool kept = true;
  vorlane::for_each_node(ts_tree_root_node(tree.get()), [&](TSNode node) {
    if (!kept || !ts_node_has_error(node)) return false;
    if (!ts_node_is_error(node) && !ts_node_is_missing(node)) return true;
    uint32_t start = ts_node_start_byte(node);
    kept = formatted.find(text.substr(start, ts_node_end_byte(node) - start)) != std::string::npos;
    return false;
  });
  return kept;
}

// The tokens of the expansion, or its first error (low bounds, no file read).
std::vector<std::string> expansion_tokens(const std::string &text) {
  vorlane::ExpandResult expansion = vorlane::expand_text(text, "fuzz.mod", fuzz_expand_options());
  if (expansion.failure) return {"failure"};
  if (!expansion.ok()) return {"error " + expansion.diagnostics[0].diagnostic.message};
  return model_tokens(expansion.output);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  std::atexit(report);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  vorlane::FormatResult once = vorlane::format_source(text, {});
  ++inputs;
  if (once.text == text) return 0;
  ++changed;
  if (vorlane::format_source(once.text, {}).text != once.text) std::abort();  // not idempotent
  if (once.macro ? expansion_tokens(once.text) != expansion_tokens(text)
                 : model_tokens(once.text) != model_tokens(text))
    std::abort();                                                       // a token changed
  if (!once.macro && !broken_text_kept(text, once.text)) std::abort();  // broken text was touched
  return 0;
}
