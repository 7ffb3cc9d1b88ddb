/*
 * Registers the two expansion options on a command line, with handlers that store into the
 * caller's ExpandOptions.
 */
#include "command_options.h"

namespace vorlane {

void declare_expansion_options(CommandLine &line, ExpandOptions &into) {
  line.value("-I", "DIR", "search DIR for @#include after the file's folder and @#includepath",
             append_value(into.include_paths));
  line.value("-D", "NAME=VALUE",
             "define NAME before the file is read; VALUE is a macro expression\n"
             "(a string needs its quotes: -D 'calibration=\"low\"')",
             [&into](const std::string &define) -> OptionProblem {
               // Splits at the first '=', so "c=a==b" defines c as "a==b". The handler holds
               // `into` by reference, so it must outlive the parsing.
               size_t eq = define.find('=');
               if (eq == std::string::npos) return "needs NAME=VALUE, not '" + define + "'";
               into.defines.push_back({define.substr(0, eq), define.substr(eq + 1)});
               return std::nullopt;
             });
}

}  // namespace vorlane
