#include "file_report.h"

#include <algorithm>
#include <tuple>

#include "checks.h"
#include "config.h"
#include "expand.h"
#include "input.h"
#include "languages.h"
#include "model_index.h"
#include "model_parse.h"
#include "positions.h"
#include "silencing.h"
#include "ts_handles.h"

namespace vorlane {

const char *const kSyntaxCheck = "syntax-error";
const char *const kMacroCheck = "macro-error";

size_t FileReport::errors() const {
  return omitted_errors + std::count_if(items.begin(), items.end(),
                                        [](const Item &i) { return i.at.severity == Severity::kError; });
}
size_t FileReport::warnings() const { return items.size() + omitted - errors(); }

namespace {

using Disabled = std::set<std::string, std::less<>>;

// Where a byte of the text that was parsed stands in the original files.
struct Position {
  std::string file;
  uint32_t line, column, row;  // row: the 0-based physical line, for silencing comments
  uint32_t file_index = 0;
  std::vector<DiagnosticNote> notes;
};

// Positions in a plain model file: the text parsed is the file.
class PlainPositions {
 public:
  PlainPositions(const std::string &name, std::string_view text)
      : name_(name), text_(text), starts_(line_starts(text)) {}
  Position at(uint32_t byte) const {
    LineColumn lc = line_column(text_, starts_, byte);
    return {name_, lc.line, lc.column, lc.line - 1, 0, {}};
  }
  bool silenced(const Position &p, std::string_view check) const { return silences_.silenced(p.row, check); }

 private:
  std::string name_;
  std::string_view text_;
  std::vector<uint32_t> starts_;
  checks::Silences silences_{text_};
};

// Positions in a macro file's expansion: the source map's, with the notes of loops and includes.
class ExpandedPositions {
 public:
  explicit ExpandedPositions(const ExpandResult &r) : r_(r) {
    for (const SourceFile &f : r.files()) silences_.emplace_back(f.text);
  }
  Position at(uint32_t byte) const {
    Origin o = r_.map.lookup(byte);
    return {o.reported_file,        o.line, o.column, r_.map.physical_line(o.file, o.byte) - 1, o.file,
            r_.map.notes(o.context)};
  }
  bool silenced(const Position &p, std::string_view check) const {
    return p.file_index < silences_.size() && silences_[p.file_index].silenced(p.row, check);
  }

 private:
  const ExpandResult &r_;
  std::vector<checks::Silences> silences_;
};

Item item_at(const Position &start, const Position &end, std::string message, Severity severity,
             std::string check) {
  Item item;
  item.file = start.file;
  item.at.line = start.line;
  item.at.column = start.column;
  item.at.message = std::move(message);
  item.at.severity = severity;
  item.at.notes = start.notes;
  // A range that ends in another file (or before its start, through a macro) ends where it starts.
  bool same = end.file == start.file && std::tie(end.line, end.column) >= std::tie(start.line, start.column);
  item.end_line = same ? end.line : start.line;
  item.end_column = same ? end.column : start.column;
  item.check = std::move(check);
  return item;
}

// The near misses among the host lines of `text` and, where asked for, every host line.
template <typename Positions>
void add_host_line_items(FileReport &report, const ModelParse &parse, std::string_view text,
                         const Positions &positions, const Disabled &disabled) {
  auto add = [&](uint32_t start, uint32_t end, std::string message, const char *check) {
    Position at = positions.at(start);
    if (disabled.contains(check) || positions.silenced(at, check)) return;
    report.items.push_back(item_at(at, positions.at(end), std::move(message), Severity::kWarning, check));
  };
  const TSLanguage *language = ts_tree_language(parse.tree.get());
  for (Diagnostic &d : host_line_warnings(language, text, parse.host_lines))
    add(d.byte, d.end_byte, std::move(d.message), "misspelt-statement");
  for (const HostLine &line : parse.host_lines)
    add(line.start, line.word_end, "read as a host-language line, not as model language", "host-line");
}

// Syntax errors and model findings of the parsed text `text`, at original positions.
template <typename Positions>
void add_model_items(FileReport &report, const ModelParse &parse, std::string_view text,
                     const Positions &positions, const Disabled &disabled) {
  TSNode root = ts_tree_root_node(parse.tree.get());
  add_host_line_items(report, parse, text, positions, disabled);
  for (Diagnostic &d : collect_diagnostics(root, text)) {
    Position p = positions.at(d.byte);
    Item item = item_at(p, p, std::move(d.message), d.severity, kSyntaxCheck);
    // The module's own notes ("the block was opened here") come first, at their original places.
    std::vector<DiagnosticNote> notes;
    for (const DiagnosticNote &n : d.notes) {
      if (n.byte == DiagnosticNote::kNoByte) continue;
      Position at = positions.at(n.byte);
      notes.push_back({at.file, at.line, at.column, n.message, n.byte});
    }
    item.at.notes.insert(item.at.notes.begin(), notes.begin(), notes.end());
    report.items.push_back(std::move(item));
  }
  if (ts_node_has_error(root) && std::none_of(report.items.begin(), report.items.end(),
                                              [](const Item &i) { return i.check == kSyntaxCheck; })) {
    // A missing keyword can leave no node that a walk shows; the root knows.
    Position p = positions.at(0);
    report.items.push_back(item_at(p, p, "syntax error", Severity::kError, kSyntaxCheck));
  }
  index::Index ix = index::build(root, text);
  for (checks::Finding &f : checks::run_checks(ix, disabled)) {
    Position start = positions.at(f.range.start_byte);
    if (positions.silenced(start, f.check->name)) continue;
    Position end = positions.at(std::max(f.range.end_byte, f.range.start_byte));
    report.items.push_back(
        item_at(start, end, std::move(f.message), f.check->severity, std::string(f.check->name)));
  }
}

ModelParse parse(std::string_view text) {
  LanguageResult language = builtin_language(false);
  if (!language.error.empty()) return {};
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), language.language.get());
  return parse_model(parser.get(), text);
}

