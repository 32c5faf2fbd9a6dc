// The one ring pool the effects keep their sprites in: the plain ring, the
// searched form and its partitions, and clearing and release against the
// scene objects behind the slots.
#include <gtest/gtest.h>

#include <vector>

#include "effects/VeduvezSpritePool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct Mote {
  engine::Ref<engine::SpriteRenderer> Renderer;
  bool Active = false;
  float Age = 0;
};

TEST(SpritePool, RingOverwritesTheOldestAndMakesEachSlotOnce) {
  VeduvezSpritePool<Mote> pool(3);
  std::vector<int> slots, made;
  for (int i = 0; i < 7; ++i) {
    const int slot = pool.Next();
    slots.push_back(slot);
    pool.Use(slot, [&](Mote&, int s) { made.push_back(s); }).Age = float(i);
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(made, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(pool.Find(0)->Age, 6);  // the newest wrote over the oldest
  EXPECT_EQ(pool.Cursor(), 1);
  // A pool asked for no slots still has one, so the ring never divides by zero.
  VeduvezSpritePool<Mote> empty(0);
  EXPECT_EQ(empty.Capacity(), 1);
  EXPECT_EQ(empty.Next(), 0);
  EXPECT_EQ(empty.Next(), 0);
}

TEST(SpritePool, SearchTakesTheFirstFreeFromTheCursorElseTheVictimItPrefers) {
  struct Case {
    const char* name;
    std::vector<bool> busy;
    int cursor, span, partitionBase, partitionSize;  // partitionSize 0: the whole pool
    int chosen;
    bool full;
  };
  const Case cases[] = {
      {"free slot after the cursor", {true, true, false, true, false, true}, 1, 6, 0, 0, 2, false},
      {"search wraps past the end", {false, true, true, true, true, true}, 3, 6, 0, 0, 0, false},
      {"span too short to reach the free slot: the oldest in it", {true, true, true, true, false, true}, 0, 3, 0, 0, 0,
       true},
      {"all busy: the oldest", {true, true, true, true, true, true}, 2, 6, 0, 0, 0, true},
      {"partition searched at the cursor's offset", {false, false, false, true, false, true}, 5, 0, 3, 3, 4, false},
      {"full partition keeps its own slots", {false, false, false, true, true, true}, 1, 0, 3, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezSpritePool<Mote> pool(6);
    for (int i = 0; i < 6; ++i) {
      pool.Use(i, [](Mote&, int) {});
      pool[i].Active = c.busy[size_t(i)];
      pool[i].Age = 10.0f - float(i);  // slot 0 the oldest
    }
    pool.Skip(c.cursor);
    const auto free = [&](int i) { return !pool[i].Active; };
    const auto older = [&](int i, int v) { return pool[i].Age > pool[v].Age; };
    bool full = !c.full;
    const auto age = [&](int i) { return pool[i].Age; };
    const int chosen = c.partitionSize > 0 ? pool.PickIn(c.partitionBase, c.partitionSize, free, age, full)
                                           : pool.Pick(c.span, free, older, full);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(full, c.full);
    EXPECT_EQ(pool.Cursor(), c.cursor);  // only Take moves it
    pool.Take(chosen);
    EXPECT_EQ(pool.Cursor(), (chosen + 1) % 6);
  }
  VeduvezSpritePool<Mote> pool(4);
  bool full = false;
  EXPECT_EQ(pool.PickIn(3, 2, [](int) { return true; }, [](int) { return 0.0f; }, full), -1);
}

struct PoolScene : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::Ref<engine::SceneObject> root{engine::SceneObject::Create("Effect root")};
  VeduvezSpritePool<Mote> pool{4};
  int makes = 0;

  Mote& Show() {
    Mote& m = pool.Use(pool.Next(), [&](Mote& made, int slot) {
      ++makes;
      made.Renderer.Reset(sprite_pool::MakeRenderer(root.Get(), "Mote " + std::to_string(slot)));
    });
    m.Active = true;
    m.Renderer->SetEnabled(true);
    return m;
  }
  static void Hide(Mote& m) {
    m.Active = false;
    if (engine::SpriteRenderer* r = m.Renderer.Get()) r->SetEnabled(false);
  }
};

TEST_F(PoolScene, ClearHidesAndKeepsTheObjectsForTheNextShow) {
  Show();
  engine::SpriteRenderer* first = Show().Renderer.Get();
  pool.Clear(Hide);
  EXPECT_EQ(pool.Count([](const Mote& m) { return m.Active; }), 0);
  EXPECT_FALSE(first->Enabled());
  EXPECT_EQ(first->OwnerPtr()->Parent(), root.Get());
  EXPECT_EQ(first->OwnerPtr()->Name(), "Mote 1");
  for (int i = 0; i < 4; ++i) Show();
  EXPECT_EQ(makes, 4);  // slots 2 and 3 made now, 0 and 1 reused
}

TEST_F(PoolScene, ReleaseEmptiesTheSlotsSoALaterShowMakesLiveRenderers) {
  for (int i = 0; i < 3; ++i) Show();
  // The owner destroys the root, which takes every renderer with it.
  engine::Release(root);
  pool.Release();
  pool.Release();  // twice is harmless
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(pool.Cursor(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pool.Find(i), nullptr);
  root.Reset(engine::SceneObject::Create("Effect root again"));
  Mote& again = Show();
  ASSERT_NE(again.Renderer.Get(), nullptr);  // made fresh, not the destroyed one
  EXPECT_TRUE(again.Renderer->Enabled());
  EXPECT_EQ(again.Renderer->OwnerPtr()->Parent(), root.Get());
  EXPECT_EQ(makes, 4);
}

TEST_F(PoolScene, ReleaseWithAHandDestroysEachSlotsOwnObjects) {
  for (int i = 0; i < 2; ++i) Show();
  engine::Ref<engine::SceneObject> object(pool.Find(1)->Renderer->OwnerPtr());
  pool.Release([](Mote& m) { sprite_pool::DestroyRenderer(m.Renderer); });
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_NE(root.Get(), nullptr);  // the root stays: only the slots' objects went
  EXPECT_EQ(root->ChildCount(), 0);
  // One slot whose object went elsewhere is forgotten alone and made again on its next use.
  Show();
  Show();
  engine::SceneObject* gone = pool.Find(0)->Renderer->OwnerPtr();
  engine::Release(gone);
  engine.RunFrame(1.0 / 60);
  pool.Forget(0);
  EXPECT_EQ(pool.Find(0), nullptr);
  EXPECT_NE(pool.Find(1), nullptr);
  EXPECT_EQ(makes, 4);
}

TEST_F(PoolScene, AWatchedSlotIsMarkedOnlyWhileItsObjectIsActiveInTheScene) {
  // Each case switches slot 0's object (or what it hangs under) some way and says whether the mark
  // may still stand; a stale mark would let a busy search pass over a free slot.
  struct Case {
    const char* name;
    void (*act)(engine::SceneObject& object, engine::SceneObject& root);
    bool marked;
  };
  const Case cases[] = {
      {"left alone", [](engine::SceneObject&, engine::SceneObject&) {}, true},
      {"switched off", [](engine::SceneObject& o, engine::SceneObject&) { o.SetActive(false); }, false},
      {"off and on again",
       [](engine::SceneObject& o, engine::SceneObject&) {
         o.SetActive(false);
         o.SetActive(true);
       },
       true},
      {"its root switched off", [](engine::SceneObject&, engine::SceneObject& r) { r.SetActive(false); }, false},
      {"switched off under a dark root, then the root on",
       [](engine::SceneObject& o, engine::SceneObject& r) {
         r.SetActive(false);
         o.SetActive(false);
         r.SetActive(true);
       },
       false},
      {"the root off and on", [](engine::SceneObject&, engine::SceneObject& r) {
         r.SetActive(false);
         r.SetActive(true);
       },
       true},
      {"moved out from under the root",
       [](engine::SceneObject& o, engine::SceneObject& r) {
         r.SetActive(false);
         o.SetParent(nullptr, true);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Reset(engine::SceneObject::Create("Watched root"));
    VeduvezSpritePool<Mote> watched(2);
    for (int slot = 0; slot < 2; ++slot)
      watched.Use(slot, [&](Mote& m, int s) {
        m.Renderer.Reset(sprite_pool::MakeRenderer(root.Get(), "Mote " + std::to_string(s)));
        watched.Watch(s, m.Renderer->OwnerPtr());
      });
    ASSERT_TRUE(watched.Watched(0));
    c.act(*watched.Find(0)->Renderer->OwnerPtr(), *root.Get());
    EXPECT_EQ(watched.Watched(0), c.marked);
    engine::SceneObject* r = root.Get();
    engine::Release(r);
    engine.RunFrame(1.0 / 60);
  }
}

TEST_F(PoolScene, AWatchIsClearedAsItsObjectIsDestroyedAndReleaseStartsAFreshTable) {
  VeduvezSpritePool<Mote> watched(3);
  auto make = [&](Mote& m, int s) {
    m.Renderer.Reset(sprite_pool::MakeRenderer(root.Get(), "Mote " + std::to_string(s)));
    watched.Watch(s, m.Renderer->OwnerPtr());
  };
  for (int slot = 0; slot < 3; ++slot) watched.Use(slot, make);
  EXPECT_FALSE(watched.Watched(3));  // out of range reads as unmarked
  engine::SceneObject* doomed = watched.Find(1)->Renderer->OwnerPtr();
  engine::Release(doomed);
  EXPECT_TRUE(watched.Watched(1));  // still live until the frame ends, as the object still is
  engine.RunFrame(1.0 / 60);
  EXPECT_FALSE(watched.Watched(1));
  EXPECT_TRUE(watched.Watched(0));
  // Released while the objects wait for the end of the frame: a slot made again at once is marked
  // by its new object, and the doomed ones' last callbacks cannot clear it.
  watched.Release([](Mote& m) { sprite_pool::DestroyRenderer(m.Renderer); });
  EXPECT_FALSE(watched.Watched(0));
  watched.Use(0, make);
  engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(watched.Watched(0));
  EXPECT_FALSE(watched.Watched(2));
}

}  // namespace
