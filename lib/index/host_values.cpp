// The host-language call that sets a parameter at run time, set_param_value('NAME', VALUE): the
// parameter has a value though no statement of the model language gives it one.
#include <algorithm>
#include <cctype>
#include <optional>

#include "builder.h"
#include "positions.h"
#include "word_chars.h"

namespace vorlane::index {
namespace {

constexpr std::string_view kSetParamValue = "set_param_value";

// Reads the arguments of one call at a time, over the text of its host line.
class CallReader {
 public:
  CallReader(std::string_view source, uint32_t at, uint32_t end) : source_(source), at_(at), end_(end) {}

  bool punctuation(char c) {
    skip_blanks();
    if (at_ >= end_ || source_[at_] != c) return false;
    ++at_;
    return true;
  }

  // A name in single quotes: the bytes of the name.
  std::optional<std::pair<uint32_t, uint32_t>> quoted_name() {
    if (!punctuation('\'')) return std::nullopt;
    uint32_t start = at_;
    while (at_ < end_ && is_word_byte(source_[at_])) ++at_;
    uint32_t end = at_;
    if (end == start || !punctuation('\'')) return std::nullopt;
    return std::pair{start, end};
  }

  // The value: up to the ")" that closes the call, outside brackets and quotes.
  std::optional<std::pair<uint32_t, uint32_t>> value() {
    skip_blanks();
    uint32_t start = at_;
    int depth = 0;
    for (; at_ < end_; ++at_) {
      char c = source_[at_];
      if (c == '\'') {
        while (++at_ < end_ && source_[at_] != '\'') {
        }
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        if (depth-- == 0) break;
      }
    }
    uint32_t last = at_;
    while (last > start && is_blank(source_[last - 1])) --last;
    if (at_ >= end_ || last == start) return std::nullopt;
    return std::pair{start, last};
  }

 private:
  void skip_blanks() {
    while (at_ < end_ && is_blank(source_[at_])) ++at_;
  }
  std::string_view source_;
  uint32_t at_, end_;
};

}  // namespace

std::vector<HostValue> read_host_values(std::string_view source, const std::vector<HostLine> &lines) {
  std::vector<HostValue> out;
  std::vector<uint32_t> starts;
  auto range = [&](uint32_t start, uint32_t end) {
    if (starts.empty()) starts = line_starts(source);
    auto point = [&](uint32_t byte) {
      auto row =
          static_cast<uint32_t>(std::upper_bound(starts.begin(), starts.end(), byte) - starts.begin() - 1);
      return TSPoint{row, byte - starts[row]};
    };
    return Range{start, end, point(start), point(end)};
  };
  for (const HostLine &line : lines) {
    // The call may stand inside a host block (a loop over calibrations), not only at its start.
    std::string_view text = source.substr(line.start, line.end - line.start);
    for (size_t at = text.find(kSetParamValue); at != std::string_view::npos;
         at = text.find(kSetParamValue, at + 1)) {
      auto start = static_cast<uint32_t>(line.start + at);
      if (start > line.start && (is_word_byte(source[start - 1]) || source[start - 1] == '.')) continue;
      CallReader call(source, start + static_cast<uint32_t>(kSetParamValue.size()), line.end);
      if (!call.punctuation('(')) continue;
      auto name = call.quoted_name();
      if (!name || !call.punctuation(',')) continue;
      auto value = call.value();
      if (!value) continue;
      out.push_back({std::string(source.substr(name->first, name->second - name->first)),
                     range(name->first, name->second), range(value->first, value->second)});
    }
  }
  return out;
}

std::unordered_set<std::string> read_host_words(std::string_view source, const std::vector<HostLine> &lines) {
  std::unordered_set<std::string> out;
  for (const HostLine &line : lines) {
    for (uint32_t at = line.start; at < line.end;) {
      char c = source[at];
      char before = at > line.start ? source[at - 1] : ' ';
      if (c == '"' || (c == '\'' && !is_transpose_after(before))) {
        // A string runs to its closing quote, on its line.
        size_t close = source.find_first_of(std::string{c, '\n'}, at + 1);
        at = close == std::string_view::npos ? line.end : static_cast<uint32_t>(close) + 1;
      } else if (is_word_byte(c)) {
        uint32_t end = at;
        while (end < line.end && is_word_byte(source[end])) ++end;
        // A field (`opts.n`) or a number is no name.
        if (before != '.' && !std::isdigit(static_cast<unsigned char>(c)))
          out.emplace(source.substr(at, end - at));
        at = end;
      } else {
        ++at;
      }
    }
  }
  return out;
}

}  // namespace vorlane::index
