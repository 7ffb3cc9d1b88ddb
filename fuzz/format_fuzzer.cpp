// libFuzzer harness of the formatter: on every input, model or macro, the layout keeps the tokens
// (of the model text, or of the macro file's expansion), and formatting its output changes
// nothing. At exit it reports the share of inputs whose text it changed.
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

std::vector<std::string> model_tokens(const std::string &text) {
  vorlane::ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), vorlane::builtin_language(false).language.get());
  vorlane::TreeHandle tree(
      ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
  return vorlane::token_list(ts_tree_root_node(tree.get()), text);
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
    std::abort();  // a token changed
  return 0;
}
