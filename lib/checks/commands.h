// The commands that decide what kind of model a file runs: the one home of these lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model_index.h"

namespace vorlane::checks {

// Commands that solve, simulate or estimate the model: values set after the first of them come
// too late for it.
bool solves_the_model(std::string_view statement);

// Commands of a stochastic model (a shock is not known before it happens).
bool is_stochastic(std::string_view statement);

// The first statement of the file that solves the model, if any.
std::optional<uint32_t> first_solving_statement(const index::Index &ix);

// The first statement that makes the model stochastic: a stochastic command, varobs, or a shocks
// block giving a shock a variance (stderr, var x = ...); none for a perfect-foresight-only file.
std::optional<uint32_t> first_stochastic_statement(const index::Index &ix);

}  // namespace vorlane::checks
