// Semantic tokens: the painting of the highlights queries (hidden keywords included) with names
// coloured by their declared kind, in the protocol's relative encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document.h"
#include "names.h"
#include "ts_handles.h"

namespace vorlane::lsp {

// The legend announced at initialisation.
const std::vector<std::string> &token_types();
const std::vector<std::string> &token_modifiers();

struct SemanticToken {
  uint32_t start, end;  // bytes, on one line
  uint32_t type, modifiers;
};

// Tokens of bytes [from, to) of the document (a token that goes on past them is cut there), in
// source order, each within one line. A statement with a syntax error gets tokens for its words
// as a user types it, and the text after it is painted as if it were not there.
std::vector<SemanticToken> semantic_tokens(const Document &doc, const NameIndex &names, uint32_t from = 0,
                                           uint32_t to = UINT32_MAX);

using Stretches = std::vector<std::pair<uint32_t, uint32_t>>;  // byte ranges

// The tokens of a model file kept from one request to the next: after edits, only the top-level
// statements that changed are painted again (the whole file while a statement is broken).
class TokenCache {
 public:
  // Moves the kept tokens along an edit of the document's text (each edit, as the trees are edited).
  void edit(const TSInputEdit &e);
  void clear() { tree_.reset(), painted_.clear(), dirty_.clear(); }
  // The tokens of the whole document, as semantic_tokens() gives them.
  std::vector<SemanticToken> tokens(const Document &doc, const NameIndex &names);

 private:
  TreeHandle tree_;                     // the tree the tokens were painted from, edited since
  std::vector<SemanticToken> painted_;  // before names take the colour of their kind
  Stretches dirty_;                     // edited since, in the current text
  bool broken_ = false;                 // the tree had a syntax error when they were painted
};

// The protocol's five numbers per token (line delta, start delta, length, type, modifiers), for the
// tokens that overlap bytes [from, to).
std::vector<uint32_t> encode(const Document &doc, const std::vector<SemanticToken> &tokens,
                             PositionEncoding encoding, uint32_t from = 0, uint32_t to = UINT32_MAX);

struct TokenEdit {
  uint32_t start, delete_count;
  std::vector<uint32_t> data;
};

// The one edit that turns `before` into `after` (their common head and tail kept).
TokenEdit token_delta(const std::vector<uint32_t> &before, const std::vector<uint32_t> &after);

}  // namespace vorlane::lsp
