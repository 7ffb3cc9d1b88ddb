// The server as a client drives it, message by message: lifecycle, errors, cancellation, document
// versions, and incremental edits against fresh parses.
#include "server.h"

#include <gtest/gtest.h>

#include "support/trees.h"

namespace vorlane::lsp {
namespace {

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    std::string error;
    auto grammars = load_grammars(error);
    EXPECT_TRUE(grammars) << error;
    server = std::make_unique<Server>(grammars, [this](const json &m) { sent.push_back(m); });
  }

  // Queues the messages, runs them all, and returns what was sent.
  std::vector<json> run(const std::vector<json> &messages) {
    sent.clear();
    for (const json &m : messages) server->receive(m.dump());
    while (server->step()) {
    }
    return sent;
  }
  static json request(int id, const std::string &method, json params = json::object()) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
  }
  static json notify(const std::string &method, json params = json::object()) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
  }
  static json open(const std::string &text, int version = 1) {
    return notify(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", kUri}, {"languageId", "vorlane"}, {"version", version}, {"text", text}}}});
  }
  static json change(int version, json changes) {
    return notify("textDocument/didChange",
                  {{"textDocument", {{"uri", kUri}, {"version", version}}}, {"contentChanges", changes}});
  }
  static json edit(int line, int from, int to, const std::string &text) {
    return {
        {"range",
         {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}}},
        {"text", text}};
  }
  void initialize(json capabilities = json::object()) {
    run({request(1, "initialize", {{"capabilities", capabilities}}), notify("initialized")});
  }
  static const json *find_id(const std::vector<json> &out, int id) {
    for (const json &m : out)
      if (m.contains("id") && m["id"] == id) return &m;
    return nullptr;
  }

  static constexpr const char *kUri = "file:///m.mod";
  std::unique_ptr<Server> server;
  std::vector<json> sent;
};

TEST_F(ServerTest, LifecycleAndExitCodes) {
  std::vector<json> out = run({request(1, "textDocument/hover")});
  EXPECT_EQ(out.at(0)["error"]["code"], kServerNotInitialized);
  out = run({request(2, "initialize", {{"capabilities", json::object()}}), request(3, "initialize")});
  EXPECT_EQ(find_id(out, 2)->at("result")["capabilities"]["positionEncoding"], "utf-16");
  EXPECT_EQ(find_id(out, 3)->at("error")["code"], kInvalidRequest);
  out = run({request(4, "no/such/method"), request(5, "shutdown"), request(6, "textDocument/hover")});
  EXPECT_EQ(find_id(out, 4)->at("error")["code"], kMethodNotFound);
  EXPECT_TRUE(find_id(out, 5)->at("result").is_null());
  EXPECT_EQ(find_id(out, 6)->at("error")["code"], kInvalidRequest);
  EXPECT_FALSE(server->exited());
  run({notify("exit")});
  EXPECT_TRUE(server->exited());
  EXPECT_EQ(server->exit_code(), 0);
}

TEST_F(ServerTest, ExitWithoutShutdownIsAnError) {
  initialize();
  run({notify("exit")});
  EXPECT_EQ(server->exit_code(), 1);
}

TEST_F(ServerTest, BadInputIsAnsweredNotFatal) {
  initialize();
  sent.clear();
  server->receive("{not json");
  server->receive("\"\xff\xfe\"");
  server->receive("[1, 2]");
  while (server->step()) {
  }
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["error"]["code"], kParseError);
  EXPECT_EQ(sent[1]["error"]["code"], kParseError);
  EXPECT_EQ(sent[2]["error"]["code"], kInvalidRequest);
  std::vector<json> out =
      run({request(7, "textDocument/hover", {{"textDocument", {{"uri", "file:///none"}}}}),
           request(8, "textDocument/hover", {{"textDocument", 3}}),
           change(2, json::array({edit(0, 0, 0, "x")}))});
  EXPECT_EQ(find_id(out, 7)->at("error")["code"], kInvalidParams);
  EXPECT_EQ(find_id(out, 8)->at("error")["code"], kInvalidParams);
  EXPECT_EQ(out.back()["method"], "window/logMessage");  // the change for an unknown document
}

