// A lexer over a byte string, enough to call a record's generated lexing functions directly (the
// record tests, and the keyword table that turns keyword tokens back into words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "tree_sitter/parser.h"

namespace vorlane {

inline void ignore_lexer_log(const TSLexer *, const char *, ...) {}

// Standard layout with the runtime's record first, so that the callbacks can get back from the
// record to the whole. The text must outlive the lexer.
struct StringLexer {
  TSLexer base;
  const char *input;
  size_t size;
  size_t position = 0;
  size_t token_start = 0;  // after the characters skipped before the token
  size_t token_end = 0;    // where mark_end last put the token's end

  explicit StringLexer(const std::string &text) : input(text.data()), size(text.size()) {
    base.advance = [](TSLexer *l, bool skip) {
      auto *self = reinterpret_cast<StringLexer *>(l);
      if (self->position < self->size) ++self->position;
      if (skip) self->token_start = self->position;
      self->sync();
    };
    base.mark_end = [](TSLexer *l) {
      auto *self = reinterpret_cast<StringLexer *>(l);
      self->token_end = self->position;
    };
    base.get_column = [](TSLexer *l) {
      return static_cast<uint32_t>(reinterpret_cast<StringLexer *>(l)->position);
    };
    base.is_at_included_range_start = [](const TSLexer *) { return false; };
    base.eof = [](const TSLexer *l) {
      auto *self = reinterpret_cast<const StringLexer *>(l);
      return self->position >= self->size;
    };
    base.log = ignore_lexer_log;
    base.result_symbol = 0;
    sync();
  }

  void sync() { base.lookahead = position < size ? static_cast<unsigned char>(input[position]) : 0; }
};
static_assert(std::is_standard_layout_v<StringLexer>);
static_assert(offsetof(StringLexer, base) == 0);

}  // namespace vorlane
