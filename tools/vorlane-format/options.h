// Command-line options of vorlane-format.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "format.h"

namespace vorlane {

struct Options {
  std::vector<std::string> files;  // "-" stands for standard input
  bool check = false;              // name the files that would change, exit 1 if any
  bool diff = false;               // print a unified diff instead of the text
  bool in_place = false;           // rewrite the files
  std::optional<LineRange> lines;  // --range FIRST:LAST
  bool help = false;
};

struct OptionsResult {
  Options options;
  std::optional<std::string> error;  // set when the command line is wrong
};

OptionsResult parse_options(const std::vector<std::string> &args);

std::string usage();

}  // namespace vorlane
