// Where names are used across the open documents and the files their expansions read: what
// references, document highlight and rename list. In a macro file a place is where the expansion's
// name was written, mapped back: a loop's "y@{i}" is a place of y1, y2, ...; a use in an included
// file that is not open is a place in that file, under its own URI.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "document.h"
#include "expansion.h"
#include "names.h"
#include "positions.h"

namespace vorlane::lsp {

// The file URI of a path ("/a/b c.mod" is "file:///a/b%20c.mod"), the inverse of path_of_uri.
std::string uri_of_path(const std::string &path);

// An open document, as the places read it.
struct OpenNames {
  std::string uri;
  const Document *doc;
  const NameIndex *names;
  const Expansion *expansion;  // of a macro file that expanded, else nullptr
};

// The uses of the names in one file.
struct FilePlaces {
  const Document *doc = nullptr;     // an open document, or
  const SourceFile *file = nullptr;  // a file an expansion read (its text as read)
  std::unique_ptr<LineIndex> lines;  // of `file`
  std::vector<NameUse> uses;         // in source order, each place once

  const std::string &text() const { return doc ? doc->text() : file->text; }
  nlohmann::json range(const NameUse &use, PositionEncoding e) const;
  // "URI-or-path:line:column" (1-based, columns in characters) of the first interpolation in `use`.
  std::string interpolation_at(const std::string &uri, const NameUse &use) const;
};
using Places = std::map<std::string, FilePlaces>;  // by URI

// Every place of `names`: in the documents of `open` and, when `included`, in the files their
// expansions included that are not open (the names of an open one cover it).
Places places_of(const std::vector<OpenNames> &open, const std::vector<std::string> &names, bool included);

// The location of declaration `d` of the open document `o`'s names: in the document, or in the file
// of its expansion it was read from (under that file's URI); null when it has no place.
nlohmann::json declaration_location(const OpenNames &o, const Declaration &d, PositionEncoding e);

// textDocument/references: the locations, declarations left out unless `with_declaration`.
nlohmann::json reference_locations(const Places &places, bool with_declaration, PositionEncoding e);

// textDocument/documentHighlight in the document `uri`: declarations as writes, uses as reads.
nlohmann::json highlights(const Places &places, const std::string &uri, PositionEncoding e);

// What a rename at `byte` of the open document `uri` renames: a declared name (in the document or
// in a file it includes) and its place there; else why not, `printed` set when an interpolation
// printed the name there (the message says where).
struct RenameTarget {
  std::string name;
  NameUse use{0, 0, false};
  std::string error;
  bool printed = false;
};
RenameTarget rename_target(const std::string &uri, const Document &doc, const NameIndex &names,
                           uint32_t byte);

// The workspace edit's changes renaming `name` to `new_name` at every place, or the refusal, saying
// where, when an interpolation prints it (or, in an open macro file, may spell it).
struct Renaming {
  nlohmann::json changes;
  std::optional<std::string> refusal;
};
Renaming rename_places(const Places &places, const std::vector<OpenNames> &open, const std::string &name,
                       const std::string &new_name, PositionEncoding e);

}  // namespace vorlane::lsp
