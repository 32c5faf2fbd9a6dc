/*
 * Drives the powered suit from the moment its gear is fitted: plates scatter, fly onto the wearer
 * and light up, after which the suit hovers and fires missile salvos. Update advances the timed
 * phases and draws the exhausts, while FixedUpdate cools the launcher, fires and applies the
 * flight forces. Both ask ControllingFlight whether the suit may steer, and thrust_ carries the
 * effort computed in Fly over to the flames. Manual and battle control share one trigger and aim
 * point; battle orders lapse after 0.35 seconds unless repeated. Initialize has to run first, with
 * plates whose index equals their region.
 */
#include "person/VeduvezThunderArmor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/person/VeduvezThunderArmorArt.h"
#include "art/person/VeduvezVonnelPersonArt.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kHead = 0, kChest = 1;

// Shortens a vector without turning it. Comparing squares avoids a root, and with a positive limit
// a zero vector is returned before it could be normalized.
Vec2 Capped(Vec2 v, float length) { return v.SqrLength() > length * length ? v.Normalized() * length : v; }

// These pieces scatter to the same side as the chest in Assemble; the remaining ones go to the
// opposite side.
bool IsFar(int i) { return i == 3 || i == 4 || i == 7 || i == 8 || i == 9; }

engine::SceneObject* VisualObject(const VeduvezProtectionPlate* plate) {
  const engine::SpriteRenderer* v = plate ? plate->Visual() : nullptr;
  return v ? v->OwnerPtr() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- fitting

void VeduvezThunderArmor::Initialize(VeduvezProtectiveGear* equipment, VeduvezPersonHooksPtr objects,
                                     std::vector<engine::Ref<VeduvezProtectionPlate>> panels) {
  // The gear must already know its bearer and have reserved the pieces, because the wearer is read
  // from it and reservations are only given back here, never made.
  gear_ = engine::Ref<VeduvezProtectiveGear>(equipment);
  world_ = objects ? std::move(objects) : std::make_shared<const VeduvezPersonHooks>();
  bearer_ = engine::Ref<VeduvezBody>(equipment ? equipment->Bearer() : nullptr);
  plates_ = std::move(panels);
  const VeduvezBody* bearer = bearer_.Get();
  layout_ = bearer && bearer->Person() ? bearer->Person()->Layout() : VeduvezCharacterLayout::VonnelPerson();
  state_ = Phase::Dispersing;
  elapsed_ = 0;
  initialized_ = true;
  flightParts_.reserve(18);
  const VeduvezPart* primary = bearer ? bearer->Primary() : nullptr;
  for (size_t i = 0; i < plates_.size() && i < 13; ++i) {
    VeduvezProtectionPlate* plate = plates_[i].Get();
    engine::SceneObject* obj = VisualObject(plate);
    const int region = static_cast<int>(i);
    if (plate && obj && primary && plate->Intact() && Connected(region)) {
      // Stored relative to the primary piece, so the starting spot travels with a wearer who moves
      // during assembly.
      starts_[i] = obj->Position() - primary->OwnerPtr()->Position();
      startRotations_[i] = obj->Rotation();
      obj->SetParent(&bearer->Owner(), true);
      // Read after the change of parent, because a local scale depends on the parent and Assemble
      // blends from this value under the same root.
      startScales_[i] = obj->LocalScale();
      const VeduvezPart* piece = Piece(region);
      if (engine::SpriteRenderer* v = plate->Visual()) {
        v->SetSortingOrder((piece && piece->Renderer.Get() ? piece->Renderer->SortingOrder() : 0) + 2);
        // This dull tint lasts until the ignition phase, when Assemble raises it to plain white.
        v->SetColor({0.65f, 0.72f, 0.8f, 1});
      }
    } else {
      // The piece is freed together with its plate, otherwise its reservation would keep blocking
      // other gear.
      if (plate) plate->Retire();
      ClearReservation(region);
    }
  }
}

VeduvezPart* VeduvezThunderArmor::Piece(int index) const {
  const VeduvezBody* b = bearer_.Get();
  if (!b || !b->Parts() || index < 0 || index >= static_cast<int>(b->Parts()->size())) return nullptr;
  return (*b->Parts())[static_cast<size_t>(index)].Get();
}

VeduvezProtectionPlate* VeduvezThunderArmor::Plate(int region) const {
  return region >= 0 && region < static_cast<int>(plates_.size()) ? plates_[static_cast<size_t>(region)].Get() : nullptr;
}

// The owner is compared first so that a claim made by another item is never wiped.
void VeduvezThunderArmor::ClearReservation(int region) {
  if (VeduvezPart* p = Piece(region); p && p->GearReservation.Get() == gear_.Get())
    p->GearReservation = engine::Ref<VeduvezProtectiveGear>();
}

// ---------------------------------------------------------------- queries

bool VeduvezThunderArmor::Connected(int region) const {
  const VeduvezBody* b = bearer_.Get();
  const VeduvezCharacterVitals* v = b ? b->Vitals() : nullptr;
  return v && region >= 0 && region < v->PartCount() && Piece(region) && !v->IsVanished(region) &&
         v->IsLinkedToBody(region);
}

bool VeduvezThunderArmor::HasLauncher() const {
  // Head and chest are both required although the missiles leave from the chest alone: losing
  // either one ends firing.
  if (!IsActiveAndEnabled() || released_ || !bearer_.Get() || plates_.empty()) return false;
  const VeduvezProtectionPlate* head = Plate(kHead);
  const VeduvezProtectionPlate* chest = Plate(kChest);
  return Connected(kHead) && Connected(kChest) && head && chest && head->Intact() && chest->Intact();
}

// Judges the wearer and the two vital plates but not the jets, which ControllingFlight weighs
// through Capacity. CanAttack builds on this check, so weak jets alone do not stop the launcher.
bool VeduvezThunderArmor::CanFly() const {
  const VeduvezBody* b = bearer_.Get();
  if (!b || !b->Owner().ActiveInHierarchy() || !b->Person()) return false;
  const VeduvezVonnelPerson* p = b->Person();
  if (p->IsGrabbed() || p->IsDead() || p->IsUnconscious() || p->IsSeated() || b->SeatedIn()) return false;
  const VeduvezProtectionPlate* head = Plate(kHead);
  const VeduvezProtectionPlate* chest = Plate(kChest);
  if (!Connected(kHead) || !Connected(kChest) || !head || !chest || !head->Intact() || !chest->Intact()) return false;
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*b);
  return rb && rb->Simulated() && rb->IsDynamic();
}

