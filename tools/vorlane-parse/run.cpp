#include "run.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "diagnostics.h"
#include "expand.h"
#include "highlight.h"
#include "input.h"
#include "languages.h"
#include "layers.h"
#include "model_parse.h"
#include "options.h"
#include "token_words.h"
#include "tree_printer.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

constexpr const char *kProgram = "vorlane-parse";

std::string display_name(const std::string &path) { return path == "-" ? "<stdin>" : path; }

void print_stat(std::ostream &out, const std::string &name, size_t bytes, double seconds) {
  char line[160];
  double mb_per_s = seconds > 0 ? static_cast<double>(bytes) / 1e6 / seconds : 0.0;
  std::snprintf(line, sizeof line, "%s\t%zu bytes\t%.3f ms\t%.2f MB/s\n", name.c_str(), bytes, seconds * 1e3,
                mb_per_s);
  out << line;
}

// A parser for each language a run needs: the chosen one, and for --layered both.
struct Parsers {
  ParserHandle main;   // the language chosen by the options (the model language with --layered)
  ParserHandle macro;  // --layered only: the macro language
  LoadedLanguage main_language, macro_language;
};

// The model language is parsed without the text's host-language lines; the macro language whole.
ModelParse parse(TSParser *parser, const std::string &text, bool model) {
  if (model) return parse_model(parser, text);
  return {
      TreeHandle(ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()))),
      {}};
}

// Prints the diagnostics of `roots`, in source order, and returns the file's exit status.
int report(const std::vector<TSNode> &roots, const std::string &text, const std::string &name,
           const ModelParse &model, std::ostream &err) {
  for (const Diagnostic &d : diagnostics_with_host_lines(roots, text, model))
    err << format_diagnostic(name, d) << '\n';
  bool has_error =
      std::any_of(roots.begin(), roots.end(), [](TSNode root) { return ts_node_has_error(root); });
  return has_error ? kSyntaxErrors : kClean;
}

// Maps the model diagnostics of an expansion back to the original files, with the notes of the
// loop iterations and includes they stand in.
int report_expanded(const ModelParse &model, const ExpandResult &expansion, std::ostream &err) {
  TSNode root = ts_tree_root_node(model.tree.get());
  std::vector<Diagnostic> diagnostics = diagnostics_with_host_lines({root}, expansion.output, model);
  for (const Diagnostic &d : diagnostics) {
    Origin at = expansion.map.lookup(d.byte);
    Diagnostic mapped = d;
    mapped.line = at.line;
    mapped.column = at.column;
    mapped.byte = at.byte;
    // The module's own notes ("the block was opened here") first, then the loops and includes.
    mapped.notes.clear();
    for (const DiagnosticNote &n : d.notes) {
      if (n.byte == DiagnosticNote::kNoByte) continue;
      Origin o = expansion.map.lookup(n.byte);
      mapped.notes.push_back({o.reported_file, o.line, o.column, n.message, o.byte});
    }
    for (DiagnosticNote &n : expansion.map.notes(at.context)) mapped.notes.push_back(std::move(n));
    err << format_diagnostic(at.reported_file, mapped) << '\n';
  }
  if (ts_node_has_error(root) &&
      std::none_of(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic &d) { return d.severity == Severity::kError; }))
    err << expansion.files()[0].path << ":1:1: error: syntax error\n";
  return ts_node_has_error(root) ? kSyntaxErrors : kClean;
}

// A macro file: expands it, parses the expansion and reports at the original positions.
int parse_expanded(Parsers &parsers, const std::string &path, const Input &input, const Options &options,
                   std::ostream &out, std::ostream &err) {
  ExpandOptions expand = options.expand;
  ProjectConfig config = find_project_config(path);
  if (config.error) {
    err << *config.error << '\n';
    return kFailure;
  }
  apply_project_config(config, expand);
  auto start = std::chrono::steady_clock::now();
  ExpandResult expansion = expand_text(input.text, path, expand);
  if (expansion.failure) {
    err << kProgram << ": " << *expansion.failure << '\n';
    return kFailure;
  }
  if (!expansion.ok()) {
    for (const MacroDiagnostic &d : expansion.diagnostics)
      err << format_diagnostic(d.file, d.diagnostic) << '\n';
    return kSyntaxErrors;
  }
  ModelParse model = parse(parsers.main.get(), expansion.output, true);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!model.tree) {
    err << kProgram << ": " << display_name(path) << ": the parser gave no tree\n";
    return kFailure;
  }
  if (options.stat)
    print_stat(out, display_name(path), input.text.size(), seconds);
  else if (!options.quiet)
    print_tree(ts_tree_root_node(model.tree.get()), out);
  return report_expanded(model, expansion, err);
}

