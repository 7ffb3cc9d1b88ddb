/*
 * Writes the line-based outputs: diagnostics in report order, and the table of checks.
 */
#include <iomanip>

#include "checks.h"
#include "output.h"

namespace vorlane {

void write_text(std::ostream &out, const std::vector<FileReport> &reports) {
  for (const FileReport &r : reports)
    for (const Item &i : r.items) out << format_diagnostic(r.name, i.at, i.severity, i.check) << '\n';
}

void write_check_list(std::ostream &out) {
  // Each width pads only the field after it and never cuts a longer one.
  for (const checks::Check &c : checks::all_checks())
    out << std::left << std::setw(30) << c.name << std::setw(9) << severity_name(c.severity) << c.summary
        << '\n';
}

}  // namespace vorlane
