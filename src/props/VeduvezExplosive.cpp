/*
 * Runs a bomb, mine, bottle or firework as a phase machine from Ready to Spent. Taps, fire, hits,
 * blast waves and contacts change the phase or shorten the fuse, FixedUpdate acts when a deadline
 * passes, and Detonate produces the effect for the id and removes the body. Initialize has to run
 * first, because the id it stores selects the behaviour nearly everywhere. One deadline, dueAt_,
 * serves arming, fuse and flight in turn, so a phase that uses it must set it on entry. A body
 * that has a Charge passes taps, fire, hits and waves on to it, and FixedUpdate leaves such a body
 * alone.
 */
#include "props/VeduvezExplosive.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezRoundKind.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "props/VeduvezCharge.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosionDamage.h"
#include "props/VeduvezExplosiveEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

// Deadlines here are both set and compared on the fixed clock; mixing in another clock would shift
// the fuses.
float Now() { return static_cast<float>(engine::Time::fixedTime()); }

// Without a world the peace rules decide who is friendly.
const VeduvezBattleRules& Rules(const VeduvezObjectWorld* world) {
  return world ? world->BattleRules() : VeduvezBattleRules::Peace();
}

// Prefers the side the service reports now and falls back to the one stored on the body; no body
// means no side.
VeduvezBattleFaction FactionOf(VeduvezObjectWorld* world, const VeduvezBody* body) {
  auto* service = world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
  return service ? service->FactionOf(body) : (body ? body->BattleOrigin : VeduvezBattleFaction{});
}

// Seconds from tap to detonation, or to launch for the firework. Ids not listed, such as the smoke
// and flash grenades, get 2.
float TapFuse(const std::string& id) {
  if (id == "nuclear_bomb") return 5;
  if (id == "sticky_bomb") return 4;
  if (id == "fragmentation_grenade") return 3;
  if (id == "firework" || id == "directional_bomb") return 1;
  return 2;
}

void ReleaseHold(VeduvezBody* body) {
  if (VeduvezGripPoint* grip = body ? body->GripPoint() : nullptr) grip->Release();
}

}  // namespace

// The times in these texts are typed by hand and repeat the values in TapFuse, Activate, Ignite
// and Detonate, so a changed fuse or burn time has to be changed here too.
std::string VeduvezExplosive::HintFor(const std::string& id) {
  if (id == "incendiary_bottle") return "点按点燃 · 撞碎或燃烧 8 秒后形成火焰 · 可灭火";
  if (id == "landmine") return "点按布防 · 1 秒后踩踏或碰撞触发 · 再点按解除";
  if (id == "fuel_barrel") return "点按点燃 · 燃烧 4 秒或严重受损后爆炸 · 可灭火";
  if (id == "smoke_grenade") return "点按拔销 · 2 秒后释放烟幕，遮挡作战视线 14 秒";
  if (id == "directional_bomb") return "点按后 1 秒引爆 · 凹面朝向为主爆炸方向";
  if (id == "firework") return "点按点火 · 1 秒后沿尖端方向升空并绽放";
  if (id == "c4") return "点按引爆 · 拖动搬运";
  if (id == "nuclear_bomb") return "点按后 5 秒引爆 · 超大范围冲击、火海与蘑菇云";
  if (id == "flash_grenade") return "点按拔销 · 2 秒后闪光 · 暂时干扰附近人物行动";
  if (id == "sticky_bomb") return "点按启动 4 秒引信 · 接触表面后粘附";
  if (id == "fragmentation_grenade") return "点按拔销 · 3 秒后爆炸并飞散破片";
  return "点按启动 · 拖动搬运";
}

