/*
 * Gathers where names are used, by file URI, and turns those places into protocol answers.
 * places_of does the gathering, from the open documents and from the included files their
 * expansions read; references, highlights and renames then work on its result. A rename is all or
 * nothing: it is refused if an interpolation printed the name at one of the places, or might spell
 * it in a part of an open macro file that did not run. Places point into the documents and
 * expansions they came from, which must stay alive and unchanged while they are used.
 */
#include "name_places.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "document_features.h"
#include "file_uri.h"
#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane::lsp {

using nlohmann::json;

std::string uri_of_path(const std::string &path) {
  // Normalising gives "/a/x/../b.mod" and "/a/b.mod" one URI, and so one entry in Places. It works
  // on the path's text alone, so links are not resolved and the file need not exist.
  return uri_reference(std::filesystem::absolute(path).lexically_normal().string());
}

namespace {

// The "@{" of every interpolation of the document that the expansion ran (the places of what they
// printed are known).
std::set<uint32_t> interpolations_run(const Expansion *expansion) {
  std::set<uint32_t> out;
  // Without an expansion nothing counts as run, so interpolation_making passes over no
  // interpolation on that ground.
  if (!expansion) return out;
  const SourceMap &map = expansion->result.map;
  uint32_t size = static_cast<uint32_t>(expansion->result.output.size());
  // Steps from run to run instead of byte by byte, relying on run_end(at) lying beyond `at`.
  for (uint32_t at = 0; at < size; at = map.run_end(at)) {
    Origin o = map.lookup(at);
    // Only file 0, the document itself, counts: offsets in included files would be confused with
    // its own.
    if (o.interpolated && o.file == 0) out.insert(o.byte);
  }
  return out;
}

// The "@{" of every interpolation of a macro tree, in source order: not those in a comment the
// macro processor skips ("// ---- @{co} ----" on a line of its own).
std::vector<uint32_t> interpolations_of(TSNode macro_root) {
  std::vector<uint32_t> out;
  for_each_node(macro_root, [&](TSNode node) {
    if (std::strcmp(ts_node_type(node), "eval") != 0) return true;
    out.push_back(ts_node_start_byte(node));
    return false;
  });
  return out;
}

// The first interpolation "@{...}" of `doc` that the expansion did not run (a branch not taken, a
// loop over nothing) and that mentions `name` or, with the name characters written around it,
// could spell it; nothing if there is none.
std::optional<uint32_t> interpolation_making(const Document &doc, const std::string &name,
                                             const std::set<uint32_t> &run) {
  const std::string &text = doc.text();
  for (uint32_t p : interpolations_of(ts_tree_root_node(doc.macro_tree()))) {
    size_t close = text.find('}', p);
    // The interpolations come in source order, so if no "}" follows this one, none follows the
    // later ones either.
    if (close == std::string::npos) break;
    if (run.count(p)) continue;
    // A plain substring test, so looking for "y" also stops at "@{yy}"; it errs towards reporting
    // an interpolation.
    if (text.substr(p, close - p).find(name) != std::string::npos) return p;
    size_t before = p, after = close + 1;
    while (before > 0 && is_word_byte(text[before - 1])) --before;
    while (after < text.size() && is_word_byte(text[after])) ++after;
    // For "y@{i}" the head is "y" and the tail is empty. The name "y12" fits, as "12" is left for
    // the interpolation to print; "y" does not, as nothing would be left.
    std::string head = text.substr(before, p - before), tail = text.substr(close + 1, after - close - 1);
    if (head.size() + tail.size() < name.size() && name.compare(0, head.size(), head) == 0 &&
        name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      return p;
  }
  return std::nullopt;
}

// "label:line:column" of a byte, 1-based, the column in characters.
std::string place_label(const std::string &label, const std::string &text, const LineIndex &lines,
                        uint32_t byte) {
  uint32_t line = lines.line_of(byte);
  return label + ":" + std::to_string(line + 1) + ":" +
         std::to_string(character_column(text, lines.line_start(line), byte));
}

// The place of the first interpolation within `use`.
std::string interpolation_in(const std::string &label, const std::string &text, const LineIndex &lines,
                             const NameUse &use) {
  // The search runs on past the use, so a hit at or beyond its end, or no hit, falls back to the
  // start of the use.
  size_t at = text.find("@{", use.start);
  return place_label(label, text, lines, at < use.end ? static_cast<uint32_t>(at) : use.start);
}

}  // namespace

json FilePlaces::range(const NameUse &use, PositionEncoding e) const {
  if (doc) return range_json(*doc, use.start, use.end, e);
  return {{"start", position_json(position_of(file->text, *lines, use.start, e))},
          {"end", position_json(position_of(file->text, *lines, use.end, e))}};
}

std::string FilePlaces::interpolation_at(const std::string &uri, const NameUse &use) const {
  return doc ? interpolation_in(uri, doc->text(), doc->lines(), use)
             : interpolation_in(file->path, file->text, *lines, use);
}

Places places_of(const std::vector<OpenNames> &open, const std::vector<std::string> &names, bool included) {
  Places out;
  std::set<std::string> open_paths;
  // Collected from the whole list before the main loop, because a document may include one that
  // comes later in it.
  for (const OpenNames &o : open) open_paths.insert(path_of_uri(o.uri));
  for (const OpenNames &o : open) {
    std::vector<NameUse> uses = o.names->uses(names);
    if (!uses.empty()) {
      FilePlaces &f = out[o.uri];
      f.doc = o.doc;
      f.uses = std::move(uses);
    }
    if (!included || !o.expansion) continue;
    const std::vector<SourceFile> &files = o.expansion->result.files();
    for (const IncludedUse &u : o.names->included_uses(names)) {
      if (u.file >= files.size()) continue;
      const SourceFile &file = files[u.file];
      std::string path = std::filesystem::absolute(file.path).lexically_normal().string();
      if (open_paths.count(path)) continue;
      FilePlaces &f = out[uri_reference(path)];
      // The first use found in a file fixes the text and line index for its entry; later uses,
      // also those from another document's expansion, are placed in that same text.
      if (!f.file) f.file = &file, f.lines = std::make_unique<LineIndex>(file.text);
      f.uses.push_back(u.use);
    }
  }
  // A loop's iterations, and a file included twice, give one place many times.
  for (auto &[uri, f] : out) {
    auto by_place = [](const NameUse &a, const NameUse &b) {
      return std::tie(a.start, a.end) < std::tie(b.start, b.end);
    };
    // The sort is stable so that, of several uses at one place, the one added first survives the
    // unique step below, with its declaration and interpolation flags.
    std::stable_sort(f.uses.begin(), f.uses.end(), by_place);
    f.uses.erase(
        std::unique(f.uses.begin(), f.uses.end(),
                    [](const NameUse &a, const NameUse &b) { return a.start == b.start && a.end == b.end; }),
        f.uses.end());
  }
  return out;
}

json declaration_location(const OpenNames &o, const Declaration &d, PositionEncoding e) {
  if (!d.positioned) return nullptr;
  if (d.file == 0) return {{"uri", o.uri}, {"range", range_json(*o.doc, d.start, d.end, e)}};
  if (!o.expansion || d.file >= o.expansion->result.files().size()) return nullptr;
  // A temporary entry, made only to borrow FilePlaces::range for a file that has no open document.
  FilePlaces in;
  in.file = &o.expansion->result.files()[d.file];
  in.lines = std::make_unique<LineIndex>(in.file->text);
  std::string path = std::filesystem::absolute(in.file->path).lexically_normal().string();
  return {{"uri", uri_reference(path)}, {"range", in.range({d.start, d.end, true}, e)}};
}

json reference_locations(const Places &places, bool with_declaration, PositionEncoding e) {
  json out = json::array();
  for (const auto &[uri, f] : places)
    for (const NameUse &u : f.uses)
      if (with_declaration || !u.is_declaration) out.push_back({{"uri", uri}, {"range", f.range(u, e)}});
  return out;
}

json highlights(const Places &places, const std::string &uri, PositionEncoding e) {
  json out = json::array();
  auto it = places.find(uri);
  if (it == places.end()) return out;
  for (const NameUse &u : it->second.uses)
    out.push_back({{"range", it->second.range(u, e)}, {"kind", u.is_declaration ? 3 : 2}});
  return out;
}

RenameTarget rename_target(const std::string &uri, const Document &doc, const NameIndex &names,
                           uint32_t byte) {
  RenameTarget out;
  // One place can stand for several names, as "y@{i}" in a loop does. With y1, y2 and y3 made
  // there, the message reads "'y1' (and 2 more)".
  out.use = names.name_at(byte);
  std::vector<std::string> made = names.names_at(byte);
  if (made.empty()) {
    out.error = "there is no name here to rename";
  } else if (out.use.interpolated) {
    out.printed = true;
    out.error = "'" + made[0] + "'" +
                (made.size() > 1 ? " (and " + std::to_string(made.size() - 1) + " more)" : "") +
                " is produced by the interpolation at " +
                interpolation_in(uri, doc.text(), doc.lines(), out.use) + "; rename it there by hand";
  } else {
    out.name = made[0];
    // The name is filled in even when it turns out to be undeclared, so a caller must test
    // `error`, not whether `name` is empty.
    if (!declaration_of(names, out.name)) out.error = "'" + out.name + "' is not declared in this file";
  }
  return out;
}

Renaming rename_places(const Places &places, const std::vector<OpenNames> &open, const std::string &name,
                       const std::string &new_name, PositionEncoding e) {
  // The changes start as an empty object rather than null, so a rename that finds nothing still
  // yields a valid edit.
  Renaming out{json::object(), std::nullopt};
  // A place an interpolation printed cannot be renamed in the text.
  for (const auto &[uri, f] : places)
    for (const NameUse &u : f.uses)
      if (u.interpolated) {
        out.refusal = "'" + name + "' is also produced by the interpolation at " +
                      f.interpolation_at(uri, u) + "; rename it there by hand";
        return out;
      }
  // The places cover only what the expansions printed. This second pass looks in open macro files
  // for interpolations that did not run, such as those in a branch not taken, which could make the
  // name under other conditions.
  for (const OpenNames &o : open) {
    if (!o.doc->is_macro_file()) continue;
    if (auto at = interpolation_making(*o.doc, name, interpolations_run(o.expansion))) {
      out.refusal = "'" + name + "' may also be produced by the interpolation at " +
                    place_label(o.uri, o.doc->text(), o.doc->lines(), *at) + "; rename it there by hand";
      return out;
    }
  }
  for (const auto &[uri, f] : places) {
    json edits = json::array();
    // Only places whose source text is exactly the name are edited; one that reads differently is
    // passed over, since replacing its range would overwrite other text.
    for (const NameUse &u : f.uses)
      if (std::string_view(f.text()).substr(u.start, u.end - u.start) == name)
        edits.push_back({{"range", f.range(u, e)}, {"newText", new_name}});
    if (!edits.empty()) out.changes[uri] = std::move(edits);
  }
  return out;
}

}  // namespace vorlane::lsp
