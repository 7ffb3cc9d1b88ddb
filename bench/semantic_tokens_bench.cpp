// Benchmark harness of the language server's semantic tokens (bench/semantic-tokens runs it).
//   vorlane-tokens-bench FILE ROUNDS
// Prints one Markdown row: the tokens of the whole file (full: the first request, then the next one
// after a digit typed into a number in the middle, with the tokens kept from the request before), of
// a screen of 60 lines in the middle (range), and full and range again with a statement left open in
// the middle ("stoch_simul(" typed at the start of a line), as a user typing there makes it. Times
// are medians over the rounds, in ms, of the tokens and the protocol's numbers.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "document.h"
#include "grammars.h"
#include "names.h"
#include "semantic_tokens.h"
#include "timing.h"

namespace {

using namespace vorlane::lsp;
using vorlane::LinePosition;
using vorlane::PositionEncoding;
using vorlane::bench::Clock;
using vorlane::bench::median;
using vorlane::bench::ms_since;

struct Times {
  double full, edited, range;
  size_t tokens;
};

// Types a digit after the first digit past the middle of the text, or deletes it again.
void type_or_delete(Document &doc, TokenCache &cache, bool type) {
  const std::string &text = doc.text();
  uint32_t at = static_cast<uint32_t>(text.find_first_of("0123456789", text.size() / 2)) + 1;
  LinePosition start = doc.position_of(at, PositionEncoding::utf8);
  LinePosition end = doc.position_of(type ? at : at + 1, PositionEncoding::utf8);
  cache.edit(doc.edit({start, end}, type ? "7" : "", PositionEncoding::utf8));
  doc.reparse();
  doc.release_old_trees();
}

// The full and range requests as the server answers them: tokens, then the protocol's numbers.
Times measure(const std::shared_ptr<const Grammars> &grammars, const std::string &text, int rounds) {
  Document doc(grammars, text, 1);
  ModelNameIndex names(doc.root(), doc.text());
  uint32_t middle = doc.lines().line_of(static_cast<uint32_t>(text.size() / 2));
  uint32_t from = doc.lines().line_start(middle), to = doc.lines().line_start(middle + 60);
  std::vector<double> full, edited, range;
  size_t tokens = 0;
  for (int i = 0; i < rounds; ++i) {
    TokenCache cache;
    auto start = Clock::now();
    tokens = encode(doc, cache.tokens(doc, names), PositionEncoding::utf16).size() / 5;
    full.push_back(ms_since(start));
    for (bool type : {true, false}) {
      type_or_delete(doc, cache, type);
      start = Clock::now();
      encode(doc, cache.tokens(doc, names), PositionEncoding::utf16);
      edited.push_back(ms_since(start));
    }
    start = Clock::now();
    encode(doc, semantic_tokens(doc, names, from, to), PositionEncoding::utf16, from, to);
    range.push_back(ms_since(start));
  }
  return {median(full), median(edited), median(range), tokens};
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vorlane-tokens-bench FILE ROUNDS\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  std::string error;
  auto grammars = load_grammars(error);
  if (!grammars || text.empty()) {
    std::fprintf(stderr, "vorlane-tokens-bench: %s\n",
                 grammars ? "empty or unreadable input" : error.c_str());
    return 1;
  }
  int rounds = std::max(1, std::atoi(argv[2]));
  Times clean = measure(grammars, text, rounds);
  std::string broken = text;
  size_t line = broken.find('\n', broken.size() / 2);
  broken.insert(line == std::string::npos ? broken.size() : line + 1, "stoch_simul(");
  Times typing = measure(grammars, broken, rounds);
  std::printf("| %s | %zu KB | %zu | %.1f | %.2f | %.2f | %.1f | %.1f | %.2f |\n", argv[1],
              text.size() / 1024, clean.tokens, clean.full, clean.edited, clean.range, typing.full,
              typing.edited, typing.range);
  return 0;
}
