// Statements with a syntax error, as the semantic tokens read them while a user types: where a
// broken statement's own text ends, and the text after it parsed as if that text were not there
// (the parser's recovery may have swallowed the next lines into it: after "stoch_simul()" the
// next line's "var k;" would be read as names).
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "document.h"
#include "ts_handles.h"

namespace vorlane::lsp {

struct BrokenStatement {
  uint32_t start, end;  // the top-level node that holds the error
  // Its own text: the whole statement up to the end of the line where its error is, or, when the
  // error lies on a later line of a block, that line alone.
  uint32_t hole_start, hole_end;
  bool whole() const { return hole_start == start; }
};

// The first top-level node of `root` with a syntax error that ends after `at` and starts before
// `to`, if any.
std::optional<BrokenStatement> first_broken(const Document &doc, TSNode root, uint32_t at, uint32_t to);

// A parse of the document's model text from `broken.start` on without its hole, up to where the
// document's tree stands on the same statement boundary again (`sync`; from there its tree holds)
// or to the end of the text. `source` is the text as the document's model tree read it (its host
// lines blanked); positions are the document's.
struct Reparse {
  TreeHandle tree;
  uint32_t sync;
};
Reparse parse_without_hole(const Document &doc, std::string_view source, TSParser *parser,
                           const BrokenStatement &broken);

}  // namespace vorlane::lsp
