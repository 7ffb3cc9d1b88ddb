#include "file_report.h"

#include <algorithm>

#include "checks.h"
#include "input.h"
#include "languages.h"
#include "model_index.h"
#include "silencing.h"
#include "ts_handles.h"

namespace vorlane {

const char *const kSyntaxCheck = "syntax-error";

size_t FileReport::errors() const {
  return std::count_if(items.begin(), items.end(),
                       [](const Item &i) { return i.severity == Severity::kError; });
}
size_t FileReport::warnings() const { return items.size() - errors(); }

namespace {

void add_findings(FileReport &report, const std::string &text, TSNode root,
                  const std::set<std::string, std::less<>> &disabled) {
  index::Index ix = index::build(root, text);
  checks::Silences silences(text);
  for (checks::Finding &f : checks::run_checks(ix, disabled)) {
    if (silences.silenced(f.range.start.row, f.check->name)) continue;
    Item item;
    item.at = diagnostic_at(text, f.range.start_byte, f.range.start, std::move(f.message));
    Diagnostic end = diagnostic_at(text, f.range.end_byte, f.range.end, "");
    item.end_line = end.line;
    item.end_column = end.column;
    item.severity = f.check->severity;
    item.check = std::string(f.check->name);
    report.items.push_back(std::move(item));
  }
}

}  // namespace

FileReport check_file(const std::string &path, const std::set<std::string, std::less<>> &disabled) {
  FileReport report;
  report.name = path == "-" ? "<stdin>" : path;
  Input input = read_input(path);
  if (input.error) {
    report.error = *input.error;
    return report;
  }
  const std::string &text = input.text;
  LanguageResult language = builtin_language(false);
  if (!language.error.empty()) {
    report.error = language.error;
    return report;
  }
  ParserHandle parser(ts_parser_new());
  ts_parser_set_language(parser.get(), language.language.get());
  TreeHandle tree(
      ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
  if (!tree) {
    report.error = "the parser gave no tree";
    return report;
  }
  TSNode root = ts_tree_root_node(tree.get());
  for (Diagnostic &d : collect_diagnostics(root, text)) {
    Item item;
    item.end_line = d.line;
    item.end_column = d.column;
    item.at = std::move(d);
    item.check = kSyntaxCheck;
    report.items.push_back(std::move(item));
  }
  if (report.items.empty() && ts_node_has_error(root)) {
    // A missing keyword can leave no node that a walk shows; the root knows.
    report.items.push_back({{1, 1, "syntax error"}, 1, 1, Severity::kError, kSyntaxCheck});
  }
  add_findings(report, text, root, disabled);
  std::stable_sort(report.items.begin(), report.items.end(), [](const Item &a, const Item &b) {
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  return report;
}

}  // namespace vorlane
