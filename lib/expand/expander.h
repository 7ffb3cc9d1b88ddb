// Runs the statements of macro files: directives, includes, output and its source map.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ast.h"
#include "evaluator.h"
#include "expand.h"
#include "macro_error.h"
#include "ts_handles.h"

namespace vorlane {

class Expander {
 public:
  Expander(const ExpandOptions &options, ExpandResult &result);
  // Expands the root file `text` named `path`, after the options' defines. Fills the result.
  void run(std::string_view text, const std::string &path);

 private:
  const ExpandOptions &options_;
  ExpandResult &result_;
  Evaluator evaluator_;
  ParserHandle parser_;
  std::vector<std::unique_ptr<Program>> programs_;  // by file index (null until read)
  std::vector<std::string> dirs_;                   // by file index: the folder relative includes start in
  std::vector<std::string> canonical_;              // by file index
  std::map<std::string, uint32_t> file_of_;         // canonical path -> file index
  std::string root_path_;                           // until the first include needs its canonical path
  std::vector<uint32_t> include_stack_;             // files being expanded, the root first
  std::vector<std::string> include_dirs_;           // from @#includepath
  uint32_t context_ = 0;
  uint32_t line_shift_ = 0;
  uint32_t file_ = 0;  // the file whose statements run
  struct RootDefine {
    std::string name;
    uint32_t byte, line_shift;
  };
  std::vector<RootDefine> root_defines_;  // the first @#define of each name in the root file

  uint32_t add_file(const std::string &path, std::string text, const std::string &canonical);
  void parse(uint32_t file);
  bool apply_defines();
  void run_block(const Block &block);
  void report_unread_defines();
  void run_statement(const Stmt &s);
  void emit(std::string_view bytes, uint32_t file, uint32_t byte, bool interpolated, const Stmt &where);
  void run_for(const Stmt &s);
  void run_if(const Stmt &s);
  void run_include(const Stmt &s);
  void run_include_path(const Stmt &s);
  void run_echo_macro_vars(const Stmt &s);
  void run_line(const Stmt &s);
  std::string resolve(const std::string &name, const Stmt &where);
  MacroDiagnostic diagnostic(const MacroError &e);
  MacroDiagnostic diagnostic(uint32_t file, uint32_t byte, std::string message, Severity severity);
};

}  // namespace vorlane
