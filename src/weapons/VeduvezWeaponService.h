#pragma once
// The weapons' half of the scene's combat service, on the world object: the
// hit queries every weapon uses (the one door through which a shot, a flying
// round, a blade sweep or a line of sight finds what it meets), the instant
// strikes that turn a hit into a wound, a plate scar, vehicle or prop damage,
// the laser and spray fire, and the detonation of blast rounds. It also holds
// the slots through which the weapons reach subsystems built beside them.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "common/VeduvezBattleFaction.h"
#include "common/VeduvezBounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "effects/VeduvezHit.h"
#include "effects/VeduvezSurfaceKind.h"
#include "weapons/VeduvezWeaponNeighbours.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine
class VeduvezBody;
class VeduvezCharacterVitals;
class VeduvezGun;
class VeduvezBattleRules;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezProjectileProfile;

/// Hit queries, instant strikes and special fire; world units, degrees.
class VeduvezWeaponService : public engine::Component {
 public:
  using Hit = VeduvezHit;
  using IdSet = std::unordered_set<uint32_t>;
  using KeySet = std::unordered_set<uint64_t>;
  static constexpr int MaxCrossedPlates = 32;

  const char* TypeName() const override { return "VeduvezWeaponService"; }

  /// The slots of the neighbouring subsystems (see VeduvezWeaponNeighbours).
  VeduvezWeaponNeighbours Neighbours;

  void Initialize(VeduvezObjectWorld* world);
  VeduvezObjectWorld* World() const { return world_.Get(); }
  /// Friend or foe as the world's war decides it (peace without a world).
  const VeduvezBattleRules& Rules() const;

  // ---- sides and carriers ----
  /// A held item fights for its holder, worn gear for its bearer, anything else for its battle origin.
  VeduvezBattleFaction FactionOf(const VeduvezBody* body) const;
  static bool Valid(const VeduvezBattleFaction& f) { return f.HasSide(); }
  bool IgnoresEliminated(const VeduvezBattleFaction& f, const VeduvezBody* body) const;
  /// What carries the body: a held item (or a dragged one over a person) its holder, worn gear its
  /// bearer, then a glider its rider, then a seated person the vehicle; else the body itself.
  const VeduvezBody* CarrierOf(const VeduvezBody* body) const;
  /// Both map to the same carrier.
  bool SameCarrier(const VeduvezBody* a, const VeduvezBody* b) const;
  /// The person holding the item, or none.
  VeduvezBody* HolderOf(const VeduvezBody* item) const;
  /// The holding still validates its grip on a held item (it releases an invalid hold); true when not held.
  bool ValidateHold(const VeduvezBody& item) const;
  /// The holding re-anchors its grip on a held item after it flipped or mirrored.
  void RefreshGrip(const VeduvezBody& item) const;
  /// The AI wields this melee weapon in a battle.
  bool ManagesMelee(const VeduvezBody* weapon) const;
  /// A battle round is running: guns take no durability damage.
  bool BattleActive() const;
  /// The person's combatant counts for victory, is AI-assisted and conscious (battle fire may go on).
  static bool BattleFireAllowed(const VeduvezBody& person);
  /// Manual control suspends the person's combatant while it is enlisted.
  static void SuspendCombatant(const VeduvezBody& person);

  // ---- queries ----
  bool Accept(const engine::Collider* collider, const VeduvezBody* ignored, const IdSet* visited,
              const VeduvezBody* shooter, VeduvezBattleFaction faction, bool includeAllies) const;
  bool BelongsToShooter(const engine::Collider* collider, const VeduvezBody* shooter, VeduvezBattleFaction faction,
                        bool includeAllies) const;
  static uint64_t VehicleContactKey(uint32_t vehicleIdentity, int module);
  uint64_t VehicleKeyOf(const Hit& hit) const;
  /// The core query; the direction must be a unit vector. Without `raysMayMeet` the ray is not cast
  /// (SegmentsMayMeet found nothing it could meet) and only the armour and vehicle tracers are asked.
  bool Segment(const VeduvezBody* ignored, engine::Vec2 origin, engine::Vec2 direction, float distance, Hit& hit,
               const IdSet* visited, const KeySet* visitedModules, const VeduvezBody* shooter,
               VeduvezBattleFaction faction, bool includeAllies, bool raysMayMeet = true);
  /// Validated query of projectiles, melee sweeps and plate recursion.
  bool QuerySegment(const VeduvezBody* ignored, engine::Vec2 origin, engine::Vec2 direction, float distance,
                    const IdSet* visited, Hit& hit, const KeySet* visitedModules, const VeduvezBody* shooter,
                    VeduvezBattleFaction faction, bool raysMayMeet = true);
  /// Whether the ray of a QuerySegment with these arguments that lies within the box from `lo` to `hi`
  /// may meet anything: false only when no collider it would take comes within a margin of the box,
  /// so that it can neither hit one nor start inside or on one there.
  bool SegmentsMayMeet(engine::Vec2 lo, engine::Vec2 hi, const VeduvezBody* ignored, const IdSet* visited,
                       const VeduvezBody* shooter, VeduvezBattleFaction faction) const;
  /// Line of sight for the war AI, vehicle weapons, blasts and fire fields.
  Hit TraceFrom(engine::Vec2 origin, engine::Vec2 direction, float range, const VeduvezBody* ignored,
                VeduvezBattleFaction faction);
  /// One gun shot: breech to muzzle first (obstructed), then muzzle over the round's range.
  Hit Trace(const VeduvezGun& gun, engine::Vec2 direction);
  /// The breech-to-muzzle half of Trace alone: true, the hit marked obstructed, when the barrel meets something.
  bool Obstructed(const VeduvezGun& gun, Hit& hit);
  /// An instantaneous impulse at the world point on a simulated dynamic body.
  static void ApplyImpulse(engine::RigidBody* body, engine::Vec2 impulse, engine::Vec2 point);
  static engine::Vec2 ImpactImpulse(engine::Vec2 direction);
  /// The identity a visited set keeps for a collider: its piece's, else its own.
  static uint32_t ContactIdentity(const engine::Collider* collider);
  uint32_t ContactIdentity(const Hit& hit) const;
  /// The piece a collider belongs to, or none.
  static VeduvezPart* PieceOf(const engine::Collider* collider);

