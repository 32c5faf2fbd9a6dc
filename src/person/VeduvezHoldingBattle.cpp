// Holding in battle: the war AI's swings, weapon choice, weapon recovery,
// aim steadying, relocation and the side layers of held items.
#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using Melee = VeduvezBattleMelee;

namespace {

// Falls back to a scale of one when there is no grip or piece, so callers can compare and store
// the result without a check of their own.
Vec2 WorldScale(const VeduvezGripPoint* grip) {
  const VeduvezPart* part = grip ? grip->Part() : nullptr;
  return part ? part->OwnerPtr()->LossyScale() : Vec2{1, 1};
}


float Norm(float degrees) { return VeduvezPersonSprings::WrapAngle(degrees); }
constexpr auto TurnToward = &VeduvezPersonSprings::TurnToward;
constexpr auto Smooth = &engine::mathf::SmoothStep01;

}  // namespace

// The null test is needed: with no swing running battleMelee_ is empty too, and a null grip would
// otherwise count as its owner.
bool VeduvezHolding::OwnsBattleSwing(const VeduvezGripPoint* grip) const {
  return grip && battleMelee_.Get() == grip;
}

// Asked again for the weapon already swinging, this only moves the target until the motion allows
// a follow-up, which then starts the next stage. Another grip ends the running swing first, and a
// null grip does nothing more than that.
void VeduvezHolding::SetBattleSwing(VeduvezGripPoint* grip, Vec2 point) {
  bool chain = false;
  if (grip && battleMelee_.Get() == grip) {
    battleTarget_ = point;
    VeduvezGripPoint* follow = nullptr;
    if (!TryBattleFollowup(follow)) return;
    chain = true;
  } else {
    ClearBattleSwing();
  }
  if (!grip || !Assisted() || !point.IsFinite()) return;
  HeldItem* r = nullptr;
  for (HeldItem& rec : items_)
    if (rec.Grip.Get() == grip && Valid(rec)) {
      r = &rec;
      break;
    }
  if (!r) return;
  VeduvezBody* person = owner_.Get();
  VeduvezBody* item = grip->Part()->Owner.Get();
  engine::RigidBody* itemBody = grip->Part()->RigidBody.Get();
  battleMelee_ = engine::Ref<VeduvezGripPoint>(grip);
  battleTarget_ = point;
  swingAge_ = 0;
  // A follow-up counts on from the stage just swung, so stage 0 chains into 1; a fresh swing
  // starts at 0. This has to be read before Motion is replaced on the next line.
  const int stage = chain ? r->Motion.Stage + 1 : 0;
  r->Motion = Melee::Choose(stage);
  if (item && hooks_->CategoryOf(*item) == VeduvezObjectCategory::MeleeWeapon) {
    r->Motion.Duration *= hooks_->SwingDurationOf(*item);
    r->Motion.Thrust = hooks_->IdOf(*item) == "spear";
  }
  // A weak arm swings more slowly: a posture gain of 1 leaves the duration as it is, 0.5 makes it
  // 1.1 times as long and 0 makes it 1.2 times.
  if (person && person->Vitals() && r->Main < person->Vitals()->PartCount())
    r->Motion.Duration *= 1.2f - 0.2f * engine::mathf::Clamp01(person->Vitals()->PostureGain(r->Main));
  const float F = FacingSign(), brot = BodyRotation();
  // The swing is kept in the body's own frame: measured from the shoulder, with the body's turn
  // taken out and x positive towards the facing side. With facing -1 and an upright body, a hand
  // 0.5 to the left of the shoulder is stored as x = 0.5, so one motion serves both directions.
  Vec2 hand = (HandPoint(r->Main) - Shoulder(r->Main)).Rotated(-brot);
  r->SwingHand = r->SwingStartHand = {hand.x * F, hand.y};
  // The swing starts from the body pose shown now, which may still be fading from an earlier
  // swing, so the body does not jump.
  r->SwingStartBody = r->BodyPose;
  const float itemRot = itemBody ? itemBody->Rotation() : brot;
  r->Angle = itemRot;
  // Mirrored like the hand: with facing -1, an item at 30 degrees on a body at 10 starts at -20.
  r->SwingAngle = r->SwingStartAngle = F * Norm(itemRot - brot);
  r->SwingPhase = r->PreviousSwingPhase = 0;
  r->SwingAimReady = false;
  r->SwingHitResolved = false;
  // Seeds the blade and scale that ResolveSwingHit sweeps from, so its first step already has an
  // earlier blade to compare with.
  r->PreviousBlade = hooks_->BladeOf(*grip);
  r->BladeScale = WorldScale(grip);
  r->BladeReady = true;
  if (VeduvezCombatant* c = Combatant()) c->PrepareMeleeStrike(*grip);
}

