/*
 * Finds and reads the example files, parses text with a new parser for each call, and prints trees
 * as text that tests can compare. Both dump functions share one cursor walk, which counts the
 * depth by hand. The caller owns the tree that parse() returns.
 */
#include "trees.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vorlane::testing {

const std::vector<Language> &languages() {
  // Built once, so references to its elements keep their addresses and may be compared by address.
  static const std::vector<Language> all = {
      {"vorlane", tree_sitter_vorlane, "examples"},
      {"vorlane_macro", tree_sitter_vorlane_macro, "examples/macro"},
  };
  return all;
}

std::string read_file(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::filesystem::path> example_files(const Language &language) {
  std::vector<std::filesystem::path> files;
  for (const auto &entry :
       std::filesystem::directory_iterator(std::filesystem::path(VORLANE_SOURCE_DIR) / language.examples)) {
    if (entry.is_regular_file() && entry.path().extension() == ".mod") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

TSTree *parse(const TSLanguage *language, const std::string &text, TSTree *old_tree) {
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, language);
  TSTree *tree = ts_parser_parse_string(parser, old_tree, text.data(), static_cast<uint32_t>(text.size()));
  // A tree does not depend on the parser that made it, so the parser can go first.
  ts_parser_delete(parser);
  return tree;
}

namespace {

std::string dump_nodes(TSNode root, const std::string *text) {
  std::string out;
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  unsigned depth = 0;
  for (;;) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    TSPoint a = ts_node_start_point(node), b = ts_node_end_point(node);
    uint32_t start = ts_node_start_byte(node), end = ts_node_end_byte(node);
    // With text given, a token " y" at bytes 4-6 is printed as 5-6. Newlines are not skipped, so
    // the row stays right.
    while (text && start < end && ((*text)[start] == ' ' || (*text)[start] == '\t')) {
      ++start;
      ++a.column;
    }
    out += std::string(depth, ' ') + ts_node_type(node) + " " + std::to_string(start) + "-" +
           std::to_string(ts_node_end_byte(node)) + " [" + std::to_string(a.row) + "," +
           std::to_string(a.column) + "]-[" + std::to_string(b.row) + "," + std::to_string(b.column) + "]" +
           (ts_node_is_missing(node) ? " MISSING" : "") + (ts_node_has_error(node) ? " E" : "") + "\n";
    if (ts_tree_cursor_goto_first_child(&cursor)) {
      ++depth;
      continue;
    }
    // Climbs until some ancestor has a next sibling; failing to find a parent means the walk is
    // back at the root and complete.
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        ts_tree_cursor_delete(&cursor);
        return out;
      }
      --depth;
    }
  }
}

}  // namespace

std::string dump(TSNode root) { return dump_nodes(root, nullptr); }

std::string dump_ignoring_leading_blanks(TSNode root, const std::string &text) {
  return dump_nodes(root, &text);
}

}  // namespace vorlane::testing
