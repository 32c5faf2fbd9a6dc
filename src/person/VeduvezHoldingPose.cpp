// Arm poses and held-item motion: each physics step every held item is kept at
// its wanted angle, both arm chains are solved so the hands reach the grips,
// the arm pieces are sprung there and the second hand's spring closes.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

namespace {

constexpr float kTwoPi = 2.0f * engine::kPi;

float Norm(float degrees) { return VeduvezPersonSprings::WrapAngle(degrees); }
bool SameBits(engine::Vec2 a, engine::Vec2 b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) && std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}
/// Cosine and sine of an angle in degrees, and a turn by them: Vec2::Rotated in two halves, the same
/// operations, so a turn made once serves every vector turned by that angle.
Vec2 TurnOf(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}
Vec2 Turned(Vec2 v, Vec2 turn) { return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x}; }
/// The shoulder's bend (degrees) that puts the hand `reach` from the shoulder with bones L1 and L2.
float BendAt(float L1, float L2, float reach) {
  const float cosPhi = L1 > 0 && reach > 0 ? (L1 * L1 + reach * reach - L2 * L2) / (2 * L1 * reach) : 1.0f;
  return std::acos(std::clamp(cosPhi, -1.0f, 1.0f)) * engine::kRad2Deg;
}
/// Piece's lookup in a piece list already read.
const VeduvezPart* PieceIn(const std::vector<engine::Ref<VeduvezPart>>* pieces, int i) {
  return pieces && i >= 0 && i < static_cast<int>(pieces->size()) ? (*pieces)[static_cast<size_t>(i)].Get() : nullptr;
}
constexpr auto TurnToward = &VeduvezPersonSprings::TurnToward;
constexpr auto Smooth = &engine::mathf::SmoothStep01;

}  // namespace

void VeduvezHolding::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  poses_.clear();
  const VeduvezVonnelPerson* person = Person();
  if (battleMelee_.Get() && (!Assisted() || (person && person->NavigationJumpActive()))) ClearBattleSwing();
  for (size_t i = items_.size(); i-- > 0;) {
    if (i >= items_.size()) continue;
    if (!Valid(items_[i])) {
      ReleaseItem(i);
      continue;
    }
    Reanchor(items_[i]);
    ReassertPairs(items_[i]);
    float supportDt = 0;
    if ((person && person->IsGrabbed()) || Staggered()) {
      items_[i].BladeReady = false;
    } else {
      Pose(items_[i], dt);
      supportDt = dt;
    }
    if (i < items_.size()) UpdateSupportGrip(items_[i], supportDt);
  }
}

void VeduvezHolding::ReassertPairs(HeldItem& r) {
  // Only a lifted pair can undo ours, so while nothing was lifted the pairs still hold.
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  const uint64_t lifted = world.LiftedPairCount();
  if (r.PairsHeldAt == lifted) return;
  // Each pair has a part or another item on one side, listed in runs; while none of those lost a pair
  // rule since the pairs last held, the lifts were of other pairs.
  if (r.PairsHeldAt != UINT64_MAX && PairsStillHeld(r)) {
    r.PairsHeldAt = lifted;
    return;
  }
  bool all = true;
  for (const CollisionPair& c : r.Collisions) {
    engine::Collider* a = c.Item.Get();
    engine::Collider* b = c.Other.Get();
    if (!a || !b || world.GetIgnoreCollision(*a, *b)) continue;
    if (a->Enabled() && b->Enabled()) world.IgnoreCollision(*a, *b, true);
    else all = false;  // put back once both are on again
  }
  r.PairsHeldAt = all ? lifted : UINT64_MAX;
}

bool VeduvezHolding::PairsStillHeld(const HeldItem& r) {
  const engine::Ref<engine::Collider>* last = nullptr;
  for (const CollisionPair& c : r.Collisions) {
    if (last && c.Other == *last) continue;
    last = &c.Other;
    // A gone collider's pairs are skipped when they are put back.
    if (const engine::Collider* o = c.Other.Get(); o && o->PairRuleLostAt() > r.PairsHeldAt) return false;
  }
  return true;
}