// Clears the out parameter first, so after a false answer the caller holds null. The swing must
// still be running, its phase must allow chaining, and the holder must be assisted and neither
// staggered nor grabbed.
bool VeduvezHolding::TryBattleFollowup(VeduvezGripPoint*& grip) const {
  grip = nullptr;
  VeduvezGripPoint* swing = battleMelee_.Get();
  const VeduvezVonnelPerson* person = Person();
  if (!swing || !Assisted() || Staggered() || (person && person->IsGrabbed())) return false;
  for (const HeldItem& r : items_)
    if (r.Grip.Get() == swing && r.Motion.CanChain(r.SwingPhase) && Valid(r)) {
      grip = swing;
      return true;
    }
  return false;
}

// Can be called with no swing running; then no record is touched. SwingBlend is left alone on
// purpose of the fade: SwingPoseUpdate brings it down over the following steps instead of snapping
// the pose.
void VeduvezHolding::ClearBattleSwing() {
  VeduvezGripPoint* swing = battleMelee_.Get();
  const float F = FacingSign();
  for (HeldItem& r : items_) {
    if (!swing || r.Grip.Get() != swing) continue;
    r.BladeReady = false;
    // The swing has turned the item away from its carrying angle, so the wanted angle goes back to
    // that, mirrored for the facing.
    r.RelativeAngle = swing->CarryAngle * F;
    r.SwingAimReady = false;
    // Marked as resolved so that the ended swing cannot strike any more.
    r.SwingHitResolved = true;
  }
  battleMelee_ = engine::Ref<VeduvezGripPoint>();
  swingAge_ = 0;
}

