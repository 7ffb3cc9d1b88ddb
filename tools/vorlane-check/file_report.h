// One file checked: its syntax errors and the findings of the model checks, in file order, with
// line and character columns of the original file.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace vorlane {

struct Item {
  Diagnostic at;  // line, column and message
  uint32_t end_line = 0, end_column = 0;
  Severity severity = Severity::kError;
  std::string check;  // "syntax-error" for the parser's diagnostics
};

struct FileReport {
  std::string name;                  // as given; "<stdin>" for standard input
  std::optional<std::string> error;  // the file could not be read (or checked)
  std::vector<Item> items;
  size_t errors() const;
  size_t warnings() const;
};

extern const char *const kSyntaxCheck;  // "syntax-error"

// Reads, parses, indexes and checks one input.
FileReport check_file(const std::string &path, const std::set<std::string, std::less<>> &disabled);

}  // namespace vorlane
