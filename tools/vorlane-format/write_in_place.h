// Rewriting a file atomically: a new file beside it, renamed over it, with the old one's mode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

// Replaces the contents of `path` by `text`; why not, when it could not be done (the file is then
// as it was).
std::optional<std::string> write_in_place(const std::string &path, std::string_view text);

}  // namespace vorlane
