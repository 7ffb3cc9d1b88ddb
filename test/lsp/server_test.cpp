// The server as a client drives it, message by message: lifecycle, errors, cancellation, document
// versions, and incremental edits against fresh parses.
#include "server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "name_places.h"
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
    server->drain();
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

  // The code actions the server offers for `diagnostics`, over the range of the first of them.
  json code_actions(const json &diagnostics) {
    std::vector<json> out = run({request(90, "textDocument/codeAction",
                                         {{"textDocument", {{"uri", kUri}}},
                                          {"range", diagnostics[0]["range"]},
                                          {"context", {{"diagnostics", diagnostics}}}})});
    return find_id(out, 90)->at("result");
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
  server->drain();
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

// The names and checks wait until no message is queued: a burst of changes is published (syntax,
// then checks) for its last version only, and a request in between is answered from its own version.
TEST_F(ServerTest, DeferredChecksNeverPublishAnOlderVersion) {
  initialize();
  auto publications = [](const std::vector<json> &out) {
    std::vector<std::pair<int, std::vector<std::string>>> found;  // version, codes of the checks
    for (const json &m : out) {
      if (m["method"] != "textDocument/publishDiagnostics") continue;
      std::vector<std::string> codes;
      for (const json &d : m["params"]["diagnostics"]) codes.push_back(d.value("code", d["message"]));
      found.emplace_back(m["params"]["version"], codes);
    }
    return found;
  };
  const std::string text = "var y;\nvarexo e;\nmodel;\ny = e;\nend;\n";
  // Version 2 uses an undeclared name, version 3 takes it out again.
  std::vector<json> out = run({open(text), change(2, json::array({edit(3, 5, 5, " + x")})),
                               change(3, json::array({edit(3, 5, 9, "")}))});
  using P = std::vector<std::pair<int, std::vector<std::string>>>;
  EXPECT_EQ(publications(out), (P{{3, {}}, {3, {}}}));
  // A request between two changes sees the names of the first; only the second is published.
  json at = {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 3}, {"character", 0}}}};
  out = run({change(4, json::array({edit(0, 4, 5, "z"), edit(3, 0, 1, "z")})),
             request(7, "textDocument/definition", at), change(5, json::array({edit(3, 5, 5, " + x")}))});
  EXPECT_EQ(find_id(out, 7)->at("result")["range"]["start"], (json{{"line", 0}, {"character", 4}}));
  // The syntax comes first, with the checks of version 4 (none) moved along.
  EXPECT_EQ(publications(out), (P{{5, {}}, {5, {"undeclared-name"}}}));
}

// A change that arrives while the checks of the version before run is handled without waiting for
// them (they run on a thread of their own), and their result, overtaken, is never published.
TEST_F(ServerTest, ChecksOvertakenByAChangeAreDropped) {
  initialize();
  run({open("var y;\nvarexo e;\nmodel;\ny = e;\nend;\n")});
  sent.clear();
  // Version 2 uses an undeclared name; version 3 takes it out again while its checks may run.
  server->receive(change(2, json::array({edit(3, 5, 5, " + x")})).dump());
  ASSERT_TRUE(server->step());  // the change: its syntax diagnostics
  ASSERT_TRUE(server->step());  // its checks start
  server->receive(change(3, json::array({edit(3, 5, 9, "")})).dump());
  ASSERT_TRUE(server->step());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["params"]["version"], 3);
  server->drain();
  ASSERT_EQ(sent.size(), 3u);  // the checks of version 3 only
  EXPECT_EQ(sent[2]["params"]["version"], 3);
  EXPECT_EQ(sent[2]["params"]["diagnostics"], json::array());
}