// Returns true while this item is the one being swung, with SwingHand and SwingAngle renewed;
// false means at most the body pose is still fading out. swingAge_ belongs to the holding and not
// to the record, which works because only one grip can be battleMelee_.
bool VeduvezHolding::SwingPoseUpdate(HeldItem& r, float dt) {
  VeduvezGripPoint* grip = r.Grip.Get();
  if (!grip || battleMelee_.Get() != grip) {
    // A full blend fades in 0.26 seconds, about 13 steps of 0.02, and scales down the last body
    // pose of the swing.
    r.SwingBlend = engine::mathf::MoveTowards(r.SwingBlend, 0, dt / 0.26f);
    r.BodyPose = r.SwingBody.Scaled(Smooth(r.SwingBlend));
    return false;
  }
  r.SwingBlend = engine::mathf::MoveTowards(r.SwingBlend, 1, dt / 0.16f);
  r.PreviousSwingPhase = r.SwingPhase;
  const VeduvezBody* person = owner_.Get();
  const float k = person && person->Vitals() ? person->Vitals()->MeleeActionSpeed() : 1.0f;
  const float duration = std::max(r.Motion.Duration, 1e-4f);
  // Capped at the duration so that the phase ends at exactly 1, the value at which ResolveSwingHit
  // closes the swing.
  swingAge_ = std::min(swingAge_ + k * dt, duration);
  r.SwingPhase = swingAge_ / duration;
  const float R = ArmReach(r.Main);
  const float W = WeaponReach(grip);
  bool aim = true;
  // The target follows battleTarget_ through the windup and is then locked. The aim goes on
  // turning to the locked target until the follow-through ends, after which it stays as it is.
  if (r.SwingAimReady) {
    if (r.SwingPhase <= r.Motion.Windup) r.SwingTarget = battleTarget_;
    if (r.SwingPhase > r.Motion.FollowThrough) aim = false;
  } else {
    r.SwingTarget = battleTarget_;
  }
  if (aim) {
    const float F = FacingSign(), brot = BodyRotation();
    const Vec2 v = (r.SwingTarget - Shoulder(r.Main)).Rotated(-brot);
    const float x = v.x * F;
    // The floor of 0.15 on x keeps the aim in front of the body. A target at (-1, 1), behind the
    // shoulder, is read as (0.15, 1), about 81 degrees, and then held to 55.
    const float aimAngle = std::clamp(Angle({std::max(x, 0.15f), v.y}), -75.0f, 55.0f);
    // The hand stops three quarters of the weapon's length short of the target, within 0.52 to 0.9
    // of the arm. With arm and weapon both 1 long, a target at 1.5 gives 0.75, and one at 3 gives
    // 0.9 instead of 2.25.
    const float reach = std::clamp(std::sqrt(v.y * v.y + x * x) - 0.75f * W, 0.52f * R, std::max(0.9f * R, 0.52f * R));
    // The first update takes aim and reach at once; later ones move by at most 120 degrees and
    // three arm lengths per second, so a jumping target does not jerk the arm.
    if (r.SwingAimReady) {
      r.SwingAim = TurnToward(r.SwingAim, aimAngle, 120 * dt);
      r.SwingReach = engine::mathf::MoveTowards(r.SwingReach, reach, 3 * R * dt);
    } else {
      r.SwingAim = aimAngle;
      r.SwingReach = reach;
    }
    r.SwingAimReady = true;
  }
  // The motion is sampled in arm lengths and scaled back by R below. The floor avoids dividing by
  // zero when ArmReach finds a piece missing and gives 0.
  const float Rs = std::max(R, 0.001f);
  const Melee::Pose start{r.SwingStartHand / Rs, r.SwingStartAngle, r.SwingStartBody};
  const Melee::Pose pose = Melee::Sample(r.Motion, r.SwingPhase, start, r.SwingReach / Rs, r.SwingAim);
  Vec2 hand = pose.Hand * R;
  // Holds the hand just short of the arm's full length, whatever the sampled motion asks for.
  if (hand.Length() > 0.96f * R) hand = hand.Normalized() * (0.96f * R);
  r.SwingHand = hand;
  r.SwingAngle = pose.Angle;
  r.SwingBody = pose.Body;
  r.BodyPose = r.SwingBody.Scaled(Smooth(r.SwingBlend));
  return true;
}

// The upper arm goes first, because the forearm is then placed from the rotation and joint of the
// parent just moved. The other way round the elbow would lag a step behind.
void VeduvezHolding::BattleDriveArm(int hand, float weight, float dt) {
  if (!layout_ || hand < 0 || hand >= static_cast<int>(layout_->Pieces.size())) return;
  BattleDrivePart(layout_->Pieces[static_cast<size_t>(hand)].Parent, weight, dt);
  BattleDrivePart(hand, weight, dt);
}

// Sets the piece's place directly instead of pushing it with forces. It does nothing without a
// solved pose for the piece, a main body and a parent piece to hang from.
void VeduvezHolding::BattleDrivePart(int index, float weight, float dt) {
  const ArmPose* posed = PoseOf(index);
  VeduvezPart* piece = Piece(index);
  engine::RigidBody* rb = piece ? piece->RigidBody.Get() : nullptr;
  engine::RigidBody* B = MainBody();
  if (!posed || !rb || !B || !layout_ || index >= static_cast<int>(layout_->Pieces.size())) return;
  const auto& L = *layout_;
  const int parent = L.Pieces[static_cast<size_t>(index)].Parent;
  const VeduvezPart* parentPiece = Piece(parent);
  const engine::RigidBody* prb = parentPiece ? parentPiece->RigidBody.Get() : nullptr;
  if (!prb) return;
  const float F = FacingSign();
  // The turn per step grows with the weight, but never falls below 0.3 of the full arm speed, so a
  // barely blended swing still moves the arm.
  const float turned = TurnToward(rb->Rotation(), posed->Angle, Melee::ArmAngularSpeed * std::max(weight, 0.3f) * dt);
  const auto& p = L.Pieces[static_cast<size_t>(index)];
  // The joint limits hold for the unmirrored body, so the angle is mirrored before clamping and
  // back after. With facing -1, parent at 10, turned at 50 and a minimum of -30: the local angle
  // -40 becomes -30, and the rotation 40.
  const float local = std::clamp(F * Norm(turned - prb->Rotation()), p.Min, p.Max);
  const float rotation = prb->Rotation() + F * local;
  const Vec2 J = BodyPoint(*parentPiece, L.LocalPivot(index) - L.Center(parent));
  // Works back from the joint on the parent to the piece's centre, so the two pieces stay
  // connected at the pivot however far the clamp let it turn.
  const Vec2 position = J - Scaled(*piece, L.LocalPivot(index) - L.Center(index)).Rotated(rotation);
  if (!position.IsFinite() || !std::isfinite(rotation)) return;
  // The scene object and its rigid body are both set, so neither is left at the old pose.
  rb->Owner().SetPositionAndRotation(position, rotation);
  rb->SetPositionAndRotation(position, rotation);
  // Takes the main body's motion at this point, so the placed piece travels with the body and
  // keeps no speed from before.
  rb->SetVelocity(B->GetPointVelocity(position));
  rb->SetAngularVelocity(B->AngularVelocity());
}

