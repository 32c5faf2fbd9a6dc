#pragma once
// Vehicle damage, the folder's front page. `VeduvezVehicleHealth` is the damage
// model of every vehicle body: it splits the vehicle into modules (hull,
// wheels, door, glass, engine; the heavy tank: hull, hatch, engine, track and
// road wheels), keeps one pixel wear layer per damageable sprite, and runs
// every shot, contact and blast through one chain that spends module health,
// tears off wheels and the door, shatters the glass, kills the engine and, in a
// battle, cooks the vehicle off. Damage only changes healths and pixels and
// sets dirty flags; textures are uploaded and hull colliders rebuilt after the
// frame. Severing and cook-off never run inside a contact callback or a blast:
// they wait in a queue for the next step or frame.
//
// Module numbers: 0 hull, 1..N wheels, 4 door, 5 glass, 6 engine, 10 the torn-off
// door piece (heavy tank: 0 hull, 4 hatch, 6 engine, 7 track, 8..14 road wheels).
// Layer numbers: 0 and up index the wear layers; -1 the weapon surfaces; -2 - k
// armour panel k. World units, degrees, seconds.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "art/ground_vehicles/VeduvezVehicleArmorArt.h"
#include "body/VeduvezVehicleContactSink.h"
#include "common/PixelLandscape.h"
#include "effects/VeduvezHit.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "vehicles/damage/VeduvezVehicleTuning.h"
#include "vehicles/damage/VeduvezVehicleWear.h"

namespace engine {
class BoxCollider;
class Collider;
class RigidBody;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezVehicle;
class VeduvezVehicleProfile;
class VeduvezVehicleDamageHooks;
class VeduvezTankHatch;
class VeduvezTankTracks;

/// The damage model component on a vehicle body's root object.
class VeduvezVehicleHealth : public engine::Component, public VeduvezVehicleContactSink {
 public:
  using KeySet = std::unordered_set<uint64_t>;
  using IdSet = std::unordered_set<uint32_t>;

  static constexpr int Hull = 0, Door = 4, Glass = 5, Engine = 6, DoorDebris = 10;
  static constexpr int HullLayer = 0;
  static constexpr float ArmoredHullReserve = 240;
  static constexpr int TankTrack = 7, TankFirstWheel = 8;
  static constexpr float TankHullHealth = 900, TankEngineHealth = 360, TankTrackHealth = 260, TankWheelHealth = 160,
                         TankHatchHealth = 180;
  static constexpr int TankHatchLayer = 8, TankNearTrackLayer = 9, TankFarTrackLayer = 10;
  /// The tank's engine compartment in design units (sheet pixels / 4).
  static constexpr engine::Rect TankEngineRect{28, 55, 65, 25};
  static constexpr float PanelFallShare = 0.55f, FenderPanelFallShare = 0.8f, EquipmentPanelFallShare = 0.75f;
  static constexpr int MaxArmorFragments = 12;

  /// One module's state (a plain value).
  struct ModuleState {
    float Health = 0;
    float CriticalLimit = 0;
    float ImpactCap = VeduvezVehicleTuning::MaxImpact;
    float Resistance = 0;
    float Breakaway = 0;
    float Tread = 0;
    bool Critical = false;
    bool Destroyed = false;
    bool Bare = false;
  };
  /// A severed piece that ignores its vehicle until it is clear of where it was cut off.
  struct Severance {
    engine::Ref<engine::SceneObject> Part;
    engine::Vec2 Origin;
    bool Cleared = false;
  };
  /// One armour panel of one vehicle.
  struct ArmorPanel {
    const VeduvezVehicleArmorArt::Panel* Art = nullptr;
    std::unique_ptr<VeduvezVehicleWear> Wear;
    float Fatigue = 0;
    int Stage = 0;  ///< 0 intact, 1 cracked, 2 torn, 3 fallen
    bool Detached = false;
    int OriginalPixels = 0;
  };
  /// One fallen panel, moved by hand until it fades.
  struct ArmorFragment {
    engine::Ref<engine::SpriteRenderer> Renderer;
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Vec2 Velocity;
    float Spin = 0;
    float Age = 0;
  };

  const char* TypeName() const override { return "VeduvezVehicleHealth"; }
  VeduvezVehicleHealth();
  ~VeduvezVehicleHealth() override;

  // ---- set-up ----
  /// Once, by the vehicle assembly after the vehicle and its cabin are set up.
  void Initialize(VeduvezBody* body, VeduvezObjectWorld* world);

