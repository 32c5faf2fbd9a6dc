#pragma once
// The reinforced palm's effects: glowing reinforced arms laid over both arms,
// a large hoof at each palm with a pulsing aura, shrinking gathering rings
// while charging, a ribbon swirling round each palm (trailing it in flight),
// take-off dust, pale pink petals streaming from the palms, pink after-images
// of the whole body in flight, and the impact burst (a five-petalled blossom,
// a cloven-hoof imprint, a shock ring, an echo ring, a star flash and a spray
// of petals and sparks). Eight 96 x 96 sprites painted once and shared; a
// plain object owned by the attack, its objects under one root that follows
// the fighter, made on first use and destroyed by Release.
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
class VeduvezBody;
class VeduvezCharacterLayout;

class VeduvezPlimmetVisuals {
 public:
  enum class Art { Arm = 0, Hoof = 1, Glow = 2, Ring = 3, Flower = 4, Petal = 5, Spark = 6, Flash = 7 };
  static constexpr int ArtCount = 8, MoteCount = 64, GhostCount = 3, RibbonNodes = 12, Side = 96;

  struct Mote {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Point, Velocity, Size;
    engine::Color Tint;
    float Age = 0, Life = 0, Rotation = 0, Spin = 0, Gravity = 0;
    bool Active = false;
  };
  struct Ghost {
    std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
    float Age = 0;
    bool Active = false;
  };

  VeduvezPlimmetVisuals(VeduvezBody* owner, std::shared_ptr<const VeduvezCharacterLayout> layout);
  ~VeduvezPlimmetVisuals();

  void Show(float charge, engine::Vec2 axis, bool gathering, bool moving);
  void Hide();
  void Launch(engine::Vec2 ground, engine::Vec2 axis);
  void Impact(engine::Vec2 point, engine::Vec2 axis, bool person);
  void Tick(float dt);
  void Clear();
  void Release();

  /// The painted sprite of an art, 96 x 96, row 0 at the bottom.
  static std::vector<engine::Color32> Paint(Art art);
  /// The shared pictures, in the order of Art.
  static std::vector<attack_fx::ArtPiece> ArtPieces();
  static const char* Name(Art art);

  // Read by tests.
  bool Prepared() const { return root_.Get() != nullptr; }
  bool Showing() const { return showing_; }
  bool ImpactActive() const { return impactActive_; }
  int ActiveMotes() const;
  int ActiveGhosts() const;
  int MoteCursor() const { return motes_.Cursor(); }
  int GhostCursor() const { return ghosts_.Cursor(); }
  const Mote* FindMote(int slot) const { return motes_.Find(slot); }
  engine::SpriteRenderer* ArmRenderer(int k) const { return arms_[static_cast<size_t>(k)].Get(); }
  engine::SpriteRenderer* HoofRenderer(int i) const { return hooves_[static_cast<size_t>(i)].Get(); }
  engine::SpriteRenderer* HaloRenderer(int i) const { return halos_[static_cast<size_t>(i)].Get(); }
  engine::SpriteRenderer* GatherRing(int i) const { return gatherRings_[static_cast<size_t>(i)].Get(); }
  engine::LineRenderer* Ribbon(int i) const { return ribbons_[static_cast<size_t>(i)].Get(); }
  engine::SpriteRenderer* Flower() const { return flower_.Get(); }
  engine::SpriteRenderer* Imprint() const { return imprint_.Get(); }
  engine::SpriteRenderer* ShockRing() const { return shockRing_.Get(); }

 private:
  void Prepare();
  engine::Ref<engine::SpriteRenderer> MakeRenderer(const std::string& name, Art art, int order) const;
  int PieceOrder(int index) const;
  engine::SceneObject* PieceObject(int index) const;
  engine::SpriteRenderer* Reference() const;
  engine::Vec2 JointPoint(int index) const;
  engine::Vec2 PalmPoint(int index) const;
  void ShowArm(engine::SpriteRenderer* renderer, engine::Vec2 from, engine::Vec2 to, float width, float alpha);
  void ShowRibbon(int i, engine::Vec2 palm);
  void Emit(engine::Vec2 point, engine::Vec2 velocity, Art art, engine::Color tint, engine::Vec2 size, float life,
            float gravity);
  void CaptureGhost();
  void TickImpact(float dt);
  void HideImpact();
  float Random(float from, float to);

  engine::Ref<VeduvezBody> owner_;
  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::array<std::shared_ptr<engine::Sprite>, ArtCount> sprites_{};
  std::array<engine::Ref<engine::SpriteRenderer>, 4> arms_{};
  std::array<engine::Ref<engine::SpriteRenderer>, 2> hooves_{}, halos_{}, gatherRings_{};
  std::array<engine::Ref<engine::LineRenderer>, 2> ribbons_{};
  std::array<engine::Vec3, RibbonNodes> ribbonPoints_{};
  VeduvezSpritePool<Mote> motes_{MoteCount};
  VeduvezSpritePool<Ghost> ghosts_{GhostCount};
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Material> lineMaterial_;
  engine::Ref<engine::SpriteRenderer> flower_, imprint_, shockRing_, echoRing_, flash_;
  engine::Vec2 direction_{1, 0}, nearPoint_{}, farPoint_{};
  float clock_ = 0, emissionAge_ = 0, ghostAge_ = 0, impactAge_ = 0, strength_ = 0;
  bool showing_ = false, charging_ = false, travelling_ = false, impactActive_ = false, personImpact_ = false;
  int generation_ = 0;
};