bool VeduvezThunderArmor::CanAttack() const {
  const VeduvezBody* b = bearer_.Get();
  return HasLauncher() && state_ == Phase::Ready && CanFly() && b && !b->IsBlinded();
}

bool VeduvezThunderArmor::ControllingFlight() const {
  const VeduvezBody* b = bearer_.Get();
  if (!initialized_ || !IsActiveAndEnabled() || released_ || state_ != Phase::Ready || !b || b->RidingGlider())
    return false;
  return !BattleControlsMovement() && CanFly() && Capacity() > 0.001f;
}

// True means that the suit leaves movement to the wearer's battle behaviour. For an enlisted,
// undefeated wearer a gun lets the suit fly, even with a melee weapon also at hand; a melee weapon
// alone keeps it from flying; with neither, the suit flies only while its launcher works.
bool VeduvezThunderArmor::BattleControlsMovement() const {
  const VeduvezBody* b = bearer_.Get();
  if (!b || !b->Combat() || !b->Combat()->Enlisted() || b->Combat()->Defeated()) return false;
  if (const VeduvezHolding* hands = b->Holding()) {
    VeduvezGripPoint *gun = nullptr, *melee = nullptr;
    hands->BattleWeapons(gun, melee);
    if (gun) return false;
    if (melee) return true;
  }
  return !HasLauncher();
}

float VeduvezThunderArmor::JetPower(int jet) const {
  if (jet < 0 || jet >= static_cast<int>(Jets.size())) return 0;
  const int piece = Jets[static_cast<size_t>(jet)];
  const VeduvezProtectionPlate* plate = Plate(piece);
  if (!plate || !plate->Mounted() || !Connected(piece)) return 0;
  // Maps plate condition linearly to power: 0.12 or less gives 0, 0.46 gives 0.5, and 0.80 or more
  // gives 1. Light damage thus costs nothing, and a jet fails before its plate breaks.
  return std::clamp((plate->Condition() - 0.12f) / 0.68f, 0.0f, 1.0f);
}

// Adds up the jets by their fixed shares, so losing one jet weakens the lift in proportion to its
// share instead of ending flight.
float VeduvezThunderArmor::Capacity() const {
  if (plates_.empty()) return 0;
  float c = 0;
  for (size_t j = 0; j < Jets.size(); ++j) c += Shares[j] * JetPower(static_cast<int>(j));
  return c;
}

