// One shared language record serves parsers on many threads at once, with the same trees.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/trees.h"

namespace {

using namespace vorlane::testing;

// Parses each example once on the main thread to record its expected dump, then lets all threads
// parse the same jobs repeatedly with a parser of their own and count differing dumps. The jobs
// are only read once the threads run, so the language records are what the parsers share.
TEST(Threads, SixteenParsersShareOneRecord) {
  struct Job {
    const TSLanguage *language;
    std::string text, expected;
  };
  std::vector<Job> jobs;
  for (const Language &language : languages()) {
    for (const auto &file : example_files(language)) {
      std::string text = read_file(file);
      TSTree *tree = parse(language.entry(), text);
      jobs.push_back({language.entry(), text, dump(ts_tree_root_node(tree))});
      ts_tree_delete(tree);
    }
  }
  ASSERT_FALSE(jobs.empty());
  constexpr int kThreads = 16, kRounds = 4;
  // One slot per thread, so counting needs no lock; the slots are read only after the joins.
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop changes it while threads run.
    threads.emplace_back([&, t] {
      TSParser *parser = ts_parser_new();
      for (int round = 0; round < kRounds; ++round) {
        for (size_t j = 0; j < jobs.size(); ++j) {
          const Job &job = jobs[(j + t) % jobs.size()];  // threads start at different files
          // Neighbouring jobs can belong to different languages, so the parser is set anew each
          // time.
          ts_parser_set_language(parser, job.language);
          TSTree *tree = ts_parser_parse_string(parser, nullptr, job.text.data(),
                                                static_cast<uint32_t>(job.text.size()));
          if (dump(ts_tree_root_node(tree)) != job.expected) ++mismatches[t];
          ts_tree_delete(tree);
        }
      }
      ts_parser_delete(parser);
    });
  }
  for (auto &thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
