// Test entry for every test executable.
//
// ctest runs each test as its own process, in parallel: each one gets its own
// data and cache folders beside its executable, so stored settings and saved
// files of one test never leak into another (nor into the player's own folders).
// Tests draw headless and play no sound.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string Leaf(const std::string& filter) {
  std::string leaf;
  for (char c : filter) leaf += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_') ? c : '_';
  return leaf.empty() ? "all" : leaf;
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path root = ec ? std::filesystem::temp_directory_path() : exe.parent_path();
  std::string filter = ::testing::GTEST_FLAG(filter);
  std::string leaf = (filter.empty() || filter == "*") ? "all" : Leaf(filter);
  setenv("VARROWICK_DATA_DIR", (root / "test-data" / leaf).c_str(), 1);
  setenv("VARROWICK_CACHE_DIR", (root / "test-cache" / leaf).c_str(), 1);
  return RUN_ALL_TESTS();
}
