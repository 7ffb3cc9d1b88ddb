/*
 * Collects the text pieces of a macro tree as ranges and parses the model language over them
 * alone.
 */
#include "layers.h"

#include <cstring>

#include "model_parse.h"
#include "ts_handles.h"

namespace vorlane {

std::vector<TSRange> macro_text_ranges(TSNode macro_root) {
  std::vector<TSRange> ranges;
  for_each_node(macro_root, [&](TSNode node) {
    if (std::strcmp(ts_node_type(node), "text") != 0) return true;
    TSRange r{ts_node_start_point(node), ts_node_end_point(node), ts_node_start_byte(node),
              ts_node_end_byte(node)};
    // Neighbouring pieces (a line and its line end) become one range.
    if (!ranges.empty() && ranges.back().end_byte == r.start_byte) {
      // Pieces [0, 5) and [5, 6) become [0, 6).
      ranges.back().end_byte = r.end_byte;
      ranges.back().end_point = r.end_point;
    } else {
      ranges.push_back(r);
    }
    return false;
  });
  return ranges;
}

TreeHandle parse_model_layer(TSParser *parser, TSNode macro_root, std::string_view text) {
  std::vector<TSRange> ranges = macro_text_ranges(macro_root);
  // An empty range list would mean the whole text to the parser, directives included, so it must
  // not reach parse_model.
  if (ranges.empty()) return nullptr;
  return parse_model(parser, text, ranges).tree;
}

}  // namespace vorlane
