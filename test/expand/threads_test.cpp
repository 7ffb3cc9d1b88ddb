// Expansions on several threads at once, as the language server runs them: no shared state
// between them (the tsan build runs this).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "expand.h"

namespace vorlane {
namespace {

TEST(Threads, ExpansionsRunSideBySide) {
  const std::string path = std::string(VORLANE_SOURCE_DIR) + "/examples/macro/regions.mod";
  const std::string expected = expand_file(path, {}).output;
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> outputs(8);
  std::vector<std::thread> threads;
  for (auto &out : outputs)
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) out = expand_file(path, {}).output;
    });
  for (auto &t : threads) t.join();
  for (const auto &out : outputs) EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace vorlane
