#include "options.h"

#include "checks.h"

namespace vorlane {

const char *const kCheckUsage =
    "usage: vorlane-check [--format=text|json|sarif] [--disable=CHECK,...] FILE...\n"
    "       vorlane-check --list-checks\n"
    "  Checks model files (or standard input, given as '-'): syntax errors, and the model checks\n"
    "  (undeclared names, equation count, shocks, parameter values, ...). Diagnostics are printed\n"
    "  as FILE:LINE:COL: error|warning: MESSAGE [CHECK], sorted by position.\n"
    "  --format=json|sarif  print one JSON document (or a SARIF 2.1.0 log) for all files instead\n"
    "  --disable=CHECK,...  do not run these checks (see --list-checks)\n"
    "  --list-checks        print every check with its severity and what it finds\n"
    "  A comment '// vorlane: ignore CHECK' silences a check on its line, one with\n"
    "  'vorlane: ignore-next-line CHECK' on the next line ('%' and '/* */' comments too).\n"
    "exit status: 0 no error (warnings allowed), 1 errors, 2 unreadable file or wrong option\n";

namespace {

// Adds the comma-separated check names of `list`; returns the first unknown one, if any.
std::optional<std::string> add_checks(const std::string &list, std::set<std::string, std::less<>> &into) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    if (!name.empty()) {
      if (!checks::find_check(name)) return name;
      into.insert(name);
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

CheckOptionsResult parse_check_options(const std::vector<std::string> &args) {
  CheckOptionsResult result;
  CheckOptions &o = result.options;
  bool only_files = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    std::string value;
    bool has_value = false;
    std::string name = arg;
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      has_value = true;
    }
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      o.files.push_back(arg);
    } else if (arg == "--") {
      only_files = true;
    } else if (name == "--format") {
      if (!has_value && i + 1 < args.size()) value = args[++i], has_value = true;
      if (value == "text")
        o.format = Format::text;
      else if (value == "json")
        o.format = Format::json;
      else if (value == "sarif")
        o.format = Format::sarif;
      else
        result.error = "option '--format' takes text, json or sarif, not '" + value + "'";
    } else if (name == "--disable") {
      if (!has_value && i + 1 < args.size()) value = args[++i], has_value = true;
      if (auto unknown = add_checks(value, o.disabled))
        result.error = "unknown check '" + *unknown + "' (see --list-checks)";
    } else if (arg == "--list-checks") {
      o.list_checks = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      result.error = "unknown option '" + arg + "'";
    }
    if (result.error) return result;
  }
  if (!o.help && !o.list_checks && o.files.empty()) result.error = "no input file given";
  return result;
}

}  // namespace vorlane