// Tests the stretch the blade passed since the last step rather than only where it is now, so a
// fast swing does not skip over a target.
void VeduvezHolding::ResolveSwingHit(HeldItem& r) {
  VeduvezGripPoint* grip = r.Grip.Get();
  if (!grip) return;
  const Melee::Blade blade = hooks_->BladeOf(*grip);
  const Vec2 scale = WorldScale(grip);
  // A changed scale, such as a mirrored item, makes the earlier blade useless as the start of a
  // sweep.
  const bool sameScale = r.BladeReady && (scale - r.BladeScale).SqrLength() < 1e-10f;
  // An end that moved a whole blade length or more in one step counts as a jump, not a swing. The
  // floor of 0.5 keeps short blades from failing this at ordinary speed.
  const float L = std::max((blade.Heel - blade.Tip).Length(), 0.5f);
  const bool continuous =
      (blade.Heel - r.PreviousBlade.Heel).Length() < L && (blade.Tip - r.PreviousBlade.Tip).Length() < L;
  const Melee::Motion& m = r.Motion;
  // Asks whether the step overlaps the active window, not whether it ends inside it, so a window
  // shorter than a step is still met.
  if (r.PreviousSwingPhase <= m.ActiveEnd && r.SwingPhase >= m.ActiveStart && !r.SwingHitResolved) {
    Melee::Blade from = blade, to = blade;
    if (r.SwingPhase > r.PreviousSwingPhase && sameScale && continuous) {
      const float span = r.SwingPhase - r.PreviousSwingPhase;
      // Cuts the sweep to the active part of the step. For a window of 0.4 to 0.5 and a step from
      // 0.35 to 0.55, h is 0.25 and l is 0.75, so only the middle half of the movement can hit.
      const float h = engine::mathf::Clamp01((std::max(r.PreviousSwingPhase, m.ActiveStart) - r.PreviousSwingPhase) / span);
      const float l = engine::mathf::Clamp01((std::min(r.SwingPhase, m.ActiveEnd) - r.PreviousSwingPhase) / span);
      from = Melee::Blade::Lerp(r.PreviousBlade, blade, h);
      to = Melee::Blade::Lerp(r.PreviousBlade, blade, l);
    }
    // Without a usable sweep the blade is tested where it stands, and only if the phase has not
    // yet left the active window.
    if ((sameScale && continuous) || r.SwingPhase <= m.ActiveEnd) {
      VeduvezCombatant* c = Combatant();
      const bool hit = c && c->ResolveMeleeStrike(*grip, {from, to});
      VeduvezBody* item = grip->Part() ? grip->Part()->Owner.Get() : nullptr;
      const bool saw = item && hooks_->IsRepeatingSaw(*item);
      // A miss leaves the swing open for the next step, while a hit closes it. A repeating saw is
      // never closed here, so it can strike on every step of the window.
      if (!saw) r.SwingHitResolved = hit;
    }
  }
  r.PreviousBlade = blade;
  r.BladeScale = scale;
  r.BladeReady = true;
  // Must come last: ClearBattleSwing resets BladeReady, which the line above has just set.
  if (r.SwingPhase >= 1) ClearBattleSwing();
}

