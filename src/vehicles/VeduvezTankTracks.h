#pragma once
// The heavy tank's running gear: two track belts of 64 link quads each (a far
// belt behind the hull, a near belt in front of it) that run round the loop at
// the road wheels' rim speed, two drive sprockets that turn with them and a
// dark backing band behind each belt. Drawing and ray geometry only: the belts
// have no bodies. The belt advances each physics step and is drawn one step
// behind after each frame.
//
// What damage may do to it: HitAt(point, damage) wears the nearest link (the
// track breaks once a link has taken LinkReserve); BreakAt(point) breaks it at
// once. A broken track stops, its backings vanish and its links fly off as
// short-lived debris, outward from the break; later hits throw more off at
// once. Trace and TryPressurePoint find the links still attached; SetDamage
// darkens belts and sprockets. World units; the loop is in the tank's design
// units (4 sheet pixels, 10 per world unit).
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class VeduvezVehicle;

/// The heavy tank's two track belts on the tank body's root object.
class VeduvezTankTracks : public engine::Component {
 public:
  static constexpr int Links = 64, Belts = 2;
  /// Damage a link takes before the track breaks; seconds a thrown link flies.
  static constexpr float LinkReserve = 18, DebrisLifetime = 1.35f;

  /// The flight of one thrown link (world point and velocity, degrees).
  struct LinkDebris {
    bool Detached = false;
    float Age = 0, Angle = 0, Spin = 0;
    engine::Vec2 Position{}, Velocity{};
  };

  const char* TypeName() const override { return "VeduvezTankTracks"; }

  /// Builds the belts, sprockets and backings; once, on a heavy tank only.
  void Initialize(VeduvezVehicle* vehicle);

  // ---- damage ----
  /// Wears the link nearest to the point; true when this hit broke the track.
  bool HitAt(engine::Vec2 point, float damage);
  /// Breaks the track at the link nearest to the point (once).
  void BreakAt(engine::Vec2 point);
  /// The centre of the attached link nearest to the origin.
  bool TryPressurePoint(engine::Vec2 origin, engine::Vec2& point);
  /// A ray against the attached links; point = origin and normal = -direction on a miss.
  bool Trace(engine::Vec2 origin, engine::Vec2 direction, float range, engine::Vec2& point, engine::Vec2& normal);
  /// 0..1: darkens the belts and sprockets.
  void SetDamage(float amount);
  void ReleaseResources();

  // ---- queries ----
  engine::SpriteRenderer* NearBacking() const { return backings_[1].Get(); }
  engine::SpriteRenderer* FarBacking() const { return backings_[0].Get(); }
  engine::MeshRenderer* BeltRenderer(int belt) const;
  const std::shared_ptr<engine::Mesh>& BeltMesh(int belt) const { return meshes_[static_cast<size_t>(belt & 1)]; }
  engine::SceneObject* Sprocket(int i) const { return sprockets_[static_cast<size_t>(i & 1)].Get(); }
  /// The link (0..63, the same on both belts) nearest to the point, with its centre; -1 when none is left.
  int NearestLink(engine::Vec2 point, engine::Vec2& nearest) const;
  static int LinkDistance(int a, int b);
  static float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }
  bool Broken() const { return broken_; }
  bool DebrisFinished() const { return debrisFinished_; }
  float Phase() const { return phase_; }
  float LinkDamage(int i) const { return i >= 0 && i < Links ? linkDamage_[static_cast<size_t>(i)] : 0.0f; }
  float ReleaseDelay(int i) const { return i >= 0 && i < Links ? releaseDelays_[static_cast<size_t>(i)] : 0.0f; }
  float BreakAge() const { return breakAge_; }
  const LinkDebris& Debris(int belt, int link) const {
    return debris_[static_cast<size_t>(belt & 1)][static_cast<size_t>(link & 63)];
  }
  /// How often the belt meshes were rebuilt (they are left alone while the drawn phase holds).
  int MeshRebuilds() const { return rebuilds_; }

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  engine::SpriteRenderer* SpriteFace(const char* name, const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 at,
                                     int order);
  std::shared_ptr<engine::Sprite> OwnSprite(const char* name, const std::vector<engine::Color32>& pixels, int width,
                                            int height);
  void CreateBelt(int index, const std::shared_ptr<engine::Texture>& atlas, engine::Vec2 centre);
  void Draw(float phase, float angle);
  void AnimateDebris(float dt);
  engine::Vec2 LinkCentre(int belt, int link) const;
  engine::Vec2 Local(engine::Vec2 design) const;

  engine::Ref<VeduvezVehicle> vehicle_;
  engine::Ref<engine::SceneObject> visualRoot_;
  std::array<std::shared_ptr<engine::Mesh>, Belts> meshes_;
  std::array<std::vector<engine::Vec3>, Belts> vertices_;
  std::array<std::vector<engine::Vec2>, Belts> debrisCorners_;
  std::array<std::vector<LinkDebris>, Belts> debris_;
  std::array<engine::Ref<engine::MeshRenderer>, Belts> beltRenderers_;
  std::array<float, Links> linkDamage_{};
  std::array<float, Links> releaseDelays_{};
  std::array<engine::Ref<engine::SceneObject>, 2> sprockets_;
  std::array<engine::Ref<engine::SpriteRenderer>, Belts> backings_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
  std::vector<std::shared_ptr<engine::Texture>> textures_;
  std::vector<std::shared_ptr<engine::Material>> materials_;
  float phase_ = 0, phaseStep_ = 0, sprocketAngle_ = 0;
  float lastDrawnPhase_ = NAN;
  bool initialized_ = false, released_ = false, broken_ = false, debrisFinished_ = false;
  float breakAge_ = 0;
  engine::Vec2 breakPoint_{};
  int rebuilds_ = 0;
};
