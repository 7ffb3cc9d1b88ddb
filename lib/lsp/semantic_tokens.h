// Semantic tokens: the painting of the highlights queries (hidden keywords included) with names
// coloured by their declared kind, in the protocol's relative encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document.h"
#include "names.h"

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
