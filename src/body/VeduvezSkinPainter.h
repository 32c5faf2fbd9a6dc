#pragma once
// Wound painting: every wound is drawn into a run-time copy of the piece's
// art. Strokes are queued by the vitals and painted a few per frame; the
// picture goes back to the device at most once per frame.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "body/VeduvezDamageArt.h"
#include "body/VeduvezInjuryKind.h"
#include "common/PixelLandscape.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Texture;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezPart;
class VeduvezBodyServices;
class VeduvezCharacterTuning;
class VeduvezCharacterVitals;

/// The wound painter of one person piece; strokes in piece-local units, the picture in image pixels.
class VeduvezSkinPainter : public engine::Component {
 public:
  /// One queued stroke, already converted into the piece's local space.
  struct SkinStroke {
    engine::Vec2 LocalFrom;
    engine::Vec2 LocalPoint;
    engine::Vec2 LocalAxis{1, 0};
    engine::Vec2 LocalEnd;
    engine::Vec2 WorldPerPixel;
    VeduvezInjuryKind Kind = VeduvezInjuryKind::Puncture;
    float Dose = 0;
    float RepairShare = 0;
    float EarlierDose = 0;
    float EarlierReach = 0;
    float Reach = 0;
    float EdgeAspect = 0;
    bool Stump = false;
    bool Passage = false;
    bool EdgePatch = false;
    uint32_t Seed = 1;
  };

  const char* TypeName() const override { return "VeduvezSkinPainter"; }

  /// `world` gives the catalog's damage art of the row's piece; without it (or without art there) the
  /// piece's plain art is painted from the vitals' layout.
  void Initialize(VeduvezPart* part, VeduvezBodyServices* world, int character, int index, float pixelsPerUnit);
  /// The vitals that own this painter (its tuning and the vanished flag of its piece).
  void AttachVitals(VeduvezCharacterVitals* vitals);
  /// Uses this art instead of asking the catalog.
  void SetArt(std::shared_ptr<const VeduvezDamageArt::Piece> art) { art_ = std::move(art); }
  /// The least brightness of the dead tint (the jelly person's row keeps its glow).
  void SetDeadBrightnessFloor(float floor) { deadFloor_ = std::isfinite(floor) ? floor : 0.0f; }

  void Paint(VeduvezInjuryKind kind, engine::Vec2 worldPoint, float amount, engine::Vec2 worldDirection);
  void RecordPassage(engine::Vec2 entry, engine::Vec2 exit, float surfaceDose);
  void RecordEdgePatch(engine::Vec2 worldPoint, engine::Vec2 worldDirection, float earlierDose, float dose,
                       float earlierReach, float reach, float aspect, engine::Vec2 earlierWorldPoint);
  void PaintStump(engine::Vec2 worldPoint);
  void QueueSurfaceRepair(float share);
  /// Paints the oldest queued stroke; false when there was none to paint.
  bool ProcessStroke();
  /// Uploads the picture if anything changed.
  void Flush();
  void SetHighlight(bool value);
  void SetDead(bool value);
  /// Drops every run-time resource; the next stroke starts from the intact art. Safe twice.
  void Release();
  const VeduvezDamageArt::Piece* Art();

  int Uploads() const { return uploads_; }
  int PendingStrokes() const { return static_cast<int>(pending_.size()); }
  /// Asked inline of every painter every frame, before the calls that would find nothing to do.
  bool HasStrokes() const { return !pending_.empty(); }
  bool Dirty() const { return dirty_; }
  /// The vitals this painter tells of each stroke queued on it, or none.
  const VeduvezCharacterVitals* AttachedVitals() const { return vitals_.Get(); }
  bool HasTexture() const { return texture_ != nullptr; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }
  const std::vector<float>& Depth() const { return depth_; }
  const std::shared_ptr<engine::Texture>& SkinTexture() const { return texture_; }
  int Index() const { return index_; }

  // Pure painting steps, public for the painter's tests.
  /// Strength of a plain stroke dose: min(ceiling, dose / reference).
  float StrengthFor(float dose) const;
  /// The centre of the piece pixel nearest to p (image pixels).
  engine::Vec2 AnchorToSurface(engine::Vec2 p) const;

