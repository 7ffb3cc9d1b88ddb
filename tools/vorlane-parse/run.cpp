#include "run.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "diagnostics.h"
#include "expand.h"
#include "highlight.h"
#include "input.h"
#include "languages.h"
#include "layers.h"
#include "model_parse.h"
#include "options.h"
#include "repeats.h"
#include "token_words.h"
#include "tree_printer.h"
#include "ts_handles.h"

namespace vorlane {
namespace {

constexpr const char *kProgram = "vorlane-parse";

std::string display_name(const std::string &path) { return path == "-" ? "<stdin>" : path; }

void print_stat(std::ostream &out, const std::string &name, size_t bytes, double seconds) {
  char line[160];
  // Megabytes are 10^6 bytes: 2,000,000 bytes in 0.5 s give 2 / 0.5 = 4.00 MB/s. A clock too
  // coarse to see any time passing gives 0 instead of a division by zero.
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
// loop iterations and includes they stand in; one found in several iterations is printed once. Those
// in the file given go to `marks` too.
int report_expanded(const ModelParse &model, const ExpandResult &expansion, std::ostream &err,
                    std::vector<HtmlMark> &marks) {
  TSNode root = ts_tree_root_node(model.tree.get());
  std::vector<Diagnostic> diagnostics =
      collect_diagnostics(root, expansion.output, place_in_files(expansion.map));
  bool described = !diagnostics.empty();
  diagnostics = with_host_line_warnings(std::move(diagnostics), expansion.output, model);
  struct Found {
    Origin at;
    Diagnostic mapped;
  };
  std::vector<Found> found;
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
    if (auto printed = interpolation_note(expansion, d.byte)) mapped.notes.push_back(std::move(*printed));
    if (at.file == 0) {
      Origin end = expansion.map.lookup(d.end_byte);
      marks.push_back({at.byte, end.file == 0 && end.byte >= at.byte ? end.byte : at.byte, d.message});
    }
    found.push_back({std::move(at), std::move(mapped)});
  }
  fold_repeats(
      found, expansion.map,
      [](const Found &f) { return std::make_tuple(f.at.file, f.at.byte, f.mapped.message); },
      [](const Found &f) { return f.at.context; }, [](Found & f) -> auto & { return f.mapped.notes; });
  for (const Found &f : found) err << format_diagnostic(f.at.reported_file, f.mapped) << '\n';
  if (ts_node_has_error(root) && !described)
    err << expansion.files()[0].path << ":1:1: error: syntax error\n";
  return ts_node_has_error(root) ? kSyntaxErrors : kClean;
}

// Both layers of a macro file (the macro tree, the model language over its text pieces) as one
// highlighted page, with `marks` underlined.
int print_layered_html(Parsers &parsers, TSNode macro_root, TSNode model_root, const std::string &text,
                       const std::string &name, const std::vector<HtmlMark> &marks, std::ostream &out,
                       std::ostream &err) {
  std::vector<HtmlLayer> layers{
      {parsers.macro_language.get(), macro_root, builtin_highlights_query(true), {}}};
  if (!ts_node_is_null(model_root))
    layers.push_back({parsers.main_language.get(), model_root, builtin_highlights_query(false),
                      macro_text_ranges(macro_root)});
  HighlightResult page = highlight_html(layers, text, name, marks);
  if (!page.error.empty()) {
    err << kProgram << ": " << page.error << '\n';
    return kFailure;
  }
  out << page.html;
  return kClean;
}

// --html of a macro file: the file painted by both layers, the errors of its expansion (the macro
// processor's, and the model errors of the expanded text) underlined where they are in this file.
int html_expanded(Parsers &parsers, const std::string &name, const std::string &text, ExpandResult &expansion,
                  std::ostream &out, std::ostream &err) {
  std::vector<HtmlMark> marks;
  int status = kSyntaxErrors;
  if (!expansion.ok()) {
    for (const MacroDiagnostic &d : expansion.diagnostics) {
      err << format_diagnostic(d.file, d.diagnostic) << '\n';
      if (d.file_index == 0) marks.push_back({d.byte, d.byte, d.diagnostic.message});
    }
  } else {
    ModelParse expanded = parse(parsers.main.get(), expansion.output, true);
    if (!expanded.tree) return err << kProgram << ": " << name << ": the parser gave no tree\n", kFailure;
    status = report_expanded(expanded, expansion, err, marks);
  }
  TreeHandle macro = parse(parsers.macro.get(), text, false).tree;
  if (!macro) return err << kProgram << ": " << name << ": the parser gave no tree\n", kFailure;
  TreeHandle model = parse_model_layer(parsers.main.get(), ts_tree_root_node(macro.get()), text);
  TSNode model_root = model ? ts_tree_root_node(model.get()) : TSNode{};
  int printed =
      print_layered_html(parsers, ts_tree_root_node(macro.get()), model_root, text, name, marks, out, err);
  return std::max(printed, status);
}

// A macro file: expands it, parses the expansion and reports at the original positions (with
// --html, prints the file's page with them marked).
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
  if (options.html) return html_expanded(parsers, display_name(path), input.text, expansion, out, err);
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
  std::vector<HtmlMark> marks;
  return report_expanded(model, expansion, err, marks);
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
  if (!options.macro && !options.layered && !options.model && options.library.empty() &&
      has_macro_syntax(input.text))
    return parse_expanded(parsers, path, input, options, out, err);
  if (options.macro || options.layered) end_directive_line(input.text);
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
    std::vector<HtmlMark> marks;
    for (const Diagnostic &d : text_diagnostics(roots, input.text))
      marks.push_back({d.byte, d.end_byte, d.message});
    int printed = kClean;
    if (options.layered) {
      printed = print_layered_html(parsers, roots[0], roots.size() > 1 ? roots[1] : TSNode{}, input.text,
                                   name, marks, out, err);
    } else {
      HighlightResult page = highlight_html(
          {{parsers.main_language.get(), roots[0], builtin_highlights_query(options.macro), {}}}, input.text,
          name, marks);
      if (!page.error.empty()) {
        err << kProgram << ": " << page.error << '\n';
        return kFailure;
      }
      out << page.html;
    }
    if (printed != kClean) return printed;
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
  // Both layers: --layered, and the page of a macro file (--html), which both paint.
  if (options.layered || options.html) {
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
  if (error.empty() && (options.layered || options.html)) error = make(parsers.macro_language, parsers.macro);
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
  // Checked before any parser is made or file read, because the page cannot be coloured without
  // the query.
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
  // A bad file does not stop the rest. The statuses are ordered by gravity, so results of 0, 2 and
  // 1 give max(max(0, 2), 1) = 2.
  for (const std::string &path : options.files)
    status = std::max(status, parse_one(parsers, path, options, out, err));
  return status;
}

}  // namespace vorlane
