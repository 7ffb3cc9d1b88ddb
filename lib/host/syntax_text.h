// The text around a syntax error, read as a user reads it: the window of a broken statement that is
// parsed again, the tokens before and after a byte, a statement's first word.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "word_chars.h"

namespace vorlane {

// The text of a broken statement as parsed again: its pieces (a block's opening line and the
// broken entry, or the whole statement) with the first token after it.
class Window {
 public:
  void add(std::string_view source, uint32_t start, uint32_t end) {
    pieces_.push_back({start, static_cast<uint32_t>(text_.size())});
    text_.append(source.substr(start, end - start));
    last_end_ = end;
  }
  const std::string &text() const { return text_; }
  uint32_t source_end() const { return last_end_; }
  // The source offset of window offset `at`; at a seam, `earlier` picks the end of the first piece.
  uint32_t to_source(uint32_t at, bool earlier) const {
    for (size_t i = pieces_.size(); i-- > 0;) {
      uint32_t piece_end =
          i + 1 < pieces_.size() ? pieces_[i + 1].window : static_cast<uint32_t>(text_.size());
      if (at > pieces_[i].window || (at == pieces_[i].window && (!earlier || i == 0)))
        return pieces_[i].source + std::min(at, piece_end) - pieces_[i].window;
    }
    return pieces_.empty() ? 0 : pieces_[0].source;
  }

 private:
  struct Piece {
    uint32_t source, window;
  };
  std::vector<Piece> pieces_;
  std::string text_;
  uint32_t last_end_ = 0;
};

// The end of the token that starts after `byte` (blanks skipped, and with `model_comments` the
// model language's comments too, which the parser skips as well): a word, or one character.
uint32_t next_token_end(std::string_view source, uint32_t byte, bool model_comments = false);

// Where the last token before `byte` ends once the blanks and model comments ("% ...", "// ...",
// "/* ... */") that end at `byte` are passed over (not before `floor`): a message placed "after" a
// token is placed after real text, never inside a comment.
uint32_t end_before_comments(std::string_view source, uint32_t byte, uint32_t floor);

// The token that ends at `byte` (blanks before it skipped; not before `floor`), as a user reads it:
// a word or number, "@#", a quoted string, or one character.
std::string_view token_before(std::string_view source, uint32_t byte, uint32_t floor);

// The first word of a statement ("stoch_simul", "x.prior"), or of a directive with its "@#"
// ("@#if"), in lower case.
std::string command_of(std::string_view source, uint32_t start);

}  // namespace vorlane
