// textDocument/formatting and rangeFormatting: the formatter's text as the fewest edits, one per
// run of white space that changes, in the style of the project's vorlane.toml.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "document.h"
#include "format.h"

namespace vorlane::lsp {

using nlohmann::json;

struct FormattingAnswer {
  json edits = json::array();
  std::optional<std::string> error;  // a wrong vorlane.toml ("FILE:LINE:COL: error: ..."), or why not
};

// The edits that format `doc` (the file at `path`, for its vorlane.toml), or only the statements
// touching `lines`.
FormattingAnswer formatting_edits(const Document &doc, const std::string &path,
                                  std::optional<LineRange> lines, PositionEncoding encoding);

// The 1-based lines a protocol range touches (a range ending at the start of a line leaves it out).
LineRange lines_of_range(LinePosition start, LinePosition end);

}  // namespace vorlane::lsp
