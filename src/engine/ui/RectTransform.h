#pragma once
// The layout rectangle of a UI object: anchors in the parent's rectangle, a
// pivot, an anchored position and a size delta, all in canvas units. It writes
// the object's local position; rotation and scale stay the object's own.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Which side of a rectangle an inset is measured from.
enum class RectEdge { Left, Right, Top, Bottom };
/// 0 = horizontal, 1 = vertical.
enum class RectAxis { Horizontal = 0, Vertical = 1 };

/// Layout rectangle of a UI object; every length is in canvas units, anchors and pivot in 0..1 fractions.
class RectTransform final : public Component {
 public:
  const char* TypeName() const override { return "RectTransform"; }
  void Awake() override;

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec3 AnchoredPosition3D() const { return {anchoredPosition_, OwnerPtr() ? Owner().LocalPosition().z : 0.0f}; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  /// Lower-left corner relative to the lower-left anchor.
  Vec2 OffsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
  /// Upper-right corner relative to the upper-right anchor.
  Vec2 OffsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }

  // Non-finite values are ignored by every setter.
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPosition3D(Vec3 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  /// Anchors the rectangle to one edge of the parent, `inset` from it, `size` long across it.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
  /// Anchors, pivot, position and size in one call (the common "place" of the screens).
  void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  /// Anchors 0..1 with the given offsets (zero: fill the parent).
  void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

  /// Rotation about z in degrees (the object's local rotation).
  float ZRotation() const { return OwnerPtr() ? Owner().LocalRotation() : 0.0f; }
  void SetZRotation(float degrees) {
    if (OwnerPtr()) Owner().SetLocalRotation(degrees);
  }

  /// The rectangle in local units, relative to the pivot.
  Rect GetRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  Vec2 Size() const { return size_; }
  /// Bumped whenever the rectangle's size or pivot changes.
  uint32_t RectVersion() const { return rectVersion_; }

  /// Corners in local units: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vec2 out[4]) const;
  /// Corners in world units, which on an overlay canvas are screen pixels (y up).
  void GetWorldCorners(Vec2 out[4]) const;
  /// Maps a screen point (pixels, y up) into local units; false when it cannot.
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
  /// True when the screen point lies inside the rectangle (min edges in, max edges out).
  bool ContainsScreenPoint(Vec2 screen) const;

  /// The parent's layout rectangle, or nullptr.
  RectTransform* ParentRect() const;
  /// Re-parents under another UI object; by default the layout values are kept.
  void SetParent(RectTransform* parent, bool worldPositionStays = false);
  void SetParent(SceneObject* parent, bool worldPositionStays = false);
  int SiblingIndex() const { return OwnerPtr() ? Owner().SiblingIndex() : 0; }
  void SetSiblingIndex(int i) {
    if (OwnerPtr()) Owner().SetSiblingIndex(i);
  }
  void SetAsFirstSibling() {
    if (OwnerPtr()) Owner().SetAsFirstSibling();
  }
  void SetAsLastSibling() {
    if (OwnerPtr()) Owner().SetAsLastSibling();
  }

  /// Recomputes the rectangle and local position from the parent; with `recurse`
  /// the children follow when the rectangle changed.
  void Apply(bool recurse = true);
  /// Recomputes this rectangle and every descendant's (after re-parenting behind its back).
  void ApplyTree();
  /// A canvas root is sized and placed by its canvas, not by anchors.
  void SetDriven(bool driven);
  bool Driven() const { return driven_; }
  /// Used by the canvas: the root's size in canvas units.
  void SetDrivenSize(Vec2 size);

 private:
  /// What the rectangle was last laid out from. Laid out again from the same parent rectangle and
  /// the same local transform it comes out the same, so the layout pass may leave it.
  struct LaidFrom {
    uint32_t parent = 0;                    ///< instance id of the parent rectangle, 0 for none
    uint32_t parentRect[4] = {0, 0, 0, 0};  ///< that rectangle's size and pivot, bit for bit
    uint32_t transform = 0;                 ///< the object's TransformVersion after the layout
    bool driven = false;
    bool valid = false;
  };

  /// The layout of this rectangle alone from `parent` (the parent object's rectangle); true when its
  /// size or pivot changed.
  bool Lay(const RectTransform* parent);
  /// True when laying out from `parent` now would change nothing.
  bool Laid(const RectTransform* parent) const;
  /// ApplyTree below the root: this rectangle from `parent`, then the children's from `self`, the
  /// first rectangle of this object, which the children follow.
  void LayTree(const RectTransform* parent, const RectTransform* self);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 size_{100, 100};
  Vec2 lastPivot_{0.5f, 0.5f};
  uint32_t rectVersion_ = 1;
  bool driven_ = false;
  LaidFrom laid_;
  // For a tree's root: the scene's LayoutVersion before the last pass over the tree. While it is the
  // same, nothing any rectangle of the tree reads has changed since, and the pass may leave the tree.
  bool treeLaid_ = false;
  uint64_t treeLayout_ = 0;
};

/// Creates a UI object (a scene object with a RectTransform) under `parent`.
RectTransform* CreateUiObject(const std::string& name, SceneObject* parent = nullptr);
RectTransform* CreateUiObject(const std::string& name, RectTransform* parent);

/// Bounds of `child` and all its UI descendants, in `root`'s local units (axis-aligned).
Rect CalculateRelativeBounds(const RectTransform& root, const RectTransform& child);

/// Two vectors closer than 1e-5 (squared distance below 1e-10) count as equal.
inline bool ApproximatelyEqual(Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-10f; }

}  // namespace engine
