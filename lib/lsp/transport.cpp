/*
 * Turns a byte stream into frames and wraps bodies for sending. Bytes given to feed() collect in
 * one buffer, and next() takes one frame at a time from start_ on, returning nothing once it needs
 * more input. Between calls, body_length_ remembers a header whose body is incomplete, and
 * dropping_ how much of an oversized body is still to arrive. A bad header or length comes back as
 * a Frame with an error, and reading resumes behind it.
 */
#include "transport.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vorlane::lsp {
namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The Content-Length of a header block (without its blank line), or nothing if it has none or more
// than one, or one that is not a plain decimal number.
std::optional<size_t> content_length(std::string_view header) {
  std::optional<size_t> length;
  while (!header.empty()) {
    size_t eol = header.find("\r\n");
    std::string_view line = header.substr(0, eol);
    header = eol == std::string_view::npos ? std::string_view() : header.substr(eol + 2);
    size_t colon = line.find(':');
    // One line without a colon rejects the whole block, even after a good length; other named
    // fields are passed over.
    if (colon == std::string_view::npos) return std::nullopt;
    if (!equals_ignoring_case(trim(line.substr(0, colon)), "content-length")) continue;
    std::string_view value = trim(line.substr(colon + 1));
    size_t n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars reports overflow through ec and stops at the first non-digit, so "12x" fails the
    // end test. A length that is already set means a second field.
    if (ec != std::errc() || end != value.data() + value.size() || value.empty() || length)
      return std::nullopt;
    length = n;
  }
  return length;
}

}  // namespace

void FrameReader::feed(std::string_view bytes) {
  // With 10 bytes to drop and 4 fed, 6 remain and nothing is buffered.
  if (dropping_ > 0) {
    size_t n = std::min(dropping_, bytes.size());
    dropping_ -= n;
    bytes.remove_prefix(n);
  }
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<Frame> FrameReader::header_error(size_t drop, std::string message) {
  start_ += drop;
  return Frame{{}, std::move(message)};
}

std::optional<Frame> FrameReader::next() {
  if (dropping_ > 0) return std::nullopt;
  std::string_view rest = std::string_view(buffer_).substr(start_);
  if (!body_length_) {
    size_t blank = rest.find("\r\n\r\n");
    if (blank == std::string_view::npos) {
      if (rest.size() <= kMaxHeader) return std::nullopt;
      return header_error(rest.size(), "a frame header longer than " + std::to_string(kMaxHeader) +
                                           " bytes without a blank line; dropped");
    }
    std::optional<size_t> length = content_length(rest.substr(0, blank));
    if (!length) return header_error(blank + 4, "a frame header without one valid Content-Length; dropped");
    start_ += blank + 4;
    // With a limit of 100, a length of 150 and 40 bytes buffered, those 40 are skipped and
    // dropping_ becomes 110.
    if (*length > max_body_) {
      size_t have = std::min(*length, buffer_.size() - start_);
      start_ += have;
      dropping_ = *length - have;
      return Frame{{},
                   "a frame of " + std::to_string(*length) + " bytes, more than the limit of " +
                       std::to_string(max_body_) + "; dropped"};
    }
    body_length_ = *length;
    rest = std::string_view(buffer_).substr(start_);
  }
  if (rest.size() < *body_length_) return std::nullopt;
  // The body is copied out because the erase below invalidates views into the buffer.
  Frame f{std::string(rest.substr(0, *body_length_)), {}};
  start_ += *body_length_;
  body_length_.reset();
  // Keep the buffer from growing with what was read already.
  if (start_ > (1u << 20) && start_ * 2 > buffer_.size()) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return f;
}

std::string frame(std::string_view body) {
  std::string out = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  out.append(body);
  return out;
}

}  // namespace vorlane::lsp