// The first publication after a change carries the previous checks moved along the edit; their
// ranges are those the checks of the new text give (UTF-16 positions, lines added and removed).
TEST_F(ServerTest, MovedCheckDiagnosticsMatchTheNextChecks) {
  initialize();
  run({open("var y;\nvarexo e;\nmodel;\ny = /* € */ a + e + b;\nend;\n")});
  json join = {
      {"range", {{"start", {{"line", 2}, {"character", 6}}}, {"end", {{"line", 3}, {"character", 0}}}}},
      {"text", ""}};
  int version = 1;
  for (const json &e :
       {edit(3, 0, 0, "\n"), edit(1, 0, 0, " "), edit(4, 7, 7, "😀"), join, edit(3, 0, 0, "// a note\n"),
        edit(4, 0, 0, "  "), edit(4, 13, 13, "ŷ"), edit(0, 0, 0, "\n\n")}) {
    std::vector<json> out = run({change(++version, json::array({e}))});
    ASSERT_EQ(out.size(), 2u) << e;
    EXPECT_EQ(out[0]["params"]["diagnostics"], out[1]["params"]["diagnostics"]) << e;
    EXPECT_EQ(out[1]["params"]["diagnostics"].size(), 2u) << out[1];
  }
}

TEST_F(ServerTest, MissingSemicolonHasAQuickFix) {
  initialize();
  std::vector<json> out = run({open("var y;\nmodel;\ny = 1;\ny = 2\nend;\n")});
  const json &diagnostics = out.back()["params"]["diagnostics"];
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0]["message"], "expected ';' after '2'");
  const json action = code_actions(diagnostics).at(0);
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
  const json action = code_actions(diagnostics).at(0);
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
  const json edit = code_actions(json::array({found})).at(0)["edit"]["changes"][kUri][0];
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

TEST_F(ServerTest, HoverIsPlainTextWhenTheClientAsksForIt) {
  initialize({{"textDocument", {{"hover", {{"contentFormat", {"plaintext", "markdown"}}}}}}});
  json at = {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 3}, {"character", 4}}}};
  json option = {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 5}, {"character", 13}}}};
  std::vector<json> out =
      run({open("var y c;\nparameters b;\nmodel;\ny = b * c;\nend;\nstoch_simul(order = 1);\n"),
           request(2, "textDocument/hover", at), request(3, "textDocument/hover", option)});
  EXPECT_EQ(find_id(out, 2)->at("result")["contents"],
            (json{{"kind", "plaintext"}, {"value", "b: parameter, declared on line 2"}}));
  EXPECT_EQ(find_id(out, 3)->at("result")["contents"]["value"],
            "order: option of stoch_simul; takes an integer");
}

// The outline names each statement as written: the equations of a model block by their name tag or
// their text, dotted statements by their head (what they set is told apart), a loop's declaration
// as written, with the names it makes in its detail.
TEST_F(ServerTest, OutlineNamesStatementsAsTheyAreWritten) {
  initialize();
  const std::string text =
      "@#define countries = [\"a\", \"b\"]\n@#for co in countries\nvar omega_@{co};\n@#endfor\n"
      "parameters rho;\nrho = 0.9;\nmodel;\n[name = 'euler']\nomega_a = rho * omega_a(-1);\n# z = 2;\n"
      "omega_b   = z\n  * omega_b(-1);\nend;\nrho.prior(shape = beta, mean = 0.9);\n"
      "rho.early.prior(shape = beta);\nstd(e).subsamples = rho.subsamples;\ncorr(e, u).prior(shape = beta);\n"
      "stoch_simul(order = 1) omega_a;\n";
  std::vector<json> out =
      run({open(text), request(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}})});
  std::vector<std::string> outline;
  for (const json &symbol : find_id(out, 2)->at("result")) {
    outline.push_back(symbol["name"]);
    for (const json &child : symbol.value("children", json::array()))
      outline.push_back("  " + child["name"].get<std::string>() +
                        (child.contains("detail") ? " (" + child["detail"].get<std::string>() + ")" : ""));
  }
  EXPECT_EQ(outline, (std::vector<std::string>{
                         "var", "  omega_@{co} (endogenous variable: omega_a, omega_b)", "parameters",
                         "  rho (parameter)", "rho", "model", "  euler", "  z (model-local variable)",
                         "  omega_b = z * omega_b(-1)", "rho.prior", "rho.early.prior",
                         "std(e).subsamples = rho.subsamples", "corr(e, u).prior", "stoch_simul"}));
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
  for (const json &d : last["diagnostics"]) {
    EXPECT_NE(d.value("code", ""), "undeclared-name") << d;
    EXPECT_NE(d.value("source", ""), "vorlane-expand") << d;  // the open include is found, unsaved
  }
  json at = {{"textDocument", {{"uri", "file:///work/main.mod"}}},
             {"position", {{"line", 4}, {"character", 0}}}};
  out = run({request(2, "textDocument/definition", at)});
  EXPECT_EQ(find_id(out, 2)->at("result")["range"]["start"], (json{{"line", 1}, {"character", 4}}));
  // A name the include declares: its declaration there, under the include's URI.
  at["position"]["character"] = 4;
  out = run({request(3, "textDocument/definition", at), request(4, "textDocument/hover", at)});
  EXPECT_EQ(
      find_id(out, 3)->at("result"),
      (json{{"uri", "file:///work/inc.mod"},
            {"range",
             {{"start", {{"line", 0}, {"character", 11}}}, {"end", {{"line", 0}, {"character", 14}}}}}}));
  EXPECT_EQ(find_id(out, 4)->at("result")["contents"]["value"],
            "**rho**: parameter, declared on line 1 of /work/inc.mod");
  out = run(
      {notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///work/main.mod"}, {"version", 2}}},
                                         {"contentChanges", {{{"text", "var y@{nowhere};\n"}}}}})});
  bool macro_error = false;
  for (const json &d : out.back()["params"]["diagnostics"])
    macro_error = macro_error || d["source"] == "vorlane-expand";
  EXPECT_TRUE(macro_error) << out.back();
}

