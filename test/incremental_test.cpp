// Incremental parsing must give the tree a fresh parse gives, after any edit: random edits at
// random places and at token boundaries, in files with LF and with CRLF line ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/trees.h"
#include "text_edit.h"
#include "ts_handles.h"

namespace {

using namespace vorlane::testing;

std::string with_crlf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Byte offsets where a token starts or ends.
std::vector<uint32_t> token_boundaries(TSNode root) {
  std::vector<uint32_t> bounds;
  vorlane::for_each_node(root, [&](TSNode node) {
    if (ts_node_child_count(node) > 0) return true;
    bounds.push_back(ts_node_start_byte(node));
    bounds.push_back(ts_node_end_byte(node));
    return false;
  });
  return bounds;
}

struct Editor {
  std::mt19937 random;
  std::string snippets;  // text to insert is cut from the file itself, so it is plausible

  uint32_t below(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, static_cast<uint32_t>(n - 1))(random);
  }

  // The start of a random line of `text` (or its end).
  uint32_t line_start(const std::string &text) {
    uint32_t at = below(text.size() + 1);
    while (at > 0 && text[at - 1] != '\n') --at;
    return at;
  }
  uint32_t line_end(const std::string &text, uint32_t start) {
    size_t end = text.find('\n', start);
    return end == std::string::npos ? static_cast<uint32_t>(text.size()) : static_cast<uint32_t>(end + 1);
  }

  // Picks one edit of `text`: half of them replace a few bytes at a random place or at a token
  // boundary with a piece of the file (mostly breaking the syntax), the others move whole lines
  // or white space about (mostly keeping it), so that both kinds of tree are reparsed.
  void choose(const std::string &text, const std::vector<uint32_t> &bounds, uint32_t &start,
              uint32_t &removed, std::string &inserted) {
    uint32_t size = static_cast<uint32_t>(text.size());
    switch (below(6)) {
      case 0:
      case 1:
      case 2:
        start = (below(2) == 0 && !bounds.empty()) ? bounds[below(bounds.size())] : below(size + 1);
        removed = std::min<uint32_t>(below(3) == 0 ? 0 : below(12), size - start);
        if (below(3) != 0 && !snippets.empty())
          inserted = snippets.substr(below(snippets.size()), 1 + below(15));
        return;
      case 3: {  // duplicate a line
        uint32_t from = line_start(snippets);
        inserted = snippets.substr(from, line_end(snippets, from) - from);
        start = line_start(text);
        return;
      }
      case 4:  // delete a line
        start = line_start(text);
        removed = line_end(text, start) - start;
        return;
      default:  // white space at a token boundary
        start = bounds.empty() ? 0 : bounds[below(bounds.size())];
        inserted = below(2) == 0 ? " " : "\n";
        return;
    }
  }

  // Applies one edit to `text` and returns its description for ts_tree_edit.
  TSInputEdit edit(std::string &text, const std::vector<uint32_t> &bounds) {
    uint32_t start = 0, removed = 0;
    std::string inserted;
    choose(text, bounds, start, removed, inserted);
    return vorlane::replace_text(text, start, removed, inserted);
  }
};

// Replays `edit` backwards: what it inserted is removed and what it removed comes back.
TSInputEdit inverse(const TSInputEdit &e) {
  return {e.start_byte, e.new_end_byte, e.old_end_byte, e.start_point, e.new_end_point, e.old_end_point};
}

struct Tally {
  int exact = 0;      // edits after which the incremental tree was compared node by node
  int erroneous = 0;  // edits that left a syntax error (compared less strictly, see below)
  int mismatched = 0;
  int blank_padding = 0;  // macro trees compared with leading blanks set aside
};

// Reparses `tree` incrementally after `e` turned the text into `text`, and checks the result
// against a fresh parse. Error recovery may settle on other ERROR nodes when it starts from an old
// tree (the runtime's recovery is not history-free), so for erroneous text the two must agree that
// there is an error and cover the same text; for error-free text they must be the same tree.
//
// One allowance, for the macro language: in a conditional's body the runtime may reuse an "@#"
// that was lexed where blanks are skipped (as in directive mode) in a text-mode position, where
// "@#" takes in the blanks before it. The tree is the same but for whether those blanks belong to
// the "@#" or lie before it, so macro trees are compared with leading blanks set aside.
TSTree *reparse_and_check(const TSLanguage *lang, TSTree *tree, const TSInputEdit &e, const std::string &text,
                          const std::string &what, Tally &tally) {
  ts_tree_edit(tree, &e);
  TSTree *incremental = parse(lang, text, tree);
  TSTree *fresh = parse(lang, text);
  TSNode a = ts_tree_root_node(incremental), b = ts_tree_root_node(fresh);
  if (!ts_node_has_error(b)) {
    ++tally.exact;
    std::string da = dump(a), db = dump(b);
    if (da != db && lang == tree_sitter_vorlane_macro()) {
      ++tally.blank_padding;
      da = dump_ignoring_leading_blanks(a, text);
      db = dump_ignoring_leading_blanks(b, text);
    }
    if (da != db) {
      ++tally.mismatched;
      size_t at = 0;
      while (at < da.size() && at < db.size() && da[at] == db[at]) ++at;
      size_t line = da.rfind('\n', at);
      line = line == std::string::npos ? 0 : line + 1;
      ADD_FAILURE() << what << ": edit at byte " << e.start_byte << " (" << e.old_end_byte - e.start_byte
                    << " bytes replaced by " << e.new_end_byte - e.start_byte
                    << ") gives another tree incrementally; first difference:\n  incremental: "
                    << da.substr(line, da.find('\n', line) - line)
                    << "\n  fresh:       " << db.substr(line, db.find('\n', line) - line);
    }
  } else {
    ++tally.erroneous;
    EXPECT_TRUE(ts_node_has_error(a)) << what << ": edit at byte " << e.start_byte;
    EXPECT_EQ(ts_node_end_byte(a), ts_node_end_byte(b)) << what;
  }
  ts_tree_delete(tree);
  ts_tree_delete(fresh);
  return incremental;
}

