// The pass after the walk: names to declarations, changes of declarations in file order, and the
// equations that model_remove and model_replace take out.
#include <algorithm>

#include "builder.h"
#include "model_index.h"

namespace vorlane::index {
namespace {

bool is_model_local(Kind k) { return k == Kind::model_local || k == Kind::model_local_variable; }

// emplace leaves an existing entry alone, so by_name keeps the first declaration of each name, and
// every later one is judged against that first one.
void index_names(Index &index) {
  index.by_name.reserve(index.declarations.size());
  for (size_t i = 0; i < index.declarations.size(); ++i) {
    Declaration &d = index.declarations[i];
    auto [it, inserted] = index.by_name.emplace(d.name, static_cast<int32_t>(i));
    if (inserted) continue;
    const Declaration &first = index.declarations[it->second];
    // model_local_variable names what a "#" definition defines; one "#" per model block.
    bool defines_local =
        is_model_local(first.kind) && d.kind == Kind::model_local &&
        (first.kind == Kind::model_local_variable || first.statement_index != d.statement_index);
    // After "model_local_variable g;" a "# g" is no duplicate, nor is a "# g" in a different
    // statement from the first "# g"; a second `var g` is one.
    d.duplicate = !defines_local;
  }
}

bool has_tag(const Equation &e, const std::string &name, const std::string &value) {
  for (const Tag &t : e.tags)
    if (t.name == name && t.value == value) return true;
  return false;
}

// Takes out the earlier equations with one of the selection's tags, and records each tag with
// whether it matched one.
void apply(Index &index, const Selection &s) {
  // Each tag selects on its own, so an equation goes out if it matches one of them. A tag without
  // a recorded range gets an empty one.
  for (size_t i = 0; i < s.tags.size(); ++i) {
    const auto &[name, value] = s.tags[i];
    Selector selector{name, value, i < s.ranges.size() ? s.ranges[i] : Range{}, s.statement_index};
    for (Equation &e : index.equations) {
      // Only equations of earlier statements qualify: a model_replace at statement 5 can take out
      // those of statements 0 to 4, never the ones it brings itself.
      if (e.statement_index >= s.statement_index || !has_tag(e, name, value)) continue;
      e.removed = true;
      selector.matched = true;
    }
    index.selectors.push_back(std::move(selector));
  }
}

}  // namespace

// Uses must be resolved before the changes are applied, because a change finds its declaration
// through its use.
void resolve(Index &index, const std::vector<Selection> &selections) {
  index_names(index);
  for (Use &u : index.uses) {
    auto it = index.by_name.find(u.name);
    if (it != index.by_name.end()) u.declaration = it->second;
  }
  index.final_kinds.resize(index.declarations.size());
  index.removed_flags.assign(index.declarations.size(), false);
  for (size_t i = 0; i < index.declarations.size(); ++i) index.final_kinds[i] = index.declarations[i].kind;
  // With several change_type on one name the last in file order wins. Declaration::kind keeps the
  // declared kind, and changes to undeclared names have no effect.
  for (const KindChange &c : index.changes) {
    int32_t d = index.uses[c.use].declaration;
    if (d == kNone) continue;
    if (c.removed)
      index.removed_flags[d] = true;
    else
      index.final_kinds[d] = c.kind;
  }
  for (const Selection &s : selections) apply(index, s);
}

// The walk has to fill the index before resolve reads it; the host lines are read from the text
// alone.
Index build(TSNode root, std::string_view source) {
  Index index;
  std::vector<Selection> selections;
  walk(root, source, index, selections);
  resolve(index, selections);
  std::vector<HostLine> host_lines = find_host_lines(ts_node_language(root), source);
  index.host_values = read_host_values(source, host_lines);
  index.words_in_host_lines = read_host_words(source, host_lines);
  return index;
}

int32_t Index::declaration_of(std::string_view name) const {
  auto it = by_name.find(std::string(name));
  return it == by_name.end() ? kNone : it->second;
}

// Passing kNone throws std::out_of_range, as it does in removed().
Kind Index::final_kind(int32_t declaration) const { return final_kinds.at(declaration); }

bool Index::removed(int32_t declaration) const { return removed_flags.at(declaration); }

// Uses store the first declaration of their name, so the index of a later declaration of that name
// yields an empty list.
std::vector<uint32_t> Index::uses_of(int32_t declaration) const {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < uses.size(); ++i)
    if (uses[i].declaration == declaration) out.push_back(i);
  return out;
}

namespace {
// Needs items sorted by start. The end counts as inside, so a cursor just behind a name finds it:
// a name at [10, 13) answers to bytes 10 through 13. Where two names touch, the later one wins.
template <typename T>
int32_t find_at(const std::vector<T> &items, uint32_t byte) {
  // Items are in file order by their start: the last one starting at or before `byte`.
  auto it = std::upper_bound(items.begin(), items.end(), byte,
                             [](uint32_t b, const T &item) { return b < item.range.start_byte; });
  while (it != items.begin()) {
    --it;
    if (byte >= it->range.start_byte && byte <= it->range.end_byte)
      return static_cast<int32_t>(it - items.begin());
    if (it->range.end_byte < byte) break;
  }
  return kNone;
}
}  // namespace

int32_t declaration_at(const Index &index, uint32_t byte) { return find_at(index.declarations, byte); }
int32_t use_at(const Index &index, uint32_t byte) { return find_at(index.uses, byte); }

}  // namespace vorlane::index
