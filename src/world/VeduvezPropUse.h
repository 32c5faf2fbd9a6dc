#pragma once
// What the gesture input asks of the usable props and explosives: taps, hints,
// drags and feeding. The props fill these slots when they are installed on the
// world; an empty slot answers "nothing to do".
#include <functional>
#include <string>

#include "engine/core/Math.h"

class VeduvezBody;

struct VeduvezPropUse {
  std::function<bool(VeduvezBody& item)> CanActivate;
  std::function<std::string(VeduvezBody& item, std::function<void(const std::string&)> completed)> Activate;
  std::function<std::string(VeduvezBody& explosive)> ActivateExplosive;
  std::function<void(VeduvezBody& body)> PrepareForDrag;
  std::function<std::string(VeduvezBody& body)> Hint;
  std::function<bool(VeduvezBody& food, engine::Vec2 pointer)> TryFeed;
  std::function<bool(int row)> IsFood;
};
