// The base protocol's framing: "Content-Length: N\r\n\r\n" and N bytes of JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlane::lsp {

struct Frame {
  std::string body;
  std::string error;  // set (and body empty) when the bytes were not a well-formed frame
};

// Cuts a byte stream into frames. Bytes come in pieces of any size; a malformed header is
// reported and skipped up to its blank line, and a body longer than the limit is reported and
// dropped as it arrives, so that no input makes the reader hold more than the limit.
class FrameReader {
 public:
  static constexpr size_t kDefaultMaxBody = 64u << 20;
  static constexpr size_t kMaxHeader = 8u << 10;

  explicit FrameReader(size_t max_body = kDefaultMaxBody) : max_body_(max_body) {}
  void feed(std::string_view bytes);
  // The next frame, or nothing until more bytes arrive.
  std::optional<Frame> next();
  // Bytes received but not yet part of a returned frame.
  size_t buffered() const { return buffer_.size() - start_; }

 private:
  std::optional<Frame> header_error(size_t drop, std::string message);
  std::string buffer_;
  size_t start_ = 0;                   // where the unread bytes begin
  size_t dropping_ = 0;                // bytes of an oversized body still to drop
  std::optional<size_t> body_length_;  // set between a header and its body
  size_t max_body_;
};

// The frame around `body`.
std::string frame(std::string_view body);

}  // namespace vorlane::lsp
