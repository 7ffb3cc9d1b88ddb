// The inputs the benchmark harnesses make from the example files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vorlane::bench {

inline std::string read_file(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The .mod files of `folder` in name order, concatenated (each with a line end after it) over and
// over until the text holds `bytes`; nothing when the folder has none.
inline std::optional<std::string> concatenated_examples(const std::filesystem::path &folder, size_t bytes) {
  std::vector<std::filesystem::path> files;
  for (const auto &entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".mod") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) return std::nullopt;
  std::string text;
  for (size_t i = 0; text.size() < bytes; i = (i + 1) % files.size()) text += read_file(files[i]) + "\n";
  return text;
}

}  // namespace vorlane::bench
