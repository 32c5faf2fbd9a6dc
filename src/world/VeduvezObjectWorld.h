#pragma once
// The object world of one sandbox screen: the registry of live objects in draw
// order (back to front), the scene-wide services they share, the walled world
// box, picking, removal with undo and clearing, the factory that spawns every
// kind of object from its catalog row, and the quick battle, cloning and weapon
// hand-out that fill the world at random. A newcomer starts reading here.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "body/VeduvezBodyServices.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezEvent.h"
#include "common/VeduvezPick.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "person/VeduvezPersonHooks.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezPropUse.h"
#include "world/VeduvezVehicleUse.h"

namespace engine {
class Font;
class PhysicsMaterial;
class RectTransform;
class Sprite;
}  // namespace engine

class VeduvezPart;
class VeduvezShooting;
class VeduvezBlastFeedback;
class VeduvezExplosiveEffects;
class VeduvezFireworkShow;
class VeduvezProjectilePool;
class VeduvezCloningEffect;
class VeduvezGripPoint;
class VeduvezHolding;
class VeduvezObjectPanel;
class VeduvezSceneController;

/// Registry, factory and services of the sandbox's objects; world units (metres), degrees.
class VeduvezObjectWorld final : public VeduvezBodyServices {
 public:
  // The world box.
  static constexpr float Left = -64, Right = 64, Floor = 0, Ceiling = 24;
  static constexpr int CloningBatchSize = 10;
  static constexpr int CloningPopulationLimit = 10;
  static constexpr const char* PopulationLimitMessage = "人口超标 场景超过10人则不再克隆";

  const char* TypeName() const override { return "VeduvezObjectWorld"; }
  void OnDestroy() override { ReleaseResources(); }

  /// Catalog, services, physics materials and the walls; a second call does nothing.
  void Initialize();
  /// Releases everything the world made; safe twice.
  void ReleaseResources();

  // ---- registry ----
  const std::vector<engine::Ref<VeduvezBody>>& Bodies() const override { return bodies_; }
  int Count() const { return static_cast<int>(bodies_.size()); }
  bool Remove(VeduvezBody* body) { return Remove(body, true); }
  /// Removal without renumbering (battle remains leave gaps in the draw order).
  bool RemoveBattleRemains(VeduvezBody* body) { return Remove(body, false); }
  /// Removes the newest object (a catalog driver together with its vehicle).
  bool Undo();
  void Clear();

  // ---- placement ----
  bool CanPlace(int index, engine::Vec2 centre) const;
  /// The centre moved the least so that the row's Size box lies inside the world box.
  static engine::Vec2 PlacementPoint(int index, engine::Vec2 centre);
  static bool InsideWorld(engine::Vec2 centre, engine::Vec2 size);
  /// Placeable, inside the world and overlapping no unseated body.
  bool CanExitAt(int index, engine::Vec2 centre) const;

  // ---- picking ----
  /// The piece nearest to the point within padding; ties go to the object in front.
  std::optional<VeduvezPick> Pick(engine::Vec2 point, float padding) const;
  static std::vector<VeduvezPart*> PickableParts(const VeduvezBody& body);
  /// Where the grip of a row would be if it were placed with its centre at `centre`.
  engine::Vec2 PlacementGripPoint(int index, engine::Vec2 centre);

