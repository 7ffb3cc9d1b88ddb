/*
 * Turns a parsed text into one HTML page by walking the runs that Painter returns and copying the
 * source between and inside them. Painter decides which capture owns which bytes; here the
 * captures only become CSS class lists, and the text is escaped on its way out. The runs must come
 * in source order without overlap, since a single position moves forward through the source.
 */
#include "highlight.h"

#include <cstdint>
#include <vector>

#include "paint.h"

namespace vorlane {
namespace {

// The page around the text; the colours of the highlight classes are highlight.css, built in.
const char *const kStyle = R"css(
body { background: #fdfdfb; color: #24292e; margin: 2em; }
pre.vorlane { font: 14px/1.45 "DejaVu Sans Mono", monospace; }
)css";

// "string.special.symbol" becomes "hl-string hl-string-special hl-string-special-symbol", so that a
// style sheet can colour a capture at any level of detail.
std::string class_name(std::string_view capture) {
  // At each "." the name so far is stored as a class and then grows on: "a.b" stores "hl-a " and
  // ends with "hl-a-b".
  std::string classes, name = "hl-";
  for (char c : capture) {
    if (c == '.') {
      classes += name + ' ';
      name += '-';
    } else {
      name += c;
    }
  }
  return classes + name;
}

void escape_into(std::string &out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

}  // namespace

HighlightResult highlight_html(const TSLanguage *language, TSNode root, std::string_view source,
                               std::string_view query_source, const std::string &title) {
  HighlightResult result;
  Painter painter(language, query_source);
  if (!painter.error().empty()) {
    result.error = painter.error();
    return result;
  }
  std::vector<std::string> classes;
  // The class lists keep the order of the captures, so run.capture indexes them directly, the
  // added "keyword" included.
  for (const std::string &capture : painter.captures()) classes.push_back(class_name(capture));

  std::string &html = result.html;
  html += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  escape_into(html, title);
  html += "</title><style>";
  html += kStyle;
  html += builtin_highlight_style();
  html += "</style></head>\n<body><pre class=\"vorlane\">";
  uint32_t at = 0;
  for (const PaintRun &run : painter.paint(root, source)) {
    escape_into(html, source.substr(at, run.start - at));
    html += "<span class=\"" + classes[run.capture] + "\">";
    escape_into(html, source.substr(run.start, run.end - run.start));
    html += "</span>";
    at = run.end;
  }
  // The text after the last run, or the whole source if there was no run.
  escape_into(html, source.substr(at));
  html += "</pre></body></html>\n";
  return result;
}

}  // namespace vorlane
