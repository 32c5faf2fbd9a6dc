#pragma once
// The white exhaust of jet-driven things (the leaping supercar, the foot glider):
// puffs leave fixed nozzles, fly out against the owner's up direction with part
// of its motion, grow, turn, fade and rise; a puff that meets a surface splits
// into two flat puffs sliding along it. Two fixed rings of pooled sprites (192
// jet puffs, 192 surface puffs). A plain object owned by its creator: Begin when
// the jets light, Step once per frame, Clear when disabled, Dispose at the end.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "effects/VeduvezSpritePool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class VeduvezBody;
class VeduvezVehicle;

class VeduvezJetSmoke {
 public:
  static constexpr int JetCapacity = 192, SurfaceCapacity = 192;

  /// One pooled puff; the renderer shown means alive. World units, seconds, degrees.
  struct Puff {
    engine::Ref<engine::SpriteRenderer> Renderer;
    engine::Vec2 Position{}, Velocity{}, SurfaceNormal{};
    float Age = 0, Life = 0, Size = 0, Opacity = 0, Rotation = 0, Power = 0;
    bool OnSurface = false;
  };

  /// Nozzles of the white supercar (far side first), from its profile.
  explicit VeduvezJetSmoke(const VeduvezVehicle& vehicle);
  /// Any other owner: nozzles in the owner's primary-piece local units (the first `farNozzles` drawn
  /// behind and smaller), and who rides or drives it (may answer null).
  VeduvezJetSmoke(VeduvezBody* owner, std::vector<engine::Vec2> nozzles, int farNozzles,
                  std::function<VeduvezBody*()> passenger);
  ~VeduvezJetSmoke();
  VeduvezJetSmoke(const VeduvezJetSmoke&) = delete;
  VeduvezJetSmoke& operator=(const VeduvezJetSmoke&) = delete;

  /// Builds the art once and emits one round at power 1.
  void Begin();
  /// Ages, moves and draws the puffs, then emits this frame's rounds (power 0: none).
  void Step(float dt, float power);
  /// Hides every puff; emission starts again from nothing.
  void Clear();
  /// Clear, then releases the puff objects and the art; a later Begin builds them again.
  void Dispose();

  /// A new 24 x 24 puff sprite (four round lobes, 24 pixels per unit) named `label`.
  static std::shared_ptr<engine::Sprite> CreatePuffSprite(const std::string& label);
  /// The puff sprite's pixels, row 0 at the bottom.
  static std::vector<Pixel> PaintPuff();

  // ---- read-outs ----
  const std::vector<engine::Vec2>& Nozzles() const { return nozzles_; }
  /// Jet puffs first, then the surface puffs.
  const Puff& PuffAt(int slot) const { return slot < JetCapacity ? jets_[slot] : surfaces_[slot - JetCapacity]; }
  int LiveCount(bool surface) const;
  bool Built() const { return root_.Get() != nullptr; }
  static bool Alive(const Puff& p);

 private:
  VeduvezBody* Owner() const { return owner_.Get(); }
  void EnsureArt();
  void EmitRound(float power);
  bool TraceSurface(engine::Vec2 origin, engine::Vec2 motion, float padding, engine::RaycastHit& best);
  void SpreadOnSurface(const Puff& jet, int jetOrder, const engine::RaycastHit& hit);
  void Draw(Puff& p);
  Puff& At(int slot) { return slot < JetCapacity ? jets_[slot] : surfaces_[slot - JetCapacity]; }
  float NextNoise();

  VeduvezSpritePool<Puff> jets_{JetCapacity}, surfaces_{SurfaceCapacity};
  std::vector<engine::RaycastHit> hits_ = std::vector<engine::RaycastHit>(32);
  engine::Ref<VeduvezBody> owner_;
  std::function<VeduvezBody*()> passenger_;
  std::vector<engine::Vec2> nozzles_;
  int farNozzles_ = 0;
  engine::Ref<engine::SceneObject> root_;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  float emission_ = 0;
  uint32_t sequence_ = 0;
};
