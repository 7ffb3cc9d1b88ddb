// A macro error on its way out of the reader or the evaluator: where and why.
#pragma once

#include <cstdint>
#include <string>

namespace vorlane {

struct MacroError {
  uint32_t file;
  uint32_t byte;
  std::string message;
  // Filled by the innermost statement it passes through: the loop iterations and includes around
  // it, and the @#line in force.
  bool located = false;
  uint32_t context = 0;
  uint32_t line_shift = 0;
};

}  // namespace vorlane
