#pragma once
// The barrel roll picture of a leaping white supercar. The game is side-on, so
// the roll fakes depth: the car's sprites (chassis layers, wheels, far wheel
// faces, the seated driver) are captured into mesh faces, each face gets a depth
// from the car's width profile, all faces turn about the long axis and sort by
// depth, and a painted roof and underbody close the shape. The real sprites are
// hidden meanwhile; any visible change of the car or driver ends the picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class VeduvezBody;
class VeduvezVehicle;

/// The white supercar's top and bottom: width and roof profile along the car, and their painter.
struct VeduvezVehicleRollArt {
  /// Design pixels along the car, and the roof height at each.
  static constexpr float Stations[11] = {16, 32, 64, 144, 180, 208, 252, 300, 356, 396, 432};
  static constexpr float Roof[11] = {70, 84, 86, 90, 98, 110, 110, 88, 83, 62, 48};
  /// Half width in depth (design pixels) at x along the car.
  static float HalfWidthAt(float x);
  static float RoofHeightAt(float x);
  /// 448 x 160 opaque pixels of the roof (or the underbody), row 0 at the bottom.
  static std::vector<Pixel> PaintSurface(bool underbody);
};

class VeduvezVehicleAirRoll {
 public:
  /// One captured sprite and the state it had.
  struct Source {
    engine::Ref<engine::SpriteRenderer> Renderer;
    std::shared_ptr<engine::Sprite> Sprite;
    bool Enabled = false, Active = false, Hidden = false, FlipX = false, FlipY = false;
    engine::Color Color{};
    float Order = 0;
    bool Wheel = false, Far = false;
  };
  /// One mesh face: a side face of a source, or a roof or underbody strip.
  struct Face {
    std::shared_ptr<engine::Mesh> Mesh;
    std::shared_ptr<engine::Material> Material;
    engine::Ref<engine::MeshRenderer> Renderer;
    std::vector<engine::Vec3> Original, Projected;
    int Source = -1;  ///< index into the sources, -1 for roof and underbody
    int Side = -1;    ///< -1 near, +1 far
    bool Top = false, Bottom = false;
  };

  explicit VeduvezVehicleAirRoll(VeduvezVehicle& vehicle);
  ~VeduvezVehicleAirRoll();
  VeduvezVehicleAirRoll(const VeduvezVehicleAirRoll&) = delete;
  VeduvezVehicleAirRoll& operator=(const VeduvezVehicleAirRoll&) = delete;

  /// Arms the roll for a new leap (when the car may roll).
  void BeginFlight();
  /// Advances the picture to roll progress 0..1.
  void Step(float progress);
  /// Ends the picture: the real sprites show again as they were.
  void Stop();
  void Dispose();

  bool Eligible() const;
  bool Armed() const { return armed_; }
  bool Showing() const { return showing_; }
  float HalfWidth() const;
  const std::vector<Source>& Sources() const { return sources_; }
  const std::vector<Face>& Faces() const { return faces_; }
  int UsedFaces() const { return usedFaces_; }
  /// The face is drawn this frame.
  bool FaceShown(int i) const;

 private:
  engine::SceneObject* Chassis() const;
  bool StateUnchanged() const;
  void Capture();
  void AddSide(int source, int side);
  void AddSurface(bool top);
  Face& Acquire();
  uint32_t Revision() const;

  engine::Ref<VeduvezVehicle> vehicle_;
  std::vector<engine::SpriteRenderer*> sprites_;  // scratch of one capture, never kept across frames
  std::vector<Source> sources_;
  std::vector<Face> faces_;
  engine::Ref<engine::SceneObject> root_;
  engine::Ref<engine::SortingGroup> nearSide_, farSide_;
  std::shared_ptr<engine::Texture> roofTexture_, floorTexture_;
  engine::Ref<VeduvezBody> driver_;
  std::vector<float> driverDurability_, driverTrauma_;
  uint32_t revision_ = 0;
  bool armed_ = false, showing_ = false;
  int usedFaces_ = 0;
};
