/*
 * Turns the semantic index of a parsed model into sorted lists that answer which name stands at a
 * byte, what kind it has and where it is declared or used. The constructor does the main work: it
 * takes each declaration and use through the optional mapper, then files it under the document or
 * under an included file. The lookups afterwards read only those lists, so they still work once
 * the index is dropped. Occurrences and their names sit in parallel vectors, where one position
 * describes the same occurrence in both.
 */
#include "names.h"

#include <algorithm>
#include <unordered_set>

namespace vorlane::lsp {
namespace {

NameKind kind_of(index::Kind k) {
  switch (k) {
    case index::Kind::endogenous: return NameKind::endogenous;
    case index::Kind::exogenous: return NameKind::exogenous;
    case index::Kind::exogenous_deterministic: return NameKind::exogenous_deterministic;
    case index::Kind::parameter: return NameKind::parameter;
    // Log trends and plain trends share one kind here, as do the two model-local kinds, so callers
    // cannot tell them apart.
    case index::Kind::trend:
    case index::Kind::log_trend: return NameKind::trend;
    case index::Kind::model_local_variable:
    case index::Kind::model_local: return NameKind::local;
    default: return NameKind::other;
  }
}

}  // namespace

const char *describe(NameKind kind) {
  switch (kind) {
    case NameKind::endogenous: return "endogenous variable";
    case NameKind::exogenous: return "exogenous variable";
    case NameKind::exogenous_deterministic: return "deterministic exogenous variable";
    case NameKind::parameter: return "parameter";
    case NameKind::trend: return "trend variable";
    case NameKind::local: return "model-local variable";
    // Leaves the switch for the general word below, so the result is never null.
    case NameKind::other: break;
  }
  return "name";
}

bool declares_names(std::string_view statement) {
  return statement == "var" || statement == "varexo" || statement == "varexo_det" ||
         statement == "parameters" || statement == "trend_var" || statement == "log_trend_var" ||
         statement == "model_local_variable";
}

ModelNameIndex::ModelNameIndex(TSNode root, std::string_view text, SourceMapper mapper)
    : index_(index::build(root, text)), mapper_(std::move(mapper)) {
  // Keeps a name beside its range so that the sort below moves both together.
  struct Occurrence {
    NameUse use;
    std::string name;
  };
  std::vector<Occurrence> found;
  // An occurrence in the document; false when it lies in another file (kept apart) or nowhere.
  auto add = [&](const index::Range &r, const std::string &name, bool declaration) {
    if (!mapper_) {
      found.push_back({{r.start_byte, r.end_byte, declaration}, name});
      return true;
    }
    SourceRange at = mapper_(r.start_byte, r.end_byte);
    if (!at.found) return false;
    NameUse use{at.start, at.end, declaration, at.interpolated};
    if (at.file == 0) {
      found.push_back({use, name});
      return true;
    }
    included_.push_back({at.file, use});
    included_names_.push_back(name);
    return false;
  };
  for (size_t i = 0; i < index_.declarations.size(); ++i) {
    const index::Declaration &d = index_.declarations[i];
    NameKind kind = kind_of(index_.final_kind(static_cast<int32_t>(i)));
    // add() returns false both for a name in another file and for one with no place; only growth
    // of included_ tells the two apart.
    size_t included_before = included_.size();
    bool here = add(d.range, d.name, true);
    // A repeated declaration stays listed as an occurrence but adds no Declaration and leaves the
    // recorded kind alone.
    if (d.duplicate) continue;
    // Recorded before the branch on place, so names declared in included files have a kind too.
    kinds_.emplace(d.name, kind);
    if (!here) {
      Declaration other{d.name, kind, 0, 0, 0, 0, d.tex_name, d.long_name, 0, false};
      if (included_.size() > included_before) {
        const IncludedUse &at = included_.back();
        other.file = at.file, other.positioned = true;
        other.start = other.statement_start = at.use.start;
        other.end = other.statement_end = at.use.end;
      }
      elsewhere_.push_back(std::move(other));
      continue;
    }
    const NameUse &u = found.back().use;
    uint32_t statement_start = d.statement.start_byte, statement_end = d.statement.end_byte;
    // A statement may not map to the document even though its name does; the name's own range then
    // stands in for it.
    if (!to_document(statement_start, statement_end)) statement_start = u.start, statement_end = u.end;
    declarations_.push_back(
        {d.name, kind, u.start, u.end, statement_start, statement_end, d.tex_name, d.long_name});
  }
  // Waits until declarations_ has stopped growing: the keys are views of its strings, which a
  // reallocation could move.
  for (size_t i = 0; i < declarations_.size(); ++i) by_name_.emplace(declarations_[i].name, i);
  for (const index::Use &u : index_.uses) add(u.range, u.name, false);
  // Declarations were added before uses, so the binary searches need this sort. Being stable, it
  // keeps names made at one place in the order they were added, declarations first.
  std::stable_sort(found.begin(), found.end(),
                   [](const Occurrence &a, const Occurrence &b) { return a.use.start < b.use.start; });
  for (Occurrence &o : found) {
    occurrences_.push_back(o.use);
    names_.push_back(std::move(o.name));
  }
}

const Declaration *declaration_of(const NameIndex &names, std::string_view name) {
  if (const Declaration *d = names.find(name)) return d;
  for (const Declaration &d : names.declared_elsewhere())
    if (d.name == name) return &d;
  return nullptr;
}

// Both arguments stay untouched on failure, which lets the constructor fall back on its own
// values.
bool ModelNameIndex::to_document(uint32_t &start, uint32_t &end) const {
  if (!mapper_) return true;
  SourceRange r = mapper_(start, end);
  if (!r.found || r.file != 0) return false;
  start = r.start, end = r.end;
  return true;
}

const Declaration *ModelNameIndex::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : &declarations_[it->second];
}

