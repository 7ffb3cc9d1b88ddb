// A macro error on its way out of the reader or the evaluator: where and why.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
  // Notes at other places of the same file, before those of the context: the opening of a block
  // that has no end.
  std::vector<std::pair<uint32_t, std::string>> notes = {};  // (byte, message)
};

}  // namespace vorlane
