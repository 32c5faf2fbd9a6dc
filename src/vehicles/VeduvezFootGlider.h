#pragma once
// The foot glider: a small jet platform one person stands on. An empty glider
// is an ordinary single-piece object; while a conscious rider stands on it, it
// hovers, carries its own and the rider's weight, flies to its destination and
// holds the rider upright on the deck. On boarding it rises 3.8 units and holds
// there; in a battle the rider's war AI leases flight targets, in the air or
// along the ground, 0.5 s at a time. Runs each physics step before the person
// controllers (they read ControllingFlight), and drives its jet puffs each
// frame. World units, degrees, scaled game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class RigidBody;
}

class VeduvezBody;
class VeduvezCharacterLayout;
class VeduvezPart;

/// The glider's jet puffs; empty slots draw none.
struct VeduvezGliderPuffs {
  std::function<void()> Begin, Clear, Dispose;
  std::function<void(float dt, float power)> Step;
};

/// The foot glider behaviour on the glider body's root object.
class VeduvezFootGlider : public engine::Component {
 public:
  /// A collider pair whose collision the glider switched off, with the ignore state it had before.
  struct CollisionPair {
    engine::Ref<engine::Collider> Shape;
    bool Ignored = false;
  };
  static constexpr float ArtPixelsPerUnit = 48, ClimbOnBoarding = 3.8f, TakeOffTime = 1.6f, LeaseTime = 0.5f;
  /// The deck box is 68 art pixels wide.
  static constexpr float DeckWidth = 68 / ArtPixelsPerUnit;
  /// Layer mask of everything but the war layers (remains, blue, red).
  static constexpr uint32_t EnvironmentMask = 0xC7FFFFFFu;

  const char* TypeName() const override { return "VeduvezFootGlider"; }
  int UpdateOrder() const override { return engine::update_order::Holding; }

  void Initialize(VeduvezBody* owner);

  // ---- geometry ----
  static engine::Vec2 ArtSize();
  static float HalfHeight() { return ArtSize().y / 2; }
  /// Height of the deck above the body's centre.
  static float DeckOffset();
  /// Body-local point of an art pixel.
  static engine::Vec2 LocalArtPoint(engine::Vec2 pixel);
  /// The rider's chest height above the glider's centre (with a layout).
  float ChestHeight() const;

  // ---- state ----
  VeduvezBody* Owner() const { return owner_.Get(); }
  VeduvezBody* Rider() const { return rider_.Get(); }
  bool NearGround() const { return nearGround_; }
  engine::Vec2 Destination() const { return destination_; }
  bool BattleTarget() const { return battleTarget_; }
  bool GroundMode() const { return groundMode_; }
  bool Operational() const;
  bool Available() const;
  bool ControllingFlight() const;
  bool TakingOff() const;
  bool CanBoard(const VeduvezBody* person) const;
  bool NearBoardingPoint(engine::Vec2 point) const;
  bool IsCarried(const VeduvezPart* piece) const;
  int CollisionPairCount() const { return static_cast<int>(collisions_.size()); }
  /// The jet exhaust puffs.
  VeduvezGliderPuffs Puffs;

  // ---- boarding and targets ----
  bool TryBoard(VeduvezBody* person, bool initialPlacement);
  engine::Vec2 ClampBoardTarget(engine::Vec2 point) const;
  /// The same clamp for a rider of that standing height (negative: no rider known).
  static engine::Vec2 ClampForRider(engine::Vec2 point, float riderHeight);
  engine::Vec2 ClampFlightTarget(engine::Vec2 chest) const;
  void SetBattleFlightTarget(engine::Vec2 chest);
  void SetGroundBattleTarget(float x);
  void ClearBattleFlightTarget();
  void Dismount();
  void ReleaseResources();
  /// Highest ground (not carried, no person) under x; 0, the world floor, when none.
  float GroundLevel(float x);
  /// The velocity command with what pushes into obstacles taken out.
  engine::Vec2 ClipVelocity(engine::Vec2 v);

  VeduvezFootGlider();
  ~VeduvezFootGlider() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  engine::RigidBody* Body() const;
  engine::Collider* DeckCollider() const;
  bool BattleSteerable() const;
  void CollectCarried();
  void RefreshCollisions();
  void RestoreCollisions();
  engine::Vec2 StandingOffset(int index) const;

  engine::Ref<VeduvezBody> owner_, rider_;
  bool nearGround_ = false;
  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  engine::Vec2 destination_{};
  double ignitionUntil_ = 0, battleUntil_ = 0;
  bool battleTarget_ = false, groundMode_ = false, released_ = false;
  std::vector<engine::Ref<VeduvezPart>> carried_;
  std::vector<engine::RaycastHit> hits_ = std::vector<engine::RaycastHit>(32);
  std::vector<CollisionPair> collisions_;
  std::vector<engine::Collider*> shapes_;
  // Scratch lists of one step, emptied after use.
  std::vector<VeduvezPart*> pieces_;
  std::vector<engine::RigidBody*> sweepers_;
};
