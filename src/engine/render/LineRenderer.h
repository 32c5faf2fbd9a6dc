#pragma once
// A polyline drawn as a strip facing the view: width and colour vary along the
// line (by the fraction of its length), joints and ends may be rounded with
// extra vertices, and the material's main texture (white without one) is
// stretched once along the whole line (u along, v across).
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A line through points in world or local units.
class LineRenderer : public Renderer {
 public:
  /// Points are world positions (true, the default) or local to the object.
  bool UseWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool on) { worldSpace_ = on; }
  /// Joins the last point back to the first.
  bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }

  int PositionCount() const { return static_cast<int>(points_.size()); }
  /// Resizes the point list (new points at the origin); negative counts read as 0.
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;
  /// Out-of-range indices and non-finite points are ignored.
  void SetPosition(int index, Vec3 p);
  void SetPositions(const Vec3* points, int count);

  /// Width at the first and last point, straight in between (clears a width curve).
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float w);
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float w);
  /// Width over 0..1 of the line's length, in place of start and end widths.
  void SetWidthCurve(AnimationCurve curve) { widthCurve_ = std::move(curve); }
  const std::optional<AnimationCurve>& WidthCurve() const { return widthCurve_; }
  /// Multiplies every width.
  float WidthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m);

  /// Colour at the first and last point, blended in between (clears a gradient).
  Color StartColor() const { return startColor_; }
  void SetStartColor(Color c);
  Color EndColor() const { return endColor_; }
  void SetEndColor(Color c);
  /// Colour over 0..1 of the line's length, in place of start and end colours.
  void SetColorGradient(Gradient g) { gradient_ = std::move(g); }

  /// Extra vertices rounding each end (0 = square ends) and each joint (0 = mitred), at most 90.
  int NumCapVertices() const { return capVertices_; }
  void SetNumCapVertices(int n) { capVertices_ = mathf::Clamp(n, 0, 90); }
  int NumCornerVertices() const { return cornerVertices_; }
  void SetNumCornerVertices(int n) { cornerVertices_ = mathf::Clamp(n, 0, 90); }

  /// Width (with the multiplier) and colour at a fraction t of the length.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  void BuildDrawItems(DrawList& list) override;
  const char* TypeName() const override { return "LineRenderer"; }

 private:
  std::vector<Vec3> points_;
  bool worldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1, endWidth_ = 1, widthMultiplier_ = 1;
  std::optional<AnimationCurve> widthCurve_;
  Color startColor_ = Color::White(), endColor_ = Color::White();
  std::optional<Gradient> gradient_;
  int capVertices_ = 0, cornerVertices_ = 0;
  // Scratch kept between frames.
  std::vector<Vec2> world_;
  std::vector<float> along_;
  std::vector<Vec2> dirs_;  // each segment's unit direction
  // Cosine and sine of each cap step (180 degrees over capVertices_ + 1), for capTurnsFor_ steps.
  std::vector<Vec2> capTurns_;
  int capTurnsFor_ = -1;
};

}  // namespace engine
