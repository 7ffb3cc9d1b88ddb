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
      nlohmann::json d = {{"line", i.at.line},
                          {"column", i.at.column},
                          {"endLine", i.end_line},
                          {"endColumn", i.end_column},
                          {"severity", severity_name(i.at.severity)},
                          {"check", i.check},
                          {"message", i.at.message}};
      if (i.file != r.name) d["file"] = i.file;
      if (!i.at.notes.empty()) {
        nlohmann::json notes = nlohmann::json::array();
        for (const DiagnosticNote &n : i.at.notes) {
          nlohmann::json note = {{"file", n.file}, {"message", n.message}};
          if (n.line > 0) note["line"] = n.line, note["column"] = n.column;
          notes.push_back(std::move(note));
        }
        d["notes"] = std::move(notes);
      }
      diagnostics.push_back(std::move(d));
    }
    file["diagnostics"] = std::move(diagnostics);
    if (r.omitted) file["omitted"] = r.omitted;
    errors += r.errors();
    warnings += r.warnings();
    files.push_back(std::move(file));
  }
  nlohmann::json doc = {{"version", 1}, {"files", files}, {"errors", errors}, {"warnings", warnings}};
  // Invalid UTF-8 in a message (an excerpt of the file) is replaced, never thrown on.
  out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace vorlane
