// The inputs the formatter's tests run over: every example and every corpus input of a grammar, and
// the tokens of a text as the grammar reads them.
#pragma once

#include <string>
#include <vector>

namespace vorlane::testing {

struct NamedInput {
  std::string name;  // the file, and for a corpus case its title
  std::string text;
};

// The examples (examples/*.mod, or examples/macro/*.mod) and the corpus inputs of main/ (or macro/).
std::vector<NamedInput> format_inputs(bool macro);

// The tokens of `text` parsed with the model language (token_list).
std::vector<std::string> model_tokens(const std::string &text);

}  // namespace vorlane::testing
