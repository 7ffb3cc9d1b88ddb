// The editor's include paths and defines: how they are read, how they add to vorlane.toml, and the
// server taking them from initialize and workspace/didChangeConfiguration (seen through the
// vorlane/expansion request and the diagnostics).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "editor_settings.h"
#include "name_places.h"
#include "server.h"
#include "shared_grammars.h"

namespace vorlane::lsp {
namespace {

namespace fs = std::filesystem;

// Each case gives the options as JSON text with what must come out of them. The settings may stand
// at the top level or under a "vorlane" key, and "null" means no settings, not a problem. Relative
// folders are joined to /root and normalised, so "../up" becomes /up.
TEST(EditorSettings, AreReadFromEitherFormAndBadEntriesAreNamed) {
  struct Case {
    const char *options;
    std::vector<std::string> include_paths;
    // In name order, not in the order written, since nlohmann::json keeps object keys sorted: a,
    // n, b is read back as a, b, n. A string keeps the quotes that are part of its value.
    std::vector<std::string> defines;  // NAME=VALUE
    // A setting of the wrong type counts once as a whole, as "one" and [1] do. Inside a
    // well-formed list or object each bad entry counts by itself and its neighbours are kept: 1 is
    // refused but "ok" becomes /root/ok.
    size_t problems;
  } cases[] = {
      {R"({"includePaths": ["/abs", "rel"], "defines": {"a": "\"x\"", "n": 3, "b": true}})",
       {"/abs", "/root/rel"},
       {"a=\"x\"", "b=true", "n=3"},
       0},
      {R"({"vorlane": {"includePaths": ["../up"], "server": {"path": ""}}})", {"/up"}, {}, 0},
      {R"({"includePaths": "one", "defines": [1]})", {}, {}, 2},
      {R"({"includePaths": [1, "ok"], "defines": {"x": null, "y": 1.5}})", {"/root/ok"}, {"y=1.5"}, 2},
      {"null", {}, {}, 0},
  };
  for (const Case &c : cases) {
    std::vector<std::string> problems;
    EditorSettings s = read_editor_settings(nlohmann::json::parse(c.options), "/root", problems);
    std::vector<std::string> defines;
    for (const Define &d : s.defines) defines.push_back(d.name + "=" + d.value);
    EXPECT_EQ(s.include_paths, c.include_paths) << c.options;
    EXPECT_EQ(defines, c.defines) << c.options;
    EXPECT_EQ(problems.size(), c.problems) << c.options;
  }
}

// Both sides define size, so the merged list has two entries and not three: the project's 2 stays,
// the editor's 5 is dropped, and fast is appended after it.
TEST(EditorSettings, TheProjectConfigurationWinsAndIsSearchedFirst) {
  // The relative "shared" is resolved against the folder of the configuration's path, which gives
  // /p/shared.
  ProjectConfig config = parse_project_config(
      "[macro]\ninclude_paths = [\"shared\"]\n[macro.defines]\nsize = 2\n", "/p/vorlane.toml");
  EditorSettings editor{{"/extra"}, {{"size", "5"}, {"fast", "true"}}};
  ExpandOptions options;
  apply_settings(config, editor, options);
  EXPECT_EQ(options.include_paths, (std::vector<std::string>{"/p/shared", "/extra"}));
  ASSERT_EQ(options.defines.size(), 2u);
  EXPECT_EQ(options.defines[0].name + "=" + options.defines[0].value, "size=2");
  EXPECT_EQ(options.defines[1].name + "=" + options.defines[1].value, "fast=true");
}

// A server with a project folder on disk, named by process id so that test processes running at
// once do not share it. The documents themselves are never written there: they reach the server
// only through didOpen.
class SettingsServerTest : public ::testing::Test {
 protected:
  SettingsServerTest()
      : dir(fs::temp_directory_path() / ("vorlane-lsp-settings-" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "shared");
    fs::create_directories(dir / "extra");
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // server can read it.
    std::ofstream(dir / "vorlane.toml")
        << "[macro]\ninclude_paths = [\"shared\"]\n[macro.defines]\nsize = 2\n";
    std::ofstream(dir / "extra" / "extra.mod") << "parameters rho;\n";
    server = std::make_unique<Server>(grammars(), [this](const nlohmann::json &m) { sent.push_back(m); });
  }
  ~SettingsServerTest() override { fs::remove_all(dir); }

