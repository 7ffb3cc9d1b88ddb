/*
 * Finds where an expansion's uses of a name were written in included files that are not open, and
 * turns them into text edits. collect_included_uses() fills a map by URI, which may gather results
 * from several calls, and rename_edits() converts one entry. On a refusal the map may already hold
 * some uses, so it should not be applied.
 */
#include "included_renames.h"

#include <filesystem>

#include "document_features.h"
#include "file_uri.h"

namespace vorlane::lsp {

std::string uri_of_path(const std::string &path) {
  return uri_reference(std::filesystem::absolute(path).lexically_normal().string());
}

std::optional<std::string> collect_included_uses(const Expansion &expansion, const ModelNameIndex &names,
                                                 std::string_view name,
                                                 const std::function<bool(const std::string &uri)> &is_open,
                                                 std::map<std::string, IncludedUses> &out) {
  const std::vector<SourceFile> &files = expansion.result.files();
  auto add = [&](const index::Range &range) -> std::optional<std::string> {
    Origin o = expansion.result.map.lookup(range.start_byte);
    if (o.file == 0 || o.file >= files.size()) return std::nullopt;  // the document itself, or unknown
    const SourceFile &file = files[o.file];
    // A name partly printed by an interpolation ("r@{s}") has an interpolated first or last byte.
    Origin last = expansion.result.map.lookup(range.end_byte > range.start_byte ? range.end_byte - 1
                                                                                : range.start_byte);
    // Checking both ends catches "r@{s}", whose first byte is plain but whose last is printed.
    // Such a use has no complete spelling in the source to replace.
    for (const Origin &part : {o, last})
      if (part.interpolated)
        return "'" + std::string(name) + "' is also produced by the interpolation at " +
               files[part.file < files.size() ? part.file : o.file].path + ":" + std::to_string(part.line) +
               ":" + std::to_string(part.column) + "; rename it there by hand";
    std::string uri = uri_of_path(file.path);
    if (is_open(uri)) return std::nullopt;
    // The source must spell the name exactly at that byte; otherwise the use is passed over
    // without a refusal.
    uint32_t end = o.byte + static_cast<uint32_t>(name.size());
    if (end > file.text.size() || std::string_view(file.text).substr(o.byte, name.size()) != name)
      return std::nullopt;
    IncludedUses &uses = out[uri];
    if (uses.text.empty()) uses.text = file.text;
    // A file included twice yields the same source range twice, and the set keeps one, so no edit
    // is repeated.
    uses.ranges.emplace(o.byte, end);
    return std::nullopt;
  };
  for (const index::Declaration &d : names.index().declarations)
    if (d.name == name)
      if (auto refusal = add(d.range)) return refusal;
  for (const index::Use &u : names.index().uses)
    if (u.name == name)
      if (auto refusal = add(u.range)) return refusal;
  return std::nullopt;
}

nlohmann::json rename_edits(const IncludedUses &uses, const std::string &new_name,
                            PositionEncoding encoding) {
  LineIndex lines(uses.text);
  auto position = [&](uint32_t byte) { return position_json(position_of(uses.text, lines, byte, encoding)); };
  nlohmann::json edits = nlohmann::json::array();
  // All positions refer to the unchanged text, as the protocol expects, so earlier edits do not
  // shift later ones.
  for (auto [start, end] : uses.ranges)
    edits.push_back({{"range", {{"start", position(start)}, {"end", position(end)}}}, {"newText", new_name}});
  return edits;
}

}  // namespace vorlane::lsp