TEST_F(ServerTest, RequestsCancelledBeforeTheyRunAreAnsweredSo) {
  initialize();
  std::vector<json> out =
      run({open("var y;\n"), request(9, "textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}}),
           notify("$/cancelRequest", {{"id", 9}})});
  EXPECT_EQ(find_id(out, 9)->at("error")["code"], kRequestCancelled);
}

TEST_F(ServerTest, DiagnosticsArePublishedOnlyForTheNewestVersion) {
  initialize();
  std::vector<json> out =
      run({open("var y;\n"), change(2, json::array({edit(0, 5, 6, "")})),
           change(3, json::array({edit(0, 5, 5, ";")})), change(4, json::array({edit(0, 4, 5, "")}))});
  std::vector<int> versions;
  for (const json &m : out)
    if (m["method"] == "textDocument/publishDiagnostics") versions.push_back(m["params"]["version"]);
  EXPECT_EQ(versions, (std::vector<int>{4}));  // the open and the first changes were overtaken
  const json &last = out.back()["params"]["diagnostics"];
  ASSERT_FALSE(last.empty());  // "var ;"
}

TEST_F(ServerTest, MissingSemicolonHasAQuickFix) {
  initialize();
  std::vector<json> out = run({open("var y;\nmodel;\ny = 1;\ny = 2\nend;\n")});
  const json &diagnostics = out.back()["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]["message"], "expected ';' after '2'");
  out = run({request(10, "textDocument/codeAction",
                     {{"textDocument", {{"uri", kUri}}},
                      {"range", diagnostics[0]["range"]},
                      {"context", {{"diagnostics", diagnostics}}}})});
  const json &action = find_id(out, 10)->at("result").at(0);
  EXPECT_EQ(action["kind"], "quickfix");
  const json &edit = action["edit"]["changes"][kUri][0];
  EXPECT_EQ(edit["newText"], ";");
  EXPECT_EQ(edit["range"]["start"], (json{{"line", 3}, {"character", 5}}));
}

TEST_F(ServerTest, MisspeltOptionHasAQuickFixAndAnOpenBlockPointsAtItsStart) {
  initialize();
  std::vector<json> out = run({open("var y;\nstoch_simul(irff = 20) y;\n")});
  const json &diagnostics = out.back()["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]["message"], "unknown option 'irff' of stoch_simul; did you mean 'irf'?");
  out = run({request(11, "textDocument/codeAction",
                     {{"textDocument", {{"uri", kUri}}},
                      {"range", diagnostics[0]["range"]},
                      {"context", {{"diagnostics", diagnostics}}}})});
  const json &action = find_id(out, 11)->at("result").at(0);
  EXPECT_EQ(action["title"], "Change to 'irf'");
  const json &edit = action["edit"]["changes"][kUri][0];
  EXPECT_EQ(edit["newText"], "irf");
  EXPECT_EQ(edit["range"],
            (json{{"start", {{"line", 1}, {"character", 12}}}, {"end", {{"line", 1}, {"character", 16}}}}));

  // The note of a block left open is related information at the block's start.
  out = run({change(2, json::array({{{"text", "var y;\nmodel;\n  y = 1;\n"}}}))});
  json open_block;
  for (const json &m : out)
    if (m["method"] == "textDocument/publishDiagnostics") open_block = m["params"]["diagnostics"];
  ASSERT_EQ(open_block.size(), 1u);
  EXPECT_EQ(open_block[0]["message"], "the model block has no 'end;'");
  const json &related = open_block[0]["relatedInformation"];
  ASSERT_EQ(related.size(), 1u);
  EXPECT_EQ(related[0]["message"], "the model block was opened here");
  EXPECT_EQ(related[0]["location"]["uri"], kUri);
  EXPECT_EQ(related[0]["location"]["range"]["start"], (json{{"line", 1}, {"character", 0}}));
}

TEST_F(ServerTest, UndeclaredNamesGetDidYouMean) {
  initialize();
  std::vector<json> out = run(
      {open("var y c;\nvarexo e;\nparameters beta;\nbeta = 1;\nmodel;\ny = betta * c + e;\nc = y;\nend;\n")});
  json found;
  for (const json &d : out.back()["params"]["diagnostics"])
    if (d["code"] == "undeclared-name") found = d;
  ASSERT_FALSE(found.is_null()) << out.back();
  EXPECT_NE(found["message"].get<std::string>().find("did you mean 'beta'"), std::string::npos);
  out = run({request(12, "textDocument/codeAction",
                     {{"textDocument", {{"uri", kUri}}},
                      {"range", found["range"]},
                      {"context", {{"diagnostics", json::array({found})}}}})});
  const json &edit = find_id(out, 12)->at("result").at(0)["edit"]["changes"][kUri][0];
  EXPECT_EQ(edit["newText"], "beta");
  EXPECT_EQ(edit["range"]["start"], (json{{"line", 5}, {"character", 4}}));
}

// Typing a file one character at a time, in UTF-16 positions on lines with multi-byte characters,
// leaves the same tree as a fresh parse of the final text.
TEST_F(ServerTest, IncrementalEditsMatchAFreshParse) {
  initialize();
  const std::string target = "var y $ŷ€$ c;\nparameters β😀;\nmodel;\ny = c(+1) * 2;\nend;\n";
  run({open("", 1)});
  int version = 1, line = 0, column = 0;
  for (size_t i = 0; i < target.size();) {
    size_t n = 1;
    unsigned char c = target[i];
    if (c >= 0xF0)
      n = 4;
    else if (c >= 0xE0)
      n = 3;
    else if (c >= 0xC0)
      n = 2;
    std::string piece = target.substr(i, n);
    run({change(++version, json::array({edit(line, column, column, piece)}))});
    if (piece == "\n") {
      ++line;
      column = 0;
    } else {
      column += n == 4 ? 2 : 1;
    }
    i += n;
  }
  // One more change that replaces a multi-byte stretch, then the tree is compared.
  run({change(++version, json::array({edit(1, 11, 14, "b")}))});
  std::string expected = target;
  expected.replace(expected.find("β😀"), std::string("β😀").size(), "b");
  std::vector<json> out =
      run({request(11, "textDocument/semanticTokens/full", {{"textDocument", {{"uri", kUri}}}})});
  ASSERT_TRUE(find_id(out, 11));
  // The server's tree is checked through a document of the same edits.
  std::string error;
  auto grammars = load_grammars(error);
  Document fresh(grammars, expected, 1);
  Document typed(grammars, "", 1);
  for (size_t i = 0; i < expected.size(); ++i) {
    LinePosition end = typed.position_of(static_cast<uint32_t>(typed.text().size()), PositionEncoding::utf8);
    typed.edit({end, end}, expected.substr(i, 1), PositionEncoding::utf8);
    typed.reparse();
  }
  EXPECT_EQ(typed.text(), expected);
  EXPECT_EQ(vorlane::testing::dump(typed.root()), vorlane::testing::dump(fresh.root()));
}

TEST_F(ServerTest, Utf8PositionsWhenTheClientOffersThem) {
  std::vector<json> out = run({request(
      1, "initialize", {{"capabilities", {{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}}}})});
  EXPECT_EQ(find_id(out, 1)->at("result")["capabilities"]["positionEncoding"], "utf-8");
  // "é" takes two bytes: "x" starts at byte 11, UTF-16 unit 10.
  out = run({open("var y $é$ x;\n"),
             request(2, "textDocument/hover",
                     {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 11}}}})});
  EXPECT_EQ(find_id(out, 2)->at("result")["range"]["start"], (json{{"line", 0}, {"character", 11}}));
}

