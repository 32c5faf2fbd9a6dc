#pragma once
// Base of every component that draws into the world: sprites, lines, meshes,
// particles. Each frame the render module asks every visible renderer for its
// triangles; the list is then sorted by sorting layer, sorting group, sorting
// order, depth (z) and creation order. There is no depth buffer.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

class RenderModule;
class SortingGroup;

namespace render_internal {
template <class>
class InstanceRegistry;
}

/// A drawing component with sorting layer and order and a shared material.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Hidden without being disabled: the component keeps running, nothing is drawn.
  bool ForcedHidden() const { return forcedHidden_; }
  void SetForcedHidden(bool hidden) { forcedHidden_ = hidden; }
  /// The material (shared, not copied); never null: null sets the default.
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = m ? std::move(m) : Material::Default(); }
  /// Blend of the material, normal for a destroyed one.
  BlendMode Blend() const { return material_->IsDestroyed() ? BlendMode::Normal : material_->Blend(); }

  /// Enabled, on an active object, not destroying and not forced hidden.
  bool IsVisible() const { return !forcedHidden_ && !IsDestroying() && IsActiveAndEnabled(); }
  /// Where this renderer's items sort this frame (its sorting groups included).
  SortKey ComputeSortKey() const;

  /// Adds this frame's triangles to the list (called only when visible).
  virtual void BuildDrawItems(DrawList& list) = 0;

  const char* TypeName() const override { return "Renderer"; }

  /// Every renderer alive, in no particular order.
  static const std::vector<Renderer*>& All();

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  bool forcedHidden_ = false;
  std::shared_ptr<Material> material_ = Material::Default();
  // The owner and its ancestors, each with its first sorting group (or none):
  // rechecked against the tree every frame, looked up again only when it changed.
  struct Ancestor {
    uint32_t objectId;
    Ref<SortingGroup> group;
  };
  bool AncestorsCurrent() const;
  void FindAncestors() const;
  mutable std::vector<Ancestor> ancestors_;
  mutable uint64_t groupsSeen_ = 0;
  template <class>
  friend class render_internal::InstanceRegistry;
  size_t registrySlot_ = 0;
  // Where the render module's last frame drew this renderer among the others
  // (its first item's place in the sorted list), so the next frame's list is
  // built nearly in order.
  friend class RenderModule;
  uint64_t drawnFrame_ = 0;
  uint32_t drawnRank_ = 0;
};

}  // namespace engine
