#pragma once
// One pooled round in flight: a sprite object under the projectile pool that
// flies a physics step at a time, straight, ballistic or along a missile curve,
// and resolves everything it meets on the way (penetration, ricochet, strikes)
// until its budget, range or lifetime is spent or it detonates.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "effects/VeduvezHit.h"
#include "weapons/VeduvezProjectileProfile.h"
#include "effects/VeduvezSurfaceKind.h"

namespace engine {
class SpriteRenderer;
class Collider;
class RigidBody;
}  // namespace engine
class VeduvezBody;
class VeduvezPart;
class VeduvezProjectilePool;
class VeduvezWeaponService;

/// A pooled round; world units, degrees, seconds.
class VeduvezProjectile : public engine::Component {
 public:
  static constexpr float SplatDamage = 18;
  static constexpr int CurvePoints = 129;
  static constexpr int MaxContactsPerStep = 96;
  enum class Routing { Static = 0, Character = 1, Vehicle = 2, Item = 3, GunBody = 4, Plain = 5 };

  const char* TypeName() const override { return "VeduvezProjectile"; }

  void Initialize(VeduvezProjectilePool* pool, engine::SpriteRenderer* renderer);
  void Launch(const VeduvezProjectileProfile& profile, VeduvezWeaponService* service, engine::Vec2 position,
              float angle, VeduvezBody* source, VeduvezBattleFaction faction, bool automatic);
  void LaunchCurve(const VeduvezProjectileProfile& profile, VeduvezWeaponService* service, engine::Vec2 origin,
                   float launchAngle, engine::Vec2 target, VeduvezBody* bearer, VeduvezBattleFaction faction,
                   bool automatic);
  void CancelBattle(uint32_t war);
  void Despawn();
  bool Alive() const { return alive_; }
  static engine::Vec2 DirectionOf(float degrees);

  // ---- measures of a hit (shared with the instant strikes and the blades) ----
  static VeduvezSurfaceKind KindOf(const VeduvezWeaponService& service, const VeduvezHit& hit, VeduvezPart* piece);
  static float PartChord(const VeduvezPart* piece, engine::Vec2 point, engine::Vec2 direction);
  /// Chord through a rectangle (x, y, w, h) of the frame's local space; the frame is the piece's object.
  static float RectChord(const VeduvezPart& frame, engine::Vec2 point, engine::Vec2 direction, engine::Rect rect);
  /// The chance that a round with heading d glances off a ricocheting surface of normal n (0: never).
  static float RicochetProbability(engine::Vec2 d, engine::Vec2 n);
  static Routing Classify(const VeduvezWeaponService& service, const VeduvezHit& hit, VeduvezPart* piece);

  // ---- state, for the pool and the tests ----
  float Angle() const { return angle_; }
  float Budget() const { return budget_; }
  float Remaining() const { return remaining_; }
  float Age() const { return age_; }
  bool Curved() const { return curved_; }
  bool BattleShot() const { return battleShot_; }
  const VeduvezBattleFaction& Faction() const { return faction_; }
  const VeduvezProjectileProfile& Profile() const { return profile_; }
  engine::Vec2 CurvePoint(int i) const { return curve_[static_cast<size_t>(i)]; }
  const std::unordered_set<uint32_t>& Visited() const { return visited_; }
  void SetAngle(float a) { angle_ = a; }

  void FixedUpdate() override;

  /// Moves the round through the distance along its heading, resolving contacts.
  void Step(float distance);

 private:
  void StepCurve(float dt);
  void Detonate(engine::Vec2 point);
  void Move(engine::Vec2 origin, engine::Vec2 direction, float distance);
  void Place(engine::Vec2 point);
  void Trail(engine::Vec2 from, engine::Vec2 to);
  bool TryRicochet(const VeduvezHit& hit, engine::Vec2 d, engine::Vec2 q, VeduvezSurfaceKind surface);
  bool PassesGlassBeforeBlast(const VeduvezHit& hit) const;
  float StrikeCharacter(VeduvezPart& piece, engine::Vec2 heading, engine::Vec2 point, VeduvezSurfaceKind surface);
  float StrikeVehicle(const VeduvezHit& hit, engine::Vec2 heading, engine::Vec2 point);
  float StrikeItem(VeduvezPart& piece, engine::Vec2 heading, engine::Vec2 point, engine::Color tint);
  float StrikeGunBody(VeduvezPart& piece, engine::Vec2 heading, engine::Vec2 point);
  float StrikePlain(VeduvezPart& piece, engine::Vec2 heading, engine::Vec2 point, engine::Color tint);
  void StrikeStatic(engine::Vec2 heading, engine::Vec2 point);
  static void Push(engine::RigidBody* body, engine::Vec2 impulse, engine::Vec2 point);
  engine::Vec2 Position() const;
  void ApplySprite();

  engine::Ref<VeduvezProjectilePool> pool_;
  VeduvezProjectileProfile profile_;
  engine::Ref<VeduvezWeaponService> shooting_;
  engine::Ref<VeduvezBody> ignored_, shooter_;
  VeduvezBattleFaction faction_;
  bool battleShot_ = false;
  engine::Ref<engine::SpriteRenderer> dot_;
  std::unordered_set<uint32_t> visited_;
  std::unordered_set<uint64_t> visitedModules_;
  float angle_ = 0, budget_ = 0, remaining_ = 0, age_ = 0;
  engine::Vec2 velocity_;
  bool alive_ = false;
  std::unique_ptr<std::array<engine::Vec2, CurvePoints>> curveStore_;
  engine::Vec2* curve_ = nullptr;
  int curveSegment_ = 0;
  bool curved_ = false;
};
