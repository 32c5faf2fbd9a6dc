// The effect pool: partitions and replacement, the damage budget, the tick's
// retirement rules and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "EffectsFixture.h"
#include "FakeGun.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using effects_test::EffectsFixture;
using effects_test::FakeGun;

using PoolTest = EffectsFixture;

TEST_F(PoolTest, FullPartitionReplacesTheMostAdvancedEffect) {
  fx->EnsurePool();
  // 128 sparks, each one a little further through its life than the one before, except
  // two ties at the top: the first in search order from the cursor goes.
  std::vector<VeduvezShooting::Effect*> sparks;
  for (int i = 0; i < 128; ++i) sparks.push_back(fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 10, 2));
  for (int i = 0; i < 128; ++i) sparks[i]->Age = 0.01f * i;
  sparks[40]->Age = sparks[127]->Age;  // 40 and 127 tie for the highest ratio
  ASSERT_EQ(fx->Cursor(), 0);          // the 128th emission used slot 383
  VeduvezShooting::Effect* next = fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 1, 2);
  EXPECT_EQ(next->PoolSlot, 256 + 40);  // the search starts at slot 256 + (0 mod 128)
  // Other kinds keep their own partitions.
  VeduvezShooting::Effect* drop = fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 1, 19);
  EXPECT_GE(drop->PoolSlot, 128);
  EXPECT_LT(drop->PoolSlot, 256);
  // The drop rays walk these slots alone.
  EXPECT_EQ(VeduvezShooting::DropSlotBase, 128);
  EXPECT_EQ(VeduvezShooting::DropSlotCount, 128);
  VeduvezShooting::Effect* cloud = fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 1, 21);
  EXPECT_GE(cloud->PoolSlot, 48);
  EXPECT_LT(cloud->PoolSlot, 104);
  EXPECT_EQ(cloud->Renderer->GetColor().a, 0);  // clouds fade in through their own step
}

TEST_F(PoolTest, FullPartitionTakesASlotSwitchedOffFromOutsideFirst) {
  fx->EnsurePool();
  std::vector<VeduvezShooting::Effect*> sparks;
  for (int i = 0; i < 128; ++i) sparks.push_back(fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 10, 2));
  for (int i = 0; i < 128; ++i) sparks[i]->Age = 0.01f * i;  // slot 383 is the most advanced
  auto emit = [&] { return fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 10, 2)->PoolSlot; };
  // Switched off by someone else: free, though far from the most advanced.
  sparks[70]->Object()->SetActive(false);
  EXPECT_EQ(emit(), 256 + 70);
  // Under a dark world object every effect is still live by its own switch: the most advanced goes,
  // and one switched off meanwhile is still seen once the world is back.
  engine::SceneObject& home = fx->Owner();
  home.SetActive(false);
  EXPECT_EQ(emit(), 383);
  sparks[20]->Object()->SetActive(false);
  home.SetActive(true);
  EXPECT_EQ(emit(), 256 + 20);
  // A renderer destroyed on its own leaves its slot free from the next tick on.
  engine::SpriteRenderer* lone = sparks[100]->Renderer.Get();
  engine::Destroy(lone);
  Frames(2);
  EXPECT_EQ(emit(), 256 + 100);
  EXPECT_NE(fx->SlotEffect(356)->Renderer.Get(), nullptr);  // made again
}

TEST_F(PoolTest, MarkingDropsAreReplacedLast) {
  fx->EnsurePool();
  std::vector<VeduvezShooting::Effect*> drops;
  for (int i = 0; i < 128; ++i) drops.push_back(fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 1, 19));
  for (auto* d : drops) d->Age = 0.3f;
  drops[5]->Age = 0.9f;  // far along, but it will leave a mark: 0.9 x 0.22 < 0.3
  drops[5]->LeavesMark = true;
  drops[9]->Age = 0.5f;
  VeduvezShooting::Effect* next = fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 1, 19);
  EXPECT_EQ(next, drops[9]);
}

// The slot each emission gets, worked out the long way over the records: from the cursor's offset
// into the partition, the first free slot, else the busy one furthest through its life (a drop that
// will leave a mark counts 0.22 of it), ties to the first met.
namespace {
int WholeSearch(VeduvezShooting& fx, int base, int count, bool drops) {
  int victim = -1;
  float best = 0;
  for (int i = 0; i < count; ++i) {
    const int slot = base + (fx.Cursor() % count + i) % count;
    const VeduvezShooting::Effect* e = fx.SlotEffect(slot);
    if (!e || e->Age >= e->Life || !e->Live()) return slot;
    float s = e->Age / std::max(e->Life, 0.001f);
    if (drops && e->LeavesMark) s *= 0.22f;
    if (victim < 0 || s > best) {
      victim = slot;
      best = s;
    }
  }
  return victim;
}
}  // namespace

