// Reading one input whole, from a file or from standard input.
#pragma once

#include <optional>
#include <string>

namespace vorlane {

struct Input {
  std::string text;
  std::optional<std::string> error;  // why the input could not be read
};

// Reads `path` ("-" for standard input), ended with a line end (end_with_line_end). Only regular files are
// read: a directory, a FIFO or a device is refused with a message, so that the command never blocks or reads
// without end.
Input read_input(const std::string &path);

// Ends `text` with a line end when it has none, so that a directive or comment on the last line
// ends as on any other line; every byte before keeps its position.
void end_with_line_end(std::string &text);

}  // namespace vorlane
