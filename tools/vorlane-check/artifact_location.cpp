/*
 * Finds the folder that reported paths are relative to and writes paths as SARIF JSON against it.
 * The string from project_root is the `root` of the other two functions, which rely on its closing
 * slash.
 */
#include "artifact_location.h"

#include <filesystem>
#include <system_error>

#include "config.h"
#include "file_uri.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
constexpr const char *kBase = "PROJECTROOT";

fs::path absolute(const std::string &path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return ec ? fs::path(path) : p.lexically_normal();
}

fs::path repository_root(fs::path dir) {
  // The parent of "/" is "/" itself, so the climb needs its own stop there.
  for (std::error_code ec; !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / ".git", ec)) return dir;
    if (dir == dir.parent_path()) break;
  }
  return {};
}

std::string with_slash(std::string dir) { return dir.ends_with('/') ? dir : dir + "/"; }

}  // namespace

std::string project_root(const std::string &path) {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (path != "-") {
    ProjectConfig config = find_project_config(path);
    if (config.found()) return with_slash(absolute(config.dir).string());
  }
  fs::path start = path == "-" ? cwd : absolute(path).parent_path();
  fs::path repo = repository_root(start);
  return with_slash((repo.empty() ? cwd : repo).string());
}

nlohmann::json artifact_location(const std::string &path, const std::string &root) {
  // Reports carry "<stdin>" as the name of standard input, whereas project_root is given "-".
  if (path == "<stdin>") return {{"uri", "stdin"}};
  if (path.empty()) return {{"uri", ""}};
  fs::path relative = absolute(path).lexically_relative(root);
  // With root /p/, /p/m/a.mod gives m/a.mod, while /q/a.mod gives ../q/a.mod and so becomes
  // absolute.
  if (relative.empty() || *relative.begin() == "..") return {{"uri", uri_reference(absolute(path).string())}};
  return {{"uri", uri_reference(relative.generic_string())}, {"uriBaseId", kBase}};
}

nlohmann::json uri_base_ids(const std::string &root) { return {{kBase, {{"uri", uri_reference(root)}}}}; }

}  // namespace vorlane