  // ---- read-only queries ----
  const VeduvezVehicleProfile& Profile() const;
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  int WheelCount() const;
  int DoorClosedLayer() const { return WheelCount() + 1; }
  int DoorOpenLayer() const { return WheelCount() + 2; }
  int EngineLayer() const { return WheelCount() + 3; }
  int GlassLayer() const { return WheelCount() + 4; }
  int CabinLayer() const { return WheelCount() + 5; }
  int SillLayer() const { return WheelCount() + 6; }
  int DebrisLayer() const { return WheelCount() + 7; }
  float WarHullReserve() const;
  bool HasWarHullReserve() const;
  float BattleHealthRatio() const;
  /// The battle's measure: the finite module healths (at least 0) summed, times 0.01.
  float BattleCondition() const;
  bool GlassShattered() const;
  bool EngineDead() const;
  bool EngineSmoking() const;
  bool CanBoard() const { return !totalLoss_; }
  bool SpawnShielded() const { return spawnShielded_; }
  engine::Vec2 EnginePoint() const;
  int ModuleCount() const { return static_cast<int>(modules_.size()); }
  float ModuleHealth(int module) const { return modules_[static_cast<size_t>(module)].Health; }
  bool ModuleCriticalState(int module) const { return modules_[static_cast<size_t>(module)].Critical; }
  float ModuleImpactCap(int module) const { return modules_[static_cast<size_t>(module)].ImpactCap; }
  const ModuleState& Module(int module) const { return modules_[static_cast<size_t>(module)]; }
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  VeduvezVehicleWear* Wear(int layer) const;
  bool WheelDetached(int wheel) const;
  bool TreadLost(int wheel) const;
  bool IsDetached(const VeduvezPart& part) const;
  bool IsDetachedIndex(int vehiclePartIndex) const;
  VeduvezPart* DragPart(VeduvezPart& part) const;
  bool InvalidModule(int module) const;
  int ModuleOfLayer(int layer) const;
  int LayerForModule(int module) const;
  bool DoorRemoved() const { return doorRemoved_; }
  bool TotalLoss() const { return totalLoss_; }
  bool HullFragmented() const { return hullFragmented_; }
  bool CookedOff() const { return cookedOff_; }
  bool Released() const { return released_; }
  uint32_t VisualRevision() const { return visualRevision_; }
  float WarHullDamage() const { return warHullDamage_; }
  bool StructureDirty() const { return structureDirty_; }
  bool StructureRebuilt() const { return structureRebuilt_; }
  VeduvezPart* DoorDebrisPart() const { return doorDebris_.Get(); }
  const std::vector<Severance>& Severed() const { return severed_; }
  /// The 64-bit key of one module of this vehicle in a visited set.
  uint64_t ContactKey(int module) const;
  /// The identity the weapons keep for this vehicle (its object's instance id).
  uint32_t Identity() const;
  /// Severing, cook-off or detonation waits for the next step or frame.
  bool HasPendingWork() const { return !pending_.empty(); }

  // ---- heavy tank ----
  bool TrackBroken() const;
  float TankAxleShare() const;
  /// 0..1; 1 for every kind but the heavy tank.
  float DriveCondition() const;
  /// The tank's status line, or empty.
  std::string TankDamageStatus() const;

  // ---- operations ----
  void AddGenerated(const std::string& label, const std::vector<Pixel>& pixels, int width, int height,
                    engine::Vec2 local, int order, VeduvezVehicleWearZones zone);
  void RefreshDoor();

  // ---- damage entries ----
  void AbsorbShot(int module, engine::Vec2 point, engine::Vec2 direction, float energy, std::optional<int> surface);
  void AbsorbImpact(int module, engine::Vec2 point, engine::Vec2 direction, float impact, std::optional<int> surface);
  bool ReportContact(VeduvezPart& part, const engine::Collider* other, engine::Vec2 point, float impulse,
                     float approachSpeed, float now) override;
  bool TryPressurePoint(int module, engine::Vec2 origin, engine::Vec2& point);
  void ReceivePressure(int module, engine::Vec2 point, engine::Vec2 direction, float dose,
                       std::optional<engine::Vec2> centre, float radius);
  /// A blast aimed at this vehicle only.
  void AbsorbBlast(engine::Vec2 centre, float radius);
  bool CanCookOff() const;
  bool TryCookOff(engine::Vec2 point);
  bool DefeatInBattle();
  void WreckTank(engine::Vec2 point);
  void ScorchWreck();
  /// The wreck breakup took the hull over: every entry ignores the vehicle from now on.
  void RetireHullForBreakup();

