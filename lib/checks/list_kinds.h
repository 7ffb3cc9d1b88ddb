// Which kind of name each list of names wants: the options whose value is a list of names and the
// statements that end in one. The grammar gives their shape only; this reviewed table gives the
// kind, and a test holds it to the grammar's lists (option_tables.h), a row for each.
#pragma once

#include <string_view>
#include <vector>

#include "model_index.h"

namespace vorlane::checks {

enum class Wants : uint8_t {
  endogenous,  // var
  exogenous,   // varexo or varexo_det
  parameter,   // parameters
  variable,    // any of var, varexo, varexo_det, trend_var, log_trend_var
  any,         // any declared name (or the statement's own check decides)
};

struct ListKind {
  std::string_view owner;  // the option's or statement's node type: "o_irf_shocks", "stoch_simul"
  std::string_view label;  // as messages name it: "irf_shocks", "stoch_simul"
  Wants wants;
};

const std::vector<ListKind> &list_kinds();
const ListKind *list_kind(std::string_view owner);  // nullptr when the table has no row
bool accepts(Wants wants, index::Kind kind);
std::string_view wanted_name(Wants wants);  // "endogenous variables", ...

}  // namespace vorlane::checks
