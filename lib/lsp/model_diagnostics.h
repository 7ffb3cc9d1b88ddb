// The model checks (lib/checks) as diagnostics, with "did you mean" for names that are not declared.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
#include "expand.h"
#include "names.h"

namespace vorlane::lsp {

// A diagnostic of the checks, kept by byte range so that it can move with later edits. It is
// republished after every keystroke, so it keeps its members serialised (a few hundred bytes less
// than a JSON value each) and its range in the client's units once computed: an edit recomputes only
// the ranges on the line it ends on.
struct CheckDiagnostic {
  CheckDiagnostic(uint32_t start, uint32_t end, const nlohmann::json &item);
  uint32_t start, end;
  std::string members;  // the protocol's diagnostic without its range: `"severity":1,...`
  bool placed = false;  // from and to are the range's positions
  LinePosition from, to;
};

// A diagnostic found in the document or in a macro file's expansion, before it is made one.
struct FoundDiagnostic {
  uint32_t start, end;   // in the document
  nlohmann::json item;   // the protocol's diagnostic without its range
  uint32_t context = 0;  // of the expansion's source map: the loop iteration it was found in
};

// One diagnostic per range and message of those found, the first: a finding or an error in a macro
// loop's body is found once per iteration at one place of the document. Its message then names the
// iterations ("... (in 3 of 3 iterations, the first with s = 1)"; `map`: the expansion's, or null).
std::vector<CheckDiagnostic> fold_found(std::vector<FoundDiagnostic> found, const SourceMap *map);

// The findings of every check; each undeclared name that is close to a declared one carries that
// name in its data ("replace"), for the quick fix. `text` and `lines` are those of the document
// (of the version `names` were read from); `map` that of the expansion `names` were read from, if any.
std::vector<CheckDiagnostic> check_diagnostics(std::string_view text, const LineIndex &lines,
                                               const ModelNameIndex &names, const SourceMap *map = nullptr);

// The check diagnostics of a document, moved along with its later edits, and their JSON text, kept
// from one publication to the next while no range changes: typing within a line moves only the
// diagnostics after the cursor on that line, and a thousand findings are published after every
// keystroke.
class CheckDiagnostics {
 public:
  CheckDiagnostics() = default;
  explicit CheckDiagnostics(std::vector<CheckDiagnostic> items) : items_(std::move(items)) {}
  bool empty() const { return items_.empty(); }
  void clear() { *this = {}; }

  // Moves the diagnostics along with an edit of `doc` (already edited); those in the replaced
  // stretch are dropped.
  void shift(const TSInputEdit &edit, const Document &doc, PositionEncoding e);
  // The diagnostics with their ranges in the document's current text, as JSON text: each one an
  // element of an array, with a comma before it unless `first`.
  void append_json(std::string &out, const Document &doc, PositionEncoding e, bool first);
  // The length of that text as last written (0 before).
  size_t text_size() const { return text_.size(); }

 private:
  std::vector<CheckDiagnostic> items_;
  std::string text_;  // the items' JSON, comma-separated, while `text_valid_`
  bool text_valid_ = false;
};

// The declared name nearest to `name` by edits (at most a third of its length, at least one), or
// empty.
std::string nearest_name(std::string_view name, const std::vector<Declaration> &declarations);

}  // namespace vorlane::lsp
