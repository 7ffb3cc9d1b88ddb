// Rename in the files a macro file includes that are not open: the expansion read them (through the
// include paths the document used), and its source map says where in them each use was written.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "expansion.h"
#include "positions.h"

namespace vorlane::lsp {

// The file URI of a path ("/a/b c.mod" is "file:///a/b%20c.mod"), the inverse of path_of_uri.
std::string uri_of_path(const std::string &path);

// The uses of a name in included files, by URI: the file's text (as the expansion read it) and the
// byte ranges written there.
struct IncludedUses {
  std::string text;
  std::set<std::pair<uint32_t, uint32_t>> ranges;
};

// Adds to `out` the uses of `name` that the expansion (indexed by `names`) took from included
// files, leaving out the files `is_open` says are open (their own names cover them). Returns the
// refusal, saying where, when such a use was printed by an interpolation.
std::optional<std::string> collect_included_uses(const Expansion &expansion, const ModelNameIndex &names,
                                                 std::string_view name,
                                                 const std::function<bool(const std::string &uri)> &is_open,
                                                 std::map<std::string, IncludedUses> &out);

// The text edits replacing every use with `new_name`.
nlohmann::json rename_edits(const IncludedUses &uses, const std::string &new_name, PositionEncoding encoding);

}  // namespace vorlane::lsp