Vec2 VeduvezThunderArmor::LaunchPoint() const {
  const VeduvezProtectionPlate* chest = Plate(kChest);
  const engine::SceneObject* obj = VisualObject(chest);
  // With no chest visual the point falls back to the wearer's primary piece, and to the world
  // origin if that is missing too.
  if (!obj) return bearer_.Get() && bearer_.Get()->Primary() ? bearer_.Get()->Primary()->OwnerPtr()->Position().xy() : Vec2{};
  const VeduvezIntRect r = chest->ArtRect;
  // Half a plate width towards negative x and a fifth of its height up, turned from pixels into
  // units. A plate of 24 by 30 pixels gives (-0.25, 0.125) before the object's transform.
  return obj->TransformPoint(Vec2{-0.5f * r.width, 0.2f * r.height} / 48.0f);
}

Vec2 VeduvezThunderArmor::ClampFlightTarget(Vec2 point) const {
  const Vec2 s = layout_ ? layout_->Size() : Vec2{64.0f / 48, 5};
  // The limits shrink with the wearer's size. For the fallback size of about 1.33 by 5, x stays
  // within about -61.67 to 61.67 and y within 3.25 to 22. The inner max calls keep the upper bound
  // from dropping below the lower one, which std::clamp requires.
  const float w = s.x, h = s.y;
  return {std::clamp(point.x, w - 63, std::max(w - 63, 63 - w)),
          std::clamp(point.y, 0.65f * h, std::max(0.65f * h, 24 - std::max(0.4f * h, 0.6f)))};
}

VeduvezPersonHooks::MissileProfile VeduvezThunderArmor::Profile() const {
  return world_ ? world_->SuitMissiles() : VeduvezPersonHooks::MissileProfile{};
}

// ---------------------------------------------------------------- operations

void VeduvezThunderArmor::SetManualControl(bool value) {
  VeduvezBody* b = bearer_.Get();
  // Only the change from off to on suspends the wearer's battle behaviour; switching manual
  // control off does not resume it here.
  if (value && !manualControl_ && b && b->Combat() && b->Combat()->Enlisted())
    b->Combat()->Suspend();
  manualControl_ = value;
}

void VeduvezThunderArmor::SetAimPoint(Vec2 point) {
  // A non-finite point is ignored and the previous aim stays in force.
  if (!point.IsFinite()) return;
  missileTarget_ = point;
  aimed_ = true;
}

void VeduvezThunderArmor::SetTrigger(bool held, double now) {
  // Marks the trigger as a manual one, so the battle time limit no longer applies to it.
  battleTrigger_ = false;
  if (held) {
    // The first salvo is tried at once instead of at the next physics step; TickMissiles repeats
    // it while the trigger stays held. If attacking becomes impossible the trigger is dropped, and
    // it has to be pressed again.
    triggerHeld_ = CanAttack();
    if (triggerHeld_) FireSalvo(now);
  } else {
    triggerHeld_ = false;
  }
}

void VeduvezThunderArmor::SetBattleTrigger(bool held, Vec2 point) {
  // Manual control takes precedence, so battle orders can neither fire nor release the trigger
  // meanwhile.
  if (manualControl_) return;
  if (held) {
    SetAimPoint(point);
    battleTrigger_ = triggerHeld_ = true;
    const double now = engine::Time::time();
    // Has to be set before FireSalvo, which checks it for battle fire. An order given at 10.0
    // seconds holds until 10.35 and must be repeated to keep firing.
    battleAttackUntil_ = now + 0.35;
    FireSalvo(now);
  } else {
    triggerHeld_ = battleTrigger_ = aimed_ = false;
  }
}

// Leaves a trigger held by manual control untouched, unlike StopAttack.
void VeduvezThunderArmor::StopBattleAttack() {
  if (!manualControl_) StopAttack();
}

void VeduvezThunderArmor::StopAttack() { triggerHeld_ = battleTrigger_ = aimed_ = false; }

bool VeduvezThunderArmor::BattleAttackAllowed() const {
  const VeduvezBody* b = bearer_.Get();
  if (!b || !b->Combat() || !b->Combat()->CountsForVictory() || !b->Combat()->Assisted())
    return false;
  // A staggered wearer may not fire on battle orders; manual fire does not pass through this
  // check.
  if (b->Person() && b->Person()->StaggerRemaining() > 0) return false;
  return engine::Time::time() <= battleAttackUntil_;
}

void VeduvezThunderArmor::SetBattleFlightTarget(Vec2 point) {
  const VeduvezBody* b = bearer_.Get();
  if (!point.IsFinite() || !ControllingFlight() || !b || !b->Combat() || !b->Combat()->Assisted()) return;
  hoverTarget_ = ClampFlightTarget(point);
  holdingTarget_ = battleTargetActive_ = true;
  // Fly drops the target once this time has passed, so a controller that falls silent cannot keep
  // the wearer heading for an old point.
  battleTargetUntil_ = engine::Time::time() + 0.35;
}

