#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezPart;

/// The answer of a pick: the piece under a point, its owner and the piece's nearest point (world units).
struct VeduvezPick {
  engine::Ref<VeduvezBody> Body;
  engine::Ref<VeduvezPart> Part;
  engine::Vec2 Point;
};