bool VeduvezHolding::TryBattleBodyPose(Melee::BodyPose& pose) const {
  pose = {};
  // Hardly ever is an item swung: the pose's own numbers come before the combatant and the checks of
  // the hands, which change nothing. Only a weight past the threshold can make an answer.
  if (std::none_of(items_.begin(), items_.end(),
                   [](const HeldItem& r) { return r.SwingBlend > 0.001f && r.BodyPose.Weight > 0.001f; }))
    return false;
  if (!Assisted() || Staggered()) return false;
  // The heaviest pose wins and a tie keeps the earlier item. Valid is asked last, only for an item
  // that would replace the current choice.
  for (const HeldItem& r : items_)
    if (r.SwingBlend > 0.001f && r.BodyPose.Weight > pose.Weight && Valid(r)) pose = r.BodyPose;
  return pose.Weight > 0.001f;
}

// Stays true after a swing has ended until its blend has faded to 0.
bool VeduvezHolding::DrivesBattleArm(int index) const {
  // Asked for every contact of the arm: the swing and pose tests are cheap and nearly always fail,
  // so they come before the combatant's questions.
  if (!PoseOf(index) ||
      std::none_of(items_.begin(), items_.end(), [&](const HeldItem& r) { return r.SwingBlend > 0 && DrivenBy(r, index); }))
    return false;
  return Assisted() && !Staggered();
}

// The distance along the sprite's x axis from the grip to the farther end. Bounds from -1 to 2
// with the grip at 0 give 2, or 1 at scale 0.5; a mirrored item's negative scale counts by its
// size. Without a sprite it is 0.
float VeduvezHolding::WeaponReach(const VeduvezGripPoint* grip) {
  const VeduvezPart* part = grip ? grip->Part() : nullptr;
  const engine::SpriteRenderer* r = part ? part->Renderer.Get() : nullptr;
  const engine::Sprite* s = r ? r->GetSprite().get() : nullptr;
  if (!s) return 0;
  const engine::Rect b = s->Bounds();
  const float c = b.x + b.width / 2, e = b.width / 2, g = grip->LocalPoint().x;
  return std::max(std::fabs(c - e - g), std::fabs(c + e - g)) * std::fabs(part->OwnerPtr()->LossyScale().x);
}

float VeduvezHolding::ArmReach(int hand) const {
  if (!layout_ || hand < 0 || hand >= static_cast<int>(layout_->Pieces.size())) return 0;
  const auto& L = *layout_;
  const int u = L.Pieces[static_cast<size_t>(hand)].Parent;
  const VeduvezPart* upper = Piece(u);
  const VeduvezPart* fore = Piece(hand);
  if (!upper || !fore) return 0;
  // Shoulder to elbow plus elbow to hand, each scaled by its own piece. HandLocal is measured from
  // the forearm's centre, so the elbow pivot is brought into that frame before subtracting.
  return Scaled(*upper, L.LocalPivot(hand) - L.LocalPivot(u)).Length() +
         Scaled(*fore, L.HandLocal(hand) - (L.LocalPivot(hand) - L.Center(hand))).Length();
}

float VeduvezHolding::BattleMeleeRange(const VeduvezGripPoint* grip) const {
  const HeldItem* r = FirstRecord(grip);
  if (!r) return 0;
  // An arm of 1.2 with a weapon of 1 gives 1.2 + 0.9 - 0.65 = 1.45. A held weapon never gets less
  // than 0.65, so 0 means that the grip is not held.
  return std::max(ArmReach(r->Main) + 0.9f * WeaponReach(grip) - 0.65f, 0.65f);
}

// The first usable gun is kept unless it is overheated, in which case a later usable one replaces
// it. For melee the last unbroken weapon wins. Either stays null when nothing fits.
void VeduvezHolding::BattleWeapons(VeduvezGripPoint*& gun, VeduvezGripPoint*& melee) const {
  gun = melee = nullptr;
  for (const HeldItem& r : items_) {
    if (!Valid(r)) continue;
    VeduvezGripPoint* grip = r.Grip.Get();
    VeduvezBody* item = grip->Part()->Owner.Get();
    if (item->Gun() && hooks_->UsableInBattle(*item)) {
      const VeduvezBody* chosen = gun ? gun->Part()->Owner.Get() : nullptr;
      if (!gun || (chosen && hooks_->IsOverheated(*chosen))) gun = grip;
    }
    if (hooks_->CategoryOf(*item) == VeduvezObjectCategory::MeleeWeapon && !hooks_->IsBroken(*item))
      melee = grip;
  }
}

