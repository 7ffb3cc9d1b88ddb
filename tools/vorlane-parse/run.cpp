#include "run.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "diagnostics.h"
#include "input.h"
#include "languages.h"
#include "options.h"
#include "ts_handles.h"
#include "tree_printer.h"

namespace vorlane {
namespace {

constexpr const char *kProgram = "vorlane-parse";

std::string display_name(const std::string &path) { return path == "-" ? "<stdin>" : path; }

void print_stat(std::ostream &out, const std::string &name, size_t bytes, double seconds) {
  char line[160];
  double mb_per_s = seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0;
  std::snprintf(line, sizeof line, "%s\t%zu bytes\t%.3f ms\t%.2f MB/s\n", name.c_str(), bytes,
                seconds * 1e3, mb_per_s);
  out << line;
}

// Parses one input and reports on it; returns its exit status.
int parse_one(TSParser *parser, const std::string &path, const Options &options,
              std::ostream &out, std::ostream &err) {
  const std::string name = display_name(path);
  Input input = read_input(path);
  if (input.error) {
    err << kProgram << ": " << name << ": " << *input.error << '\n';
    return kFailure;
  }
  if (input.text.size() > UINT32_MAX) {
    err << kProgram << ": " << name << ": too large to parse (4 GiB at most)\n";
    return kFailure;
  }
  auto start = std::chrono::steady_clock::now();
  TreeHandle tree(ts_parser_parse_string(parser, nullptr, input.text.data(),
                                         static_cast<uint32_t>(input.text.size())));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!tree) {
    err << kProgram << ": " << name << ": the parser gave no tree\n";
    return kFailure;
  }
  TSNode root = ts_tree_root_node(tree.get());
  if (!options.quiet && !options.stat) print_tree(root, out);
  if (options.stat) print_stat(out, name, input.text.size(), seconds);
  auto diagnostics = collect_diagnostics(root, input.text);
  for (const Diagnostic &d : diagnostics) err << format_diagnostic(name, d) << '\n';
  // A MISSING keyword can leave no ERROR or MISSING node that a walk shows, but the root knows.
  if (diagnostics.empty() && ts_node_has_error(root)) {
    err << name << ":1:1: error: syntax error\n";
    return kSyntaxErrors;
  }
  return diagnostics.empty() ? kClean : kSyntaxErrors;
}

}  // namespace

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  OptionsResult parsed = parse_options(args);
  if (parsed.error) {
    err << kProgram << ": " << *parsed.error << '\n' << kUsage;
    return kFailure;
  }
  const Options &options = parsed.options;
  if (options.help) {
    out << kUsage;
    return kClean;
  }
  LanguageResult language = options.library.empty()
                                ? builtin_language(options.macro)
                                : load_language(options.library, options.function);
  if (!language.error.empty()) {
    err << kProgram << ": " << language.error << '\n';
    return kFailure;
  }
  ParserHandle parser(ts_parser_new());
  if (!ts_parser_set_language(parser.get(), language.language.get())) {
    err << kProgram << ": the language's ABI version "
        << ts_language_abi_version(language.language.get())
        << " is not supported by this runtime\n";
    return kFailure;
  }
  int status = kClean;
  for (const std::string &path : options.files) {
    int file_status = parse_one(parser.get(), path, options, out, err);
    if (file_status > status) status = file_status;
  }
  return status;
}

}  // namespace vorlane
