#pragma once
// What the props and explosives ask of subsystems above them (the vehicle
// damage model, the war's path navigation). Each is a slot or an event on one
// component of the world's object; the subsystem fills its slots and listens to
// the events when it is installed. An empty slot means "not there": no vehicle
// pressure.
#include <functional>

#include "common/VeduvezEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezObjectWorld;

/// Upward slots of the props; on the world's object.
class VeduvezPropHooks : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezPropHooks"; }
  /// The hooks of a world, or none before the props are installed.
  static VeduvezPropHooks* Of(const VeduvezObjectWorld& world);

  /// A blast measures one vehicle's modules; the returned action delivers the pressure later (empty: none).
  std::function<std::function<void()>(VeduvezBody& vehicle, VeduvezBody* source, engine::Vec2 center, float radius,
                                      float dose, engine::Vec2 direction)>
      CapturePressure;
  /// A fire field's tick presses a vehicle lightly (module 0, dose 3).
  std::function<void(VeduvezBody& vehicle, engine::Vec2 point, float dose)> BurnVehicle;
  /// The standing surfaces changed (a prop broke, was fixed or freed).
  VeduvezEvent<> SurfacesChanged;
};
