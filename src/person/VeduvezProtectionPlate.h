#pragma once
// One dentable armour plate: a small sprite painted at run time that lies loose
// on its gear item or is bound to a person's body piece. It keeps a dent depth
// per pixel and a frame reserve: hits drain the frame, dent the metal around
// them, darken it and finally punch holes; a used-up frame breaks the plate
// off. While intact its solid pixels take penetration budget from rounds and
// weaken blows and blasts on the piece beneath. Owned by its gear.
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezInjurySpec.h"
#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "person/VeduvezPersonHooks.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class VeduvezPart;

/// A plate; pixel coordinates are the plate's own (row 0 at the bottom), world units elsewhere.
class VeduvezProtectionPlate : public engine::Object {
 public:
  static constexpr float DentLimit = 148;
  static constexpr float PixelsPerUnit = 48;

  /// `rect` is on the default person's sheet; `pixels` are rect.width x rect.height.
  VeduvezProtectionPlate(int region, VeduvezIntRect rect, std::vector<Pixel> pixels, float mass,
                         VeduvezPersonHooksPtr feedback, bool hasDecorativeCrest);
  ~VeduvezProtectionPlate() override;

  const int Region;
  const VeduvezIntRect ArtRect;
  engine::SpriteRenderer* Visual() const;
  VeduvezPart* Carrier() const { return carrier_.Get(); }

  uint32_t QueryId() const;
  bool Intact() const;
  bool Mounted() const { return mounted_; }
  float Condition() const { return Intact() ? frameLeft_ / frameCapacity_ : 0.0f; }
  float FrameLeft() const { return frameLeft_; }
  float FrameCapacity() const { return frameCapacity_; }
  float Barrier() const { return barrier_; }
  float AddedMass() const { return addedMass_; }
  float Dent(int x, int y) const;
  const std::vector<Pixel>& Painted() const { return painted_; }

  void PositionLoose(VeduvezPart* itemPiece, engine::Vec2 portraitCentre, int order);
  engine::Vec2 FittedScale(const VeduvezCharacterLayout& layout) const;
  engine::Vec2 FittedOffset(const VeduvezCharacterLayout& layout) const;
  void BindTo(VeduvezPart* limb, const VeduvezCharacterLayout& layout);
  engine::Vec2 PixelAt(engine::Vec2 world) const;
  int Sample(engine::Vec2 pixel) const;
  bool Solid(engine::Vec2 pixel) const { return Sample(pixel) >= 0; }
  bool Trace(engine::Vec2 start, engine::Vec2 direction, float length, engine::Vec2& point, engine::Vec2& normal) const;
  bool Covers(engine::Vec2 bodyPoint, engine::Vec2 direction, engine::Vec2& surface) const;
  float ResistRound(engine::Vec2 point, float dose);
  void Scar(engine::Vec2 point, float dose, float radius);
  void FilterContact(VeduvezInjurySpec& injury, bool showEffects = true);
  void Retire();
  void FlushPixels();
  void Dispose();

 private:
  void AdjustCarrierMass(float change);

  std::vector<Pixel> original_;
  std::vector<Pixel> painted_;
  std::vector<float> dents_;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  engine::Ref<engine::SceneObject> visualObject_;
  engine::Ref<engine::SpriteRenderer> visual_;
  engine::Ref<VeduvezPart> carrier_;
  float frameCapacity_;
  float barrier_;
  float addedMass_;
  float frameLeft_;
  bool mounted_ = false;
  bool dirty_ = false;
  bool disposed_ = false;
  bool decorativeCrest_;
  VeduvezPersonHooksPtr effects_;
};