void VeduvezExplosive::Initialize(VeduvezBody* body, VeduvezObjectWorld* world) {
  owner_ = engine::Ref<VeduvezBody>(body);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  const auto& rows = VeduvezObjectCatalog::Definitions();
  id_ = body && body->DefinitionIndex >= 0 && body->DefinitionIndex < static_cast<int>(rows.size())
            ? rows[body->DefinitionIndex].Id
            : "";
  // Read before FixedUpdate starts to pulse the colour; disarming and extinguishing restore this
  // value.
  if (engine::SpriteRenderer* r = body ? VeduvezPart::RendererOf(*body) : nullptr) originalTint_ = r->GetColor();
  health_ = id_ == "fuel_barrel" ? 90.0f : id_ == "nuclear_bomb" ? 160.0f : 30.0f;
}

// The first side sticks: a bomb without one takes the side of whoever sets it off, while one
// already owned keeps its owner through a chain reaction.
void VeduvezExplosive::Adopt(const VeduvezBattleFaction& side) {
  VeduvezBody* body = owner_.Get();
  if (body && !body->BattleOrigin.HasSide()) body->BattleOrigin = side;
}

// Starts a fuse, or brings a running one forward but never back. With a fuse due at 13, a call at
// 11 with 0.18 moves it to 11.18, and a later call with 2 changes nothing. Any other live phase,
// such as Burning, Armed or Flying, is replaced by Fused. The least delay is 0.06 seconds, so a
// trigger does not detonate inside the call that caused it.
void VeduvezExplosive::Schedule(float delay) {
  if (state_ == Phase::Spent || released_) return;
  const float due = Now() + std::max(delay, 0.06f);
  if (state_ == Phase::Fused) {
    dueAt_ = std::min(dueAt_, due);
  } else {
    state_ = Phase::Fused;
    dueAt_ = due;
  }
}

// Returns the text that answers the tap. The order of checks matters: the charge answers for
// itself first, and the mine's disarming has to come before the test that turns away anything
// already started.
std::string VeduvezExplosive::Activate() {
  VeduvezBody* body = owner_.Get();
  if (released_ || !IsActiveAndEnabled() || engine::Time::timeScale() <= 0 || !body) return "模拟暂停中";
  if (VeduvezCharge* charge = body->Charge()) return charge->BeginCountdown() ? "C4 已启动" : "C4 即将引爆";
  // A tap takes back an arming or armed mine, but not one whose fuse is already running.
  if (id_ == "landmine" && (state_ == Phase::Arming || state_ == Phase::Armed)) {
    state_ = Phase::Ready;
    if (engine::SpriteRenderer* r = VeduvezPart::RendererOf(*body)) r->SetColor(originalTint_);
    return "地雷已解除布防";
  }
  if (state_ != Phase::Ready) return "已启动 · " + Hint();
  // A tap overwrites the stored side, unlike Adopt, which fills in only a missing one.
  body->BattleOrigin = FactionOf(world_.Get(), body);
  if (id_ == "landmine") {
    // The mine does not enter Fused here; dueAt_ marks the end of arming, and a contact starts the
    // fuse later.
    state_ = Phase::Arming;
    dueAt_ = Now() + 1;
  } else if (id_ == "incendiary_bottle" || id_ == "fuel_barrel") {
    Ignite(body->BattleOrigin);
  } else {
    Schedule(TapFuse(id_));
  }
  VeduvezObjectWorld* world = world_.Get();
  if (VeduvezBlastFeedback* feedback = world ? world->BlastFeedback() : nullptr)
    feedback->Signal(Owner().Position().xy());
  const auto& rows = VeduvezObjectCatalog::Definitions();
  const std::string name = body->DefinitionIndex >= 0 && body->DefinitionIndex < static_cast<int>(rows.size())
                               ? rows[body->DefinitionIndex].Name
                               : "";
  return name + "已启动 · " + Hint();
}

