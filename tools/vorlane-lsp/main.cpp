// vorlane-lsp: the language server of the model and macro languages, over standard input and output.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grammars.h"
#include "stdio_loop.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--version") {
      std::puts("vorlane-lsp 0.0.1");
      return 0;
    }
    if (arg == "--help" || arg == "-h") {
      std::puts(
          "usage: vorlane-lsp [--stdio]\n  A language server (LSP 3.17) over standard input and output.");
      return 0;
    }
    if (arg != "--stdio") {
      std::fprintf(stderr, "vorlane-lsp: unknown argument '%s' (try --help)\n", argv[i]);
      return 2;
    }
  }
  std::string error;
  auto grammars = vorlane::lsp::load_grammars(error);
  if (!grammars) {
    std::fprintf(stderr, "vorlane-lsp: %s\n", error.c_str());
    return 2;
  }
  int status = vorlane::lsp::run_stdio(grammars, STDIN_FILENO, STDOUT_FILENO);
  // Leave at once: the reader thread may be blocked on input that never comes.
  std::fflush(stdout);
  std::_Exit(status);
}
