// Reading one input whole, from a file or from standard input.
#pragma once

#include <optional>
#include <string>

namespace vorlane {

struct Input {
  std::string text;
  std::optional<std::string> error;  // why the input could not be read
};

// Reads `path` ("-" for standard input). Only regular files are read: a directory, a FIFO or a
// device is refused with a message, so that the command never blocks or reads without end.
Input read_input(const std::string &path);

}  // namespace vorlane