// The barrel burns for 4 seconds and the bottle for 8 before their fuse starts, while other kinds
// go straight to a 0.6 second fuse. A running fuse or flight is left as it is, though a missing
// side is still filled in.
void VeduvezExplosive::Ignite(const VeduvezBattleFaction& side) {
  if (released_ || state_ == Phase::Spent) return;
  Adopt(side);
  if (VeduvezBody* body = owner_.Get(); body && body->Charge()) {
    body->Charge()->PrimeFromWave(0.3f, side);
    return;
  }
  if (state_ == Phase::Fused || state_ == Phase::Flying) return;
  if (id_ == "fuel_barrel" || id_ == "incendiary_bottle") {
    // Fire that touches it again does not restart the burn, so constant contact cannot put off the
    // explosion.
    if (state_ != Phase::Burning) {
      burnUntil_ = Now() + (id_ == "fuel_barrel" ? 4.0f : 8.0f);
      state_ = Phase::Burning;
    }
  } else {
    Schedule(0.6f);
  }
}

// Energy comes straight off health. A fresh barrel has 90: a hit of 40 leaves 50 and sets it
// alight, and a further 50 starts the 0.08 second fuse. The bottle breaks at any positive energy.
// Zero, negative or non-finite energy is ignored.
void VeduvezExplosive::ReceiveProjectileHit(Vec2 point, Vec2 direction, float energy) {
  if (released_ || state_ == Phase::Spent || !VeduvezInjuryMath::Finite(energy) || energy <= 0) return;
  VeduvezBody* body = owner_.Get();
  if (body && body->Charge()) {
    body->Charge()->PrimeFromWave(energy / 100, body->BattleOrigin);
    return;
  }
  health_ -= energy;
  if (id_ == "incendiary_bottle" || health_ <= 0) Schedule(0.08f);
  else if (id_ == "fuel_barrel") Ignite(body ? body->BattleOrigin : VeduvezBattleFaction{});
}

// Shares below 0.075 leave both fuse and side untouched. Above that a stronger wave acts sooner: a
// share of 1 gives 0.18 seconds, 0.5 gives 0.305, so a chain runs outward from the nearer bombs.
void VeduvezExplosive::PrimeFromWave(float share, const VeduvezBattleFaction& side) {
  if (released_ || !VeduvezInjuryMath::Finite(share) || share < 0.075f) return;
  Adopt(side);
  if (VeduvezBody* body = owner_.Get(); body && body->Charge()) {
    body->Charge()->PrimeFromWave(share, side);
    return;
  }
  Schedule(0.18f + 0.25f * (1 - std::min(share, 1.0f)));
}

void VeduvezExplosive::RememberAttack(const VeduvezBattleFaction& side) {
  if (owner_.Get()) Adopt(side);
}

// Works only while burning; once the burn has turned into a fuse it cannot be put out. Lost health
// is not given back, so a barrel lit again breaks sooner.
void VeduvezExplosive::Extinguish() {
  if (released_ || state_ != Phase::Burning) return;
  state_ = Phase::Ready;
  if (engine::SpriteRenderer* r = owner_.Get() ? VeduvezPart::RendererOf(*owner_.Get()) : nullptr) r->SetColor(originalTint_);
}

// Safe to call with no weld. The joint is disabled before it is destroyed, so letting go does not
// depend on when the destruction takes effect. Clearing the references lets a fused sticky bomb
// weld again at its next contact.
void VeduvezExplosive::DetachForDrag() {
  attachmentBody_ = {};
  attachedToBody_ = false;
  if (engine::FixedJoint* joint = attachment_.Get()) {
    joint->SetEnabled(false);
    engine::Destroy(joint);
  }
  attachment_ = {};
}

// Runs once; afterwards the released flag stops taps, hits, contacts and updates.
void VeduvezExplosive::ReleaseResources() {
  if (released_) return;
  released_ = true;
  DetachForDrag();
}

// A sprite flipped vertically shows its tip at the object's lower end, so the axis is reversed to
// fly the way it is drawn.
Vec2 VeduvezExplosive::UpAxis() const {
  Vec2 up = Owner().Up();
  const VeduvezBody* body = owner_.Get();
  if (const engine::SpriteRenderer* r = body ? VeduvezPart::RendererOf(*body) : nullptr; r && r->FlipY()) up = up * -1.0f;
  return up;
}

