// The spaces between two tokens on one line, by what the tokens are.
#pragma once

#include <tree_sitter/api.h>

#include <string_view>

namespace vorlane {

enum class TokenKind {
  word,        // names, keywords, numbers, strings, TeX names
  open,        // ( [
  close,       // ) ]
  comma,       // ,
  semicolon,   // ;
  binary,      // = + - * / and the comparisons between two operands
  power,       // ^
  sign,        // + - before an operand
  loose_sign,  // + - before an operand and after another (`0.1 -0.2`, two values): spaced as written
  comment,     // line and block comments
  kept,        // a stretch left as written
  other,       // : # and the rest: spaced as the writer spaced them
};

// The kind of the leaf `node` (a child of `parent`) with text `text`.
TokenKind token_kind(TSNode node, TSNode parent, std::string_view text);

// The kind of a token the tree does not show (a keyword), by its text alone.
TokenKind hidden_token_kind(std::string_view text);

// Spaces between `left` and `right` (texts `left_text`, `right_text`) on one line; `had_space`:
// whether the writer put any. Never joins two tokens that would read as one or as a comment.
int spaces_between(TokenKind left, std::string_view left_text, TokenKind right, std::string_view right_text,
                   bool had_space);

}  // namespace vorlane
