/*
 * Walks the statements of a parsed macro file, appends what they expand to onto the result's
 * output and records in the source map where each stretch came from. Control starts in run, which
 * applies the option defines, parses the root file and hands its block to run_block; loops,
 * branches and includes come back to run_block through run_statement. The current file, context
 * and line shift are shared state that emit and diagnostic read, so they must be right before
 * either is called. A MacroError unwinds to run, which turns it into a diagnostic and keeps the
 * output made so far.
 */
#include "expander.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "languages.h"
#include "macro_error.h"
#include "reader.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// The weak form accepts a path whose last parts are not on disk, so a document that only
// options.read_file can supply still gets a key. If it fails, the path as given serves as the key.
std::string canonical_path(const std::string &path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : p.string();
}

// Gives "lib" for "lib/a.x" and "" for "a.x", standard input or a shown name such as "<command
// line>". Callers take "" as the current folder.
std::string folder_of(const std::string &path) {
  if (path.empty() || path == "-" || path[0] == '<') return "";
  return fs::path(path).parent_path().string();
}

bool is_name(const std::string &s) {
  // The casts matter: passing a negative char to isalpha or isalnum is undefined.
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// Restores a member to its value at construction when the scope ends.
template <typename T>
class Keep {
 public:
  explicit Keep(T &slot) : slot_(slot), saved_(slot) {}
  // Runs on a throw as well, so by the time run catches an error the context and line shift of the
  // failing place are gone; run_block copies them into the error before that.
  ~Keep() { slot_ = saved_; }
  Keep(const Keep &) = delete;
  Keep &operator=(const Keep &) = delete;

 private:
  T &slot_;
  T saved_;
};

}  // namespace

Expander::Expander(const ExpandOptions &options, ExpandResult &result)
    : options_(options), result_(result), evaluator_(options.limits), parser_(ts_parser_new()) {
  LanguageResult macro = builtin_language(true);
  // Without a language the parser gives no tree, and parse then reports that as a macro error.
  if (macro.error.empty()) ts_parser_set_language(parser_.get(), macro.language.get());
}

MacroDiagnostic Expander::diagnostic(const MacroError &e) {
  MacroDiagnostic d = diagnostic(e.file, e.byte, e.message, Severity::kError);
  // The members describe where the catcher stands, not where the error arose, so the place stored
  // in a located error replaces what the other overload took from them.
  if (e.located) {
    Origin at = result_.map.origin_of(e.file, e.byte, e.line_shift);
    d.file = at.reported_file;
    d.diagnostic.line = at.line;
    d.diagnostic.notes = result_.map.notes(e.context);
  }
  std::vector<DiagnosticNote> own;
  for (const auto &[byte, message] : e.notes) {
    Origin at = result_.map.origin_of(e.file, byte, e.line_shift);
    own.push_back({at.reported_file, at.line, at.column, message, byte});
  }
  // The error's own notes go before the loop and include notes, keeping the closest ones first.
  d.diagnostic.notes.insert(d.diagnostic.notes.begin(), own.begin(), own.end());
  return d;
}

MacroDiagnostic Expander::diagnostic(uint32_t file, uint32_t byte, std::string message, Severity severity) {
  // The line shift in force belongs to the current file only; a position in another file is
  // reported unshifted.
  Origin at = result_.map.origin_of(file, byte, file == file_ ? line_shift_ : 0);
  MacroDiagnostic d;
  d.file = at.reported_file;
  d.file_index = file;
  d.byte = byte;
  d.diagnostic.line = at.line;
  d.diagnostic.column = at.column;
  d.diagnostic.message = std::move(message);
  d.diagnostic.severity = severity;
  d.diagnostic.notes = result_.map.notes(context_);
  d.diagnostic.byte = byte;
  return d;
}

uint32_t Expander::add_file(const std::string &path, std::string text, const std::string &canonical) {
  end_directive_line(text);  // a last line of model text is copied as it stands
  // The file index is shared by the map, programs_, dirs_ and canonical_, so each must grow by one
  // entry here. The program stays null until parse fills it.
  uint32_t file = result_.map.add_file({path, std::move(text)});
  programs_.emplace_back();
  dirs_.push_back(folder_of(path));
  canonical_.push_back(canonical);
  // An empty canonical path keeps the root and the command line defines out of the lookup by path.
  if (!canonical.empty()) file_of_[canonical] = file;
  return file;
}

