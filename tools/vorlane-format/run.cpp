/*
 * Runs every input through the same path: read, find the project's style, format, then check,
 * diff, rewrite or print. A failure ends the work on that input alone; the remaining ones are
 * still handled, and the worst status is returned.
 */
#include "run.h"

#include <algorithm>

#include "config.h"
#include "format.h"
#include "input.h"
#include "options.h"
#include "unified_diff.h"
#include "write_in_place.h"

namespace vorlane {
namespace {

constexpr const char *kProgram = "vorlane-format";
// The values rise with severity because run combines them with std::max.
constexpr int kClean = 0, kWouldChange = 1, kFailure = 2;

std::string display_name(const std::string &path) { return path == "-" ? "<stdin>" : path; }

// Formats one input and does with it what the options ask; returns its exit status.
int format_one(const std::string &path, const Options &options, std::ostream &out, std::ostream &err) {
  const std::string name = display_name(path);
  Input input = read_input(path);
  if (input.error) {
    err << kProgram << ": " << name << ": " << *input.error << '\n';
    return kFailure;
  }
  // Looked up for each input, so files from different projects in one call each get their own
  // style.
  ProjectConfig config = find_project_config(path);
  if (config.error) {
    err << *config.error << '\n';
    return kFailure;
  }
  FormatOptions style = with_project_style(FormatOptions{}, config.format);
  FormatResult result = format_source(input.text, style, options.lines);
  if (result.error) {
    err << kProgram << ": " << name << ": " << *result.error << '\n';
    return kFailure;
  }
  bool changed = result.text != input.text;
  if (options.check) {
    if (changed) out << name << '\n';
    return changed ? kWouldChange : kClean;
  }
  if (options.diff) {
    out << unified_diff(input.text, result.text, name);
    return kClean;
  }
  if (options.in_place) {
    // A file that is already formatted is not replaced, so it keeps its modification time.
    if (!changed) return kClean;
    if (auto problem = write_in_place(path, result.text)) {
      err << kProgram << ": " << name << ": " << *problem << '\n';
      return kFailure;
    }
    return kClean;
  }
  // Without a mode the text is printed even when nothing changed, and several files follow each
  // other with no separator.
  out << result.text;
  return kClean;
}

}  // namespace

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  OptionsResult parsed = parse_options(args);
  if (parsed.error) {
    err << kProgram << ": " << *parsed.error << '\n' << usage();
    return kFailure;
  }
  const Options &options = parsed.options;
  if (options.help) {
    out << usage();
    return kClean;
  }
  int status = kClean;
  // With --check, a file that would change (1) followed by an unreadable one (2) gives 2, and so
  // does the reverse order.
  for (const std::string &path : options.files)
    status = std::max(status, format_one(path, options, out, err));
  return status;
}

}  // namespace vorlane
