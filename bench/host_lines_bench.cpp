// Benchmark harness of the recogniser of host-language lines (bench/host_lines runs it).
//   vorlane-host-lines-bench generate EXAMPLES FIXTURES BYTES OUT   the example files concatenated to
//        BYTES, a host line before each top-level statement, the shapes in turn: those of
//        FIXTURES/everywhere.mod (the stretches its blanked twin has blanked)
//   vorlane-host-lines-bench run FILE ROUNDS   the recogniser, the parse without the host lines (of the
//        text with them blanked out), and the same parse over included ranges instead
// Times are medians over the rounds, in milliseconds.
#include <tree_sitter/api.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "examples.h"
#include "model_parse.h"
#include "timing.h"
#include "ts_handles.h"

extern "C" const TSLanguage *tree_sitter_vorlane(void);

namespace {

using vorlane::ParserHandle;
using vorlane::TreeHandle;
using vorlane::bench::Clock;
using vorlane::bench::concatenated_examples;
using vorlane::bench::median;
using vorlane::bench::ms_since;
using vorlane::bench::read_file;

// The host lines of the fixture: each run of lines that its twin has blanked.
std::vector<std::string> host_shapes(const std::string &text, const std::string &blanked) {
  std::vector<std::string> shapes;
  std::string shape;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    bool hidden = blanked.find_first_not_of(' ', start) >= end && end > start;
    if (hidden) shape += text.substr(start, end - start) + "\n";
    if (!hidden && !shape.empty()) shapes.push_back(std::move(shape)), shape.clear();
    start = end + 1;
  }
  return shapes;
}

int generate(const char *examples, const char *fixtures, size_t bytes, const char *out) {
  std::vector<std::string> shapes =
      host_shapes(read_file(std::filesystem::path(fixtures) / "everywhere.mod"),
                  read_file(std::filesystem::path(fixtures) / "everywhere.blanked.mod"));
  std::optional<std::string> examples_text = concatenated_examples(examples, bytes);
  if (!examples_text || shapes.empty()) return std::fprintf(stderr, "no example files or host lines\n"), 2;
  const std::string &text = *examples_text;
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), tree_sitter_vorlane());
  TreeHandle tree(
      ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
  std::string with_hosts;
  size_t copied = 0, n = 0;
  vorlane::for_each_child(ts_tree_root_node(tree.get()), [&](TSNode statement) {
    uint32_t at = ts_node_start_byte(statement);
    if (!ts_node_is_extra(statement) && (at == 0 || text[at - 1] == '\n')) {
      with_hosts += text.substr(copied, at - copied) + shapes[n++ % shapes.size()];
      copied = at;
    }
    return true;
  });
  with_hosts += text.substr(copied);
  std::ofstream(out, std::ios::binary) << with_hosts;
  return 0;
}

// The stretches between the host lines, for the runtime's included ranges (the way not taken:
// its lexer looks up each token's range from the first one).
std::vector<TSRange> ranges_between(const std::string &text, const std::vector<vorlane::HostLine> &lines) {
  std::vector<TSRange> out;
  uint32_t from = 0, row = 0, line_start = 0, counted = 0;
  auto point = [&](uint32_t byte) {
    for (; counted < byte; ++counted)
      if (text[counted] == '\n') ++row, line_start = counted + 1;
    return TSPoint{row, byte - line_start};
  };
  for (const vorlane::HostLine &line : lines) {
    if (line.start > from) out.push_back({point(from), point(line.start), from, line.start});
    from = line.end;
  }
  out.push_back({point(from), {UINT32_MAX, UINT32_MAX}, from, UINT32_MAX});
  return out;
}

int run(const char *path, int rounds) {
  std::string text = read_file(path);
  const TSLanguage *language = tree_sitter_vorlane();
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), language);
  std::vector<double> recognise, parse, ranges_parse;
  size_t lines = 0;
  bool errors = false;
  // The first round builds the grammar's word tables once; it is timed like the others and dropped.
  for (int r = 0; r <= rounds; ++r) {
    Clock::time_point start = Clock::now();
    std::vector<vorlane::HostLine> found = vorlane::find_host_lines(language, text);
    double t = ms_since(start);
    start = Clock::now();
    std::string blanked = vorlane::blank_host_lines(text, found);
    TreeHandle tree(
        ts_parser_parse_string(parser.get(), nullptr, blanked.data(), static_cast<uint32_t>(blanked.size())));
    double p = ms_since(start);
    start = Clock::now();
    std::vector<TSRange> ranges = ranges_between(text, found);
    ts_parser_set_included_ranges(parser.get(), ranges.data(), static_cast<uint32_t>(ranges.size()));
    TreeHandle ranged(
        ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
    double q = ms_since(start);
    ts_parser_set_included_ranges(parser.get(), nullptr, 0);
    lines = found.size();
    errors = ts_node_has_error(ts_tree_root_node(tree.get()));
    if (r == 0) continue;
    recognise.push_back(t);
    parse.push_back(p);
    ranges_parse.push_back(q);
  }
  std::printf("| %s | %zu KB | %zu | %s | %.2f | %.2f | %.1f%% | %.2f |\n",
              std::filesystem::path(path).filename().c_str(), text.size() / 1000, lines,
              errors ? "yes" : "none", median(recognise), median(parse),
              100 * median(recognise) / median(parse), median(ranges_parse));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "generate" && argc == 6) return generate(argv[2], argv[3], std::stoul(argv[4]), argv[5]);
  if (mode == "run" && argc == 4) return run(argv[2], std::stoi(argv[3]));
  std::fprintf(stderr,
               "usage: vorlane-host-lines-bench generate EXAMPLES FIXTURES BYTES OUT\n"
               "       vorlane-host-lines-bench run FILE ROUNDS\n");
  return 2;
}
