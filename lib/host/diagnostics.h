// Compiler-style diagnostics for the ERROR and MISSING nodes of a tree.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

enum class Severity { kError, kWarning, kNote };

// A line after a diagnostic that says where it happened: "FILE:LINE:COL: note: MESSAGE" (line 0:
// "FILE: note: MESSAGE").
struct DiagnosticNote {
  std::string file;
  uint32_t line = 0;
  uint32_t column = 0;
  std::string message;
};

struct Diagnostic {
  uint32_t line = 1;    // 1-based
  uint32_t column = 1;  // 1-based, counted in characters (UTF-8 code points) of the line
  std::string message;
  Severity severity = Severity::kError;
  std::vector<DiagnosticNote> notes;  // printed after it, in order
  uint32_t byte = 0;                  // offset of the position in the text it was found in
  uint32_t end_byte = 0;  // where the stretch the diagnostic is about ends (`byte` for a missing token)
  std::string insert;     // for a missing token with fixed text: the text that mends it
};

// One diagnostic per outermost ERROR node ("unexpected 'TEXT'"), per MISSING node ("missing
// 'TOKEN'"), and per node holding a missing keyword ("missing keyword in 'NODE'": keywords are
// hidden tokens, so a missing one shows only as an error of the innermost node around it), in
// source order.
std::vector<Diagnostic> collect_diagnostics(TSNode root, std::string_view source);

// "FILE:LINE:COL: error: MESSAGE" ("warning", "note" by severity), then one line per note; no
// final line end.
std::string format_diagnostic(const std::string &file, const Diagnostic &d);

// "error", "warning" or "note".
const char *severity_name(Severity severity);

// The offsets at which the lines of `text` start (the first is 0).
std::vector<uint32_t> line_starts(std::string_view text);
// The 1-based line and character column of byte offset `byte` of `text`, given line_starts(text).
struct LineColumn {
  uint32_t line;
  uint32_t column;
};
LineColumn line_column(std::string_view text, const std::vector<uint32_t> &starts, uint32_t byte);

// The text of a node made printable on one line: control characters and bytes that are not
// UTF-8 escaped, and cut after `limit` characters with "...".
std::string printable_excerpt(std::string_view text, size_t limit = 40);

// format_diagnostic with " [CHECK]" at the end of the diagnostic's own line, before its notes: the
// model checks name themselves (empty `check`: as format_diagnostic).
std::string format_diagnostic(const std::string &file, const Diagnostic &d, std::string_view check);

}  // namespace vorlane
