#include "options.h"

namespace vorlane {

const char *const kUsage =
    "usage: vorlane-parse [--macro | --layered | --model] [--quiet] [--stat] [--html]\n"
    "                     [-I DIR] [-D NAME=VALUE]\n"
    "                     [--library PATH --function NAME] FILE...\n"
    "  Parses model files (or standard input, given as '-') and prints each tree as an\n"
    "  S-expression with ranges; syntax errors go to standard error as FILE:LINE:COL diagnostics.\n"
    "  A file with macro directives or interpolations is expanded first (as vorlane-expand does,\n"
    "  with the project's vorlane.toml); the tree is the expansion's, the diagnostics point into\n"
    "  the original files, with a note for each loop iteration and include around them.\n"
    "  -I DIR, -D NAME=VALUE include folder and macro variable for the expansion\n"
    "  --macro              parse with the macro language instead of the model language\n"
    "  --model              parse the text as it stands with the model language, even a file\n"
    "                       with macro directives (no expansion)\n"
    "  --layered            parse with the macro language, then with the model language over the\n"
    "                       macro text without expanding it; one tree and report of both layers\n"
    "  --html               print the file as a syntax-highlighted HTML page instead of the tree\n"
    "  --quiet              print only the diagnostics\n"
    "  --stat               print bytes, parse time and throughput per file\n"
    "  --library PATH       load the language from a shared library ...\n"
    "  --function NAME      ... through this entry point (both are needed)\n"
    "exit status: 0 no syntax error, 1 syntax errors, 2 unreadable file or wrong option\n";

OptionsResult parse_options(const std::vector<std::string> &args) {
  OptionsResult result;
  Options &o = result.options;
  bool only_files = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    auto value = [&](std::string &into) {
      if (i + 1 >= args.size()) {
        result.error = "option '" + arg + "' needs a value";
        return;
      }
      into = args[++i];
    };
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      o.files.push_back(arg);
    } else if (arg == "--") {
      only_files = true;
    } else if (arg == "--macro") {
      o.macro = true;
    } else if (arg == "--model") {
      o.model = true;
    } else if (arg == "--quiet" || arg == "-q") {
      o.quiet = true;
    } else if (arg == "--stat") {
      o.stat = true;
    } else if (arg == "--layered") {
      o.layered = true;
    } else if (arg == "--html") {
      o.html = true;
    } else if (arg == "-I") {
      std::string dir;
      value(dir);
      o.include_paths.push_back(dir);
    } else if (arg == "-D") {
      std::string define;
      value(define);
      size_t eq = define.find('=');
      if (eq == std::string::npos)
        result.error = "-D needs NAME=VALUE, not '" + define + "'";
      else
        o.defines.emplace_back(define.substr(0, eq), define.substr(eq + 1));
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--library") {
      value(o.library);
    } else if (arg == "--function") {
      value(o.function);
    } else {
      result.error = "unknown option '" + arg + "'";
    }
    if (result.error) return result;
  }
  if (o.help) return result;
  if (o.library.empty() != o.function.empty()) {
    result.error = "options '--library' and '--function' must be given together";
  } else if (!o.library.empty() && (o.macro || o.layered || o.html)) {
    result.error = "option '--library' cannot be combined with '--macro', '--layered' or '--html'";
  } else if (o.model && (o.macro || o.layered)) {
    result.error = "option '--model' cannot be combined with '--macro' or '--layered'";
  } else if (o.layered && (o.macro || o.html)) {
    result.error = "option '--layered' cannot be combined with '--macro' or '--html'";
  } else if (o.html && (o.stat || o.quiet)) {
    result.error = "option '--html' cannot be combined with '--stat' or '--quiet'";
  } else if (o.files.empty()) {
    result.error = "no input file given";
  }
  return result;
}

}  // namespace vorlane
