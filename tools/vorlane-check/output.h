// The three output formats: compiler-style lines, one JSON document, one SARIF 2.1.0 log.
#pragma once

#include <ostream>
#include <vector>

#include "file_report.h"

namespace vorlane {

// FILE:LINE:COL: error|warning: MESSAGE [CHECK], one line each.
void write_text(std::ostream &out, const std::vector<FileReport> &reports);

// The document described by tools/vorlane-check/vorlane-check.schema.json.
void write_json(std::ostream &out, const std::vector<FileReport> &reports);

// A SARIF 2.1.0 log with one run, the checks as its rules.
void write_sarif(std::ostream &out, const std::vector<FileReport> &reports);

// --list-checks
void write_check_list(std::ostream &out);

}  // namespace vorlane