  // ---- hands and gear ----
  /// The hands whose free hand is nearest the grip point (at most 1.0); ties go to the body in front.
  VeduvezHolding* GripRecipient(engine::Vec2 gripPoint, bool twoHanded, const engine::Vec2* itemCentre = nullptr) const;
  /// The hands a catalog card dropped at `centre` with the pointer at `pointer` goes to.
  VeduvezHolding* CatalogGripRecipient(int index, engine::Vec2 pointer, engine::Vec2 centre);
  /// Spawns a row straight into a free hand; none (and nothing left behind) when the hand cannot take it.
  VeduvezBody* SpawnHeldFromCatalog(int index, VeduvezHolding* hands);
  /// The person a gear row dropped at `point` is fitted to (nearest head or chest within 0.6).
  VeduvezBody* GearRecipient(int index, engine::Vec2 point, bool includeConflicts = false) const;
  /// Spawns a gear row straight onto a wearer; none (and nothing left behind) when it cannot be fitted.
  VeduvezBody* SpawnEquipped(int index, VeduvezBody* wearer);
  /// What the hands, gear and suit ask of the layers above; those layers fill the slots they answer.
  VeduvezPersonHooks& PersonHooks() { return *personLayerHooks_; }
  const VeduvezPersonHooksPtr& SharedPersonHooks() const { return sharedPersonHooks_; }

  // ---- factory ----
  /// Spawns a row at the nearest fitting place; none when it cannot be placed.
  VeduvezBody* Spawn(int index, engine::Vec2 centre);
  /// An armed vehicle with a random driver; none unless the driver could be seated.
  VeduvezBody* SpawnWarVehicleFromCatalog(int index, engine::Vec2 centre);
  /// Spawns a person at the vehicle's door and seats it; none (and nothing left behind) when refused.
  VeduvezBody* SpawnDriver(int index, VeduvezBody* vehicle);
  /// The frontmost vehicle whose door contains the point.
  VeduvezBody* DoorAt(engine::Vec2 point, float padding = 0, bool includeOpenLeaf = false) const;
  /// The vehicle a person dragged by this piece would board (one with the pointer inside its door first).
  VeduvezBody* BoardingTarget(VeduvezPart* dragged, engine::Vec2 pointer) const;
  /// The free glider a person (none for a card) would stand on, by its feet or the pointer (or the preview point).
  VeduvezBody* GliderTarget(VeduvezBody* person, engine::Vec2 pointer, std::optional<engine::Vec2> preview = std::nullopt) const;
  /// Lifts the physics rotation limit to `limit` when lower, remembering the old value once.
  void RaiseRotationLimit(float limit);
  /// Puts the remembered rotation limit back unless something else changed it meanwhile.
  void RestoreRotationLimit();
  /// Remembers a vehicle's catalog driver so that undo and removal treat them as one.
  void RecordCatalogDriver(VeduvezBody* driver, VeduvezBody* vehicle);

  // ---- quick battle, cloning and weapon hand-out ----
  std::string StartQuickBattle(std::function<void(const std::string&)> onProgress);
  /// The quick battle's line-up: both sides spawned and entered in the returned team table, keyed on
  /// each body's instance id (so it survives waits and iterates in spawn order).
  std::map<uint32_t, int> LineUpQuickBattleTeams();
  bool QuickBattleRunning() const { return quickBattleRunning_; }
  std::string CloneCharacters(VeduvezBody* machine, std::function<void(const std::string&)> completed);
  std::optional<std::string> WeaponDistributionRestriction() const;
  std::string DistributeRandomWeapons(std::function<void(VeduvezBody*)> onDelivered);

  // ---- services (links filled as their subsystems exist) ----
  VeduvezObjectCatalog* Catalog() const { return catalog_.get(); }
  VeduvezShooting* Shooting() const { return shooting_.Get(); }
  VeduvezBlastFeedback* BlastFeedback() const { return blastFeedback_.Get(); }
  VeduvezExplosiveEffects* ExplosiveEffects() const { return explosiveEffects_.Get(); }
  VeduvezFireworkShow* Fireworks() const { return fireworks_.Get(); }
  VeduvezProjectilePool* ProjectilePool() const { return projectilePool_.Get(); }

  // ---- what the vitals, their painters and the healing injector ask of the world ----
  std::shared_ptr<const VeduvezCharacterLayout> PersonLayout(int character) const override;
  std::shared_ptr<const VeduvezDamageArt::Piece> PieceDamageArt(int character, int index) override;
  /// The catalog paints the row's damage art on a worker thread.
  void PaintDamageArtAhead(int character) override;
  /// The jelly person keeps its glow when dead.
  float DeadBrightnessFloor(int character) const override;
  /// The effects service on the world's own object, or null.
  VeduvezInjuryEffects* InjuryEffects() const override;

