// Benchmark harness: times parsing, incremental reparsing and memory of one input with one language,
// beside other tree-sitter grammars built the same way. Prints one line of key=value figures, so that
// bench/run can put every measurement of a run into one table. It reports and never judges.
//
//   vorlane-bench throughput LANGUAGE FILE [RUNS]   median time of a fresh parse, MB/s
//   vorlane-bench reparse LANGUAGE FILE [RUNS]      median reparse times: the unchanged text, and after
//                                                   three edits in the middle
//   vorlane-bench memory LANGUAGE FILE              tree bytes per input byte (counting allocator)
//   vorlane-bench rss LANGUAGE FILE                 peak resident memory of reading and parsing FILE
//   vorlane-bench repeat LANGUAGE FILE EDIT COUNT   COUNT reparses after one edit, for a profiler
//   vorlane-bench log LANGUAGE FILE EDIT            the parser's log of one reparse, counted by event
//
// EDIT is one of char-insert, char-delete, statement, none (the unchanged text, its tree not edited).
// Options before the mode:
//   --chunk N   hand the text to the runtime through a read callback in pieces of N bytes, the way an
//               editor's buffer does, instead of ts_parser_parse_string (which hands out the whole rest).
//   --no-check  do not compare the reparsed trees with fresh parses (same_as_fresh is then 1).
#include <sys/resource.h>
#include <tree_sitter/api.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "text_edit.h"
#include "ts_handles.h"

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
  // A complete statement, inserted before the element nearest the middle of the file.
  const char *statement;
  // The node types that count as such an element, children of the root or of its only child.
  std::set<std::string> elements;
  // The node types of number literals: the one-character edits change a number into another one.
  std::set<std::string> numbers;
};

const std::map<std::string, Language> kLanguages = {
    {"vorlane", {tree_sitter_vorlane, "zz_bench = 1;\n", {"statement"}, {"int_number", "float_number"}}},
    {"vorlane_macro", {tree_sitter_vorlane_macro, "@#define zz_bench = 1\n", {"statement"}, {"number"}}},
    {"python",
     {tree_sitter_python,
      "zz_bench = 1\n",
      {"expression_statement", "import_statement", "import_from_statement", "function_definition",
       "class_definition", "decorated_definition", "if_statement", "for_statement", "while_statement",
       "try_statement", "with_statement"},
      {"integer", "float"}}},
    {"c", {tree_sitter_c, "int zz_bench;\n", {"declaration", "function_definition"}, {"number_literal"}}},
    {"json", {tree_sitter_json, "{\"zz\": 1},\n", {"object"}, {"number"}}},
};

// Live bytes allocated through the runtime, for the tree-memory figure.
std::atomic<long long> live_bytes{0};

void *counting_malloc(size_t n) {
  auto *p = static_cast<size_t *>(std::malloc(n + sizeof(size_t) * 2));
  if (!p) std::abort();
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

// Reads the whole file into one string, with no intermediate copy (the peak-memory figure counts it).
std::string read_file(const char *path) {
  std::FILE *f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "vorlane-bench: cannot read %s\n", path);
    std::exit(2);
  }
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  std::string text(static_cast<size_t>(size), '\0');
  if (size > 0 && std::fread(text.data(), 1, text.size(), f) != text.size()) {
    std::fprintf(stderr, "vorlane-bench: short read of %s\n", path);
    std::exit(2);
  }
  std::fclose(f);
  return text;
}

