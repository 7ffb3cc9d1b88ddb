// Command-line options of vorlane-check.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorlane {

enum class Format { text, json, sarif };

struct CheckOptions {
  std::vector<std::string> files;  // "-" stands for standard input
  Format format = Format::text;
  std::set<std::string, std::less<>> disabled;  // check names, with those off by default not enabled
  std::set<std::string, std::less<>> enabled;   // checks off by default asked for
  size_t max_diagnostics = 10000;               // per file; the rest are counted, not printed
  bool list_checks = false;
  bool help = false;
};

struct CheckOptionsResult {
  CheckOptions options;
  std::optional<std::string> error;  // set when the command line is wrong
};

CheckOptionsResult parse_check_options(const std::vector<std::string> &args);

std::string check_usage();

}  // namespace vorlane
