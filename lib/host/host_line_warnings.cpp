// The near misses among host lines: a first word a letter or two away from a statement keyword,
// where the keyword would make the line a statement of the language.
#include <string>
#include <unordered_map>

#include "edit_distance.h"
#include "host_lines.h"
#include "positions.h"
#include "token_words.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

// Whether `line` parses without error as a statement of `language`.
bool parses(TSParser *parser, const std::string &line) {
  TreeHandle tree(ts_parser_parse_string(parser, nullptr, line.data(), static_cast<uint32_t>(line.size())));
  return tree && !ts_node_has_error(ts_tree_root_node(tree.get()));
}

}  // namespace

std::vector<Diagnostic> host_line_warnings(const TSLanguage *language, std::string_view text,
                                           const std::vector<HostLine> &lines) {
  std::vector<Diagnostic> out;
  const TokenWords &words = token_words(language);
  ParserHandle parser;
  std::vector<uint32_t> starts;
  std::unordered_map<std::string_view, std::optional<std::string>> closest;
  for (const HostLine &line : lines) {
    std::string_view word = text.substr(line.start, line.word_end - line.start);
    // A name of one or two letters ("dy") is more likely a name than a keyword typed wrong.
    if (word.size() < 3) continue;
    // Host lines repeat their words (plot, disp, set_param_value): each is compared with the
    // keywords once.
    auto [known, fresh] = closest.try_emplace(word);
    if (fresh) known->second = closest_word(word, words.statement_keywords());
    const std::optional<std::string> &close = known->second;
    if (!close) continue;
    if (!parser) {
      parser.reset(ts_parser_new());
      ts_parser_set_language(parser.get(), language);
      starts = line_starts(text);
    }
    if (!parses(parser.get(), *close + std::string(text.substr(line.word_end, line.end - line.word_end))))
      continue;
    Diagnostic d;
    LineColumn at = line_column(text, starts, line.start);
    d.line = at.line;
    d.column = at.column;
    d.byte = line.start;
    d.end_byte = line.word_end;
    d.severity = Severity::kWarning;
    d.message = "'" + std::string(word) +
                "' is not a statement of this language and is read as a host-language line; did you mean '" +
                *close + "'?";
    d.replace = *close;
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace vorlane
