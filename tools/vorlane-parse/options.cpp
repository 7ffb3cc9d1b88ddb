/*
 * Turns the argument list into Options: declare binds each option to a field, parsing fills the
 * fields, and check_combinations then judges them together. The usage text comes from the same
 * declaration. A problem is returned as text in the result, and the caller decides what to print.
 */
#include "options.h"

#include "command_line.h"
#include "command_options.h"

namespace vorlane {
namespace {

const char *const kSynopsis =
    "usage: vorlane-parse [--macro | --layered | --model] [--quiet] [--stat] [--html]\n"
    "                     [-I DIR] [-D NAME=VALUE]\n"
    "                     [--library PATH --function NAME] FILE...\n"
    "  Parses model files (or standard input, given as '-') and prints each tree as an\n"
    "  S-expression with ranges; syntax errors go to standard error as FILE:LINE:COL diagnostics.\n"
    "  A file with macro directives or interpolations is expanded first (as vorlane-expand does,\n"
    "  with the project's vorlane.toml); the tree is the expansion's, the diagnostics point into\n"
    "  the original files, with a note for each loop iteration and include around them.\n";

const char *const kExitStatus =
    "exit status: 0 no syntax error, 1 syntax errors, 2 unreadable file or wrong option\n";

CommandLine declare(Options &o) {
  CommandLine line(kSynopsis, kExitStatus);
  // The expansion options write into o.expand, apart from this program's own fields.
  declare_expansion_options(line, o.expand);
  // The handlers and flags refer to the fields of o, so o must stay in place until parsing is
  // done.
  line.flag("--macro", "parse with the macro language instead of the model language", o.macro)
      .flag("--model",
            "parse the text as it stands with the model language, even a file\n"
            "with macro directives (no expansion)",
            o.model)
      .flag("--layered",
            "parse with the macro language, then with the model language over the\n"
            "macro text without expanding it; one tree and report of both layers",
            o.layered)
      .flag("--html", "print the file as a syntax-highlighted HTML page instead of the tree", o.html)
      .flag("-q, --quiet", "print only the diagnostics", o.quiet)
      .flag("--stat", "print bytes, parse time and throughput per file", o.stat)
      .value("--library", "PATH", "load the language from a shared library ...", store_value(o.library))
      .value("--function", "NAME", "... through this entry point (both are needed)", store_value(o.function));
  return line;
}

// The combinations that make no sense, once the whole line is read.
std::optional<std::string> check_combinations(const Options &o) {
  // True when exactly one of the two is missing: --library alone compares false with true and is
  // refused. The later test of library alone can therefore rely on function being set too.
  if (o.library.empty() != o.function.empty())
    return "options '--library' and '--function' must be given together";
  if (!o.library.empty() && (o.macro || o.layered || o.html))
    return "option '--library' cannot be combined with '--macro', '--layered' or '--html'";
  // The first rule broken is the one reported, so --model --layered --macro names --model.
  // Combinations not listed pass, such as --quiet with --stat or --model with --html.
  if (o.model && (o.macro || o.layered))
    return "option '--model' cannot be combined with '--macro' or '--layered'";
  if (o.layered && o.macro) return "option '--layered' cannot be combined with '--macro'";
  if (o.html && (o.stat || o.quiet)) return "option '--html' cannot be combined with '--stat' or '--quiet'";
  // Standard input has to be asked for with '-'; an empty list does not mean it.
  if (o.files.empty()) return "no input file given";
  return std::nullopt;
}

}  // namespace

OptionsResult parse_options(const std::vector<std::string> &args) {
  OptionsResult result;
  Options &o = result.options;
  // Parsing writes into result.options through o, while the file names and the help flag come back
  // separately and are copied over below.
  ParsedCommandLine parsed = declare(o).parse(args);
  o.files = std::move(parsed.positional);
  o.help = parsed.help;
  result.error = parsed.error;
  // The first error is kept, and a call for help is accepted without any file or with options that
  // clash.
  if (!result.error && !o.help) result.error = check_combinations(o);
  return result;
}

std::string usage() {
  // Serves only as a target for the declaration, whose help text is all that is used.
  Options unused;
  return declare(unused).usage();
}

}  // namespace vorlane
