#pragma once
// The energy sword: a blade of light that passes through everything and cuts
// whatever it sweeps through, with no minimum speed; it never sticks. Fast
// swings are split into sub-steps so nothing is skipped between two poses.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "body/VeduvezBladeContact.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezBladeFrame.h"
#include "effects/VeduvezHit.h"

namespace engine {
class Collider;
}
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezWeaponService;

class VeduvezZephrion : public engine::Component, public VeduvezBladeContact {
 public:
  static constexpr float ContactInterval = 0.08f, ContactDamage = 60, MaximumDamage = 160, DamagePerSpeed = 8;
  static constexpr engine::Vec2 GripPixel{22, 19.5f}, HeelPixel{53, 19.5f}, TipPixel{162, 19.5f};
  static constexpr engine::Rect HandleRect{4, 6, 49, 28}, BladeRect{53, 14, 109, 11};

  const char* TypeName() const override { return "VeduvezZephrion"; }
  void Initialize(VeduvezBody* owner, VeduvezObjectWorld* world);
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  engine::Collider* HandleCollider() const { return handle_.Get(); }
  engine::Collider* BladeCollider() const { return blade_.Get(); }
  VeduvezBody* Bearer() const;
  bool Ready() const;
  void ResetMotion() { motionReady_ = false; }
  void PassThroughChanged() override { ResetMotion(); }
  /// Sub-steps the last step was traced with (for the tests).
  int LastSubSteps() const { return lastSubSteps_; }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  VeduvezWeaponService* Service() const;
  void RefreshMirroring();
  void TraceLine(engine::Vec2 from, engine::Vec2 to);
  void Strike(const VeduvezHit& hit, engine::Vec2 direction);

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  engine::Ref<engine::Collider> handle_, blade_;
  std::unordered_map<uint64_t, double> nextHit_;
  engine::Vec2 handleOffset_, bladeOffset_;
  engine::Vec2 previousPosition_;
  float previousAngle_ = 0;
  double nextFeedback_ = 0;
  engine::Vec2 previousScale_;
  bool motionReady_ = false, flipX_ = false, flipY_ = false;
  engine::Ref<VeduvezBody> lastHolder_;
  int lastSubSteps_ = 0;
};
