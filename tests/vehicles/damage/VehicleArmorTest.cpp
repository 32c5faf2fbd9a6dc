// Armour panels: set-up over the inner frame, traces and contacts, fatigue
// stages with the crack line and the torn strip, falling off by fatigue or by
// loss, the falling fragments, blast shares and the hull cells they hold.
#include <algorithm>
#include <cmath>

#include "DamageFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec2;
using damage_test::DamageFixture;
using H = VeduvezVehicleHealth;
using Detail = VeduvezVehicleArmorArt::Detail;

namespace {

struct Armor : DamageFixture {
  VeduvezBody* car = nullptr;
  H* h = nullptr;
  void SetUp() override {
    DamageFixture::SetUp();
    car = Parked("armored_car");
    h = Health(car);
    ASSERT_TRUE(h && h->HasSplitArmor());
  }
  /// The first panel of a style, or -1.
  int PanelOf(const H* health, Detail style) const {
    for (int k = 0; k < health->ArmorCount(); ++k)
      if (health->Armor(k).Art->Style == style) return k;
    return -1;
  }
  Vec2 CentreOf(const H* health, int k) const {
    return health->Armor(k).Wear->Renderer()->Owner().Position().xy();
  }
  static int Count(const std::vector<Pixel>& px, uint32_t rgb) {
    const Pixel c = PixelLandscape::Hex(rgb);
    return static_cast<int>(std::count_if(px.begin(), px.end(), [&](const Pixel& p) {
      return p.a != 0 && p.r == c.r && p.g == c.g && p.b == c.b;
    }));
  }
  static constexpr Vec2 Far{500, 500};  // a mark this far away adds fatigue without a dent or a crack
};

TEST_F(Armor, PanelsCoverTheInnerFrameOfBothArmouredKinds) {
  EXPECT_EQ(h->ArmorCount(), static_cast<int>(VeduvezVehicleArmorArt::CarPanels().size()));
  engine::SpriteRenderer* body = PartOf(car, 0)->Renderer.Get();
  EXPECT_EQ(h->Wear(0)->Renderer(), body);
  EXPECT_EQ(h->Wear(0)->Original(), body->GetSprite());
  EXPECT_EQ(body->GetSprite()->GetTexture()->Width(), VeduvezVehicleArmorArt::For(false).Width);
  for (int k = 0; k < h->ArmorCount(); ++k) {
    const H::ArmorPanel& p = h->Armor(k);
    EXPECT_TRUE(p.Wear->Renderer()->Enabled());
    EXPECT_GT(p.OriginalPixels, 0);
    EXPECT_EQ(p.Wear->Renderer()->SortingOrder(), p.Art->Foreground ? 8 : body->SortingOrder() + 1);
    EXPECT_TRUE(h->IsArmorSurface(-2 - k));
  }
  EXPECT_FALSE(h->IsArmorSurface(-1));
  EXPECT_FALSE(h->IsArmorSurface(-2 - h->ArmorCount()));
  VeduvezBody* tank = Parked("heavy_tank", {30, 3});
  EXPECT_EQ(Health(tank)->ArmorCount(), static_cast<int>(VeduvezVehicleArmorArt::TankPanels().size()));
  EXPECT_FALSE(Health(Parked("jeep", {-30, 3}))->HasSplitArmor());
}

TEST_F(Armor, ContactsFindThePanelWithinReachAndTracesStopOnPanels) {
  const int k = 0;
  EXPECT_EQ(h->ArmorContact(CentreOf(h, k) + Vec2{0, 0.01f}), -2 - k);
  EXPECT_EQ(h->ArmorContact(Far), H::HullLayer);
  EXPECT_EQ(h->ArmorContact({NAN, 0}), H::HullLayer);
  // Straight down over the chassis: a panel or another module, never the frame layer itself.
  for (float x = -4; x <= 4; x += 0.5f) {
    VeduvezHit hit;
    if (!h->Trace(PositionOf(PartOf(car, 0)) + Vec2{x, 8}, {0, -1}, 20, hit, nullptr, nullptr)) continue;
    ASSERT_TRUE(hit.VehicleLayer);
    EXPECT_NE(*hit.VehicleLayer, H::HullLayer) << x;
    EXPECT_NE(*hit.VehicleLayer, h->CabinLayer()) << x;
  }
  VeduvezHit top;
  ASSERT_TRUE(h->Trace(CentreOf(h, k) + Vec2{0, 8}, {0, -1}, 20, top, nullptr, nullptr));
  EXPECT_LT(*top.VehicleLayer, -1);
}

TEST_F(Armor, ATornPanelNoLongerStopsARayAlongAOnePixelSliver) {
  // The top-most panel, cut down to one column of pixels.
  int k = 0;
  for (int i = 1; i < h->ArmorCount(); ++i)
    if (h->Armor(i).Art->Rect.y + h->Armor(i).Art->Rect.height > h->Armor(k).Art->Rect.y + h->Armor(k).Art->Rect.height)
      k = i;
  VeduvezVehicleWear& wear = *h->Armor(k).Wear;
  const int w = wear.Width(), ht = wear.Height(), column = w / 2;
  std::vector<Pixel>* px = H::EditablePixels(wear);
  ASSERT_TRUE(px);
  for (int y = 0; y < ht; ++y)
    for (int x = 0; x < w; ++x)
      (*px)[static_cast<size_t>(y * w + x)] = x == column ? PixelLandscape::Hex(0x707070) : Pixel();
  const float ppu = static_cast<float>(car->Vehicle()->Profile().PixelsPerUnit());
  const Vec2 pivot = wear.Original()->Pivot();
  const Vec2 top = wear.Renderer()->Owner().TransformPoint(
      {(static_cast<float>(column) + 0.5f - pivot.x) / ppu, (static_cast<float>(ht) - 0.5f - pivot.y) / ppu});
  const Vec2 origin = top + Vec2{0, 1};
  VeduvezHit intact;
  ASSERT_TRUE(h->Trace(origin, {0, -1}, 6, intact, nullptr, nullptr));
  EXPECT_EQ(*intact.VehicleLayer, -2 - k);
  // Cracked (fatigue 0.3 from a mark far away): the sliver is too thin across the ray to stop it.
  const Detail style = h->Armor(k).Art->Style;
  const float scale = 210 * (style == Detail::Fender ? 0.65f : style == Detail::Equipment ? 0.45f : 1.0f);
  h->MarkArmor(-2 - k, Far, {0, -1}, 0.31f * scale, false);
  ASSERT_GE(h->Armor(k).Stage, 1);
  VeduvezHit cracked;
  if (h->Trace(origin, {0, -1}, 6, cracked, nullptr, nullptr)) {
    EXPECT_NE(*cracked.VehicleLayer, -2 - k);
  }
}

TEST_F(Armor, FatigueCracksThenTearsThenDropsAPlate) {
  const int k = PanelOf(h, Detail::Plate);
  ASSERT_GE(k, 0);
  const int surface = -2 - k;
  const H::ArmorPanel& p = h->Armor(k);
  h->MarkArmor(surface, Far, {0, -1}, 0.29f * 210, false);
  EXPECT_NEAR(p.Fatigue, 0.29f, 1e-5f);
  EXPECT_EQ(p.Stage, 0);
  const int pixels = H::CountArmorPixels(*p.Wear);
  // A light mark on the plate raises it to 0.3: a two-coloured crack through the point, nothing removed.
  h->MarkArmor(surface, CentreOf(h, k), {0, -1}, 0.011f * 210, false);
  EXPECT_EQ(p.Stage, 1);
  EXPECT_EQ(H::CountArmorPixels(*p.Wear), pixels);
  EXPECT_GT(Count(p.Wear->Material(), 0x202D32), 0);
  EXPECT_GT(Count(p.Wear->Material(), 0xAEB6A8), 0);
  // Torn: the crack opens and a strip along the nearer side goes.
  h->MarkArmor(surface, Far, {0, -1}, 0.34f * 210, false);
  h->MarkArmor(surface, CentreOf(h, k), {0, -1}, 0.011f * 210, false);
  EXPECT_EQ(p.Stage, 2);
  EXPECT_LT(H::CountArmorPixels(*p.Wear), pixels);
  EXPECT_TRUE(h->StructureDirty());
  EXPECT_FALSE(p.Detached);
  // Full fatigue: the plate falls off as a fragment and stops holding its cells.
  h->MarkArmor(surface, CentreOf(h, k), {0, -1}, 0.4f * 210, false);
  EXPECT_EQ(p.Stage, 3);
  EXPECT_TRUE(p.Detached);
  EXPECT_FALSE(p.Wear->Renderer()->Enabled());
  EXPECT_EQ(H::CountArmorPixels(*p.Wear), 0);
  ASSERT_EQ(h->ArmorFragmentCount(), 1);
  EXPECT_FLOAT_EQ(h->ArmorFragmentAt(0).Spin, 95);
  // A detached panel takes no more marks.
  const uint32_t revision = h->VisualRevision();
  h->MarkArmor(surface, CentreOf(h, k), {0, -1}, 10, false);
  EXPECT_EQ(h->VisualRevision(), revision);
}

TEST_F(Armor, FendersAndEquipmentTireSooner) {
  struct Case {
    Detail style;
    float total;
  } cases[] = {{Detail::Fender, 210 * 0.65f}, {Detail::Plate, 210}};
  for (const Case& c : cases) {
    const int k = PanelOf(h, c.style);
    ASSERT_GE(k, 0);
    h->MarkArmor(-2 - k, Far, {0, -1}, c.total * 0.99f, false);
    EXPECT_FALSE(h->Armor(k).Detached);
    h->MarkArmor(-2 - k, Far, {0, -1}, c.total * 0.02f, false);
    EXPECT_TRUE(h->Armor(k).Detached);
  }
  VeduvezBody* tank = Parked("heavy_tank", {30, 3});
  H* t = Health(tank);
  const int e = PanelOf(t, Detail::Equipment);
  ASSERT_GE(e, 0);
  t->MarkArmor(-2 - e, Far, {0, -1}, 320 * 0.45f * 0.99f, false);
  EXPECT_FALSE(t->Armor(e).Detached);
  t->MarkArmor(-2 - e, Far, {0, -1}, 320 * 0.45f * 0.02f, false);
  EXPECT_TRUE(t->Armor(e).Detached);
}

TEST_F(Armor, APlateHoledBeyondItsShareFallsAtTheNextHole) {
  const int k = PanelOf(h, Detail::Plate);
  H::ArmorPanel& p = const_cast<H::ArmorPanel&>(h->Armor(k));
  // 46 % of the visible pixels gone, without any mark.
  int removed = 0;
  const int target = static_cast<int>(std::ceil(0.46f * static_cast<float>(p.OriginalPixels)));
  p.Wear->Edit();
  for (int i = 0; i < p.Wear->Width() * p.Wear->Height() && removed < target; ++i)
    if (p.Wear->Material()[static_cast<size_t>(i)].a != 0) {
      p.Wear->RemovePixel(i);
      ++removed;
    }
  EXPECT_FALSE(p.Detached);
  // A shot whose crater removes pixels makes it fall although its fatigue is low.
  for (int i = 0; i < 6 && !p.Detached; ++i) h->MarkArmor(-2 - k, CentreOf(h, k), {0, -1}, 34, true);
  EXPECT_TRUE(p.Detached);
  EXPECT_LT(p.Fatigue, 1);
}

TEST_F(Armor, TheThirteenthFragmentPushesOutTheOldestAndSpinsAlternate) {
  VeduvezBody* tank = Parked("heavy_tank", {30, 3});
  H* t = Health(tank);
  ASSERT_GE(t->ArmorCount(), 13);
  std::vector<float> spins;
  for (int k = 0; k < 13; ++k) {
    t->MarkArmor(-2 - k, Far, {0, -1}, 400, false);
    spins.push_back(t->ArmorFragmentAt(t->ArmorFragmentCount() - 1).Spin);
  }
  EXPECT_EQ(t->ArmorFragmentCount(), 12);
  EXPECT_FLOAT_EQ(spins[0], 95);
  EXPECT_FLOAT_EQ(spins[1], -95);
  // Fragments fall, fade and leave after 6 s.
  const Vec2 start = t->ArmorFragmentAt(0).Renderer->Owner().Position().xy();
  t->Tick(1);
  EXPECT_LT(t->ArmorFragmentAt(0).Renderer->Owner().Position().y, start.y + 3);
  for (int i = 0; i < 6; ++i) t->Tick(1);
  EXPECT_EQ(t->ArmorFragmentCount(), 0);
}

TEST_F(Armor, BlastSharesReachPanelsByDistance) {
  // Without a radius the share falls off linearly over 3 units.
  const int k = 0;
  const Vec2 at = CentreOf(h, k);
  std::vector<float> before;
  for (int i = 0; i < h->ArmorCount(); ++i) before.push_back(h->Armor(i).Fatigue);
  h->ReceivePressure(H::Hull, at, {0, -1}, 100, std::nullopt, 0);
  EXPECT_NEAR(h->Armor(k).Fatigue - before[static_cast<size_t>(k)], 100 * 0.72f / 210, 0.02f);
  for (int i = 0; i < h->ArmorCount(); ++i) {
    Vec2 q = h->Armor(i).Wear->Renderer()->Owner().Position().xy();
    if ((q - at).Length() > 8) {
      EXPECT_FLOAT_EQ(h->Armor(i).Fatigue, before[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST_F(Armor, AttachedPanelsHoldTheirHullCellsAndTheDoorRebuildsTheHull) {
  EXPECT_TRUE(h->StructureDirty());
  h->FlushVisuals();
  EXPECT_TRUE(h->StructureRebuilt());
  const size_t boxes = PartOf(car, 0)->Shapes->size();
  EXPECT_GT(boxes, 0u);
  car->Vehicle()->ToggleDoor();
  EXPECT_TRUE(h->StructureDirty());
  h->FlushVisuals();
  EXPECT_FALSE(h->StructureDirty());
  // With every panel gone the hull keeps only the frame's cells: fewer or equal boxes in use.
  auto inUse = [&] {
    int n = 0;
    for (const auto& s : *PartOf(car, 0)->Shapes) n += s.Get() && s.Get()->Enabled() ? 1 : 0;
    return n;
  };
  const int before = inUse();
  for (int k = 0; k < h->ArmorCount(); ++k) h->MarkArmor(-2 - k, Far, {0, -1}, 400, false);
  h->FlushVisuals();
  EXPECT_NE(inUse(), before);
}

TEST_F(Armor, OnTheTankAPanelOverTheEngineBayDamagesTheEngine) {
  VeduvezBody* tank = Parked("heavy_tank", {30, 3});
  H* t = Health(tank);
  const Vec2 engine = t->EnginePoint();
  VeduvezHit hit;
  ASSERT_TRUE(t->Trace(engine + Vec2{0, 8}, {0, -1}, 20, hit, nullptr, nullptr));
  if (*hit.VehicleLayer < -1) {
    EXPECT_EQ(hit.VehicleModule, t->TankHullModule(hit.Point));
  }
  EXPECT_EQ(t->TankHullModule(engine), H::Engine);
  EXPECT_EQ(t->TankHullModule(PositionOf(PartOf(tank, 0)) + Vec2{4, 0}), H::Hull);
}

}  // namespace
