#pragma once
// Every explosive: its fuse, trigger and detonation, chosen by catalog id
// (incendiary bottle, landmine, fuel barrel, smoke, directional, firework,
// nuclear, flash, sticky and fragmentation grenades). Timers run on the physics
// clock. A detonation acts through the blast model and the smoke and fire
// fields, then removes the body.
#include <string>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezProjectileReceiver.h"

namespace engine {
class FixedJoint;
class RigidBody;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;

/// Behaviour of an explosive's primary piece; seconds of physics time.
class VeduvezExplosive : public engine::Component, public VeduvezProjectileReceiver {
 public:
  enum class Phase { Ready = 0, Arming = 1, Armed = 2, Burning = 3, Fused = 4, Flying = 5, Spent = 6 };

  const char* TypeName() const override { return "VeduvezExplosive"; }

  void Initialize(VeduvezBody* body, VeduvezObjectWorld* world);
  Phase State() const { return state_; }
  float Health() const { return health_; }
  float DueAt() const { return dueAt_; }

  /// The usage hint of an id (the table's last row for any other id).
  static std::string HintFor(const std::string& id);
  std::string Hint() const { return HintFor(id_); }
  /// A tap: the status text.
  std::string Activate();
  void Ignite(const VeduvezBattleFaction& side);
  void ReceiveProjectileHit(engine::Vec2 point, engine::Vec2 direction, float energy) override;
  void PrimeFromWave(float share, const VeduvezBattleFaction& side);
  void RememberAttack(const VeduvezBattleFaction& side);
  void Extinguish();
  void DetachForDrag();
  void ReleaseResources();

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override { HandleContact(c, true); }
  void OnCollisionStay(const engine::Collision& c) override { HandleContact(c, false); }
  void OnDestroy() override { ReleaseResources(); }

 private:
  void Schedule(float delay);
  void Adopt(const VeduvezBattleFaction& side);
  void HandleContact(const engine::Collision& c, bool entering);
  void Detonate();
  engine::Vec2 UpAxis() const;

  Phase state_ = Phase::Ready;
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  std::string id_;
  float dueAt_ = 0, armedAt_ = 0, nextTrail_ = 0, health_ = 30, burnUntil_ = 0, nextContactHeat_ = 0;
  engine::Ref<engine::FixedJoint> attachment_;
  engine::Ref<engine::RigidBody> attachmentBody_;
  engine::Color originalTint_ = engine::Color::White();
  bool released_ = false, launched_ = false, attachedToBody_ = false;
};
