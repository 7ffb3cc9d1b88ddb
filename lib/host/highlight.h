// Syntax-highlighted HTML of a parsed file, driven by a highlights query.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// The highlights query built into this program for the model language (`macro` false) or the macro
// language; empty if the program was built without one.
std::string_view builtin_highlights_query(bool macro);

// The style sheet of the highlight classes (highlight.css), built into this program.
std::string_view builtin_highlight_style();

struct HighlightResult {
  std::string html;
  std::string error;  // set when the query does not compile
};

// A standalone HTML page showing `source` with one <span class="hl-NAME"> per highlighted stretch,
// NAME being the capture name with "." replaced by "-". Where captures nest, the innermost node
// wins, and for the same node the earlier pattern. Keywords are hidden tokens without nodes of
// their own: text that a node spans but none of its children covers is marked "hl-keyword"
// where no capture marks it.
HighlightResult highlight_html(const TSLanguage *language, TSNode root, std::string_view source,
                               std::string_view query_source, const std::string &title);

// One tree that paints the page: its language, root and highlights query, over `ranges` of the
// text only when there are some (the model layer of a macro file), else over all of it.
struct HtmlLayer {
  const TSLanguage *language;
  TSNode root;
  std::string_view query_source;
  std::vector<TSRange> ranges;
};

// A stretch [start, end) of the text (bytes) that an error is about, underlined with `message`
// as its title; an empty one (a missing token) marks the character beside it.
struct HtmlMark {
  uint32_t start, end;
  std::string message;
};

// The page of `source` painted by each layer in turn (a later one over an earlier one where they
// meet), with the marks underlined ("syntax-error" spans carrying the message as their title).
HighlightResult highlight_html(const std::vector<HtmlLayer> &layers, std::string_view source,
                               const std::string &title, const std::vector<HtmlMark> &marks);

}  // namespace vorlane
