// vorlane-check: checks model files and prints their syntax errors and model diagnostics.
#include <iostream>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char **argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = vorlane::run_check(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