bool VeduvezHolding::CanRecoverBattleWeapon(const VeduvezGripPoint* grip) const {
  return grip && (CanHold(grip->TwoHanded, 6) || CanHold(grip->TwoHanded, 4));
}

// Moves a weapon lying within reach to a free hand, the near one if it can take it, and then holds
// it the usual way. Nothing is changed until all the checks have passed.
bool VeduvezHolding::TryRecoverBattleWeapon(VeduvezGripPoint* grip) {
  if (!Assisted() || !grip || grip->IsHeld() || !grip->Part()) return false;
  VeduvezBody* item = grip->Part()->Owner.Get();
  if (!item || item->IsBeingDragged() || !CanRecoverBattleWeapon(grip)) return false;
  const int hand = CanHold(grip->TwoHanded, 6) ? 6 : 4;
  const Vec2 delta = HandPoint(hand) - grip->WorldPoint();
  // A standing fighter's hand hangs more than the reach above the floor, and the weapon may lie behind
  // it: the reach is measured from the line down from the hand to the lowest leg piece, and from the
  // same line mirrored about the chest, as if the fighter turned and bent for it.
  const Vec2 handPoint = HandPoint(hand), at = grip->WorldPoint();
  float floor = handPoint.y, reach = std::numeric_limits<float>::infinity();
  for (int i = 7; i <= 12; ++i)
    if (const VeduvezPart* leg = Piece(i))
      if (engine::RigidBody* body = leg->RigidBody.Get()) floor = std::min(floor, body->Position().y);
  const VeduvezPart* chest = Piece(1);
  const engine::RigidBody* chestBody = chest ? chest->RigidBody.Get() : nullptr;
  // With the chest at x = 3 and the hand at 3.4 the mirrored line is at 2.6. A weapon at 1.0 is
  // 2.4 away from the first but 1.6 from the second, so it can be reached. Without a chest both
  // lines are the same.
  const float turned = chestBody ? 2 * chestBody->Position().x - handPoint.x : handPoint.x;
  for (const float x : {handPoint.x, turned})
    reach = std::min(reach, (at - Vec2{x, std::clamp(at.y, std::min(floor, handPoint.y), handPoint.y)}).Length());
  if (!(reach <= 2.0f)) return false;
  hooks_->WithdrawKnife(*item);
  hooks_->ResetZephrion(*item);
  hooks_->ResetMelee(*item);
  if (engine::RigidBody* rb = grip->Part()->RigidBody.Get()) {
    // Shifting the body by the offset from grip to hand puts the grip on the hand. The reach above
    // allows 2 units, more than CatchRadius, so the move comes before TryHold.
    const Vec2 p = rb->Position() + delta;
    rb->Owner().SetPositionAndRotation(p, rb->Rotation());
    rb->SetPositionAndRotation(p, rb->Rotation());
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
  }
  return TryHold(grip);
}

void VeduvezHolding::PrepareBattleRelocation() {
  ClearBattleSwing();
  for (HeldItem& r : items_) {
    VeduvezGripPoint* grip = r.Grip.Get();
    VeduvezBody* item = grip && grip->Part() ? grip->Part()->Owner.Get() : nullptr;
    if (!item) continue;
    hooks_->WithdrawKnife(*item);
    hooks_->ResetZephrion(*item);
  }
}

// Puts the held items straight back at their wanted angles, at rest. The swing is cleared first
// because that resets the swung item's RelativeAngle, which the loop then uses.
void VeduvezHolding::RestoreBattleGrips() {
  ClearBattleSwing();
  poses_.clear();
  const float brot = BodyRotation();
  for (HeldItem& r : items_) {
    if (!Valid(r)) continue;
    engine::RigidBody* rb = r.Grip.Get()->Part()->RigidBody.Get();
    r.Angle = brot + r.RelativeAngle;
    rb->Owner().SetRotation(r.Angle);
    rb->SetRotation(r.Angle);
    // Comes after the rotation, since turning the item moves its grip point away from the hand.
    AlignMainGrip(r);
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
    r.Age = 0;
    // Drops the blend at once, so no fading swing pose is carried over.
    r.SwingBlend = 0;
    r.SwingAimReady = false;
  }
}

