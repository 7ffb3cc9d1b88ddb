/*
 * Reads a whole input into memory through POSIX calls and reports a failed call as a message in
 * the result. A path is opened, checked through its descriptor and then read to its end; standard
 * input goes straight to the reading loop.
 */
#include "input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorlane {
namespace {

// Appends until read() returns 0 and gives nullopt on success; after an error the bytes already
// read stay in `into`.
std::optional<std::string> read_all(int fd, std::string &into) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return std::nullopt;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string(std::strerror(errno));
    }
    into.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

bool lacks_directive_line_end(std::string_view text) {
  size_t last_line = text.rfind('\n');
  // For "a\n@#x" the search starts at 2 and finds the directive; for "@#x\n" it starts at the
  // text's end and finds none.
  return text.find("@#", last_line == std::string_view::npos ? 0 : last_line + 1) != std::string_view::npos;
}

void end_directive_line(std::string &text) {
  if (lacks_directive_line_end(text)) text += '\n';
}

Input read_input(const std::string &path) {
  Input input;
  if (path == "-") {
    input.error = read_all(STDIN_FILENO, input.text);
    return input;
  }
  // O_NONBLOCK keeps open() from waiting on a FIFO without a writer; fstat then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    input.error = std::strerror(errno);
    return input;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    input.error = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    input.error = "is a directory";
  } else if (!S_ISREG(info.st_mode)) {
    input.error = "not a regular file";
  } else {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    input.text.reserve(static_cast<size_t>(info.st_size));
    input.error = read_all(fd, input.text);
  }
  ::close(fd);
  return input;
}

}  // namespace vorlane
