#pragma once
// The turret: at spawn its single sprite is cut at texture row 60 into a head,
// which stays the gun's primary piece and aims and fires, and a pedestal, a
// second piece joined to the head by a free hinge at sprite pixel (53, 64).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class HingeJoint;
class Sprite;
}  // namespace engine
class VeduvezBody;
class VeduvezPart;

class VeduvezTurretMount : public engine::Component {
 public:
  static constexpr float SplitRow = 60;
  const char* TypeName() const override { return "VeduvezTurretMount"; }
  void OnDestroy() override;

  void Initialize(VeduvezBody* owner);
  /// A sprite on the same texture covering the rectangle, pivot at its centre.
  static std::shared_ptr<engine::Sprite> Slice(const engine::Sprite& source, engine::Rect rect, const std::string& name);
  /// Mirrors the head's hinge anchor, keeping the hinge point in place.
  void FlipHead();

  engine::HingeJoint* Hinge() const { return hinge_.Get(); }
  VeduvezPart* HeadPiece() const { return head_.Get(); }
  VeduvezPart* PedestalPiece() const { return pedestal_.Get(); }

 private:
  std::shared_ptr<engine::Sprite> headSprite_, pedestalSprite_;
  engine::Ref<engine::HingeJoint> hinge_;
  engine::Ref<VeduvezPart> head_, pedestal_;
};