void VeduvezHolding::Pose(HeldItem& r, float dt) {
  VeduvezGripPoint* grip = r.Grip.Get();
  VeduvezPart* part = grip ? grip->Part() : nullptr;
  VeduvezBody* item = part ? part->Owner.Get() : nullptr;
  engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
  engine::RigidBody* B = MainBody();
  if (!item || !rb || !B) return;
  const float F = FacingSign();
  const float brot = B->Rotation();

  bool aiming = false;
  if (item->Gun()) {
    float aim = 0;
    aiming = hooks_->AimOf(*item, aim);
    if (aiming && std::isfinite(aim)) {
      r.RelativeAngle = Norm(aim - brot);
    } else {
      aiming = false;
      const float input = hooks_->RotationInputOf(*item);
      if (std::isfinite(input)) r.RelativeAngle = Norm(r.RelativeAngle + input * 90 * dt);
    }
  }
  const bool isSwing = SwingPoseUpdate(r, dt);
  const float s = Smooth(r.SwingBlend);
  const float W = (brot + r.RelativeAngle) + s * Norm((brot + r.SwingAngle * F) - (brot + r.RelativeAngle));
  const bool assisted = Assisted();
  const bool aimAssisted = aiming && assisted;
  const bool battle = r.SwingBlend > 0 && assisted;
  const float m = (aimAssisted ? 720.0f : 180.0f + (VeduvezBattleMelee::WeaponAngularSpeed - 180.0f) * s) * dt;
  float T = TurnToward(r.Angle, W, m);
  const PieceList* pieces = Pieces();
  const ReachFrame frame = ReachFrameOf(r, assisted, brot, F, pieces);
  // Only a two-handed grip free to turn reads how well its hands meet; aimed or swung grips skip the solve.
  float error = 0;
  bool measured = false;
  Vec2 measuredTarget{};
  ReachSolves solves;
  if (grip->TwoHanded && !aimAssisted && r.SwingBlend <= 0) {
    measuredTarget = ReachableTarget(r, frame, T, &error, &solves);
    measured = true;
  }
  if (error > 0.04f) {
    float best = T, bestCost = error * 100;
    for (int i = 1; i <= 12; ++i)
      for (float sign : {-1.0f, 1.0f}) {
        const float offset = sign * 15.0f * static_cast<float>(i);
        float e = 0;
        ReachableTarget(r, frame, T + offset, &e);
        const float cost = e * 100 + 0.03f * static_cast<float>(i);
        if (cost < bestCost) {
          bestCost = cost;
          best = T + offset;
        }
      }
    if (best != T) measured = false;
    T = best;
  }
  r.Angle = TurnToward(r.Angle, T, m);
  // The measuring solve already gave the target for this very angle (the error asks nothing of it).
  measured = measured && std::bit_cast<uint32_t>(r.Angle) == std::bit_cast<uint32_t>(T);
  const Vec2 mainTarget = measured ? measuredTarget : ReachableTarget(r, frame, r.Angle, nullptr);
  // The frame's support offset is this very expression, read once.
  const Vec2 supportTarget = mainTarget + frame.SupportOffset.Rotated(r.Angle);
  // The measuring solves ended on these very targets (same chains, same bits): their poses are kept.
  if (!(measured && SameBits(solves.Main.Target, mainTarget) && StoreArm(frame.Main, solves.Main)))
    SolveArm(frame.Main, mainTarget, true);
  if (r.Support >= 0 &&
      !(measured && SameBits(solves.Support.Target, supportTarget) && StoreArm(frame.Support, solves.Support)))
    SolveArm(frame.Support, supportTarget, true);
  // Pushing the arms changes neither the hand's gain nor the person nor the gravity read here.
  const float g = PieceGain(r.Main);
  const DriveReads reads{B, Person(), battle ? Vec2{} : engine::Physics::Gravity(), pieces,
                         battle ? 0.0f : B->AngularVelocity()};
  const VeduvezVonnelPerson* person = reads.Person;
  if (battle) {
    BattleDriveArm(r.Main, s, dt);
    if (r.Support >= 0) BattleDriveArm(r.Support, s, dt);
  } else {
    DriveArm(r.Main, dt, reads, g);
    if (r.Support >= 0) DriveArm(r.Support, dt, reads, PieceGain(r.Support));
  }
  const VeduvezPart* mainPiece = PieceIn(pieces, r.Main);
  engine::RigidBody* hand = mainPiece ? mainPiece->RigidBody.Get() : nullptr;
  if (!battle) {
    const float e = Norm(r.Angle - rb->Rotation()) * engine::kDeg2Rad;
    const float spin = (reads.MainSpin - rb->AngularVelocity()) * engine::kDeg2Rad;
    const float torque =
        engine::mathf::Clamp(VeduvezPersonSprings::SpringAcceleration(e, spin, 16, dt) * rb->Inertia(), -3.0f, 3.0f) * g;
    if (std::isfinite(torque)) {
      rb->AddTorque(torque);
      if (hand) hand->AddTorque(-torque);
    }
  }
  if (battle || aimAssisted) {
    const float turned = TurnToward(rb->Rotation(), r.Angle, m);
    rb->Owner().SetRotation(turned);
    rb->SetRotation(turned);
    rb->SetAngularVelocity(0);
    AlignMainGrip(r);
    if (battle && hand) rb->SetVelocity(hand->GetPointVelocity(rb->Position()));
  }
  if (!battle && person && person->Assisting()) {
    const Vec2 force = reads.Gravity * (-g * rb->Mass() * rb->GravityScale());
    rb->AddForce(force);
    B->AddForce(-force);
  }
  r.Age += dt;
  if (isSwing) ResolveSwingHit(r);
}

