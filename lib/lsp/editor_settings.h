// The include paths and defines an editor passes to the server: in `initializationOptions` and in
// `workspace/didChangeConfiguration`. They add to the project's vorlane.toml, which wins where both
// set the same define and whose include paths are searched first.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config.h"
#include "expand.h"

namespace vorlane::lsp {

struct EditorSettings {
  std::vector<std::string> include_paths;  // absolute, or relative to the workspace folder
  std::vector<Define> defines;
  bool operator==(const EditorSettings &other) const;
};

// Reads {"includePaths": [...], "defines": {"NAME": VALUE}} (or the same under "vorlane", as a
// configuration section is sent). A define's value is the text of a macro expression; numbers and
// booleans stand for themselves. Relative include paths are made absolute against `root_dir` when
// it is not empty. What is ill-typed is skipped and named in `problems`.
EditorSettings read_editor_settings(const nlohmann::json &options, const std::string &root_dir,
                                    std::vector<std::string> &problems);

// The expansion's options for a file: the project configuration's include paths, then the
// editor's; its defines, then those of the editor that it does not set.
void apply_settings(const ProjectConfig &config, const EditorSettings &editor, ExpandOptions &options);

}  // namespace vorlane::lsp
