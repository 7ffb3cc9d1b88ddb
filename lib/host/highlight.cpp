#include "highlight.h"

#include <cstdint>
#include <vector>

#include "paint.h"

namespace vorlane {
namespace {

const char *const kStyle = R"css(
body { background: #fdfdfb; color: #24292e; margin: 2em; }
pre.vorlane { font: 14px/1.45 "DejaVu Sans Mono", monospace; }
.hl-keyword { color: #a626a4; font-weight: bold; }
.hl-function { color: #4078f2; }
.hl-function-builtin { color: #2a5db0; font-weight: bold; }
.hl-variable { color: #24292e; }
.hl-variable-parameter, .hl-variable-builtin { color: #986801; }
.hl-property, .hl-attribute { color: #0184bc; }
.hl-number, .hl-constant, .hl-boolean { color: #c18401; }
.hl-string { color: #50a14f; }
.hl-string-special { color: #0997b3; }
.hl-comment { color: #8a8f98; font-style: italic; }
.hl-operator { color: #e45649; }
.hl-punctuation { color: #5c6370; }
.hl-punctuation-special { color: #e45649; }
.hl-type { color: #c18401; font-style: italic; }
.hl-module, .hl-label, .hl-embedded { color: #b15c00; }
)css";

// "string.special.symbol" becomes "hl-string hl-string-special hl-string-special-symbol", so that a
// style sheet can colour a capture at any level of detail.
std::string class_name(std::string_view capture) {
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
  for (const std::string &capture : painter.captures()) classes.push_back(class_name(capture));

  std::string &html = result.html;
  html += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  escape_into(html, title);
  html += "</title><style>";
  html += kStyle;
  html += "</style></head>\n<body><pre class=\"vorlane\">";
  uint32_t at = 0;
  for (const PaintRun &run : painter.paint(root, source)) {
    escape_into(html, source.substr(at, run.start - at));
    html += "<span class=\"" + classes[run.capture] + "\">";
    escape_into(html, source.substr(run.start, run.end - run.start));
    html += "</span>";
    at = run.end;
  }
  escape_into(html, source.substr(at));
  html += "</pre></body></html>\n";
  return result;
}

}  // namespace vorlane