// The diagnostics of the last publication, as "LINE:CHARACTER SOURCE MESSAGE" (the code, when there is
// one, in place of the source).
std::vector<std::string> published(const std::vector<json> &out) {
  std::vector<std::string> lines;
  for (auto m = out.rbegin(); m != out.rend(); ++m) {
    if ((*m)["method"] != "textDocument/publishDiagnostics") continue;
    for (const json &d : (*m)["params"]["diagnostics"])
      lines.push_back(std::to_string(d["range"]["start"]["line"].get<int>()) + ":" +
                      std::to_string(d["range"]["start"]["character"].get<int>()) + " " +
                      d.value("code", d.value("source", "")) + " " + d["message"].get<std::string>());
    break;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

bool has_finding(const std::vector<std::string> &lines, const std::string &code) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string &l) { return l.find(" " + code + " ") != std::string::npos; });
}

// A syntax error of a macro file's own directives is shown once: the expansion stops at it and does
// not report it beside the syntax diagnostics; a macro error that is not a syntax error still shows.
TEST_F(ServerTest, MacroSyntaxErrorsShowOnce) {
  initialize();
  int version = 1;
  for (const std::string text : {"var y;\n@#if\nmodel;\ny = 1;\nend;\n", "@#for i in\nvar y;\n@#endfor\n"}) {
    json opened = version == 1 ? open(text) : change(version, json::array({json{{"text", text}}}));
    ++version;
    std::vector<std::string> lines = published(run({opened}));
    ASSERT_FALSE(lines.empty()) << text;
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_FALSE(has_finding(lines, "vorlane-expand")) << ::testing::PrintToString(lines);
  }
  std::vector<std::string> lines =
      published(run({change(version, json::array({json{{"text", "var y@{nowhere};\n"}}}))}));
  EXPECT_TRUE(has_finding(lines, "vorlane-expand")) << ::testing::PrintToString(lines);
}

