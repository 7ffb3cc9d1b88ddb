// Reading one input whole, from a file or from standard input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

struct Input {
  std::string text;
  std::optional<std::string> error;  // why the input could not be read
};

// Reads `path` ("-" for standard input). Only regular files are read: a directory, a FIFO or a
// device is refused with a message, so that the command never blocks or reads without end.
Input read_input(const std::string &path);

// Whether the last line of `text` holds a directive ("@#") and no line end: a directive ends at
// its line end, so such a text is read as if it had one.
bool lacks_directive_line_end(std::string_view text);
// Adds that line end; every byte before keeps its position.
void end_directive_line(std::string &text);

}  // namespace vorlane
