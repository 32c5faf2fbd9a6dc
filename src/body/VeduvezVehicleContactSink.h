#pragma once
// Where a vehicle piece sends the first contact of a collision: the vehicle's
// damage model, which sits far above the pieces, implements this on the
// vehicle body's root object. A vehicle without one takes no contact damage.
#include "engine/core/Math.h"

namespace engine {
class Collider;
}
class VeduvezPart;

/// Receiver of vehicle piece contacts; world units, seconds of physics time.
class VeduvezVehicleContactSink {
 public:
  virtual ~VeduvezVehicleContactSink() = default;
  /// One new contact of a vehicle piece: the fastest-approaching point, the summed normal impulse,
  /// the approach speed (>= 0) and the physics clock. True when it turned into damage.
  virtual bool ReportContact(VeduvezPart& part, const engine::Collider* other, engine::Vec2 point, float impulse,
                             float approachSpeed, float now) = 0;
};
