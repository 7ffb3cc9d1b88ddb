// Command-line options of vorlane-parse.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorlane {

struct Options {
  std::vector<std::string> files;  // "-" stands for standard input
  bool macro = false;              // parse with the macro language
  bool model = false;              // the model language over the text as it stands: no expansion
  bool quiet = false;              // print only the diagnostics
  bool stat = false;               // print size, time and throughput per file
  bool layered = false;            // macro language first, then the model language over its text
  bool html = false;               // print a syntax-highlighted HTML page instead of the tree
  bool help = false;
  std::vector<std::string> include_paths;                    // -I: for the expansion of macro files
  std::vector<std::pair<std::string, std::string>> defines;  // -D NAME=VALUE
  std::string library;                                       // load the language from this shared library ...
  std::string function;                                      // ... through this entry point
};

struct OptionsResult {
  Options options;
  std::optional<std::string> error;  // set when the command line is wrong
};

OptionsResult parse_options(const std::vector<std::string> &args);

extern const char *const kUsage;

}  // namespace vorlane