void VeduvezThunderArmor::ClearBattleFlightTarget() {
  if (!battleTargetActive_) return;
  battleTargetActive_ = false;
  const VeduvezBody* b = bearer_.Get();
  // The wearer then hovers where he is. Since holdingTarget_ stays set, Fly does not choose a new,
  // higher spot.
  if (const engine::RigidBody* rb = b ? VeduvezPart::RigidBodyOf(*b) : nullptr) hoverTarget_ = ClampFlightTarget(rb->Position());
}

// ---------------------------------------------------------------- each frame

void VeduvezThunderArmor::RemoveItem() {
  VeduvezProtectiveGear* gear = gear_.Get();
  VeduvezBody* item = gear ? gear->Item() : nullptr;
  // Without an item to remove, the suit can only let go of what it holds itself.
  if (item) world_->RemoveBody(*item);
  else ReleaseResources();
}

void VeduvezThunderArmor::Update() {
  if (released_ || !initialized_ || !gear_.Get() || plates_.empty()) return;
  const VeduvezBody* b = bearer_.Get();
  if (!b || !b->Owner().ActiveInHierarchy()) {
    RemoveItem();
    return;
  }
  if (state_ != Phase::Ready) {
    const VeduvezProtectionPlate* head = Plate(kHead);
    const VeduvezProtectionPlate* chest = Plate(kChest);
    // Until the suit is ready, losing the head or chest or its plate calls off the whole suit.
    // Afterwards the same loss only ends flying and firing.
    if (!Connected(kHead) || !Connected(kChest) || !head || !chest || !head->Intact() || !chest->Intact()) {
      RemoveItem();
      return;
    }
    elapsed_ += engine::Time::deltaTime();
    // The phase follows from elapsed time alone, so a long frame may skip phases: at 1.7 seconds
    // the suit ignites, from 1.8 it is ready.
    state_ = elapsed_ < 0.45f ? Phase::Dispersing
                              : (elapsed_ < 1.6f ? Phase::Assembling : (elapsed_ < 1.8f ? Phase::Igniting : Phase::Ready));
    // Also runs in the frame that turns ready, so every remaining plate is bound and fully lit
    // even after a long frame. The exhausts come afterwards because they need mounted plates.
    Assemble();
    if (state_ == Phase::Ready) CreateExhausts();
  }
  // Dropping the target makes Fly choose a fresh one near the wearer when control returns, instead
  // of pulling him back to the old spot.
  if (!ControllingFlight()) {
    holdingTarget_ = battleTargetActive_ = false;
    thrust_ = 0;
  }
  UpdateExhausts();
}

