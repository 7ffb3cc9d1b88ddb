// One file checked: its macro errors, syntax errors and the findings of the model checks, sorted
// by position, with lines and character columns of the original files.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "expand.h"

namespace vorlane {

struct Item {
  std::string file;  // as reported: the file given, or the file a macro file included
  Diagnostic at;     // line, column, message, severity, notes (loop iterations, includes)
  uint32_t end_line = 0, end_column = 0;
  std::string check;  // "syntax-error", "macro-error" or a model check's name
};

struct FileReport {
  std::string name;                  // as given; "<stdin>" for standard input
  std::optional<std::string> error;  // the file (or its project configuration) could not be read
  std::vector<Item> items;
  size_t omitted = 0;  // diagnostics past --max-diagnostics: counted, not kept
  size_t omitted_errors = 0;
  size_t errors() const;
  size_t warnings() const;
};

extern const char *const kSyntaxCheck;  // "syntax-error"
extern const char *const kMacroCheck;   // "macro-error"

// Reads one input and checks it: a file with macro directives through its expansion. The project
// configuration (vorlane.toml above the file) adds its disabled checks to `disabled`, and its
// include paths and defines to those of `expand` (-I and -D). At most `max_items` diagnostics are
// kept, the first in file order.
FileReport check_file(const std::string &path, const std::set<std::string, std::less<>> &disabled,
                      const ExpandOptions &expand = {}, size_t max_items = 10000);

}  // namespace vorlane
