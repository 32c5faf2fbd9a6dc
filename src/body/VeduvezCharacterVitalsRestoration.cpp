// The healing injector's treatment: the body is put back together, the
// treated pieces get floors at once, and the rest refills over the treatment.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCharacterVitalsLinked.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezSkinPainter.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "common/VeduvezBody.h"

using engine::Vec2;
namespace mf = engine::mathf;

// Treats one injected piece and everything joined to it. The body is first reassembled, so that
// the group test which follows also takes in reattached pieces; then floors are applied and a
// timer is armed. TickRestoration spends that timer step by step, sharing with this method the
// list of treated pieces, the anchor and the flag for core refill. RestoreAnatomy does the
// reassembly in passes that must keep their order: mark, release, detach, place, rejoin. A new
// dose is refused while one is still running.
bool VeduvezCharacterVitals::ReceiveRestorative(int index) {
  if (!IsActiveAndEnabled() || index < 0 || index >= PartCount() || RestorationActive()) return false;
  if (parts_[index].Vanished || parts_[index].Equipment()) return false;
  const VeduvezCharacterTuning& t = *tuning_;

  bool reassembled = RestoreAnatomy(index);
  treatmentAnchor_ = rootIndex_;
  repairBatch_ = 0;
  // The 0.2 s minimum also keeps TickRestoration from dividing by zero when it works out its
  // share.
  restorationDuration_ = restorationLeft_ = std::max(t.RestoreDuration, 0.2f);

  for (int p = 0; p < PartCount(); ++p) {
    VeduvezPartHealth& part = parts_[p];
    // This has to run after RestoreAnatomy, because SameGroup must see the rejoined links and
    // Vanished must already be cleared on returned pieces.
    restoringParts_[p] = !part.Equipment() && !part.Vanished && SameGroup(index, p);
    if (!restoringParts_[p]) continue;
    part.FrostRemaining = 0;
    part.BurnRemaining = 0;
    part.BurnClock = 0;
    part.MutableWounds().clear();
    part.SprayDose = 0;
    part.SprayPendingLeft = 0;
    part.SprayHold = 0;
    // A floor lifts but never lowers: with a maximum of 100 and a floor of 0.3, a piece at 20 goes
    // to 30 and one at 50 stays there.
    part.Durability = std::max(part.Durability, part.MaxDurability() * mf::Clamp01(t.RestoreTissueFloor));
    part.Necrotic = false;
    ForgetStanding();
    part.Trauma = 0;
    part.NecrosisSpread = 0;
    part.Blood = std::max(part.Blood, part.MaxBlood() * mf::Clamp01(t.RestoreBloodFloor));
  }

  // Core, oxygen and consciousness come back only if both the root and piece 0 are under treatment
  // and piece 0 is linked to the body. Otherwise the pieces heal but a dead person stays dead.
  restoreCore_ = rootIndex_ >= 0 && restoringParts_[rootIndex_] && restoringParts_[0] && IsLinkedToBody(0);
  if (restoreCore_) {
    core_ = std::max(core_, t.CoreCapacity * mf::Clamp01(t.RestoreCoreFloor));
    isDead_ = false;
    isUnconscious_ = false;
    cause_ = VeduvezDeathCause::None;
    oxygen_ = std::max(oxygen_, t.OxygenCapacity * mf::Clamp01(t.RestoreOxygenFloor));
    downRecovery_ = 0;
    NotifyControllerResumed();
    for (int p = 0; p < PartCount(); ++p)
      if (restoringParts_[p])
        if (VeduvezSkinPainter* s = Skin(p)) s->SetDead(false);
  }
  if (reassembled) RefreshSelfCollision();
  bleedTotal_ = 0;
  return true;
}

