#include "model_parse.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace vorlane {
namespace {

// The points of byte offsets met in increasing order, counted in one pass over the text.
class PointCounter {
 public:
  explicit PointCounter(std::string_view text) : text_(text) {}
  TSPoint at(uint32_t byte) {
    if (byte < byte_) byte_ = 0, row_ = 0, line_start_ = 0;
    byte = std::min(byte, static_cast<uint32_t>(text_.size()));
    while (const void *found = std::memchr(text_.data() + byte_, '\n', byte - byte_)) {
      ++row_;
      byte_ = line_start_ = static_cast<uint32_t>(static_cast<const char *>(found) - text_.data()) + 1;
    }
    byte_ = byte;
    return {row_, byte - line_start_};
  }

 private:
  std::string_view text_;
  uint32_t byte_ = 0, row_ = 0, line_start_ = 0;
};

}  // namespace

std::vector<TSRange> model_ranges(std::string_view text, const std::vector<HostLine> &host_lines,
                                  const std::vector<TSRange> &within) {
  // The runtime's own whole-text range, whose end stays put as the text grows or shrinks.
  constexpr TSRange kWholeText{{0, 0}, {UINT32_MAX, UINT32_MAX}, 0, UINT32_MAX};
  std::vector<TSRange> outer = within.empty() ? std::vector<TSRange>{kWholeText} : within;
  PointCounter points(text);
  std::vector<TSRange> out;
  auto add = [&](uint32_t start, uint32_t end, const TSRange &range) {
    if (start >= end) return;
    TSPoint a = start == range.start_byte ? range.start_point : points.at(start);
    TSPoint b = end == range.end_byte ? range.end_point : points.at(end);
    out.push_back({a, b, start, end});
  };
  size_t first = 0;
  for (const TSRange &range : outer) {
    while (first < host_lines.size() && host_lines[first].end <= range.start_byte) ++first;
    uint32_t from = range.start_byte;
    for (size_t i = first; i < host_lines.size() && host_lines[i].start < range.end_byte; ++i) {
      add(from, std::max(from, host_lines[i].start), range);
      from = std::max(from, host_lines[i].end);
    }
    add(from, range.end_byte, range);
  }
  if (out.empty()) out.push_back({{0, 0}, {0, 0}, 0, 0});
  return out;
}

ModelParse parse_model(TSParser *parser, std::string_view text, const TSTree *old_tree,
                       const std::vector<TSRange> &within) {
  ModelParse out;
  out.host_lines = find_host_lines(ts_parser_language(parser), text);
  std::vector<TSRange> ranges = model_ranges(text, out.host_lines, within);
  ts_parser_set_included_ranges(parser, ranges.data(), static_cast<uint32_t>(ranges.size()));
  out.tree.reset(ts_parser_parse_string(parser, old_tree, text.data(), static_cast<uint32_t>(text.size())));
  ts_parser_set_included_ranges(parser, nullptr, 0);
  return out;
}

std::vector<Diagnostic> diagnostics_with_host_lines(const std::vector<TSNode> &roots, std::string_view text,
                                                    const ModelParse &model) {
  std::vector<Diagnostic> out = text_diagnostics(roots, text);
  if (model.host_lines.empty() || !model.tree) return out;
  for (Diagnostic &d : host_line_warnings(ts_tree_language(model.tree.get()), text, model.host_lines))
    out.push_back(std::move(d));
  std::stable_sort(out.begin(), out.end(), [](const Diagnostic &a, const Diagnostic &b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
  });
  return out;
}

}  // namespace vorlane
