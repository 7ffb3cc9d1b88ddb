// Command-line options of vorlane-expand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "expand.h"

namespace vorlane {

struct ExpandCommandOptions {
  std::string file;           // "-" for standard input
  ExpandOptions expand;       // -I, -D and the bounds
  bool line_markers = false;  // --line-markers
  bool no_config = false;     // --no-config: do not look for vorlane.toml
  std::string output_folder;  // --output-folder: where @#echomacrovars(save) writes
  bool help = false;
};

struct ExpandOptionsResult {
  ExpandCommandOptions options;
  std::optional<std::string> error;
};

ExpandOptionsResult parse_expand_options(const std::vector<std::string> &args);

std::string expand_usage();

}  // namespace vorlane
