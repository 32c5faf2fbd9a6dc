#pragma once
// The breakup of a vehicle that became a total loss into burnt, cut-out
// fragments. After Begin the wreck prepares its fragments in the background
// (capture, cut, paint and one hidden fragment object per piece, the larger
// ones with a body and a polygon collider) as a step task that the world's
// scheduler advances under a shared real-time budget per frame; once ready and
// at least 0.48 s old it reveals them in one frame: the intact vehicle is
// switched off and the fragments fly apart, the two nearest the engine and the
// door burning. Fragments without a body fade within about two seconds; the
// rest fade over the last 3 s, and 22 s after Begin the vehicle leaves the world.
//
// At most 8 wrecks live per world, 48 fragments per wreck are shown and 24 of
// them get bodies; at most one fragment texture is made and one wreck revealed
// per frame. World units, seconds (scaled game time for ages), degrees.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "vehicles/damage/VeduvezWreckGeometry.h"

namespace engine {
class Collider;
class Joint;
class PolygonCollider;
class Renderer;
class RigidBody;
class SceneObject;
class Sprite;
class SpriteRenderer;
}
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezVehicleWreck;
class VeduvezVehicleWreckFire;

/// The wrecks of one world and the marks they share: the registry (oldest first), the frame of the
/// last spent preparation budget, of the last fragment texture and of the last reveal, and the
/// round-robin cursor. On the world's object, so two worlds never share them.
class VeduvezVehicleWreckRegistry : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezVehicleWreckRegistry"; }
  /// The registry of a world, made on first use; none without a world.
  static VeduvezVehicleWreckRegistry* Of(VeduvezObjectWorld* world);

  /// Real seconds per frame all preparations share.
  double PreparationSeconds = 0.0015;
  /// The clock the share is measured on, in seconds; the real one when empty (a test's clock counts
  /// the steps it is read between instead).
  std::function<double()> Clock;
  /// When set, every wreck cuts with this seed instead of its body's instance id (tests and replays).
  std::optional<int> CutSeed;
  std::vector<engine::Ref<VeduvezVehicleWreck>> Active;
  int64_t BudgetFrame = -1, UploadFrame = -1, LastBreakFrame = -1;
  int PreparationCursor = 0;
};

/// The wreck component on a vehicle body's object.
class VeduvezVehicleWreck : public engine::Component {
 public:
  static constexpr int MaxActiveWrecks = 8, MaxVisiblePieces = 48, MaxPhysicalPieces = 24;
  static constexpr float BreakDelay = 0.48f, Lifetime = 22, FadeDuration = 3;

  /// One prepared fragment.
  struct Fragment {
    engine::Ref<engine::SceneObject> Object;  ///< "Vehicle wreck fragment", under the staging object
    engine::Ref<engine::SpriteRenderer> Renderer;
    std::shared_ptr<engine::Sprite> Sprite;   ///< owned here; none once released
    engine::Ref<engine::RigidBody> Body;      ///< physical fragments only
    engine::Ref<engine::PolygonCollider> Shape;
    engine::Ref<VeduvezPart> Part;
    engine::Ref<VeduvezVehicleWreckFire> Fire;
    engine::Vec2 Center;    ///< the image centre in the canvas's frame space
    engine::Vec2 Velocity;  ///< units/s; a fragment without body keeps moving with it
    float Spin = 0;         ///< degrees/s
    float Lifetime = 0;     ///< seconds from the reveal until the fragment is hidden
  };

  const char* TypeName() const override { return "VeduvezVehicleWreck"; }

  /// Starts the breakup of a vehicle body; nothing for a missing body or world or a second call.
  static void Begin(VeduvezBody* owner, VeduvezObjectWorld* world);
  /// Fills the damage model's end-of-vehicle hook of a world: a cook-off lights the wreck fire,
  /// and every end starts the breakup. Needs the vehicle damage installed first.
  static void Install(VeduvezObjectWorld& world);
  /// Releases the wreck's own fragments, sprites and preparation; once.
  void ReleaseResources();

  bool Ready() const { return ready_; }
  bool Separated() const { return separated_; }
  bool Released() const { return released_; }
  float Age() const { return age_; }
  float SeparatedAt() const { return separatedAt_; }
  const std::vector<Fragment>& Fragments() const { return fragments_; }
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  engine::SceneObject* Staging() const { return staging_.Get(); }
  /// Preparation steps taken so far.
  int PreparationSteps() const { return preparationSteps_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void AdvancePreparations(VeduvezVehicleWreckRegistry& registry);
  VeduvezWreckTask Prepare();
  VeduvezWreckTask PrepareFragment(std::shared_ptr<VeduvezWreckGeometry::Image> image, float mass, bool physical);
  int NearestFragment(engine::Vec2 point, int excluded) const;
  void Reveal();
  void Retire();
  static void ReleaseSprite(Fragment& fragment);
  VeduvezVehicleWreckRegistry* Registry() const { return registry_.Get(); }

  std::vector<Fragment> fragments_;
  std::vector<engine::Ref<VeduvezPart>> originals_;
  std::vector<engine::Ref<engine::Collider>> originalShapes_;
  std::vector<engine::Ref<engine::Joint>> originalJoints_;
  std::vector<engine::Ref<engine::Renderer>> originalRenderers_;
  std::vector<engine::Ref<VeduvezVehicleWreckFire>> originalFires_;
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  engine::Ref<VeduvezVehicleWreckRegistry> registry_;
  VeduvezWreckTask preparation_;
  std::shared_ptr<VeduvezWreckGeometry::Build> build_;
  engine::Ref<engine::SceneObject> staging_;
  engine::Affine2 frameToHull_;
  float age_ = 0, separatedAt_ = 0;
  int64_t blockedFrame_ = -1;
  int preparationSteps_ = 0;
  bool ready_ = false, separated_ = false, released_ = false;
};
