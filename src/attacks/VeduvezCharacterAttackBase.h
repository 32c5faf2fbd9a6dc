#pragma once
// What every fighter's special attack shares below its own phases: the owner
// and its world, the contact filter and skip rule of every attack cast, the
// ground-support test at launch, the battle-target test, the ability-to-act
// test, the 2-second cooldown, the saved collision modes, braking, and the
// life-cycle reactions (disabled, focus lost, paused, destroyed). A concrete
// attack adds its phases, its pose tables and its visuals; nothing outside the
// attacks knows any class below VeduvezCharacterAttack.
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterAttack.h"
#include "common/VeduvezBattleFaction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine
namespace attack_fx {
class ClassArt;
struct ArtPiece;
}  // namespace attack_fx
class VeduvezBattleRules;
class VeduvezBody;
class VeduvezCharacterVitals;
class VeduvezObjectWorld;
class VeduvezVonnelPerson;

/// The shared part of every special attack; scaled game time in seconds, world units, degrees.
class VeduvezCharacterAttackBase : public VeduvezCharacterAttack {
 public:
  /// The person the attack belongs to, or none.
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  void SetOwnerBody(VeduvezBody* owner);
  /// The world whose battle rules the attack follows (the installer sets it; none: the owner's vitals' rules).
  void SetWorld(engine::Ref<VeduvezObjectWorld> world) { world_ = std::move(world); }
  VeduvezObjectWorld* World() const { return world_.Get(); }

  float CooldownRemaining() const override;
  bool CanBattleTarget(const VeduvezBody* target) const override;

  /// A piece of the owner that the attack can drive: present, with an enabled collider and a simulated,
  /// movable body, and (with vitals) not vanished and linked to the body.
  bool Attached(int index) const;
  static bool Attached(const VeduvezBody* body, int index);

  /// The referee's special-attack layers for the faction (every layer without a referee), triggers excluded.
  static engine::QueryFilter CreateAttackFilter(const VeduvezBattleFaction& faction, const VeduvezBattleRules& rules);
  /// Gives every linked, collidable, simulated piece of a person the same change of velocity.
  static void PushPerson(VeduvezBody& person, engine::Vec2 velocityChange);
  /// Special-attack damage under the given rules to a crate, an item or a vehicle, whose trace starts
  /// `traceBack` before the point and reaches `traceReach` along the direction; also for shots an attack let go.
  static void DamageObstacle(const VeduvezBattleRules& rules, VeduvezBody& receiver, engine::Vec2 point,
                             engine::Vec2 direction, float damage, const VeduvezBattleFaction& faction,
                             float traceBack = 0.1f, float traceReach = 0.4f);

 protected:
  engine::QueryFilter CreateAttackFilter(const VeduvezBattleFaction& faction) const;
  /// The hit must be skipped: none, disabled, a trigger, inactive, the owner's own (pieces, children,
  /// worn gear), or a friend while the faction fights.
  bool IgnoreAttackContact(const engine::Collider* collider, const VeduvezBattleFaction& faction) const;
  /// The hit in front of a moving shape is only the ground it launches from or slides along.
  bool IsSupportingContact(const engine::RaycastHit& hit, engine::Vec2 origin, float lowerExtent, engine::Vec2 motion,
                           bool allowSettling);

  const VeduvezBattleRules& Rules() const;
  /// The owner's side now.
  VeduvezBattleFaction OwnerFaction() const;
  /// CanBattleTarget and not a friend of the faction.
  bool ValidTarget(const VeduvezBody* candidate, const VeduvezBattleFaction& faction) const;

  VeduvezVonnelPerson* Person() const;
  VeduvezCharacterVitals* Vitals() const;
  engine::RigidBody* PieceBody(int index) const;
  engine::Collider* PieceCollider(int index) const;
  /// The owner's chest body (its primary piece), or none.
  engine::RigidBody* Chest() const;
  /// The chest's position and velocity (zero without a chest): the body's, in every attack's rules.
  engine::Vec2 ChestPosition() const;
  engine::Vec2 ChestVelocity() const;
  /// A point given in a piece's own frame (a hand, an eye), through the piece's drawn placement when
  /// rendered, else from its body's simulated pose; the chest position when the piece has no body.
  engine::Vec2 PiecePoint(int index, engine::Vec2 local, bool rendered) const;
  /// The ground under the feet (the person's support search).
  bool FindSupport(engine::Collider*& collider, engine::Vec2& point) const;
  /// The common turn before a start: faces the target when it lies more than 0.1 to the side behind
  /// (false when the person cannot turn), then lets go of held items and stops walking and jumping.
  bool FaceAndSettle(engine::Vec2 offsetToTarget) const;
  int PieceCount() const;

  /// The shared test that the person can act: the component and the person controller active and
  /// enabled; not dead, unconscious, grabbed, dragged, seated, blinded, staggered, on a glider or
  /// flying the powered suit; and every listed piece attached.
  bool CanActWith(std::initializer_list<int> requiredPieces) const;

  /// Saves every piece's collision detection mode and switches the attached pieces (or, with
  /// `everyPiece`, every piece with a body) to continuous.
  void SaveCollisionModes(bool everyPiece = false);
  /// Puts the saved modes back on pieces that still have a body and forgets them.
  void RestoreCollisionModes();
  bool HasSavedCollisionModes() const { return savedModes_; }
  /// Caps each attached piece's speed at `speedCap` and multiplies its spin by `spinFactor`; nothing while
  /// the person is missing, grabbed or dragged unless `whileHeld`.
  void Brake(float spinFactor, float speedCap = 4, bool whileHeld = false);
  /// Special-attack damage to a crate, an item or a vehicle (traced from `traceBack` before the point along
  /// the direction over `traceReach`); the battle factor is applied here. Nothing for other bodies.
  void DamageObstacle(VeduvezBody& receiver, engine::Vec2 point, engine::Vec2 direction, float damage,
                      const VeduvezBattleFaction& faction, float traceBack = 0.1f, float traceReach = 0.4f) const;
  /// The cooldown runs from now.
  void StartCooldown();
  static float Now();

  /// Paints the class's art now, off the main thread, and makes its sprites as the paint finishes, so the
  /// attack's first show does not paint; the shares go with the attack.
  void PaintArtAhead(std::vector<attack_fx::ArtPiece> pieces);

  /// Hooks of the shared life cycle: hide every effect, and destroy what the effects made.
  virtual void ClearVisuals() {}
  virtual void ReleaseVisuals() {}

  void OnDisable() override;
  void OnDestroy() override;

  float cooldownUntil = 0;

 public:
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  std::array<engine::RaycastHit, 32> supportHits_{};
  std::vector<bool> collisionModes_;
  std::shared_ptr<attack_fx::ClassArt> art_;
  bool savedModes_ = false;
};