TEST_F(PoolTest, EveryEmissionGetsTheSlotOfTheWholeSearch) {
  fx->EnsurePool();
  struct Case {
    const char* name;
    int kind, base, count;
  };
  const Case cases[] = {{"sparks", 2, 256, 128}, {"drops", 19, 128, 128}, {"clouds", 21, 48, 56}, {"crowns", 22, 104, 24}};
  // Lives from a short list so that effects born together tie; frames in between age them all at
  // their own rates, so the order of the scores changes.
  const float lives[] = {0.3f, 0.8f, 0.8f, 2.0f, 6.0f};
  uint32_t roll = 12345;
  auto next = [&] { return roll = roll * 1664525u + 1013904223u; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 900; ++round) {
      if (round % 40 == 39) Frames(1);
      if (round % 97 == 50) {  // one switched off by someone else
        if (VeduvezShooting::Effect* e = fx->SlotEffect(c.base + int(next() % unsigned(c.count))); e && e->Live())
          e->Object()->SetActive(false);
      }
      const int expected = WholeSearch(*fx, c.base, c.count, c.kind == 19);
      VeduvezShooting::Effect* e =
          fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), lives[next() % 5], c.kind);
      ASSERT_NE(e, nullptr);
      ASSERT_EQ(e->PoolSlot, expected) << "round " << round;
      if (c.kind == 19 && next() % 3 == 0) e->LeavesMark = true;  // set by the caller after the emission
    }
  }
}

TEST_F(PoolTest, DamageBudgetIsSharedWithinARenderedFrame) {
  const int64_t frame = engine::Time::frameCount();
  for (int i = 0; i < 3; ++i) fx->ShowProjectileImpact({0, 5}, {1, 0}, VeduvezSurfaceKind::Metal, false);
  EXPECT_EQ(LiveOfKind(2), 42);
  EXPECT_EQ(fx->RequestDamageEffects(30), 30);  // a part burst
  fx->ShowPlateBreak({0, 5});
  EXPECT_EQ(LiveOfKind(3), 9);
  EXPECT_EQ(fx->RequestDamageEffects(40), 15);
  EXPECT_EQ(fx->RequestDamageEffects(1), 0);
  fx->ShowMeleeElement({0, 5}, true);
  EXPECT_EQ(LiveOfKind(8), 0);
  EXPECT_EQ(fx->DamageEffectsEmitted, 96);
  ASSERT_EQ(engine::Time::frameCount(), frame);
  Frames(1);
  fx->ShowMeleeElement({0, 5}, false);
  EXPECT_EQ(LiveOfKind(8), 5);
}

TEST_F(PoolTest, TickRetiresFlashesWithTheirGunAndHoldsStillAtZeroTime) {
  auto* gun = engine::SceneObject::Create("Gun")->AddComponent<FakeGun>();
  fx->EmitFlash(*gun);
  ASSERT_EQ(LiveOfKind(1), 1);
  gun->muzzle = {3, 2};
  Frames(1, 0.01);
  VeduvezShooting::Effect* flash = nullptr;
  for (int i = 256; i < 384; ++i)
    if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind == 1) flash = e;
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->Object()->Position().xy(), Vec2(3, 2));  // it follows the muzzle
  engine::SceneObject* g = &gun->Owner();
  engine::Release(g);
  Frames(1, 0.001);
  EXPECT_EQ(LiveOfKind(1), 0);

  VeduvezShooting::Effect* spark = fx->Emit(fx->PixelSprite(), {0, 5}, {0.1f, 0.1f}, Color::White(), 1, 2);
  spark->Velocity = {1, 0};
  engine::Time::SetTimeScale(0);
  Frames(3);
  EXPECT_EQ(spark->Age, 0);
  EXPECT_EQ(spark->Object()->Position().xy(), Vec2(0, 5));
  engine::Time::SetTimeScale(1);
}

