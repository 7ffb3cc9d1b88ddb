/*
 * Turns the argument list into CheckOptions and builds the usage text from the same option table,
 * so that parsing and help cannot drift apart. The table's callbacks write straight into the
 * options object while parsing runs. The defaults of the checks are applied afterwards, once the
 * enabled names are known.
 */
#include "options.h"

#include "checks.h"
#include "command_line.h"

namespace vorlane {
namespace {

const char *const kSynopsis =
    "usage: vorlane-check [--format=text|json|sarif] [--disable=CHECK,...] [--max-diagnostics=N] FILE...\n"
    "       vorlane-check --list-checks\n"
    "  Checks model files (or standard input, given as '-'): syntax errors, and the model checks\n"
    "  (undeclared names, equation count, shocks, parameter values, ...). Diagnostics are printed\n"
    "  as FILE:LINE:COL: error|warning: MESSAGE [CHECK], sorted by position.\n";

const char *const kEpilogue =
    "  A comment '// vorlane: ignore CHECK' silences a check on its line, one with\n"
    "  'vorlane: ignore-next-line CHECK' on the next line ('%' and '/* */' comments too).\n"
    "exit status: 0 no error (warnings allowed), 1 errors, 2 unreadable file or wrong option\n";

OptionProblem read_format(const std::string &value, Format &into) {
  if (value == "text")
    into = Format::text;
  else if (value == "json")
    into = Format::json;
  else if (value == "sarif")
    into = Format::sarif;
  else
    return "takes text, json or sarif, not '" + value + "'";
  return std::nullopt;
}

// Adds the comma-separated check names of `list`, stopping at the first unknown one.
OptionProblem add_checks(const std::string &list, std::set<std::string, std::less<>> &into) {
  size_t start = 0;
  // An end at list.size() makes the next start size + 1, which ends the loop. For "a,,b" the
  // starts are 0, 2, 3 and 5, and the empty name at 2 is skipped.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    if (!name.empty()) {
      if (!checks::find_check(name)) return "names an unknown check '" + name + "' (see --list-checks)";
      into.insert(name);
    }
    start = end + 1;
  }
  return std::nullopt;
}

// The callbacks hold a reference to `o`, so it must outlive the returned CommandLine.
CommandLine declare(CheckOptions &o) {
  CommandLine line(kSynopsis, kEpilogue);
  line.value("--format", "text|json|sarif",
             "text (the default), one JSON document, or a SARIF 2.1.0 log, for all files",
             [&o](const std::string &v) { return read_format(v, o.format); })
      .value("--disable", "CHECK,...", "do not run these checks (see --list-checks)",
             [&o](const std::string &v) { return add_checks(v, o.disabled); })
      .value("--enable", "CHECK,...", "also run these checks that are off by default",
             [&o](const std::string &v) { return add_checks(v, o.enabled); })
      .flag("--list-checks", "print every check with its severity and what it finds", o.list_checks)
      .value("--max-diagnostics", "N",
             "print at most N diagnostics per file (default 10000), then their count",
             store_positive_count(o.max_diagnostics));
  return line;
}

}  // namespace

CheckOptionsResult parse_check_options(const std::vector<std::string> &args) {
  CheckOptionsResult result;
  CheckOptions &o = result.options;
  ParsedCommandLine parsed = declare(o).parse(args);
  o.files = std::move(parsed.positional);
  o.help = parsed.help;
  result.error = parsed.error;
  // Checks that are off by default join the disabled set unless enabled, so later code has one set
  // to consult. Enabling does not remove a name: a check given to both options stays disabled.
  for (const checks::Check &c : checks::all_checks())
    if (!c.by_default && !o.enabled.contains(c.name)) o.disabled.emplace(c.name);
  // An earlier parse error is kept, and help or the list of checks needs no file.
  if (!result.error && !o.help && !o.list_checks && o.files.empty()) result.error = "no input file given";
  return result;
}

std::string check_usage() {
  // Only gives the callbacks something to refer to; no arguments are parsed here.
  CheckOptions unused;
  return declare(unused).usage();
}

}  // namespace vorlane
