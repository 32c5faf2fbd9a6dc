// Dentable plates: round resistance, breaking, the plume, edge rays, blunted
// stabs and the dent radii.
#include <gtest/gtest.h>

#include <memory>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezProtectionPlate.h"

using engine::Vec2;

namespace {

// Checks dentable plates against a single carrier piece that SetUp rebuilds for each test, so no
// dent or added mass carries over. Tests make a plate with Plate(), which lays its middle on the
// carrier, and name the pixels they aim at through World(), which turns pixel coordinates into the
// world points that the plate's calls take. They then scar, trace or filter hits and read back
// resistance, dents, paint and mounting. The carrier is kinematic, with its mass set by hand, so
// mass changes come from the plate alone.
struct PlateFixture : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  VeduvezPart* carrier = nullptr;

  void SetUp() override {
    engine::SceneObject* root = engine::SceneObject::Create("Carrier");
    auto* body = root->AddComponent<VeduvezBody>();
    engine::SceneObject* obj = engine::SceneObject::Create("Carrier piece", root);
    auto* rb = obj->AddComponent<engine::RigidBody>();
    rb->SetUseAutoMass(false);
    rb->SetMass(1);
    rb->SetType(engine::BodyType::Kinematic);
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2});
    carrier = obj->AddComponent<VeduvezPart>();
    carrier->Owner = engine::Ref<VeduvezBody>(body);
    carrier->RigidBody = engine::Ref<engine::RigidBody>(rb);
    carrier->Collider = engine::Ref<engine::Collider>(box);
    carrier->CharacterPartIndex = 1;
  }
  /// A fully opaque plate of the given region and size, centred on the carrier (48 pixels per unit).
  std::unique_ptr<VeduvezProtectionPlate> Plate(int region, int w = 46, int h = 46, bool crest = false) {
    auto plate = std::make_unique<VeduvezProtectionPlate>(region, VeduvezIntRect{0, 0, w, h},
                                                          std::vector<Pixel>(static_cast<size_t>(w) * h, Pixel(120, 140, 150)),
                                                          0.5f, nullptr, crest);
    plate->PositionLoose(carrier, {w * 0.5f, h * 0.5f}, 1);
    return plate;
  }
  /// World point of a plate pixel centre.
  static Vec2 World(int w, int h, float px, float py) { return Vec2{px - w * 0.5f, py - h * 0.5f} / 48.0f; }
};

TEST_F(PlateFixture, RoundResistanceFollowsBarrierDentAndFrame) {
  auto head = Plate(0);
  EXPECT_NEAR(head->ResistRound(World(46, 46, 5.5f, 5.5f), 1), 1.92f, 1e-5f);
  // Bring the frame to half (a scar far from the test pixel), then hit an undented pixel.
  auto half = Plate(0);
  // The frame loses 0.52 per unit of scar strength: 215 / 0.52 takes 215 of this region's 430 and
  // leaves exactly half.
  half->Scar(World(46, 46, 40.5f, 40.5f), (430.0f / 2) / 0.52f, 2);
  ASSERT_NEAR(half->Condition(), 0.5f, 1e-4f);
  // The pixel itself is undented, so only the frame term lowers the result: 1.92 * (0.32 + 0.34) =
  // 1.267.
  EXPECT_NEAR(half->ResistRound(World(46, 46, 5.5f, 5.5f), 1), 1.92f * (0.32f + 0.68f * 0.5f), 1e-4f);
  auto chest = Plate(1, 42, 54);
  EXPECT_NEAR(chest->ResistRound(World(42, 54, 20.5f, 20.5f), 1), 2.12f, 1e-5f);
  // Off the plate nothing is taken.
  EXPECT_EQ(chest->ResistRound(World(42, 54, 60.5f, 20.5f), 1), 0.0f);
}

TEST_F(PlateFixture, DrainingTheFrameBreaksAndReturnsTheMass) {
  auto plate = Plate(3, 14, 42);
  const auto layout = VeduvezCharacterLayout::VonnelPerson();
  plate->BindTo(carrier, *layout);
  ASSERT_TRUE(plate->Mounted());
  EXPECT_EQ(carrier->Protection.Get(), plate.get());
  // The carrier's own 1 plus the 0.5 that Plate() hands to the constructor.
  EXPECT_NEAR(carrier->RigidBody->Mass(), 1.5f, 1e-5f);
  // The extra 0.01 pushes the loss just past the frame's 265, so rounding cannot leave a sliver.
  // This one call must also unmount the plate, clear the carrier's link and give the mass back.
  plate->Scar(carrier->OwnerPtr()->Position().xy(), 265.0f / 0.52f + 0.01f, 3);
  EXPECT_FALSE(plate->Intact());
  EXPECT_FALSE(plate->Mounted());
  EXPECT_EQ(carrier->Protection.Get(), nullptr);
  EXPECT_NEAR(carrier->RigidBody->Mass(), 1.0f, 1e-5f);
  // A retired plate is never solid again and cannot be bound.
  plate->BindTo(carrier, *layout);
  EXPECT_FALSE(plate->Mounted());
  Vec2 p, n;
  // The ray runs from x -2 to 2, straight through the carrier's centre, so a plate still solid
  // there would be hit.
  EXPECT_FALSE(plate->Trace(Vec2(-2, 0), Vec2(1, 0), 4, p, n));
}