Vec2 VeduvezHolding::ReachableTarget(HeldItem& r, float angle, float& error) {
  return ReachableTarget(r, ReachFrameOf(r, Assisted()), angle, &error);
}

VeduvezHolding::ReachFrame VeduvezHolding::ReachFrameOf(const HeldItem& r, bool assisted) const {
  return ReachFrameOf(r, assisted, BodyRotation(), FacingSign(), Pieces());
}

VeduvezHolding::ReachFrame VeduvezHolding::ReachFrameOf(const HeldItem& r, bool assisted, float bodyRotation,
                                                        float facing, const PieceList* pieces) const {
  ReachFrame f;
  const VeduvezGripPoint* grip = r.Grip.Get();
  const VeduvezPart* part = grip ? grip->Part() : nullptr;
  if (!part) return f;
  f.HasPart = true;
  const engine::SpriteRenderer* rr = part->Renderer.Get();
  f.Flipped = rr && rr->FlipX();
  // The item's scale tells the mirroring and scales the grips' offset as Scaled would.
  const Vec2 scale = part->OwnerPtr()->LossyScale();
  f.Mirrored = scale.x < 0;
  const VeduvezGripPoint::LocalPoints points = grip->BothLocalPoints();
  f.SupportOffset = Vec2::Scale(points.Support - points.Main, scale);
  f.BodyRotation = bodyRotation;
  f.Facing = facing;
  f.Passes = assisted ? 3 : 10;
  // Both chains hang from the chest read once: nothing moves between the two.
  ChestFrame chest;
  f.Main = ArmChainOf(r.Main, pieces, facing, &chest);
  // A whole main arm chain has its shoulder already.
  f.ShoulderPoint = f.Main.Hand >= 0 ? f.Main.ShoulderPoint : Shoulder(r.Main);
  if (r.Support >= 0) f.Support = ArmChainOf(r.Support, pieces, facing, &chest);
  return f;
}

