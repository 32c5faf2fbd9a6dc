// The pair rules' flat key set against a node set: random inserts and removals over pools of keys
// that keep the table near half full (long runs, which the removal's shift must keep findable),
// that grow it, and that hold the key 0 and keys alike but for one bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/physics/PairKeySet.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::PairKeySet;
using engine::physics_detail::PairKey;

struct Case {
  std::string name;
  std::vector<uint64_t> pool;
  int changes;
  double insertShare;
};

std::vector<uint64_t> PairsOfIds(uint32_t first, uint32_t people, uint32_t pieces) {
  std::vector<uint64_t> keys;
  for (uint32_t p = 0; p < people; ++p)
    for (uint32_t a = 0; a < pieces; ++a)
      for (uint32_t b = a + 1; b < pieces; ++b) keys.push_back(PairKey(first + p * pieces + a, first + p * pieces + b));
  return keys;
}

std::vector<uint64_t> OddKeys() {
  std::vector<uint64_t> keys = {0, 1, ~0ull, 1ull << 63, 1ull << 32};
  for (int bit = 0; bit < 64; ++bit) keys.push_back(0x5555'5555'5555'5555ull ^ (1ull << bit));
  return keys;
}

TEST(PairKeySet, AnswersAsANodeSetThroughChurn) {
  const std::vector<Case> cases = {
      {"small pool, half inserts", PairsOfIds(1, 2, 10), 4000, 0.5},
      {"pool near twice the table", PairsOfIds(100, 1, 12), 6000, 0.5},
      {"growing crowd", PairsOfIds(7, 20, 8), 4000, 0.8},
      {"odd keys", OddKeys(), 3000, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(17);
    std::uniform_int_distribution<size_t> pick(0, c.pool.size() - 1);
    std::bernoulli_distribution insert(c.insertShare);
    PairKeySet set;
    std::unordered_set<uint64_t> want;
    for (int i = 0; i < c.changes; ++i) {
      const uint64_t key = c.pool[pick(rng)];
      if (insert(rng)) {
        ASSERT_EQ(set.Insert(key), want.insert(key).second) << "change " << i;
      } else {
        ASSERT_EQ(set.Erase(key), want.erase(key) == 1) << "change " << i;
      }
      ASSERT_EQ(set.Size(), want.size()) << "change " << i;
      for (uint64_t k : c.pool) ASSERT_EQ(set.Has(k), want.count(k) == 1) << "change " << i << " key " << k;
    }
    for (uint64_t k : c.pool) set.Erase(k);
    EXPECT_EQ(set.Size(), 0u);
    for (uint64_t k : c.pool) EXPECT_FALSE(set.Has(k));
  }
}

}  // namespace
}  // namespace physics_test
