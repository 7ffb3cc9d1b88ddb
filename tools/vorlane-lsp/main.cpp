// vorlane-lsp: the language server of the model and macro languages, over standard input and output.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "grammars.h"
#include "stdio_loop.h"

namespace {

const char *const kSynopsis =
    "usage: vorlane-lsp [--stdio]\n"
    "  A language server (LSP 3.17) over standard input and output.\n";
const char *const kEpilogue =
    "exit status: 0 after shutdown and exit, 1 on exit without shutdown, 2 wrong argument\n";

}  // namespace

int main(int argc, char **argv) {
  bool stdio = false, version = false;
  vorlane::CommandLine line(kSynopsis, kEpilogue);
  // The value of stdio is not read later: the server uses the standard streams either way, and the
  // flag is accepted for clients that pass it.
  line.flag("--stdio", "talk over standard input and output (the default and only transport)", stdio)
      .flag("--version", "print the version", version);
  vorlane::ParsedCommandLine parsed = line.parse(std::vector<std::string>(argv + 1, argv + argc));
  // The server takes no files, so a leftover argument is an error unless the parser has already
  // found one.
  if (!parsed.error && !parsed.positional.empty())
    parsed.error = "unexpected argument '" + parsed.positional.front() + "'";
  if (parsed.error) {
    std::fprintf(stderr, "vorlane-lsp: %s (try --help)\n", parsed.error->c_str());
    return 2;
  }
  if (parsed.help || version) {
    // Help wins when both flags are given.
    std::fputs(parsed.help ? line.usage().c_str() : "vorlane-lsp 0.0.1\n", stdout);
    return 0;
  }
  std::string error;
  // Grammars are loaded before the loop starts, so a failure is told on stderr before any message
  // is read from stdin.
  auto grammars = vorlane::lsp::load_grammars(error);
  if (!grammars) {
    std::fprintf(stderr, "vorlane-lsp: %s\n", error.c_str());
    return 2;
  }
  int status = vorlane::lsp::run_stdio(grammars, STDIN_FILENO, STDOUT_FILENO);
  // Leave at once: the reader thread may be blocked on input that never comes.
  std::fflush(stdout);
  // _Exit runs no destructors or exit handlers and need not flush stdio buffers, hence the
  // explicit flush before it.
  std::_Exit(status);
}
