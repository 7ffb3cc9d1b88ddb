// Benchmark harness: times parsing, incremental reparsing and memory of one input with one language,
// beside other tree-sitter grammars built the same way. Prints one line of key=value figures, so that
// bench/run can put every measurement of a run into one table.
//
//   vorlane-bench throughput LANGUAGE FILE [RUNS]   median parse time and MB/s
//   vorlane-bench reparse LANGUAGE FILE [RUNS]      median reparse times after edits in the middle
//   vorlane-bench memory LANGUAGE FILE              tree bytes per input byte and peak resident memory
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <tree_sitter/api.h>

extern "C" {
const TSLanguage *tree_sitter_vorlane(void);
const TSLanguage *tree_sitter_vorlane_macro(void);
const TSLanguage *tree_sitter_python(void);
const TSLanguage *tree_sitter_c(void);
const TSLanguage *tree_sitter_json(void);
}

namespace {

struct Language {
  const TSLanguage *(*entry)(void);
  const char *statement;  // a complete statement to insert between two lines
};

const std::map<std::string, Language> kLanguages = {
    {"vorlane", {tree_sitter_vorlane, "zz_bench = 1;\n"}},
    {"vorlane_macro", {tree_sitter_vorlane_macro, "@#define zz_bench = 1\n"}},
    {"python", {tree_sitter_python, "zz_bench = 1\n"}},
    {"c", {tree_sitter_c, "int zz_bench;\n"}},
    {"json", {tree_sitter_json, "{\"zz\": 1},\n"}},
};

// Live bytes allocated through the runtime, for the tree-memory figure.
std::atomic<long long> live_bytes{0};

void *counting_malloc(size_t n) {
  auto *p = static_cast<size_t *>(std::malloc(n + sizeof(size_t) * 2));
  p[0] = n;
  live_bytes += static_cast<long long>(n);
  return p + 2;
}
void counting_free(void *q) {
  if (!q) return;
  auto *p = static_cast<size_t *>(q) - 2;
  live_bytes -= static_cast<long long>(p[0]);
  std::free(p);
}
void *counting_calloc(size_t count, size_t size) {
  void *q = counting_malloc(count * size);
  std::memset(q, 0, count * size);
  return q;
}
void *counting_realloc(void *q, size_t n) {
  if (!q) return counting_malloc(n);
  auto *p = static_cast<size_t *>(q) - 2;
  size_t old = p[0];
  void *r = counting_malloc(n);
  std::memcpy(r, q, std::min(old, n));
  counting_free(q);
  return r;
}

std::string read_file(const char *path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vorlane-bench: cannot read %s\n", path);
    std::exit(2);
  }
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double seconds_of(const std::function<void()> &work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

TSTree *parse(TSParser *parser, const std::string &text, TSTree *old = nullptr) {
  return ts_parser_parse_string(parser, old, text.data(), static_cast<uint32_t>(text.size()));
}

TSPoint point_at(const std::string &text, uint32_t byte) {
  TSPoint p{0, 0};
  for (uint32_t i = 0; i < byte; ++i) {
    if (text[i] == '\n') {
      ++p.row;
      p.column = 0;
    } else {
      ++p.column;
    }
  }
  return p;
}

// The start of the line nearest the middle of the text.
uint32_t middle_line_start(const std::string &text) {
  size_t at = text.find('\n', text.size() / 2);
  return at == std::string::npos ? 0 : static_cast<uint32_t>(at + 1);
}

// Median time of reparsing `tree` (of `before`) after replacing [start, start+removed) by `inserted`.
double reparse_time(TSParser *parser, TSTree *tree, const std::string &before, uint32_t start,
                    uint32_t removed, const std::string &inserted, int runs) {
  std::string after = before;
  after.replace(start, removed, inserted);
  TSInputEdit edit{start,
                   start + removed,
                   start + static_cast<uint32_t>(inserted.size()),
                   point_at(before, start),
                   point_at(before, start + removed),
                   point_at(after, start + static_cast<uint32_t>(inserted.size()))};
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    TSTree *copy = ts_tree_copy(tree);
    ts_tree_edit(copy, &edit);
    TSTree *result = nullptr;
    times.push_back(seconds_of([&] { result = parse(parser, after, copy); }));
    ts_tree_delete(result);
    ts_tree_delete(copy);
  }
  return median(times);
}

int throughput(TSParser *parser, const std::string &text, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    TSTree *tree = nullptr;
    times.push_back(seconds_of([&] { tree = parse(parser, text); }));
    ts_tree_delete(tree);
  }
  double t = median(times);
  std::printf("bytes=%zu parse_ms=%.3f mb_per_s=%.2f\n", text.size(), t * 1e3, text.size() / 1e6 / t);
  return 0;
}

int reparse(TSParser *parser, const Language &language, const std::string &text, int runs) {
  TSTree *tree = parse(parser, text);
  uint32_t mid = middle_line_start(text);
  // A one-character insertion and deletion inside a word or number near the middle.
  uint32_t in_word = mid;
  while (in_word < text.size() && !std::isalnum(static_cast<unsigned char>(text[in_word]))) ++in_word;
  if (in_word >= text.size()) in_word = mid;
  double insert = reparse_time(parser, tree, text, in_word, 0, "x", runs);
  double erase = reparse_time(parser, tree, text, in_word, in_word < text.size() ? 1 : 0, "", runs);
  double statement = reparse_time(parser, tree, text, mid, 0, language.statement, runs);
  std::printf("bytes=%zu insert_char_ms=%.3f delete_char_ms=%.3f insert_statement_ms=%.3f\n",
              text.size(), insert * 1e3, erase * 1e3, statement * 1e3);
  ts_tree_delete(tree);
  return 0;
}

int memory(TSParser *parser, const std::string &text) {
  long long before = live_bytes;
  TSTree *tree = parse(parser, text);
  long long tree_bytes = live_bytes - before;
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bytes=%zu tree_bytes=%lld tree_bytes_per_byte=%.2f peak_rss_mb=%.1f\n", text.size(),
              tree_bytes, static_cast<double>(tree_bytes) / static_cast<double>(text.size()),
              usage.ru_maxrss / 1024.0);
  ts_tree_delete(tree);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4 || !kLanguages.count(argv[2])) {
    std::fprintf(stderr, "usage: vorlane-bench throughput|reparse|memory LANGUAGE FILE [RUNS]\n"
                         "languages: vorlane vorlane_macro python c json\n");
    return 2;
  }
  std::string mode = argv[1];
  const Language &language = kLanguages.at(argv[2]);
  int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
  if (mode == "memory") ts_set_allocator(counting_malloc, counting_calloc, counting_realloc, counting_free);
  std::string text = read_file(argv[3]);
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, language.entry());
  int status = mode == "throughput" ? throughput(parser, text, runs)
               : mode == "reparse"  ? reparse(parser, language, text, runs)
               : mode == "memory"   ? memory(parser, text)
                                    : (std::fprintf(stderr, "vorlane-bench: unknown mode %s\n", mode.c_str()), 2);
  ts_parser_delete(parser);
  return status;
}