double seconds_of(const std::function<void()> &work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// How the text reaches the runtime: the whole rest at once (0), or pieces of at most `chunk` bytes.
uint32_t chunk = 0;

// Whether each reparse result is compared once with a fresh parse of the edited text.
bool check_against_fresh = true;

struct ChunkedText {
  const std::string *text;
  uint32_t chunk;
};

const char *read_chunk(void *payload, uint32_t byte, TSPoint, uint32_t *bytes_read) {
  auto *input = static_cast<ChunkedText *>(payload);
  if (byte >= input->text->size()) {
    *bytes_read = 0;
    return "";
  }
  *bytes_read = std::min<uint32_t>(input->chunk, static_cast<uint32_t>(input->text->size() - byte));
  return input->text->data() + byte;
}

TSTree *parse(TSParser *parser, const std::string &text, const TSTree *old = nullptr) {
  if (chunk == 0) return ts_parser_parse_string(parser, old, text.data(), static_cast<uint32_t>(text.size()));
  ChunkedText input{&text, chunk};
  return ts_parser_parse(parser, old, TSInput{&input, read_chunk, TSInputEncodingUTF8, nullptr});
}

bool only_blanks_before(const std::string &text, uint32_t byte) {
  while (byte > 0 && (text[byte - 1] == ' ' || text[byte - 1] == '\t')) --byte;
  return byte == 0 || text[byte - 1] == '\n';
}

// One edit: replace [start, start + removed) by `inserted`.
struct Edit {
  uint32_t start = 0, removed = 0;
  std::string inserted;
};

// The node whose children are the top-level elements: the root, or its only named child when that
// is no element itself (the array of a JSON document).
TSNode element_container(TSNode root, const Language &language) {
  if (ts_node_named_child_count(root) == 1) {
    TSNode only = ts_node_named_child(root, 0);
    if (!language.elements.count(ts_node_type(only))) return only;
  }
  return root;
}

// Inserts the language's statement before the first element that starts after the middle of the
// file at the beginning of its line, so that it lands between two complete elements. Where the
// middle falls into a list nested in a list of the same kind (a JSON array of arrays), the statement
// goes into the inner list.
Edit statement_edit(TSTree *tree, const std::string &text, const Language &language) {
  TSNode container = element_container(ts_tree_root_node(tree), language);
  uint32_t mid = static_cast<uint32_t>(text.size() / 2);
  TSNode node = ts_node_first_named_child_for_byte(container, mid);
  while (!ts_node_is_null(node) && ts_node_symbol(node) == ts_node_symbol(container)) {
    container = node;
    node = ts_node_first_named_child_for_byte(container, mid);
  }
  for (; !ts_node_is_null(node); node = ts_node_next_named_sibling(node)) {
    uint32_t start = ts_node_start_byte(node);
    if (start >= mid && language.elements.count(ts_node_type(node)) && only_blanks_before(text, start))
      return {start, 0, language.statement};
  }
  std::fprintf(stderr, "vorlane-bench: no element after the middle of the file to insert before\n");
  std::exit(2);
}

// A number literal after the middle that begins with two digits, the first not 0: inserting "1"
// after its first digit or deleting its second digit leaves a number of the same kind.
uint32_t number_after_middle(TSTree *tree, const std::string &text, const Language &language) {
  TSNode root = ts_tree_root_node(tree);
  for (uint32_t i = static_cast<uint32_t>(text.size() / 2); i + 1 < text.size(); ++i) {
    if (text[i] < '1' || text[i] > '9' || text[i + 1] < '0' || text[i + 1] > '9') continue;
    TSNode leaf = ts_node_descendant_for_byte_range(root, i, i + 1);
    if (ts_node_start_byte(leaf) == i && language.numbers.count(ts_node_type(leaf))) return i;
  }
  std::fprintf(stderr, "vorlane-bench: no number of two digits after the middle of the file\n");
  std::exit(2);
}

Edit make_edit(const std::string &kind, TSTree *tree, const std::string &text, const Language &language) {
  if (kind == "char-insert") return {number_after_middle(tree, text, language) + 1, 0, "1"};
  if (kind == "char-delete") return {number_after_middle(tree, text, language) + 1, 1, ""};
  if (kind == "statement") return statement_edit(tree, text, language);
  if (kind == "none") return {static_cast<uint32_t>(text.size() / 2), 0, ""};
  std::fprintf(stderr, "vorlane-bench: unknown edit %s\n", kind.c_str());
  std::exit(2);
}

TSInputEdit input_edit(const std::string &before, const std::string &after, const Edit &e) {
  uint32_t new_end = e.start + static_cast<uint32_t>(e.inserted.size());
  return {e.start,
          e.start + e.removed,
          new_end,
          vorlane::point_at(before, e.start),
          vorlane::point_at(before, e.start + e.removed),
          vorlane::point_at(after, new_end)};
}

std::string edited_text(const std::string &text, const Edit &e) {
  std::string after = text;
  after.replace(e.start, e.removed, e.inserted);
  return after;
}

// Whether two trees have the same nodes (type, range) in the same order.
bool same_tree(TSTree *a, TSTree *b) {
  TSTreeCursor x = ts_tree_cursor_new(ts_tree_root_node(a));
  TSTreeCursor y = ts_tree_cursor_new(ts_tree_root_node(b));
  bool same = true;
  for (;;) {
    TSNode m = ts_tree_cursor_current_node(&x), n = ts_tree_cursor_current_node(&y);
    if (ts_node_symbol(m) != ts_node_symbol(n) || ts_node_start_byte(m) != ts_node_start_byte(n) ||
        ts_node_end_byte(m) != ts_node_end_byte(n) || ts_node_is_missing(m) != ts_node_is_missing(n)) {
      same = false;
      break;
    }
    bool down_x = ts_tree_cursor_goto_first_child(&x), down_y = ts_tree_cursor_goto_first_child(&y);
    if (down_x != down_y) {
      same = false;
      break;
    }
    if (down_x) continue;
    bool moved = false;
    for (;;) {
      bool next_x = ts_tree_cursor_goto_next_sibling(&x), next_y = ts_tree_cursor_goto_next_sibling(&y);
      if (next_x != next_y) {
        same = false;
        break;
      }
      if (next_x) {
        moved = true;
        break;
      }
      bool up_x = ts_tree_cursor_goto_parent(&x), up_y = ts_tree_cursor_goto_parent(&y);
      if (!up_x || !up_y) break;
    }
    if (!same || !moved) break;
  }
  ts_tree_cursor_delete(&x);
  ts_tree_cursor_delete(&y);
  return same;
}

struct ReparseResult {
  double seconds;
  bool same_as_fresh;
  bool has_error;
};

// Median time of reparsing `tree` (of `before`) after `edit`; the edit itself (ts_tree_edit on a copy
// of the old tree) is made before the clock starts. The result is checked once against a fresh parse.
ReparseResult reparse_time(TSParser *parser, TSTree *tree, const std::string &before, const Edit &e,
                           int runs) {
  std::string after = edited_text(before, e);
  TSInputEdit edit = input_edit(before, after, e);
  std::vector<double> times;
  ReparseResult r{0, true, false};
  for (int i = 0; i < runs; ++i) {
    TSTree *copy = ts_tree_copy(tree);
    if (e.removed > 0 || !e.inserted.empty()) ts_tree_edit(copy, &edit);
    TSTree *result = nullptr;
    times.push_back(seconds_of([&] { result = parse(parser, after, copy); }));
    if (i == 0 && check_against_fresh) {
      TSTree *fresh = parse(parser, after);
      r.same_as_fresh = same_tree(result, fresh);
      r.has_error = ts_node_has_error(ts_tree_root_node(result));
      ts_tree_delete(fresh);
    }
    ts_tree_delete(result);
    ts_tree_delete(copy);
  }
  r.seconds = median(times);
  return r;
}

// The number of leaves of the tree: the tokens, extras included.
long count_tokens(TSTree *tree) {
  long tokens = 0;
  vorlane::for_each_node(ts_tree_root_node(tree), [&](TSNode node) {
    if (ts_node_child_count(node) == 0) ++tokens;
    return true;
  });
  return tokens;
}

int throughput(TSParser *parser, const std::string &text, int runs) {
  std::vector<double> times;
  bool has_error = false;
  long tokens = 0;
  for (int i = 0; i < runs; ++i) {
    TSTree *tree = nullptr;
    times.push_back(seconds_of([&] { tree = parse(parser, text); }));
    if (i == 0) {
      has_error = ts_node_has_error(ts_tree_root_node(tree));
      tokens = count_tokens(tree);
    }
    ts_tree_delete(tree);
  }
  double t = median(times);
  std::printf("bytes=%zu tokens=%ld parse_ms=%.3f mb_per_s=%.2f mtokens_per_s=%.2f has_error=%d\n",
              text.size(), tokens, t * 1e3, static_cast<double>(text.size()) / 1e6 / t,
              static_cast<double>(tokens) / 1e6 / t, has_error);
  return 0;
}

int reparse(TSParser *parser, const Language &language, const std::string &text, int runs) {
  TSTree *tree = parse(parser, text);
  TSNode container = element_container(ts_tree_root_node(tree), language);
  std::printf("bytes=%zu elements=%u has_error=%d", text.size(), ts_node_named_child_count(container),
              ts_node_has_error(ts_tree_root_node(tree)));
  bool all_same = true, any_error = false;
  for (const char *kind : {"none", "char-insert", "char-delete", "statement"}) {
    Edit e = make_edit(kind, tree, text, language);
    ReparseResult r = reparse_time(parser, tree, text, e, runs);
    all_same = all_same && r.same_as_fresh;
    any_error = any_error || r.has_error;
    std::printf(" %s_ms=%.4f", kind, r.seconds * 1e3);
  }
  std::printf(" same_as_fresh=%d edited_has_error=%d\n", all_same, any_error);
  ts_tree_delete(tree);
  return 0;
}

int repeat(TSParser *parser, const Language &language, const std::string &text, const std::string &kind,
           int count) {
  TSTree *tree = parse(parser, text);
  Edit e = make_edit(kind, tree, text, language);
  ReparseResult r = reparse_time(parser, tree, text, e, count);
  std::printf("bytes=%zu edit=%s at=%u reparse_ms=%.4f same_as_fresh=%d\n", text.size(), kind.c_str(),
              e.start, r.seconds * 1e3, r.same_as_fresh);
  ts_tree_delete(tree);
  return 0;
}

// Counts the parser's log messages by their first word (reuse_node, cant_reuse_node_..., lex_external,
// shift, reduce, ...) during one reparse after the edit.
std::map<std::string, long> log_counts;

void count_message(void *, TSLogType type, const char *message) {
  size_t n = std::strcspn(message, " :");
  log_counts[(type == TSLogTypeLex ? "lex:" : "") + std::string(message, n)]++;
}

int log_reparse(TSParser *parser, const Language &language, const std::string &text,
                const std::string &kind) {
  TSTree *tree = parse(parser, text);
  Edit e = make_edit(kind, tree, text, language);
  std::string after = edited_text(text, e);
  TSInputEdit edit = input_edit(text, after, e);
  if (e.removed > 0 || !e.inserted.empty()) ts_tree_edit(tree, &edit);
  ts_parser_set_logger(parser, TSLogger{nullptr, count_message});
  TSTree *result = parse(parser, after, tree);
  ts_parser_set_logger(parser, TSLogger{nullptr, nullptr});
  std::printf("bytes=%zu edit=%s at=%u\n", text.size(), kind.c_str(), e.start);
  std::vector<std::pair<long, std::string>> sorted;
  for (auto &[k, v] : log_counts) sorted.emplace_back(v, k);
  std::sort(sorted.rbegin(), sorted.rend());
  for (auto &[v, k] : sorted) std::printf("%10ld %s\n", v, k.c_str());
  ts_tree_delete(result);
  ts_tree_delete(tree);
  return 0;
}

int memory(const Language &language, const std::string &text) {
  long long before = live_bytes;
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, language.entry());
  TSTree *tree = parse(parser, text);
  ts_parser_delete(parser);  // what is left is the tree
  long long tree_bytes = live_bytes - before;
  long tokens = count_tokens(tree);
  std::printf("bytes=%zu tokens=%ld tree_bytes=%lld tree_bytes_per_byte=%.2f tree_bytes_per_token=%.1f\n",
              text.size(), tokens, tree_bytes,
              static_cast<double>(tree_bytes) / static_cast<double>(text.size()),
              static_cast<double>(tree_bytes) / static_cast<double>(tokens));
  ts_tree_delete(tree);
  return 0;
}

