// The pose driver: its smoothing of joint angles, the skeleton walk that builds
// the target pose (mirrored for a fighter facing left), planting the charging
// pose on the launch ground, and the spring forces that hold the body in it.
#include "attacks/AttackFixture.h"

#include "engine/core/Math.h"

namespace attack_test {
namespace {

using engine::Vec2;
using D = VeduvezPoseDriver;

TEST(PoseArithmetic, EaseDeltaAndBlend) {
  EXPECT_FLOAT_EQ(D::Ease(1, 1, 5), 0);
  EXPECT_FLOAT_EQ(D::Ease(0, 2, 1), 0.5f);
  EXPECT_FLOAT_EQ(D::Ease(0, 2, 3), 1);
  EXPECT_FLOAT_EQ(D::Ease(0.7f, 1, 0.775f), 0.15625f);  // t = 0.25
  struct Case {
    float a, b, d;
  };
  for (const Case& c : {Case{170, -170, 20}, Case{-170, 170, -20}, Case{0, 180, 180}, Case{0, -180, 180},
                        Case{10, 730, 0}, Case{0, 190, -170}})
    EXPECT_NEAR(D::Delta(c.a, c.b), c.d, 1e-3f) << c.a << " to " << c.b;
  EXPECT_NEAR(D::Blend(170, -170, 0.5f), 180, 1e-3f);
  EXPECT_NEAR(D::Blend(0, 90, 2), 90, 1e-4f);  // the weight is clamped
}

/// A driver on the default person's layout, the forearm welded when asked.
D MakeDriver(bool weldForearm) {
  auto base = VeduvezCharacterLayout::VonnelPerson();
  auto pieces = base->Pieces;
  if (weldForearm) pieces[4].Fixed = true;
  auto layout = std::make_shared<VeduvezCharacterLayout>(base->Width, base->Height, base->PixelsPerUnit, pieces,
                                                         base->PaintPiece, base->HandPixel);
  D d;
  d.Initialize(layout, PoseAttack::DashTuning(), {0.24f, 0.42f, 0.15f, 0.35f, 0.12f});
  return d;
}

TEST(PoseDriverSmoothing, FollowsTargetsWithinTheJointLimitsAndTheSpeedCap) {
  D d = MakeDriver(true);
  std::vector<float> targets(13, 0);
  targets[1] = 200;   // the root is not limited; 200 is −160 the short way
  targets[4] = 90;    // welded: stays 0
  targets[6] = 170;   // near forearm limited to −8..135
  targets[0] = -90;   // head limited to −38..38
  targets[8] = -60;   // far shin within −128..3
  d.SetTargets(targets);
  d.Smooth(0.02f);
  // No joint moves faster than 620 degrees per second.
  for (int i = 0; i < 13; ++i) EXPECT_LE(std::fabs(d.MotionAngle(i)), 620 * 0.02f + 1e-3f) << i;
  EXPECT_LT(d.MotionAngle(1), 0);  // the chest turns the short way, toward −160
  for (int k = 0; k < 100; ++k) d.Smooth(0.02f);
  EXPECT_NEAR(D::Delta(d.MotionAngle(1), -160), 0, 0.5f);
  EXPECT_EQ(d.MotionAngle(4), 0);
  EXPECT_NEAR(d.MotionAngle(6), 135, 0.01f);
  EXPECT_NEAR(d.MotionAngle(0), -38, 0.01f);
  EXPECT_NEAR(d.MotionAngle(8), -60, 0.5f);
  // The near forearm (0.065 s) settles sooner than the far shin (0.11 s) from the same start.
  D e = MakeDriver(false);
  std::vector<float> bend(13, 0);
  bend[6] = 60;
  bend[8] = -60;
  e.SetTargets(bend);
  for (int k = 0; k < 5; ++k) e.Smooth(0.02f);
  EXPECT_GT(e.MotionAngle(6), -e.MotionAngle(8));
}

TEST(PoseDriverSmoothing, TheRootCanTurnWholeCirclesWhereTheTuningSmoothsItPlain) {
  // From 170 toward −170: the short way goes on up through 180 (to 190), a plain smoothing comes back
  // down through 0; the root's own speed cap makes it turn faster.
  struct Case {
    D::Wrap wrap;
    float rootSpeed;
    float expectRoot;
  };
  float movedSlow = 0, movedFast = 0;
  for (const Case& c : {Case{D::Wrap::All, 0, 190}, Case{D::Wrap::AllButRoot, 1100, -170}, Case{D::Wrap::None, 0, -170}}) {
    D d = MakeDriver(false);
    auto t = PoseAttack::DashTuning();
    t.ShortWay = c.wrap;
    t.RootMaxJointSpeed = c.rootSpeed;
    d.SetTuning(t);
    std::vector<float> targets(13, 0);
    targets[1] = 170;
    targets[6] = 100;
    d.SetTargets(targets);
    for (int k = 0; k < 200; ++k) d.Smooth(0.02f);
    ASSERT_NEAR(d.MotionAngle(1), 170, 0.01f);
    targets[1] = -170;
    targets[6] = 20;  // a joint: short way in every case
    d.SetTargets(targets);
    for (int k = 0; k < 4; ++k) d.Smooth(0.02f);
    const float moved = std::fabs(d.MotionAngle(1) - 170);
    if (c.wrap == D::Wrap::None) movedSlow = moved;
    if (c.wrap == D::Wrap::AllButRoot) movedFast = moved;
    for (int k = 0; k < 200; ++k) d.Smooth(0.02f);
    EXPECT_NEAR(d.MotionAngle(1), c.expectRoot, 0.5f) << int(c.wrap);
    EXPECT_NEAR(d.MotionAngle(6), 20, 0.5f) << int(c.wrap);
    d.Unwind(1);
    EXPECT_NEAR(d.MotionAngle(1), -170, 0.5f);  // wrapped back into (−180, 180]
  }
  EXPECT_GT(movedFast, movedSlow + 5);
}

TEST_F(AttackWorld, ALeftFacingPoseIsTheMirrorImage) {
  VeduvezBody* right = Stand(-6);
  VeduvezBody* left = Stand(6);
  Frames(60);
  ASSERT_TRUE(left->Person()->Flip());
  Frames(20);
  const std::array<float, 13> pose{14, -12, 10, 48, 105, 12, 110, 38, -64, 26, 28, -54, 26};
  D r = MakeDriver(false), l = MakeDriver(false);
  r.Begin(*right, 1, nullptr, {});
  l.Begin(*left, -1, nullptr, {});
  std::vector<float> targets(pose.begin(), pose.end());
  r.SetTargets(targets);
  l.SetTargets(targets);
  for (int k = 0; k < 60; ++k) r.Smooth(0.02f), l.Smooth(0.02f);
  r.BuildAll(*right, 1);
  l.BuildAll(*left, -1);
  const Vec2 rc = r.PosePosition(1), lc = l.PosePosition(1);
  for (int i = 0; i < 13; ++i) {
    // Joint angles are kept in the facing-right frame: both reach the table.
    EXPECT_NEAR(D::Delta(r.MotionAngle(i), l.MotionAngle(i)), 0, 0.01f) << i;
    EXPECT_NEAR(D::Delta(-r.PoseAngle(i), l.PoseAngle(i)), 0, 0.01f) << i;
    const Vec2 ro = r.PosePosition(i) - rc, lo = l.PosePosition(i) - lc;
    EXPECT_NEAR(ro.x, -lo.x, 1e-4f) << i;
    EXPECT_NEAR(ro.y, lo.y, 1e-4f) << i;
  }
}

TEST_F(AttackWorld, PlantingShiftsWithinItsBounds) {
  VeduvezBody* person = Stand(0);
  Frames(60);
  engine::Collider* floor = ground->GetComponent<engine::BoxCollider>();
  const float height = VeduvezCharacterLayout::VonnelPerson()->Size().y;
  struct Case {
    bool fixed;      // fixed bounds of 0.3 down and 0.6 up, else 0.15 of the height each way
    bool charging;   // the share lowers the pose only while charging
    float groundY;   // where the launch point lies
    float shift;
  };
  for (const Case& c : {Case{true, false, 2, 0.6f}, Case{true, false, -2, -0.3f}, Case{true, true, -2, -0.3f},
                        Case{false, false, -2, 0}, Case{false, true, -2, -0.15f * height},
                        Case{false, false, 2, 0.15f * height}}) {
    D d;
    D::Planting planting{0, 0, 0.15f, 0, 0, false};
    if (c.fixed) planting.MaxDrop = 0.3f, planting.MaxRaise = 0.6f;
    d.Initialize(VeduvezCharacterLayout::VonnelPerson(), PoseAttack::DashTuning(), planting);
    d.Begin(*person, 1, floor, {0, c.groundY});
    d.BuildAll(*person, 1);
    const float before = d.PosePosition(9).y;
    D::Step step;
    step.Plant = true;
    step.Charging = c.charging;
    step.HoldSideways = false;
    d.PlantPose(*person, 1, 0.02f, step);
    EXPECT_NEAR(d.PosePosition(9).y - before, c.shift, 1e-4f) << c.fixed << c.charging << c.groundY;
  }
}

/// The far forearm's position relative to the chest, and the near shin's angle, as driven.
struct Reading {
  Vec2 hand;
  float shin;
};

TEST_F(AttackWorld, TheDrivenBodyTakesThePoseMirroredWhenFacingLeft) {
  VeduvezBody* right = Stand(-6);
  VeduvezBody* left = Stand(6);
  VeduvezBody* target = Stand(0);
  Frames(60);
  ASSERT_TRUE(left->Person()->Flip());
  Frames(30);
  PoseAttack* ra = GivePoseAttack(*right);
  PoseAttack* la = GivePoseAttack(*left);
  const std::array<float, 13> coil{14, -12, 10, 48, 105, 12, 110, 38, -64, 26, 28, -54, 26};
  ra->Pose = la->Pose = coil;
  ASSERT_TRUE(ra->TryAttack(*target));
  ASSERT_TRUE(la->TryAttack(*target));
  Frames(35);
  auto read = [&](VeduvezBody& b) {
    const Vec2 chest = Piece(b, 1)->RigidBody->Position();
    return Reading{Piece(b, 6)->RigidBody->Position() - chest,
                   D::Delta(Piece(b, 10)->RigidBody->Rotation(), Piece(b, 11)->RigidBody->Rotation())};
  };
  const Reading r = read(*right), l = read(*left);
  EXPECT_NEAR(r.hand.x, -l.hand.x, 0.08f);
  EXPECT_NEAR(r.hand.y, l.hand.y, 0.08f);
  EXPECT_NEAR(r.shin, -l.shin, 6);
  // The knee is bent as the table asks (−54 against the thigh), not left straight.
  EXPECT_NEAR(r.shin, -54, 12);
  // Planted: the feet stay on the ground the charge started from.
  for (VeduvezBody* b : {right, left})
    for (int foot : {9, 12}) {
      const float y = Piece(*b, foot)->RigidBody->Position().y;
      EXPECT_GT(y, -0.05f) << foot;
      EXPECT_LT(y, 0.45f) << foot;
    }
}

TEST_F(AttackWorld, ChargingInTheAirPlantsNothingAndCancelsNoGravity) {
  VeduvezBody* target = Stand(0);
  VeduvezBody* flying = world->Spawn(Row("vonnel_person"), {8, 12});
  Frames(2);
  PoseAttack* a = GivePoseAttack(*flying);
  ASSERT_TRUE(a->TryAttack(*target));
  EXPECT_FALSE(a->driver.HasLaunchSupport(*flying));
  const float y0 = Piece(*flying, 1)->RigidBody->Position().y;
  Frames(25);
  ASSERT_TRUE(a->IsBusy());
  // Half a second of free fall is about 1.2 units.
  EXPECT_LT(Piece(*flying, 1)->RigidBody->Position().y, y0 - 0.9f);
}

TEST_F(AttackWorld, ChargingOnAMovingPlatformRidesIt) {
  auto* deck = engine::SceneObject::Create("Deck");
  deck->SetPosition(Vec2(-20, 0.25f));
  auto* box = deck->AddComponent<engine::BoxCollider>();
  box->SetSize({8, 0.5f});
  auto* rb = deck->AddComponent<engine::RigidBody>();
  rb->SetType(engine::BodyType::Kinematic);
  VeduvezBody* target = Stand(0);
  VeduvezBody* rider = world->Spawn(Row("vonnel_person"), {-20, 3.1f});
  Frames(60);
  PoseAttack* a = GivePoseAttack(*rider);
  ASSERT_TRUE(a->TryAttack(*target));
  ASSERT_TRUE(a->driver.HasLaunchSupport(*rider));
  rb->SetVelocity({2, 0});
  const float x0 = Piece(*rider, 1)->RigidBody->Position().x;
  Frames(20);
  ASSERT_TRUE(a->IsBusy());
  // 0.4 s at 2 units per second, less the lean back of the charge.
  EXPECT_NEAR(Piece(*rider, 1)->RigidBody->Position().x - x0, 0.8f, 0.3f);
  EXPECT_NEAR(a->driver.ChargeChest().x - x0, 0.8f, 0.05f);
}

TEST_F(AttackWorld, APoseThatJumpsPushesNoPieceFasterThanThePoseVelocityLimit) {
  VeduvezBody* person = Stand(0);
  VeduvezBody* target = Stand(8);
  Frames(60);
  // A driver that last saw the arms hanging, as they stand now.
  D jump = MakeDriver(false);
  jump.Begin(*person, 1, nullptr, {});
  // Another attack raises both arms overhead and holds them there.
  PoseAttack* a = GivePoseAttack(*person);
  a->Pose = {0, 0, 0, 150, 10, 150, 10, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(a->TryAttack(*target));
  Frames(50);
  ASSERT_GT(Piece(*person, 6)->RigidBody->Position().y, Piece(*person, 1)->RigidBody->Position().y + 0.5f);
  const Vec2 chest = Piece(*person, 1)->RigidBody->Position();
  // The old driver takes over with smoothing that snaps and no acceleration cap: its pose jumps from the
  // hanging arms to the raised ones in one step, about 2.5 units for a forearm (over 100 units per second).
  a->Drives = false;
  auto snap = PoseAttack::DashTuning();
  snap.UpperSmoothTimes.fill(0.001f);
  snap.LegSmoothTime = 0.001f;
  snap.MaxJointSpeed = 1e6f;
  snap.LinearLimit = 1e6f;
  jump.SetTuning(snap);
  D::Step step;
  step.GravityShare = 1;
  jump.Drive(*person, 1, 0.02f, step, [&](int i) { return a->Pose[static_cast<size_t>(i)]; });
  // The raised pose is where the body already stands, so only the pose's own motion pushes the arms.
  ASSERT_NEAR((jump.PosePosition(6) - Piece(*person, 6)->RigidBody->Position()).Length(), 0, 0.3f);
  ASSERT_NEAR((jump.PosePosition(1) - chest).Length(), 0, 1e-4f);
  Frames(1);
  // One step of the spring with a velocity error of 8 units per second gives at most 3.7 units per second
  // (w = 18, dt = 0.02); uncapped, the jump throws the arms at 6 to 9.
  for (int i : {3, 4, 5, 6}) EXPECT_LT(Piece(*person, i)->RigidBody->Velocity().Length(), 3.7f) << i;
  // Pushed along the jump all the same (left alone the arms drift at 0.2).
  EXPECT_GT(Piece(*person, 6)->RigidBody->Velocity().Length(), 0.4f);
}

}  // namespace
}  // namespace attack_test
