// The commands that decide what kind of model a file runs: the one home of these lists, and where
// in the file each first appears.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "model_index.h"

namespace vorlane::checks {

// The first statement of each type, read in one pass over the statements, and the first of the
// commands that solve, simulate or estimate the model (values set after it come too late for it)
// and of the stochastic ones (a shock is not known before it happens): their lists are in
// commands.cpp.
class FirstStatements {
 public:
  explicit FirstStatements(const index::Index &ix);
  std::optional<uint32_t> of(std::string_view type) const;
  // The first statement that solves the model, if any.
  std::optional<uint32_t> solving() const { return solving_; }
  // The first stochastic command, if any.
  std::optional<uint32_t> stochastic_command() const { return stochastic_command_; }
  // The first statement that makes the model stochastic: a stochastic command, varobs, or a
  // shocks block giving a shock a variance (stderr, var x = ...); none for a perfect-foresight file.
  std::optional<uint32_t> stochastic() const { return stochastic_; }

 private:
  std::unordered_map<std::string_view, uint32_t> first_;
  std::optional<uint32_t> solving_, stochastic_command_, stochastic_;
};

}  // namespace vorlane::checks
