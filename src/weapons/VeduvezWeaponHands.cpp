// The weapons and the hands and gear below them, linked both ways: the
// weapon service reaches holders, worn gear and plates through its slots, and
// the person hooks reach guns, knives, energy swords and melee weapons.
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezHit.h"
#include "engine/core/SceneObject.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezKnife.h"
#include "weapons/VeduvezMeleeProfile.h"
#include "weapons/VeduvezMeleeWeapon.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeapons.h"
#include "weapons/VeduvezZephrion.h"
#include "world/VeduvezObjectWorld.h"

namespace {

// Finds T beside the body's primary piece: the lookup runs on the object that owns that piece. A
// body without a primary piece, or a piece without an owner, gives none, so the hooks below only
// have to test the result.
template <class T>
T* OnPrimary(const VeduvezBody& body) {
  VeduvezPart* p = body.Primary();
  return p && p->OwnerPtr() ? p->OwnerPtr()->GetComponent<T>() : nullptr;
}

// Needs both the melee component and a valid catalog index, since the profile is looked up by the
// row's Id. An item that fails either test gives none, and the two melee hooks that call this
// supply their own default.
const VeduvezMeleeProfile* MeleeOf(const VeduvezBody& item) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  const int i = item.DefinitionIndex;
  if (!item.Melee() || i < 0 || i >= static_cast<int>(rows.size())) return nullptr;
  return VeduvezMeleeProfile::For(rows[static_cast<size_t>(i)].Id);
}

}  // namespace

