#pragma once
// The fire-bird that Brannoc's sling lets go: a shot on its own scene object,
// independent of the attack once launched. It flies straight at a constant
// speed with no gravity, sweeping a small circle through the scene each
// physics step; the first enemy, crate, item, vehicle or wall it meets takes
// the direct hit, and fire splashes onto the nearest visible piece of every
// other body within 0.9 of the impact. Then it fades for 1.1 s and destroys
// its object. A shot that runs out of range or time, leaves the world, or
// belongs to a battle round that has ended dissolves in the air instead.
#include <array>
#include <memory>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine
class VeduvezBattleRules;
class VeduvezBody;
class VeduvezBrannocVisuals;
class VeduvezObjectWorld;
class VeduvezPart;

/// A flying fire-bird; world units, seconds of game time.
class VeduvezFirebirdProjectile final : public engine::Component {
 public:
  static constexpr float Radius = 0.16f, BlastRadius = 0.9f, SplashDamage = 20, BurnSeconds = 1.5f, FadeSeconds = 1.1f;
  /// How far past the world box a shot may stray before it counts as gone.
  static constexpr float WorldMargin = 2;

  /// One body caught by the splash: its piece nearest the centre that the centre can see.
  struct SplashContact {
    engine::Ref<VeduvezBody> Body;
    engine::Ref<VeduvezPart> Part;
    engine::Vec2 Point, Direction;
    float Distance = 0;
  };

  VeduvezFirebirdProjectile();
  ~VeduvezFirebirdProjectile() override;
  const char* TypeName() const override { return "VeduvezFirebirdProjectile"; }

  /// Makes and launches a shot: nothing (and none returned) unless the owner and the reference exist, the
  /// points and axis are finite, the axis is not tiny and velocity, reach and injury are finite and
  /// positive. The shot first sweeps from the pouch to the muzzle. Callers need not keep what it returns.
  static VeduvezFirebirdProjectile* Launch(VeduvezBody* owner, const VeduvezBattleFaction& allegiance, engine::Vec2 pouch,
                                           engine::Vec2 muzzle, engine::Vec2 axis, float velocity, float reach,
                                           float injury, engine::SpriteRenderer* reference);

  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  /// The launching fighter still stands in the scene and is not waiting for post-battle removal.
  bool SourceExists() const;

  // Read by tests.
  bool Flying() const { return flying_; }
  bool Initialized() const { return initialized_; }
  engine::Vec2 Point() const { return point_; }
  engine::Vec2 Direction() const { return direction_; }
  float Travelled() const { return travelled_; }
  float Age() const { return age_; }
  float TailAge() const { return tailAge_; }
  float Damage() const { return damage_; }
  VeduvezBrannocVisuals* Visuals() const { return visuals_.get(); }

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  const VeduvezBattleRules& Rules() const;
  void Advance(engine::Vec2 next);
  bool Ignore(const engine::Collider* collider) const;
  void Impact(engine::Collider* contact, engine::Vec2 surface, engine::Vec2 centre, engine::Vec2 incoming,
              bool allowSplash);
  bool Exposed(engine::Vec2 origin, engine::Vec2 destination, const VeduvezBody* receiver);
  void Strike(VeduvezPart* part, engine::Vec2 at, engine::Vec2 axis, float amount, bool direct);
  bool StaleRound() const;
  bool OutsideWorld() const;
  void Expire();
  void Retire();

  std::array<engine::RaycastHit, 128> hits_{};
  std::array<engine::RaycastHit, 96> coverHits_{};
  std::array<engine::Collider*, 128> overlaps_{};
  std::array<SplashContact, 128> splash_{};
  int splashCount_ = 0;
  engine::Ref<VeduvezBody> source_;
  engine::Ref<VeduvezObjectWorld> world_;
  VeduvezBattleFaction faction_;
  std::unique_ptr<VeduvezBrannocVisuals> visuals_;
  engine::QueryFilter filter_ = engine::QueryFilter::Solid();
  engine::Vec2 point_{}, previousPoint_{}, direction_{1, 0};
  float speed_ = 0, range_ = 0, damage_ = 0, travelled_ = 0, age_ = 0, tailAge_ = 0;
  bool flying_ = false, initialized_ = false, battleShot_ = false;
};
