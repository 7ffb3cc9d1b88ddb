#include "diagnostics.h"

#include <algorithm>
#include <cstdio>

#include "positions.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

// The 1-based character column of byte offset `byte` of the line that starts at `line_start`.
uint32_t character_column(std::string_view source, uint32_t line_start, uint32_t byte) {
  uint32_t column = 1;
  for (uint32_t i = line_start; i < byte && i < source.size(); ++i)
    if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80) ++column;
  return column;
}

Diagnostic make(TSNode node, std::string_view source, std::string message) {
  TSPoint point = ts_node_start_point(node);
  uint32_t byte = ts_node_start_byte(node);
  uint32_t line_start = byte - point.column;
  Diagnostic d;
  d.line = point.row + 1;
  d.column = character_column(source, line_start, byte);
  d.message = std::move(message);
  d.byte = byte;
  d.end_byte = ts_node_end_byte(node);
  return d;
}

bool any_child_has_error(TSNode node) {
  bool found = false;
  for_each_child(node, [&](TSNode child) { return !(found = ts_node_has_error(child)); });
  return found;
}

void walk(TSNode root, std::string_view source, std::vector<Diagnostic> &out) {
  for_each_node(root, [&](TSNode node) {
    if (ts_node_is_missing(node)) {
      out.push_back(make(node, source, std::string("missing '") + ts_node_type(node) + "'"));
      // A missing anonymous token is punctuation written as it reads (";", ")"): inserting it mends.
      if (!ts_node_is_named(node)) out.back().insert = ts_node_type(node);
    } else if (ts_node_has_error(node) && !ts_node_is_error(node) && !any_child_has_error(node)) {
      // The error lies in no visible child: error recovery inserted a missing keyword, a hidden
      // token that no tree walk shows.
      out.push_back(make(node, source, std::string("missing keyword in '") + ts_node_type(node) + "'"));
      return false;
    } else if (ts_node_is_error(node)) {
      uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
      std::string_view text = source.substr(start, end - start);
      out.push_back(make(node, source, "unexpected '" + printable_excerpt(text) + "'"));
      return false;  // the outermost ERROR says it all
    }
    return ts_node_has_error(node);
  });
}

}  // namespace

std::vector<Diagnostic> collect_diagnostics(TSNode root, std::string_view source) {
  std::vector<Diagnostic> out;
  if (ts_node_has_error(root)) walk(root, source, out);
  return out;
}

const char *severity_name(Severity severity) {
  switch (severity) {
    case Severity::kWarning: return "warning";
    case Severity::kNote: return "note";
    case Severity::kError: break;
  }
  return "error";
}

std::string format_diagnostic(const std::string &file, const Diagnostic &d) {
  std::string out = file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                    severity_name(d.severity) + ": " + d.message;
  for (const DiagnosticNote &note : d.notes) {
    out += '\n' + note.file;
    if (note.line > 0) out += ":" + std::to_string(note.line) + ":" + std::to_string(note.column);
    out += ": note: " + note.message;
  }
  return out;
}

std::vector<uint32_t> line_starts(std::string_view text) {
  std::vector<uint32_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(static_cast<uint32_t>(i + 1));
  return starts;
}

LineColumn line_column(std::string_view text, const std::vector<uint32_t> &starts, uint32_t byte) {
  auto after = std::upper_bound(starts.begin(), starts.end(), byte);
  uint32_t index = static_cast<uint32_t>(after - starts.begin()) - 1;
  return {index + 1, character_column(text, starts[index], byte)};
}

std::string printable_excerpt(std::string_view text, size_t limit) {
  std::string out;
  size_t characters = 0;
  while (!text.empty()) {
    if (characters == limit) {
      out += "...";
      break;
    }
    auto c = static_cast<unsigned char>(text[0]);
    size_t n = utf8_sequence_length(text);
    char escaped[8];
    if (n == 0) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
      n = 1;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out.append(text.substr(0, n));
    }
    text.remove_prefix(n);
    ++characters;
  }
  return out;
}

std::string format_diagnostic(const std::string &file, const Diagnostic &d, std::string_view check) {
  std::string out = format_diagnostic(file, d);
  if (!check.empty()) out.insert(std::min(out.find('\n'), out.size()), " [" + std::string(check) + "]");
  return out;
}

}  // namespace vorlane
