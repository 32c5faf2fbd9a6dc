#pragma once
// The weather staff Ystrel holds up during the storm attack: a short blue rod
// with gold bands and two glassy knobs that swings into the hand pointing at
// the cloud, with a pulsing, flickering light and a four-point sparkle at its
// upper knob. It reports that knob (the tip), where the hand lightning glows.
// A plain object owned by the attack, floating free of the fighter under its
// own sorting group two orders above the fighter's (above the cloud).
#include <memory>
#include <vector>

#include "attacks/pirate/VeduvezFloatingEffect.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VeduvezPyrrhelVisuals {
 public:
  static constexpr int Side = 96;
  static constexpr float AppearSeconds = 0.14f, DismissSeconds = 0.12f, Length = 0.8f;
  static const engine::Color Rod, Edge, Knob, Band, Azure, Ice;

  /// The person's root object (its sorting group is followed) and the renderer whose layer the staff takes.
  VeduvezPyrrhelVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference);
  ~VeduvezPyrrhelVisuals();

  /// Held at `at`, pointing along `axis` (a tiny axis keeps the last direction); returns the tip.
  engine::Vec2 Show(engine::Vec2 at, engine::Vec2 axis, float power);
  engine::Vec2 Tip() const;
  /// Shrinks away over 0.12 s (at once when hidden).
  void Hide();
  void Tick(float dt);
  /// Hidden at once, without a shrink.
  void Clear();
  void Release();

  // Read by tests.
  bool Prepared() const { return frame_.Built(); }
  bool Visible() const { return visible_; }
  bool Shrinking() const { return dismissLeft_ >= 0; }
  float AppearScale() const;
  engine::Vec2 Direction() const { return direction_; }
  engine::SpriteRenderer* RodRenderer() const { return rod_.Get(); }
  engine::SpriteRenderer* Halo() const { return halo_.Get(); }
  engine::SpriteRenderer* Charge() const { return glow_.Get(); }
  engine::SpriteRenderer* Sparkle() const { return star_.Get(); }
  engine::SortingGroup* Sorting() const { return frame_.Sorting(); }

  /// The painted sprites: 0 the staff, 1 the glow, 2 the sparkle (96 x 96, row 0 at the bottom).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures: the staff, the glow and the sparkle.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

 private:
  void Prepare();
  void DrawStaff(float scale);

  VeduvezFloatingEffect frame_;
  std::shared_ptr<engine::Sprite> staffSprite_, glowSprite_, starSprite_;
  engine::Ref<engine::SpriteRenderer> rod_, halo_, glow_, star_;
  engine::Vec2 grip_{}, direction_{0, 1};
  float clock_ = 0, charge_ = 0, appear_ = 0, dismissLeft_ = -1;
  bool visible_ = false;
};
