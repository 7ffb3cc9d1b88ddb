// What an editor that compares trees pays for a keystroke in a long model block
// (bench/keystrokes runs it): the reparse with the old tree and the runtime's changed ranges
// between the two trees, which Neovim and Emacs ask for after every parse. Keys are typed at the
// places of an equation in the middle of the block, most of them into a syntax error: two keys a
// place (the key, then "z" after it, typed into the text the first one broke), each from a fresh
// parse of the file.
//   vorlane-keystrokes-bench FILE ROUNDS   prints a Markdown table: for each place, the slowest
//        key's reparse plus changed ranges (median over the rounds, in milliseconds) and that key
#include <tree_sitter/api.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "examples.h"
#include "text_edit.h"
#include "timing.h"
#include "ts_handles.h"

extern "C" const TSLanguage *tree_sitter_vorlane(void);

namespace {

using vorlane::ParserHandle;
using vorlane::TreeHandle;
using vorlane::bench::Clock;
using vorlane::bench::median;
using vorlane::bench::ms_since;
using vorlane::bench::read_file;

struct Place {
  const char *label;
  const char *before;  // the text the key goes in front of (its first match from the middle on)
  size_t offset;       // where in that text
};

const Place kPlaces[] = {
    {"start of a tag's line", "\n[name", 1},           {"start of a local definition's line", "\n#", 1},
    {"start of an equation's line", "\ny", 1},         {"start of a continuation line", "\n   +", 1},
    {"end of an equation's first line", "(-1)\n", 4},  {"inside an expression", "(c", 1},
    {"after a blank inside an expression", " * y", 1}, {"after an operator", " - y", 3},
};
const char kKeys[] = "z*()+=[;#-1'";

// One key inserted at `offset`: the reparse and the changed ranges, timed together.
double type_key(TSParser *parser, TreeHandle &tree, std::string &text, size_t offset, char key) {
  TSInputEdit edit = vorlane::replace_text(text, static_cast<uint32_t>(offset), 0, std::string(1, key));
  ts_tree_edit(tree.get(), &edit);
  Clock::time_point start = Clock::now();
  TreeHandle next(
      ts_parser_parse_string(parser, tree.get(), text.data(), static_cast<uint32_t>(text.size())));
  uint32_t count = 0;
  std::free(ts_tree_get_changed_ranges(tree.get(), next.get(), &count));
  double ms = ms_since(start);
  tree = std::move(next);
  return ms;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vorlane-keystrokes-bench FILE ROUNDS\n");
    return 2;
  }
  const std::string original = read_file(argv[1]);
  const int rounds = std::max(1, std::atoi(argv[2]));
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), tree_sitter_vorlane());
  std::printf("| place | slowest key | reparse and changed ranges (ms) |\n|---|---|---|\n");
  for (const Place &place : kPlaces) {
    size_t found = original.find(place.before, original.size() / 2);
    if (found == std::string::npos) continue;
    size_t offset = found + place.offset;
    double worst = 0;
    char worst_key = ' ';
    for (const char *key = kKeys; *key != '\0'; ++key) {
      std::vector<double> times;
      for (int round = 0; round < rounds; ++round) {
        std::string text = original;
        TreeHandle tree(
            ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
        double first = type_key(parser.get(), tree, text, offset, *key);
        double second = type_key(parser.get(), tree, text, offset + 1, 'z');
        times.push_back(std::max(first, second));
      }
      double ms = median(times);
      if (ms > worst) {
        worst = ms;
        worst_key = *key;
      }
    }
    std::printf("| %s | `%c` | %.1f |\n", place.label, worst_key, worst);
  }
  return 0;
}
