// The macro processor: evaluates the directives and interpolations of a macro file and gives the
// model text it stands for, with a map from every byte of that text back to the original files.
//
//   ExpandOptions options;                       // limits, include paths, defines
//   apply_project_config(find_project_config(path), options);
//   ExpandResult r = expand_text(text, path, options);
//   if (!r.ok()) for (auto &d : r.diagnostics) std::cerr << format_diagnostic(d.file, d.diagnostic);
//   Origin o = r.map.lookup(byte_of_output);     // file, line, column, byte of the original
//   auto notes = r.map.notes(o.context);         // "in loop iteration s = \"serv\"", includes
//
// Directive lines leave nothing in the output (their line end included); model text, comments
// included, is copied byte for byte; an interpolation `@{...}` is replaced by its value printed.
// Expansion stops at the first macro error; the output and the map then hold what was expanded
// before it. docs/macro.md is the reference of the language.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "diagnostics.h"
#include "input.h"

namespace vorlane {

// Bounds on everything input can grow. Reaching one is a macro error naming the bound and the
// option that raises it; the defaults are far beyond real work.
struct ExpandLimits {
  uint32_t include_depth = 64;         // --max-include-depth: files included within each other
  uint32_t nesting = 256;              // --max-nesting: directives within directives; levels of
                                       // an expression (brackets, calls, prefix operators)
  uint32_t call_depth = 64;            // --max-call-depth: calls of defined functions within calls
  uint64_t iterations = 10'000'000;    // --max-iterations: loop and comprehension steps and calls
                                       // of defined functions, in all
  uint64_t value_size = 4'000'000;     // --max-value-size: elements of an array or tuple (nested
                                       // ones counted through) plus bytes of its strings
  uint64_t output_bytes = 1ull << 30;  // --max-output: bytes of expanded text
};

struct ExpandOptions {
  // Searched for `@#include` after the including file's folder and the `@#includepath` folders.
  std::vector<std::string> include_paths;
  std::vector<Define> defines;  // defined before the file is read, in order
  ExpandLimits limits;
  // How a file is read (the language server passes its open documents); read_input by default.
  std::function<Input(const std::string &path)> read_file;
  // Whether a file is there to be included (the language server counts its open documents, which
  // may not be saved yet); on disk by default.
  std::function<bool(const std::string &path)> file_exists;
};

// Where one output byte came from.
struct Origin {
  uint32_t file = 0;          // index into SourceMap::files(): the file the byte was read from
  uint32_t byte = 0;          // offset in that file's text (of the `@{` for an interpolated byte)
  uint32_t line = 1;          // 1-based line as reported: `@#line` changes it
  uint32_t column = 1;        // 1-based, in characters (UTF-8 code points) of the line
  std::string reported_file;  // the file's name as reported: `@#line` changes it
  bool interpolated = false;  // produced by the interpolation whose `@{` is at `byte`
  uint32_t context = 0;       // innermost loop iteration or include around it (0: none)
};

// The frames a piece of output was produced within: loop iterations and included files.
struct ContextFrame {
  enum class Kind { kLoop, kInclude } kind = Kind::kLoop;
  uint32_t parent = 0;  // enclosing frame, 0 for the outermost
  uint32_t file = 0;    // the `@#for` or `@#include` directive: file index and byte
  uint32_t byte = 0;
  std::string description;  // kLoop: `s = "serv"`; kInclude: the included file's path
  uint32_t line_shift = 0;  // the `@#line` in force at the directive
};

struct SourceFile {
  std::string path;  // as found (the root file: as given)
  std::string text;
};

class SourceMap {
 public:
  // The origin of output byte `output_byte` (the last byte's origin past the end; a default
  // Origin for an empty output).
  Origin lookup(uint32_t output_byte) const;
  // The output byte after the run that holds `output_byte`: the bytes copied in one stretch from
  // one file, or printed by one interpolation, under one context (UINT32_MAX in the last run).
  uint32_t run_end(uint32_t output_byte) const;
  uint32_t run_start(uint32_t output_byte) const;  // the first output byte of that run
  // Notes for a diagnostic produced within `context`, innermost first: "in loop iteration s =
  // \"serv\"" at the `@#for`, "in file included from here" at the `@#include`.
  std::vector<DiagnosticNote> notes(uint32_t context) const;
  const std::vector<ContextFrame> &contexts() const { return contexts_; }
  size_t segment_count() const { return segments_.size(); }

