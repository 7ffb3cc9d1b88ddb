/*
 * Turns the argument list into Options by way of a declared CommandLine whose flags and values
 * write straight into the struct. Rules that involve several options are checked only after the
 * whole line is parsed. The same declaration produces the usage text, so an option added in
 * declare shows up in both.
 */
#include "options.h"

#include "command_line.h"

namespace vorlane {
namespace {

const char *const kSynopsis =
    "usage: vorlane-format [--check | --diff | -i] [--range FIRST:LAST] FILE... | -\n"
    "  Lays out model and macro files (or standard input, given as '-') and prints them: only the\n"
    "  white space between tokens changes; statements with syntax errors are left as written.\n"
    "  The style is read from the [format] section of the project's vorlane.toml.\n";

const char *const kExitStatus =
    "exit status: 0 done (with --check: every file formatted), 1 with --check: some file would\n"
    "change, 2 unreadable file or wrong option\n";

// Reads "FIRST:LAST", 1-based lines with FIRST <= LAST.
ValueHandler store_line_range(std::optional<LineRange> &into) {
  // The handler keeps a reference to the optional, which must therefore outlive the parsing. A
  // returned string is the problem to report, nullopt means the value was stored.
  return [&into](const std::string &text) -> OptionProblem {
    size_t colon = text.find(':');
    std::string wanted = "needs FIRST:LAST, two line numbers with FIRST <= LAST, not '" + text + "'";
    if (colon == std::string::npos) return wanted;
    uint64_t first = 0, last = 0;
    // A true answer from read_positive_count means the number was refused. \"10:20\" is stored as
    // {10, 20}, while \"20:10\" fails on the last test; the UINT32_MAX bound keeps the casts below
    // from cutting anything off.
    if (read_positive_count(text.substr(0, colon), UINT32_MAX, first) ||
        read_positive_count(text.substr(colon + 1), UINT32_MAX, last) || first > last)
      return wanted;
    into = LineRange{static_cast<uint32_t>(first), static_cast<uint32_t>(last)};
    return std::nullopt;
  };
}

CommandLine declare(Options &o) {
  CommandLine line(kSynopsis, kExitStatus);
  line.flag("--check", "print the files that would change and exit 1 if any; write nothing", o.check)
      .flag("--diff", "print a unified diff of each file against its formatted text", o.diff)
      .flag("-i, --in-place", "write each file formatted in its place (atomically, keeping its mode)",
            o.in_place)
      .value("--range", "FIRST:LAST", "format only the statements touching lines FIRST to LAST (1-based)",
             store_line_range(o.lines));
  return line;
}

std::optional<std::string> check_combinations(const Options &o) {
  // Each flag counts as 0 or 1, so a sum of 2 or 3 means that at least two modes were asked for.
  if (int(o.check) + int(o.diff) + int(o.in_place) > 1)
    return "options '--check', '--diff' and '-i' cannot be combined";
  if (o.files.empty()) return "no input file given";
  if (o.in_place)
    for (const std::string &f : o.files)
      if (f == "-") return "option '-i' cannot rewrite standard input";
  return std::nullopt;
}

}  // namespace

OptionsResult parse_options(const std::vector<std::string> &args) {
  OptionsResult result;
  Options &o = result.options;
  ParsedCommandLine parsed = declare(o).parse(args);
  o.files = std::move(parsed.positional);
  o.help = parsed.help;
  result.error = parsed.error;
  // A parse error is kept rather than overwritten, and with help asked for a missing file is no
  // error.
  if (!result.error && !o.help) result.error = check_combinations(o);
  return result;
}

std::string usage() {
  // Only gives the declaration something to bind to; nothing is parsed into it.
  Options unused;
  return declare(unused).usage();
}

}  // namespace vorlane
