#pragma once
// The holographic chamber that plays over a cloning machine while it clones:
// brackets, rings, a scan line, a double helix, inward-spiralling particles and
// a progress ring, then a release burst. One procedural mesh of translucent
// vertex-coloured quads, rebuilt after every frame's updates so that it sits on
// the machine's final pose. Drawing units are pixels of the machine's sprite,
// with the origin at texture pixel (108, 145).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/VeduvezBody.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Mesh;
class Material;
class MeshRenderer;
}  // namespace engine

/// Component on a cloning machine's primary piece; seconds of scaled game time.
class VeduvezCloningEffect : public engine::Component {
 public:
  /// The moment the spawn callback is called, seconds after Begin.
  static constexpr float ReleaseTime = 2.4f;
  /// The end of the effect, seconds after Begin.
  static constexpr float Duration = 3.6f;

  static constexpr engine::Color Cyan{0.12f, 0.87f, 1, 1};
  static constexpr engine::Color Violet{0.62f, 0.35f, 1, 1};
  static constexpr engine::Color Ice{0.8f, 1, 1, 1};

  /// Answers true when the clones exist (the release burst then plays), false to end at once.
  using SpawnCallback = std::function<bool()>;
  /// Whether the machine's item behaviour is still usable (used up, broken); empty checks nothing more.
  using IntactCheck = std::function<bool()>;

  const char* TypeName() const override { return "VeduvezCloningEffect"; }

  /// Starts (or restarts) the effect over the machine and draws its first frame.
  /// `spawn` is called at most once, in the after-update pass of the first frame
  /// whose game time reaches ReleaseTime, unless the effect stopped before.
  /// `intact` is read every frame; the effect stops when it answers false.
  void Begin(VeduvezBody* machine, SpawnCallback spawn, IntactCheck intact = {});
  /// True from Begin until the effect stops.
  bool IsPlaying() const { return playing_; }
  /// Stops and destroys the visual, the mesh and the material. Safe twice.
  void ReleaseResources();

  /// Seconds of game time since Begin (ReleaseTime exactly on the release frame).
  float Age() const { return age_; }
  bool Released() const { return released_; }
  /// The carrier of the mesh, or null before the first Begin and after release.
  engine::SceneObject* Visual() const { return visual_.Get(); }
  const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh_; }
  const std::shared_ptr<engine::Material>& GetMaterial() const { return material_; }
  /// This frame's geometry, in drawing units.
  const std::vector<engine::Vec3>& Vertices() const { return vertices_; }
  const std::vector<engine::Color32>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Triangles() const { return triangles_; }

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Stop();
  bool Prepare();
  bool MachineUsable() const;
  void Draw();
  void DrawFrame(float strength, float progress);
  void DrawRings(float strength, float progress);
  void DrawScan(float strength);
  void DrawHelix(float strength);
  void DrawParticles(float strength, float progress);
  void DrawRelease();

  void Glow(engine::Vec2 centre, engine::Vec2 radii, engine::Color tint, float alpha);
  void Box(engine::Vec2 centre, engine::Vec2 size, engine::Color tint, float alpha);
  void Arc(engine::Vec2 centre, engine::Vec2 radii, float startDegrees, float sweepDegrees, int steps, float width,
           engine::Color tint, float alpha);
  void Beam(engine::Vec2 from, engine::Vec2 to, float width, engine::Color tint, float alpha);
  void Line(engine::Vec2 from, engine::Vec2 to, float width, engine::Color tint, float alpha);
  void Quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Color tint, float alpha);

  std::vector<engine::Vec3> vertices_;
  std::vector<engine::Color32> colors_;
  std::vector<uint32_t> triangles_;
  engine::Ref<VeduvezBody> owner_;
  SpawnCallback materialize_;
  IntactCheck intact_;
  engine::Ref<engine::SceneObject> visual_;
  std::shared_ptr<engine::Mesh> mesh_;
  std::shared_ptr<engine::Material> material_;
  engine::Ref<engine::MeshRenderer> display_;
  float age_ = 0;
  bool released_ = false;
  bool playing_ = false;
  uint32_t run_ = 0;  // counts runs, so a callback that restarts the effect is noticed
};
