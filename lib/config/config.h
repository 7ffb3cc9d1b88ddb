// The project configuration: one small TOML file, `vorlane.toml`, found by walking up from a model
// file's folder. Read the same way by vorlane-expand, vorlane-parse, the checker and the server.
//
//   [macro]
//   include_paths = ["shared", "/opt/models/common"]   # relative to the folder of vorlane.toml
//   [macro.defines]                                      # NAME = macro expression (as -D NAME=VALUE)
//   estimate = true                                      # booleans and numbers stand for themselves
//   calibration = '"low"'                                # a string is the text of an expression
//   [check]
//   disable = ["unused-declaration"]                     # read by the checker
//   [format]                                             # read by vorlane-format and the server
//   indent_width = 2                                     # spaces per block level, 1 to 16
//   max_blank_lines = 1                                  # blank lines kept in a row, 0 to 100
//   align = true                                         # keep the writer's aligned runs of `=`
//   wrap = false                                         # break long option lists after a comma
//   line_width = 100                                     # the width they are broken at, 20 to 1000
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlane {

inline constexpr const char *kProjectConfigName = "vorlane.toml";

// A macro variable defined before a file is read: NAME and the text of a macro expression.
struct Define {
  std::string name;
  std::string value;
};

// Where a value stands in the configuration file, for messages about it.
struct ConfigPlace {
  uint32_t line = 0, column = 0;  // 1-based
};

// [format]: what is not given keeps the formatter's default.
struct FormatConfig {
  std::optional<uint32_t> indent_width;
  std::optional<uint32_t> max_blank_lines;
  std::optional<bool> align;
  std::optional<bool> wrap;
  std::optional<uint32_t> line_width;
};

struct ProjectConfig {
  std::string path;                          // the file read; empty when none was found
  std::string dir;                           // its folder
  std::vector<std::string> include_paths;    // made absolute against `dir`, in file order
  std::vector<Define> defines;               // in file order
  std::vector<std::string> disabled_checks;  // [check] disable
  std::vector<ConfigPlace> disabled_places;  // where each of disabled_checks is written
  FormatConfig format;                       // [format]
  // Set when the file exists but is wrong: "FILE:LINE:COL: error: MESSAGE" (the fields above are
  // then empty).
  std::optional<std::string> error;
  bool found() const { return !path.empty(); }
};

// "FILE:LINE:COL: error: MESSAGE" about the value at `place` of the configuration file `config`,
// as the file's own errors read (for a value that only its reader can judge: a check's name).
std::string config_error(const ProjectConfig &config, ConfigPlace place, const std::string &message);

// Walks up from the folder of `path` (a file; "-" or "" starts in the current folder) to the root
// and reads the first vorlane.toml found. No file found is not an error: found() is false.
ProjectConfig find_project_config(const std::string &path);

// Reads the configuration file at `config_path`.
ProjectConfig read_project_config(const std::string &config_path);

// Parses the text of a configuration file; `config_path` names it in messages and gives the folder
// that relative include paths are resolved against.
ProjectConfig parse_project_config(const std::string &text, const std::string &config_path);

}  // namespace vorlane
