// Host-language lines: the lines of a model file that belong to the language the model runs in
// (calls, command syntax, assignments of matrices, cells and strings, its control flow), which the
// model language has no statement for. They are recognised from the text and the grammar's words,
// and the model language is parsed over the text without them (model_parse.h).
//
// A host line stands only at the top level, at the start of a line, and never begins with a
// statement keyword. Its first word is followed by "(" (a call, an indexed left side), by ".", not
// making a dotted statement of the language (`opts.x = 1`), by "=" and a value the language has no
// expression for ("[", "{", a string, "@("), or by anything else on its line (`close
// all;`, `clc;`, a word of a command the language does not define). It runs to the end of its line,
// over "..." continuations, open brackets and `if`/`for`/`while`/`switch`/`try` blocks to their
// `end` (500 lines at most; one never closed is its first line). docs/host-lines.md says the same
// with examples.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace vorlane {

// One host-language line (or construct over several lines): bytes [start, end) of the text, from
// its first word to the end of its last line (the line end excluded).
struct HostLine {
  uint32_t start = 0;
  uint32_t end = 0;
  uint32_t word_end = 0;  // the end of its first word
};

// Lower-case words looked up in any case, by length and first letter: the recogniser asks for the
// first word of every statement.
class WordSet {
 public:
  void insert(std::string_view lower_word);
  bool contains(std::string_view word) const;

 private:
  std::vector<std::vector<std::string_view>> by_length_;
};

// The words of the model language the recogniser reads, from the grammar's tables.
class HostLineWords {
 public:
  explicit HostLineWords(const TSLanguage *language);
  // A statement keyword, other than a keyword that is a name there ("beta"): never the first word
  // of a host line.
  bool starts_statement(std::string_view word) const;
  // A statement keyword whose statement opens a block that runs to "end;" (model, shocks, ...).
  bool opens_block(std::string_view word) const;
  // A block whose body may not be empty and whose entries begin with a name: "end" right after
  // its header is the name of a first entry (estimated_params), not the end of the block.
  bool first_entry_may_be_end(std::string_view word) const;
  // A word that may follow "NAME." in a dotted statement of the language (prior, options).
  bool follows_dot(std::string_view word) const;

 private:
  WordSet statements_, blocks_, entry_named_end_, dotted_;
};

// The words of `language`, built once per language.
const HostLineWords &host_line_words(const TSLanguage *language);

// Whether a "'" right after the byte `before` closes an operand (a transpose, `x'`) rather than
// opening a host-language string.
bool is_transpose_after(char before);

// The host-language lines of `text` (the model language `language`), in text order. Linear in the
// text's size.
std::vector<HostLine> find_host_lines(const TSLanguage *language, std::string_view text);

// The warnings of host lines whose first word is a near miss of a statement keyword: the line
// parses as that statement once the word is replaced. "'stoch_simull' is not a statement of this
// language and is read as a host-language line; did you mean 'stoch_simul'?"
std::vector<Diagnostic> host_line_warnings(const TSLanguage *language, std::string_view text,
                                           const std::vector<HostLine> &lines);

}  // namespace vorlane