// Places each unbound plate by two blends, first from its start to a scattered spot, then from
// there to its fitted place. Everything is recomputed from elapsed_ and the wearer's present pose,
// so the plates follow a moving body.
void VeduvezThunderArmor::Assemble() {
  const VeduvezBody* b = bearer_.Get();
  const VeduvezPart* primary = b ? b->Primary() : nullptr;
  if (!primary || !layout_) return;
  const Vec3 P0 = primary->OwnerPtr()->Position();
  const float k = layout_->Size().y / VeduvezVonnelPersonArt::Size().y;
  const float e = elapsed_;
  const float F = b->Person() ? b->Person()->FacingSign() : 1.0f;
  const float c = std::clamp((e - 1.6f) / 0.2f, 0.0f, 1.0f);
  const int n = std::min<int>(static_cast<int>(plates_.size()), 13);
  for (int i = 0; i < n; ++i) {
    VeduvezProtectionPlate* plate = Plate(i);
    if (!plate) continue;
    // Only a plate still in flight is given up when its piece is severed; a mounted one stays on
    // the piece.
    if (!plate->Intact() || (!plate->Mounted() && !Connected(i))) {
      if (plate->Intact() || plate->Mounted()) plate->Retire();
      ClearReservation(i);
      continue;
    }
    if (!plate->Mounted()) {
      engine::SceneObject* obj = VisualObject(plate);
      VeduvezPart* piece = Piece(i);
      if (!obj || !piece || i >= static_cast<int>(layout_->Pieces.size())) continue;
      const float s = i == kChest || IsFar(i) ? -1.0f : 1.0f;
      const float v = i == kHead ? 0.75f : (i == kChest ? 0.3f : -0.2f);
      const Vec2 d = layout_->Center(i) - layout_->Center(kChest);
      // The scattered spot is the piece's layout offset from the chest, pushed sideways and
      // mirrored by facing. At k = 1, a head offset of (0.2, 1) gives (1.35, 1.75) facing right
      // and (-1.35, 1.75) facing left.
      const Vec3 o{(d.x + 1.15f * k * s) * F, d.y + k * v, 0};
      const float D = engine::mathf::SmoothStep01(std::clamp(e / 0.45f, 0.0f, 1.0f));
      const Vec3 start = starts_[static_cast<size_t>(i)];
      const Vec3 base = P0 + start + (o - start) * D;
      // Staggers the landings: the chest travels from 0.45 to 1.25 seconds, the head last from
      // 0.80 to 1.60. All delays end by 1.6, just as ignition starts; a longer one would run into
      // that phase.
      const float delay = i == kChest || i == 2 ? 0.0f : (i == kHead ? 0.35f : 0.08f * static_cast<float>((i % 3) + 1));
      const float S = engine::mathf::SmoothStep01(std::clamp((e - 0.45f - delay) / 0.8f, 0.0f, 1.0f));
      const Vec2 target = piece->OwnerPtr()->TransformPoint(plate->FittedOffset(*layout_));
      const Vec3 T{target, base.z};
      // The sine lift is zero at both ends of the blend, so the plate rises in an arc but still
      // starts and lands exactly.
      const Vec3 pos = base + (T - base) * S + Vec3{0, 0.25f * k * std::sin(engine::kPi * S), 0};
      const float r0 = startRotations_[static_cast<size_t>(i)];
      const float rot = r0 + VeduvezPersonSprings::WrapAngle(piece->OwnerPtr()->Rotation() - r0) * S;
      const Vec2 fitted = plate->FittedScale(*layout_);
      const Vec2 pieceScale = piece->OwnerPtr()->LossyScale(), rootScale = b->Owner().LossyScale();
      // The fitted scale is meant for a child of the piece, but the plate still hangs on the
      // wearer's root. Multiplying by the piece's world scale and dividing by the root's converts
      // it, so the size does not jump on binding. A zero root scale counts as 1 to avoid dividing
      // by zero.
      const Vec2 G{fitted.x * pieceScale.x / (rootScale.x != 0 ? rootScale.x : 1),
                   fitted.y * pieceScale.y / (rootScale.y != 0 ? rootScale.y : 1)};
      const Vec2 s0 = startScales_[static_cast<size_t>(i)];
      if (pos.IsFinite() && std::isfinite(rot)) {
        obj->SetPosition(pos);
        obj->SetRotation(rot);
        obj->SetLocalScale(s0 + (G - s0) * S);
      }
      if (S >= 1) {
        // Bound before the reservation is cleared, so the piece is not left open to other gear in
        // between.
        plate->BindTo(piece, *layout_);
        ClearReservation(i);
      }
    }
    // Fades the tint to white between 1.6 and 1.8 seconds: at 1.7 the red part is 0.825.
    if (engine::SpriteRenderer* v = plate->Visual(); v && plate->Intact())
      v->SetColor({0.65f + 0.35f * c, 0.72f + 0.28f * c, 0.8f + 0.2f * c, 1});
  }
}

void VeduvezThunderArmor::CreateExhausts() {
  // The texture doubles as the mark that the exhausts exist, so a second call does nothing.
  if (exhaustTexture_) return;
  exhaustTexture_ = PixelLandscape::Texture(VeduvezThunderArmorArt::PaintExhaust(), VeduvezThunderArmorArt::ExhaustWidth,
                                            VeduvezThunderArmorArt::ExhaustHeight, "Thunder armor exhaust");
  // The pivot sits at the top centre, so stretching the sprite in UpdateExhausts lengthens the
  // flame away from the jet and leaves its root in place.
  exhaustSprite_ = engine::Sprite::Create(exhaustTexture_,
                                          {0, 0, static_cast<float>(VeduvezThunderArmorArt::ExhaustWidth),
                                           static_cast<float>(VeduvezThunderArmorArt::ExhaustHeight)},
                                          {0.5f, 1.0f}, 48, "Thunder armor exhaust");
  for (size_t j = 0; j < Jets.size(); ++j) {
    const int piece = Jets[j];
    VeduvezProtectionPlate* plate = Plate(piece);
    engine::SceneObject* parent = VisualObject(plate);
    // A jet without a mounted plate gets no flame; its slot stays empty and UpdateExhausts passes
    // over it.
    if (!plate || !parent || !plate->Intact() || !plate->Mounted()) continue;
    engine::SceneObject* obj = engine::SceneObject::Create("Thunder exhaust " + std::to_string(piece), parent);
    const Vec2 anchor = VeduvezThunderArmorArt::ExhaustAnchor(piece);
    // Turns an anchor in plate pixels into an offset from the plate's centre: (12, 0) on a 24 by
    // 30 plate becomes (0, -0.3125).
    obj->SetLocalPosition((anchor - Vec2{plate->ArtRect.width * 0.5f, plate->ArtRect.height * 0.5f}) / 48.0f);
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(exhaustSprite_);
    r->SetSortingOrder(plate->Visual()->SortingOrder() - 1);
    r->SetEnabled(false);
    exhausts_[j] = engine::Ref<engine::SpriteRenderer>(r);
  }
}