TEST_F(PoolTest, ShortTracerStaysWhiteAndTinyTrailsAreSkipped) {
  fx->ShowProjectileTrail({0, 5}, {0.001f, 5});
  fx->EnsurePool();
  EXPECT_EQ(LiveOfKind(9), 0);
  fx->ShowProjectileTrail({0, 5}, {2, 5});
  ASSERT_EQ(LiveOfKind(9), 1);
  VeduvezShooting::Effect* tracer = fx->SlotEffect(fx->Cursor() == 0 ? 383 : fx->Cursor() - 1);
  tracer->Life = 0.025f;
  Frames(1, 0.02);
  EXPECT_EQ(tracer->Renderer->GetColor(), Color(1, 1, 1, 1));
  tracer->Life = 1;
  tracer->Age = 0.5f;
  Frames(1, 0.0);
  const Color c = tracer->Renderer->GetColor();
  EXPECT_LT(c.b, c.g);  // it cools toward orange
  EXPECT_LT(c.a, 1);
}

// A slot that showed one sprite shows the next emission's own sprite and material: each round
// gives every slot of the general partition the sprite after the one it had, and every other round
// starts with a stray material on every slot's renderer.
TEST_F(PoolTest, AnEmissionShowsItsOwnSpriteAndMaterialWhateverItsSlotShowedBefore) {
  fx->EnsurePool();
  fx->PrepareFluidArt();
  const std::shared_ptr<engine::Sprite> sprites[] = {fx->PixelSprite(), fx->FluidBead(), fx->CasingSprite()};
  const auto stray = engine::Material::Create("stray");
  std::map<const engine::Sprite*, std::shared_ptr<engine::Material>> shade;
  for (int round = 0; round < 4; ++round) {
    if (round % 2 == 1)
      for (int slot = 256; slot < 384; ++slot) fx->SlotEffect(slot)->Renderer.Get()->SetSharedMaterial(stray);
    for (int i = 0; i < 128; ++i) {
      const auto& sprite = sprites[(i + round) % 3];
      VeduvezShooting::Effect* e = fx->Emit(sprite, {0, 5}, {0.1f, 0.1f}, Color::White(), 10, 2);
      ASSERT_NE(e, nullptr);
      const engine::SpriteRenderer* r = e->Renderer.Get();
      EXPECT_EQ(r->GetSprite(), sprite);
      if (round == 0) {
        shade.emplace(sprite.get(), r->SharedMaterial());
      } else {
        EXPECT_EQ(r->SharedMaterial(), shade[sprite.get()]);
      }
    }
  }
  EXPECT_NE(shade[fx->PixelSprite().get()], stray);
}

TEST_F(PoolTest, ReleaseTwiceThenRebuild) {
  fx->ShowBoneSnap({0, 5});
  fx->ShotAudio();
  fx->PreparePressureBurst();
  fx->ReleaseResources();
  fx->ReleaseResources();
  EXPECT_FALSE(fx->HasPool());
  EXPECT_EQ(fx->ExistingShotAudio(), nullptr);
  EXPECT_EQ(fx->PixelSprite(), nullptr);
  fx->ShowBoneSnap({0, 5});
  EXPECT_TRUE(fx->HasPool());
  EXPECT_EQ(LiveOfKind(3), 10);
}

TEST(PoolArt, ChunksAndFlashFrames) {
  const auto chunk1 = VeduvezShooting::ChunkPixels(1);
  EXPECT_EQ(chunk1[0].a, 0);                          // (0, 0)
  EXPECT_EQ(chunk1[7 * 9 + 8].a, 0);                  // (8, 7)
  EXPECT_EQ(chunk1[5 * 9 + 6].a, 0);                  // variant 1 cuts x >= 6, y >= 5
  EXPECT_EQ(chunk1[1 * 9 + 0], engine::Color32(100, 100, 100, 255));
  EXPECT_EQ(chunk1[6 * 9 + 3], engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(chunk1[2 * 9 + 7], engine::Color32(145, 145, 145, 255));
  EXPECT_EQ(chunk1[2 * 9 + 3], engine::Color32(218, 218, 218, 255));
  const auto chunk2 = VeduvezShooting::ChunkPixels(2);
  EXPECT_EQ(chunk2[2 * 9 + 1].a, 0);
  EXPECT_EQ(chunk2[5 * 9 + 6].a, 255);
  for (int f = 0; f < 3; ++f) {
    const auto px = VeduvezShooting::FlashPixels(f);
    int last = -1;
    for (int i = 0; i < 16; ++i)
      if (px[5 * 16 + i].a) last = i;
    EXPECT_EQ(last, 14 - 3 * f);
    EXPECT_EQ(px[5 * 16 + 5], engine::Color32(0xFF, 0xF4, 0xC3, 255));
    EXPECT_EQ(px[(f == 1 ? 1 : 9) * 16 + 7], engine::Color32(0xD7, 0x7D, 0x46, 255));
  }
}
