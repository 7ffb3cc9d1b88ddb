#include "paint.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <unordered_map>
#include <unordered_set>

namespace vorlane {
namespace {

// The text predicates of highlight queries: #eq?, #match?, #any-of? and their #not- forms.
// Compiled #match? patterns by string id: compiling one costs more than matching it.
struct RegexCache {
  // Looking up an absent id with [] creates an empty regex, so the set below records which entries
  // hold their pattern. String ids have meaning only within one query; paint() makes a new cache
  // for each call.
  std::unordered_map<uint32_t, std::regex> regexes;
  std::unordered_set<uint32_t> compiled;
};

// Works through the predicates of the match's pattern, all of which must hold: the runtime only
// stores them and leaves their evaluation to the caller.
bool predicates_hold(const TSQuery *query, const TSQueryMatch &match, std::string_view source,
                     RegexCache &cache) {
  auto &regexes = cache.regexes;
  auto &compiled = cache.compiled;
  uint32_t steps_count = 0;
  const TSQueryPredicateStep *steps =
      ts_query_predicates_for_pattern(query, match.pattern_index, &steps_count);
  // The first node captured under the id speaks for it. A capture that took no part in the match,
  // such as an optional one, gives empty text.
  auto text_of = [&](uint32_t capture_id) -> std::string_view {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      if (match.captures[i].index == capture_id) {
        TSNode n = match.captures[i].node;
        return source.substr(ts_node_start_byte(n), ts_node_end_byte(n) - ts_node_start_byte(n));
      }
    }
    return {};
  };
  auto string_of = [&](uint32_t id) {
    uint32_t length = 0;
    const char *s = ts_query_string_value_for_id(query, id, &length);
    return std::string_view(s, length);
  };
  // A predicate is a row of steps closed by a Done step: (#eq? @a "x") is String, Capture, String,
  // Done, so with i at 0 end becomes 3 and the next predicate starts at 4.
  for (uint32_t i = 0; i < steps_count;) {
    uint32_t end = i;
    while (end < steps_count && steps[end].type != TSQueryPredicateStepTypeDone) ++end;
    if (end > i + 1 && steps[i].type == TSQueryPredicateStepTypeString &&
        steps[i + 1].type == TSQueryPredicateStepTypeCapture) {
      std::string_view op = string_of(steps[i].value_id);
      std::string_view subject = text_of(steps[i + 1].value_id);
      bool negate = op.rfind("not-", 0) == 0;
      std::string_view base = negate ? op.substr(4) : op;
      // An operator that none of the branches below takes leaves this true.
      bool holds = true;
      if (base == "eq?" && end == i + 3) {
        std::string_view other = steps[i + 2].type == TSQueryPredicateStepTypeCapture
                                     ? text_of(steps[i + 2].value_id)
                                     : string_of(steps[i + 2].value_id);
        holds = subject == other;
      } else if (base == "match?" && end == i + 3) {
        std::regex &pattern = regexes[steps[i + 2].value_id];
        if (!compiled.count(steps[i + 2].value_id)) {
          pattern = std::regex(std::string(string_of(steps[i + 2].value_id)));
          compiled.insert(steps[i + 2].value_id);
        }
        // An anchored pattern is tried at the start only, instead of at every byte of a long node.
        auto flags = string_of(steps[i + 2].value_id).starts_with("^")
                         ? std::regex_constants::match_continuous
                         : std::regex_constants::match_default;
        holds = std::regex_search(subject.begin(), subject.end(), pattern, flags);
      } else if (base == "any-of?") {
        holds = false;
        for (uint32_t k = i + 2; k < end; ++k) holds = holds || subject == string_of(steps[k].value_id);
      }
      // Equal values mean failure. For two equal texts, "eq?" has holds true and negate false and
      // goes on, while "not-eq?" has both true and rejects the match.
      if (holds == negate) return false;
    }
    i = end + 1;
  }
  return true;
}

struct Paint {
  uint32_t start, end, pattern;
  int klass;  // index into the class names
};

// Text spanned by a node but by none of its children: its hidden keyword tokens, in the nodes that
// overlap bytes [from, to). One cursor walks the tree; each node's gaps are closed as it is left.
void keyword_gaps(TSNode root, std::string_view source, uint32_t from, uint32_t to, std::vector<Paint> &out,
                  int keyword_class) {
  auto gap = [&](uint32_t a, uint32_t b) {
    while (a < b && std::isspace(static_cast<unsigned char>(source[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(source[b - 1]))) --b;
    if (a < b) out.push_back({a, b, UINT32_MAX, keyword_class});
  };
  struct Open {
    bool painted;  // a named node with children, not an error
    uint32_t at;   // the end of its children so far
  };
  std::vector<Open> open;  // the nodes from the root down to the cursor's
  Cursor cursor(root);
  TSTreeCursor *c = cursor.get();
  auto enter = [&](TSNode node) {
    uint32_t start = ts_node_start_byte(node);
    if (!open.empty() && open.back().painted) {
      gap(open.back().at, start);
      open.back().at = std::max(open.back().at, ts_node_end_byte(node));
    }
    bool inside = ts_node_end_byte(node) > from && start < to;
    open.push_back(
        {inside && ts_node_is_named(node) && !ts_node_is_error(node) && ts_node_child_count(node) > 0,
         start});
    return inside;
  };
  auto leave = [&](TSNode node) {
    if (open.back().painted) gap(open.back().at, ts_node_end_byte(node));
    open.pop_back();
  };
  // The root's children before `from` are skipped at once (a file has tens of thousands) but the
  // one before it, whose end is where the root's next gap starts; the walk ends at the first child
  // past `to`.
  auto first_child = [&](bool at_root) {
    if (!at_root) return ts_tree_cursor_goto_first_child(c);
    if (ts_tree_cursor_goto_first_child_for_byte(c, from) < 0) return false;
    ts_tree_cursor_goto_previous_sibling(c);
    return true;
  };
  for (bool down = enter(root);;) {
    if (down && first_child(open.size() == 1)) {
      down = enter(ts_tree_cursor_current_node(c));
      continue;
    }
    for (;;) {
      leave(ts_tree_cursor_current_node(c));
      if (ts_tree_cursor_goto_next_sibling(c)) {
        if (open.size() > 1 || ts_node_start_byte(ts_tree_cursor_current_node(c)) < to) break;
        ts_tree_cursor_goto_parent(c);
      }
      if (!ts_tree_cursor_goto_parent(c)) return;
    }
    down = enter(ts_tree_cursor_current_node(c));
  }
}

}  // namespace

Painter::Painter(const TSLanguage *language, std::string_view query_source) {
  uint32_t error_offset = 0;
  TSQueryError error_type = TSQueryErrorNone;
  query_.reset(ts_query_new(language, query_source.data(), static_cast<uint32_t>(query_source.size()),
                            &error_offset, &error_type));
  if (!query_) {
    error_ = "the highlights query does not compile (error " + std::to_string(error_type) + " at byte " +
             std::to_string(error_offset) + ")";
    return;
  }
  // Names are stored in the order of their ids, so a capture's id is also its index in captures_.
  for (uint32_t i = 0; i < ts_query_capture_count(query_.get()); ++i) {
    uint32_t length = 0;
    const char *name = ts_query_capture_name_for_id(query_.get(), i, &length);
    captures_.emplace_back(name, length);
  }
  // Takes the index after the query's last capture, even if the query has a "keyword" capture of
  // its own; paint() relies on it being the last entry.
  captures_.push_back("keyword");
}

std::vector<PaintRun> Painter::paint(TSNode root, std::string_view source, uint32_t from, uint32_t to) const {
  if (!query_) return {};
  to = std::min<uint32_t>(to, static_cast<uint32_t>(source.size()));
  if (from >= to) return {};
  RegexCache regexes;
  std::vector<Paint> paints;
  QueryCursorHandle cursor(ts_query_cursor_new());
  ts_query_cursor_set_byte_range(cursor.get(), from, to);
  ts_query_cursor_exec(cursor.get(), query_.get(), root);
  TSQueryMatch match;
  while (ts_query_cursor_next_match(cursor.get(), &match)) {
    if (!predicates_hold(query_.get(), match, source, regexes)) continue;
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      const TSQueryCapture &capture = match.captures[i];
      uint32_t length = 0;
      const char *name = ts_query_capture_name_for_id(query_.get(), capture.index, &length);
      if (length > 0 && name[0] == '_') continue;  // helper captures for predicates only
      paints.push_back({ts_node_start_byte(capture.node), ts_node_end_byte(capture.node), match.pattern_index,
                        static_cast<int>(capture.index)});
    }
  }
  std::vector<Paint> keywords;
  keyword_gaps(root, source, from, to, keywords, static_cast<int>(captures_.size() - 1));

  // Paint wide stretches first, so that narrower (inner) ones end up on top; for the same stretch
  // the earlier pattern goes last and wins.
  std::sort(paints.begin(), paints.end(), [](const Paint &a, const Paint &b) {
    if (a.end - a.start != b.end - b.start) return a.end - a.start > b.end - b.start;
    return a.pattern > b.pattern;
  });
  // A capture named "none" paints nothing and keeps wider captures off its text: the text of a
  // syntax error that no pattern captures is not the statement's around it.
  const auto none_at = std::find(captures_.begin(), captures_.end() - 1, "none");
  const int none = none_at == captures_.end() - 1 ? -1 : static_cast<int>(none_at - captures_.begin());
  // The capture of each byte of [from, to).
  std::vector<int> paint_of(to - from, -1);
  auto fill = [&](const Paint &p, bool under) {
    const int klass = p.klass == none ? -1 : p.klass;
    for (uint32_t i = std::max(p.start, from); i < p.end && i < to; ++i)
      if (!under || paint_of[i - from] < 0) paint_of[i - from] = klass;
  };
  for (const Paint &p : paints) fill(p, false);
  for (const Paint &p : keywords) fill(p, true);

  std::vector<PaintRun> runs;
  for (size_t i = 0; i < paint_of.size();) {
    size_t j = i;
    while (j < paint_of.size() && paint_of[j] == paint_of[i]) ++j;
    if (paint_of[i] >= 0)
      runs.push_back({static_cast<uint32_t>(from + i), static_cast<uint32_t>(from + j), paint_of[i]});
    i = j;
  }
  return runs;
}

}  // namespace vorlane
