/*
 * Turns the JSON an editor sends into include paths and defines, then merges them into the options
 * of an expansion. Reading never stops at a bad entry: it adds a message to the caller's list and
 * goes on with the next. The merge runs after the project configuration has been read, since it
 * needs that configuration's defines to decide which of the editor's to keep.
 */
#include "editor_settings.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace vorlane::lsp {
namespace {

using nlohmann::json;

// The text of a define's value, or nothing for a value of another type.
std::optional<std::string> define_text(const json &value) {
  if (value.is_string()) return value.get<std::string>();
  // Strings are taken without JSON quotes; a number keeps its JSON spelling, so 0.5 becomes "0.5".
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

std::string absolute_against(const std::string &path, const std::string &root_dir) {
  if (root_dir.empty() || path.empty() || path[0] == '/') return path;
  // Normalizing works on the text alone, without the disk: "../lib" against "/work/model" gives
  // "/work/lib".
  return (std::filesystem::path(root_dir) / path).lexically_normal().string();
}

}  // namespace

EditorSettings read_editor_settings(const json &options, const std::string &root_dir,
                                    std::vector<std::string> &problems) {
  EditorSettings settings;
  if (!options.is_object()) return settings;
  auto section = options.find("vorlane");
  // A "vorlane" member that is not an object is passed over, and the top level is read instead.
  const json &own = section != options.end() && section->is_object() ? *section : options;
  if (auto paths = own.find("includePaths"); paths != own.end()) {
    if (!paths->is_array()) problems.push_back("includePaths must be a list of folders");
    for (const json &p : paths->is_array() ? *paths : json::array()) {
      if (p.is_string())
        settings.include_paths.push_back(absolute_against(p.get<std::string>(), root_dir));
      else
        problems.push_back("includePaths: " + p.dump() + " is not a folder name");
    }
  }
  if (auto defines = own.find("defines"); defines != own.end()) {
    if (!defines->is_object()) problems.push_back("defines must be an object of NAME: VALUE");
    // The object test comes first because key() throws on an iterator over any other JSON type.
    for (auto it = defines->begin(); defines->is_object() && it != defines->end(); ++it) {
      if (std::optional<std::string> text = define_text(it.value()))
        settings.defines.push_back(Define{it.key(), *text});
      else
        problems.push_back("defines: the value of '" + it.key() + "' is not a string, number or boolean");
    }
  }
  return settings;
}

bool EditorSettings::operator==(const EditorSettings &other) const {
  auto same = [](const Define &a, const Define &b) { return a.name == b.name && a.value == b.value; };
  // Order counts: the same defines in another order compare unequal.
  return include_paths == other.include_paths &&
         std::equal(defines.begin(), defines.end(), other.defines.begin(), other.defines.end(), same);
}

void apply_settings(const ProjectConfig &config, const EditorSettings &editor, ExpandOptions &options) {
  // A configuration with an error is not applied, but the editor's include paths still are.
  if (!config.error) apply_project_config(config, options);
  options.include_paths.insert(options.include_paths.end(), editor.include_paths.begin(),
                               editor.include_paths.end());
  for (const Define &d : editor.defines) {
    // With N set by the project and N and M by the editor, only M is added.
    bool set_by_project = std::any_of(config.defines.begin(), config.defines.end(),
                                      [&](const Define &own) { return own.name == d.name; });
    if (!set_by_project) options.defines.push_back(d);
  }
}

}  // namespace vorlane::lsp