// Parses one input and reports on it; returns its exit status.
int parse_one(Parsers &parsers, const std::string &path, const Options &options, std::ostream &out,
              std::ostream &err) {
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
  if (!options.macro && !options.layered && !options.model && !options.html && options.library.empty() &&
      has_macro_syntax(input.text))
    return parse_expanded(parsers, path, input, options, out, err);
  auto start = std::chrono::steady_clock::now();
  // A language loaded with --library may be the macro language too.
  bool model = !options.layered && !options.macro && !token_words(parsers.main_language.get()).macro();
  ModelParse parsed = parse(options.layered ? parsers.macro.get() : parsers.main.get(), input.text, model);
  TreeHandle &first = parsed.tree;
  TreeHandle model_layer;
  if (first && options.layered)
    model_layer = parse_model_layer(parsers.main.get(), ts_tree_root_node(first.get()), input.text);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!first) {
    err << kProgram << ": " << name << ": the parser gave no tree\n";
    return kFailure;
  }
  std::vector<TSNode> roots{ts_tree_root_node(first.get())};
  if (model_layer) roots.push_back(ts_tree_root_node(model_layer.get()));

  if (options.html) {
    const TSLanguage *language = parsers.main_language.get();
    HighlightResult page =
        highlight_html(language, roots[0], input.text, builtin_highlights_query(options.macro), name);
    if (!page.error.empty()) {
      err << kProgram << ": " << page.error << '\n';
      return kFailure;
    }
    out << page.html;
  } else if (options.stat) {
    print_stat(out, name, input.text.size(), seconds);
  } else if (!options.quiet) {
    for (TSNode root : roots) print_tree(root, out);
  }
  return report(roots, input.text, name, parsed, err);
}

// Sets up the parsers the options ask for; an empty string on success, else why not.
std::string make_parsers(const Options &options, Parsers &parsers) {
  LanguageResult chosen = !options.library.empty() ? load_language(options.library, options.function)
                                                   : builtin_language(options.macro);
  if (!chosen.error.empty()) return chosen.error;
  parsers.main_language = chosen.language;
  if (options.layered) {
    LanguageResult macro = builtin_language(true);
    if (!macro.error.empty()) return macro.error;
    parsers.macro_language = macro.language;
  }
  auto make = [](const LoadedLanguage &language, ParserHandle &parser) -> std::string {
    parser.reset(ts_parser_new());
    if (ts_parser_set_language(parser.get(), language.get())) return "";
    return "the language's ABI version " + std::to_string(ts_language_abi_version(language.get())) +
           " is not supported by this runtime";
  };
  std::string error = make(parsers.main_language, parsers.main);
  if (error.empty() && options.layered) error = make(parsers.macro_language, parsers.macro);
  return error;
}

}  // namespace

int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  OptionsResult parsed = parse_options(args);
  if (parsed.error) {
    err << kProgram << ": " << *parsed.error << '\n' << usage();
    return kFailure;
  }
  const Options &options = parsed.options;
  if (options.help) {
    out << usage();
    return kClean;
  }
  if (options.html && options.files.size() != 1) {
    err << kProgram << ": option '--html' takes exactly one file\n";
    return kFailure;
  }
  if (options.html && builtin_highlights_query(options.macro).empty()) {
    err << kProgram << ": this program was built without a highlights query\n";
    return kFailure;
  }
  Parsers parsers;
  if (std::string error = make_parsers(options, parsers); !error.empty()) {
    err << kProgram << ": " << error << '\n';
    return kFailure;
  }
  int status = kClean;
  for (const std::string &path : options.files)
    status = std::max(status, parse_one(parsers, path, options, out, err));
  return status;
}

}  // namespace vorlane
