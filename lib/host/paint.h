// Painting a parsed text with a highlights query: which capture colours each stretch. The one way
// captures become classes, shared by the HTML page and the language server's semantic tokens.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ts_handles.h"

namespace vorlane {

struct PaintRun {
  uint32_t start, end;  // bytes
  int capture;          // index into Painter::captures()
};

// A compiled highlights query. Where captures nest, the innermost node wins, and for the same node
// the earlier pattern. Keywords are hidden tokens without nodes of their own: text that a node
// spans but none of its children covers is painted "keyword" where no capture paints it. A capture
// named "none" paints nothing, but keeps the captures of wider nodes off its text.
class Painter {
 public:
  Painter(const TSLanguage *language, std::string_view query_source);
  const std::string &error() const { return error_; }  // set when the query does not compile
  // The capture names, the last one being "keyword" for the hidden keyword tokens.
  const std::vector<std::string> &captures() const { return captures_; }
  // The maximal stretches of the same capture, in source order, within bytes [from, to) (a stretch
  // that goes on past them is cut there).
  std::vector<PaintRun> paint(TSNode root, std::string_view source, uint32_t from = 0,
                              uint32_t to = UINT32_MAX) const;

 private:
  QueryHandle query_;
  std::vector<std::string> captures_;
  std::string error_;
};

}  // namespace vorlane
