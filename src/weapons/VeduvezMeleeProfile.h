#pragma once
// The fifteen hand-held melee items, one immutable row each: grips, handle and
// head rectangles on the sprite, blow kind and special effect, damage, push,
// stagger and the war AI's swing duration.
#include <optional>
#include <string>
#include <vector>

#include "body/VeduvezInjuryKind.h"
#include "engine/core/Math.h"

/// A melee item's row; rectangles (x, y, width, height) and points in sprite pixels, row 0 at the bottom.
class VeduvezMeleeProfile {
 public:
  enum class Effect { None = 0, Saw = 1, Flame = 2, Frost = 3, Chain = 4, FrostBlade = 5 };

  std::string Id;
  engine::Vec2 Grip;
  std::optional<engine::Vec2> Support;
  engine::Rect Handle;
  engine::Rect Head;
  VeduvezInjuryKind Kind = VeduvezInjuryKind::Blunt;
  Effect Special = Effect::None;
  float Damage = 0;
  float SpeedThreshold = 0;  ///< slowest counting blow, units per second
  float Interval = 0;        ///< seconds a target is safe from a second blow
  float Impulse = 0;
  float Stagger = 0;
  float SwingDuration = 1;

  VeduvezMeleeProfile(std::string id, engine::Vec2 grip, engine::Rect handle, engine::Rect head, VeduvezInjuryKind kind,
                      float damage, float impulse, float stagger, float swingDuration,
                      std::optional<engine::Vec2> support, Effect special);

  bool Continuous() const { return Special != Effect::None && Special != Effect::FrostBlade; }
  bool RepeatingSaw() const { return Special == Effect::Saw || Special == Effect::Chain; }
  bool HasFrost() const { return Special == Effect::Frost || Special == Effect::FrostBlade; }

  /// The row of an id, or none.
  static const VeduvezMeleeProfile* For(const std::string& id);
  static const std::vector<VeduvezMeleeProfile>& Table();
  /// The kind of a blow landing at a head pixel while the blade moves with motion (unmirrored sprite frame).
  VeduvezInjuryKind KindAt(engine::Vec2 pixel, engine::Vec2 motion) const;
};
