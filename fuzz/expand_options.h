// The expansion options of the fuzz harnesses: low bounds, and no file is read.
#pragma once

#include <string>

#include "expand.h"

inline vorlane::ExpandOptions fuzz_expand_options() {
  vorlane::ExpandOptions options;
  options.limits.include_depth = 4;
  options.limits.nesting = 32;
  options.limits.call_depth = 16;
  options.limits.iterations = 10000;
  options.limits.value_size = 10000;
  options.limits.output_bytes = 1 << 20;
  options.read_file = [](const std::string &) { return vorlane::Input{"", "the fuzzer reads no files"}; };
  return options;
}