Vec2 VeduvezHolding::ReachableTarget(const HeldItem& r, const ReachFrame& f, float angle, float* error,
                                     ReachSolves* solves) {
  if (error) *error = 0;
  if (!f.HasPart) return HandPoint(r.Main);
  Vec2 a = Vec2{1, 0}.Rotated(angle);
  if (f.Flipped) a = -a;
  if (f.Mirrored) a = -a;
  const Vec2 o = f.SupportOffset.Rotated(angle);
  const float brot = f.BodyRotation;
  const Vec2 shoulder = f.ShoulderPoint;
  Vec2 P = shoulder + a * 0.45f - Vec2{0, 1}.Rotated(brot) * 0.35f;
  if (r.SwingBlend > 0) {
    const Vec2 swing = shoulder + Vec2{r.SwingHand.x * f.Facing, r.SwingHand.y}.Rotated(brot);
    P = P + (swing - P) * Smooth(r.SwingBlend);
  }
  if (r.Support < 0) return SolveArm(f.Main, P, false);
  const int n = f.Passes;
  Vec2 p = SolveArm(f.Main, P, false);
  Vec2 q = p;
  Vec2 start{}, met{};
  ArmSolve mainSolve;
  for (int pass = 0; pass < n; ++pass) {
    // The solves are pure: a pass that starts where the one before did ends where it did, as does
    // every later one, so the last one's answers are that pass's.
    if (pass > 0 && SameBits(p, start)) {
      p = met;
      break;
    }
    start = p;
    p = met = SolveArm(f.Support, p + o, false) - o;
    // The last main solve only measures the error; the pose solves both arms for the answer itself.
    if (pass == n - 1 && !error) break;
    q = SolveArm(f.Main, p, false, &mainSolve);
    if (pass < n - 1) p = q;
  }
  if (!error) return p;
  if (solves) solves->Main = mainSolve;
  *error = (q - p).Length() + (SolveArm(f.Support, p + o, false, solves ? &solves->Support : nullptr) - (p + o)).Length();
  return p;
}

Vec2 VeduvezHolding::Shoulder(int hand) const {
  if (!layout_ || hand < 0 || hand >= static_cast<int>(layout_->Pieces.size())) return {};
  const int u = layout_->Pieces[static_cast<size_t>(hand)].Parent;
  if (u < 0) return {};
  const int c = layout_->Pieces[static_cast<size_t>(u)].Parent;
  const VeduvezPart* chest = Piece(c);
  if (!chest) return {};
  return BodyPoint(*chest, layout_->LocalPivot(u) - layout_->Center(c));
}

const VeduvezHolding::ArmPose* VeduvezHolding::PoseOf(int index) const {
  for (const auto& [i, pose] : poses_)
    if (i == index) return &pose;
  return nullptr;
}

void VeduvezHolding::SetPose(int index, ArmPose pose) {
  for (auto& [i, p] : poses_)
    if (i == index) {
      p = pose;
      return;
    }
  poses_.emplace_back(index, pose);
}

void VeduvezHolding::ErasePose(int index) {
  std::erase_if(poses_, [index](const auto& entry) { return entry.first == index; });
}

Vec2 VeduvezHolding::SolveArm(int hand, Vec2 target, bool store) { return SolveArm(ArmChainOf(hand), target, store); }

VeduvezHolding::ArmChain VeduvezHolding::ArmChainOf(int hand) const { return ArmChainOf(hand, Pieces(), FacingSign()); }

