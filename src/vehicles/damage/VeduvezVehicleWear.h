#pragma once
// The visible damage of one vehicle sprite: a copy of its undamaged pixels that
// dents, craters, scars and holes are painted into, a coarse grid of dent depths
// over it, and the zone caps that say how deep wear may go where. Marks only
// change arrays and set Dirty; Flush uploads once after the frame. Pixel
// coordinates are those of the original sprite's texture, row 0 at the bottom.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Texture;
}
class VeduvezVehicleProfile;

/// Which cap rule a wear layer follows.
enum class VeduvezVehicleWearZones {
  ChassisPlates = 0,  ///< chassis, cabin, cabin front, hatch lid, track backings
  TireRubber = 1,     ///< wheels
  DoorPlate = 2,      ///< door leaves and glass
  EngineBay = 3,      ///< power pack
  DebrisPlate = 4,    ///< armour panels, torn-off door
  WeaponShell = 5,    ///< weapon barrels
};

/// The pixel wear layer over one vehicle sprite renderer.
class VeduvezVehicleWear {
 public:
  /// A pixel whose cap reaches this can be holed; lower caps only discolour.
  static constexpr float PerforableCap = 0.6f;
  /// World units of solid pixels a trace needs along (and, when asked, across) the ray.
  static constexpr float MinimumSurfaceDepth = 0.3f;

  /// The renderer's current sprite becomes Original; base holds its texture's undamaged
  /// pixels (Width x Height, shared, never written). A null profile means the armoured car.
  VeduvezVehicleWear(engine::SpriteRenderer* renderer, std::shared_ptr<const std::vector<::Pixel>> base,
                     VeduvezVehicleWearZones zones, const VeduvezVehicleProfile* profile = nullptr);
  ~VeduvezVehicleWear();
  VeduvezVehicleWear(const VeduvezVehicleWear&) = delete;
  VeduvezVehicleWear& operator=(const VeduvezVehicleWear&) = delete;

  engine::SpriteRenderer* Renderer() const { return renderer_.Get(); }
  const std::shared_ptr<engine::Sprite>& Original() const { return original_; }
  const std::vector<::Pixel>& Base() const { return *base_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  VeduvezVehicleWearZones Zones() const { return zones_; }
  const VeduvezVehicleProfile& Profile() const { return *profile_; }
  /// The edited copy, or null before the first edit.
  const std::vector<::Pixel>* Pixels() const { return pixels_.empty() ? nullptr : &pixels_; }
  bool Dirty() const { return dirty_; }
  int Uploads() const { return uploads_; }
  /// Visible pixels removed so far.
  int GeometryRevision() const { return geometryRevision_; }
  bool Deflated() const { return deflated_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellSize() const { return cell_; }
  float CellDepth(int column, int row) const;

  /// The pixels readers see: the edited copy when there is one, else Base.
  const std::vector<::Pixel>& Material() const { return pixels_.empty() ? *base_ : pixels_; }
  /// A world point as a (fractional) pixel position of the original sprite's texture.
  engine::Vec2 Pixel(engine::Vec2 world) const;
  /// Makes the edited copy when there is none; marks the layer dirty.
  void Edit();
  /// A dent from an impact at a world point (impact units).
  void ApplyImpact(engine::Vec2 world, float impact);
  /// A round's crater at a world point.
  void StampRound(engine::Vec2 world, float impact);
  /// The tyre goes flat: only the hub stays, for good.
  void Deflate();
  /// Ray against the layer's solid pixels; see the source for the rules.
  bool Trace(engine::Vec2 origin, engine::Vec2 direction, float range, engine::Vec2& point, engine::Vec2& normal,
             bool checkEnabled, bool requireSurfaceWidth) const;
  /// Effective depth at a pixel (floored and clamped into the texture).
  float DepthAt(engine::Vec2 pixel) const;
  /// The wear cap of a zone at a pixel position; a null profile means the armoured car.
  static float ZoneCap(VeduvezVehicleWearZones zones, engine::Vec2 pixel, const VeduvezVehicleProfile* profile);
  /// The cached cap of a cell, computed at the sample pixel on first use.
  float CapFor(int cell, engine::Vec2 sample);
  void PaintCell(int column, int row);
  void PaintPixel(int x, int y, int cell);
  static ::Pixel Scar(::Pixel base, int index);
  /// A visible pixel of the edited copy becomes fully transparent.
  void RemovePixel(int index);
  /// Uploads the edited copy when dirty (after the frame).
  void Flush();
  /// Gives the renderer back Original and drops the copy, texture and sprite; safe twice.
  void Release();
  /// The layer's own sprite once uploaded, else Original.
  std::shared_ptr<engine::Sprite> CurrentSprite() const;

  /// 1 for a visible pixel inside the texture, else 0.
  int Coverage(int x, int y) const;
  bool HasSurfaceWidth(engine::Vec2 q, engine::Vec2 across) const;
  bool Substantial(engine::Vec2 s, engine::Vec2 delta, float rate, float from, float exit) const;
  /// World normal pointing out of the solid pixels at (x, y); zero where the edge is unclear.
  engine::Vec2 BoundaryNormal(int x, int y) const;

 private:
  bool Visible(int x, int y) const { return Coverage(x, y) != 0; }
  bool InRect(engine::Vec2 q) const;
  bool OutsideHub(int x, int y) const;
  float RadiusFactor() const;
  ::Pixel BaseAt(size_t index) const { return index < base_->size() ? (*base_)[index] : ::Pixel(); }

  engine::Ref<engine::SpriteRenderer> renderer_;
  std::shared_ptr<engine::Sprite> original_;
  std::shared_ptr<const std::vector<::Pixel>> base_;
  int width_ = 0, height_ = 0;
  VeduvezVehicleWearZones zones_;
  const VeduvezVehicleProfile* profile_;
  std::vector<::Pixel> pixels_;
  bool dirty_ = false;
  int uploads_ = 0;
  int geometryRevision_ = 0;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  int cell_ = 24, columns_ = 0, rows_ = 0;
  std::vector<float> depth_, caps_;
  std::vector<float> roundWear_;
  std::vector<uint8_t> craterLight_;
  bool deflated_ = false;
};
