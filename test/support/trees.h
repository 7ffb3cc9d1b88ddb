// Helpers shared by the C++ tests: the languages, the example files, and tree dumps.
#pragma once

#include <tree_sitter/api.h>

#include <filesystem>
#include <string>
#include <vector>

extern "C" {
const TSLanguage *tree_sitter_vorlane(void);
const TSLanguage *tree_sitter_vorlane_macro(void);
}

namespace vorlane::testing {

struct Language {
  const char *name;
  const TSLanguage *(*entry)(void);
  const char *examples;  // folder of example files, relative to the source tree
};

// The model language with examples/*.mod, the macro language with examples/macro/*.mod.
const std::vector<Language> &languages();

std::string read_file(const std::filesystem::path &path);

// The example files of a language, sorted by name.
std::vector<std::filesystem::path> example_files(const Language &language);

TSTree *parse(const TSLanguage *language, const std::string &text, TSTree *old_tree = nullptr);

// Every node (named or not) with its symbol, byte range, points and error flags, one per line.
// Iterative, so that trees of any depth can be dumped.
std::string dump(TSNode root);

// The same, but each node's start is moved past the spaces and tabs it begins with, so that a
// token reported with its leading blanks and the same token with the blanks as padding compare equal.
std::string dump_ignoring_leading_blanks(TSNode root, const std::string &text);

}  // namespace vorlane::testing
