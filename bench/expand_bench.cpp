// Expansion figures: `vorlane-expand-bench time FILE...` prints, for each file, the median time of
// the expansion (macro parse included) and of the macro parse alone; `vorlane-expand-bench rss
// FILE` expands once and prints the peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "expand.h"
#include "input.h"
#include "languages.h"
#include "ts_handles.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double median_seconds(F f, int runs = 7) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return 2;
  vorlane::ExpandOptions options;
  if (args[0] == "rss") {
    vorlane::ExpandResult r = vorlane::expand_file(args[1], options);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s\t%zu output bytes\t%zu map segments\tpeak RSS %.1f MB\n", args[1].c_str(),
                r.output.size(), r.map.segment_count(), usage.ru_maxrss / 1024.0);
    return r.ok() ? 0 : 1;
  }
  vorlane::ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), vorlane::builtin_language(true).language.get());
  for (size_t i = 1; i < args.size(); ++i) {
    std::string text = vorlane::read_input(args[i]).text;
    size_t out = 0;
    double expand = median_seconds([&] { out = vorlane::expand_text(text, args[i], options).output.size(); });
    // The macro parse alone of the same input: every file the expansion reads, includes too.
    vorlane::ExpandResult once = vorlane::expand_text(text, args[i], options);
    double parse = median_seconds([&] {
      for (const vorlane::SourceFile &file : once.files()) {
        vorlane::TreeHandle tree(ts_parser_parse_string(parser.get(), nullptr, file.text.data(),
                                                        static_cast<uint32_t>(file.text.size())));
      }
    });
    std::printf("| %s | %zu | %zu | %.3f | %.3f | %.1f | %.2f |\n", args[i].c_str(), text.size(), out,
                parse * 1e3, expand * 1e3, out / 1e6 / expand, expand / parse);
  }
  return 0;
}
