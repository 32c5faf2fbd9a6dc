#pragma once
// The visible propulsion of the aircraft that have no rotors: the four engine
// plumes of the gunship and the jet fighter (two drive jets pointing back, two
// lift jets pointing down) and the hover ship's three exhaust plumes with its
// induction core light. Plain objects owned by the flight model; the plume art
// is painted once per vehicle and shared by the jets of one set.
#include <array>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Sprite;
class Texture;
}  // namespace engine

class VeduvezVehicle;

/// The engine plumes of the gunship or the jet fighter.
class VeduvezGunshipThrusters {
 public:
  explicit VeduvezGunshipThrusters(VeduvezVehicle& vehicle);
  ~VeduvezGunshipThrusters() { Dispose(); }
  VeduvezGunshipThrusters(const VeduvezGunshipThrusters&) = delete;
  VeduvezGunshipThrusters& operator=(const VeduvezGunshipThrusters&) = delete;

  /// Shows and sizes the plumes for the rotor spool s; a wrecked set hides them.
  void Step(float spool, bool wrecked);
  void Dispose();
  bool Released() const { return released_; }
  engine::SceneObject* Jet(int i) const { return i >= 0 && i < 4 ? jets_[static_cast<size_t>(i)].Get() : nullptr; }

  /// The plume pixels, W x 16 (W = 64 for the fighter, 40 for the gunship), row 0 at the bottom.
  static std::vector<Pixel> PaintPlume(bool fighter);
  /// Thrust sockets of the gunship, sheet pixels: two drive nozzles, then two lift nozzles.
  static constexpr std::array<engine::Vec2, 4> GunshipSockets{{{132, 368}, {184, 272}, {400, 156}, {984, 152}}};

 private:
  engine::Ref<VeduvezVehicle> vehicle_;
  std::array<engine::Ref<engine::SceneObject>, 4> jets_{};
  std::shared_ptr<engine::Sprite> sprite_;
  std::shared_ptr<engine::Texture> texture_;
  bool released_ = false;
};

/// The hover ship's drive and lift plumes and its core light.
class VeduvezHoverShipThrusters {
 public:
  explicit VeduvezHoverShipThrusters(VeduvezVehicle& vehicle);
  ~VeduvezHoverShipThrusters() { Dispose(); }
  VeduvezHoverShipThrusters(const VeduvezHoverShipThrusters&) = delete;
  VeduvezHoverShipThrusters& operator=(const VeduvezHoverShipThrusters&) = delete;

  void Step(float spool, bool wrecked);
  void Dispose();
  bool Released() const { return released_; }
  engine::SceneObject* Jet(int i) const { return i >= 0 && i < 3 ? jets_[static_cast<size_t>(i)].Get() : nullptr; }
  engine::SceneObject* Core() const { return core_.Get(); }

  /// 64 x 28 plume pixels and the 176 x 176 core light, row 0 at the bottom.
  static std::vector<Pixel> PaintPlume();
  static std::vector<Pixel> PaintCoreLight();

 private:
  engine::Ref<VeduvezVehicle> vehicle_;
  std::array<engine::Ref<engine::SceneObject>, 3> jets_{};
  engine::Ref<engine::SceneObject> core_;
  std::shared_ptr<engine::Sprite> plumeSprite_, coreSprite_;
  std::shared_ptr<engine::Texture> plumeTexture_, coreTexture_;
  bool released_ = false;
};