void sort_and_merge(FileReport &report) {
  // The file given first, then the files it includes, each in position order.
  auto key = [&](const Item &i) {
    return std::make_tuple(i.file != report.name, i.file, i.at.line, i.at.column);
  };
  std::stable_sort(report.items.begin(), report.items.end(),
                   [&](const Item &a, const Item &b) { return key(a) < key(b); });
  // A finding inside a macro loop is found once per iteration at the same original place: keep one.
  auto same = [](const Item &a, const Item &b) {
    return a.file == b.file && a.at.line == b.at.line && a.at.column == b.at.column && a.check == b.check &&
           a.at.message == b.at.message;
  };
  report.items.erase(std::unique(report.items.begin(), report.items.end(), same), report.items.end());
}

// The disabled checks of the project configuration, added to those of the command line.
std::optional<std::string> add_configured(const ProjectConfig &config, Disabled &disabled) {
  if (config.error) return *config.error;
  for (const std::string &name : config.disabled_checks) {
    if (!checks::find_check(name)) return config.path + ": [check] disable: unknown check '" + name + "'";
    disabled.insert(name);
  }
  return std::nullopt;
}

// Keeps the first `max_items` diagnostics, counting the others.
void bound(FileReport &report, size_t max_items) {
  if (report.items.size() <= max_items) return;
  for (size_t i = max_items; i < report.items.size(); ++i) {
    ++report.omitted;
    if (report.items[i].at.severity == Severity::kError) ++report.omitted_errors;
  }
  report.items.resize(max_items);
}

FileReport check_whole_file(const std::string &path, const Disabled &disabled_by_options) {
  FileReport report;
  report.name = path == "-" ? "<stdin>" : path;
  ProjectConfig config = find_project_config(path);
  Disabled disabled = disabled_by_options;
  if (auto error = add_configured(config, disabled)) {
    report.error = *error;
    return report;
  }
  Input input = read_input(path);
  if (input.error) {
    report.error = *input.error;
    return report;
  }
  if (input.text.size() > UINT32_MAX) {
    report.error = "too large to check (4 GiB at most)";
    return report;
  }
  if (!has_macro_syntax(input.text)) {
    ModelParse model = parse(input.text);
    if (!model.tree) return report.error = "the parser gave no tree", report;
    add_model_items(report, model, input.text, PlainPositions(report.name, input.text), disabled);
    sort_and_merge(report);
    return report;
  }
  ExpandOptions options;
  apply_project_config(config, options);
  ExpandResult expansion = expand_text(input.text, path, options);
  if (expansion.failure) return report.error = *expansion.failure, report;
  for (MacroDiagnostic &d : expansion.diagnostics) {
    Item item;
    item.file = d.file;
    item.end_line = d.diagnostic.line;
    item.end_column = d.diagnostic.column;
    item.at = std::move(d.diagnostic);
    item.check = kMacroCheck;
    report.items.push_back(std::move(item));
  }
  if (expansion.ok()) {
    ModelParse model = parse(expansion.output);
    if (!model.tree) return report.error = "the parser gave no tree", report;
    add_model_items(report, model, expansion.output, ExpandedPositions(expansion), disabled);
  }
  sort_and_merge(report);
  return report;
}

}  // namespace

FileReport check_file(const std::string &path, const Disabled &disabled, size_t max_items) {
  FileReport report = check_whole_file(path, disabled);
  bound(report, max_items);
  return report;
}

}  // namespace vorlane
