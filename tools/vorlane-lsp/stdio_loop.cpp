#include "stdio_loop.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "transport.h"

namespace vorlane::lsp {
namespace {

// Frames from the reader thread to the handling thread.
class FrameQueue {
 public:
  // The frames of one read arrive together: a request and the cancellation written right after it
  // are seen at once, so the cancellation is never behind the request it cancels.
  void push(std::vector<Frame> frames) {
    if (frames.empty()) return;
    std::lock_guard lock(mutex_);
    for (Frame &f : frames) frames_.push_back(std::move(f));
    ready_.notify_one();
  }
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ready_.notify_one();
  }
  // Ends the wait of take() without a frame: the server has work again (its checks have ended).
  void wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    ready_.notify_one();
  }
  // Everything queued; waits for at least one frame or a wake when `wait` (unless the input has
  // ended).
  std::deque<Frame> take(bool wait, bool &closed) {
    std::unique_lock lock(mutex_);
    if (wait) ready_.wait(lock, [&] { return !frames_.empty() || closed_ || woken_; });
    woken_ = false;
    closed = closed_;
    return std::exchange(frames_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Frame> frames_;
  bool closed_ = false, woken_ = false;
};

void read_frames(int fd, FrameQueue &queue) {
  FrameReader reader;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    reader.feed(std::string_view(buffer, static_cast<size_t>(n)));
    std::vector<Frame> frames;
    while (auto f = reader.next()) frames.push_back(std::move(*f));
    queue.push(std::move(frames));
  }
  queue.close();
}

void write_all(int fd, const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the client went away; the input's end will follow
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int run_stdio(const std::shared_ptr<const Grammars> &grammars, int in_fd, int out_fd) {
  FrameQueue queue;
  Server server(
      grammars,
      [&](const json &message) {
        write_all(out_fd, frame(message.dump(-1, ' ', false, json::error_handler_t::replace)));
      },
      [&](std::string_view text) { write_all(out_fd, frame(text)); }, [&queue] { queue.wake(); });
  std::thread reader(read_frames, in_fd, std::ref(queue));
  bool closed = false;
  while (!server.exited()) {
    for (Frame &f : queue.take(!server.has_pending(), closed)) {
      if (f.error.empty())
        server.receive(f.body);
      else
        server.frame_error(f.error);
    }
    if (!server.step() && closed) break;
  }
  int status = server.exited() ? server.exit_code() : 1;
  // The reader may still be blocked on input; the process ends without waiting for it.
  reader.detach();
  return status;
}

}  // namespace vorlane::lsp
