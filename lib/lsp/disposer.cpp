#include "disposer.h"

#include <algorithm>

namespace vorlane::lsp {

void Disposer::add(nlohmann::json value) {
  values_.push_back(std::move(value));
  if (values_.size() > kBound) values_.clear();
}

// A container is taken apart from its end, `budget` members at a time: its containers go onto the
// stack, the rest are freed in place. (The library's own release of a large array first moves all
// its members onto a stack of its own, in one go.)
void Disposer::release_some(size_t budget) {
  std::vector<nlohmann::json> opened;
  while (budget > 0 && !values_.empty()) {
    nlohmann::json &v = values_.back();
    if (!v.is_structured() || v.empty()) {
      values_.pop_back();
      --budget;
      continue;
    }
    if (v.is_array()) {
      auto &members = v.get_ref<nlohmann::json::array_t &>();
      size_t k = std::min(members.size(), budget);
      auto first = members.end() - static_cast<std::ptrdiff_t>(k);
      for (auto it = first; it != members.end(); ++it)
        if (it->is_structured()) opened.push_back(std::move(*it));
      members.erase(first, members.end());
      budget -= k;
    } else {
      auto &members = v.get_ref<nlohmann::json::object_t &>();
      for (auto &[key, member] : members)
        if (member.is_structured()) opened.push_back(std::move(member));
      budget -= std::min(budget, members.size());
      values_.pop_back();
    }
    for (nlohmann::json &m : opened) values_.push_back(std::move(m));
    opened.clear();
  }
  if (values_.empty()) values_.shrink_to_fit();
}

}  // namespace vorlane::lsp