std::vector<NameUse> ModelNameIndex::uses(const std::vector<std::string> &names) const {
  // The views borrow from the caller's strings and last only for this call.
  std::unordered_set<std::string_view> wanted(names.begin(), names.end());
  std::vector<NameUse> out;
  for (size_t i = 0; i < occurrences_.size(); ++i)
    if (wanted.count(names_[i])) out.push_back(occurrences_[i]);
  return out;
}

std::vector<IncludedUse> ModelNameIndex::included_uses(const std::vector<std::string> &names) const {
  std::unordered_set<std::string_view> wanted(names.begin(), names.end());
  std::vector<IncludedUse> out;
  for (size_t i = 0; i < included_.size(); ++i)
    if (wanted.count(included_names_[i])) out.push_back(included_[i]);
  return out;
}

std::optional<NameKind> ModelNameIndex::kind_at(uint32_t at) const {
  // Only an exact start matches: for a name at bytes 4 to 6, byte 5 gives nothing. Among
  // occurrences sharing a start, the first decides.
  auto it = std::lower_bound(occurrences_.begin(), occurrences_.end(), at,
                             [](const NameUse &u, uint32_t byte) { return u.start < byte; });
  if (it == occurrences_.end() || it->start != at) return std::nullopt;
  auto kind = kinds_.find(names_[it - occurrences_.begin()]);
  if (kind == kinds_.end()) return std::nullopt;
  return kind->second;
}

NameUse ModelNameIndex::name_at(uint32_t at) const {
  // Finds the last occurrence starting at or before the byte. The end counts as inside: with names
  // at 4 to 6 and 10 to 12, byte 6 gives the first and byte 8 gives none.
  auto it = std::upper_bound(occurrences_.begin(), occurrences_.end(), at,
                             [](uint32_t byte, const NameUse &u) { return byte < u.start; });
  if (it == occurrences_.begin()) return {0, 0, false};
  --it;
  if (at <= it->end) return *it;
  return {0, 0, false};
}

std::vector<std::string> ModelNameIndex::names_at(uint32_t at) const {
  NameUse use = name_at(at);
  std::vector<std::string> out;
  // An empty range means no name was found, unless it is marked interpolated, since such a use can
  // be empty and still carry names.
  if (use.start == use.end && !use.interpolated) return out;
  // The occurrences of one place of the document (a loop's iterations) lie side by side.
  auto first = std::lower_bound(occurrences_.begin(), occurrences_.end(), use.start,
                                [](const NameUse &u, uint32_t byte) { return u.start < byte; });
  for (auto it = first; it != occurrences_.end() && it->start == use.start; ++it) {
    const std::string &name = names_[static_cast<size_t>(it - occurrences_.begin())];
    // Keeps first-seen order: y1, y2, y1 gives y1, y2.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  return out;
}

}  // namespace vorlane::lsp
