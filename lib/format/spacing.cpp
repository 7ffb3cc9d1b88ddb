/*
 * Works out whether zero or one space goes between two neighbouring tokens on a line. Each token
 * is first given a kind from its text, with the tree consulted only for comments and for the signs
 * + and -. The pair of kinds then picks the space, falling back on what the writer had where the
 * kinds settle nothing. No state is kept between calls; the kinds `kept` and `loose_sign` come
 * from neither classifier here, so a caller has to supply them.
 */
#include "spacing.h"

#include <cstring>

#include "word_chars.h"

namespace vorlane {
namespace {

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> list) {
  for (std::string_view s : list)
    if (text == s) return true;
  return false;
}

// The first child of its parent: an operator there is a sign (`-x`, `+1`).
bool is_first_child(TSNode node, TSNode parent) {
  if (ts_node_is_null(parent)) return false;
  // Compares start bytes instead of node identity. The count of two or more demands an operand
  // beside the operator, so a + or - that is alone under its parent counts as binary.
  return ts_node_start_byte(parent) == ts_node_start_byte(node) && ts_node_child_count(parent) >= 2;
}

bool word_like(char c) { return is_word_byte(c) || c == '.' || c == '\'' || c == '$'; }

// Whether `left` and `right` written without a space between them would read as other tokens.
bool would_merge(std::string_view left, std::string_view right) {
  // Judges by the two touching characters alone: `/` before `*` would open a comment, `<` before
  // `=` would become `<=`. It may say yes to pairs that form no real operator, which costs no more
  // than keeping a written space.
  if (left.empty() || right.empty()) return false;
  char a = left.back(), b = right.front();
  if (word_like(a) && word_like(b)) return true;
  if (a == '/' && (b == '/' || b == '*')) return true;
  if (a == '*' && b == '/') return true;
  if ((a == '<' || a == '>' || a == '=' || a == '!' || a == '&' || a == '|') &&
      (b == '=' || b == '&' || b == '|'))
    return true;
  if ((a == '-' || a == '+') && (b == '-' || b == '+')) return true;
  return false;
}

}  // namespace

TokenKind token_kind(TSNode node, TSNode parent, std::string_view text) {
  const char *type = ts_node_type(node);
  // Comments are told by node type, before the tests that look at the text.
  if (std::strcmp(type, "line_comment") == 0 || std::strcmp(type, "block_comment") == 0)
    return TokenKind::comment;
  if (text == "(" || text == "[") return TokenKind::open;
  if (text == ")" || text == "]") return TokenKind::close;
  if (text == ",") return TokenKind::comma;
  if (text == ";") return TokenKind::semicolon;
  if (text == "^") return TokenKind::power;
  if (text == "+" || text == "-") return is_first_child(node, parent) ? TokenKind::sign : TokenKind::binary;
  if (is_one_of(text, {"=", "*", "/", "==", "!=", "<", ">", "<=", ">=", "&&", "||"}))
    return TokenKind::binary;
  if (!text.empty() && word_like(text.front())) return TokenKind::word;
  return TokenKind::other;
}

TokenKind hidden_token_kind(std::string_view text) {
  return !text.empty() && word_like(text.front()) ? TokenKind::word : TokenKind::other;
}

int spaces_between(TokenKind left, std::string_view left_text, TokenKind right, std::string_view right_text,
                   bool had_space) {
  int wanted;
  // The order of these branches decides the result. In `x = -1` the pair `=` and sign reaches the
  // binary branch and gets 1, while the sign and `1` stop earlier and get 0.
  if (right == TokenKind::comment || left == TokenKind::comment || left == TokenKind::kept ||
      right == TokenKind::kept || left == TokenKind::loose_sign || right == TokenKind::loose_sign)
    wanted = had_space ? 1 : 0;
  else if (left == TokenKind::comma && (right == TokenKind::comma || right == TokenKind::semicolon))
    wanted = had_space ? 1 : 0;  // empty fields: `sig, , , gamma_pdf`
  else if (right == TokenKind::comma || right == TokenKind::semicolon || right == TokenKind::close)
    wanted = 0;
  else if (left == TokenKind::open || left == TokenKind::sign || left == TokenKind::power ||
           right == TokenKind::power)
    wanted = 0;
  else if (left == TokenKind::binary || right == TokenKind::binary || left == TokenKind::comma ||
           left == TokenKind::semicolon || (left == TokenKind::close && right == TokenKind::word))
    wanted = 1;
  else
    wanted = had_space ? 1 : 0;
  // In `- -x` both tokens are signs, so the rules want 0, but closing the gap would give `--`; the
  // space stays. Without a written space the tokens already stood side by side, so none is added.
  if (wanted == 0 && had_space && would_merge(left_text, right_text)) wanted = 1;
  return wanted;
}

}  // namespace vorlane