long peak_rss_kb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int rss(TSParser *parser, const std::string &text) {
  long before = peak_rss_kb();
  TSTree *tree = parse(parser, text);
  long after = peak_rss_kb();
  std::printf("bytes=%zu rss_before_mb=%.1f peak_rss_mb=%.1f parse_peak_mb=%.1f\n", text.size(),
              before / 1024.0, after / 1024.0, (after - before) / 1024.0);
  ts_tree_delete(tree);
  return 0;
}

int usage() {
  std::fprintf(
      stderr,
      "usage: vorlane-bench [--chunk N] [--no-check] throughput|reparse|memory|rss LANGUAGE FILE [RUNS]\n"
      "       vorlane-bench [--chunk N] repeat LANGUAGE FILE EDIT COUNT\n"
      "       vorlane-bench [--chunk N] log LANGUAGE FILE EDIT\n"
      "languages: vorlane vorlane_macro python c json; edits: char-insert char-delete statement none\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (;;) {
    if (args.size() >= 2 && args[0] == "--chunk") {
      chunk = static_cast<uint32_t>(std::max(1, std::atoi(args[1].c_str())));
      args.erase(args.begin(), args.begin() + 2);
    } else if (!args.empty() && args[0] == "--no-check") {
      check_against_fresh = false;
      args.erase(args.begin());
    } else {
      break;
    }
  }
  if (args.size() < 3 || !kLanguages.count(args[1])) return usage();
  const std::string &mode = args[0];
  const Language &language = kLanguages.at(args[1]);
  int runs = args.size() > 3 ? std::max(1, std::atoi(args[3].c_str())) : 5;
  if (mode == "memory") ts_set_allocator(counting_malloc, counting_calloc, counting_realloc, counting_free);
  std::string text = read_file(args[2].c_str());
  if (mode == "memory") return memory(language, text);
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, language.entry());
  int status;
  if (mode == "throughput") {
    status = throughput(parser, text, runs);
  } else if (mode == "reparse") {
    status = reparse(parser, language, text, runs);
  } else if (mode == "rss") {
    status = rss(parser, text);
  } else if (mode == "repeat" && args.size() == 5) {
    status = repeat(parser, language, text, args[3], std::max(1, std::atoi(args[4].c_str())));
  } else if (mode == "log" && args.size() == 4) {
    status = log_reparse(parser, language, text, args[3]);
  } else {
    status = usage();
  }
  ts_parser_delete(parser);
  return status;
}
