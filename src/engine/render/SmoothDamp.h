#pragma once
// A critically damped spring toward a target that never overshoots it, for
// followers that should settle smoothly (cameras, dials, UI).
#include "engine/core/Math.h"

namespace engine {

/// Moves current toward target; velocity is kept by the caller between calls.
/// smoothTime is about the time to reach the target (at least 0.0001 s),
/// maxSpeed caps the speed, deltaTime is the step. Non-finite input returns current.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
/// The same per axis of a 2D point, with the speed cap on the vector's length.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed = 1e30f);

}  // namespace engine
