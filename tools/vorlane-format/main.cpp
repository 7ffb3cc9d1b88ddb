// vorlane-format: prints model and macro files laid out, checks or rewrites them.
#include <iostream>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char **argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = vorlane::run(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