void VeduvezHolding::StabilizeBattleAim(VeduvezBody* gun) {
  float aim = 0;
  if (!gun || !Assisted() || !hooks_->AimOf(*gun, aim) || !std::isfinite(aim)) return;
  for (HeldItem& r : items_) {
    if (!Valid(r) || r.Grip.Get()->Part()->Owner.Get() != gun) continue;
    engine::RigidBody* rb = r.Grip.Get()->Part()->RigidBody.Get();
    // The limit is 42 degrees per call, whatever the step length: a gun at 0 aiming for 100 passes
    // 42 and 84 before it arrives.
    const float turned = TurnToward(rb->Rotation(), aim, 42);
    rb->Owner().SetRotation(turned);
    rb->SetRotation(turned);
    rb->SetAngularVelocity(0);
    AlignMainGrip(r);
    r.Angle = turned;
    // Stored relative to the body as well, so the steadied angle becomes the one the holding
    // keeps.
    r.RelativeAngle = Norm(r.Angle - BodyRotation());
    return;
  }
}

namespace {
// Whether VeduvezPart::SetBattleCollisionLayer(layer, pass) would change nothing now.
bool BattleLayerHolds(const VeduvezPart& p, int layer, bool pass) {
  // A negative layer means no side layer, and pass-through then has to be off whatever was asked.
  if (p.BattleMeleePassThrough() != (layer >= 0 && pass)) return false;
  return layer < 0 ? p.BattleCollisionLayer() < 0
                   : p.BattleCollisionLayer() == layer && p.OwnerPtr()->Layer() == layer;
}
}  // namespace

void VeduvezHolding::SetBattleCollisionLayer(int layer, bool preserveMeleePassThrough) {
  for (HeldItem& r : items_) {
    VeduvezGripPoint* grip = r.Grip.Get();
    VeduvezPart* part = grip ? grip->Part() : nullptr;
    VeduvezBody* item = part ? part->Owner.Get() : nullptr;
    if (!item) continue;
    // An item whose hold is no longer valid is taken off the side layer even when a layer is asked
    // for.
    const int target = layer < 0 || !Valid(r) ? -1 : layer;
    bool pass = false;
    if (target >= 0) {
      const VeduvezCombatant* c = Combatant();
      // Set before the kept result is checked, so the item's origin follows the holder's faction
      // even when its layers need no work.
      if (c) item->BattleOrigin = c->Faction();
      // The side is asked only of a melee weapon: both questions only read.
      if (hooks_->CategoryOf(*item) == VeduvezObjectCategory::MeleeWeapon && c && c->Enlisted()) pass = true;
      else pass = preserveMeleePassThrough && part->BattleMeleePassThrough();
    }
    const auto& parts = item->Parts();
    if (!parts) continue;
    // Nothing the pieces' move reads has changed since they were all found where it puts them: the list
    // is the one kept (held, so no other list takes its address), the layer and pass-through the same,
    // and the pieces' objects are watched, so their lives, layers, battle layers and pass-through
    // (each told through NoteWatchedChange) all move the scene's WatchedVersion.
    engine::Scene& scene = OwnerPtr()->GetScene();
    // Read before the walk, so a change told during it leaves the kept version behind and the next
    // call walks again.
    const uint64_t watched = scene.WatchedVersion();
    KeptSide& kept = r.Side;
    if (kept.At == watched && kept.Parts == parts && kept.Target == target && kept.Pass == pass) continue;
    // A call that has to move a piece is not kept. The next one finds everything in place and
    // keeps that, and only the one after it can skip the walk.
    bool settled = true;
    for (const auto& ref : *parts)
      if (VeduvezPart* p = ref.Get()) {
        engine::SceneObject* obj = p->OwnerPtr();
        obj->Watch();
        // A piece of another scene would tell its changes there.
        if (!BattleLayerHolds(*p, target, pass) || &obj->GetScene() != &scene) settled = false;
        p->SetBattleCollisionLayer(target, pass);
      }
    // Kept only when nothing moved: a move's own callbacks could change a piece already passed.
    if (settled) kept = {watched, parts, target, pass};
    else kept = {};
  }
}