  // ---- slots of the sandbox screen that later subsystems fill (each empty until they exist) ----
  struct ScreenSlots {
    /// Builds the content-pack store on its object "Mod Store" (the workshop); returns its behaviour, which
    /// is open exactly while it is enabled.
    std::function<engine::Component*(VeduvezSceneController&, engine::RectTransform* storeObject,
                                     std::shared_ptr<engine::Font>, VeduvezObjectPanel*)>
        Store;
    /// The drawer is being built: later subsystems add their weapon, armour, vehicle and person panels to it.
    VeduvezEvent<VeduvezObjectPanel&, engine::RectTransform* /*safe*/, std::shared_ptr<engine::Font>> ControlPanels;
    /// The usage hint of an explosive row by id (the explosives).
    std::function<std::string(const std::string& id)> ExplosiveHints;
    /// Makes and gives back the shared interface font (the front end).
    std::function<std::shared_ptr<engine::Font>()> CreateFont;
    std::function<void(std::shared_ptr<engine::Font>&)> ReleaseFont;

    // Each call goes through one of these; an empty slot gives the neutral answer.
    /// The store's behaviour built on `storeObject`, or none without a store.
    engine::Component* BuildStore(VeduvezSceneController& scene, engine::RectTransform* storeObject,
                                  std::shared_ptr<engine::Font> font, VeduvezObjectPanel* drawer) const {
      return Store ? Store(scene, storeObject, std::move(font), drawer) : nullptr;
    }
    /// An explosive row's usage hint, or empty.
    std::string ExplosiveHint(const std::string& id) const { return ExplosiveHints ? ExplosiveHints(id) : std::string(); }
    /// The shared interface font, or none (the caller falls back to the default font).
    std::shared_ptr<engine::Font> MakeFont() const { return CreateFont ? CreateFont() : nullptr; }
  };
  ScreenSlots& Screen() { return screen_; }
  /// The vehicle operations the vehicles hand over when they install themselves (none before: "no" to everything).
  const VeduvezVehicleUse& Vehicles() const { return vehicleUse_ ? *vehicleUse_ : VeduvezVehicleUse::None(); }
  void SetVehicles(std::unique_ptr<VeduvezVehicleUse> vehicles) { vehicleUse_ = std::move(vehicles); }
  const ScreenSlots& Screen() const { return screen_; }

  // ---- extensions: the subsystems above the world install themselves on it ----
  /// Attaches the behaviours a row calls for to a freshly built single-piece object; run in install order.
  using BehaviourHook = std::function<void(VeduvezBody& body, const VeduvezObjectDefinition& row)>;
  void AddBehaviourHook(BehaviourHook hook) { behaviourHooks_.push_back(std::move(hook)); }
  /// Runs on every person once it is assembled.
  using PersonHook = std::function<void(VeduvezBody& person)>;
  void AddPersonHook(PersonHook hook) { personHooks_.push_back(std::move(hook)); }
  /// Raised when the world releases its services; its listeners are dropped afterwards.
  VeduvezEvent<> Releasing;
  void SetProjectilePool(engine::Ref<VeduvezProjectilePool> pool) { projectilePool_ = std::move(pool); }
  /// Raised when the world is cleared, before its objects are removed.
  VeduvezEvent<> Clearing;
  void SetShooting(engine::Ref<VeduvezShooting> s) { shooting_ = s; }
  void SetBlastFeedback(engine::Ref<VeduvezBlastFeedback> b) { blastFeedback_ = b; }
  void SetFireworks(engine::Ref<VeduvezFireworkShow> f) { fireworks_ = f; }
  /// The slots through which the gesture input uses props and explosives.
  VeduvezPropUse& PropUse() { return propUse_; }
  void SetExplosiveEffects(engine::Ref<VeduvezExplosiveEffects> e) { explosiveEffects_ = e; }
  /// Raised while a body is removed, after its hands, gear and vitals let go and before its object goes.
  VeduvezEvent<VeduvezBody&> Removing;
  /// Answers whether a body is an intact cloning machine that can be used now (set by the props).
  void SetCloningMachineCheck(std::function<bool(const VeduvezBody&)> check) { cloningMachineCheck_ = std::move(check); }

