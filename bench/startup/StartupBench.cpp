// Starts `varrowick --headless --frames 1` several times and reports the best wall time
// from spawning the process to its end. The run draws exactly one main-menu frame (the
// consent dialog over the menu, as at a first start), so the figure also holds the
// process's teardown: an upper bound of the time to the first frame.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

int main() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "varrowick-bench-startup";
  std::vector<std::string> env = {"VARROWICK_DATA_DIR=" + data.string(), "SDL_AUDIODRIVER=dummy",
                                  "VARROWICK_RESOURCE_DIR=" + std::string(VARROWICK_SOURCE_DIR) + "/resources"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("VARROWICK_", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string binary = VARROWICK_BINARY, headless = "--headless", frames = "--frames", one = "1";
  char* argv[] = {binary.data(), headless.data(), frames.data(), one.data(), nullptr};

  const int runs = 7;
  double best = 1e9, total = 0;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove_all(data);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
      std::fprintf(stderr, "startup: could not start %s\n", binary.c_str());
      return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "startup: the game ended with status %d\n", status);
      return 1;
    }
    best = std::min(best, ms);
    total += ms;
  }
  std::filesystem::remove_all(data);
  std::printf("runs: %d, mean %.1f ms\n", runs, total / runs);
  std::printf("startup: %.0f ms\n", best);
  return 0;
}