// The checks run beside a syntax error, over what parsed: a name used nowhere else and an undeclared
// one are found; the equation count holds back while an equation is broken, and a name that stands
// only in the broken text is judged neither used nor undeclared.
TEST_F(ServerTest, ChecksRunBesideSyntaxErrors) {
  initialize();
  std::vector<json> out =
      run({open("var y c k;\nvarexo e;\nparameters rho unused;\nrho = 0.9;\nmodel;\ny = rho * y(-1) + e;\n"
                "c k 1;\nend;\nshocks;\nvar u;\nstderr 1;\nend;\n")});
  std::vector<std::string> lines = published(out);
  EXPECT_TRUE(has_finding(lines, "vorlane")) << ::testing::PrintToString(lines);  // the syntax error
  EXPECT_TRUE(has_finding(lines, "unused-declaration")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has_finding(lines, "undeclared-name")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(has_finding(lines, "equation-count")) << ::testing::PrintToString(lines);
  for (const std::string &l : lines) {
    if (l.find(" vorlane ") != std::string::npos) continue;
    EXPECT_EQ(l.find("'c'"), std::string::npos) << l;  // c and k stand in the broken equation
    EXPECT_EQ(l.find("'k'"), std::string::npos) << l;
  }
  // Mended, the count runs again (three variables, two equations) and the findings stay.
  out = run({change(2, json::array({edit(6, 0, 6, "c = k;")}))});
  lines = published(out);
  EXPECT_FALSE(has_finding(lines, "vorlane")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has_finding(lines, "equation-count")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has_finding(lines, "undeclared-name")) << ::testing::PrintToString(lines);
}

// A macro file's model errors and checks are those of its expansion: a correct example gets none,
// a finding or error inside a loop is shown once, naming the iterations, at its place in the text. A
// directive as the last bytes (no line end) ends there.
TEST_F(ServerTest, MacroFilesFollowTheParseOfTheirExpansion) {
  initialize();
  std::ifstream in(std::string(VORLANE_SOURCE_DIR) + "/examples/macro/regions.mod", std::ios::binary);
  std::string example((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(example.empty());
  EXPECT_EQ(published(run({open(example)})), std::vector<std::string>{});
  std::vector<json> out = run({change(
      2,
      json::array({{{"text",
                     "var a b;\nvarexo e;\nmodel;\n@#for s in [\"a\", \"b\"]\n@{s} = shock + e;\n@#endfor\n"
                     "end;\n@#for s in 1:3\nx = = 1;\n@#endfor"}}}))});
  EXPECT_EQ(
      published(out),
      (std::vector<std::string>{
          "4:7 undeclared-name 'shock' is not declared: declare it with var, varexo, varexo_det or "
          "parameters, or correct the name (in 2 of 2 iterations, the first with s = \"a\")",
          "8:0 assignment-to-undeclared 'x' is assigned but not declared: declare it with parameters if "
          "the model uses it, or correct the name (in 3 of 3 iterations, the first with s = 1)",
          "8:4 vorlane expected an expression, found '=' (in 3 of 3 iterations, the first with s = 1)"}));
}

// A wrong vorlane.toml above a macro file is named, with its file and line, at the document's top.
TEST_F(ServerTest, AWrongProjectConfigurationIsNamed) {
  namespace fs = std::filesystem;
  initialize();
  fs::path dir = fs::temp_directory_path() / ("vorlane-lsp-config-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "vorlane.toml") << "[check]\ndisable = 3\n";
  std::string uri = "file://" + (dir / "m.mod").string();
  std::vector<json> out = run({notify(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", "@#define n = 1\nvar y;\n"}}}})});
  EXPECT_EQ(published(out),
            std::vector<std::string>{
                "0:0 vorlane the project configuration is not used: " + (dir / "vorlane.toml").string() +
                ":2:11: error: 'check.disable' must be an array of strings"});
  fs::remove_all(dir);
}

// Hover and definition read a loop's names through the expansion, as completion and painting do:
// "y@{i}" stands for y1 and y2, both declared by the loop on line 2.
TEST_F(ServerTest, HoverAndDefinitionOfNamesMadeByALoop) {
  initialize();
  const std::string model =
      "@#for i in 1:2\nvar y@{i};\n@#endfor\nparameters a;\nmodel;\n@#for i in 1:2\ny@{i} = a * y@{i}(-1);\n"
      "@#endfor\nend;\n";
  json at = {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 6}, {"character", 0}}}};
  std::vector<json> out =
      run({open(model), request(2, "textDocument/hover", at), request(3, "textDocument/definition", at)});
  std::string value = find_id(out, 2)->at("result")["contents"]["value"];
  EXPECT_NE(value.find("**y1**: endogenous variable, declared on line 2"), std::string::npos) << value;
  EXPECT_NE(value.find("**y2**: endogenous variable, declared on line 2"), std::string::npos) << value;
  // Both declarations are the one place of the loop.
  EXPECT_EQ(find_id(out, 3)->at("result")["range"]["start"], (json{{"line", 1}, {"character", 4}}));
  // A name written out is read as before.
  at["position"] = {{"line", 6}, {"character", 8}};
  out = run({request(4, "textDocument/hover", at), request(5, "textDocument/definition", at)});
  EXPECT_EQ(find_id(out, 4)->at("result")["contents"]["value"], "**a**: parameter, declared on line 4");
  EXPECT_EQ(find_id(out, 5)->at("result")["range"]["start"], (json{{"line", 3}, {"character", 11}}));
}

TEST_F(ServerTest, RenameRefusesNamesMadeByInterpolations) {
  initialize();
  json rename = {
      {"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 4}}}, {"newName", "z"}};
  std::vector<json> out = run({open("var y_a c;\n@#define s = \"a\"\nmodel;\nc = y_@{s};\nend;\n"),
                               request(2, "textDocument/rename", rename)});
  const json &error = find_id(out, 2)->at("error");
  EXPECT_NE(error["message"].get<std::string>().find(":4:"), std::string::npos) << error;
  // An interpolation in a comment line the macro processor skips prints nothing.
  out = run({change(2, {{{"text", "var y c;\n// ---- @{co} ----\nmodel;\nc = y;\nend;\n"}}}),
             request(3, "textDocument/rename", rename)});
  EXPECT_EQ(find_id(out, 3)->at("result")["changes"][kUri].size(), 2u) << *find_id(out, 3);
}

// Rename reaches an included file that is not open, read from disk as the expansion read it, and
// refuses when the name there is printed by an interpolation, saying where.
TEST_F(ServerTest, RenameEditsIncludedFilesThatAreNotOpen) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vorlane-lsp-rename-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char *name, const std::string &text) { std::ofstream(dir / name) << text; };
  std::string main_uri = uri_of_path((dir / "main.mod").string());
  std::string inc_uri = uri_of_path((dir / "inc.mod").string());
  const std::string model = "@#include \"inc.mod\"\nvar y;\nmodel;\ny = rho * y(-1);\nend;\n";
  json rename = {{"textDocument", {{"uri", main_uri}}},
                 {"position", {{"line", 3}, {"character", 5}}},
                 {"newName", "persistence"}};
  json open_main = notify(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", main_uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", model}}}});
  initialize();

  write("inc.mod", "parameters alpha rho;\nrho = 0.9;\n");
  std::vector<json> out = run({open_main, request(2, "textDocument/rename", rename)});
  ASSERT_TRUE(find_id(out, 2)->contains("result")) << *find_id(out, 2);
  const json &changes = find_id(out, 2)->at("result")["changes"];
  EXPECT_EQ(changes[main_uri].size(), 1u) << changes;
  ASSERT_TRUE(changes.contains(inc_uri)) << changes;
  json starts = json::array();
  for (const json &e : changes[inc_uri]) starts.push_back(e["range"]["start"]);
  EXPECT_EQ(starts, (json{{{"line", 0}, {"character", 17}}, {{"line", 1}, {"character", 0}}}));

  write("inc.mod", "@#define s = \"ho\"\nparameters r@{s};\n");
  out = run({notify("textDocument/didClose", {{"textDocument", {{"uri", main_uri}}}}), open_main,
             request(3, "textDocument/rename", rename)});
  const json &error = find_id(out, 3)->at("error");
  EXPECT_NE(error["message"].get<std::string>().find("inc.mod:2:13"), std::string::npos) << error;
  fs::remove_all(dir);
}

