// Framing: frames cut from a byte stream however it arrives, malformed headers and oversized
// bodies reported without losing the frames after them.
#include "transport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane::lsp {
namespace {

// Feeds `bytes` in pieces of `piece` bytes and collects what comes out ("!" before an error).
std::vector<std::string> frames_of(const std::string &bytes, size_t piece, size_t max_body = 1000) {
  // A new reader for every call, so no buffered bytes or error state carry over from one case or
  // piece size to the next.
  FrameReader reader(max_body);
  std::vector<std::string> out;
  for (size_t i = 0; i < bytes.size(); i += piece) {
    // The last piece may be short, since substr stops at the end. One feed can complete several
    // frames, so the reader is emptied before the next piece.
    reader.feed(std::string_view(bytes).substr(i, piece));
    while (auto f = reader.next()) out.push_back(f->error.empty() ? f->body : "!" + f->error);
  }
  return out;
}

TEST(Transport, FramesComeOutWhateverThePieces) {
  std::string bytes = frame("{\"a\":1}") + "content-length:  2\r\nContent-Type: x\r\n\r\n[]" + frame("");
  // A piece of 1 splits every header and body between feeds, while 1000 delivers all three frames
  // in a single feed.
  for (size_t piece : {1, 2, 7, 1000}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(frames_of(bytes, piece), (std::vector<std::string>{"{\"a\":1}", "[]", ""}));
  }
}

TEST(Transport, MalformedHeadersAreReportedAndSkipped) {
  struct Case {
    std::string header;
  } cases[] = {{"Content-Length: x2\r\n\r\n"},
               {"Content-Length: -1\r\n\r\n"},
               {"Content-Type: a\r\n\r\n"},
               {"no colon here\r\n\r\n"},
               {"Content-Length: 1\r\nContent-Length: 1\r\n\r\n"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.header);
    // Exactly two results show that the bad header gave one error and that reading picked up again
    // at the first byte of the good frame.
    std::vector<std::string> out = frames_of(c.header + frame("{}"), 3);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0][0], '!');
    EXPECT_EQ(out[1], "{}");
  }
}

TEST(Transport, OversizedBodiesAreDroppedAsTheyArrive) {
  std::string big(5000, 'x');
  // The body of 5000 bytes exceeds the default limit of 1000 and spans many pieces of 64, so the
  // reader must keep discarding across feeds.
  std::vector<std::string> out = frames_of("Content-Length: 5000\r\n\r\n" + big + frame("{}"), 64);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].find("more than the limit"), std::string::npos);
  EXPECT_EQ(out[1], "{}");
}

TEST(Transport, AHeaderWithoutEndIsBounded) {
  FrameReader reader;
  std::string junk(FrameReader::kMaxHeader + 10, 'h');
  reader.feed(junk);
  auto f = reader.next();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->error.empty());
  EXPECT_EQ(reader.buffered(), 0u);
}

}  // namespace
}  // namespace vorlane::lsp