// Each tick adds its share of the full maximum, and the shares add up to 1 over the treatment.
// With a duration of 2 s and a dt of 0.02, the share is 0.01, so a piece of 100 gains 1 per tick.
// The last step is cut to the time left, so a long frame adds no extra.
void VeduvezCharacterVitals::TickRestoration(float dt) {
  if (restorationLeft_ <= 0) return;
  const VeduvezCharacterTuning& t = *tuning_;
  if (treatmentAnchor_ < 0 || treatmentAnchor_ >= PartCount() || parts_[treatmentAnchor_].Vanished) {
    repairBatch_ = 0;
    restorationLeft_ = 0;
    return;
  }
  float step = std::min(dt, restorationLeft_);
  restorationLeft_ = std::max(0.0f, restorationLeft_ - step);
  repairBatch_ += step;
  // Skin repair is batched to about 0.12 s of treatment instead of being queued each tick; the end
  // of the treatment flushes whatever remains.
  bool flush = repairBatch_ >= 0.12f || restorationLeft_ <= 0;
  float share = step / restorationDuration_;
  for (int p = 0; p < PartCount(); ++p) {
    if (!restoringParts_[p]) continue;
    VeduvezPartHealth& part = parts_[p];
    // A piece that comes off during the treatment is dropped for the rest of it, even if it is
    // joined again before the time is up.
    if (part.Vanished || !SameGroup(treatmentAnchor_, p)) {
      restoringParts_[p] = false;
      continue;
    }
    part.Durability = std::min(part.MaxDurability(), part.Durability + share * part.MaxDurability());
    ForgetStanding();
    part.Blood = std::min(part.MaxBlood(), part.Blood + share * part.MaxBlood());
    part.Trauma = std::max(0.0f, part.Trauma - share * t.TraumaCap);
    if (Link(p) && !LinkBroken(p)) {
      HealLinkFatigue(p, share);
      if (part.DurabilityRatio() >= 0.8f && LinkFractured(p)) Realign(p);
    }
    if (flush)
      if (VeduvezSkinPainter* s = Skin(p)) s->QueueSurfaceRepair(repairBatch_ / restorationDuration_);
  }
  // The conditions are checked again because the person can die or lose piece 0 after the
  // treatment began.
  if (restoreCore_ && !isDead_ && rootIndex_ >= 0 && restoringParts_[rootIndex_] && restoringParts_[0] &&
      IsLinkedToBody(0)) {
    core_ = std::min(t.CoreCapacity, core_ + share * t.CoreCapacity);
    oxygen_ = std::min(t.OxygenCapacity, oxygen_ + share * t.OxygenCapacity);
  }
  // Reset after the loop, since each treated piece reads the same batch amount.
  if (flush) repairBatch_ = 0;
}

