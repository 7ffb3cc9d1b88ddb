// Silencing comments: a check is silenced on one line by a comment on that line,
//   y = x;  // vorlane: ignore undeclared-name
// or on the next line by one on the line before,
//   % vorlane: ignore-next-line unused-declaration, parameter-without-value
// in any comment style of the file ("//", "%", "/* ... */", and so in macro files too). Without
// names, every check is silenced there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlane::checks {

class Silences {
 public:
  explicit Silences(std::string_view text);
  // Whether `check` is silenced on 0-based line `row`.
  bool silenced(uint32_t row, std::string_view check) const;
  bool empty() const { return lines_.empty(); }

 private:
  std::unordered_map<uint32_t, std::vector<std::string>> lines_;  // row -> names; empty: every check
};

}  // namespace vorlane::checks
