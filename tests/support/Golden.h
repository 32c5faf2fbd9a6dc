#pragma once
// Reviewed golden hashes of painted pictures. A golden file holds one
// "name hash" line per picture, recorded after the picture was looked at;
// VARROWICK_UPDATE_GOLDEN=1 rewrites it (and skips the comparison); any other
// value, or none, compares.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace testsupport {

/// FNV-1a over the RGBA bytes.
inline uint64_t PixelHash(const std::vector<engine::Color32>& pixels) {
  uint64_t h = 1469598103934665603ull;
  for (const engine::Color32& p : pixels)
    for (uint8_t b : {p.r, p.g, p.b, p.a}) {
      h ^= b;
      h *= 1099511628211ull;
    }
  return h;
}

/// The value of VARROWICK_UPDATE_GOLDEN asks for a rewrite: exactly "1".
inline bool GoldenRewriteAsked(const char* value) { return value && std::string(value) == "1"; }

/// Compares against tests/golden/<relative>, or rewrites it when asked.
inline void ExpectGolden(const std::string& relative, const std::map<std::string, uint64_t>& actual) {
  const std::string path = std::string(VARROWICK_SOURCE_DIR) + "/tests/golden/" + relative;
  if (GoldenRewriteAsked(std::getenv("VARROWICK_UPDATE_GOLDEN"))) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path);
    for (auto& [name, hash] : actual) out << name << " " << std::hex << hash << "\n";
    GTEST_SKIP() << "golden hashes rewritten";
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::map<std::string, uint64_t> expected;
  std::string name, hex;
  while (in >> name >> hex) expected[name] = std::stoull(hex, nullptr, 16);
  EXPECT_EQ(expected.size(), actual.size());
  for (auto& [n, hash] : actual) EXPECT_EQ(expected[n], hash) << n;
}

}  // namespace testsupport