void VeduvezThunderArmor::UpdateExhausts() {
  const bool controlling = ControllingFlight();
  const float e = elapsed_;
  const float t = static_cast<float>(engine::Time::time());
  for (size_t j = 0; j < exhausts_.size(); ++j) {
    engine::SpriteRenderer* r = exhausts_[j].Get();
    if (!r) continue;
    // A flame shows both the health of its jet and the present effort, so a damaged jet burns
    // shorter than its neighbours even at full thrust.
    const float power = controlling ? JetPower(static_cast<int>(j)) * thrust_ : 0.0f;
    const bool shown = power > 0.01f;
    r->SetEnabled(shown);
    if (!shown) continue;
    const float w = j == 0 ? 1.0f : (j < 3 ? 0.45f : 0.85f);
    const float L = j == 0 ? 1.65f : (j < 3 ? 0.8f : 1.4f);
    // The sine makes the length flicker by 9 percent, with a shift per jet so they do not pulse
    // together. Jet 0 at power 0.5 is 0.825 long before the flicker.
    r->OwnerPtr()->SetLocalScale({w, (1 + 0.09f * std::sin(37 * e + 43 * t + 2 * static_cast<float>(j))) * power * L});
    r->SetColor({1, 1, 1, 0.4f + 0.6f * std::min(power, 1.0f)});
  }
}

// ---------------------------------------------------------------- each physics step

void VeduvezThunderArmor::FixedUpdate() {
  if (released_ || !initialized_) return;
  const float dt = engine::Time::fixedDeltaTime();
  // Runs before the flight check, so the launcher goes on cooling while the suit is not steering.
  TickMissiles(dt);
  if (!ControllingFlight()) {
    holdingTarget_ = battleTargetActive_ = false;
    thrust_ = 0;
    return;
  }
  Fly(dt);
}

void VeduvezThunderArmor::TickMissiles(float dt) {
  const auto profile = Profile();
  heat_ = std::max(0.0f, heat_ - profile.CoolRate * dt);
  // The lock is set at OverheatAt but lifted only below UnlockAt, so with UnlockAt the lower of
  // the two the launcher has to cool for a while instead of stuttering at the limit.
  if (overheated_ && heat_ < profile.UnlockAt) overheated_ = false;
  // Called on every step that allows attacking; FireSalvo itself returns when the trigger is not
  // held or the next salvo is not yet due.
  if (CanAttack() && (!battleTrigger_ || BattleAttackAllowed())) FireSalvo(engine::Time::time());
  else triggerHeld_ = battleTrigger_ = aimed_ = false;
}

void VeduvezThunderArmor::FireSalvo(double now) {
  if (!triggerHeld_ || !CanAttack() || overheated_ || engine::Time::timeScale() <= 0 || !std::isfinite(now)) return;
  // The tiny tolerance keeps rounding in the clock from delaying a due salvo by a whole step.
  if (now + 0.00001 < nextSalvo_ || (battleTrigger_ && !BattleAttackAllowed())) return;
  VeduvezBody* b = bearer_.Get();
  if (!b) return;
  const auto profile = Profile();
  const Vec2 origin = LaunchPoint();
  const VeduvezPart* chest = Piece(kChest);
  // The drawn axis: a left-facing wearer is mirrored by scale, which Right() ignores.
  Vec2 f = chest ? chest->OwnerPtr()->DrawnRight() : Vec2{1, 0};
  // A degenerate axis becomes zero instead of being normalized; an unaimed salvo then targets the
  // launch point itself.
  f = f.Length() < 0.00001f ? Vec2{} : f.Normalized();
  Vec2 target = aimed_ ? missileTarget_ : origin + f * 24;
  const float range = profile.Range - 12;
  // A target that is too far is pulled in along the same line, to 12 units short of the profile's
  // range.
  if ((target - origin).Length() > range) target = origin + (target - origin).Normalized() * range;
  // The launch angle points opposite to the wearer's facing, in degrees: an axis straight up gives
  // -90.
  const float back = std::atan2(-f.y, -f.x) * engine::kRad2Deg;
  const VeduvezBattleFaction faction = b->Combat() ? b->Combat()->Faction() : VeduvezBattleFaction{};
  // A refused launch returns before any bookkeeping, so it costs neither heat nor waiting time.
  if (!world_->LaunchMissileSalvo(origin, back, target, *b, faction, battleTrigger_)) return;
  ++salvosFired_;
  const double period = 1.0 / std::max(profile.RoundsPerSecond, 0.001f);
  // A salvo less than one period late is timed from its due moment, so step rounding does not slow
  // the rate; after a longer pause timing restarts from now, so missed salvos are not made up.
  // With a period of 0.5 and one due at 10.0, firing at 10.02 sets 10.5, while firing at 12 sets
  // 12.5.
  nextSalvo_ = (now - nextSalvo_ < period ? nextSalvo_ : now) + period;
  heat_ += profile.HeatPerShot;
  if (heat_ >= profile.OverheatAt) overheated_ = true;
  world_->ArmorMissileLaunch(origin, back);
}

