/*
 * Checks the named files in order and keeps all their reports until the end, since a JSON or SARIF
 * document covers every file at once. A file that cannot be checked is also named on the error
 * stream and does not stop the others.
 */
#include "run.h"

#include "file_report.h"
#include "options.h"
#include "output.h"

namespace vorlane {

constexpr const char *kProgram = "vorlane-check";

int run_check(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  CheckOptionsResult parsed = parse_check_options(args);
  if (parsed.error) {
    err << kProgram << ": " << *parsed.error << "\n" << check_usage();
    return kCheckFailure;
  }
  const CheckOptions &o = parsed.options;
  if (o.help) return out << check_usage(), kCheckClean;
  if (o.list_checks) return write_check_list(out), kCheckClean;

  std::vector<FileReport> reports;
  bool unreadable = false, errors = false;
  for (const std::string &path : o.files) {
    reports.push_back(check_file(path, o.disabled, o.expand, o.max_diagnostics));
    const FileReport &r = reports.back();
    if (r.error) {
      unreadable = true;
      err << kProgram << ": " << r.name << ": " << *r.error << '\n';
    }
    errors = errors || r.errors() > 0;
  }
  switch (o.format) {
    case Format::text: write_text(out, reports); break;
    case Format::json: write_json(out, reports); break;
    case Format::sarif: write_sarif(out, reports); break;
  }
  // An unreadable file outranks errors found in other files: one of each gives 2, not 1.
  return unreadable ? kCheckFailure : errors ? kCheckErrors : kCheckClean;
}

}  // namespace vorlane
