#pragma once
// What the firework show needs of the war beacon that starts it. The beacon
// lives in the war layer above; it implements this and hands itself to
// VeduvezFireworkShow::TryBegin.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

/// A war beacon as the firework show sees it; points in world units.
class VeduvezFireworkSource {
 public:
  virtual ~VeduvezFireworkSource() = default;
  /// The component the beacon is (its liveness binds the show).
  virtual engine::Component& SourceComponent() = 0;
  /// Not spent, active and enabled, with a body, primary piece and an enabled collider.
  virtual bool Available() const = 0;
  virtual bool IsBusy() const = 0;
  /// The mouth of the launch tube.
  virtual engine::Vec2 MuzzlePoint() const = 0;
  /// The beacon's foot.
  virtual engine::Vec2 BasePoint() const = 0;
  virtual void BeginPresentation(const std::shared_ptr<engine::Sprite>& light) = 0;
  virtual void Present(float age, float charge, float recoil) = 0;
  virtual void EndPresentation() = 0;
  /// The rocket has left: the war starts with the beacon's x as divider.
  virtual void NotifyLaunched() = 0;
  /// Once: the beacon is spent and its body leaves the world.
  virtual void SelfDestruct() = 0;
};
