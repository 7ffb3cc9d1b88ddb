#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace vorlane {

const char *const kExpandUsage =
    "usage: vorlane-expand [-I DIR]... [-D NAME=VALUE]... [--line-markers] [--output-folder DIR]\n"
    "                      [--no-config] [--max-... N] FILE\n"
    "  Prints the model text that a macro file stands for (FILE '-' is standard input).\n"
    "  -I DIR                  search DIR for @#include after the file's folder and @#includepath\n"
    "  -D NAME=VALUE           define NAME before the file is read; VALUE is a macro expression\n"
    "                          (a string needs its quotes: -D 'calibration=\"low\"')\n"
    "  --line-markers          insert @#line \"FILE\" N lines where the origin of a line jumps\n"
    "  --output-folder DIR     where @#echomacrovars(save) writes FILE-macrovars.mod\n"
    "  --no-config             do not read the project's vorlane.toml\n"
    "  --max-include-depth N   files included within each other (64)\n"
    "  --max-nesting N         directives within directives, levels of an expression (256)\n"
    "  --max-call-depth N      calls of defined functions within calls (64)\n"
    "  --max-iterations N      loop and comprehension steps and function calls (10000000)\n"
    "  --max-value-size N      elements and string bytes of one value (4000000)\n"
    "  --max-output N          bytes of output (1073741824)\n"
    "exit status: 0 expanded, 1 macro error, 2 unreadable file or wrong option\n";

namespace {

bool parse_count(const std::string &text, uint64_t &into) {
  if (text.empty() || text[0] == '-') return false;
  errno = 0;
  char *end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v == 0) return false;
  into = v;
  return true;
}

}  // namespace

ExpandOptionsResult parse_expand_options(const std::vector<std::string> &args) {
  ExpandOptionsResult result;
  ExpandCommandOptions &o = result.options;
  ExpandLimits &limits = o.expand.limits;
  std::vector<std::string> files;
  bool only_files = false;
  for (size_t i = 0; i < args.size() && !result.error; ++i) {
    const std::string &arg = args[i];
    auto value = [&](std::string &into) {
      if (i + 1 >= args.size()) {
        result.error = "option '" + arg + "' needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    auto count = [&](auto &into) {
      std::string text;
      uint64_t v = 0;
      if (!value(text)) return;
      using T = std::remove_reference_t<decltype(into)>;
      if (!parse_count(text, v) || v > std::numeric_limits<T>::max())
        result.error = "option '" + arg + "' needs a positive whole number, not '" + text + "'";
      else
        into = static_cast<T>(v);
    };
    std::string text;
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      only_files = true;
    } else if (arg == "-I" || (arg.size() > 2 && arg.compare(0, 2, "-I") == 0)) {
      if (arg.size() > 2)
        o.expand.include_paths.push_back(arg.substr(2));
      else if (value(text))
        o.expand.include_paths.push_back(text);
    } else if (arg == "-D" || (arg.size() > 2 && arg.compare(0, 2, "-D") == 0)) {
      if (arg.size() > 2)
        text = arg.substr(2);
      else if (!value(text))
        break;
      size_t eq = text.find('=');
      if (eq == std::string::npos) {
        result.error = "-D needs NAME=VALUE, not '" + text + "'";
      } else {
        o.expand.defines.push_back({text.substr(0, eq), text.substr(eq + 1)});
      }
    } else if (arg == "--line-markers") {
      o.line_markers = true;
    } else if (arg == "--no-config") {
      o.no_config = true;
    } else if (arg == "--output-folder") {
      value(o.output_folder);
    } else if (arg == "--max-include-depth") {
      count(limits.include_depth);
    } else if (arg == "--max-nesting") {
      count(limits.nesting);
    } else if (arg == "--max-call-depth") {
      count(limits.call_depth);
    } else if (arg == "--max-iterations") {
      count(limits.iterations);
    } else if (arg == "--max-value-size") {
      count(limits.value_size);
    } else if (arg == "--max-output") {
      count(limits.output_bytes);
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      result.error = "unknown option '" + arg + "'";
    }
  }
  if (result.error || o.help) return result;
  if (files.size() != 1) {
    result.error = files.empty() ? "no input file given" : "only one input file, please";
    return result;
  }
  o.file = files[0];
  return result;
}

}  // namespace vorlane