VeduvezHolding::ArmChain VeduvezHolding::ArmChainOf(int hand, const PieceList* pieces, float facing,
                                                    ChestFrame* chestFrame) const {
  ArmChain arm;
  if (!layout_ || hand < 0 || hand >= static_cast<int>(layout_->Pieces.size())) return arm;
  const auto& L = *layout_;
  const int u = L.Pieces[static_cast<size_t>(hand)].Parent;
  if (u < 0) return arm;
  const int c = L.Pieces[static_cast<size_t>(u)].Parent;
  const VeduvezPart* upper = PieceIn(pieces, u);
  const VeduvezPart* fore = PieceIn(pieces, hand);
  const VeduvezPart* chest = PieceIn(pieces, c);
  const engine::RigidBody* chestBody = chest ? chest->RigidBody.Get() : nullptr;
  if (!upper || !fore || !chestBody) return arm;
  arm.Hand = hand;
  arm.Upper = u;
  arm.Facing = facing;
  // Shoulder's point, from the chest already found: BodyPoint's sum, with Rotated's turn made in two
  // halves, from the chest's reads (a frame another chain of the step made, when it is this chest's).
  ChestFrame own;
  ChestFrame& frame = chestFrame ? *chestFrame : own;
  if (frame.Index != c) {
    frame.Index = c;
    frame.Position = chestBody->Position();
    frame.Scale = chest->OwnerPtr()->LossyScale();
    frame.Rotation = chestBody->Rotation();
    frame.Turn = TurnOf(frame.Rotation);
  }
  arm.ShoulderPoint = frame.Position + Turned(Vec2::Scale(L.LocalPivot(u) - L.Center(c), frame.Scale), frame.Turn);
  // As Scaled would scale them; the scales also tell whether the hand's kept bones still hold.
  const Vec2 upperScale = upper->OwnerPtr()->LossyScale(), foreScale = fore->OwnerPtr()->LossyScale();
  ArmBones* kept = hand == 4 ? &bones_[0] : (hand == 6 ? &bones_[1] : nullptr);
  ArmBones fresh;
  const ArmBones* bones = kept;
  if (!kept || kept->Hand != hand || !SameBits(kept->UpperScale, upperScale) || !SameBits(kept->ForeScale, foreScale)) {
    fresh.Hand = hand;
    fresh.UpperScale = upperScale;
    fresh.ForeScale = foreScale;
    fresh.B1 = Vec2::Scale(L.LocalPivot(hand) - L.LocalPivot(u), upperScale);
    fresh.UpperPivot = Vec2::Scale(L.LocalPivot(u) - L.Center(u), upperScale);
    fresh.ForePivot = Vec2::Scale(L.LocalPivot(hand) - L.Center(hand), foreScale);
    fresh.B2 = Vec2::Scale(L.HandLocal(hand), foreScale) - fresh.ForePivot;
    fresh.L1 = fresh.B1.Length();
    fresh.L2 = fresh.B2.Length();
    fresh.B1Angle = Angle(fresh.B1);
    fresh.B2Angle = Angle(fresh.B2);
    fresh.Shortest = std::fabs(fresh.L1 - fresh.L2) + 0.001f;
    fresh.Longest = std::max(fresh.L1 + fresh.L2 - 0.001f, fresh.Shortest);
    fresh.LongestBend = BendAt(fresh.L1, fresh.L2, fresh.Longest);
    if (kept) *kept = fresh;
    else bones = &fresh;
  }
  arm.B1 = bones->B1;
  arm.B2 = bones->B2;
  arm.L1 = bones->L1;
  arm.L2 = bones->L2;
  arm.B1Angle = bones->B1Angle;
  arm.B2Angle = bones->B2Angle;
  arm.UpperPivot = bones->UpperPivot;
  arm.ForePivot = bones->ForePivot;
  arm.Shortest = bones->Shortest;
  arm.Longest = bones->Longest;
  arm.LongestBend = bones->LongestBend;
  arm.ChestRotation = frame.Rotation;
  return arm;
}

Vec2 VeduvezHolding::SolveArm(const ArmChain& arm, Vec2 target, bool store, ArmSolve* solve) {
  if (solve) *solve = ArmSolve{};
  if (arm.Hand < 0) return target;
  if (arm.Last.Solved && SameBits(arm.Last.Target, target)) {
    if (store) StoreArm(arm, arm.Last);
    if (solve) *solve = arm.Last;
    return arm.LastHand;
  }
  const auto& L = *layout_;
  const int u = arm.Upper, hand = arm.Hand;
  const float F = arm.Facing;
  const Vec2 S = arm.ShoulderPoint;
  const Vec2 b1 = arm.B1;
  const Vec2 b2 = arm.B2;
  const float L1 = arm.L1, L2 = arm.L2;
  const Vec2 t = target - S;
  const float r = t.Length();
  const float lo = arm.Shortest, hi = arm.Longest;
  const float reach = std::clamp(std::isfinite(r) ? r : lo, lo, hi);
  const Vec2 d = t.SqrLength() > 1e-6f ? t / r : Vec2{0, -1};
  // A target out of reach bends the shoulder as every other one out of reach does.
  const float phi = std::bit_cast<uint32_t>(reach) == std::bit_cast<uint32_t>(hi) ? arm.LongestBend : BendAt(L1, L2, reach);
  const float chestRot = arm.ChestRotation;
  const auto& pu = L.Pieces[static_cast<size_t>(u)];
  const auto& ph = L.Pieces[static_cast<size_t>(hand)];
  const float localU = F * Norm(Angle(d) - F * phi - arm.B1Angle - chestRot);
  const float U = chestRot + F * std::clamp(localU, pu.Min, pu.Max);
  const Vec2 upperTurn = TurnOf(U);
  const Vec2 E = S + Turned(b1, upperTurn);
  const float localV = F * Norm(Angle(S + d * reach - E) - arm.B2Angle - U);
  const float V = U + F * std::clamp(localV, ph.Min, ph.Max);
  const ArmSolve solved{true, target, E, U, V, upperTurn, TurnOf(V)};
  if (store) StoreArm(arm, solved);
  if (solve) *solve = solved;
  arm.Last = solved;
  arm.LastHand = E + Turned(b2, solved.ForeTurn);
  return arm.LastHand;
}

