/*
 * Walks a tree from its root and reports each spot where error recovery left a mark, building
 * every diagnostic through make(). The walk's callback returns whether to go down into the node's
 * children.
 */
#include "error_nodes.h"

#include "positions.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

Diagnostic make(TSNode node, std::string_view source, std::string message) {
  TSPoint point = ts_node_start_point(node);
  uint32_t byte = ts_node_start_byte(node);
  Diagnostic d;
  d.line = point.row + 1;
  // A TSPoint column counts bytes, so byte - point.column is where the line starts; characters are
  // counted from there.
  d.column = character_column(source, byte - point.column, byte);
  d.message = std::move(message);
  d.byte = byte;
  d.end_byte = ts_node_end_byte(node);
  return d;
}

}  // namespace

std::vector<Diagnostic> error_nodes(TSNode root, std::string_view source) {
  std::vector<Diagnostic> out;
  if (!ts_node_has_error(root)) return out;
  for_each_node(root, [&](TSNode node) {
    // Must come first: a missing token also counts as having an error and has no children, so the
    // next test would claim it.
    if (ts_node_is_missing(node)) {
      out.push_back(make(node, source, std::string("missing '") + ts_node_type(node) + "'"));
    } else if (ts_node_has_error(node) && !ts_node_is_error(node) && !any_child_has_error(node)) {
      out.push_back(make(node, source, std::string("missing keyword in '") + ts_node_type(node) + "'"));
      return false;
    } else if (ts_node_is_error(node)) {
      uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
      out.push_back(
          make(node, source, "unexpected '" + printable_excerpt(source.substr(start, end - start)) + "'"));
      return false;  // the outermost ERROR says it all
    }
    // Subtrees without errors are skipped.
    return ts_node_has_error(node);
  });
  return out;
}

}  // namespace vorlane
