#include "verify.h"

#include <algorithm>
#include <cstring>

#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

// 64-bit FNV-1a, fed piece by piece.
class Fingerprint {
 public:
  void add(std::string_view bytes) {
    for (char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  }
  void add(uint64_t value) { add(std::string_view(reinterpret_cast<const char *>(&value), sizeof value)); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

bool is_comment(TSNode node) {
  const char *type = ts_node_type(node);
  return std::strcmp(type, "line_comment") == 0 || std::strcmp(type, "block_comment") == 0;
}

}  // namespace

std::vector<uint64_t> statement_fingerprints(TSNode root, std::string_view text) {
  std::vector<uint64_t> prints;
  for_each_child(root, [&](TSNode statement) {
    Fingerprint print;
    for_each_node(statement, [&](TSNode node) {
      uint32_t children = ts_node_child_count(node);
      print.add((uint64_t{ts_node_symbol(node)} << 33) | (uint64_t{ts_node_is_missing(node)} << 32) |
                children);
      if (children == 0) {
        std::string_view token =
            text.substr(ts_node_start_byte(node), ts_node_end_byte(node) - ts_node_start_byte(node));
        if (is_comment(node))
          while (!token.empty() && is_blank(token.back())) token.remove_suffix(1);
        print.add(uint64_t{token.size()});
        print.add(token);
      }
      return true;
    });
    // The keywords are hidden tokens: the text without blanks holds them.
    std::string_view whole = text.substr(ts_node_start_byte(statement),
                                         ts_node_end_byte(statement) - ts_node_start_byte(statement));
    for (char c : whole)
      if (!is_blank(c)) print.add(std::string_view(&c, 1));
    prints.push_back(print.value());
    return true;
  });
  return prints;
}

std::optional<size_t> first_difference(const std::vector<uint64_t> &before,
                                       const std::vector<uint64_t> &after) {
  auto [a, b] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  if (a == before.end() && b == after.end()) return std::nullopt;
  return static_cast<size_t>(a - before.begin());
}

}  // namespace vorlane