// Returns true only when pieces were really put back; false means nothing was missing or the
// preconditions failed, and then no piece has been moved.
bool VeduvezCharacterVitals::RestoreAnatomy(int injectionIndex) {
  const int n = PartCount();
  if (rootIndex_ < 0 || !layout_) return false;
  std::vector<int> order;
  order.reserve(n);
  order.push_back(rootIndex_);
  // Builds a parent-before-child order. The loop goes by index because the list grows while it is
  // being walked.
  for (size_t k = 0; k < order.size(); ++k)
    for (int c : children_[order[k]]) order.push_back(c);

  std::vector<bool> marked(n, false);
  bool any = false;
  // Damage spreads outwards: if a middle piece has a broken link, it and its descendants are
  // marked while its parent is not. Equipment is marked only to travel with a marked parent, and
  // not if it has itself come off or vanished.
  for (int i : order) {
    const VeduvezPartHealth& p = parts_[i];
    int parent = parents_[i];
    bool parentMarked = parent >= 0 && marked[parent];
    bool brokenLink = Link(i) && LinkBroken(i);
    if (i == rootIndex_)
      marked[i] = p.Vanished;
    else if (p.Equipment())
      marked[i] = parentMarked && !p.Vanished && !brokenLink;
    else
      marked[i] = p.Vanished || brokenLink || parentMarked;
    any = any || marked[i];
  }
  if (!any) return false;

  // Checked before the release hook runs, so a refusal lets go of nothing.
  engine::RigidBody* injected = BodyOf(injectionIndex);
  engine::SceneObject* injectedObject = PieceObject(injectionIndex);
  if (!injected || !injectedObject) return false;

  ReleaseHeldAndSeated(marked);
  // The injected piece may itself be moved below, so its pose and motion are saved first; a piece
  // without a parent body is placed from them.
  Vec2 rememberedPosition = injected->Position();
  float rememberedRotation = injected->Rotation();
  Vec2 rememberedVelocity = injected->Velocity();
  float rememberedSpin = injected->AngularVelocity();

  // All marked pieces leave the simulation and lose their joints before the first is moved, so no
  // old joint spans a placed piece and one not yet placed.
  for (int i : order) {
    if (!marked[i]) continue;
    if (engine::RigidBody* rb = BodyOf(i)) rb->SetSimulated(false);
    if (Link(i)) BreakLinkJoints(i);
  }

  for (int i : order) {
    if (!marked[i]) continue;
    engine::SceneObject* object = PieceObject(i);
    engine::RigidBody* rb = BodyOf(i);
    if (!object || !rb) continue;
    int parent = i == rootIndex_ ? -1 : parents_[i];
    engine::SceneObject* parentObject = parent >= 0 ? PieceObject(parent) : nullptr;
    engine::RigidBody* parentBody = parent >= 0 ? BodyOf(parent) : nullptr;

    float s;
    if (parentObject) {
      s = parentObject->LocalScale().x >= 0 ? 1.0f : -1.0f;
    } else {
      s = FacingSign() >= 0 ? 1.0f : -1.0f;
      // A mirrored owner would flip the sign a second time, so it is cancelled here: facing +1
      // under an owner scale of -1 gives s = -1.
      if (Owner() && Owner()->Owner().LossyScale().x < 0) s = -s;
    }
    Vec2 scale = object->LocalScale();
    object->SetLocalScale({std::fabs(scale.x) * s, scale.y});
    Vec2 pieceScale = object->LossyScale();

    float a;
    Vec2 position, velocity;
    float spin;
    if (parentBody && parentObject) {
      a = parentBody->Rotation();
      Vec2 parentScale = parentObject->LossyScale();
      // Makes the shared pivot coincide on both pieces. With unit scale, a parent centre at y 10,
      // a child centre at y 4 and the pivot at y 7, the offsets are -3 and +3, so the child lands
      // 6 below its parent. The parent's pose must already be final, which the order guarantees.
      Vec2 onParent = Vec2::Scale(layout_->LocalPivot(i) - layout_->Center(parent), parentScale);
      Vec2 onPiece = Vec2::Scale(layout_->LocalPivot(i) - layout_->Center(i), pieceScale);
      position = parentBody->Position() + (onParent - onPiece).Rotated(a);
      velocity = parentBody->GetPointVelocity(position);
      spin = parentBody->AngularVelocity();
    } else {
      a = rememberedRotation;
      position = rememberedPosition +
                 Vec2::Scale(layout_->Center(i) - layout_->Center(injectionIndex), pieceScale).Rotated(a);
      velocity = rememberedVelocity;
      spin = rememberedSpin;
    }
    object->SetPositionAndRotation(position, a);
    rb->SetPositionAndRotation(position, a);
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(spin);

    VeduvezPartHealth& part = parts_[i];
    if (part.Vanished) {
      // An amount of 1 queues at once what the ticks otherwise spread over a whole treatment.
      if (VeduvezSkinPainter* skin = Skin(i)) skin->QueueSurfaceRepair(1);
      SetVanished(i, false);
      ForgetLinked();
      ForgetStanding();
      SetPieceShapesAndSprite(i, true);
    }
  }

  for (int i : order) {
    if (!marked[i]) continue;
    if (VeduvezLimbLink* link = Link(i)) {
      const auto& piece = layout_->Pieces[i];
      engine::SceneObject* object = PieceObject(i);
      bool mirrored = object && object->LossyScale().x < 0;
      // Unless mirrored, the range is negated and its ends swapped so the lower limit stays first:
      // -10 to 120 becomes -120 to 10.
      VeduvezJointLimits limits = mirrored ? VeduvezJointLimits{piece.Min, piece.Max}
                                           : VeduvezJointLimits{-piece.Max, -piece.Min};
      link->RestoreJoints(limits);
    }
    if (engine::RigidBody* rb = BodyOf(i)) {
      rb->SetSimulated(true);
      rb->WakeUp();
    }
  }

  ClearContactQueues();
  cooldowns_.clear();
  // Lasts at least two physics steps, however small the tuning value: 0.01 s with a step of 0.02 s
  // gives 0.04 s.
  restorationPhysicsGraceUntil_ = Now() + std::max(tuning_->RestoreReattachGrace, 2 * FixedStep());
  return true;
}