bool VeduvezHolding::StoreArm(const ArmChain& arm, const ArmSolve& solve) {
  if (!solve.Solved || arm.Hand < 0) return false;
  // The chain's pivots are the pieces' scaled ones (its bones were checked against the same scales),
  // and the solve made the turns of its angles already.
  SetPose(arm.Upper, {arm.ShoulderPoint - Turned(arm.UpperPivot, solve.UpperTurn), solve.Upper});
  SetPose(arm.Hand, {solve.Elbow - Turned(arm.ForePivot, solve.ForeTurn), solve.Fore});
  return true;
}

void VeduvezHolding::DriveArm(int hand, float dt) {
  if (!layout_ || hand < 0 || hand >= static_cast<int>(layout_->Pieces.size())) return;
  DriveArm(hand, dt, DriveReadsOf(), PieceGain(hand));
}

VeduvezHolding::DriveReads VeduvezHolding::DriveReadsOf() const {
  engine::RigidBody* B = MainBody();
  return {B, Person(), engine::Physics::Gravity(), Pieces(), B ? B->AngularVelocity() : 0.0f};
}

void VeduvezHolding::DriveArm(int hand, float dt, const DriveReads& reads, float handGain) {
  if (!layout_ || hand < 0 || hand >= static_cast<int>(layout_->Pieces.size())) return;
  // Pushing the first piece changes neither the main body nor the person the second one reads, nor
  // the gravity both are lifted against, nor the hand's gain.
  const int upper = layout_->Pieces[static_cast<size_t>(hand)].Parent;
  DrivePart(upper, dt, reads, PieceGain(upper));
  DrivePart(hand, dt, reads, handGain);
}

void VeduvezHolding::DrivePart(int index, float dt) { DrivePart(index, dt, DriveReadsOf(), PieceGain(index)); }

void VeduvezHolding::DrivePart(int index, float dt, const DriveReads& reads, float g) {
  engine::RigidBody* B = reads.MainBody;
  const VeduvezVonnelPerson* person = reads.Person;
  const Vec2 gravity = reads.Gravity;
  const ArmPose* posed = PoseOf(index);
  const VeduvezPart* piece = PieceIn(reads.Pieces, index);
  engine::RigidBody* rb = piece ? piece->RigidBody.Get() : nullptr;
  if (!posed || !rb || !B || !rb->Simulated() || !rb->IsDynamic()) return;
  const ArmPose& pose = *posed;
  const float pain = person ? person->PainBias(index) : 0.0f;
  // The piece is read once: the accessors' own answers, and the pushes below move nothing.
  const engine::RigidBody::Reading now = rb->Read();
  const float e = Norm(pose.Angle + pain - now.rotation) * engine::kDeg2Rad;
  const float spin = (reads.MainSpin - now.angularVelocity) * engine::kDeg2Rad;
  const float torque =
      engine::mathf::Clamp(VeduvezPersonSprings::SpringAcceleration(e, spin, 16, dt) * now.inertia, -2.0f, 2.0f) * g;
  const Vec2 acc = VeduvezPersonSprings::PositionAcceleration(
      pose.Position - now.position, B->GetPointVelocity(pose.Position) - now.velocity, true, dt);
  const float mass = rb->Mass();
  Vec2 force = acc * (g * mass);
  if (person && person->Assisting()) force += gravity * (-g * mass * rb->GravityScale());
  if (!std::isfinite(torque) || !force.IsFinite()) return;
  rb->AddTorque(torque);
  B->AddTorque(-torque);
  rb->AddForce(force);
  B->AddForceAtPosition(-force, now.position);
}