// Applies `edits` random edits one after the other, reparsing after each, then undoes them all in
// reverse order: the tree must come back to the original one exactly.
void check_edits(const Language &language, const std::string &name, const std::string &original, int edits,
                 unsigned seed, Tally &tally) {
  const TSLanguage *lang = language.entry();
  const std::string what = std::string(language.name) + " " + name;
  Editor editor{std::mt19937(seed), original};
  std::string text = original;
  TSTree *tree = parse(lang, text);
  // Compared as reparse_and_check compares macro trees (see there).
  auto comparable = [&](TSTree *t) {
    TSNode root = ts_tree_root_node(t);
    return lang == tree_sitter_vorlane_macro() ? dump_ignoring_leading_blanks(root, original) : dump(root);
  };
  const std::string original_dump = comparable(tree);
  std::vector<std::pair<TSInputEdit, std::string>> undo;  // each edit with the text before it
  for (int i = 0; i < edits; ++i) {
    std::string before = text;
    TSInputEdit e = editor.edit(text, token_boundaries(ts_tree_root_node(tree)));
    undo.emplace_back(e, before);
    tree = reparse_and_check(lang, tree, e, text, what, tally);
  }
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
    tree = reparse_and_check(lang, tree, inverse(it->first), it->second, what + " (undo)", tally);
  }
  EXPECT_EQ(comparable(tree), original_dump) << what << ": undoing every edit";
  ts_tree_delete(tree);
}

// One edit at a time on the intact file, each undone again: the typing and fixing of an editor.
void check_single_edits(const Language &language, const std::string &name, const std::string &original,
                        int edits, unsigned seed, Tally &tally) {
  const TSLanguage *lang = language.entry();
  const std::string what = std::string(language.name) + " " + name;
  Editor editor{std::mt19937(seed), original};
  TSTree *tree = parse(lang, original);
  const std::vector<uint32_t> bounds = token_boundaries(ts_tree_root_node(tree));
  for (int i = 0; i < edits; ++i) {
    std::string text = original;
    TSInputEdit e = editor.edit(text, bounds);
    tree = reparse_and_check(lang, tree, e, text, what, tally);
    tree = reparse_and_check(lang, tree, inverse(e), original, what + " (undo)", tally);
  }
  ts_tree_delete(tree);
}

TEST(Incremental, SingleEditsAndTheirUndoGiveTheFreshTree) {
  unsigned seed = 1000;
  Tally tally;
  for (const Language &language : languages()) {
    for (const auto &file : example_files(language)) {
      std::string text = read_file(file);
      check_single_edits(language, file.filename().string(), text, 150, seed++, tally);
      check_single_edits(language, file.filename().string() + " (CRLF)", with_crlf(text), 150, seed++, tally);
    }
  }
  std::printf(
      "single edits checked: %d against an identical fresh tree (%d differed; %d macro trees compared "
      "without leading blanks),"
      " %d erroneous\n",
      tally.exact, tally.mismatched, tally.blank_padding, tally.erroneous);
  EXPECT_GT(tally.exact, 4000);
}

TEST(Incremental, RandomEditsGiveTheFreshTree) {
  unsigned seed = 1;
  Tally tally;
  for (const Language &language : languages()) {
    for (const auto &file : example_files(language)) {
      std::string text = read_file(file);
      for (int round = 0; round < 4; ++round) {
        check_edits(language, file.filename().string(), text, 40, seed++, tally);
        check_edits(language, file.filename().string() + " (CRLF)", with_crlf(text), 40, seed++, tally);
      }
    }
  }
  std::printf(
      "incremental reparses checked: %d against an identical fresh tree (%d differed; %d macro trees compared"
      " without leading blanks), %d erroneous\n",
      tally.exact, tally.mismatched, tally.blank_padding, tally.erroneous);
}

}  // namespace