// Steers towards the hover target by giving every moving part its own force, including things the
// wearer carries, so the joints need not drag the load along.
void VeduvezThunderArmor::Fly(float dt) {
  VeduvezBody* b = bearer_.Get();
  engine::RigidBody* primary = b ? VeduvezPart::RigidBodyOf(*b) : nullptr;
  if (!primary || !layout_) return;
  if (battleTargetActive_ &&
      (engine::Time::time() > battleTargetUntil_ || !b->Combat() || !b->Combat()->Assisted()))
    ClearBattleFlightTarget();
  if (!holdingTarget_) {
    // The first step after control is gained aims one body height above the wearer, which is the
    // take-off.
    hoverTarget_ = ClampFlightTarget(primary->Position() + Vec2{0, layout_->Size().y});
    holdingTarget_ = true;
  }
  flightParts_.clear();
  const int own = b->Parts() ? static_cast<int>(b->Parts()->size()) : 0;
  for (int i = 0; i < own; ++i)
    if (Connected(i)) flightParts_.push_back(Piece(i));
  const VeduvezHolding* hands = b->Holding();
  if (hands) hands->AddCarriedParts(flightParts_);
  const Vec2 pos = primary->Position();
  // The wanted speed grows with distance and is then capped: 1 unit to the side asks for 1.5, 4
  // units for the limit of 2. Climbing may reach 2.2, sinking only 1.5.
  Vec2 u{std::clamp(1.5f * (hoverTarget_.x - pos.x), -2.0f, 2.0f), std::clamp(1.5f * (hoverTarget_.y - pos.y), -1.5f, 2.2f)};
  if (battleTargetActive_) u = ClipBattleVelocity(u, dt);
  const Vec2 a = Capped((u - primary->Velocity()) * 3, 7);
  const float C = Capacity();
  const Vec2 gravity = engine::Physics::Gravity();
  // The largest acceleration the jets can give any part. Under a gravity of 9.81 full capacity
  // allows about 16.2. Below a capacity of roughly 0.61 this falls short of normal gravity, and
  // the wearer sinks despite full thrust.
  const float A = C * std::max(gravity.Length(), 1.0f) * 1.65f;
  const float F = b->Person() ? b->Person()->FacingSign() : 1.0f;
  float work = 0, mass = 0;
  for (VeduvezPart* part : flightParts_) {
    engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
    if (!rb || !rb->Simulated() || !rb->IsDynamic()) continue;
    const bool ownPiece = part->Owner.Get() == b && part->CharacterPartIndex >= 0;
    const int index = part->CharacterPartIndex;
    // An arm steered by the holding code gets lift but no pose spring or torque, which would work
    // against the grip.
    const bool heldArm = ownPiece && hands && hands->ControlsArm(index);
    Vec2 s{};
    if (ownPiece && !heldArm && index != kChest && index < static_cast<int>(layout_->Pieces.size())) {
      const Vec2 d = layout_->Center(index) - layout_->Center(kChest);
      // Each of the wearer's own pieces is drawn to its layout place around the primary body,
      // mirrored by facing; the chest is the anchor and gets no spring.
      const Vec2 goal = pos + Vec2{d.x * F, d.y};
      const Vec2 ve = primary->Velocity() - rb->Velocity();
      s = Capped({VeduvezPersonSprings::SpringAcceleration(goal.x - rb->Position().x, ve.x, 5, dt),
                  VeduvezPersonSprings::SpringAcceleration(goal.y - rb->Position().y, ve.y, 5, dt)},
                 5);
    }
    // Subtracting gravity cancels the weight, so a part with no other demand hovers.
    Vec2 q = a + s * C - gravity * rb->GravityScale();
    // The jets never push down; descent comes from giving less lift than gravity takes.
    q.y = std::max(q.y, 0.0f);
    q = Capped(q, A);
    if (!q.IsFinite()) continue;
    // Scaling by mass gives light and heavy parts the same acceleration.
    rb->AddForce(q * rb->Mass());
    if (ownPiece && !heldArm)
      rb->AddTorque(C * rb->Inertia() *
                    VeduvezPersonSprings::UprightAcceleration(rb->Rotation(), rb->AngularVelocity(), false, dt, 0));
    work += q.Length() * rb->Mass();
    mass += rb->Mass();
  }
  // The mass-weighted mean acceleration as a fraction of the limit. Hovering at full capacity
  // under a gravity of 9.81 comes to about 0.61. The lower bound on the divisor covers the case
  // where no part could be pushed.
  thrust_ = std::clamp(work / std::max(A * mass, 0.01f), 0.0f, 1.0f);
  flightParts_.clear();
}

