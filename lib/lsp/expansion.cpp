#include "expansion.h"

#include <cctype>

#include "config.h"

namespace vorlane::lsp {

std::unique_ptr<Expansion> expand_document(
    std::string_view text, const TSLanguage *model, const std::string &path,
    const std::function<std::optional<std::string>(const std::string &)> &open_text) {
  ExpandOptions options;
  ProjectConfig config = find_project_config(path);
  if (!config.error) apply_project_config(config, options);
  options.read_file = [&](const std::string &file) {
    if (auto text = open_text(file)) return Input{*text, std::nullopt};
    return read_input(file);
  };
  auto expansion = std::make_unique<Expansion>();
  expansion->result = expand_text(text, path, options);
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), model);
  const std::string &output = expansion->result.output;
  expansion->tree.reset(
      ts_parser_parse_string(parser.get(), nullptr, output.data(), static_cast<uint32_t>(output.size())));
  return expansion;
}

SourceMapper mapper_of(const Expansion &expansion) {
  return [&expansion](uint32_t byte) {
    Origin o = expansion.result.map.lookup(byte);
    return SourceByte{o.file == 0, o.byte, o.interpolated};
  };
}

}  // namespace vorlane::lsp
