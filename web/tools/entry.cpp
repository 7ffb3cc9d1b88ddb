// The page's command-line tools: vorlane-parse, vorlane-expand and vorlane-check as the functions
// their mains call, over the files the page writes into the module's file system (emscripten's,
// in memory), so that the page prints exactly what they print. Exported C functions:
//   tools_run(tool, arguments): runs "parse", "expand" or "check" with the arguments (one per line),
//     keeping what it wrote to standard output and standard error; returns its exit status;
//   tools_stdout(), tools_stderr(): what the last run wrote.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../../tools/vorlane-check/run.h"
#include "../../tools/vorlane-expand/run.h"
#include "../../tools/vorlane-parse/run.h"

namespace {

std::string last_stdout, last_stderr;

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    size_t end = text.find('\n');
    out.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tools_run(const char *tool, const char *arguments) {
  std::ostringstream out, err;
  std::vector<std::string> args = lines(arguments);
  std::string_view name = tool;
  int status = 2;
  if (name == "parse")
    status = vorlane::run(args, out, err);
  else if (name == "expand")
    status = vorlane::run_expand(args, out, err);
  else if (name == "check")
    status = vorlane::run_check(args, out, err);
  else
    err << "no tool '" << name << "'\n";
  last_stdout = out.str();
  last_stderr = err.str();
  return status;
}

EMSCRIPTEN_KEEPALIVE const char *tools_stdout() { return last_stdout.c_str(); }
EMSCRIPTEN_KEEPALIVE const char *tools_stderr() { return last_stderr.c_str(); }
}
