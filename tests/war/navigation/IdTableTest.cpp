// The planner's flat table of values by instance id against a node map: random asks (each miss
// kept, as the planner keeps a collider's owner) and clears, over pools of ids that grow the table,
// that share their home slots, that hold the ids 0 and ~0, and with a narrow stamp that goes round.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "war/navigation/VeduvezIdTable.h"

namespace navigation_test {
namespace {

struct Case {
  std::string name;
  std::vector<uint32_t> pool;
  int asks;
  double clearShare;
};

std::vector<uint32_t> Spaced(uint32_t first, uint32_t count, uint32_t stride) {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < count; ++i) ids.push_back(first + i * stride);
  return ids;
}

// Ids whose hash starts with the same six bits: one home in the first table, one short stretch later.
std::vector<uint32_t> Crowded(size_t count) {
  std::vector<uint32_t> ids;
  for (uint32_t id = 1; ids.size() < count; ++id)
    if ((id * 0x9E3779B9u) >> 26 == 0) ids.push_back(id);
  return ids;
}

std::vector<uint32_t> OddIds() {
  std::vector<uint32_t> ids = {0, 1, ~0u, 1u << 31};
  for (int bit = 0; bit < 32; ++bit) ids.push_back(0x5555'5555u ^ (1u << bit));
  return ids;
}

template <class Stamp>
void Churn(const Case& c) {
  SCOPED_TRACE(c.name);
  std::mt19937 rng(23);
  std::uniform_int_distribution<size_t> pick(0, c.pool.size() - 1);
  std::bernoulli_distribution clear(c.clearShare);
  VeduvezIdTable<uint64_t, Stamp> table;
  std::unordered_map<uint32_t, uint64_t> want;
  uint64_t next = 1;
  for (int i = 0; i < c.asks; ++i) {
    if (clear(rng)) {
      table.Clear();
      want.clear();
    }
    const uint32_t id = c.pool[pick(rng)];
    const uint64_t* got = table.Find(id);
    const auto it = want.find(id);
    ASSERT_EQ(got != nullptr, it != want.end()) << "ask " << i << " id " << id;
    if (got) {
      ASSERT_EQ(*got, it->second) << "ask " << i << " id " << id;
    } else {
      table.Insert(id, next);
      want[id] = next++;
    }
    ASSERT_EQ(table.Size(), want.size()) << "ask " << i;
  }
  for (uint32_t id : c.pool) {
    const uint64_t* got = table.Find(id);
    const auto it = want.find(id);
    ASSERT_EQ(got != nullptr, it != want.end()) << "id " << id;
    if (got) {
      EXPECT_EQ(*got, it->second) << "id " << id;
    }
  }
}

TEST(NavigationIdTable, AnswersAsANodeMapThroughAsksAndClears) {
  const std::vector<Case> cases = {
      {"people's pieces, never cleared", Spaced(500, 40 * 13, 1), 6000, 0.0},
      {"ids crowding one stretch", Crowded(300), 4000, 0.002},
      {"odd ids", OddIds(), 2000, 0.01},
      {"often cleared", Spaced(1, 200, 3), 6000, 0.05},
  };
  for (const Case& c : cases) Churn<uint32_t>(c);
  // A clear count of one byte goes round many times: a slot from an earlier round must not read as kept.
  for (const Case& c : cases) Churn<uint8_t>({c.name + ", byte stamp", c.pool, 20000, 0.05});
}

// Whatever the clears in between, a table filled before them answers nothing after them, and keeps
// what is put in afterwards: the counts go up to and past the one-byte stamp's round.
TEST(NavigationIdTable, ClearsForgetEverythingAcrossTheStampsRound) {
  for (const int clears : {1, 2, 254, 255, 256, 257, 511, 512, 1000}) {
    SCOPED_TRACE(clears);
    VeduvezIdTable<uint32_t, uint8_t> table;
    const std::vector<uint32_t> ids = Spaced(9, 40, 7);
    for (uint32_t id : ids) table.Insert(id, id + 1);
    for (int c = 0; c < clears; ++c) table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    for (uint32_t id : ids) EXPECT_EQ(table.Find(id), nullptr) << "id " << id;
    for (size_t i = 0; i < ids.size(); i += 2) table.Insert(ids[i], ids[i] + 2);
    for (size_t i = 0; i < ids.size(); ++i) {
      const uint32_t* got = table.Find(ids[i]);
      if (i % 2 == 0) {
        ASSERT_NE(got, nullptr) << "id " << ids[i];
        EXPECT_EQ(*got, ids[i] + 2);
      } else {
        EXPECT_EQ(got, nullptr) << "id " << ids[i];
      }
    }
  }
}

}  // namespace
}  // namespace navigation_test