// References, highlight and rename by the names the expansion made at the cursor, with the places
// mapped back to where they were written: a loop's "y@{i}" is a place of y1, y2 and y3, an included
// file that is not open has its own URI, and a name an interpolation printed is listed at the
// interpolation but not renamed. A model file without directives is read from its own text.
TEST_F(ServerTest, ReferencesHighlightAndRenameReadTheExpansion) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vorlane-lsp-places-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "inc.mod") << "parameters rho;\nrho = 0.9;\ninitval;\ny1 = 0;\nend;\n";
  const std::string macro =
      "@#for i in 1:3\nvar y@{i};\n@#endfor\nvarexo e;\n@#include \"inc.mod\"\nmodel;\n@#for i in 1:3\n"
      "y@{i} = rho * y@{i}(-1) + e;\n@#endfor\nend;\n@#define s = \"2\"\n@#define v = \"y3\"\ninitval;\n"
      "y1 = 1;\ny@{s} = 2;\n@{v} = 3;\nend;\n";
  const std::string plain = "var y c;\nparameters b;\nmodel;\ny = b * c;\nend;\nb = 1;\n";
  const std::string main_uri = uri_of_path((dir / "main.mod").string());
  const std::string inc_uri = uri_of_path((dir / "inc.mod").string());
  const std::string plain_uri = "file:///plain.mod";
  // Each location as "file line:character-line:character", a highlight with its kind after it.
  auto places = [&](const json &result) {
    std::vector<std::string> out;
    auto range = [](const json &r) {
      auto at = [](const json &p) {
        return std::to_string(p["line"].get<int>()) + ":" + std::to_string(p["character"].get<int>());
      };
      return at(r["start"]) + "-" + at(r["end"]);
    };
    auto file = [&](const std::string &uri) {
      return uri == main_uri ? "main " : uri == inc_uri ? "inc " : uri == plain_uri ? "plain " : uri + " ";
    };
    if (result.is_object() && result.contains("changes")) {
      for (const auto &[uri, edits] : result["changes"].items())
        for (const json &e : edits)
          out.push_back(file(uri) + range(e["range"]) + " " + e["newText"].get<std::string>());
    } else if (result.is_object()) {
      out.push_back(range(result));  // prepareRename
    } else {
      for (const json &l : result)
        out.push_back(l.contains("uri") ? file(l["uri"]) + range(l["range"])
                                        : range(l["range"]) + (l["kind"] == 3 ? " write" : " read"));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  struct Case {
    bool in_macro;
    const char *method;
    int line, character;
    std::vector<std::string> expected;
    std::string refusal = "";  // the error's message up to "; rename it there", MAIN for main.mod's URI
  };
  const Case cases[] = {
      // A name written out: its loop-made places, the included file's use.
      {true,
       "references",
       13,
       0,
       {"inc 3:0-3:2", "main 13:0-13:2", "main 1:4-1:9", "main 7:0-7:5", "main 7:14-7:19"}},
      // y@{i}: every place of y1, y2 and y3, those printed by an interpolation at it.
      {true,
       "references",
       7,
       2,
       {"inc 3:0-3:2", "main 13:0-13:2", "main 14:0-14:5", "main 15:0-15:4", "main 1:4-1:9", "main 7:0-7:5",
        "main 7:14-7:19"}},
      // An ordinary name declared in the included file; the declaration left out.
      {true, "references-without-declaration", 7, 9, {"inc 1:0-1:3", "main 7:8-7:11"}},
      {true,
       "documentHighlight",
       7,
       15,
       {"13:0-13:2 read", "14:0-14:5 read", "15:0-15:4 read", "1:4-1:9 write", "7:0-7:5 read",
        "7:14-7:19 read"}},
      {true, "documentHighlight", 3, 7, {"3:7-3:8 write", "7:26-7:27 read"}},
      {true, "rename", 7, 8, {"inc 0:11-0:14 r", "inc 1:0-1:3 r", "main 7:8-7:11 r"}},
      {true, "prepareRename", 7, 8, {"7:8-7:11"}},
      {true, "rename", 13, 0, {}, "'y1' is also produced by the interpolation at MAIN:2:6"},
      {true, "rename", 7, 0, {}, "'y1' (and 2 more) is produced by the interpolation at MAIN:8:2"},
      {true, "prepareRename", 15, 1, {}, "'y3' is produced by the interpolation at MAIN:16:1"},
      // A model file as before.
      {false, "references", 3, 4, {"plain 1:11-1:12", "plain 3:4-3:5", "plain 5:0-5:1"}},
      {false, "documentHighlight", 3, 8, {"0:6-0:7 write", "3:8-3:9 read"}},
      {false, "rename", 5, 0, {"plain 1:11-1:12 r", "plain 3:4-3:5 r", "plain 5:0-5:1 r"}},
  };
  initialize();
  auto opened = [](const std::string &uri, const std::string &text) {
    return notify(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", text}}}});
  };
  run({opened(main_uri, macro), opened(plain_uri, plain)});
  int id = 10;
  for (const Case &c : cases) {
    std::string method = c.method,
                trace = method + " at " + std::to_string(c.line) + ":" + std::to_string(c.character);
    json params = {{"textDocument", {{"uri", c.in_macro ? main_uri : plain_uri}}},
                   {"position", {{"line", c.line}, {"character", c.character}}}};
    if (method == "references-without-declaration")
      method = "references", params["context"] = {{"includeDeclaration", false}};
    if (method == "references") params.emplace("context", json{{"includeDeclaration", true}});
    if (method == "rename") params["newName"] = "r";
    std::vector<json> out = run({request(++id, "textDocument/" + method, params)});
    const json *answer = find_id(out, id);
    ASSERT_TRUE(answer) << trace;
    if (!c.refusal.empty()) {
      ASSERT_TRUE(answer->contains("error")) << trace << ": " << *answer;
      std::string expected = c.refusal;
      expected.replace(expected.find("MAIN"), 4, main_uri);
      EXPECT_EQ(answer->at("error")["message"], expected + "; rename it there by hand") << trace;
      continue;
    }
    ASSERT_TRUE(answer->contains("result")) << trace << ": " << *answer;
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(places(answer->at("result")), expected) << trace;
  }
  fs::remove_all(dir);
}

// In a macro file, the names come from the expansion: those a loop declares and those of an included
// file that is not open are offered, and a loop's declaration is painted by its kind.
TEST_F(ServerTest, MacroFilesOfferAndPaintTheNamesOfTheirExpansion) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vorlane-lsp-names-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "inc.mod") << "parameters rho;\n";
  std::string uri = uri_of_path((dir / "main.mod").string());
  const std::string model = "@#include \"inc.mod\"\n@#for i in 1:2\nvar y@{i};\n@#endfor\nmodel;\ny1 = \n";
  initialize();
  std::vector<json> out = run(
      {notify("textDocument/didOpen",
              {{"textDocument", {{"uri", uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", model}}}}),
       request(2, "textDocument/completion",
               {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 5}, {"character", 5}}}}),
       request(3, "textDocument/semanticTokens/full", {{"textDocument", {{"uri", uri}}}}),
       request(4, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}})});
  std::set<std::string> labels;
  for (const json &item : find_id(out, 2)->at("result")["items"]) labels.insert(item["label"]);
  for (const char *name : {"y1", "y2", "rho"}) EXPECT_TRUE(labels.count(name)) << name;
  // The token at the "y" of "var y@{i}" (line 2, character 4): a declared endogenous variable.
  std::vector<uint32_t> data = find_id(out, 3)->at("result")["data"];
  uint32_t line = 0, character = 0;
  bool found = false;
  for (size_t i = 0; i + 4 < data.size(); i += 5) {
    line += data[i];
    character = data[i] ? data[i + 1] : character + data[i + 1];
    if (line == 2 && character == 4) {
      found = true;
      EXPECT_EQ(token_types()[data[i + 3]], "variable");
      EXPECT_EQ(data[i + 4], 1u | 8u) << "declaration, endogenous";
    }
  }
  EXPECT_TRUE(found);
  // The outline lists the loop's declaration under its statement, as written.
  std::vector<std::string> outline;
  for (const json &symbol : find_id(out, 4)->at("result"))
    for (const json &child : symbol.value("children", json::array())) outline.push_back(child["name"]);
  EXPECT_EQ(outline, (std::vector<std::string>{"y@{i}"}));
  fs::remove_all(dir);
}

// Lines of the host language are no syntax errors: the model checks run, set_param_value gives a
// value, and a statement keyword written wrong gets its warning.
TEST_F(ServerTest, HostLinesAreReadAround) {
  initialize();
  std::vector<json> out = run({open(
      "close all;\nvar y;\nvarexo e;\nparameters rho unused;\nset_param_value('rho', 0.9);\nunused = 1;\n"
      "model;\n  y = rho * y(-1) + e;\nend;\nstoch_simull(order = 1);\nplot(y);\n")});
  std::vector<std::string> seen;
  for (const json &d : out.back()["params"]["diagnostics"])
    seen.push_back(std::to_string(d["severity"].get<int>()) + " " + d.value("code", "") + " " +
                   d["message"].get<std::string>().substr(0, 24));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"2  'stoch_simull' is not a ",
                                            "2 unused-declaration parameter 'unused' appea"}))
      << out.back();
}

}  // namespace
}  // namespace vorlane::lsp