// The phase tests run one after another, not as alternatives, so one step can pass through two: a
// firework whose fuse ends enters Flying and gets its first thrust in the same step.
void VeduvezExplosive::FixedUpdate() {
  VeduvezBody* body = owner_.Get();
  VeduvezObjectWorld* world = world_.Get();
  if (released_ || !body || !world || body->Charge() || state_ == Phase::Spent) return;
  const float t = Now();
  // A null body is normal for a weld to fixed scenery, so attachedToBody_ tells that case apart
  // from a target that has since gone or been switched off.
  if (attachment_.Get() && attachedToBody_) {
    engine::RigidBody* other = attachmentBody_.Get();
    if (!other || !other->OwnerPtr() || !other->OwnerPtr()->ActiveInHierarchy() || !other->Simulated())
      DetachForDrag();
  }
  // The pulse below touches only started bombs, so whoever returns one to Ready must restore its
  // tint.
  if (state_ == Phase::Ready) return;
  if (state_ == Phase::Arming && t >= dueAt_) {
    state_ = Phase::Armed;
    armedAt_ = t;
  }
  if (engine::SpriteRenderer* r = VeduvezPart::RendererOf(*body)) {
    // The blend toward the hot colour swings between 0.1 and 0.5, nearly three times a second.
    const float w = std::clamp(0.3f + 0.2f * std::sin(18 * t), 0.0f, 1.0f);
    const engine::Color hot(1, 0.35f, 0.15f, 1);
    r->SetColor({originalTint_.r + (hot.r - originalTint_.r) * w, originalTint_.g + (hot.g - originalTint_.g) * w,
                 originalTint_.b + (hot.b - originalTint_.b) * w, originalTint_.a + (hot.a - originalTint_.a) * w});
  }
  VeduvezShooting* fx = world->Shooting();
  if (state_ == Phase::Burning) {
    if (t >= nextTrail_) {
      const VeduvezBounds b = VeduvezPart::BoundsOf(*body);
      if (fx) fx->ShowMeleeElement((b.Center + b.Extents).xy(), true);
      nextTrail_ = t + 0.18f;
    }
    // The end of the burn goes through the fuse too, so the explosion comes 0.08 seconds later in
    // the Fused branch.
    if (t >= burnUntil_) Schedule(0.08f);
  }
  if (state_ == Phase::Fused && t >= dueAt_) {
    // The firework uses its fuse twice: the first expiry launches it, and launched_ makes any
    // later one detonate, as when a collision in flight puts it back into Fused.
    if (id_ == "firework" && !launched_) {
      state_ = Phase::Flying;
      launched_ = true;
      dueAt_ = t + 1.7f;
      ReleaseHold(body);
      if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) {
        rb->SetAngularVelocity(0);
        // Scaling by mass gives the same 5 units of launch speed to any weight; the thrust below
        // does the same with an acceleration of 28.
        rb->AddForce(UpAxis() * (5 * rb->Mass()), engine::ForceMode::Impulse);
      }
    } else {
      Detonate();
      return;
    }
  }
  if (state_ == Phase::Flying) {
    // Read again each step, so the thrust follows the firework as it turns.
    const Vec2 axis = UpAxis();
    if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) rb->AddForce(axis * (28 * rb->Mass()));
    if (t >= nextTrail_) {
      const Vec2 p = Owner().Position().xy();
      if (fx) fx->ShowSpecialTrail(p - axis * 0.65f, p, VeduvezRoundKind::Rocket);
      nextTrail_ = t + 0.05f;
    }
    if (t >= dueAt_) Detonate();
  }
}

