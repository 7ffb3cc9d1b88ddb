/*
 * Keeps a list of declared options and runs both argument parsing and the usage text from it.
 * Declarations go through add(), which returns the object so that calls chain; parse() then walks
 * the arguments, lets match() split each into name and attached value, and hands the value to the
 * option's handler. Results reach the caller through the references the handlers captured, so
 * those variables must outlive the parsing. The option list must be complete before parse() or
 * usage() runs.
 */
#include "command_line.h"

#include <algorithm>
#include <utility>

#include "edit_distance.h"

namespace vorlane {

CommandLine::CommandLine(std::string synopsis, std::string epilogue)
    : synopsis_(std::move(synopsis)), epilogue_(std::move(epilogue)) {
  add("-h, --help", "", "print this help", nullptr);  // no handler: sets ParsedCommandLine::help
}

// An empty value name is what makes the option a flag. The handler writes true and leaves `into`
// alone when the flag is absent, so the caller sets the initial value.
CommandLine &CommandLine::flag(std::string_view names, std::string_view help, bool &into) {
  return add(names, "", help, [&into](const std::string &) -> OptionProblem {
    into = true;
    return std::nullopt;
  });
}

CommandLine &CommandLine::value(std::string_view names, std::string_view value_name, std::string_view help,
                                ValueHandler take) {
  return add(names, value_name, help, std::move(take));
}

CommandLine &CommandLine::add(std::string_view names, std::string_view value_name, std::string_view help,
                              ValueHandler take) {
  Option option{"", "", std::string(value_name), std::string(help), std::move(take)};
  // Peels off one name per round: "-c, --name" yields "-c", then "--name", whose missing comma
  // empties `names` and ends the loop. A second name of the same kind would overwrite the first.
  while (!names.empty()) {
    size_t comma = names.find(", ");
    std::string_view name = names.substr(0, comma);
    (name.rfind("--", 0) == 0 ? option.long_name : option.short_name) = name;
    names = comma == std::string_view::npos ? "" : names.substr(comma + 2);
  }
  options_.push_back(std::move(option));
  return *this;
}

const CommandLine::Option *CommandLine::find_long(std::string_view name) const {
  for (const Option &o : options_)
    if (!o.long_name.empty() && o.long_name == name) return &o;
  return nullptr;
}

const CommandLine::Option *CommandLine::find_short(char name) const {
  // The size test skips options without a short name before their second character is read.
  for (const Option &o : options_)
    if (o.short_name.size() == 2 && o.short_name[1] == name) return &o;
  return nullptr;
}

std::string CommandLine::unknown(std::string_view name) const {
  std::string message = "unknown option '" + std::string(name) + "'";
  // Suggestions are drawn from long names and offered for long names; a mistyped short option gets
  // the bare message.
  if (name.rfind("--", 0) != 0) return message;
  std::vector<std::string_view> names;
  for (const Option &o : options_)
    if (!o.long_name.empty()) names.push_back(o.long_name);
  if (auto close = closest_word(name, names)) message += "; did you mean '" + *close + "'?";
  return message;
}

const CommandLine::Option *CommandLine::match(const std::string &arg, std::string &name,
                                              std::optional<std::string> &value) const {
  // Reading arg[1] relies on parse() having passed on arguments of two characters or more. `name`
  // is set even when nothing matches, since the error messages quote it.
  if (arg[1] == '-') {
    // Splits at the first '=', so "--name=a=b" gives the value "a=b", and "--name=" gives an empty
    // value that still counts as given.
    size_t eq = arg.find('=');
    name = arg.substr(0, eq);
    if (eq != std::string::npos) value = arg.substr(eq + 1);
    return find_long(name);
  }
  name = arg.substr(0, 2);
  const Option *option = find_short(arg[1]);
  if (!option || arg.size() == 2) return option;
  if (option->is_flag()) return nullptr;  // no bundled flags: "-qx" is not "-q -x"
  value = arg.substr(2);
  return option;
}

ParsedCommandLine CommandLine::parse(const std::vector<std::string> &args) const {
  ParsedCommandLine result;
  bool only_positional = false;
  for (size_t i = 0; i < args.size() && !result.error; ++i) {
    const std::string &arg = args[i];
    // A lone "-" is too short to be an option and lands here, as does an empty argument.
    if (only_positional || arg.size() < 2 || arg[0] != '-') {
      result.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_positional = true;
      continue;
    }
    std::string name;  // as given: "--name" of "--name=V", "-c" of "-cV"
    std::optional<std::string> value;
    const Option *option = match(arg, name, value);
    if (!option) {
      // A long option is quoted without its value, a short one whole: "-qx" for a flag -q is
      // reported as '-qx', because -q itself exists.
      result.error = unknown(arg[1] == '-' ? name : arg);
    } else if (option->is_flag() && value) {
      result.error = "option '" + name + "' takes no value";
    } else if (!option->is_flag() && !value && i + 1 >= args.size()) {
      // The order of these tests matters: a value option at the very end is caught here, so the
      // args[++i] below stays in range.
      result.error = "option '" + name + "' needs a value";
    } else if (!option->take) {
      // Parsing goes on after the help option, so a later wrong argument can still set `error`
      // beside `help`.
      result.help = true;
    } else {
      // The next argument is taken whatever it looks like: in "--name --other" the value is
      // "--other". Advancing `i` keeps it from being parsed again.
      if (!option->is_flag() && !value) value = args[++i];
      if (OptionProblem problem = option->take(value.value_or("")))
        result.error = "option '" + name + "' " + *problem;
    }
  }
  return result;
}

std::string CommandLine::Option::shown() const {
  std::string text = short_name;
  if (!long_name.empty()) text += (text.empty() ? "" : ", ") + long_name;
  // A value follows a long name with '=' and a lone short name with a space: "-c, --name=V" but
  // "-c V".
  if (!is_flag()) text += (long_name.empty() ? " " : "=") + value_name;
  return text;
}

std::string CommandLine::usage() const {
  size_t width = 0;
  for (const Option &o : options_) width = std::max(width, o.shown().size());
  // With "-h, --help" as the widest entry, width is 10 and the indent 14: two spaces, ten
  // characters, two spaces. The padding below therefore cannot go negative.
  const std::string indent(width + 4, ' ');  // two spaces before the names, two after the widest
  std::string text = synopsis_;
  for (const Option &o : options_) {
    std::string names = "  " + o.shown();
    text += names + std::string(indent.size() - names.size(), ' ');
    for (char c : o.help) text += c == '\n' ? "\n" + indent : std::string(1, c);
    text += '\n';
  }
  return text + epilogue_;
}

ValueHandler store_value(std::string &into) {
  return [&into](const std::string &value) -> OptionProblem {
    into = value;
    return std::nullopt;
  };
}

// Each occurrence of the option adds an element, where store_value keeps the last one.
ValueHandler append_value(std::vector<std::string> &into) {
  return [&into](const std::string &value) -> OptionProblem {
    into.push_back(value);
    return std::nullopt;
  };
}

OptionProblem read_positive_count(const std::string &text, uint64_t max, uint64_t &into) {
  uint64_t n = 0;
  bool fits = !text.empty();
  for (char c : text) {
    // A character below '0' wraps to a huge unsigned number, so the one test against 9 rejects
    // everything that is not a digit.
    unsigned digit = static_cast<unsigned char>(c) - '0';
    // Checks before multiplying, so `n` cannot overflow. With max 255 and n 25, digit 5 passes
    // (250 / 10 = 25) and digit 6 fails (249 / 10 = 24). Testing digit > max first keeps max -
    // digit from wrapping.
    if (digit > 9 || digit > max || n > (max - digit) / 10) {
      fits = false;
      break;
    }
    n = n * 10 + digit;
  }
  // Zero is refused here, "000" included, and `into` keeps its old value on any failure.
  if (!fits || n == 0) return "needs a positive whole number, not '" + text + "'";
  into = n;
  return std::nullopt;
}

}  // namespace vorlane