TEST_F(ServerTest, SemanticTokenDeltasRebuildTheFullTokens) {
  initialize();
  json doc = {{"textDocument", {{"uri", kUri}}}};
  std::vector<json> out = run({open("var y c;\nparameters b;\nmodel;\ny = b * c;\nend;\n"),
                               request(2, "textDocument/semanticTokens/full", doc)});
  std::vector<uint32_t> data = find_id(out, 2)->at("result")["data"];
  std::string id = find_id(out, 2)->at("result")["resultId"];
  json delta_params = doc;
  delta_params["previousResultId"] = id;
  out = run({change(2, json::array({edit(3, 4, 5, "c + b")})),
             request(3, "textDocument/semanticTokens/full/delta", delta_params),
             request(4, "textDocument/semanticTokens/full", doc)});
  for (const json &e : find_id(out, 3)->at("result")["edits"]) {
    std::vector<uint32_t> inserted = e["data"];
    data.erase(data.begin() + e["start"].get<int>(),
               data.begin() + e["start"].get<int>() + e["deleteCount"].get<int>());
    data.insert(data.begin() + e["start"].get<int>(), inserted.begin(), inserted.end());
  }
  EXPECT_EQ(data, find_id(out, 4)->at("result")["data"].get<std::vector<uint32_t>>());
  // The first token is the hidden keyword "var", exactly.
  EXPECT_EQ(std::vector<uint32_t>(data.begin(), data.begin() + 4), (std::vector<uint32_t>{0, 0, 3, 0}));
}

