/*
 * Formats a document in its project's style and returns the white space changes as protocol edits,
 * or an error and no edits.
 */
#include "formatting.h"

#include <algorithm>

#include "config.h"
#include "document_features.h"
#include "edits.h"

namespace vorlane::lsp {

FormattingAnswer formatting_edits(const Document &doc, const std::string &path,
                                  std::optional<LineRange> lines, PositionEncoding encoding) {
  FormattingAnswer answer;
  ProjectConfig config = find_project_config(path);
  if (config.error) {
    answer.error = *config.error;
    return answer;
  }
  FormatResult result = format_source(doc.text(), with_project_style(FormatOptions{}, config.format), lines);
  if (result.error) {
    answer.error = *result.error;
    return answer;
  }
  // Replacement offsets count in the text before formatting, so `doc` can turn them into
  // positions.
  for (const Replacement &r : whitespace_replacements(doc.text(), result.text))
    answer.edits.push_back({{"range", range_json(doc, r.start, r.end, encoding)}, {"newText", r.text}});
  return answer;
}

LineRange lines_of_range(LinePosition start, LinePosition end) {
  uint32_t last = end.line > start.line && end.character == 0 ? end.line - 1 : std::max(end.line, start.line);
  return {start.line + 1, last + 1};
}

}  // namespace vorlane::lsp