// Serves first and lasting contacts alike; only the impact tests at the end are limited to the
// first. Triggers and the bomb's own pieces are ignored.
void VeduvezExplosive::HandleContact(const engine::Collision& c, bool entering) {
  VeduvezBody* body = owner_.Get();
  if (released_ || state_ == Phase::Spent || !body || !c.otherCollider || c.otherCollider->IsTrigger()) return;
  VeduvezPart* otherPiece = VeduvezWeaponService::PieceOf(c.otherCollider);
  VeduvezBody* other = otherPiece ? otherPiece->Owner.Get() : nullptr;
  if (other == body) return;
  const float t = Now();
  // Passes no side, so fire from a crate does not make the bomb anyone's.
  if (other && other->Crate() && other->Crate()->IsBurning()) Ignite({});
  // The 0.3 second pause is one timer for the whole bomb, not one per touched body, and it keeps
  // lasting contact from applying heat every step.
  if (state_ == Phase::Burning && other && t >= nextContactHeat_ &&
      !Rules(world_.Get()).Friendly(body->BattleOrigin, other)) {
    nextContactHeat_ = t + 0.3f;
    if (VeduvezCrate* crate = other->Crate()) crate->Ignite();
    if (VeduvezExplosive* e = other->Explosive()) e->Ignite(body->BattleOrigin);
    if (VeduvezCharacterVitals* vitals = other->Vitals(); vitals && otherPiece->CharacterPartIndex >= 0)
      vitals->ApplyMeleeElement(otherPiece->CharacterPartIndex, true, otherPiece->ClosestPoint(Owner().Position().xy()),
                                body->BattleOrigin, 3, false);
  }
  // The short wait after arming passes over contacts from that very moment, and a mine being
  // dragged does not go off. It takes a moving body to trigger it: friendly ones do not, but a
  // loose dynamic object with no owner does.
  if (state_ == Phase::Armed && id_ == "landmine" && t > armedAt_ + 0.05f && !body->IsBeingDragged()) {
    const engine::RigidBody* rb = c.otherRigidBody;
    if (rb && rb->Simulated() && rb->IsDynamic() && !(other && Rules(world_.Get()).Friendly(body->BattleOrigin, other)))
      Schedule(0.1f);
  }
  if (state_ == Phase::Fused && id_ == "sticky_bomb" && !attachment_.Get() && !body->IsBeingDragged() &&
      !(body->GripPoint() && body->GripPoint()->IsHeld()) && c.pointCount > 0) {
    // Contacts arrive after the physics step, so the weld never changes the world inside it.
    const Vec2 point = c.points[0].point;
    auto* joint = Owner().AddComponent<engine::FixedJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor(Owner().InverseTransformPoint(point));
    engine::RigidBody* target = c.otherRigidBody;
    attachmentBody_ = engine::Ref<engine::RigidBody>(target);
    attachedToBody_ = target != nullptr;
    joint->SetConnectedBody(target);
    // Both anchors name the same contact point, each in its own body's space, so the weld does not
    // pull the bomb aside. Without a target body the anchor stays in world coordinates.
    joint->SetConnectedAnchor(target ? target->OwnerPtr()->InverseTransformPoint(point) : point);
    joint->SetEnableCollision(false);
    joint->SetBreakForce(1600);
    joint->SetBreakTorque(1600);
    attachment_ = engine::Ref<engine::FixedJoint>(joint);
  }
  if (!entering) return;
  const float s = c.relativeVelocity.Length();
  // The barrel takes 12 damage for each unit of speed above 6: an impact at 10 costs 48 of its 90
  // and lights it, and one at 13.5 uses up a full barrel.
  if ((id_ == "incendiary_bottle" && s >= 3) || (id_ == "firework" && state_ == Phase::Flying)) Schedule(0.06f);
  else if (id_ == "fuel_barrel" && s > 6) ReceiveProjectileHit(Owner().Position().xy(), {0, 1}, (s - 6) * 12);
}

