// Where SARIF says a file is: relative to the project root, named by the base id PROJECTROOT, as
// code-scanning services resolve it, whichever folder the checker ran in.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vorlane {

// The project root of a checked file: the folder of the vorlane.toml above it, else the repository
// root (the folder holding .git), else the current folder; absolute, ending in "/".
std::string project_root(const std::string &path);

// {"uri": "models/rbc.mod", "uriBaseId": "PROJECTROOT"} for a file below `root`, a file: URI for
// one elsewhere, the name alone for standard input.
nlohmann::json artifact_location(const std::string &path, const std::string &root);

// The originalUriBaseIds of a run whose root is `root`.
nlohmann::json uri_base_ids(const std::string &root);

}  // namespace vorlane
