#include "expansion.h"

#include <cctype>

#include "config.h"

namespace vorlane::lsp {

std::string path_of_uri(const std::string &uri) {
  if (uri.rfind("file://", 0) != 0) return uri;
  std::string out;
  for (size_t i = 7; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
      out += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += uri[i];
    }
  }
  return out;
}

std::unique_ptr<Expansion> expand_document(
    const Document &doc, const std::string &path,
    const std::function<std::optional<std::string>(const std::string &)> &open_text) {
  ExpandOptions options;
  ProjectConfig config = find_project_config(path);
  if (!config.error) apply_project_config(config, options);
  options.read_file = [&](const std::string &file) {
    if (auto text = open_text(file)) return Input{*text, std::nullopt};
    return read_input(file);
  };
  auto expansion = std::make_unique<Expansion>();
  expansion->result = expand_text(doc.text(), path, options);
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), doc.grammars().model.language);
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