void VeduvezExplosive::Detonate() {
  VeduvezBody* body = owner_.Get();
  VeduvezObjectWorld* world = world_.Get();
  if (released_ || state_ == Phase::Spent || !body) return;
  // Set before any effect, so a hit or wave that comes back during the blast finds the bomb spent
  // and cannot detonate it twice.
  state_ = Phase::Spent;
  ReleaseHold(body);
  DetachForDrag();
  const Vec2 centre = Owner().Position().xy();
  // A held bomb is mirrored by scale when its holder faces left; a mirrored sprite flips it back.
  Vec2 right = Owner().DrawnRight();
  if (const engine::SpriteRenderer* r = VeduvezPart::RendererOf(*body); r && r->FlipX()) right = right * -1.0f;
  // Takes the bomb out of the physics and out of sight before rays are traced from its centre, so
  // its own colliders do not stand in their way.
  for (const auto& ref : *body->Parts())
    if (VeduvezPart* part = ref.Get()) {
      if (engine::Collider* c = part->Collider.Get()) c->SetEnabled(false);
      if (engine::RigidBody* rb = part->RigidBody.Get()) rb->SetSimulated(false);
      if (engine::SpriteRenderer* r = part->Renderer.Get()) r->SetEnabled(false);
    }
  const VeduvezBattleFaction side = FactionOf(world, body);
  VeduvezBlastFeedback* feedback = world ? world->BlastFeedback() : nullptr;
  VeduvezExplosiveEffects* fields = world ? world->ExplosiveEffects() : nullptr;
  VeduvezShooting* fx = world ? world->Shooting() : nullptr;
  // A round blast whose visible burst has the same radius as its damage; the directional bomb and
  // the firework call the parts themselves because theirs differ.
  auto blast = [&](float r, float d, float i) {
    if (feedback) feedback->Burst(centre, r);
    VeduvezExplosionDamage::ApplyExplosive(world, body, centre, r, d, i, {0, 0});
  };
  if (id_ == "incendiary_bottle") {
    if (fx) fx->ShowProjectileImpact(centre, {0, 1}, VeduvezSurfaceKind::Glass, false);
    if (fields) fields->AddFire(centre, 3.5f, 9, side);
  } else if (id_ == "landmine") {
    blast(7.5f, 145, 8);
  } else if (id_ == "fuel_barrel") {
    blast(10, 130, 8);
    if (fields) fields->AddFire(centre, 4.5f, 10, side);
  } else if (id_ == "smoke_grenade") {
    if (fields) fields->AddSmoke(centre, 5, 14);
  } else if (id_ == "directional_bomb") {
    if (feedback) feedback->Burst(centre, 15);
    // The wave and the fragments share the drawn right axis, with the 16 rays reaching 26 against
    // 22 for the wave.
    VeduvezExplosionDamage::ApplyExplosive(world, body, centre, 22, 260, 13, right);
    VeduvezExplosionDamage::ApplyFragments(world, body, centre, 26, 16, right);
  } else if (id_ == "firework") {
    VeduvezExplosionDamage::ApplyExplosive(world, body, centre, 3, 30, 2, {0, 0});
    if (fx) fx->ShowFireworkBurst(centre);
    if (feedback) feedback->Signal(centre);
  } else if (id_ == "nuclear_bomb") {
    blast(120, 1800, 60);
    if (fields) fields->AddFire(centre, 36, 24, side);
    if (fx) {
      fx->ShowNuclearBurst(centre, 120);
      fx->ShowExplosiveFlash(centre, 40);
    }
  } else if (id_ == "flash_grenade") {
    if (fields) fields->Flash(body, centre, 12);
  } else if (id_ == "sticky_bomb") {
    blast(8, 150, 7);
  } else if (id_ == "fragmentation_grenade") {
    blast(7, 85, 5);
    // The fragments carry 15 units, over twice the reach of the blast, so beyond 7 only a ray can
    // hurt.
    VeduvezExplosionDamage::ApplyFragments(world, body, centre, 15, 28, {0, 0});
  }
  // Comes last because the body is the source in the calls above.
  if (world) world->Remove(body);
}
