#include "highlight.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "paint.h"

namespace vorlane {
namespace {

// The page around the text; the colours of the highlight classes are highlight.css, built in.
const char *const kStyle = R"css(
body { background: #fdfdfb; color: #24292e; margin: 2em; }
pre.vorlane { font: 14px/1.45 "DejaVu Sans Mono", monospace; }
.syntax-error { text-decoration: underline wavy #c62828; text-decoration-skip-ink: none; }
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

// The bytes an error mark covers: its stretch, or for an empty one the character after it (before
// it at the end of a line or of the text), whole UTF-8 characters.
std::pair<uint32_t, uint32_t> marked_bytes(const HtmlMark &m, std::string_view source) {
  auto size = static_cast<uint32_t>(source.size());
  uint32_t start = std::min(m.start, size), end = std::min(std::max(m.end, start), size);
  if (end > start) return {start, end};
  auto continuation = [&](uint32_t i) {
    return i < size && (static_cast<unsigned char>(source[i]) & 0xC0) == 0x80;
  };
  if (start < size && source[start] != '\n') {
    end = start + 1;
  } else if (start > 0) {
    end = start--;
    while (start > 0 && continuation(start)) --start;
  }
  while (continuation(end)) ++end;
  return {start, end};
}

void open_page(std::string &html, const std::string &title) {
  html += "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
  escape_into(html, title);
  html += "</title><style>";
  html += kStyle;
  html += builtin_highlight_style();
  html += "</style></head>\n<body><pre class=\"vorlane\">";
}

}  // namespace

HighlightResult highlight_html(const TSLanguage *language, TSNode root, std::string_view source,
                               std::string_view query_source, const std::string &title) {
  return highlight_html({{language, root, query_source, {}}}, source, title, {});
}

HighlightResult highlight_html(const std::vector<HtmlLayer> &layers, std::string_view source,
                               const std::string &title, const std::vector<HtmlMark> &marks) {
  HighlightResult result;
  // The class (an index into `classes`, -1 none) and the mark (into `marks`) of every byte.
  std::vector<std::string> classes;
  std::vector<int> paint(source.size(), -1), marked(source.size(), -1);
  for (const HtmlLayer &layer : layers) {
    Painter painter(layer.language, layer.query_source);
    if (!painter.error().empty()) {
      result.error = painter.error();
      return result;
    }
    int offset = static_cast<int>(classes.size());
    for (const std::string &capture : painter.captures()) classes.push_back(class_name(capture));
    std::vector<TSRange> everything{{{}, {}, 0, static_cast<uint32_t>(source.size())}};
    const std::vector<TSRange> &within = layer.ranges.empty() ? everything : layer.ranges;
    for (const PaintRun &run : painter.paint(layer.root, source)) {
      for (const TSRange &r : within) {
        for (uint32_t i = std::max(run.start, r.start_byte); i < std::min(run.end, r.end_byte); ++i)
          paint[i] = offset + run.capture;
      }
    }
  }
  for (size_t m = 0; m < marks.size(); ++m) {
    auto [start, end] = marked_bytes(marks[m], source);
    std::fill(marked.begin() + start, marked.begin() + end, static_cast<int>(m));
  }

  std::string &html = result.html;
  open_page(html, title);
  for (size_t at = 0; at < source.size();) {
    size_t end = at + 1;
    while (end < source.size() && paint[end] == paint[at] && marked[end] == marked[at]) ++end;
    if (marked[at] >= 0) {
      html += "<span class=\"syntax-error\" title=\"";
      escape_into(html, marks[marked[at]].message);
      html += "\">";
    }
    if (paint[at] >= 0) html += "<span class=\"" + classes[paint[at]] + "\">";
    escape_into(html, source.substr(at, end - at));
    if (paint[at] >= 0) html += "</span>";
    if (marked[at] >= 0) html += "</span>";
    at = end;
  }
  html += "</pre></body></html>\n";
  return result;
}

}  // namespace vorlane