  const std::shared_ptr<engine::PhysicsMaterial>& ObjectMaterial() const { return objectMaterial_; }
  const std::shared_ptr<engine::PhysicsMaterial>& CharacterMaterial() const { return characterMaterial_; }
  const std::shared_ptr<engine::PhysicsMaterial>& SoleMaterial() const { return soleMaterial_; }
  const std::shared_ptr<engine::PhysicsMaterial>& RubberMaterial() const { return rubberMaterial_; }
  const std::shared_ptr<engine::PhysicsMaterial>& ArmorMaterial() const { return armorMaterial_; }

 private:
  bool Remove(VeduvezBody* body, bool refreshOrder);
  void Renumber();
  VeduvezBody* SpawnAssembly(int index, engine::Vec2 centre);
  VeduvezPart* CreatePart(VeduvezBody& body, const std::string& label, const std::shared_ptr<engine::Sprite>& sprite,
                          engine::Vec2 localPosition, float mass, int sortingOrder, bool round);
  void CreateSinglePiece(VeduvezBody& body);
  void CreatePerson(VeduvezBody& body);
  std::optional<std::string> CloningRestriction() const;
  std::string SpawnCloningBatch(const std::vector<int>& characters);
  engine::Vec2 CloningPosition(int index) const;
  engine::Vec2 WeaponDeliveryPosition(int index, const VeduvezBody& recipient) const;
  static bool IsDistributableWeapon(const VeduvezObjectDefinition& row);
  static bool IsAvailableDistributableWeapon(const VeduvezObjectDefinition& row);
  bool CanReceiveDistributedWeapon(const VeduvezBody* body) const;
  bool IsLivingPerson(const VeduvezBody* body) const;
  /// A body that exists, is not being destroyed and is active in the hierarchy.
  static bool ActiveBody(const VeduvezBody* b);

  void FillPersonHooks();
  void LinkPersonToLayers(VeduvezBody& body);

  std::shared_ptr<VeduvezPersonHooks> personLayerHooks_ = std::make_shared<VeduvezPersonHooks>();
  VeduvezPersonHooksPtr sharedPersonHooks_ = personLayerHooks_;
  std::vector<engine::Ref<VeduvezBody>> bodies_;
  ScreenSlots screen_;
  std::unique_ptr<VeduvezVehicleUse> vehicleUse_;
  std::map<uint32_t, std::pair<engine::Ref<VeduvezBody>, engine::Ref<VeduvezBody>>> catalogVehicleDrivers_;
  std::unique_ptr<VeduvezObjectCatalog> catalog_;
  std::shared_ptr<engine::PhysicsMaterial> objectMaterial_, characterMaterial_, soleMaterial_, rubberMaterial_,
      armorMaterial_;
  engine::Ref<VeduvezShooting> shooting_;
  engine::Ref<VeduvezBlastFeedback> blastFeedback_;
  engine::Ref<VeduvezExplosiveEffects> explosiveEffects_;
  engine::Ref<VeduvezFireworkShow> fireworks_;
  engine::Ref<VeduvezProjectilePool> projectilePool_;
  engine::Ref<VeduvezCloningEffect> activeCloning_;
  std::vector<BehaviourHook> behaviourHooks_;
  std::vector<PersonHook> personHooks_;
  std::function<bool(const VeduvezBody&)> cloningMachineCheck_;
  VeduvezPropUse propUse_;
  float previousRotationLimit_ = -1, raisedRotationLimit_ = 0;
  bool quickBattleRunning_ = false;
  uint32_t quickBattleGeneration_ = 0;
};