// Parses file `file` and reads it into its program; throws MacroError on a syntax error.
void Expander::parse(uint32_t file) {
  const std::string &text = result_.map.files()[file].text;
  // Must come before the parse call, which narrows the size to 32 bits.
  if (text.size() > UINT32_MAX / 2) throw MacroError{file, 0, "file too large (2 GiB at most)"};
  TreeHandle tree(
      ts_parser_parse_string(parser_.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
  if (!tree) throw MacroError{file, 0, "the macro parser gave no tree"};
  TSNode root = ts_tree_root_node(tree.get());
  if (ts_node_has_error(root)) {
    auto found = collect_diagnostics(root, text);
    // Only the first syntax error is kept, since expansion stops there anyway.
    if (found.empty()) throw MacroError{file, 0, "syntax error"};
    MacroError error{file, found[0].byte, found[0].message};
    for (const DiagnosticNote &n : found[0].notes)
      if (n.byte != DiagnosticNote::kNoByte) error.notes.emplace_back(n.byte, n.message);
    throw error;
  }
  // Held by pointer, so a block being run stays where it is when a nested include makes programs_
  // grow. It is stored only once reading has succeeded, so a null entry means not parsed.
  auto program = std::make_unique<Program>();
  read_program(root, text, file, options_.limits.nesting, *program);
  programs_[file] = std::move(program);
}

void Expander::run(std::string_view text, const std::string &path) {
  std::string shown = path.empty() || path == "-" ? "<stdin>" : path;
  // Added before the defines so that the root has index 0, which run_statement, run_include and
  // report_unread_defines rely on.
  uint32_t root = add_file(shown, std::string(text), "");
  root_path_ = path.empty() || path == "-" ? "" : path;  // made canonical at the first include
  if (!apply_defines()) return;
  file_ = root;
  include_stack_.push_back(root);
  try {
    parse(root);
    run_block(programs_[root]->body);
    // Reached only when the whole root ran; after an error, variables used further down would
    // wrongly look unread.
    report_unread_defines();
  } catch (const MacroError &e) {
    result_.diagnostics.push_back(diagnostic(e));
  }
}

void Expander::report_unread_defines() {
  context_ = 0;
  for (const RootDefine &d : root_defines_) {
    if (evaluator_.was_read(d.name)) continue;
    // diagnostic reads the member, so the shift that held at the @#define is put back to report
    // the line as it was numbered there.
    line_shift_ = d.line_shift;
    result_.unread_defines.push_back(
        diagnostic(0, d.byte,
                   "macro variable '" + d.name +
                       "' is defined but no directive or interpolation reads it: "
                       "remove the @#define, or use the variable",
                   Severity::kWarning));
  }
}

// Each define is read as the directive "@#define NAME = VALUE" of a file of its own; a define
// that is not a name and an expression makes the run fail.
bool Expander::apply_defines() {
  for (const Define &define : options_.defines) {
    std::string shown = "-D " + define.name + "=" + define.value;
    if (!is_name(define.name)) {
      result_.failure = shown + ": '" + define.name + "' is not a name";
      return false;
    }
    // A line break would end the directive and let the rest of the value be read as further lines
    // of the file.
    if (define.value.find('\n') != std::string::npos) {
      result_.failure = shown + ": the value must be on one line";
      return false;
    }
    // For example, name N and value 3 become the line "@#define N = 3".
    uint32_t file = add_file("<command line>", "@#define " + define.name + " = " + define.value + "\n", "");
    file_ = file;
    try {
      parse(file);
      const Block &body = programs_[file]->body;
      // The value could still parse as something other than one plain define, so the shape of the
      // program is checked before anything runs.
      if (body.size() != 1 || body[0]->kind != Stmt::Kind::kDefine)
        throw MacroError{file, 0, "not an expression"};
      run_block(body);
    } catch (const MacroError &e) {
      result_.failure = shown + ": " + e.message;
      return false;
    }
  }
  return true;
}

void Expander::run_block(const Block &block) {
  for (const Stmt *s : block) {
    try {
      run_statement(*s);
    } catch (MacroError &e) {
      // The innermost block catches first, while context_ and line_shift_ still describe the
      // failing statement. Outer blocks see the flag and leave the place alone.
      if (!e.located) {
        e.located = true;
        e.context = context_;
        e.line_shift = e.file == file_ ? line_shift_ : 0;
      }
      throw;
    }
  }
}

void Expander::emit(std::string_view bytes, uint32_t file, uint32_t byte, bool interpolated,
                    const Stmt &where) {
  // An empty piece gets no segment, as the next one would start at the same output byte.
  if (bytes.empty()) return;
  std::string &out = result_.output;
  // The map counts output bytes in 32 bits: 4 GiB at most, whatever the option says.
  uint64_t limit = std::min<uint64_t>(options_.limits.output_bytes, UINT32_MAX);
  // Checked before the map or the output changes, so the two still agree after the error.
  if (out.size() + bytes.size() > limit)
    throw MacroError{where.file, where.byte,
                     "output larger than " + std::to_string(limit) + " bytes (raise with --max-output)"};
  // Must precede the append, because the output size is then the first byte of the piece: with 10
  // bytes written, a piece of 4 starts at 10 and the next one at 14.
  result_.map.add({static_cast<uint32_t>(out.size()), file, byte, context_, line_shift_, interpolated});
  out.append(bytes);
}

void Expander::run_statement(const Stmt &s) {
  // This reference holds only until a file is added, which may move the stored files; only the
  // kText case uses it.
  const std::string &text = result_.map.files()[s.file].text;
  switch (s.kind) {
    case Stmt::Kind::kText:
      emit(std::string_view(text).substr(s.byte, s.end - s.byte), s.file, s.byte, false, s);
      return;
    case Stmt::Kind::kEval: emit(format_value(evaluator_.evaluate(*s.expr)), s.file, s.byte, true, s); return;
    case Stmt::Kind::kDefine:
      evaluator_.define(s.name, s.expr ? evaluator_.evaluate(*s.expr) : Value::boolean(true));
      // Keeps the first @#define of each name in the root file, so a variable defined repeatedly
      // is warned about once, at its first place.
      if (s.file == 0 && std::none_of(root_defines_.begin(), root_defines_.end(),
                                      [&](const RootDefine &d) { return d.name == s.name; }))
        root_defines_.push_back({s.name, s.byte, line_shift_});
      return;
    case Stmt::Kind::kDefineFunction:
      // The function points at its body expression, so the parsed program holding it must stay
      // alive as long as the function can be called.
      evaluator_.define_function(s.name, Function{s.names, s.expr, s.source});
      return;
    case Stmt::Kind::kEcho:
      result_.echoes.push_back(
          diagnostic(s.file, s.byte, format_value(evaluator_.evaluate(*s.expr)), Severity::kNote));
      return;
    case Stmt::Kind::kError: throw MacroError{s.file, s.byte, format_value(evaluator_.evaluate(*s.expr))};
    case Stmt::Kind::kEchoMacroVars: run_echo_macro_vars(s); return;
    case Stmt::Kind::kLine: run_line(s); return;
    case Stmt::Kind::kInclude: run_include(s); return;
    case Stmt::Kind::kIncludePath: run_include_path(s); return;
    case Stmt::Kind::kFor: run_for(s); return;
    case Stmt::Kind::kIf:
    case Stmt::Kind::kIfdef:
    case Stmt::Kind::kIfndef: run_if(s); return;
  }
}

void Expander::run_for(const Stmt &s) {
  // Evaluated once, before the first iteration, so redefining a variable in the body does not
  // change what the loop runs over.
  Value source = evaluator_.evaluate(*s.expr);
  std::vector<Value> elements = evaluator_.elements(source, *s.expr);
  Keep<uint32_t> keep_context(context_);
  uint32_t outer = context_;
  for (const Value &element : elements) {
    // Counted before the condition is tested, so elements that are filtered out use up the bound
    // too.
    evaluator_.count_iteration(s.file, s.byte);
    // Lives for one iteration, so hidden variables come back after each element, on continue and
    // on a throw as well.
    Evaluator::Bindings variables(evaluator_);
    variables.bind(s.names, s.names_tuple, element, s.file, s.byte);
    if (s.condition && !evaluator_.truth(evaluator_.evaluate(*s.condition), *s.condition)) continue;
    std::string description;
    if (s.names_tuple) {
      // Indexing is in range because bind has already thrown if the element does not have as many
      // items as there are names.
      for (size_t i = 0; i < s.names.size(); ++i)
        description += (i ? ", " : "") + s.names[i] + " = " + format_literal(element.items()[i]);
    } else {
      description = s.names[0] + " = " + format_literal(element);
    }
    // The parent is the frame around the loop, which makes iterations siblings rather than nesting
    // each in the one before.
    context_ = result_.map.add_context(
        {ContextFrame::Kind::kLoop, outer, s.file, s.byte, std::move(description), line_shift_});
    run_block(s.body);
    // Without this, an error in binding or testing the next element would be noted as lying in
    // this iteration.
    context_ = outer;
  }
}

void Expander::run_if(const Stmt &s) {
  for (size_t i = 0; i < s.branches.size(); ++i) {
    const Branch &b = s.branches[i];
    bool taken;
    // When the name is defined, the comparison is true for @#ifdef and false for @#ifndef; when it
    // is not, the other way round.
    if (!b.defined_name.empty())
      taken = evaluator_.defined(b.defined_name) == (s.kind == Stmt::Kind::kIfdef);
    else if (b.condition)
      taken = evaluator_.truth(evaluator_.evaluate(*b.condition), *b.condition);
    else
      taken = true;  // else
    if (taken) {
      run_block(b.body);
      return;
    }
  }
}

std::string Expander::resolve(const std::string &name, const Stmt &where) {
  if (name.empty()) throw MacroError{where.file, where.byte, "empty file name"};
  std::vector<std::string> candidates;
  if (fs::path(name).is_absolute()) {
    candidates.push_back(name);
  } else {
    auto in = [&](const std::string &dir) { return dir.empty() ? name : (fs::path(dir) / name).string(); };
    // Order decides which of several matching files wins: the folder of the file holding the
    // directive, then @#includepath folders, then those of the options.
    candidates.push_back(in(dirs_[where.file]));
    for (const std::string &dir : include_dirs_) candidates.push_back(in(dir));
    for (const std::string &dir : options_.include_paths) candidates.push_back(in(dir));
  }
  std::error_code ec;
  for (const std::string &candidate : candidates)
    if (options_.file_exists ? options_.file_exists(candidate) : fs::exists(candidate, ec)) return candidate;
  std::string searched;
  for (const std::string &candidate : candidates) searched += (searched.empty() ? "" : ", ") + candidate;
  throw MacroError{where.file, where.byte, "cannot find '" + name + "' (looked for " + searched + ")"};
}

void Expander::run_include(const Stmt &s) {
  Value name = evaluator_.evaluate(*s.expr);
  if (!name.is_string())
    throw MacroError{s.file, s.byte, std::string("@#include needs a string, not ") + a_type_name(name)};
  std::string path = resolve(name.as_string(), s);
  std::string canonical = canonical_path(path);
  // Done once, at the first include; clearing root_path_ marks it done. The root then has a
  // canonical path, so a file that includes it is caught as a cycle. For standard input the path
  // is empty and this is skipped.
  if (!root_path_.empty()) {
    canonical_[0] = canonical_path(root_path_);
    file_of_[canonical_[0]] = 0;
    root_path_.clear();
  }
  for (uint32_t open : include_stack_)
    if (canonical_[open] == canonical)
      throw MacroError{s.file, s.byte, "include cycle: '" + path + "' is already being included"};
  // The stack holds the root too, hence the added 1: with a depth of 64, up to 65 entries may be
  // open.
  if (include_stack_.size() >= options_.limits.include_depth + 1)
    throw MacroError{s.file, s.byte,
                     "includes nested deeper than " + std::to_string(options_.limits.include_depth) +
                         " (raise with --max-include-depth)"};
  uint32_t file;
  // A file included again is neither read nor parsed a second time, though its block runs anew
  // under a new context.
  auto known = file_of_.find(canonical);
  if (known != file_of_.end()) {
    file = known->second;
  } else {
    Input input = options_.read_file ? options_.read_file(path) : read_input(path);
    if (input.error) throw MacroError{s.file, s.byte, "cannot read '" + path + "': " + *input.error};
    file = add_file(path, std::move(input.text), canonical);
  }
  Keep<uint32_t> keep_context(context_), keep_shift(line_shift_), keep_file(file_);
  // The frame must take the includer's line shift before it is reset, as it locates the @#include
  // itself.
  context_ =
      result_.map.add_context({ContextFrame::Kind::kInclude, context_, s.file, s.byte, path, line_shift_});
  line_shift_ = 0;
  file_ = file;
  include_stack_.push_back(file);
  struct Pop {
    std::vector<uint32_t> &stack;
    ~Pop() { stack.pop_back(); }
  } pop{include_stack_};
  // A parse error arises outside the included file's run_block, so its place is set here; the
  // includer's run_block would catch it only after the outer context had been restored.
  try {
    if (!programs_[file]) parse(file);
  } catch (MacroError &e) {
    e.located = true;  // a syntax error of the included file: within this include
    e.context = context_;
    throw;
  }
  run_block(programs_[file]->body);
}

void Expander::run_include_path(const Stmt &s) {
  Value v = evaluator_.evaluate(*s.expr);
  std::vector<Value> dirs = v.is_sequence() ? v.items() : std::vector<Value>{v};
  for (const Value &dir : dirs) {
    if (!dir.is_string())
      throw MacroError{s.file, s.byte, std::string("@#includepath needs a string, not ") + a_type_name(dir)};
    fs::path p(dir.as_string());
    // A relative folder is joined to that of the file holding the directive now, so it means the
    // same for includes written in other files.
    include_dirs_.push_back(
        p.is_absolute() || dirs_[s.file].empty() ? p.string() : (fs::path(dirs_[s.file]) / p).string());
  }
}

void Expander::run_echo_macro_vars(const Stmt &s) {
  std::vector<std::string> lines;  // "name = value"
  auto wanted = [&](const std::string &name) {
    if (s.names.empty()) return true;
    for (const std::string &n : s.names)
      if (n == name) return true;
    return false;
  };
  for (const auto &[name, value] : evaluator_.variables()) {
    if (!wanted(name)) continue;
    // Showing a variable counts as reading it, which keeps it out of the unread warnings.
    evaluator_.mark_read(name);
    lines.push_back(name + " = " + format_literal(value));
  }
  for (const auto &[name, function] : evaluator_.functions())
    if (wanted(name)) lines.push_back(function.text);
  std::string message = "macro variables:";
  for (const std::string &line : lines) message += "\n  " + line;
  if (lines.empty()) message += " none";
  if (s.save) {
    result_.saved = true;
    // A later save replaces an earlier one, so only the last is kept.
    result_.saved_macrovars.clear();
    for (const std::string &line : lines) result_.saved_macrovars += "@#define " + line + "\n";
  } else {
    result_.echoes.push_back(diagnostic(s.file, s.byte, message, Severity::kNote));
  }
}

// The lines after the directive are reported as lines of `line_file` from `line_number` on.
void Expander::run_line(const Stmt &s) {
  // The upper bound also keeps the conversion to a 64-bit integer below in range.
  if (!(s.line_number >= 1 && s.line_number < 4e9))
    throw MacroError{s.file, s.byte, "@#line needs a line number of 1 or more"};
  uint32_t next_line = result_.map.physical_line(s.file, s.line_end);
  int64_t delta = static_cast<int64_t>(s.line_number) - static_cast<int64_t>(next_line);
  // Stays in force until the next @#line or the end of this file, where run_include restores the
  // includer's shift.
  line_shift_ = result_.map.add_line_shift({s.line_file, delta});
}

}  // namespace vorlane