TEST_F(PlateFixture, PlumeRowsAreNeverHitAndEdgeRaysNeedAStartInside) {
  auto crest = Plate(0, 46, 80, true);
  auto plain = Plate(0, 46, 80, false);
  Vec2 p, n;
  // A ray across row 70 (the plume) and one across row 30.
  const Vec2 plume = World(46, 80, -10, 70.5f), body = World(46, 80, -10, 30.5f);
  EXPECT_FALSE(crest->Trace(plume, Vec2(1, 0), 2, p, n));
  // The same ray hits the plate built without a crest, which shows that the miss above comes from
  // the crest flag and not from the aim.
  EXPECT_TRUE(plain->Trace(plume, Vec2(1, 0), 2, p, n));
  EXPECT_TRUE(crest->Trace(body, Vec2(1, 0), 2, p, n));
  // The entry point is the left edge, -23 / 48 = -0.479; the tolerance is just under one pixel.
  EXPECT_NEAR(p.x, World(46, 80, 0, 0).x, 0.02f);
  EXPECT_NEAR(n.x, -1, 1e-4f);
  // A ray along an axis whose start lies outside that axis's range misses.
  EXPECT_FALSE(plain->Trace(World(46, 80, -10, 85), Vec2(1, 0), 2, p, n));
}

TEST_F(PlateFixture, StoppedBladesBruiseAndBluntStaysBlunt) {
  struct Case {
    VeduvezInjuryKind kind;
    VeduvezInjuryKind after;
    float factor;
  };
  const Case cases[] = {{VeduvezInjuryKind::Stab, VeduvezInjuryKind::Blunt, 0.08f},
                        {VeduvezInjuryKind::Blunt, VeduvezInjuryKind::Blunt, 0.43f},
                        {VeduvezInjuryKind::Blast, VeduvezInjuryKind::Blast, 0.64f}};
  for (const Case& c : cases) {
    // A fresh plate for each case keeps one hit's dent from changing the next factor.
    auto plate = Plate(1, 42, 54);
    VeduvezInjurySpec spec(c.kind, 10, carrier->OwnerPtr()->Position().xy(), Vec2(1, 0), 1);
    // Set beforehand so that the stab case can show the filter clearing it.
    spec.Projectile = true;
    plate->FilterContact(spec);
    EXPECT_EQ(spec.Kind, c.after);
    EXPECT_NEAR(spec.Amount, 10 * c.factor, 1e-4f);
    EXPECT_NEAR(spec.SurfaceDose, 10 * c.factor, 1e-4f);
    if (c.kind == VeduvezInjuryKind::Stab) {
      EXPECT_FALSE(spec.Projectile);
    }
  }
}

TEST_F(PlateFixture, ScarRadiiAndHoles) {
  struct Case {
    float radius;
    float inside, outside;  // pixel distances from the scar centre
  };
  for (const Case& c : {Case{18, 17, 19}, Case{5.8f, 5.5f, 6.5f}}) {
    auto plate = Plate(1, 64, 64);
    plate->Scar(World(64, 64, 32, 32), 10, c.radius);
    // The cast picks a whole pixel: for radius 18, 32 + 17 - 0.5 gives column 48, whose centre is
    // about 16.5 away, while the outside case gives column 50, 18.5 away.
    EXPECT_GT(plate->Dent(static_cast<int>(32 + c.inside - 0.5f), 31), 0) << c.radius;
    EXPECT_EQ(plate->Dent(static_cast<int>(32 + c.outside - 0.5f), 31), 0) << c.radius;
  }
  auto plate = Plate(1, 64, 64);
  for (int i = 0; i < 30; ++i) plate->Scar(World(64, 64, 32, 32), 20, 4);
  // Repeated scars on one spot stop at the limit. A pixel there is a hole: painted fully
  // transparent and no longer solid.
  EXPECT_EQ(plate->Dent(31, 31), VeduvezProtectionPlate::DentLimit);
  EXPECT_EQ(plate->Painted()[31 * 64 + 31].a, 0);
  EXPECT_FALSE(plate->Solid({31.5f, 31.5f}));
}

}  // namespace