// Takes out of a battle velocity whatever would press the wearer or his load into an obstacle, so
// he slides along walls and floors. It relies on flightParts_, which Fly has just filled.
Vec2 VeduvezThunderArmor::ClipBattleVelocity(Vec2 u, float dt) {
  if (u.SqrLength() < 0.0001f) return u;
  const Vec2 n = u.Normalized();
  // Looks ahead at least 0.15 seconds plus a margin: 0.4 units at speed 2.
  const float distance = std::max(dt, 0.15f) * u.Length() + 0.1f;
  const engine::QueryFilter filter = engine::QueryFilter::Solid(0xC7FFFFFFu);
  const engine::SceneObject* root = bearer_.Get() ? &bearer_.Get()->Owner() : nullptr;
  for (VeduvezPart* part : flightParts_) {
    engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
    const engine::Collider* c = part ? part->Collider.Get() : nullptr;
    if (!rb || !rb->Simulated() || !c || !c->Enabled()) continue;
    const int hits = rb->Cast(n, distance, filter, flightHits_);
    // A full hit buffer may have left obstacles out, so the suit stops instead of trusting a
    // partial list.
    if (hits >= static_cast<int>(flightHits_.size())) return {};
    for (int h = 0; h < hits; ++h) {
      const engine::RaycastHit& hit = flightHits_[static_cast<size_t>(h)];
      if (!hit.collider || hit.collider->IsTrigger()) continue;
      const engine::SceneObject& obj = hit.collider->Owner();
      if (root && (&obj == root || obj.IsChildOf(root))) continue;
      const VeduvezPart* hitPart = obj.GetComponentInParent<VeduvezPart>();
      // Carried parts lie outside the wearer's hierarchy check above, so they are filtered by the
      // list; otherwise a held object would block its own bearer.
      if (hitPart && std::find(flightParts_.begin(), flightParts_.end(), hitPart) != flightParts_.end()) continue;
      const float into = Vec2::Dot(u, hit.normal);
      // Removes only the part of the velocity heading into the surface: (2, 1) against a wall with
      // normal (-1, 0) becomes (0, 1). A velocity leading away is kept.
      if (into < 0) u = u - hit.normal * into;
    }
  }
  return u;
}

// ---------------------------------------------------------------- end

void VeduvezThunderArmor::OnDisable() {
  // Clears every order, manual control included, so a suit enabled again starts without a held
  // trigger or an old target.
  battleTrigger_ = aimed_ = manualControl_ = triggerHeld_ = holdingTarget_ = battleTargetActive_ = false;
  thrust_ = 0;
  for (auto& r : exhausts_)
    if (engine::SpriteRenderer* s = r.Get()) s->SetEnabled(false);
}

void VeduvezThunderArmor::ReleaseResources() {
  if (released_) return;
  OnDisable();
  released_ = true;
  for (int i = 0; i < 13; ++i) ClearReservation(i);
  // The wearer's link is cleared only if it still points to this suit, so another one set since is
  // kept.
  if (VeduvezBody* b = bearer_.Get(); b && b->ThunderArmor() == this) b->SetThunderArmor({});
  // The flame objects are released before the sprite and texture they share. The plates are left
  // alone, as the gear disposes of them.
  for (auto& r : exhausts_) {
    if (engine::SpriteRenderer* s = r.Get()) {
      engine::SceneObject* obj = s->OwnerPtr();
      obj->SetActive(false);
      engine::Release(obj);
    }
    r.Reset();
  }
  engine::Release(exhaustSprite_);
  engine::Release(exhaustTexture_);
}