  // ---- the chain ----
  void DistributeLoad(int module, int layer, engine::Vec2 point, engine::Vec2 direction, float impact, bool fromShot);
  bool StrikeModule(int module, int layer, engine::Vec2 point, engine::Vec2 direction, float impact, bool fromShot,
                    bool transferred);
  engine::Vec2 ModuleCenter(int module) const;
  bool SpendStructure(int module, engine::Vec2 point, engine::Vec2 direction, float damage, bool fromShot,
                      bool transferred, float impact);
  void SpendTread(int wheel, float damage);
  bool SpendWarHull(float damage, engine::Vec2 point);
  void CrackGlass(engine::Vec2 point);
  void MarkLayer(int layer, engine::Vec2 point, float impact, bool fromShot, engine::Vec2 direction);
  void MarkDoor(int layer, engine::Vec2 point, float impact, bool fromShot);
  static int MaterialOf(int module) { return module >= 1 && module <= 3 ? 1 : module == 5 ? 2 : 0; }

  // ---- traces and time ----
  bool Trace(engine::Vec2 origin, engine::Vec2 direction, float range, VeduvezHit& hit, const KeySet* visitedModules,
             const IdSet* visitedParts);
  void Tick(float dt);
  void FlushVisuals();
  void ReleaseResources();
  /// Runs queued severing, cook-offs and detonations (also run by the next step and frame).
  void RunPending();
  /// The chassis colliders from what is left of the hull, door, cabin and sill pixels and the panels.
  void RebuildStructure();
  /// Greedy merge of occupied cells (row 0 at the bottom, cleared as used) into part-local rectangles.
  std::vector<engine::Rect> MergeCells(std::vector<bool>& cells, int columns, int rows, int cell,
                                       engine::Vec2 pivot) const;

  // ---- armour panels ----
  bool HasSplitArmor() const { return !armor_.empty(); }
  bool IsArmorSurface(int layer) const;
  int ArmorCount() const { return static_cast<int>(armor_.size()); }
  const ArmorPanel& Armor(int k) const { return armor_[static_cast<size_t>(k)]; }
  int ArmorFragmentCount() const { return static_cast<int>(armorFragments_.size()); }
  const ArmorFragment& ArmorFragmentAt(int i) const { return armorFragments_[static_cast<size_t>(i)]; }
  int ArmorContact(engine::Vec2 point) const;
  int TankHullModule(engine::Vec2 point) const;
  void MarkArmor(int surface, engine::Vec2 point, engine::Vec2 direction, float impact, bool shot);
  static float FallShare(const ArmorPanel& panel);
  static int CountArmorPixels(const VeduvezVehicleWear& wear);
  /// Opens a wear layer for editing and hands out its edited copy (cracks, tears, scorch); null when empty.
  static std::vector<Pixel>* EditablePixels(VeduvezVehicleWear& wear);

  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Pending {
    enum class Kind { Wheel, Door, CookOff, Detonation, TotalLossOfLastWheel, TankWheel, TankTrack, TankWreck } What;
    int Wheel = 0;
    engine::Vec2 Point, Direction;
  };
  friend struct VeduvezVehicleHealthAccess;

  VeduvezVehicle* Vehicle() const;
  VeduvezPart* PartAt(int index) const;
  VeduvezPart* Chassis() const { return PartAt(0); }
  engine::SceneObject* ChassisObject() const;
  engine::Vec2 ChassisPoint(engine::Vec2 sheetPixel) const;
  VeduvezVehicleDamageHooks* Hooks() const;
  bool IsTank() const;
  /// A hit on one of this vehicle's modules through the piece's collider.
  VeduvezHit ModuleHit(engine::Vec2 origin, const VeduvezPart* piece, engine::Vec2 point, engine::Vec2 normal,
                       int module, int layer);
  bool InsideWork() const { return workDepth_ > 0; }
  void Queue(Pending p);
  void AddLayer(engine::SpriteRenderer* renderer, std::shared_ptr<const std::vector<Pixel>> pixels,
                VeduvezVehicleWearZones zone);
  void ForEachWeaponWear(const std::function<void(VeduvezVehicleWear&)>& f);
  bool MarkRemovedPixels(int layer, int revisionBefore);

  // contacts, pressure, cook-off
  bool TryBodyPressurePoint(int module, engine::Vec2 origin, engine::Vec2& point);
  bool TankPressurePoint(int module, engine::Vec2 origin, engine::Vec2& point);
  void DestroyModule(int module, engine::Vec2 direction);
  void DetachWheel(int wheel, engine::Vec2 direction);
  void DetachDoor(engine::Vec2 direction);
  void CookOffNow(engine::Vec2 point);
  void LoseLastWheel(engine::Vec2 point);
  void Detonate(engine::Vec2 point);

