// A macro error on its way out of the reader or the evaluator: where and why.
#pragma once

#include <cstdint>
#include <string>

namespace vorlane {

struct MacroError {
  uint32_t file;
  uint32_t byte;
  std::string message;
};

}  // namespace vorlane
