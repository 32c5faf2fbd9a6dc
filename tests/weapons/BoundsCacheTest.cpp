// The hit queries keep each gear bearer's box once per physics step: on a scene of
// armoured people falling and tumbling, every query answers exactly as it does
// when every query measures the bodies afresh.
#include <gtest/gtest.h>

#include <vector>

#include "WeaponsFixture.h"

namespace weapons_test {
namespace {

using engine::Vec2;

TEST_F(WeaponsFixture, CachedBoundsGiveTheAnswersOfFreshOnes) {
  std::vector<VeduvezBody*> people;
  for (int i = 0; i < 5; ++i) {
    VeduvezBody* p = Spawn("vonnel_person", {-6.0f + 3.0f * i, 3.0f + 1.5f * i});
    ASSERT_TRUE(p);
    ASSERT_TRUE(world->SpawnEquipped(Index("medieval_helmet"), p));
    ASSERT_TRUE(world->SpawnEquipped(Index("medieval_armor"), p));
    people.push_back(p);
  }
  int queries = 0, plates = 0;
  for (int step = 0; step < 40; ++step) {
    Steps(1);  // the people fall, land and fold: their boxes change from step to step
    for (VeduvezBody* p : people) {
      const Vec2 chest = PartOf(p, 1)->OwnerPtr()->Position().xy();
      const Vec2 head = PartOf(p, 0)->OwnerPtr()->Position().xy();
      struct Ray {
        Vec2 from, direction;
      };
      const Ray rays[] = {{chest + Vec2(-3, 0), {1, 0}},     {chest + Vec2(3, 0.4f), {-1, 0}},
                          {head + Vec2(-3, 0), {1, 0}},      {head + Vec2(0.1f, 3), {0, -1}},
                          {chest + Vec2(-2, -2), {1, 1}},    {chest + Vec2(2.5f, 2.5f), {-1, -1}}};
      for (const Ray& r : rays) {
        service->CacheBounds = true;
        const VeduvezHit cached = service->TraceFrom(r.from, r.direction, 6, nullptr, {});
        const int cachedTraced = service->LastTracedBodies();
        service->CacheBounds = false;
        const VeduvezHit fresh = service->TraceFrom(r.from, r.direction, 6, nullptr, {});
        EXPECT_EQ(cached.Collider.Get(), fresh.Collider.Get()) << "step " << step;
        EXPECT_EQ(cached.Protection.Get(), fresh.Protection.Get()) << "step " << step;
        EXPECT_EQ(cached.Point, fresh.Point) << "step " << step;
        EXPECT_EQ(cached.Normal, fresh.Normal) << "step " << step;
        EXPECT_EQ(cachedTraced, service->LastTracedBodies()) << "step " << step;
        ++queries;
        if (fresh.Protection.Get()) ++plates;
      }
    }
  }
  service->CacheBounds = true;
  EXPECT_EQ(queries, 40 * 5 * 6);
  EXPECT_GT(plates, queries / 3) << "the rays must meet armour";
}

// The queries list the bodies with tracers once per step: gear that joins the world within a
// step is met by the next query of that step, cached or not.
TEST_F(WeaponsFixture, GearWornWithinAStepIsMetAtOnce) {
  VeduvezBody* person = Spawn("vonnel_person", {0, 1.6f});
  ASSERT_TRUE(person);
  Freeze(person);
  Steps(2);
  const Vec2 head = PartOf(person, 0)->OwnerPtr()->Position().xy();
  const VeduvezHit bare = service->TraceFrom(head + Vec2(3, 0), {-1, 0}, 6, nullptr, {});
  ASSERT_EQ(bare.Collider.Get(), PartOf(person, 0)->Collider.Get());
  ASSERT_FALSE(bare.Protection.Get());
  ASSERT_TRUE(world->SpawnEquipped(Index("medieval_helmet"), person));
  for (const bool cached : {true, false}) {
    service->CacheBounds = cached;
    const VeduvezHit worn = service->TraceFrom(head + Vec2(3, 0), {-1, 0}, 6, nullptr, {});
    EXPECT_TRUE(worn.Protection.Get()) << (cached ? "cached" : "fresh");
  }
  service->CacheBounds = true;
}

}  // namespace
}  // namespace weapons_test
