#include "names.h"

#include <algorithm>

namespace vorlane::lsp {
namespace {

NameKind kind_of(index::Kind k) {
  switch (k) {
    case index::Kind::endogenous: return NameKind::endogenous;
    case index::Kind::exogenous: return NameKind::exogenous;
    case index::Kind::exogenous_deterministic: return NameKind::exogenous_deterministic;
    case index::Kind::parameter: return NameKind::parameter;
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
    case NameKind::other: break;
  }
  return "name";
}

ModelNameIndex::ModelNameIndex(TSNode root, std::string_view text) : index_(index::build(root, text)) {
  for (size_t i = 0; i < index_.declarations.size(); ++i) {
    const index::Declaration &d = index_.declarations[i];
    occurrences_.push_back({d.range.start_byte, d.range.end_byte, true});
    if (d.duplicate) continue;
    NameKind kind = kind_of(index_.final_kind(static_cast<int32_t>(i)));
    declarations_.push_back({d.name, kind, d.range.start_byte, d.range.end_byte, d.statement.start_byte,
                             d.statement.end_byte, d.tex_name, d.long_name});
  }
  for (size_t i = 0; i < declarations_.size(); ++i) by_name_.emplace(declarations_[i].name, i);
  for (const index::Use &u : index_.uses)
    occurrences_.push_back({u.range.start_byte, u.range.end_byte, false});
  std::sort(occurrences_.begin(), occurrences_.end(),
            [](const NameUse &a, const NameUse &b) { return a.start < b.start; });
  for (const NameUse &o : occurrences_) names_.push_back(text.substr(o.start, o.end - o.start));
}

const Declaration *ModelNameIndex::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : &declarations_[it->second];
}

std::vector<NameUse> ModelNameIndex::uses(std::string_view name) const {
  std::vector<NameUse> out;
  for (size_t i = 0; i < occurrences_.size(); ++i)
    if (names_[i] == name) out.push_back(occurrences_[i]);
  return out;
}

NameUse ModelNameIndex::name_at(uint32_t at) const {
  auto it = std::upper_bound(occurrences_.begin(), occurrences_.end(), at,
                             [](uint32_t byte, const NameUse &u) { return byte < u.start; });
  if (it == occurrences_.begin()) return {0, 0, false};
  --it;
  if (at <= it->end) return *it;
  return {0, 0, false};
}

}  // namespace vorlane::lsp
