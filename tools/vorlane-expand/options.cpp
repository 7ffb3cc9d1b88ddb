/*
 * Turns the argument list into an ExpandCommandOptions or an error text. As parsing and usage
 * share one option table, the callbacks fill the options directly, including the expansion
 * settings and limits nested in them. The number of input files is checked only after the parse,
 * once help and earlier errors are out of the way.
 */
#include "options.h"

#include "command_line.h"
#include "command_options.h"

namespace vorlane {
namespace {

const char *const kSynopsis =
    "usage: vorlane-expand [-I DIR]... [-D NAME=VALUE]... [--line-markers] [--output-folder DIR]\n"
    "                      [--no-config] [--max-... N] FILE\n"
    "  Prints the model text that a macro file stands for (FILE '-' is standard input).\n";

const char *const kExitStatus = "exit status: 0 expanded, 1 macro error, 2 unreadable file or wrong option\n";

// The table refers to fields of o, so o must live as long as the returned CommandLine.
CommandLine declare(ExpandCommandOptions &o) {
  CommandLine line(kSynopsis, kExitStatus);
  // A reference, not a copy: the --max options below must reach o.expand itself.
  ExpandLimits &limits = o.expand.limits;
  declare_expansion_options(line, o.expand);
  // The numbers in parentheses in the help texts are plain text, not read from the limits, so a
  // changed default has to be changed here too.
  line.flag("--line-markers", "insert @#line \"FILE\" N lines where the origin of a line jumps",
            o.line_markers)
      .value("--output-folder", "DIR", "where @#echomacrovars(save) writes FILE-macrovars.mod",
             store_value(o.output_folder))
      .flag("--no-config", "do not read the project's vorlane.toml", o.no_config)
      .value("--max-include-depth", "N", "files included within each other (64)",
             store_positive_count(limits.include_depth))
      .value("--max-nesting", "N", "directives within directives, levels of an expression (256)",
             store_positive_count(limits.nesting))
      .value("--max-call-depth", "N", "calls of defined functions within calls (64)",
             store_positive_count(limits.call_depth))
      .value("--max-iterations", "N", "loop and comprehension steps and function calls (10000000)",
             store_positive_count(limits.iterations))
      .value("--max-value-size", "N", "elements and string bytes of one value (4000000)",
             store_positive_count(limits.value_size))
      .value("--max-output", "N", "bytes of output (1073741824)", store_positive_count(limits.output_bytes));
  return line;
}

}  // namespace

ExpandOptionsResult parse_expand_options(const std::vector<std::string> &args) {
  ExpandOptionsResult result;
  ExpandCommandOptions &o = result.options;
  ParsedCommandLine parsed = declare(o).parse(args);
  o.help = parsed.help;
  result.error = parsed.error;
  // Returning here lets help work without a file and keeps the first error from being replaced by
  // one about the file count.
  if (result.error || o.help) return result;
  if (parsed.positional.size() != 1)
    result.error = parsed.positional.empty() ? "no input file given" : "only one input file, please";
  else
    o.file = parsed.positional[0];
  return result;
}

std::string expand_usage() {
  // The table needs an object to bind to; nothing is parsed into this one.
  ExpandCommandOptions unused;
  return declare(unused).usage();
}

}  // namespace vorlane