 protected:
  void OnDestroy() override;

 private:
  struct Profile {
    float bruiseScatter, breachScatter, rimScatter, coreShare, ringShare, coreSharpen, structureShare, wornTint,
        strengthCeiling, edgeTierScatter, bluntCeiling;
    float strengthReference, edgeStrengthReference, edgeFinishBudget, edgeFinishGain, edgeInnerGain, repairSpan,
        shotEnergyReference, shotSurfaceRadius, shotChannelRadius, deadBrightness;
  };

  void Enqueue(SkinStroke stroke);
  void ReadProfile();
  bool EnsurePixels();
  bool OnPiece(int cell) const;
  bool HasFrame(int cell) const;
  void PaintFootprint(const SkinStroke& s, engine::Vec2 centre, float along, float across, float strength,
                      bool direct, bool ragged);
  void PaintKind(const SkinStroke& s);
  void PaintPassage(const SkinStroke& s);
  void PaintEdgePatch(const SkinStroke& s);
  void RepairPixels(float share);
  /// `jitter` is Jitter(cell, seed), the mark's noise at the pixel.
  void Mark(int cell, float strength, float falloff, float gate, bool core, float scatterScale, float tierScatter,
            uint32_t seed, float jitter);
  void ComposeCell(int cell);
  /// ComposeCell for a depth a below 1, already stored.
  void ComposeBruise(int cell, float a);
  void EnsureTint();
  void CreateSkin();
  /// The art's piece pixels as runs per row, and the noise of its 3 x 3 (passage) and 2 x 2 (edge)
  /// blocks: fixed for one art and piece index, so measured once and shared by the painters of that
  /// art and index (every person of a kind paints the catalog's one art of each piece).
  struct Layout {
    std::shared_ptr<const VeduvezDamageArt::Piece> Art;  // held, so its address is never another art's
    int Width = 0, Height = 0, Index = 0;
    std::vector<int> RowStart;                // runs of row y: RowStart[y] .. RowStart[y + 1]
    std::vector<std::pair<int, int>> Runs;    // [first, last] columns on the piece
    int Blocks3 = 0, Blocks2 = 0;             // blocks per row
    std::vector<float> Noise3, Noise2;
  };
  const Layout& PieceLayout();
  /// The layouts in use, each held by its painters.
  static std::vector<std::weak_ptr<const Layout>>& Layouts();
  /// Calls fn(x, y) for every piece pixel of the rectangle, row by row, left to right.
  template <class Fn>
  void ForEachOnPiece(int x0, int x1, int y0, int y1, Fn&& fn);
  /// Calls fn(x) for every piece pixel of row y from x0 to x1; the layout must be measured already.
  template <class Fn>
  void ForEachOnRow(int y, int x0, int x1, Fn&& fn);
  const VeduvezCharacterTuning* TuningRecord() const;
  std::shared_ptr<const VeduvezDamageArt::Piece> ArtFromCatalog() const;
  engine::SceneObject* PieceObject() const;
  engine::SpriteRenderer* Drawer() const;
  bool PieceGone() const;

  engine::Ref<VeduvezCharacterVitals> vitals_;
  engine::Ref<VeduvezBodyServices> world_;
  int character_ = -1;
  int index_ = -1;
  float ppu_ = 48;
  std::shared_ptr<const VeduvezDamageArt::Piece> art_;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  std::shared_ptr<engine::Sprite> catalogSprite_;  // what the drawer showed before the skin
  std::vector<Pixel> pixels_;
  std::vector<float> depth_;
  bool dirty_ = false;
  // The run of cells changed since the last upload (first > last: none): only it is uploaded.
  int changedFirst_ = INT_MAX;
  int changedLast_ = -1;
  void MarkChanged(int cell) {
    changedFirst_ = std::min(changedFirst_, cell);
    changedLast_ = std::max(changedLast_, cell);
  }
  bool highlighted_ = false;
  bool dead_ = false;
  float deadFloor_ = 0;
  std::deque<SkinStroke> pending_;
  Profile profile_{};
  std::shared_ptr<const Layout> layout_;
  int uploads_ = 0;
};