void VeduvezHolding::UpdateSupportGrip(HeldItem& r, float dt) {
  engine::SpringJoint* spring = r.SupportJoint.Get();
  VeduvezGripPoint* grip = r.Grip.Get();
  VeduvezPart* part = grip ? grip->Part() : nullptr;
  const VeduvezPart* supportHand = Piece(r.Support);
  if (!spring || !part || !supportHand) return;
  const Vec2 p = BodyPoint(*part, grip->SupportLocalPoint());
  // HandPoint of the support hand already found.
  const Vec2 h = layout_ ? BodyPoint(*supportHand, layout_->HandLocal(r.Support)) : Vec2{};
  const float x0 = (p - h).Length();
  const float rest = engine::mathf::MoveTowards(std::min(spring->Distance(), x0), 0, SupportClosingSpeed * dt);
  float f = 1 + 7 * engine::mathf::Clamp01(2 * r.Age);
  const VeduvezBody* owner = owner_.Get();
  const VeduvezCharacterVitals* vitals = owner ? owner->Vitals() : nullptr;
  engine::RigidBody* item = part->RigidBody.Get();
  engine::RigidBody* hand = supportHand->RigidBody.Get();
  if (vitals && item && hand && r.Main < vitals->PartCount() && r.Support < vitals->PartCount()) {
    const float limit = 0.5f * vitals->DragForceLimit(r.Main, r.Support);
    const float mi = item->Mass(), mh = hand->Mass();
    const float mu = std::max(mi + mh > 0 ? mi * mh / (mi + mh) : 0.0f, 0.001f);
    const float A = limit / mu;
    const float x = x0 - rest;
    const float v = (item->GetPointVelocity(p) - hand->GetPointVelocity(h)).Length();
    const float root = v + std::sqrt(std::max(A * x + v * v, 0.0f));
    if (root > 1e-4f && std::isfinite(A)) f = std::min(f, A / root / kTwoPi);
  }
  const float frequency = std::isfinite(f) ? std::max(f, 0.01f) : 0.01f;
  if (std::isfinite(rest)) spring->SetDistanceAndFrequency(rest, frequency);
  else spring->SetFrequency(frequency);
}

bool VeduvezHolding::DrivenBy(const HeldItem& r, int index) const {
  for (int hand : {r.Main, r.Support}) {
    if (hand < 0) continue;
    if (index == hand) return true;
    if (layout_ && hand < static_cast<int>(layout_->Pieces.size()) &&
        index == layout_->Pieces[static_cast<size_t>(hand)].Parent)
      return true;
  }
  return false;
}

bool VeduvezHolding::IsGripSettling(int index) const {
  const double now = engine::Time::fixedTime();
  return std::any_of(items_.begin(), items_.end(),
                     [&](const HeldItem& r) { return now < r.SettlingUntil && DrivenBy(r, index); });
}

bool VeduvezHolding::ControlsArm(int index) const {
  return std::any_of(items_.begin(), items_.end(), [&](const HeldItem& r) { return DrivenBy(r, index); });
}

uint32_t VeduvezHolding::ControlledArms() const {
  // DrivenBy's pieces: each hand and its parent.
  uint32_t mask = 0;
  auto mark = [&](int index) {
    if (index >= 0 && index < 32) mask |= 1u << index;
  };
  for (const HeldItem& r : items_)
    for (int hand : {r.Main, r.Support}) {
      if (hand < 0) continue;
      mark(hand);
      if (layout_ && hand < static_cast<int>(layout_->Pieces.size())) mark(layout_->Pieces[static_cast<size_t>(hand)].Parent);
    }
  return mask;
}