  // ---- instant strikes and special fire ----
  Hit Resolve(VeduvezGun& gun, engine::Vec2 direction, const Hit& hit);
  Hit Strike(const VeduvezBody* ignored, engine::Vec2 direction, const Hit& hit, const VeduvezProjectileProfile* profile,
             const VeduvezBody* shooter, VeduvezBattleFaction faction);
  Hit StrikeInstant(const VeduvezBody* ignored, engine::Vec2 direction, const Hit& hit,
                    const VeduvezProjectileProfile* profile, float budget, IdSet* crossedPlates,
                    const VeduvezBody* shooter, VeduvezBattleFaction faction);
  /// A round's wound in a person's piece; returns the piece's chord.
  static float WoundCharacter(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 direction,
                              const VeduvezProjectileProfile& profile, float budget, VeduvezSurfaceKind surface,
                              VeduvezBattleFaction faction);
  void FireSpecial(VeduvezGun& gun, engine::Vec2 direction, const Hit* obstruction);
  void ApplySpecialContact(VeduvezGun& gun, const Hit& hit, engine::Vec2 direction, VeduvezBattleFaction faction);
  void ShowBeam(engine::Vec2 from, engine::Vec2 to, engine::Color tint, float width, float life);
  void ShowSpray(VeduvezGun& gun, engine::Vec2 from, const Hit& hit);
  void CoolFields(VeduvezGun& gun, engine::Vec2 from, engine::Vec2 to);
  void DetonateRound(const VeduvezProjectileProfile* profile, engine::Vec2 point, VeduvezBody* source,
                     VeduvezBattleFaction faction, bool protectCarrier);

  // ---- props (through the props' slots) ----
  bool PropSurface(const VeduvezBody& body, VeduvezSurfaceKind& kind) const {
    return Neighbours.PropSurface && Neighbours.PropSurface(body, kind);
  }
  bool PropBroken(const VeduvezBody& body) const { return Neighbours.PropBroken && Neighbours.PropBroken(body); }
  /// A blade's blow on an armour plate (scarred) or a vehicle module (absorbed); false for anything else.
  bool BladeOnArmourOrVehicle(const Hit& hit, engine::Vec2 direction, float energy, float scarRadius);
  /// The vitals of a person piece that is present (valid index, not vanished), or none.
  static VeduvezCharacterVitals* PresentPersonPiece(const VeduvezPart* piece);
  /// A receiver on the collider's object (or its piece's) takes the hit.
  static void NotifyReceiver(const engine::Collider* collider, engine::Vec2 point, engine::Vec2 direction, float energy);

  /// Number of bodies the armour and vehicle tracers were asked about by the last query (for tests).
  int LastTracedBodies() const { return lastTraced_; }
  /// The queries list the worn gear and vehicles and measure each gear bearer's and vehicle's box
  /// once per physics step; off, every query lists and measures them afresh (the tests compare the two).
  bool CacheBounds = true;

 private:
  /// A body with an armour or vehicle tracer, and the box its queries test this step (its own, or
  /// its gear bearer's), kept with it so a step's queries need not look it up.
  struct TracedBody {
    engine::Ref<VeduvezBody> Body;
    uint32_t BoxOf = 0;
    bool Boxed = false;
    VeduvezBounds Box;
  };
  /// Lists the world's bodies that carry a tracer in traced_, in the world's order (see CacheBounds).
  void ListTracedBodies(const VeduvezObjectWorld& world);
  struct TracedKey {
    int64_t Frame = -1, Step = -1;
    size_t Count = 0;
    uint32_t Last = 0;
    bool operator==(const TracedKey&) const = default;
  };
  TracedKey tracedKey_;
  std::vector<TracedBody> traced_;

  /// The box of a body's enabled pieces, measured once per physics step (see CacheBounds).
  const VeduvezBounds& BoundsFor(const VeduvezBody& body);

  /// Boxes of this step by body instance id: open addressing, cleared by moving to a new stamp.
  struct CachedBounds {
    uint32_t Id = 0;
    uint32_t Stamp = 0;
    VeduvezBounds Box;
  };
  std::vector<CachedBounds> boxes_;
  size_t boxCount_ = 0;
  uint32_t boxStamp_ = 0;
  int64_t boxFrame_ = -1, boxStep_ = -1;
  VeduvezBounds freshBox_;

  engine::Ref<VeduvezObjectWorld> world_;
  IdSet sprayContacts_;
  int lastTraced_ = 0;
};
