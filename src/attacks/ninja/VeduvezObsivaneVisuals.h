#pragma once
// Everything the gaze-ignition attack shows: the glowing eye, the turning seal
// behind the head with its crimson aura, the two focus seals closing on the
// target and the trembling sight line while the fighter gathers its gaze;
// shock pulses with ember bursts at the leap, the landing and the cast; and
// black flames fixed on an ignited piece for as long as it burns. A plain
// object owned by the attack, with fixed rings and a hashed counter in place
// of a random generator.
#include <array>
#include <memory>
#include <string>
#include <vector>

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
class VeduvezPart;

/// The gaze-ignition effect object; world units, seconds of scaled game time, degrees.
class VeduvezObsivaneVisuals {
 public:
  static constexpr int FlameFrames = 8, FlameLimit = 4, Tongues = 5, EmberLimit = 192, PulseLimit = 6,
                       SightNodes = 20, RibbonNodes = 36;
  static constexpr engine::Color Blood{0.72f, 0.015f, 0.09f, 1}, EmberRed{0.48f, 0.008f, 0.075f, 1},
      Violet{0.12f, 0.015f, 0.19f, 1};

  struct Flame {
    std::array<engine::Ref<engine::SpriteRenderer>, Tongues> Renderers;
    engine::Ref<engine::LineRenderer> RibbonGlow, RibbonCore;
    engine::Ref<VeduvezPart> Part;
    engine::Vec2 Local;
    float Age = 0, Life = 0, Seed = 0, EmitClock = 0;
    bool Active = false;
  };
  struct Ember {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity;
    engine::Color Tint;
    float Age = 0, Life = 0, Size = 0, Rotation = 0, Spin = 0, Seed = 0;
    bool Active = false, Soft = false;
  };
  struct Pulse {
    engine::Ref<engine::SpriteRenderer> Ring, Flare;
    engine::Vec2 Point;
    float Age = 0, Life = 0, Size = 0, Angle = 0;
    bool Active = false;
  };

  /// This effect's shares of the twelve sprites, painted once for every gaze fighter.
  struct Art {
    Art();
    ~Art();
    std::shared_ptr<engine::Sprite> glow, ring, shard, seal;
    std::array<std::shared_ptr<engine::Sprite>, FlameFrames> flames;
    static std::vector<engine::Color32> GlowPixels();
    static std::vector<engine::Color32> RingPixels();
    static std::vector<engine::Color32> ShardPixels();
    static std::vector<engine::Color32> SealPixels();
    static std::vector<engine::Color32> FlamePixels(int frame);  ///< 48 x 64
    static float Tomoe(float u, float v, float angle);
  };
  /// Art's pictures: glow, ring, shard, seal, then the flame frames.
  static std::vector<attack_fx::ArtPiece> ArtPieces();

  explicit VeduvezObsivaneVisuals(engine::SpriteRenderer* reference);
  ~VeduvezObsivaneVisuals();
  VeduvezObsivaneVisuals(const VeduvezObsivaneVisuals&) = delete;
  VeduvezObsivaneVisuals& operator=(const VeduvezObsivaneVisuals&) = delete;

  void Prepare();
  void BeginFocus();
  void ShowFocus(engine::Vec2 eyePoint, engine::Vec2 backPoint, engine::Vec2 targetPoint, float strength);
  void HideFocus();
  void Leap(engine::Vec2 point, float facing);
  void Land(engine::Vec2 point, float facing);
  void CastBurst(engine::Vec2 point, engine::Vec2 direction);
  void Impact(engine::Vec2 point, engine::Vec2 direction, float strength);
  void Ignite(VeduvezPart* part, engine::Vec2 point, engine::Vec2 direction, float seconds);
  void Tick(float dt);
  void Clear();
  void Release();

  // Read by tests.
  bool Built() const { return root_.Get() != nullptr; }
  bool Focusing() const { return focusing_; }
  int Generation() const { return generation_; }
  int EmberCursor() const { return embers_.Cursor(); }
  int PulseCursor() const { return pulses_.Cursor(); }
  int ActiveEmbers() const;
  int ActiveFlames() const;
  const Flame* FlameAt(int i) const { return flames_.Find(i); }
  const Ember* EmberAt(int i) const { return embers_.Find(i); }
  const Pulse* PulseAt(int i) const { return pulses_.Find(i); }
  engine::LineRenderer* Sight() const { return sight_.Get(); }
  engine::SpriteRenderer* Seal() const { return truvenne_.Get(); }
  engine::SceneObject* Root() const { return root_.Get(); }
  const std::array<engine::Vec3, SightNodes>& SightPoints() const { return sightPoints_; }

 private:
  float Next();
  engine::Vec2 ScatterNext();
  engine::SpriteRenderer* MakeFront(const char* name, const std::shared_ptr<engine::Sprite>& sprite, int k);
  engine::LineRenderer* MakeLine(const char* name, int nodes, int order);
  engine::SpriteRenderer* MakeSprite(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite, int order);
  void EmitEmber(engine::Vec2 point, engine::Vec2 velocity, float size, float life, bool soft, engine::Color tint);
  void DrawEmber(Ember& e, float dt);
  void DrawPulse(Pulse& p);
  void DrawFocus();
  void DrawFlame(Flame& f, float dt);
  void DrawFireRibbon(Flame& f, engine::Vec2 p, float alpha);
  void HideFlame(Flame& f);
  bool StillBurning(const Flame& f) const;

  engine::Ref<engine::SpriteRenderer> reference_;
  std::unique_ptr<Art> art_;
  VeduvezSpritePool<Flame> flames_{FlameLimit};
  VeduvezSpritePool<Ember> embers_{EmberLimit};
  VeduvezSpritePool<Pulse> pulses_{PulseLimit};
  std::array<engine::Vec3, SightNodes> sightPoints_{};
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{};
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> material_;
  engine::Ref<engine::SpriteRenderer> eyeCore_, eyeHalo_, targetOuter_, targetInner_, targetCore_, truvenne_,
      truvenneHalo_;
  engine::Ref<engine::LineRenderer> sight_;
  engine::Vec2 eye_, back_, aim_;
  float charge_ = 0, focusEmissionClock_ = 0, clock_ = 0;
  bool focusing_ = false;
  int generation_ = 0;
};