// Fills slots in two tables that already exist, the service's Neighbours and the world's
// PersonHooks. Calling it again just replaces these slots; the vehicle and prop slots are left as
// they are.
void VeduvezWeapons::LinkHands(VeduvezWeaponService& service, VeduvezObjectWorld& world) {
  VeduvezWeaponNeighbours& n = service.Neighbours;
  n.GearBearer = [](const VeduvezBody& gear) -> VeduvezBody* {
    const VeduvezProtectiveGear* g = gear.ProtectiveGear();
    return g ? g->Bearer() : nullptr;
  };
  // `out` is written only on a hit, so after false the caller's value is unchanged. Segment passes
  // a new hit for each gear item and copies it only if it wins.
  n.GearTrace = [](VeduvezBody& gear, engine::Vec2 origin, engine::Vec2 direction, float distance,
                   const VeduvezWeaponNeighbours::IdSet* visited, VeduvezHit& out) {
    const VeduvezProtectiveGear* g = gear.ProtectiveGear();
    VeduvezProtectionPlate* plate = nullptr;
    engine::Vec2 point, normal;
    if (!g || !g->Trace(origin, direction, distance, visited, plate, point, normal)) return false;
    out = VeduvezHit::Empty(origin);
    // Segment judges success by the collider alone, so a plate hit has to carry the collider of
    // the piece the plate is mounted on.
    out.Collider = plate->Carrier() ? plate->Carrier()->Collider : engine::Ref<engine::Collider>();
    out.Point = point;
    out.Normal = normal;
    // The plate is what marks this as an armour hit: Segment drops a gear hit without it, and
    // ContactIdentity takes the plate's query id from it.
    out.Protection = engine::Ref<VeduvezProtectionPlate>(plate);
    return true;
  };
  n.ResistRound = [](VeduvezProtectionPlate& plate, engine::Vec2 point, float dose) { return plate.ResistRound(point, dose); };
  n.Scar = [](VeduvezProtectionPlate& plate, engine::Vec2 point, float dose, float radius) { plate.Scar(point, dose, radius); };
  // Covers also hands back a surface point; the slot answers only yes or no, so that point is
  // dropped.
  n.Covers = [](VeduvezProtectionPlate& plate, engine::Vec2 point, engine::Vec2 direction) {
    engine::Vec2 surface;
    return plate.Covers(point, direction, surface);
  };
  n.PlateQueryId = [](const VeduvezProtectionPlate& plate) { return plate.QueryId(); };
  n.PlateCarrier = [](const VeduvezProtectionPlate& plate) { return plate.Carrier(); };

  VeduvezPersonHooks& h = world.PersonHooks();
  h.GunStop = [](VeduvezBody& item) {
    if (VeduvezGun* g = item.Gun()) g->Stop();
  };
  h.GunFlip = [](VeduvezBody& item) {
    if (VeduvezGun* g = item.Gun()) g->Flip();
  };
  // An item that is no gun counts as facing right, so the default here is true where the other
  // yes-or-no gun hooks default to false.
  h.GunFacingRight = [](const VeduvezBody& item) { return !item.Gun() || item.Gun()->FacingRight; };
  h.GunIsPistol = [](const VeduvezBody& item) { return item.Gun() && item.Gun()->IsPistol; };
  // Writes `rotation` only while the gun is aiming; on false the caller keeps its own value.
  h.GunAim = [](const VeduvezBody& item, float& rotation) {
    const VeduvezGun* g = item.Gun();
    if (!g || !g->IsAiming) return false;
    rotation = g->AimRotation();
    return true;
  };
  h.GunRotationInput = [](const VeduvezBody& item) { return item.Gun() ? item.Gun()->RotationInput : 0.0f; };
  h.GunManualControl = [](const VeduvezBody& item) { return item.Gun() && item.Gun()->ManualControl; };
  h.GunBattleUsable = [](const VeduvezBody& item) { return item.Gun() && !item.Gun()->IsUtility() && !item.Gun()->Broken; };
  h.GunOverheated = [](const VeduvezBody& item) { return item.Gun() && item.Gun()->Overheated; };
  h.KnifeWithdrawAll = [](VeduvezBody& item) {
    if (auto* k = OnPrimary<VeduvezKnife>(item)) k->WithdrawAll();
  };
  h.ZephrionResetMotion = [](VeduvezBody& item) {
    if (auto* z = OnPrimary<VeduvezZephrion>(item)) z->ResetMotion();
  };
  h.MeleeResetMotion = [](VeduvezBody& item) {
    if (VeduvezMeleeWeapon* m = item.Melee()) m->ResetMotion();
  };
  // Without a melee profile the duration falls back to 1, not 0.
  h.MeleeSwingDuration = [](const VeduvezBody& item) {
    const VeduvezMeleeProfile* p = MeleeOf(item);
    return p ? p->SwingDuration : 1.0f;
  };
  h.MeleeRepeatingSaw = [](const VeduvezBody& item) {
    const VeduvezMeleeProfile* p = MeleeOf(item);
    return p && p->RepeatingSaw();
  };
  // The suit's launcher fires the "rocket_launcher" rounds.
  static const std::optional<VeduvezRangedWeaponProfile> launcher = VeduvezRangedWeaponProfile::For("rocket_launcher");
  // The lambda needs no capture because `launcher` is a function static: it is looked up once, on
  // the first LinkHands, and outlives this call. That also keeps the Round pointer given to the
  // pool below valid.
  h.SuitMissileProfile = [] {
    VeduvezPersonHooks::MissileProfile m;
    if (launcher) {
      const VeduvezProjectileProfile& r = launcher->Round;
      // The values are matched by position, so their order must follow the fields of
      // MissileProfile.
      m = {r.Range, r.RoundsPerSecond, r.HeatPerShot, r.OverheatAt, r.UnlockAt, r.CoolRate};
    }
    return m;
  };
  // The hook runs long after this function has returned, so it keeps Refs and reads them again on
  // each call, testing the world before asking for its pool.
  engine::Ref<VeduvezWeaponService> serviceRef(&service);
  engine::Ref<VeduvezObjectWorld> worldRef(&world);
  h.SpawnMissileSalvo = [serviceRef, worldRef](engine::Vec2 origin, float backAngle, engine::Vec2 target,
                                               VeduvezBody& wearer, const VeduvezBattleFaction& faction, bool byAi) {
    VeduvezObjectWorld* w = worldRef.Get();
    VeduvezProjectilePool* pool = w ? w->ProjectilePool() : nullptr;
    return launcher && pool &&
           pool->SpawnMissileSalvo(&launcher->Round, serviceRef.Get(), origin, backAngle, target, &wearer, faction, byAi);
  };
}
