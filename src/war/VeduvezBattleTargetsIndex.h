#pragma once
// A coarse grid over the bodies that can ever be battle targets (people and
// armed vehicles), kept on the world object and rebuilt at most once per
// physics step, so that a nearest-enemy question looks at the cells around
// the fighter instead of every body of the world. Its answers are exactly those
// of a scan over the registry in order (the scan is kept beside it for tests).
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezObjectWorld;

/// The target grid of one world; world units.
class VeduvezBattleTargetsIndex final : public engine::Component {
 public:
  static constexpr float CellSize = 4;

  const char* TypeName() const override { return "VeduvezBattleTargetsIndex"; }

  /// The world's index (added on first use); null without a world.
  static VeduvezBattleTargetsIndex* Of(VeduvezObjectWorld* world);

  /// A caller's test or measure of a body, passed without copying it (a search asks it dozens of
  /// times, and a copy would be made for every search): valid for that call only.
  template <class R>
  class BodyFn {
   public:
    template <class F>
      requires(!std::is_same_v<std::remove_cvref_t<F>, BodyFn>)
    BodyFn(const F& f)  // NOLINT: made from any callable in place
        : f_(&f), call_([](const void* t, VeduvezBody& body) -> R { return (*static_cast<const F*>(t))(body); }) {}
    R operator()(VeduvezBody& body) const { return call_(f_, body); }

   private:
    const void* f_;
    R (*call_)(const void*, VeduvezBody&);
  };
  /// Cheap test of a body (enemy, not deferred); called before its distance is measured.
  using Filter = BodyFn<bool>;
  /// Costly test of a body that would be the new best (smoke).
  using Accept = BodyFn<bool>;
  /// The point of a body its distance is measured to.
  using Point = BodyFn<engine::Vec2>;

  /// Among the bodies that pass `filter` and `accept`, the one whose point lies nearest to origin with a
  /// squared distance strictly below `bestSquared` (earlier registry order on ties); `bestSquared` takes
  /// its distance. Null (and `bestSquared` unchanged) when none. `point` must lie within the body's pieces'
  /// bounds or on its primary position (as the approach point does).
  /// A war fighter of `passedSide` (the searcher's own side, which `filter` must refuse) is passed over
  /// unasked while no fighter has changed side since the grid was made.
  VeduvezBody* Nearest(engine::Vec2 origin, float& bestSquared, const Filter& filter, const Accept& accept,
                       const Point& point, int passedSide = -1);
  /// The same question answered by a scan of the whole registry in order.
  VeduvezBody* NearestByScan(engine::Vec2 origin, float& bestSquared, const Filter& filter, const Accept& accept,
                             const Point& point) const;
  /// Every indexed body in registry order (people and armed vehicles).
  const std::vector<engine::Ref<VeduvezBody>>& Candidates();

  /// Bodies moved by code inside a step: rebuild at the next question.
  void Invalidate() { stamp_ = -1; }

 private:
  struct Entry {
    engine::Ref<VeduvezBody> Body;
    int Order = 0;  ///< registry position
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    int Side = -1;          ///< a person's war fighter's team as the grid was made, else -1
    uint32_t Fighter = 0;   ///< that fighter's instance id
  };

  void Refresh();
  int Column(float x) const;
  int Row(float y) const;

  engine::Ref<VeduvezObjectWorld> world_;
  int64_t stamp_ = -1;
  uint64_t sides_ = 0;  ///< VeduvezWarCombatant::SideChanges() as the grid was made
  size_t registrySize_ = 0;
  std::vector<Entry> entries_;
  std::vector<engine::Ref<VeduvezBody>> candidates_;
  std::vector<std::vector<int>> cells_;  ///< entry indices by cell
  std::vector<uint32_t> seen_;
  uint32_t visit_ = 0;
  int columns_ = 0, rows_ = 0;
  float originX_ = 0, originY_ = 0, cell_ = CellSize;
};
