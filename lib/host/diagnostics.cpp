/*
 * Turns the syntax errors of parsed trees into diagnostics and renders them as text. The errors
 * come from find_syntax_errors; one tree's list gets a closing note when some were left out, and
 * the lists of several trees over one text are merged and sorted by position. Formatting is a
 * separate step that reads a finished Diagnostic and changes nothing in it.
 */
#include "diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "positions.h"
#include "syntax_errors.h"
#include "ts_handles.h"

namespace vorlane {

std::vector<Diagnostic> collect_diagnostics(TSNode root, std::string_view source, const PlaceOf &place_of) {
  SyntaxErrors errors = find_syntax_errors(root, source, kSyntaxErrorLimit, place_of);
  if (errors.not_shown > 0) {
    // The copy keeps the position of the last error shown, so shown must not be empty here. Its
    // notes and fix texts are cleared, or the same fix would be offered twice.
    Diagnostic rest = errors.shown.back();
    rest.severity = Severity::kNote;
    rest.notes.clear();
    rest.insert.clear();
    rest.replace.clear();
    rest.message = std::to_string(errors.not_shown) + " more syntax error" +
                   (errors.not_shown > 1 ? "s" : "") + " after this one not shown";
    errors.shown.push_back(std::move(rest));
  }
  // A member of a local is not moved implicitly; without std::move the vector would be copied.
  return std::move(errors.shown);
}

std::vector<Diagnostic> text_diagnostics(const std::vector<TSNode> &roots, std::string_view text) {
  std::vector<Diagnostic> all;
  bool has_error = false;
  for (TSNode root : roots) {
    std::vector<Diagnostic> found = collect_diagnostics(root, text);
    all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    has_error = has_error || ts_node_has_error(root);
  }
  // Stability keeps the "more syntax errors" note behind the error whose position it shares.
  std::stable_sort(all.begin(), all.end(), [](const Diagnostic &a, const Diagnostic &b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  // A missing keyword can leave no ERROR or MISSING node that a walk shows, but the root knows.
  if (all.empty() && has_error) {
    Diagnostic d;
    d.message = "syntax error";
    all.push_back(std::move(d));
  }
  return all;
}

const char *severity_name(Severity severity) {
  switch (severity) {
    case Severity::kWarning: return "warning";
    case Severity::kNote: return "note";
    // Leaves the switch for the final return, which also covers values outside the enum.
    case Severity::kError: break;
  }
  return "error";
}

std::string format_diagnostic(const std::string &file, const Diagnostic &d) {
  std::string out = file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                    severity_name(d.severity) + ": " + d.message;
  for (const DiagnosticNote &note : d.notes) {
    out += '\n' + (note.file.empty() ? file : note.file);
    if (note.line > 0) out += ":" + std::to_string(note.line) + ":" + std::to_string(note.column);
    out += ": note: " + note.message;
  }
  return out;
}

std::string printable_excerpt(std::string_view text, size_t limit) {
  std::string out;
  size_t characters = 0;
  while (!text.empty()) {
    // Tested only while text remains, so exactly `limit` characters get no "...". An escaped byte
    // counts as one character though it prints as four.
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
  // Without notes find gives npos, which min turns into the end of the string.
  if (!check.empty()) out.insert(std::min(out.find('\n'), out.size()), " [" + std::string(check) + "]");
  return out;
}

}  // namespace vorlane
