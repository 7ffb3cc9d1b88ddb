// The formatter: lays out model and macro files by changing only the white space between tokens.
//
//   FormatResult r = format_source(text, options);       // r.text: the formatted text
//   format_source(text, options, {.first = 3, .last = 7}) // only the statements touching lines 3 to 7
//
// What it never does: change a token, a comment (but for blanks at its end) or a native statement;
// touch the smallest statement or block entry holding a syntax error; give another result on its
// own output. Each layout is parsed again and compared with the original tree; statements whose
// tree would change are left as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"

namespace vorlane {

struct FormatOptions {
  uint32_t indent_width = 2;     // spaces per block level
  uint32_t max_blank_lines = 1;  // blank lines kept in a row
  bool align = true;             // keep runs of `=` the writer aligned in one column
  bool wrap = false;             // break option lists that would pass line_width after a comma
  uint32_t line_width = 100;
};

// `options` with what the [format] section of a project's vorlane.toml gives.
FormatOptions with_project_style(FormatOptions options, const FormatConfig &config);

// A stretch of bytes [start, end) of the input to leave exactly as it is.
struct ByteRange {
  uint32_t start = 0;
  uint32_t end = 0;
};

// 1-based lines, both included: the statements touching them are formatted, nothing else.
struct LineRange {
  uint32_t first = 1;
  uint32_t last = UINT32_MAX;
};

struct FormatResult {
  std::string text;
  bool macro = false;                // formatted as a macro file
  uint32_t statements_kept = 0;      // statements left as written because their tree would change
  std::optional<std::string> error;  // why nothing could be done (text is then the input)
};

// Formats `text`: as a macro file when it holds `@#` or `@{`, else as a model file.
FormatResult format_source(std::string_view text, const FormatOptions &options,
                           std::optional<LineRange> lines = std::nullopt);

// Formats a model file leaving `keep` (sorted or not, may overlap) byte for byte: the seam for
// recognisers of text the grammar does not own, such as lines of the host language.
FormatResult format_model_text(std::string_view text, const FormatOptions &options,
                               std::vector<ByteRange> keep, std::optional<LineRange> lines = std::nullopt);

// Formats a macro file: directives re-indented by their nesting, text lines without trailing blanks.
FormatResult format_macro_text(std::string_view text, const FormatOptions &options);

}  // namespace vorlane
