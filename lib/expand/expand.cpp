/*
 * Runs the expansion for a text or a file and offers helpers around it. expand_file() reads the
 * input and hands it to expand_text(), which lets an Expander fill the result. A failed read comes
 * back in result.failure, not as an exception.
 */
#include "expand.h"

#include "expander.h"

namespace vorlane {

ExpandResult expand_text(std::string_view text, const std::string &path, const ExpandOptions &options) {
  ExpandResult result;
  Expander(options, result).run(text, path);
  return result;
}

ExpandResult expand_file(const std::string &path, const ExpandOptions &options) {
  Input input = options.read_file ? options.read_file(path) : read_input(path);
  if (input.error) {
    ExpandResult result;
    result.failure = (path == "-" ? std::string("<stdin>") : path) + ": " + *input.error;
    return result;
  }
  return expand_text(input.text, path, options);
}

void apply_project_config(const ProjectConfig &config, ExpandOptions &options) {
  options.include_paths.insert(options.include_paths.end(), config.include_paths.begin(),
                               config.include_paths.end());
  // Config defines go before those already present, while config include paths go after.
  options.defines.insert(options.defines.begin(), config.defines.begin(), config.defines.end());
}

bool has_macro_syntax(std::string_view text) {
  // Resumes one byte on, so "@@{" is found at its second '@'.
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1))
    if (at + 1 < text.size() && (text[at + 1] == '#' || text[at + 1] == '{')) return true;
  return false;
}

std::string line_marked_output(const ExpandResult &result) {
  const std::string &out = result.output;
  std::string marked;
  marked.reserve(out.size() + out.size() / 8);
  std::string last_file;
  uint32_t last_line = 0;
  for (size_t start = 0; start < out.size();) {
    size_t newline = out.find('\n', start);
    size_t end = newline == std::string::npos ? out.size() : newline + 1;
    Origin o = result.map.lookup(static_cast<uint32_t>(start));
    // A marker is needed only where the origin jumps: for origins a:1, a:2, b:1, a:3, markers
    // precede b:1 and a:3.
    bool follows = o.reported_file == last_file && o.line == last_line + 1;
    if (!follows && !(start == 0 && o.line == 1 && o.file == 0 && o.reported_file == result.files()[0].path))
      marked += "@#line \"" + o.reported_file + "\" " + std::to_string(o.line) + "\n";
    last_file = o.reported_file;
    last_line = o.line;
    marked.append(out, start, end - start);
    start = end;
  }
  return marked;
}

}  // namespace vorlane
