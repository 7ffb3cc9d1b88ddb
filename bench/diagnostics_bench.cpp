// Benchmark harness of the syntax diagnostics (bench/diagnostics runs it).
//   vorlane-diagnostics-bench generate EXAMPLES BYTES ERRORS OUT   the example files concatenated to
//                                        BYTES, with ERRORS mistakes spread evenly through the text
//   vorlane-diagnostics-bench run FILE ROUNDS    parse, then the diagnostics of the tree
// Times are medians over the rounds, in milliseconds.
#include <tree_sitter/api.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "examples.h"
#include "timing.h"
#include "ts_handles.h"

extern "C" const TSLanguage *tree_sitter_vorlane(void);

namespace {

using vorlane::ParserHandle;
using vorlane::TreeHandle;

using vorlane::bench::Clock;
using vorlane::bench::median;
using vorlane::bench::ms_since;

// The mistakes, in turn: a misspelt option after a block, a broken equation at the start of a
// model block, a ";" dropped at the end of an equation.
std::string with_mistakes(std::string text, int errors) {
  std::vector<size_t> places;
  size_t step = text.size() / (errors + 1);
  for (int i = 0; i < errors; ++i) {
    size_t from = step * (i + 1);
    size_t at = std::string::npos;
    switch (i % 3) {
      case 0:
        at = text.find("\nend;\n", from);
        if (at != std::string::npos) text.insert(at + 6, "stoch_simul(ordr = 1);\n");
        break;
      case 1:
        at = text.find("\nmodel;\n", from);
        if (at != std::string::npos) text.insert(at + 8, "  zz_bench = * 2;\n");
        break;
      case 2:
        at = text.find("\nmodel;\n", from);
        if (at != std::string::npos) at = text.find(";\n", at + 8);
        if (at != std::string::npos) text.erase(at, 1);
        break;
    }
  }
  return text;
}

int generate(const char *examples, size_t bytes, int errors, const char *out) {
  std::optional<std::string> text = vorlane::bench::concatenated_examples(examples, bytes);
  if (!text) return std::fprintf(stderr, "no example files in %s\n", examples), 2;
  std::ofstream(out, std::ios::binary) << with_mistakes(std::move(*text), errors);
  return 0;
}

int run(const char *path, int rounds) {
  std::string text = vorlane::bench::read_file(path);
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), tree_sitter_vorlane());
  std::vector<double> parse, diagnose;
  size_t found = 0;
  // The first round builds the keyword table once; it is timed like the others and dropped.
  for (int r = 0; r <= rounds; ++r) {
    Clock::time_point start = Clock::now();
    TreeHandle tree(
        ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
    double p = ms_since(start);
    start = Clock::now();
    std::vector<vorlane::Diagnostic> d = vorlane::collect_diagnostics(ts_tree_root_node(tree.get()), text);
    double t = ms_since(start);
    found = d.size();
    if (r == 0) continue;
    parse.push_back(p);
    diagnose.push_back(t);
  }
  std::printf("| %s | %zu KB | %zu | %.2f | %.2f | %.2f |\n", std::filesystem::path(path).filename().c_str(),
              text.size() / 1000, found, median(parse), median(diagnose), median(diagnose) / median(parse));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc == 6)
    return generate(argv[2], std::stoul(argv[3]), std::stoi(argv[4]), argv[5]);
  if (mode == "run" && argc == 4) return run(argv[2], std::stoi(argv[3]));
  std::fprintf(stderr,
               "usage: vorlane-diagnostics-bench generate EXAMPLES BYTES ERRORS OUT\n"
               "       vorlane-diagnostics-bench run FILE ROUNDS\n");
  return 2;
}
