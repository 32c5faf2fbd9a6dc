// The kept slot search of a full partition against the whole search it stands
// for: the same slot over tables of partitions and over long runs of takes,
// ageing and slots freed from outside.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezVictimSearch.h"

namespace {

struct Slot {
  bool Busy = true;
  float Age = 0, Life = 1;
};

struct Partition {
  std::vector<Slot> Slots;
  bool Free(int i) const { return !Slots[size_t(i)].Busy || Slots[size_t(i)].Age >= Slots[size_t(i)].Life; }
  float Score(int i) const { return Slots[size_t(i)].Age / std::max(Slots[size_t(i)].Life, 0.001f); }
  int Whole(int start, bool& full) const {
    const int n = int(Slots.size());
    return effect_math::PickSlotByScore(start, n, n, [&](int i) { return Free(i); }, [&](int i) { return Score(i); },
                                        full);
  }
  template <class Search>
  int Kept(Search& search, int start, bool& full) const {
    return search.Pick(start, [&](int i) { return Free(i); }, [&](int i) { return Score(i); }, full);
  }
};

Partition Make(std::vector<float> ages, float life = 1) {
  Partition p;
  for (float a : ages) p.Slots.push_back({true, a, life});
  return p;
}

TEST(VictimSearch, TableOfPartitionsGivesTheWholeSearchsSlot) {
  struct Case {
    const char* name;
    Partition partition;
    int start;
  };
  Partition mixedLives = Make({0.2f, 0.5f, 0.1f, 0.4f});
  mixedLives.Slots[2].Life = 0.2f;  // 0.5 of its life, ties slot 1
  Partition oneFree = Make({0.9f, 0.3f, 0.95f, 0.2f});
  oneFree.Slots[3].Busy = false;
  Partition spent = Make({0.9f, 0.3f, 0.95f, 0.2f});
  spent.Slots[1].Age = 1;  // at its life's end: free
  Partition noLife = Make({0.0f, 0.3f, 0.0f});
  noLife.Slots[0].Life = 0;
  noLife.Slots[2].Life = -1;
  const std::vector<Case> cases = {
      {"distinct scores", Make({0.1f, 0.7f, 0.3f, 0.6f, 0.2f}), 0},
      {"distinct scores from a later start", Make({0.1f, 0.7f, 0.3f, 0.6f, 0.2f}), 3},
      {"all tied, first met from the start", Make({0.5f, 0.5f, 0.5f, 0.5f}), 2},
      {"tie across the wrap", Make({0.8f, 0.1f, 0.2f, 0.8f}), 1},
      {"tie across the wrap, start on the tie", Make({0.8f, 0.1f, 0.2f, 0.8f}), 3},
      {"tie of different lives", mixedLives, 0},
      {"tie of different lives from the second", mixedLives, 2},
      {"one slot free", oneFree, 0},
      {"a spent slot is free", spent, 2},
      {"no life left counts as spent", noLife, 1},
      {"a single slot", Make({0.4f}), 0},
      {"start past the end wraps", Make({0.3f, 0.9f, 0.9f}), 5},
  };
  const auto ask = [](const Case& c, auto& search) {
    bool wholeFull = false, keptFull = false;
    const int whole = c.partition.Whole(c.start, wholeFull);
    EXPECT_EQ(c.partition.Kept(search, c.start, keptFull), whole);
    EXPECT_EQ(keptFull, wholeFull);
    // Asked again from each start without a change, the kept scores answer the same.
    for (int start = 0; start < int(c.partition.Slots.size()); ++start) {
      EXPECT_EQ(c.partition.Kept(search, start, keptFull), c.partition.Whole(start, wholeFull)) << start;
      EXPECT_EQ(keptFull, wholeFull);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezVictimSearch sorted(int(c.partition.Slots.size()));
    ask(c, sorted);
    VeduvezVictimScan scan(int(c.partition.Slots.size()));
    ask(c, scan);
  }
  VeduvezVictimSearch none(0);
  bool full = false;
  EXPECT_EQ(Partition{}.Kept(none, 0, full), -1);
}

// A partition worked like the pool's: each emission takes the chosen slot (the start moves past it)
// and gives it a fresh life; ticks age every busy slot; now and then a slot is freed or its score
// is unreadable. The kept search (the sorted one, or the plain scan of kept scores) must pick the
// whole search's slot every time.
template <class Search>
void LongRunsOfTakesAndTicks() {
  for (int size : {1, 2, 24, 56, 128}) {
    SCOPED_TRACE(size);
    std::mt19937 rng(unsigned(size) * 7919u);
    std::uniform_real_distribution<float> unit(0, 1);
    Partition p;
    p.Slots.assign(size_t(size), Slot{false, 0, 1});
    Search search(size);
    int start = 0, kept = 0;
    // Lives from a short list, so equal lives born in the same tick tie.
    const float lives[] = {0.12f, 0.35f, 0.35f, 1.0f, 2.35f};
    for (int step = 0; step < 3000; ++step) {
      // Unreadable scores only in the first half; then they are switched off, so the kept
      // search gets to answer in the second.
      const bool late = step >= 1500;
      if (step == 1500) {
        for (Slot& s : p.Slots)
          if (std::isnan(s.Life)) s.Busy = false;
        search.Invalidate();
      }
      const float roll = unit(rng);
      if (roll < 0.08f) {  // a tick: every busy slot ages, scores move
        const float dt = unit(rng) < 0.5f ? 1.0f / 60 : 0.05f * unit(rng);
        for (Slot& s : p.Slots)
          if (s.Busy) s.Age += dt;
        search.Invalidate();
        continue;
      }
      if (roll < 0.09f) {  // a slot switched off from outside
        p.Slots[size_t(rng() % unsigned(size))].Busy = false;
        search.Invalidate();
        continue;
      }
      bool wholeFull = false, keptFull = false;
      const int whole = p.Whole(start, wholeFull);
      const int chosen = p.Kept(search, start, keptFull);
      ASSERT_EQ(chosen, whole) << "step " << step;
      ASSERT_EQ(keptFull, wholeFull) << "step " << step;
      if (keptFull && search.Valid()) ++kept;
      Slot& taken = p.Slots[size_t(chosen)];
      taken.Busy = true;
      taken.Age = 0;
      taken.Life = lives[rng() % 5];
      if (!late && unit(rng) < 0.02f) taken.Life = NAN;        // a score that compares with nothing
      else if (unit(rng) < 0.03f) taken.Life = 0;    // spent at once
      else if (unit(rng) < 0.05f) taken.Age = 0.2f;  // its owner moved it on after the emission
      search.Changed(chosen);
      start = (chosen + 1) % size;
    }
    if (size >= 24) {
      EXPECT_GT(kept, 100);  // the kept search did answer, not only the whole one
    }
  }
}

TEST(VictimSearch, LongRunsOfTakesAndTicksMatchTheWholeSearch) { LongRunsOfTakesAndTicks<VeduvezVictimSearch>(); }

TEST(VictimSearch, TheKeptScoresScanMatchesTheWholeSearchToo) { LongRunsOfTakesAndTicks<VeduvezVictimScan>(); }

}  // namespace
