// The project configuration: its keys, its errors with positions, and the walk up to it.
#include "config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "expand.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

TEST(ProjectConfig, ReadsIncludePathsDefinesAndDisabledChecks) {
  // The text is passed in directly, so /p need not exist. The path serves as the base for relative
  // include folders and as the file name in messages.
  ProjectConfig c = parse_project_config(
      "[macro]\ninclude_paths = [\"shared\", \"/abs\"]\n[macro.defines]\nestimate = true\nn = 3\n"
      "calibration = '\"low\"'\n[check]\ndisable = [\"unused-declaration\"]\n",
      "/p/vorlane.toml");
  ASSERT_FALSE(c.error) << *c.error;
  // A relative folder is resolved against the folder of the configuration file, giving /p/shared;
  // an absolute one stays as it is.
  EXPECT_EQ(c.include_paths, (std::vector<std::string>{"/p/shared", "/abs"}));
  // An assertion that ends the test, because the lines below index into the vector.
  ASSERT_EQ(c.defines.size(), 3u);
  // toml++ keeps a table's keys sorted: the defines come in the order of their names.
  EXPECT_EQ(c.defines[0].name + "=" + c.defines[0].value, "calibration=\"low\"");
  // Booleans and numbers arrive as their text, ready to be read as macro expressions. The string
  // `calibration` keeps the double quotes written inside the TOML single quotes, which makes it a
  // macro string rather than a name.
  EXPECT_EQ(c.defines[1].name + "=" + c.defines[1].value, "estimate=true");
  EXPECT_EQ(c.defines[2].name + "=" + c.defines[2].value, "n=3");
  EXPECT_EQ(c.disabled_checks, std::vector<std::string>{"unused-declaration"});
  // Each name's place, for the checker's message on a name that is no check.
  ASSERT_EQ(c.disabled_places.size(), 1u);
  EXPECT_EQ(config_error(c, c.disabled_places[0], "unknown check"),
            "/p/vorlane.toml:8:12: error: unknown check");
}

TEST(ProjectConfig, WrongFilesSayWhereAndWhy) {
  // The columns point at the offending value where there is one: in `include_paths = 3` the 3 is
  // column 17. An unknown key is also reported at its value, so `disabled = []` gives column 12,
  // while an unknown section is reported at its opening bracket.
  const std::pair<const char *, const char *> cases[] = {
      {"[macro]\ninclude_paths = 3\n",
       "/p/vorlane.toml:2:17: error: 'macro.include_paths' must be an array of strings"},
      {"[macros]\n", "/p/vorlane.toml:1:1: error: unknown section 'macros'"},
      {"[check]\ndisabled = []\n", "/p/vorlane.toml:2:12: error: unknown key 'check.disabled'"},
      {"[macro.defines]\nx = [1]\n",
       "/p/vorlane.toml:2:5: error: define 'x' must be a string (an expression), a boolean or a number"},
  };
  for (auto &[text, message] : cases) {
    ProjectConfig c = parse_project_config(text, "/p/vorlane.toml");
    ASSERT_TRUE(c.error) << text;
    EXPECT_EQ(*c.error, message);
  }
  ProjectConfig broken = parse_project_config("[macro\n", "/p/vorlane.toml");
  ASSERT_TRUE(broken.error);
  // Compares the start alone, path and line, and leaves the column and the wording of the syntax
  // error open.
  EXPECT_EQ(broken.error->rfind("/p/vorlane.toml:1:", 0), 0u) << *broken.error;
}

TEST(ProjectConfig, FoundByWalkingUpAndUsedByTheExpansion) {
  fs::path dir = fs::temp_directory_path() / ("vorlane-config-test-" + std::to_string(getpid()));
  fs::create_directories(dir / "models" / "deep");
  fs::create_directories(dir / "common");
  std::ofstream(dir / "vorlane.toml")
      << "[macro]\ninclude_paths = [\"common\"]\n[macro.defines]\nn = \"1 + 1\"\n";
  // part.mod lies in neither the model's folder nor a parent of it, so the include below can
  // succeed only through `include_paths`, taken relative to the folder of vorlane.toml, two levels
  // above the model.
  std::ofstream(dir / "common" / "part.mod") << "part\n";
  std::ofstream(dir / "models" / "deep" / "m.mod") << "@#include \"part.mod\"\n@{n}\n";
  std::string model = (dir / "models" / "deep" / "m.mod").string();
  ProjectConfig c = find_project_config(model);
  ASSERT_TRUE(c.found());
  EXPECT_EQ(c.path, (dir / "vorlane.toml").string());
  ExpandOptions options;
  options.defines = {{"n", "5"}};  // given on the command line: wins over the file
  // The options already hold n = 5 when the configuration is applied, and that value has to
  // survive: the file's own "1 + 1" would print 2 instead of 5.
  apply_project_config(c, options);
  ExpandResult r = expand_file(model, options);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.output, "part\n5\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vorlane
