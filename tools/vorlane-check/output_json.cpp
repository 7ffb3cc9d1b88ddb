/*
 * Builds one document for all reports in memory and writes it once at the end. A file has an entry
 * even when it could not be checked, and its "diagnostics" array is written in that case too.
 */
#include <nlohmann/json.hpp>

#include "output.h"

namespace vorlane {

void write_json(std::ostream &out, const std::vector<FileReport> &reports) {
  nlohmann::json files = nlohmann::json::array();
  size_t errors = 0, warnings = 0;
  for (const FileReport &r : reports) {
    nlohmann::json file = {{"file", r.name}};
    if (r.error) file["error"] = *r.error;
    nlohmann::json diagnostics = nlohmann::json::array();
    for (const Item &i : r.items) {
      diagnostics.push_back({{"line", i.at.line},
                             {"column", i.at.column},
                             {"endLine", i.end_line},
                             {"endColumn", i.end_column},
                             {"severity", severity_name(i.severity)},
                             {"check", i.check},
                             {"message", i.at.message}});
    }
    file["diagnostics"] = std::move(diagnostics);
    // The totals include diagnostics dropped by the per-file limit, so they can exceed what is
    // listed: three errors with a limit of 1 give one entry and a count of 3.
    errors += r.errors();
    warnings += r.warnings();
    files.push_back(std::move(file));
  }
  nlohmann::json doc = {{"version", 1}, {"files", files}, {"errors", errors}, {"warnings", warnings}};
  // Invalid UTF-8 in a message (an excerpt of the file) is replaced, never thrown on.
  out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace vorlane
