// The flat table of values by instance id against a node map: random asks (each miss kept, as the
// planner keeps a collider's owner) and clears, over pools of ids that grow the table, that share
// their home slots, that hold the ids 0 and ~0, of pairs of ids in 64-bit keys, and with a narrow
// stamp that goes round.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/VeduvezIdTable.h"

namespace common_test {
namespace {

template <class Key>
struct Case {
  std::string name;
  std::vector<Key> pool;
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
    if ((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 58 == 0) ids.push_back(id);
  return ids;
}

std::vector<uint32_t> OddIds() {
  std::vector<uint32_t> ids = {0, 1, ~0u, 1u << 31};
  for (int bit = 0; bit < 32; ++bit) ids.push_back(0x5555'5555u ^ (1u << bit));
  return ids;
}

// Each fighter's key against each enemy's, as the referee keys approaches.
std::vector<uint64_t> Pairs(uint32_t first, uint32_t side) {
  std::vector<uint64_t> keys;
  for (uint32_t a = 0; a < 2 * side; ++a)
    for (uint32_t b = 0; b < side; ++b) {
      const uint32_t enemy = a < side ? first + side + b : first + b;
      keys.push_back((static_cast<uint64_t>(first + a) << 32) | enemy);
    }
  return keys;
}

template <class Key, class Stamp>
void Churn(const Case<Key>& c) {
  SCOPED_TRACE(c.name);
  std::mt19937 rng(23);
  std::uniform_int_distribution<size_t> pick(0, c.pool.size() - 1);
  std::bernoulli_distribution clear(c.clearShare);
  VeduvezIdTable<uint64_t, Key, Stamp> table;
  std::unordered_map<Key, uint64_t> want;
  uint64_t next = 1;
  for (int i = 0; i < c.asks; ++i) {
    if (clear(rng)) {
      table.Clear();
      want.clear();
    }
    const Key id = c.pool[pick(rng)];
    uint64_t* got = table.Find(id);
    const auto it = want.find(id);
    ASSERT_EQ(got != nullptr, it != want.end()) << "ask " << i << " id " << id;
    if (got) {
      ASSERT_EQ(*got, it->second) << "ask " << i << " id " << id;
      // A kept value changed in place, as the referee lowers an approach.
      if (i % 3 == 0) *got = --it->second;
    } else {
      table.Insert(id, next);
      want[id] = next++;
    }
    ASSERT_EQ(table.Size(), want.size()) << "ask " << i;
  }
  const auto& kept = table;
  for (Key id : c.pool) {
    const uint64_t* got = kept.Find(id);
    const auto it = want.find(id);
    ASSERT_EQ(got != nullptr, it != want.end()) << "id " << id;
    if (got) {
      EXPECT_EQ(*got, it->second) << "id " << id;
    }
  }
}

TEST(IdTable, AnswersAsANodeMapThroughAsksAndClears) {
  const std::vector<Case<uint32_t>> cases = {
      {"people's pieces, never cleared", Spaced(500, 40 * 13, 1), 6000, 0.0},
      {"ids crowding one stretch", Crowded(300), 4000, 0.002},
      {"odd ids", OddIds(), 2000, 0.01},
      {"often cleared", Spaced(1, 200, 3), 6000, 0.05},
  };
  for (const auto& c : cases) Churn<uint32_t, uint32_t>(c);
  // A clear count of one byte goes round many times: a slot from an earlier round must not read as kept.
  for (const auto& c : cases) Churn<uint32_t, uint8_t>({c.name + ", byte stamp", c.pool, 20000, 0.05});
  const std::vector<Case<uint64_t>> pairs = {
      {"40 against 40, never cleared", Pairs(1000, 40), 20000, 0.0},
      {"pairs, cleared now and then", Pairs(7, 12), 8000, 0.01},
  };
  for (const auto& c : pairs) Churn<uint64_t, uint32_t>(c);
}

// Whatever the clears in between, a table filled before them answers nothing after them, and keeps
// what is put in afterwards: the counts go up to and past the one-byte stamp's round.
TEST(IdTable, ClearsForgetEverythingAcrossTheStampsRound) {
  for (const int clears : {1, 2, 254, 255, 256, 257, 511, 512, 1000}) {
    SCOPED_TRACE(clears);
    VeduvezIdTable<uint32_t, uint32_t, uint8_t> table;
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
}  // namespace common_test
