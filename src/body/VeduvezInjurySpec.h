#pragma once
// The value record every weapon, blast, attack and contact hands to the vitals.
#include "common/VeduvezBattleFaction.h"
#include "body/VeduvezInjuryKind.h"
#include "engine/core/Math.h"

/// One blow: raw damage, where (world units) and which way it travels, plus painting and edge details.
struct VeduvezInjurySpec {
  VeduvezInjuryKind Kind = VeduvezInjuryKind::Puncture;
  float Amount = 0;              ///< raw damage before any scaling
  engine::Vec2 Point;            ///< world point of the hit
  engine::Vec2 Direction;        ///< world direction the blow travels (any length)
  float Strength = 0;            ///< weight of the stroke and the spray
  float SurfaceDose = 0;         ///< stroke and spray dose; <= 0 falls back to the amount
  float PassageDistance = 0;     ///< channel length of a projectile through the piece, world units
  bool Projectile = false;
  bool SpecialAttack = false;
  VeduvezBattleFaction Faction;  ///< default: no side
  bool Edged = false;            ///< a blade edge touches the piece
  float EdgeSpan = 0;            ///< width of the blade's contact, world units
  float EdgeDepth = 0;           ///< how far the blade travelled into the piece, world units
  engine::Vec2 EdgeLocalPoint;   ///< blade contact in the piece's local frame

  VeduvezInjurySpec() = default;
  VeduvezInjurySpec(VeduvezInjuryKind kind, float amount, engine::Vec2 point, engine::Vec2 direction, float strength)
      : Kind(kind), Amount(amount), Point(point), Direction(direction), Strength(strength) {}
};