  // Building (the expander's side).
  struct Segment {
    uint32_t output;  // first output byte
    uint32_t file;    // physical file index
    uint32_t byte;    // its byte in that file
    uint32_t context;
    uint32_t line_shift_id;  // index into line_shifts_ (0: no @#line in force)
    bool interpolated;
  };
  struct LineShift {
    std::string reported_file;
    int64_t delta = 0;  // reported line = physical line + delta
  };
  const std::vector<SourceFile> &files() const { return files_; }
  uint32_t add_file(SourceFile file);
  void add(const Segment &segment);
  uint32_t add_context(ContextFrame frame);
  uint32_t add_line_shift(LineShift shift);
  // The origin of byte `byte` of file `file` under line shift `line_shift_id`.
  Origin origin_of(uint32_t file, uint32_t byte, uint32_t line_shift_id) const;
  const LineShift &line_shift(uint32_t id) const { return line_shifts_[id]; }
  // The 1-based physical line of a byte of a file.
  uint32_t physical_line(uint32_t file, uint32_t byte) const;

 private:
  std::vector<SourceFile> files_;
  std::vector<Segment> segments_;
  std::vector<ContextFrame> contexts_{ContextFrame{}};
  std::vector<LineShift> line_shifts_{LineShift{}};
  mutable std::vector<std::vector<uint32_t>> line_starts_;  // per file, built on first lookup
  const std::vector<uint32_t> &line_starts(uint32_t file) const;
};

// A macro error or an `@#echo`, at a position of an original file, with its notes (loop
// iterations, then the chain of includes).
struct MacroDiagnostic {
  std::string file;  // as reported (after `@#line`)
  uint32_t file_index = 0;
  uint32_t byte = 0;      // in the physical file
  Diagnostic diagnostic;  // line, column, message, severity, notes
};

struct ExpandResult {
  std::string output;
  SourceMap map;                             // also holds every file read, the root first: map.files()
  std::vector<MacroDiagnostic> diagnostics;  // errors (expansion stops at the first)
  std::vector<MacroDiagnostic> echoes;       // `@#echo` and `@#echomacrovars`, severity note
  // Variables the root file defines that no directive or interpolation read (severity warning):
  // for vorlane-check, when the expansion succeeded.
  std::vector<MacroDiagnostic> unread_defines;
  // What `@#echomacrovars(save)` asked to save: `@#define NAME = VALUE` lines, one file's worth,
  // re-readable by the macro processor. Only vorlane-expand writes it, into its output folder.
  std::string saved_macrovars;
  bool saved = false;  // some `@#echomacrovars(save)` ran
  // Nothing was expanded: the root file could not be read (expand_file), or a define of the
  // options is not a name and an expression. Commands exit 2 on it, 1 on diagnostics.
  std::optional<std::string> failure;
  bool ok() const { return diagnostics.empty() && !failure; }
  const std::vector<SourceFile> &files() const { return map.files(); }
};

// Expands `text`, read from `path` (used for messages and to find relative includes; "-" or "" for
// standard input: includes are then relative to the current folder).
ExpandResult expand_text(std::string_view text, const std::string &path, const ExpandOptions &options);

// Reads `path` with options.read_file (or read_input) and expands it; `failure` when unreadable.
ExpandResult expand_file(const std::string &path, const ExpandOptions &options);

// Adds the configuration's include paths after those already given, and its defines before those
// already given (so that -D on the command line wins).
void apply_project_config(const ProjectConfig &config, ExpandOptions &options);

// The output with `@#line "FILE" N` inserted before each line whose reported origin does not
// follow from the line before, so that a macro-aware reader finds the original lines. (The map
// describes `output` without them.)
std::string line_marked_output(const ExpandResult &result);

// For a model error at output byte `output_byte`: when that byte, or the last byte before it that
// is no blank, was printed by an interpolation, a note at its `@{` showing what it printed
// ("the interpolation printed '[\"y\", \"c\"]'"), since the error lies in text the file does not show.
std::optional<DiagnosticNote> interpolation_note(const ExpandResult &result, uint32_t output_byte);

// Whether `text` holds anything for the macro processor (an `@#` or `@{`): files without are model
// text as they are.
bool has_macro_syntax(std::string_view text);

}  // namespace vorlane
