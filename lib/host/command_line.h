// The command line of a command, declared once: each option with its names, value and help line. The
// same declaration parses the arguments and writes the option list of the usage text, so that the
// commands agree on every form and message:
//
//   --name           a flag                      --name=V, --name V   an option with a value
//   -c               a flag's short name         -cV, -c V            a short option with a value
//   -h, --help       built in: print the usage   --                   the rest are positional
//   -, FILE          positional                  repeated options     each occurrence is taken
//
// Wrong arguments give one message, the first found: "unknown option '--x'" (with "did you mean"
// when a declared name is close), "option '--x' needs a value", "option '--x' takes no value", or
// "option '--x' " followed by what the option's own value check says.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// What is wrong with an option's value, completing "option '--x' ...": "needs a positive whole
// number, not '0'"; none when the value is taken.
using OptionProblem = std::optional<std::string>;
using ValueHandler = std::function<OptionProblem(const std::string &value)>;

struct ParsedCommandLine {
  std::vector<std::string> positional;  // in order: files, "-", everything after "--"
  bool help = false;                    // -h or --help was given
  std::optional<std::string> error;     // the first wrong argument; parsing stops there
};

class CommandLine {
 public:
  // `synopsis`: the usage lines and what the command does, printed before the options;
  // `epilogue`: after them (the exit statuses). Both end with a newline.
  CommandLine(std::string synopsis, std::string epilogue);

  // `names` is "--name", "-c" or "-c, --name"; a help line with '\n' continues under itself.
  CommandLine &flag(std::string_view names, std::string_view help, bool &into);
  CommandLine &value(std::string_view names, std::string_view value_name, std::string_view help,
                     ValueHandler take);

  ParsedCommandLine parse(const std::vector<std::string> &args) const;
  std::string usage() const;

 private:
  struct Option {
    std::string short_name;  // "-c", or empty
    std::string long_name;   // "--name", or empty
    std::string value_name;  // empty for a flag
    std::string help;
    ValueHandler take;  // a flag's sets its bool
    bool is_flag() const { return value_name.empty(); }
    std::string shown() const;  // "-c, --name=V" as the usage lists it
  };

  CommandLine &add(std::string_view names, std::string_view value_name, std::string_view help,
                   ValueHandler take);
  // The option `arg` names ("-..." of two characters or more), its name as given and an attached value.
  const Option *match(const std::string &arg, std::string &name, std::optional<std::string> &value) const;
  const Option *find_long(std::string_view name) const;
  const Option *find_short(char name) const;
  std::string unknown(std::string_view name) const;

  std::string synopsis_, epilogue_;
  std::vector<Option> options_;
};

// The value handlers most options need.
ValueHandler store_value(std::string &into);
ValueHandler append_value(std::vector<std::string> &into);

// Reads a whole number from 1 to `max`, digits only: "needs a positive whole number, not 'x'".
OptionProblem read_positive_count(const std::string &text, uint64_t max, uint64_t &into);

template <typename Count>
ValueHandler store_positive_count(Count &into) {
  return [&into](const std::string &text) -> OptionProblem {
    uint64_t n = 0;
    if (auto problem = read_positive_count(text, std::numeric_limits<Count>::max(), n)) return problem;
    into = static_cast<Count>(n);
    return std::nullopt;
  };
}

}  // namespace vorlane