  // structure
  bool TraceBody(engine::Vec2 origin, engine::Vec2 direction, float range, VeduvezHit& hit,
                 const KeySet* visitedModules, const IdSet* visitedParts);
  void RestoreSeveranceCollisions(engine::SceneObject& piece);
  void UpdateDebrisShape();
  void ConfigureBoxes(VeduvezPart& part, std::vector<engine::Ref<engine::Collider>>& shapes,
                      const std::vector<engine::Rect>& rectangles);
  void IgnoreOwnPieces(engine::Collider& collider, const engine::RigidBody* own);

  // heavy tank
  VeduvezTankTracks* Tracks() const;
  VeduvezTankHatch* Hatch() const;
  void InitializeTank();
  void SetTankModule(int module, float health);
  bool TraceTank(engine::Vec2 origin, engine::Vec2 direction, float range, VeduvezHit& hit,
                 const KeySet* visitedModules);
  void DamageTank(int module, engine::Vec2 point, engine::Vec2 direction, float load, bool shot, bool pressure,
                  std::optional<int> surface);
  bool SpendTankModule(int module, float damage, engine::Vec2 point, engine::Vec2 direction);
  void BreakTankTrack(engine::Vec2 point);
  void BreakTankTrackNow(engine::Vec2 point);
  void SeverTankWheel(int wheel, engine::Vec2 direction);
  void WreckTankNow(engine::Vec2 point);
  bool ValidTankModule(int module) const;
  int TankLayer(int module) const;
  int TankModuleAtLayer(int layer, engine::Vec2 point) const;
  engine::Vec2 TankPoint(engine::Vec2 design) const;

  // armour
  void InitializeArmor();
  std::shared_ptr<engine::Sprite> CreateArmorSprite(const std::string& label, const std::vector<Pixel>& pixels,
                                                    int width, int height, engine::Rect rect, engine::Vec2 pivot);
  engine::SpriteRenderer* GeneratedLayer(const std::string& label, std::shared_ptr<engine::Sprite> sprite,
                                         engine::Vec2 local, int order);
  int ArmorModule(engine::Vec2 point) const;
  bool TraceArmor(engine::Vec2 origin, engine::Vec2 direction, float range, VeduvezHit& hit, bool found,
                  const KeySet* visitedModules);
  bool ClosestArmorPoint(const ArmorPanel& panel, engine::Vec2 origin, engine::Vec2& point) const;
  void TearArmor(ArmorPanel& panel, engine::Vec2 point, int stage);
  void DetachArmor(ArmorPanel& panel, engine::Vec2 direction);
  void ShedGuttedArmor();
  void ReleaseArmorFragment(int index);
  void PressureArmor(engine::Vec2 point, engine::Vec2 direction, float dose, std::optional<engine::Vec2> centre,
                     float radius);
  void TickArmor(float dt);
  void FlushArmor();
  void ScorchArmor();
  void AddArmorOccupancy(std::vector<bool>& occupied, int columns, int rows, int cell) const;
  void ReleaseArmor();

  std::vector<ArmorPanel> armor_;
  std::vector<ArmorFragment> armorFragments_;
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  std::vector<std::unique_ptr<VeduvezVehicleWear>> layers_;
  std::vector<std::shared_ptr<engine::Sprite>> ownedSprites_;
  std::vector<ModuleState> modules_;
  std::unordered_map<uint64_t, float> contacts_;
  std::vector<uint64_t> expired_;
  std::vector<Severance> severed_;
  std::vector<engine::Ref<engine::Collider>> hullBoxes_;
  engine::Ref<VeduvezPart> doorDebris_;
  std::vector<engine::Ref<engine::Collider>> debrisBoxes_;
  float effectClock_ = 0;
  float warHullDamage_ = 0;
  bool cookedOff_ = false;
  bool structureDirty_ = false;
  bool structureRebuilt_ = false;
  bool wasDoorOpen_ = false;
  bool debrisDirty_ = false;
  bool released_ = false;
  bool spawnShielded_ = true;
  bool doorRemoved_ = false;
  bool totalLoss_ = false;
  bool hullFragmented_ = false;
  bool wreckAnnounced_ = false;
  uint32_t visualRevision_ = 0;
  int workDepth_ = 0;
  std::vector<Pending> pending_;
};
