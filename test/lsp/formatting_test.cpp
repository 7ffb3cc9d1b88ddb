// textDocument/formatting and rangeFormatting: the edits the server sends, applied to the document
// as a client applies them, give the formatter's text (what vorlane-format prints), on every example.
#include <gtest/gtest.h>

#include <filesystem>

#include "format.h"
#include "positions.h"
#include "server.h"
#include "support/trees.h"

namespace vorlane::lsp {
namespace {

// Applies protocol text edits (UTF-16 positions, apart) to `text`, from the last to the first.
std::string apply_edits(std::string text, const json &edits) {
  // Protocol edits all refer to the document as it was before any of them, so every position is
  // turned into a byte offset against this one line index before the text changes.
  LineIndex lines(text);
  std::vector<std::tuple<uint32_t, uint32_t, std::string>> bytes;
  for (const json &e : edits) {
    auto at = [&](const json &p) {
      return byte_of(text, lines, {p["line"].get<uint32_t>(), p["character"].get<uint32_t>()},
                     PositionEncoding::utf16);
    };
    bytes.emplace_back(at(e["range"]["start"]), at(e["range"]["end"]), e["newText"].get<std::string>());
  }
  // Going from the highest start down keeps the remaining offsets valid: with edits at bytes 3 and
  // 20, replacing at 20 first does not move byte 3.
  std::sort(bytes.begin(), bytes.end(), [](auto &a, auto &b) { return std::get<0>(a) > std::get<0>(b); });
  for (auto &[start, end, inserted] : bytes) text.replace(start, end - start, inserted);
  return text;
}

// Runs a server inside the test process: each message it emits lands in sent, and send picks the
// reply out of it. The constructor goes through the initialize handshake, so a test can open
// documents and make requests at once.
class FormattingTest : public ::testing::Test {
 protected:
  FormattingTest() {
    std::string error;
    server = std::make_unique<Server>(load_grammars(error), [this](const json &m) { sent.push_back(m); });
    send({{"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
    send({{"method", "initialized"}, {"params", json::object()}});
  }
  json send(json message) {
    message["jsonrpc"] = "2.0";
    // Clearing first means only messages caused by this call are searched, so a request id may be
    // used again, as the loop over the examples does with 2.
    sent.clear();
    server->receive(message.dump());
    server->drain();
    // Notifications from the server have no id and are passed over.
    for (const json &m : sent)
      if (m.contains("id") && message.contains("id") && m["id"] == message["id"]) return m;
    // A notification gets no reply and ends here, as does a request left unanswered;
    // contains("result") is false on this null, so the caller's assertion fails and prints it.
    return nullptr;
  }
  void open(const std::string &uri, const std::string &text) {
    send({{"method", "textDocument/didOpen"},
          {"params",
           {{"textDocument", {{"uri", uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", text}}}}}});
  }
  std::unique_ptr<Server> server;
  std::vector<json> sent;
};

TEST_F(FormattingTest, EditsAppliedGiveTheFormattedTextOfEveryExample) {
  for (const auto &language : testing::languages()) {
    for (const std::filesystem::path &path : testing::example_files(language)) {
      SCOPED_TRACE(path.string());
      std::string text = testing::read_file(path), uri = "file://" + path.string();
      open(uri, text);
      json reply =
          send({{"id", 2},
                {"method", "textDocument/formatting"},
                {"params",
                 {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 2}, {"insertSpaces", true}}}}}});
      ASSERT_TRUE(reply.contains("result")) << reply.dump();
      // The expected text comes from calling the formatter directly with its default options.
      std::string expected = format_source(text, {}).text;
      EXPECT_EQ(apply_edits(text, reply["result"]), expected);
      // An example that is already formatted gets only the equality check above.
      if (expected != text) {
        EXPECT_LT(reply["result"].size() * 1, text.size());
        // New text may hold nothing but white space; an empty one, a pure deletion, passes too,
        // since the search then finds nothing.
        for (const json &e : reply["result"])
          EXPECT_EQ(e["newText"].get<std::string>().find_first_not_of(" \t\r\n"), std::string::npos)
              << "an edit of more than white space: " << e.dump();
      }
    }
  }
}

TEST_F(FormattingTest, RangeFormattingTouchesOnlyTheStatementsInTheRange) {
  const std::string text = "var  y;\nmodel;\ny=1;\nend;\nvarexo  e;\n", uri = "file:///tmp/range.mod";
  open(uri, text);
  // Lines count from 0, so this covers "y=1;" and stops at the start of "end;". The double spaces
  // in the var and varexo lines lie outside and must survive.
  json range = {{"start", {{"line", 2}, {"character", 0}}}, {"end", {{"line", 3}, {"character", 0}}}};
  json reply =
      send({{"id", 3},
            {"method", "textDocument/rangeFormatting"},
            {"params", {{"textDocument", {{"uri", uri}}}, {"range", range}, {"options", json::object()}}}});
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  EXPECT_EQ(apply_edits(text, reply["result"]), "var  y;\nmodel;\n  y = 1;\nend;\nvarexo  e;\n");
  EXPECT_EQ(reply["result"].size(), 3u);  // the indentation and the two runs around `=`
}

TEST_F(FormattingTest, TheServerOffersFormatting) {
  std::string error;
  // The fixture's server has already answered initialize, and that reply was cleared by the next
  // send. A new server is started so that its capabilities can be read.
  server = std::make_unique<Server>(load_grammars(error), [this](const json &m) { sent.push_back(m); });
  json reply = send({{"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
  EXPECT_EQ(reply["result"]["capabilities"]["documentFormattingProvider"], true);
  EXPECT_EQ(reply["result"]["capabilities"]["documentRangeFormattingProvider"], true);
}

}  // namespace
}  // namespace vorlane::lsp
