// The server's checks run on a thread of their own while its own thread handles changes and
// requests: run under ThreadSanitizer by scripts/test (the tests named Threads.*), with changes,
// completion, and a macro file whose expansion reads another open document.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

#include "server.h"

namespace vorlane::lsp {
namespace {

json notify(const std::string &method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json opened(const std::string &uri, const std::string &text) {
  return notify(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", text}}}});
}

json changed(const std::string &uri, int version, int line, int from, int to, const std::string &text) {
  json range = {{"start", {{"line", line}, {"character", from}}},
                {"end", {{"line", line}, {"character", to}}}};
  return notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                           {"contentChanges", {{{"range", range}, {"text", text}}}}});
}

TEST(Threads, ChangesAndRequestsWhileTheChecksRun) {
  std::string error;
  auto grammars = load_grammars(error);
  ASSERT_TRUE(grammars) << error;
  std::vector<json> sent;
  std::atomic<int> wakes = 0;
  Server server(
      grammars, [&](const json &m) { sent.push_back(m); }, {}, [&] { ++wakes; });
  // A model of a few hundred lines (its checks take long enough to overlap the next change), with
  // one name that is not declared; and a macro file that includes it.
  std::string model;
  for (int k = 0; k < 60; ++k) {
    std::string n = std::to_string(k);
    model +=
        "var y" + n + " c" + n + ";\nvarexo e" + n + ";\nparameters a" + n + ";\na" + n + " = 0.5;\nmodel;\n";
    model += "  y" + n + " = a" + n + " * y" + n + "(-1) + e" + n + ";\n  c" + n + " = y" + n + ";\nend;\n";
  }
  model += "model;\n  y0 = zz;\nend;\n";
  const std::string model_uri = "file:///t/m.mod", macro_uri = "file:///t/user.mod";
  server.receive(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
  server.receive(opened(model_uri, model).dump());
  server.receive(
      opened(macro_uri, "@#include \"m.mod\"\n@#define n = 2\nstoch_simul(order = @{n}) y1;\n").dump());
  std::map<std::string, int> versions = {{model_uri, 1}, {macro_uri, 1}};
  for (int i = 0; i < 120; ++i) {
    // A blank typed at a line's start, and taken away again by the next change.
    bool model_change = (i / 2) % 3 != 2;
    const std::string &uri = model_change ? model_uri : macro_uri;
    int line = model_change ? (i / 2 * 7) % 400 : 2;
    server.receive(changed(uri, ++versions[uri], line, 0, i % 2, i % 2 ? "" : " ").dump());
    if (i % 10 == 9)
      server.receive(json{
          {"jsonrpc", "2.0"},
          {"id", 100 + i},
          {"method", "textDocument/completion"},
          {"params", {{"textDocument", {{"uri", model_uri}}}, {"position", {{"line", 5}, {"character", 2}}}}}}
                         .dump());
    // Whatever can be done now; the checks started go on running while the next change arrives.
    while (server.step()) {
    }
  }
  server.drain();
  std::map<std::string, int> last;  // the version of each document's last publication
  const json *final_model = nullptr;
  for (const json &m : sent) {
    if (m.value("method", "") != "textDocument/publishDiagnostics") continue;
    std::string uri = m["params"]["uri"];
    int version = m["params"]["version"];
    EXPECT_GE(version, last[uri]) << "published " << uri << " version " << version << " after " << last[uri];
    last[uri] = version;
    if (uri == model_uri) final_model = &m;
  }
  EXPECT_GT(wakes.load(), 0);  // the checks ran on their thread and said so
  EXPECT_EQ(last[model_uri], versions[model_uri]);
  EXPECT_EQ(last[macro_uri], versions[macro_uri]);
  ASSERT_TRUE(final_model);
  const json &diagnostics = (*final_model)["params"]["diagnostics"];
  bool undeclared = false;
  for (const json &d : diagnostics) undeclared = undeclared || d.value("code", "") == "undeclared-name";
  EXPECT_TRUE(undeclared) << diagnostics;
}

}  // namespace
}  // namespace vorlane::lsp
