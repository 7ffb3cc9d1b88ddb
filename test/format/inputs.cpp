/*
 * Gathers formatter test inputs from two sources: whole example files, and the source part of each
 * grammar corpus case. The corpus reader walks a file line by line through three states, and the
 * cases follow the examples in one list. Token lists come from a separate parse with the model
 * language.
 */
#include "format/inputs.h"

#include <algorithm>

#include "support/trees.h"
#include "tokens.h"
#include "ts_handles.h"

namespace vorlane::testing {
namespace {

namespace fs = std::filesystem;

bool rule_of(const std::string &line, char c) {
  return line.size() >= 3 && line.find_first_not_of(c) == std::string::npos;
}

// The input of each case of a corpus file: after its title between two lines of `=`, up to the line
// of `-` before the expected tree.
void add_corpus_cases(const fs::path &file, std::vector<NamedInput> &into) {
  std::string text = read_file(file);
  enum { outside, title, input } state = outside;
  std::string name, body;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    size_t end = lf == std::string::npos ? text.size() : lf + 1;
    // Rules are matched without the line ending, while the body keeps it. On a blank line the
    // search gives `npos`, and adding 1 wraps to 0, so `bare` is empty.
    std::string line = text.substr(start, end - start),
                bare = line.substr(0, line.find_last_not_of("\r\n") + 1);
    start = end;
    if (state == outside && rule_of(bare, '=')) {
      state = title, name.clear();
    } else if (state == title) {
      if (rule_of(bare, '='))
        state = input, body.clear();
      else
        name += bare;
    } else if (state == input) {
      if (rule_of(bare, '-')) {
        into.push_back({file.filename().string() + ": " + name, body});
        // The expected tree is skipped until the next line of `=`.
        state = outside;
      } else {
        body += line;
      }
    }
  }
}

}  // namespace

std::vector<NamedInput> format_inputs(bool macro) {
  std::vector<NamedInput> inputs;
  for (const fs::path &path : example_files(languages()[macro ? 1 : 0]))
    inputs.push_back({path.string(), read_file(path)});
  fs::path corpus = fs::path(VORLANE_SOURCE_DIR) / (macro ? "macro" : "main") / "test" / "corpus";
  std::vector<fs::path> files;
  for (const auto &entry : fs::directory_iterator(corpus)) files.push_back(entry.path());
  // Directory order is unspecified, so sorting keeps runs alike.
  std::sort(files.begin(), files.end());
  for (const fs::path &file : files) add_corpus_cases(file, inputs);
  return inputs;
}

std::vector<std::string> model_tokens(const std::string &text) {
  // Nodes point into the tree, so the handle must outlive the token walk.
  TreeHandle tree(parse(tree_sitter_vorlane(), text));
  return token_list(ts_tree_root_node(tree.get()), text);
}

}  // namespace vorlane::testing
