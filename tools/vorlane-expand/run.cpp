/*
 * Goes from arguments to exit status through the options, the project configuration, the
 * expansion, the saved variables and at last the text. A step that fails returns before anything
 * reaches out, so a consumer of out never gets partial text from a failed expansion. Echoes and
 * errors go to err.
 */
#include "run.h"

#include <filesystem>
#include <fstream>

#include "expand.h"
#include "options.h"

namespace vorlane {
namespace {

constexpr const char *kProgram = "vorlane-expand";
// These values are also spelled out in the usage text, so keep the two in step.
enum { kExpanded = 0, kMacroError = 1, kFailure = 2 };

// Writes the saved macro variables to FOLDER/BASE-macrovars.mod through a temporary file, so that
// an existing file is replaced whole or not at all.
bool save_macrovars(const std::string &folder, const std::string &file, const std::string &text,
                    std::ostream &err) {
  namespace fs = std::filesystem;
  // The stem drops the folders and the last extension only: "models/a.b.mod" gives
  // "a.b-macrovars.mod".
  std::string base = file == "-" ? "stdin" : fs::path(file).stem().string();
  fs::path target = fs::path(folder) / (base + "-macrovars.mod");
  fs::path temporary = target;
  // The temporary file stays in the target's folder because a rename does not work across file
  // systems.
  temporary += ".tmp";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing brings out delayed write errors, and a failed open ends up here as well.
    if (!out.flush()) {
      err << kProgram << ": cannot write " << temporary.string() << '\n';
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    err << kProgram << ": cannot write " << target.string() << ": " << ec.message() << '\n';
    // This reuses ec, so the rename error has to be printed first.
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

int run_expand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  ExpandOptionsResult parsed = parse_expand_options(args);
  if (parsed.error) {
    err << kProgram << ": " << *parsed.error << '\n' << expand_usage();
    return kFailure;
  }
  ExpandCommandOptions &options = parsed.options;
  if (options.help) {
    out << expand_usage();
    return kExpanded;
  }
  if (!options.output_folder.empty() && !std::filesystem::is_directory(options.output_folder)) {
    err << kProgram << ": " << options.output_folder << ": not a folder\n";
    return kFailure;
  }
  if (!options.no_config) {
    ProjectConfig config = find_project_config(options.file);
    if (config.error) {
      err << *config.error << '\n';
      return kFailure;
    }
    apply_project_config(config, options.expand);
  }
  ExpandResult result = expand_file(options.file, options.expand);
  if (result.failure) {
    err << kProgram << ": " << *result.failure << '\n';
    return kFailure;
  }
  // Echoes come before the check for errors, so they are shown even when the expansion fails.
  for (const MacroDiagnostic &echo : result.echoes)
    err << format_diagnostic(echo.file, echo.diagnostic) << '\n';
  if (!result.ok()) {
    for (const MacroDiagnostic &d : result.diagnostics)
      err << format_diagnostic(d.file, d.diagnostic) << '\n';
    return kMacroError;
  }
  // Saving precedes the output so that a failed save leaves out empty.
  if (result.saved && !options.output_folder.empty() &&
      !save_macrovars(options.output_folder, options.file, result.saved_macrovars, err))
    return kFailure;
  out << (options.line_markers ? line_marked_output(result) : result.output);
  return kExpanded;
}

}  // namespace vorlane
