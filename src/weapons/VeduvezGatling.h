#pragma once
// The gatling gun's spinning barrel cluster: twelve painted frames shared by
// every gatling gun, swapped after each frame at a rate set by the barrel speed.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine
class VeduvezGun;

class VeduvezGatling : public engine::Component {
 public:
  static constexpr int FrameCount = 12;
  const char* TypeName() const override { return "VeduvezGatling"; }
  void Initialize(VeduvezGun* gun);
  void LateUpdate() override;
  void OnDestroy() override;
  float Phase() const { return phase_; }
  /// Gatling guns now using the shared frames.
  static int Users();

 private:
  engine::Ref<VeduvezGun> gun_;
  engine::Ref<engine::SpriteRenderer> renderer_;
  std::shared_ptr<engine::Sprite> catalogSprite_;
  float phase_ = 0;
  bool ownsFrames_ = false;
};
