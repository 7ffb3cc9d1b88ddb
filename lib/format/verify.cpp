/*
 * Hashes each top-level statement of a parse, so that two versions of a text can be compared
 * without keeping both trees. A large text is cut at statement starts, the pieces are parsed by a
 * few threads, and their prints are joined in text order. Comparing two such lists then gives the
 * index of the first statement that changed. Different prints prove a difference; equal ones make
 * sameness very likely, not certain.
 */
#include "verify.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "languages.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

// 64-bit FNV-1a, fed piece by piece.
class Fingerprint {
 public:
  void add(std::string_view bytes) {
    // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits of
    // the hash too.
    for (char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  // Feeds the bytes in the machine's own order, so prints are comparable only between machines of
  // the same byte order.
  void add(uint64_t value) { add(std::string_view(reinterpret_cast<const char *>(&value), sizeof value)); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A token whose blanks at the end may go: comments and native statements.
bool may_lose_end_blanks(TSNode node) {
  const char *type = ts_node_type(node);
  return std::strcmp(type, "line_comment") == 0 || std::strcmp(type, "block_comment") == 0 ||
         std::strcmp(type, "native_statement") == 0;
}

}  // namespace

std::vector<uint64_t> statement_fingerprints(TSNode root, std::string_view text) {
  std::vector<uint64_t> prints;
  for_each_child(root, [&](TSNode statement) {
    Fingerprint print;
    for_each_node(statement, [&](TSNode node) {
      uint32_t children = ts_node_child_count(node);
      // Packs one node into a number: symbol from bit 33 up, the missing flag in bit 32, the child
      // count below. Symbol 5 with 2 children gives (5 << 33) | 2. The count lets trees with the
      // same leaves but another nesting differ.
      print.add((uint64_t{ts_node_symbol(node)} << 33) | (uint64_t{ts_node_is_missing(node)} << 32) |
                children);
      if (children == 0) {
        std::string_view token =
            text.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node));
        if (may_lose_end_blanks(node))
          while (!token.empty() && is_blank(token.back())) token.remove_suffix(1);
        // The length goes in first so that token borders count: `ab`, `c` and `a`, `bc` would
        // otherwise feed the same bytes.
        print.add(uint64_t{token.size()});
        print.add(token);
      }
      return true;
    });
    // The keywords are hidden tokens: the text without blanks holds them.
    std::string_view whole = text.substr(ts_node_start_byte(statement),
                                         ts_node_end_byte(statement) - ts_node_start_byte(statement));
    // Blanks are skipped because a layout moves them; blanks inside a leaf, such as a string, were
    // already hashed with its token above.
    for (char c : whole)
      if (!is_blank(c)) print.add(std::string_view(&c, 1));
    prints.push_back(print.value());
    return true;
  });
  return prints;
}

// Returns a null handle when the language fails to load or the parser refuses it, so callers test
// the result. The length is passed as 32 bits, which bounds the size of `text`.
TreeHandle parse_text(bool macro, std::string_view text) {
  LanguageResult language = builtin_language(macro);
  if (!language.error.empty()) return nullptr;
  ParserHandle parser(ts_parser_new());
  if (!ts_parser_set_language(parser.get(), language.language.get())) return nullptr;
  return TreeHandle(
      ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
}

namespace {

// Texts below this size are parsed whole; above, in pieces of at least this size.
constexpr size_t kPieceBytes = 1 << 18;
constexpr size_t kMostPieces = 32;
constexpr unsigned kMostThreads = 4;

// The pieces' bounds: from 0 to the text's end, through cuts at least kPieceBytes apart.
std::vector<size_t> piece_bounds(size_t size, const std::vector<size_t> &cuts) {
  // A text of 10,000,000 bytes wants pieces of 312,501, more than kPieceBytes, which keeps the
  // count within kMostPieces. At 300,000 bytes a cut at 262,144 would leave under half a piece, so
  // the text stays whole.
  size_t wanted = std::max(kPieceBytes, size / kMostPieces + 1);
  std::vector<size_t> bounds{0};
  for (size_t cut : cuts)
    if (cut > bounds.back() && cut - bounds.back() >= wanted && size - cut >= wanted / 2)
      bounds.push_back(cut);
  bounds.push_back(size);
  return bounds;
}

}  // namespace

std::vector<uint64_t> text_fingerprints(std::string_view text, const std::vector<size_t> &cuts) {
  std::vector<size_t> bounds = piece_bounds(text.size(), cuts);
  size_t pieces = bounds.size() - 1;
  // Sized before the threads start; each worker writes only the slots whose index it drew from
  // `next`, so no lock is needed.
  std::vector<std::vector<uint64_t>> prints(pieces);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (size_t i; (i = next++) < pieces;) {
      std::string_view piece = text.substr(bounds[i], bounds[i + 1] - bounds[i]);
      TreeHandle tree = parse_text(false, piece);
      if (!tree) {
        // The other workers may still finish their pieces, but the whole result is then dropped.
        failed = true;
        return;
      }
      prints[i] = statement_fingerprints(ts_tree_root_node(tree.get()), piece);
    }
  };
  // The calling thread counts as one worker, so a single piece starts no helper.
  // hardware_concurrency may report 0, hence the lower bound of 1.
  unsigned threads = std::min<unsigned>(
      {kMostThreads, std::max(1u, std::thread::hardware_concurrency()), static_cast<unsigned>(pieces)});
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread &helper : helpers) helper.join();
  std::vector<uint64_t> all;
  if (failed) return all;
  for (const auto &p : prints) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::optional<size_t> first_difference(const std::vector<uint64_t> &before,
                                       const std::vector<uint64_t> &after) {
  // With both ends given, the scan stops at the shorter list: {1, 2} against {1, 2, 3} yields
  // index 2.
  auto [a, b] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  if (a == before.end() && b == after.end()) return std::nullopt;
  return static_cast<size_t>(a - before.begin());
}

}  // namespace vorlane
