// Compiler-style diagnostics for the ERROR and MISSING nodes of a tree.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <functional>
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
  uint32_t byte = kNoByte;  // the offset in the text the diagnostic was found in, when known
  static constexpr uint32_t kNoByte = UINT32_MAX;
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
  std::string replace;    // a likely fix of the stretch [byte, end_byte): "did you mean" this
};

// At most this many syntax errors are described per tree; one more line counts the rest.
constexpr size_t kSyntaxErrorLimit = 100;
// In an expansion, the limit counts the original places; each may repeat (once per loop
// iteration) this many times on average before the rest is counted only.
constexpr size_t kRepeatsPerPlace = 100;

// The original place of a byte of the text parsed (a macro file's expansion: file and byte that
// SourceMap::lookup gives), so that an error repeated by a loop counts once against the limit.
using PlaceOf = std::function<uint64_t(uint32_t byte)>;

// The syntax errors of a tree, one per broken statement (or block entry) in source order, each at
// the first token the parser could not take, saying what it expected there (syntax_errors.h).
// Past kSyntaxErrorLimit (places, with `place_of`), a last note says how many more there are.
std::vector<Diagnostic> collect_diagnostics(TSNode root, std::string_view source,
                                            const PlaceOf &place_of = {});

// The syntax errors of one text parsed as one or more trees (a macro file's two layers: the macro
// tree and the model language over its text pieces), in file order (by line, then column; stable).
// A tree whose error no diagnostic shows gets "syntax error" at 1:1.
std::vector<Diagnostic> text_diagnostics(const std::vector<TSNode> &roots, std::string_view text);

// "FILE:LINE:COL: error: MESSAGE" ("warning", "note" by severity), then one line per note (a note
// without a file is in FILE); no final line end.
std::string format_diagnostic(const std::string &file, const Diagnostic &d);

// "error", "warning" or "note".
const char *severity_name(Severity severity);

// The text of a node made printable on one line: control characters and bytes that are not
// UTF-8 escaped, and cut after `limit` characters with "...".
std::string printable_excerpt(std::string_view text, size_t limit = 40);

// format_diagnostic with " [CHECK]" at the end of the diagnostic's own line, before its notes: the
// model checks name themselves (empty `check`: as format_diagnostic).
std::string format_diagnostic(const std::string &file, const Diagnostic &d, std::string_view check);

}  // namespace vorlane
