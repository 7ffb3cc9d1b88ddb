/*
 * Writes the text to a temporary file, gives it the old mode, flushes it and only then renames it
 * over the target. Every failure before the rename leaves the target alone and removes the
 * temporary file.
 */
#include "write_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vorlane {

std::optional<std::string> write_in_place(const std::string &path, std::string_view text) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path, ec);  // a link is written through
  if (ec) return ec.message();
  // It must be in the target's own folder, since rename does not work across file systems.
  std::string temp =
      (target.parent_path() / ("." + target.filename().string() + ".vorlane-format-XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) return std::string("cannot create a file beside it: ") + std::strerror(errno);
  auto fail = [&](const char *what) -> std::optional<std::string> {
    // The message is built first because close and unlink may change errno.
    std::string message = std::string(what) + ": " + std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return message;
  };
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write");
    written += static_cast<size_t>(n);
  }
  // mkstemp creates the file readable and writable by its owner only, so the mode has to be set
  // explicitly.
  if (fchmod(fd, info.st_mode & 07777) != 0) return fail("cannot keep the file's mode");
  if (fsync(fd) != 0) return fail("cannot write");
  // fail would close the descriptor a second time, so this path cleans up by itself.
  if (close(fd) != 0) {
    unlink(temp.c_str());
    return std::string("cannot write: ") + std::strerror(errno);
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    std::string message = std::string("cannot replace it: ") + std::strerror(errno);
    unlink(temp.c_str());
    return message;
  }
  return std::nullopt;
}

}  // namespace vorlane
