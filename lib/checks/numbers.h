// Numbers as the file writes them: literals, simple expressions of literals (+ - * / ^ and
// brackets), and parameters whose value is such an expression. Anything else is not known from the
// text, and the checks that need a number then say nothing.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "model_index.h"

namespace vorlane::checks {

class Numbers {
 public:
  explicit Numbers(const index::Index &ix);
  // The value of `text`, if it is known from the text.
  std::optional<double> value_of(std::string_view text) const;
  // The value of a parameter assigned a literal or a formula of literals.
  std::optional<double> parameter_value(std::string_view name) const;

 private:
  const index::Index &ix_;
  // The last assignment's text per parameter, read on the first parameter looked up.
  mutable std::unordered_map<std::string_view, std::string_view> parameter_text_;
  mutable bool read_ = false;
};

}  // namespace vorlane::checks
