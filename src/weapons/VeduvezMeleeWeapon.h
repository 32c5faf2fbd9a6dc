#pragma once
// The behaviour of the fifteen melee items. Each physics step the weapon
// sweeps fifteen probe points of its head through the world and turns what
// they touch into blows: an injury for a person's piece, damage for a prop,
// a vehicle module or an armour plate, and a push. A thrust along the head of
// a weapon without a special effect bites and sticks (VeduvezBladeEntrapment).
// While the war AI wields it, its own damage is off and the AI resolves blows
// through ResolveBattleHit.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "body/VeduvezBladeContact.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezBladeEntrapment.h"
#include "weapons/VeduvezBladeFrame.h"
#include "effects/VeduvezHit.h"
#include "weapons/VeduvezMeleeProfile.h"

namespace engine {
class BoxCollider;
class Collider;
struct Collision;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezWeaponService;

class VeduvezMeleeWeapon : public engine::Component, public VeduvezBladeContact {
 public:
  static constexpr int MaxEntrapments = 2;
  static constexpr float BiteSpeed = 0.25f, BiteReach = 0.085f, RebiteSpacing = 0.18f, SlideStep = 0.02f,
                         SideSlack = 0.42f, BiteGrip = 5.5f, BiteImpulse = 0.11f, CutSpeedFloor = 1.15f, CutRate = 9,
                         CutStepCap = 3.2f;
  static constexpr int ProbeCount = 15;

  /// The blade as the war AI reads it: heel and tip (world) and radius.
  struct Blade {
    engine::Vec2 Heel, Tip;
    float Radius = 0;
  };
  using EdgeGeometry = VeduvezBladeEntrapment::Edge;

  VeduvezMeleeWeapon() : VeduvezBladeContact(true) {}
  const char* TypeName() const override { return "VeduvezMeleeWeapon"; }

  void Initialize(VeduvezBody* owner, VeduvezObjectWorld* world, const VeduvezMeleeProfile* profile);
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  const VeduvezMeleeProfile* Profile() const { return profile_; }
  VeduvezBody* Bearer() const;
  bool Ready() const;
  Blade ReadBlade();
  EdgeGeometry ReadEdge();
  void ResetMotion() { motionReady_ = false; }
  void WithdrawBites();
  bool ResolveBattleHit(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 direction);
  bool ResolveBattleHit(const VeduvezHit& hit, engine::Vec2 direction);
  bool OwnsDamageContact(const engine::Collider* shape, engine::Vec2 point) override;
  void PassThroughChanged() override {
    ResetMotion();
    WithdrawBites();
  }
  /// A world point lies on the cutting part of the head.
  bool ActivePoint(engine::Vec2 world);
  /// The 15 probe pixels of the profile.
  static std::array<engine::Vec2, ProbeCount> ProbePixels(const VeduvezMeleeProfile& profile);

  // For the tests and the war AI.
  const VeduvezBladeEntrapment& Entrapments() const { return bites_; }
  engine::Collider* Head() const { return head_.Get(); }
  engine::Collider* Sensor() const { return sensor_.Get(); }
  bool MotionReady() const { return motionReady_; }
  /// Tries a bite on the piece; true when the blade now sticks.
  bool TryBite(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 motion);
  /// One blow; true when dealt.
  bool Strike(const VeduvezHit& hit, engine::Vec2 motion, bool battle, std::optional<engine::Vec2> pixel);

  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& c) override { OnContact(c); }
  void OnCollisionStay(const engine::Collision& c) override { OnContact(c); }
  void OnTriggerStay(engine::Collider& other) override { Contact(&other, std::nullopt, std::nullopt); }
  void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

 private:
  VeduvezWeaponService* Service() const;
  std::optional<VeduvezBladeFrame> Frame() const;
  void RefreshMirroring();
  void LayOut(engine::Collider* c, engine::Vec2 offset);
  bool SoftTissue(const VeduvezPart& piece) const;
  bool MayEntrap(const VeduvezPart& piece) const;
  void Trace(engine::Vec2 start, engine::Vec2 end, std::optional<engine::Vec2> motion, std::optional<engine::Vec2> pixel);
  void OnContact(const engine::Collision& c);
  void Contact(engine::Collider* other, std::optional<engine::Vec2> point, std::optional<engine::Vec2> motion);
  void Settle(VeduvezBladeEntrapment::Entrapment& e, VeduvezInjuryKind kind, float work, engine::Vec2 point,
              engine::Vec2 direction);
  void Feedback(engine::Vec2 point, engine::Vec2 direction, VeduvezPart* piece, VeduvezInjuryKind kind, bool hard,
                bool wood, bool changed);
  float HeadEdgeSpan(float scaleY) const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  const VeduvezMeleeProfile* profile_ = nullptr;
  engine::Ref<engine::Collider> handle_, head_, sensor_;
  engine::Vec2 handleOffset_, headOffset_;
  std::unordered_map<uint64_t, double> nextHit_;
  std::unordered_map<uint64_t, engine::Vec2> lastStrike_;
  VeduvezBladeEntrapment bites_;
  std::unordered_set<uint32_t> sweepSkip_;
  std::array<engine::Vec2, ProbeCount> previous_{};
  engine::Vec2 lastPosition_, lastScale_;
  float lastAngle_ = 0;
  double nextFeedback_ = 0;
  bool motionReady_ = false, flipX_ = false, flipY_ = false;
  engine::Ref<VeduvezBody> lastHolder_;
};
