#pragma once
// Everything the stretching punch shows: air spiralling into the fist and a
// warm glow while the fighter crouches and rises, streaks behind the swinging
// hand, then the drawn rubbery arm (four layered ribbons from the elbow to the
// wrist) with its fist, two wind coils and a pressure front while the fist
// flies, ghost fists and streaks trailing it, and the launch and impact
// bursts. A plain object owned by the attack; every short-lived sprite comes
// from one ring of 64 echoes.
#include <array>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace attack_fx {
struct ArtPiece;
}  // namespace attack_fx
namespace engine {
class LineRenderer;
class Material;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// The stretching punch's effect object; world units, seconds of scaled game time, degrees.
class VeduvezRubberPunchVisuals {
 public:
  static constexpr int Nodes = 32, EchoCount = 64;
  static constexpr engine::Color Ink{0.16f, 0.24f, 0.28f, 1}, SkinShade{0.7f, 0.49f, 0.35f, 1},
      Skin{0.94f, 0.77f, 0.57f, 1}, SkinLight{1, 0.9f, 0.75f, 1}, Wind{0.77f, 0.95f, 1, 1}, Gold{1, 0.79f, 0.36f, 1};
  /// The five painted pictures.
  enum class Art { Fist = 0, Ring = 1, Glow = 2, Streak = 3, Star = 4 };
  static constexpr int FistWidth = 48, FistHeight = 40, EffectSize = 96;

  /// One short-lived sprite of the ring.
  struct Echo {
    engine::Ref<engine::SpriteRenderer> Renderer;
    Art Sprite = Art::Glow;
    engine::Vec2 Point, Velocity, StartSize, EndSize;
    engine::Color Tint;
    float Age = 0, Life = 0, Angle = 0, Delay = 0;
    bool Active = false;
  };

  /// The fist, 48 x 40, row 0 at the bottom.
  static std::vector<Pixel> FistPixels();
  /// Ring (1), glow (2), streak (3) or star (4), 96 x 96, white with the shape in alpha.
  static std::vector<Pixel> EffectPixels(Art kind);
  /// The shared effect pictures, in the order of their kinds after the fist.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  VeduvezRubberPunchVisuals(engine::SceneObject* owner, engine::SpriteRenderer* reference);
  ~VeduvezRubberPunchVisuals();
  VeduvezRubberPunchVisuals(const VeduvezRubberPunchVisuals&) = delete;
  VeduvezRubberPunchVisuals& operator=(const VeduvezRubberPunchVisuals&) = delete;

  void ShowCharge(engine::Vec2 point, engine::Vec2 direction, float strength);
  void ShowSwing(engine::Vec2 point, float dt);
  void Launch(engine::Vec2 point, engine::Vec2 direction);
  void ShowArm(engine::Vec2 source, engine::Vec2 point, engine::Vec2 direction, bool movingOut, float returnProgress);
  void Impact(engine::Vec2 point, engine::Vec2 direction);
  void Tick(float dt);
  void HideCharge();
  void HideArm();
  void Clear();
  void Release();

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  bool Charging() const { return charging_; }
  bool ShowingArm() const { return showingArm_; }
  int EchoCursor() const { return echoes_.Cursor(); }
  int ActiveEchoes() const;
  const Echo* EchoAt(int slot) const { return echoes_.Find(slot); }
  engine::SceneObject* Root() const { return root_.Get(); }
  engine::SceneObject* ArmRoot() const { return armRoot_.Get(); }
  engine::SpriteRenderer* Fist() const { return fistRenderer_.Get(); }
  engine::SpriteRenderer* PressureFront() const { return pressureRing_.Get(); }
  engine::SpriteRenderer* ChargeGlow() const { return chargeGlow_.Get(); }
  engine::LineRenderer* Ribbon(int k) const { return arm_[static_cast<size_t>(k)].Get(); }
  engine::LineRenderer* Coil(int c) const { return coils_[static_cast<size_t>(c)].Get(); }
  engine::LineRenderer* GatheringAir(int i) const { return chargeArcs_[static_cast<size_t>(i)].Get(); }
  const std::shared_ptr<engine::Sprite>& SpriteOf(Art kind) const { return sprites_[static_cast<size_t>(kind)]; }

 private:
  void Prepare();
  void Emit(Art sprite, engine::Vec2 point, engine::Vec2 velocity, engine::Vec2 startSize, engine::Vec2 endSize,
            engine::Color tint, float life, float angle, float delay);
  void DrawCharge(float dt);
  void DrawArm(float dt);
  void AgeEchoes(float dt);
  void SetLine(engine::LineRenderer* line, float startWidth, float endWidth, engine::Color tint);
  int SortingLayer() const;

  engine::Ref<engine::SceneObject> owner_;
  engine::Ref<engine::SpriteRenderer> reference_;
  engine::Ref<engine::SceneObject> root_, armRoot_;
  std::shared_ptr<engine::Material> lineMaterial_;
  std::array<std::shared_ptr<engine::Sprite>, 5> sprites_;
  engine::Ref<engine::SpriteRenderer> fistRenderer_, chargeGlow_, pressureRing_;
  std::array<engine::Ref<engine::LineRenderer>, 4> arm_;
  std::array<engine::Ref<engine::LineRenderer>, 2> coils_;
  std::array<engine::Ref<engine::LineRenderer>, 3> chargeArcs_;
  VeduvezSpritePool<Echo> echoes_{EchoCount};
  std::array<engine::Vec3, Nodes> points_{};

  engine::Vec2 chargePoint_, chargeAxis_{1, 0};
  float charge_ = 0;
  bool charging_ = false;
  engine::Vec2 elbow_, fist_, axis_{1, 0};
  float retract_ = 0;
  bool extending_ = false, showingArm_ = false;
  engine::Vec2 previousFist_;
  bool previousFistValid_ = false;
  float ghostAge_ = 0, emissionAge_ = 0, clock_ = 0;
  int sequence_ = 0;
};
