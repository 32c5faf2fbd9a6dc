#pragma once
// The thunder cloud of Ystrel's weather attack: a layered grey-blue cloud that
// pops in over the target, breathes and jitters, glows from inside as its
// charge builds and before each expected bolt, flashes at a bolt, rains thin
// streaks, and leaves a short light pillar with a scorch where a bolt lands.
// The bolts themselves are the lightning effects' strokes. A plain object owned
// by the attack; it floats free of the fighter under its own sorting group one
// order above the fighter's. Rain (24) and ground flashes (5) live in rings.
#include <array>
#include <memory>
#include <vector>

#include "attacks/pirate/VeduvezFloatingEffect.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VeduvezStormCloudVisuals {
 public:
  static constexpr int Side = 96, StreakCount = 24, GroundCount = 5;
  static constexpr float DismissSeconds = 0.45f, FlashSeconds = 0.16f, AppearSeconds = 0.32f;
  static const engine::Color Body, Rim, Glow, Interior, Pillar;

  struct Streak {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity;
    float Age = 0, Life = 0;
    bool Active = false;
  };
  struct Ground {
    engine::Ref<engine::SpriteRenderer> Pillar, Core;
    engine::Vec2 Point;
    float Age = 0, Life = 0;
    bool Active = false;
  };

  /// The person's root object (its sorting group is followed) and the renderer whose layer the cloud takes.
  VeduvezStormCloudVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference);
  ~VeduvezStormCloudVisuals();

  void Show(engine::Vec2 at, float power);
  void SetStriking(float interval);
  void OnBolt() { cycle_ = 0; }
  void Flash() { flashLeft_ = FlashSeconds; }
  void GroundFlash(engine::Vec2 at);
  void Dismiss();
  void Tick(float dt);
  void Hide();
  void Clear() { Hide(); }
  void Release();

  // Read by tests and the attack.
  bool Prepared() const { return frame_.Built(); }
  bool Visible() const { return visible_; }
  bool Striking() const { return striking_; }
  bool Dismissing() const { return dismissLeft_ >= 0; }
  engine::Vec2 Point() const { return point_; }
  float Fade() const;
  float AppearScale() const;
  float FlashStrength() const;
  float InteriorGlow() const;
  int StreakCursor() const { return streaks_.Cursor(); }
  int GroundCursor() const { return grounds_.Cursor(); }
  int ActiveStreaks() const;
  int ActiveGrounds() const;
  const Ground* GroundAt(int i) const { return grounds_.Find(i); }
  engine::SpriteRenderer* Back() const { return back_.Get(); }
  engine::SpriteRenderer* Belly() const { return belly_.Get(); }
  engine::SpriteRenderer* Mass() const { return mass_.Get(); }
  engine::SpriteRenderer* InteriorLayer() const { return interior_.Get(); }
  engine::SpriteRenderer* FlashLayer() const { return flash_.Get(); }
  engine::SortingGroup* Sorting() const { return frame_.Sorting(); }

  /// The painted sprites: 0 the cloud, 1 the glow (96 x 96, row 0 at the bottom).
  static std::vector<engine::Color32> Paint(int kind);
  /// The shared pictures: the cloud and the glow.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

 private:
  void Prepare();
  void DrawCloud();
  void TickAmbient(float dt);
  void TickRain(float dt);
  void DrawStreak(Streak& s, float fade);
  void DrawGround(Ground& g);
  void HideStreak(Streak& s);
  void HideGround(Ground& g);

  VeduvezFloatingEffect frame_;
  VeduvezSpritePool<Streak> streaks_{StreakCount};
  VeduvezSpritePool<Ground> grounds_{GroundCount};
  std::shared_ptr<engine::Sprite> cloudSprite_, glowSprite_;
  engine::Ref<engine::SpriteRenderer> back_, belly_, mass_, interior_, flash_;
  engine::Vec2 point_{};
  float clock_ = 0, charge_ = 0, appear_ = 0, flashLeft_ = 0, rainClock_ = 0, dismissLeft_ = -1, ambientGap_ = 0,
        flickerLeft_ = 0, cycle_ = 0, cadence_ = 0;
  int sequence_ = 0;
  bool visible_ = false, striking_ = false;
};
