// Command-line options of vorlane-parse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "expand.h"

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
  ExpandOptions expand;  // -I and -D: for the expansion of macro files
  std::string library;   // load the language from this shared library ...
  std::string function;  // ... through this entry point
};

struct OptionsResult {
  Options options;
  std::optional<std::string> error;  // set when the command line is wrong
};

OptionsResult parse_options(const std::vector<std::string> &args);

std::string usage();

}  // namespace vorlane
