// Compiler-style diagnostics for the ERROR and MISSING nodes of a tree.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

struct Diagnostic {
  uint32_t line;    // 1-based
  uint32_t column;  // 1-based, counted in characters (UTF-8 code points) of the line
  std::string message;
  uint32_t start_byte = 0;  // the stretch the diagnostic is about (empty for a missing token)
  uint32_t end_byte = 0;
  std::string insert;  // for a missing token with fixed text: the text that mends it
};

// One diagnostic per outermost ERROR node ("unexpected 'TEXT'"), per MISSING node ("missing
// 'TOKEN'"), and per node holding a missing keyword ("missing keyword in 'NODE'": keywords are
// hidden tokens, so a missing one shows only as an error of the innermost node around it), in
// source order.
std::vector<Diagnostic> collect_diagnostics(TSNode root, std::string_view source);

// "FILE:LINE:COL: error: MESSAGE"
std::string format_diagnostic(const std::string &file, const Diagnostic &d);

// The text of a node made printable on one line: control characters and bytes that are not
// UTF-8 escaped, and cut after `limit` characters with "...".
std::string printable_excerpt(std::string_view text, size_t limit = 40);

// --- Diagnostics of the model checks, beside the syntax errors ------------------------------------

enum class Severity { error, warning };
std::string_view severity_name(Severity severity);  // "error", "warning"

// The 1-based line and character column of byte `byte` of `source`, whose tree point is `point`.
Diagnostic diagnostic_at(std::string_view source, uint32_t byte, TSPoint point, std::string message);

// "FILE:LINE:COL: SEVERITY: MESSAGE [CHECK]" (without " [CHECK]" when `check` is empty)
std::string format_diagnostic(const std::string &file, const Diagnostic &d, Severity severity,
                              std::string_view check);

}  // namespace vorlane
