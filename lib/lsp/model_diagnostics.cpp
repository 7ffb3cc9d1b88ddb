/*
 * Turns the findings of the model checks into diagnostics placed in the document and keeps them
 * placed while the document is edited. check_diagnostics maps each finding back, drops the
 * silenced ones, and passes the rest to fold_found, which merges those repeated by macro loops.
 * CheckDiagnostics then owns the result: shift must see each edit in turn, and append_json writes
 * the text, reusing the last one while no position has changed.
 */
#include "model_diagnostics.h"

#include <algorithm>
#include <tuple>

#include "checks.h"
#include "document_features.h"
#include "edit_distance.h"
#include "repeats.h"
#include "silencing.h"

namespace vorlane::lsp {

std::string nearest_name(std::string_view name, const std::vector<Declaration> &declarations) {
  // A name of 7 letters allows 2 edits and one of 2 letters still allows 1. `best` starts one
  // above the limit, so a distance equal to the limit is accepted, and on a tie the earlier
  // declaration stays.
  size_t limit = std::max<size_t>(1, name.size() / 3), best = limit + 1;
  std::string nearest;
  for (const Declaration &d : declarations) {
    // Names far apart in length cannot be near.
    if (d.name.size() > name.size() + limit || d.name.size() + limit < name.size()) continue;
    size_t distance = edit_distance(name, d.name, LetterCase::exact);
    if (distance < best) best = distance, nearest = d.name;
  }
  return nearest;
}

std::vector<CheckDiagnostic> fold_found(std::vector<FoundDiagnostic> found, const SourceMap *map) {
  std::vector<CheckDiagnostic> out;
  if (!map) {
    // Without a source map there are no loop iterations to merge, so each finding is kept.
    for (FoundDiagnostic &f : found) out.emplace_back(f.start, f.end, f.item);
    return out;
  }
  struct Folded {
    FoundDiagnostic found;
    std::vector<DiagnosticNote> notes;
  };
  std::vector<Folded> folded;
  for (FoundDiagnostic &f : found) folded.push_back({std::move(f), {}});
  // Findings repeat each other when start, end and message all agree; the context tells which
  // iteration each came from.
  fold_repeats(
      folded, *map,
      [](const Folded &f) {
        return std::make_tuple(f.found.start, f.found.end, f.found.item.value("message", std::string()));
      },
      [](const Folded &f) { return f.found.context; }, [](Folded & f) -> auto & { return f.notes; });
  for (Folded &f : folded) {
    // Context 0 stands for no context, and the bound is tested before the frame is read. A merged
    // finding whose context is not a loop keeps its message as it was.
    uint32_t c = f.found.context;
    bool in_loop =
        c != 0 && c < map->contexts().size() && map->contexts()[c].kind == ContextFrame::Kind::kLoop;
    if (in_loop && !f.notes.empty())
      f.found.item["message"] =
          f.found.item.value("message", std::string()) + " (" + f.notes.front().message + ")";
    out.emplace_back(f.found.start, f.found.end, f.found.item);
  }
  return out;
}

std::vector<CheckDiagnostic> check_diagnostics(std::string_view text, const LineIndex &lines,
                                               const ModelNameIndex &names, const SourceMap *map) {
  std::vector<FoundDiagnostic> out;
  checks::Silences silences(text);
  for (const checks::Finding &f : checks::run_checks(names.index())) {
    uint32_t start = f.range.start_byte, end = f.range.end_byte;
    // From here on `start` and `end` are document bytes, which the silencing lines and the quoted
    // name below depend on; f.range stays in the checked text.
    if (!names.to_document(start, end)) continue;  // in an included file
    if (silences.silenced(lines.line_of(start), f.check->name)) continue;
    nlohmann::json item = {{"severity", f.check->severity == Severity::kError ? 1 : 2},
                           {"source", "vorlane-check"},
                           {"code", std::string(f.check->name)},
                           {"message", f.message}};
    if (f.check->name == "undeclared-name" || f.check->name == "option-undeclared-name") {
      std::string_view used = text.substr(start, end - start);
      // A name an interpolation printed (its range holds the "@{...}") is not mended in the text.
      std::string nearest =
          used.find("@{") == std::string_view::npos ? nearest_name(used, names.declarations()) : "";
      if (!nearest.empty()) {
        item["message"] = f.message + " (did you mean '" + nearest + "'?)";
        item["data"] = {{"replace", nearest}};
      }
    }
    // The map is asked with the finding's own offset in the expansion, not with the mapped
    // `start`, because its lookups take output bytes.
    out.push_back({start, end, std::move(item), map ? map->lookup(f.range.start_byte).context : 0});
  }
  return fold_found(std::move(out), map);
}

// Invalid UTF-8 in a message is replaced while dumping, where the default handler would throw.
// {"severity":1} is kept as "severity":1, and an empty object as an empty string.
CheckDiagnostic::CheckDiagnostic(uint32_t start, uint32_t end, const nlohmann::json &item)
    : start(start), end(end), members(item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
  // "{...}" without its braces, so that the range can be written in front.
  members = members.size() > 2 ? members.substr(1, members.size() - 2) : std::string();
}

void CheckDiagnostics::shift(const TSInputEdit &edit, const Document &doc, PositionEncoding e) {
  // Signed 64-bit differences, since an edit that deletes text gives a negative shift.
  const int64_t delta = int64_t(edit.new_end_byte) - int64_t(edit.old_end_byte);
  const int64_t lines = int64_t(edit.new_end_point.row) - int64_t(edit.old_end_point.row);
  // Only a real overlap drops a diagnostic. When bytes 10 to 12 are replaced, one at 8 to 11 goes,
  // while those at 5 to 10 and 12 to 15 stay.
  if (std::erase_if(items_, [&](const CheckDiagnostic &d) {
        return d.end > edit.start_byte && d.start < edit.old_end_byte;
      }))
    text_valid_ = false;
  // A position after the edit moves by the lines the edit added or removed; on the line the edit
  // ended on, its character changes too, so it is computed again.
  auto move = [&](LinePosition &p, uint32_t byte) {
    LinePosition before = p;
    // `p` still holds the position before the edit, so it is compared with the old end row, not
    // the new one.
    if (p.line == edit.old_end_point.row)
      p = doc.position_of(byte, e);
    else
      p.line = static_cast<uint32_t>(p.line + lines);
    if (p != before) text_valid_ = false;
  };
  for (CheckDiagnostic &d : items_) {
    // After the erasure above, a diagnostic that starts before the old end lies wholly before the
    // edit and needs no move.
    if (d.start < edit.old_end_byte) continue;
    d.start = static_cast<uint32_t>(d.start + delta);
    d.end = static_cast<uint32_t>(d.end + delta);
    // Positions not computed yet are left to append_json, which works them out from the shifted
    // bytes.
    if (!d.placed) continue;
    move(d.from, d.start);
    move(d.to, d.end);
  }
}

// The kept text is not checked against `doc` or `e`: calls must agree on one encoding, and each
// edit must have gone through shift first.
void CheckDiagnostics::append_json(std::string &out, const Document &doc, PositionEncoding e, bool first) {
  if (!text_valid_) {
    text_.clear();
    auto position = [&](const char *key, LinePosition p) {
      text_ += key;
      text_ += "{\"line\":" + std::to_string(p.line) + ",\"character\":" + std::to_string(p.character) + "}";
    };
    for (CheckDiagnostic &d : items_) {
      if (!d.placed) d.from = doc.position_of(d.start, e), d.to = doc.position_of(d.end, e), d.placed = true;
      if (!text_.empty()) text_ += ',';
      position("{\"range\":{\"start\":", d.from);
      position(",\"end\":", d.to);
      text_ += '}';
      if (!d.members.empty()) text_ += ',' + d.members;
      text_ += '}';
    }
    text_valid_ = true;
  }
  // With no diagnostics not even the comma is written, so the caller's array stays well formed.
  if (text_.empty()) return;
  if (!first) out += ',';
  out += text_;
}

}  // namespace vorlane::lsp
