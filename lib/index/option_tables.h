// The options whose values are names, read from the grammar at build time (gen_option_tables.cpp).
#pragma once

#include <string_view>
#include <vector>

namespace vorlane::index {

// Options whose value is a list of names (irf_shocks = (e u), namendo = (:), ...): node types.
const std::vector<std::string_view> &options_naming_lists();
// Options whose value is one name, of a variable or of some other object (model_name = m, ...).
const std::vector<std::string_view> &options_naming_one();
// Options whose value is an expression (planner_discount = beta, ...).
const std::vector<std::string_view> &options_with_expressions();
// Statements whose own rule holds a list of names (stoch_simul y c;, osr_params a b;): node types.
const std::vector<std::string_view> &statements_naming_lists();

}  // namespace vorlane::index