  // Returns only what these messages caused, because the list is emptied first and the server
  // drained before it is read. The result is a copy, so a later call leaves it intact.
  std::vector<nlohmann::json> run(const std::vector<nlohmann::json> &messages) {
    sent.clear();
    for (const nlohmann::json &m : messages) server->receive(m.dump());
    server->drain();
    return sent;
  }
  static nlohmann::json message(const std::string &method, nlohmann::json params, int id = 0) {
    nlohmann::json m = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    // An id of 0 leaves the key out, which makes the message a JSON-RPC notification instead of a
    // request.
    if (id) m["id"] = id;
    return m;
  }
  nlohmann::json open(const std::string &uri, const std::string &text) const {
    return message(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", "vorlane"}, {"version", 1}, {"text", text}}}});
  }
  // The answer to vorlane/expansion for `uri`.
  nlohmann::json expansion(const std::string &uri) {
    for (const nlohmann::json &m :
         run({message("vorlane/expansion", {{"textDocument", {{"uri", uri}}}}, 50)}))
      if (m.value("id", 0) == 50) return m.value("result", nlohmann::json());
    // A null result means no answer carried the id 50; an answer without a "result" also comes
    // back as null.
    return nullptr;
  }
  // The messages of the diagnostics last published for `uri`.
  std::vector<std::string> last_diagnostics(const std::vector<nlohmann::json> &out, const std::string &uri) {
    std::vector<std::string> messages;
    for (const nlohmann::json &m : out)
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) {
        // A publication replaces the one before it for the same document. An empty list is
        // therefore returned both when the last one was empty and when there was none.
        messages.clear();
        for (const nlohmann::json &d : m["params"]["diagnostics"]) messages.push_back(d["message"]);
      }
    return messages;
  }

  fs::path dir;
  std::unique_ptr<Server> server;
  std::vector<nlohmann::json> sent;
};

TEST_F(SettingsServerTest, InitializationOptionsAddToTheProjectAndAChangeIsCheckedAgain) {
  const std::string text =
      "@#include \"extra.mod\"\n@#for i in 1:size\nvar y@{i};\n@#endfor\n@#if fast\nvarexo e;\n@#endif\n";
  std::string uri = uri_of_path((dir / "main.mod").string());
  // These options stand bare, while the later configuration change wraps them in "vorlane", so
  // both accepted forms pass through the server. The inner {"extra"} becomes a JSON array of one
  // string, and the lists of pairs become objects.
  nlohmann::json options = {{"includePaths", {"extra"}}, {"defines", {{"size", 5}, {"fast", true}}}};
  run({message("initialize",
               {{"capabilities", nlohmann::json::object()},
                {"rootUri", uri_of_path(dir.string())},
                {"initializationOptions", options}},
               1),
       open(uri, text)});
  nlohmann::json answer = expansion(uri);
  EXPECT_EQ(answer["errors"], nlohmann::json::array());
  // vorlane.toml's size (2) wins over the editor's (5); the editor's own define and folder add to it.
  EXPECT_EQ(answer["text"], "parameters rho;\nvar y1;\nvar y2;\nvarexo e;\n");

  // Without the editor's folder the include is not found: the document is checked again at once.
  std::vector<nlohmann::json> out = run(
      {message("workspace/didChangeConfiguration",
               {{"settings",
                 {{"vorlane", {{"includePaths", nlohmann::json::array()}, {"defines", {{"fast", 1}}}}}}}})});
  std::vector<std::string> diagnostics = last_diagnostics(out, uri);
  // The new settings replace the old ones, so the emptied folder list drops "extra", and the
  // missing include is the one thing reported.
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("extra.mod"), std::string::npos) << diagnostics[0];
  answer = expansion(uri);
  ASSERT_EQ(answer["errors"].size(), 1u);
  EXPECT_NE(answer["errors"][0].get<std::string>().find("main.mod:1:"), std::string::npos)
      << answer["errors"][0];
}

// Without macro directives the expansion is the text unchanged, with no errors. A request for a
// document that was never opened is answered with an error.
TEST_F(SettingsServerTest, AModelFileStandsForItsOwnText) {
  std::string uri = uri_of_path((dir / "plain.mod").string());
  run({message("initialize", {{"capabilities", nlohmann::json::object()}}, 1), open(uri, "var y;\n")});
  EXPECT_EQ(expansion(uri), (nlohmann::json{{"text", "var y;\n"}, {"errors", nlohmann::json::array()}}));
  std::vector<nlohmann::json> out =
      run({message("vorlane/expansion", {{"textDocument", {{"uri", "file:///none"}}}}, 51)});
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back()["error"]["code"], kInvalidParams);
}

}  // namespace
}  // namespace vorlane::lsp
