#include "regions.h"

#include <algorithm>
#include <cstring>

#include "ts_handles.h"
#include "word_chars.h"

namespace vorlane {
namespace {

bool is_type(TSNode node, const char *type) { return std::strcmp(ts_node_type(node), type) == 0; }

ByteRange range_of(TSNode node) { return {ts_node_start_byte(node), ts_node_end_byte(node)}; }

// A block ends with `end ;` after a head ending with its own `;`: the children strictly between the
// two are its body. The keywords are hidden tokens, so `end` is the text before the last `;`.
// Nothing when `node` is no block.
struct Block {
  bool found = false;
  uint32_t body_start = 0, body_end = 0;
  std::vector<TSNode> body;
};

// Where the keyword `end` that `text` ends with (but for blanks) starts; npos when it does not end so.
// In a macro file's model layer, directive lines may stand before it.
size_t end_keyword_at(std::string_view text) {
  size_t last = text.find_last_not_of(" \t\r\n\f\v");  // the blanks of is_blank
  if (last == std::string_view::npos || last < 2) return std::string_view::npos;
  size_t first = last - 2;
  if (lower_case(text.substr(first, 3)) != "end" || (first > 0 && !is_blank(text[first - 1])))
    return std::string_view::npos;
  return first;
}

Block read_block(TSNode node, std::string_view text) {
  Block block;
  std::vector<TSNode> children;
  for_each_child(node, [&](TSNode child) {
    children.push_back(child);
    return true;
  });
  if (children.size() < 2 || !is_type(children.back(), ";")) return block;
  uint32_t before_end = children.size() >= 2 ? ts_node_end_byte(children[children.size() - 2]) : 0;
  uint32_t last = ts_node_start_byte(children.back());
  size_t end_at = end_keyword_at(text.substr(before_end, last - before_end));
  if (end_at == std::string_view::npos) return block;
  size_t head = 0;
  while (head + 1 < children.size() && !is_type(children[head], ";")) ++head;
  if (head + 1 >= children.size()) return block;
  block.found = true;
  block.body_start = ts_node_end_byte(children[head]);
  block.body_end = static_cast<uint32_t>(before_end + end_at);
  block.body.assign(children.begin() + head + 1, children.end() - 1);
  return block;
}

// The entries of a body: its named children, with the left-recursive lists they are built of
// opened (a list holds a shorter list of its own type and one more entry). Without recursion: a
// block may hold any number of entries. Not in order; the entry starts are sorted later.
void collect_entries(TSNode list, const char *list_type, std::vector<TSNode> &into) {
  std::vector<TSNode> lists{list};
  while (!lists.empty()) {
    TSNode node = lists.back();
    lists.pop_back();
    for_each_child(node, [&](TSNode child) {
      if (ts_node_is_named(child) && is_type(child, list_type))
        lists.push_back(child);
      else
        into.push_back(child);
      return true;
    });
  }
}

std::vector<TSNode> entries_of(const Block &block) {
  std::vector<TSNode> entries;
  for (TSNode child : block.body) {
    const char *type = ts_node_type(child);
    bool is_list = ts_node_is_named(child) && std::strstr(type, "_list") != nullptr;
    if (is_list)
      collect_entries(child, type, entries);
    else
      entries.push_back(child);
  }
  return entries;
}

// The smallest stretch holding each error of `node` that can be left alone: a block's entry when
// the error is inside one, else the whole of `node`.
void error_ranges(TSNode node, std::string_view text, std::vector<ByteRange> &into) {
  if (!ts_node_has_error(node)) return;
  TSNode inner = node;
  if (is_type(node, "statement") && ts_node_child_count(node) == 1) inner = ts_node_child(node, 0);
  Block block = read_block(inner, text);
  bool head_or_end_broken = !block.found || ts_node_is_error(inner) || ts_node_is_missing(inner);
  if (!head_or_end_broken) {
    for_each_child(inner, [&](TSNode child) {
      bool in_body =
          ts_node_start_byte(child) >= block.body_start && ts_node_end_byte(child) <= block.body_end;
      if (!in_body && ts_node_has_error(child)) head_or_end_broken = true;
      return true;
    });
  }
  if (head_or_end_broken) {
    into.push_back(range_of(node));
    return;
  }
  for (TSNode entry : entries_of(block)) {
    if (ts_node_has_error(entry)) into.push_back(range_of(entry));
  }
}

}  // namespace

std::vector<ByteRange> merge_ranges(std::vector<ByteRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](ByteRange a, ByteRange b) { return a.start < b.start; });
  std::vector<ByteRange> merged;
  for (ByteRange r : ranges) {
    if (!merged.empty() && r.start <= merged.back().end)
      merged.back().end = std::max(merged.back().end, r.end);
    else
      merged.push_back(r);
  }
  return merged;
}

TreeRegions read_regions(TSNode root, std::string_view text, std::vector<ByteRange> keep) {
  TreeRegions regions;
  // A file the parser could not read as statements at all is one error: left as it is.
  if (ts_node_is_error(root)) keep.push_back({0, static_cast<uint32_t>(text.size())});
  for_each_child(root, [&](TSNode statement) {
    regions.statements.push_back(range_of(statement));
    regions.entry_starts.push_back(ts_node_start_byte(statement));
    if (is_type(statement, "native_statement") || ts_node_is_error(statement) ||
        ts_node_is_missing(statement))
      keep.push_back(range_of(statement));
    else
      error_ranges(statement, text, keep);
    // Blocks are statements (the one child of a `statement`); none holds another.
    if (is_type(statement, "statement") && ts_node_child_count(statement) == 1) {
      Block block = read_block(ts_node_child(statement, 0), text);
      if (block.found) {
        regions.bodies.push_back({block.body_start, block.body_end});
        for (TSNode entry : entries_of(block)) regions.entry_starts.push_back(ts_node_start_byte(entry));
      }
    }
    return true;
  });
  std::sort(regions.bodies.begin(), regions.bodies.end(),
            [](ByteRange a, ByteRange b) { return a.start < b.start; });
  std::sort(regions.entry_starts.begin(), regions.entry_starts.end());
  regions.kept = merge_ranges(std::move(keep));
  return regions;
}

}  // namespace vorlane