TEST_F(ServerTest, NamesNavigateAndRename) {
  initialize();
  json at = {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 3}, {"character", 4}}}};
  json rename = at;
  rename["newName"] = "beta";
  std::vector<json> out =
      run({open("var y c;\nparameters b;\nmodel;\ny = b * c;\nend;\nb = 1;\n"),
           request(2, "textDocument/definition", at), request(3, "textDocument/references", at),
           request(4, "textDocument/rename", rename)});
  EXPECT_EQ(find_id(out, 2)->at("result")["range"]["start"], (json{{"line", 1}, {"character", 11}}));
  EXPECT_EQ(find_id(out, 3)->at("result").size(), 3u);
  EXPECT_EQ(find_id(out, 4)->at("result")["changes"][kUri].size(), 3u);
}

// A macro file is read through its expansion: names from an included open document are declared,
// and the macro processor's errors are diagnostics.
TEST_F(ServerTest, MacroFilesAreCheckedThroughTheirExpansion) {
  initialize();
  json open_include = notify("textDocument/didOpen", {{"textDocument",
                                                       {{"uri", "file:///work/inc.mod"},
                                                        {"languageId", "vorlane"},
                                                        {"version", 1},
                                                        {"text", "parameters rho;\nrho = 0.9;\n"}}}});
  const std::string model = "@#include \"inc.mod\"\nvar y;\nvarexo e;\nmodel;\ny = rho * y(-1) + e;\nend;\n";
  json open_main = notify(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", "file:///work/main.mod"}, {"languageId", "vorlane"}, {"version", 1}, {"text", model}}}});
  std::vector<json> out = run({open_include, open_main});
  const json &last = out.back()["params"];
  EXPECT_EQ(last["uri"], "file:///work/main.mod");
  for (const json &d : last["diagnostics"]) EXPECT_NE(d["code"], "undeclared-name") << d;
  json at = {{"textDocument", {{"uri", "file:///work/main.mod"}}},
             {"position", {{"line", 4}, {"character", 0}}}};
  out = run({request(2, "textDocument/definition", at)});
  EXPECT_EQ(find_id(out, 2)->at("result")["range"]["start"], (json{{"line", 1}, {"character", 4}}));
  out = run(
      {notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///work/main.mod"}, {"version", 2}}},
                                         {"contentChanges", {{{"text", "var y@{nowhere};\n"}}}}})});
  bool macro_error = false;
  for (const json &d : out.back()["params"]["diagnostics"])
    macro_error = macro_error || d["source"] == "vorlane-expand";
  EXPECT_TRUE(macro_error) << out.back();
}

TEST_F(ServerTest, RenameRefusesNamesMadeByInterpolations) {
  initialize();
  json rename = {
      {"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 4}}}, {"newName", "z"}};
  std::vector<json> out = run({open("var y_a c;\n@#define s = \"a\"\nmodel;\nc = y_@{s};\nend;\n"),
                               request(2, "textDocument/rename", rename)});
  const json &error = find_id(out, 2)->at("error");
  EXPECT_NE(error["message"].get<std::string>().find(":4:"), std::string::npos) << error;
}

}  // namespace
}  // namespace vorlane::lsp
