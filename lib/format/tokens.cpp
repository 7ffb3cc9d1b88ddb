/*
 * Flattens a tree into strings that can be compared before and after a layout. `last` marks how
 * far the text is covered; whatever lies between it and the next leaf, or the end of the text, is
 * split at blanks into hidden tokens.
 */
#include "tokens.h"

#include <algorithm>
#include <cstring>

#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {

std::vector<std::string> token_list(TSNode root, std::string_view text) {
  std::vector<std::string> tokens;
  uint32_t last = 0;
  auto hidden = [&](uint32_t upto) {
    std::string piece;
    for (uint32_t i = last; i < upto; ++i) {
      if (!is_blank(text[i])) {
        piece += text[i];
        continue;
      }
      if (!piece.empty()) tokens.push_back("hidden " + piece);
      piece.clear();
    }
    if (!piece.empty()) tokens.push_back("hidden " + piece);
  };
  for_each_node(root, [&](TSNode node) {
    if (ts_node_child_count(node) > 0) return true;
    uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
    if (start < last) return false;
    hidden(start);
    std::string_view token = text.substr(start, end - start);
    const char *type = ts_node_type(node);
    // A layout may strip these blanks, so they must not count as a difference.
    if (std::strstr(type, "comment") || std::strcmp(type, "native_statement") == 0)
      while (!token.empty() && is_blank(token.back())) token.remove_suffix(1);
    tokens.push_back(std::string(type) + (ts_node_is_missing(node) ? " missing " : " ") + std::string(token));
    // A missing token has no width, yet it is listed and leaves `last` where the gap ended.
    last = std::max(last, end);
    return true;
  });
  hidden(static_cast<uint32_t>(text.size()));
  return tokens;
}

}  // namespace vorlane
