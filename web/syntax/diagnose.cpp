// The playground's syntax errors: the host library's diagnostics (syntax_errors.h, as vorlane-parse
// reports them) built for WebAssembly with the tree-sitter runtime and both grammars. The page
// writes a text as UTF-8 into the buffer diagnose_input() gives, calls diagnose() and reads the
// JSON at diagnose_output() (web/lib/syntax.js). One text at a time; no threads.
#include <tree_sitter/api.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "layers.h"
#include "model_parse.h"
#include "positions.h"
#include "ts_handles.h"

extern "C" {
const TSLanguage *tree_sitter_vorlane(void);
const TSLanguage *tree_sitter_vorlane_macro(void);
}

namespace {

// What diagnose() is asked to parse the text as (the page's languages).
enum Mode : uint32_t { kModel = 0, kMacro = 1, kLayered = 2 };

std::string input, output;

// Where a byte is, as the page counts: 0-based line and UTF-16 unit of the line (a JavaScript
// string's index is its line's start plus this).
nlohmann::json place(const vorlane::LineIndex &lines, uint32_t byte) {
  vorlane::LinePosition p = vorlane::position_of(input, lines, byte, vorlane::PositionEncoding::utf16);
  return {p.line, p.character};
}

nlohmann::json note_json(const vorlane::LineIndex &lines, const vorlane::DiagnosticNote &n) {
  nlohmann::json out = {{"line", n.line}, {"column", n.column}, {"message", n.message}};
  if (n.byte != vorlane::DiagnosticNote::kNoByte) out["at"] = place(lines, n.byte);
  return out;
}

nlohmann::json diagnostic_json(const vorlane::LineIndex &lines, const vorlane::Diagnostic &d) {
  nlohmann::json notes = nlohmann::json::array();
  for (const vorlane::DiagnosticNote &n : d.notes) notes.push_back(note_json(lines, n));
  return {{"severity", vorlane::severity_name(d.severity)},
          {"line", d.line},
          {"column", d.column},
          {"message", d.message},
          {"from", place(lines, d.byte)},
          {"to", place(lines, d.end_byte)},
          {"notes", std::move(notes)}};
}

// The trees of the text in `mode`: one (the model language without its host-language lines, in
// `model`), or a macro file's two layers.
std::vector<vorlane::TreeHandle> parse(Mode mode, vorlane::ModelParse &model) {
  vorlane::ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), mode == kModel ? tree_sitter_vorlane() : tree_sitter_vorlane_macro());
  std::vector<vorlane::TreeHandle> trees;
  if (mode == kModel) {
    model = vorlane::parse_model(parser.get(), input);
    trees.emplace_back(ts_tree_copy(model.tree.get()));
    return trees;
  }
  trees.emplace_back(
      ts_parser_parse_string(parser.get(), nullptr, input.data(), static_cast<uint32_t>(input.size())));
  if (mode == kLayered) {
    ts_parser_set_language(parser.get(), tree_sitter_vorlane());
    vorlane::TreeHandle model =
        vorlane::parse_model_layer(parser.get(), ts_tree_root_node(trees[0].get()), input);
    if (model) trees.push_back(std::move(model));
  }
  return trees;
}

}  // namespace

extern "C" {

// libc++abi built without threads (as for WebAssembly here) has no __cxa_thread_atexit, which a
// thread_local with a destructor registers with (the host's reparsing parsers). This module is a
// reactor that never exits, so such a destructor would never run: registering it does nothing.
int __cxa_thread_atexit(void (*)(void *), void *, void *) { return 0; }

// A buffer of `size` bytes for the next text, valid until the next call.
__attribute__((export_name("diagnose_input"))) char *diagnose_input(uint32_t size) {
  input.assign(size, '\0');
  return input.data();
}

// Parses the text in the input buffer as `mode` (0 the model language, 1 the macro language, 2 both
// layers of a macro file) and writes its syntax errors as JSON: {"diagnostics": [{severity, line,
// column (1-based, characters), message, from, to ([line, UTF-16 unit], 0-based), notes: [{line,
// column, message, at}]}]}. Returns the JSON's length; an unknown mode gives an empty list.
__attribute__((export_name("diagnose"))) uint32_t diagnose(uint32_t mode) {
  nlohmann::json list = nlohmann::json::array();
  if (mode <= kLayered) {
    vorlane::ModelParse model;
    std::vector<vorlane::TreeHandle> trees = parse(static_cast<Mode>(mode), model);
    std::vector<TSNode> roots;
    for (const vorlane::TreeHandle &tree : trees)
      if (tree) roots.push_back(ts_tree_root_node(tree.get()));
    vorlane::LineIndex lines(input);
    for (const vorlane::Diagnostic &d : vorlane::diagnostics_with_host_lines(roots, input, model))
      list.push_back(diagnostic_json(lines, d));
  }
  // Messages quote the text, which may not be UTF-8: such bytes become U+FFFD instead of failing.
  output = nlohmann::json{{"diagnostics", std::move(list)}}.dump(-1, ' ', false,
                                                                 nlohmann::json::error_handler_t::replace);
  return static_cast<uint32_t>(output.size());
}

// The JSON of the last diagnose().
__attribute__((export_name("diagnose_output"))) const char *diagnose_output() { return output.data(); }
}
