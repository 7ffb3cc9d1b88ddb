// Runs a built program as its users do: arguments, standard input, a working folder; collects its
// exit status and both outputs.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Writes the input to a scratch file, starts the program with its three standard streams
// redirected to files, waits for it, reads the outputs back and removes the folder. With files in
// place of pipes, a program with much output cannot block on a full pipe while the caller waits.
// The folder is named after the calling process, so runs within one process must follow one
// another.
extern char **environ;

namespace vorlane::testing {

struct ProcessResult {
  // Stays -1 if the program could not be started. A death by signal gives 128 plus the signal
  // number, so signal 11 reads as 139.
  int status = -1;
  std::string out, err;
};

inline std::string slurp_file(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `program` with `args` in folder `cwd` (empty: the current one), `input` on standard input.
inline ProcessResult run_program(const std::string &program, const std::vector<std::string> &args,
                                 const std::string &input = "", const std::filesystem::path &cwd = {}) {
  namespace fs = std::filesystem;
  fs::path scratch = fs::temp_directory_path() / ("vorlane-run-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  fs::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // child opens it.
  std::ofstream(in, std::ios::binary) << input;
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char *> argv;
  // These pointers lead into `all`, which must not change until the spawn.
  for (auto &a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  ProcessResult r;
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = slurp_file(out);
  r.err = slurp_file(err);
  fs::remove_all(scratch);
  return r;
}

}  // namespace vorlane::testing
