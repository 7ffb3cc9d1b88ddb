/*
 * Runs the macro processor over a document, parses what it prints as a model, and leads byte
 * ranges of that output back to the source files. The mapper keeps a reference to the expansion,
 * so the expansion must outlive it. Macro trees are parsed lazily, when a mapped range ends in
 * text an interpolation printed.
 */
#include "expansion.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>

#include "config.h"
#include "model_parse.h"

namespace vorlane::lsp {

std::unique_ptr<Expansion> expand_document(
    std::string_view text, const TSLanguage *model, const std::string &path,
    const std::function<std::optional<std::string>(const std::string &)> &open_text) {
  ExpandOptions options;
  ProjectConfig config = find_project_config(path);
  if (!config.error) apply_project_config(config, options);
  // Open text wins over the file on disk, both here and in the existence test below, so an include
  // resolves against what the editor holds.
  options.read_file = [&](const std::string &file) {
    if (auto text = open_text(file)) return Input{*text, std::nullopt};
    return read_input(file);
  };
  options.file_exists = [&](const std::string &file) {
    std::error_code ec;
    return open_text(file).has_value() || std::filesystem::exists(file, ec);
  };
  auto expansion = std::make_unique<Expansion>();
  expansion->result = expand_text(text, path, options);
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), model);
  const std::string &output = expansion->result.output;
  ModelParse parsed = parse_model(parser.get(), output);
  expansion->tree = std::move(parsed.tree);
  expansion->host_lines = std::move(parsed.host_lines);
  return expansion;
}

namespace {

// The byte after the interpolation "@{...}" whose "@{" is at `at`.
uint32_t interpolation_end(TSNode root, uint32_t at) {
  // Climbs from the smallest node covering the two bytes "@{" to the nearest enclosing eval node;
  // without one the result is just past "@{".
  for (TSNode n = ts_node_descendant_for_byte_range(root, at, at + 2); !ts_node_is_null(n);
       n = ts_node_parent(n))
    if (std::strcmp(ts_node_type(n), "eval") == 0) return ts_node_end_byte(n);
  return at + 2;
}

// The macro trees of the expansion's files, for where their interpolations end, each parsed from
// the text the expansion read when first needed: the mapper is made on the checks' thread, which
// may not read the document.
class MacroTrees {
 public:
  MacroTrees(const Expansion &expansion, const TSLanguage *macro) : expansion_(expansion), macro_(macro) {}
  TSNode root(uint32_t file) {
    // The lookup inserts an empty handle on the first request for a file; later requests reuse the
    // filled one.
    TreeHandle &tree = parsed_[file];
    if (!tree) {
      const SourceFile &source = expansion_.result.files()[file];
      ParserHandle parser(ts_parser_new());
      ts_parser_set_language(parser.get(), macro_);
      tree.reset(ts_parser_parse_string(parser.get(), nullptr, source.text.data(),
                                        static_cast<uint32_t>(source.text.size())));
    }
    return ts_tree_root_node(tree.get());
  }

 private:
  const Expansion &expansion_;
  const TSLanguage *macro_;
  std::map<uint32_t, TreeHandle> parsed_;
};

}  // namespace

SourceMapper mapper_of(const Expansion &expansion, const TSLanguage *macro) {
  auto trees = std::make_shared<MacroTrees>(expansion, macro);
  return [&expansion, trees](uint32_t start, uint32_t end) {
    const SourceMap &map = expansion.result.map;
    // `end` is exclusive and may already belong to another run, so the last byte is looked up
    // instead: for 10 to 14, bytes 10 and 13.
    Origin a = map.lookup(start), b = map.lookup(end > start ? end - 1 : start);
    // Ends in different files, or in reversed order, have no single stretch of source between
    // them.
    if (a.file != b.file || a.file >= expansion.result.files().size() || b.byte < a.byte)
      return SourceRange{};
    // A range that crosses out of its first run also counts as interpolated: with a run ending at
    // 12, the range 10 to 14 does.
    SourceRange r{true, a.file, a.byte, b.byte + 1, a.interpolated || map.run_end(start) < end};
    if (end == start)
      r.end = r.start;
    else if (b.interpolated)
      r.end = interpolation_end(trees->root(b.file), b.byte);
    return r;
  };
}

}  // namespace vorlane::lsp
