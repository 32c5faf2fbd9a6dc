// The composition root's wiring: after the one install list every slot a
// lower layer asks through is filled, except the few that wait for subsystems
// not built yet, and an install that comes before what it builds on refuses.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "effects/VeduvezCombatEffects.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezPropHooks.h"
#include "props/VeduvezProps.h"
#include "sandbox/VeduvezSandbox.h"
#include "support/ContentPacks.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleOperations.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "weapons/VeduvezKnife.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeapons.h"
#include "war/VeduvezWar.h"
#include "war/VeduvezWarMode.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using Stage = VeduvezSandbox::Stage;

/// Slots still empty after the whole install list, each with the subsystem it waits for.
const std::map<std::string, std::string>& Waiting() {
  // A key must match the "group.slot" text that Slots() builds, for example "Screen.Store"; the
  // value only ends the sentence in the failure message. With no entries, a single empty slot
  // fails the test.
  static const std::map<std::string, std::string> waiting = {};
  return waiting;
}

// One row of the wiring report. The flag is a snapshot taken when Slots() runs, so an install made
// afterwards does not change rows already collected.
struct Slot {
  std::string name;
  bool filled;
};

// Gives each test a fresh engine and an initialised world with nothing installed on it, so the
// test itself decides which installs run and in what order. Slots() turns the state of that world
// into rows a test can compare.
struct SandboxWorld : ::testing::Test {
  // Being a member, the engine exists before SetUp creates the first scene object and lasts until
  // the fixture is destroyed. The world below is a plain pointer that the fixture never deletes.
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  VeduvezObjectWorld* world = nullptr;

  void SetUp() override {
    auto* ground = engine::SceneObject::Create("Ground");
    // With a box centred on its object, 4 high and 140 wide, the top of the ground lies at y = 0
    // (-2 + 4 / 2) and it reaches from x = -70 to 70. The spawn points in these tests are
    // therefore above it.
    ground->SetPosition(engine::Vec2(0, -2));
    ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    // Must come before any install: the wrong-order test shows an install refusing a world that
    // has not been through this call.
    world->Initialize();
  }
  // The result can be null, so callers test the body, and the part or component they need from it,
  // before use.
  VeduvezBody* Spawn(const char* id, engine::Vec2 at) { return world->Spawn(VeduvezObjectCatalog::IndexOf(id), at); }

  /// Every slot of the world's slot groups, and of a person, a vehicle and a glider spawned in it.
  std::vector<Slot> Slots() {
    std::vector<Slot> s;
    // Appends one row per pair to `s`, joining group and name with a dot: "PersonHooks" and
    // "GunStop" give "PersonHooks.GunStop". The names are copied into strings, so rows outlive the
    // temporary lists passed in.
    auto add = [&s](const std::string& group, std::initializer_list<std::pair<const char*, bool>> slots) {
      for (const auto& [name, filled] : slots) s.push_back({group + "." + name, filled});
    };
    // Converting a slot to bool asks only whether something is assigned; no hook is called here.
    // World is held to more than that: it must point back to this very world.
    const VeduvezPersonHooks& p = world->PersonHooks();
    add("PersonHooks",
        {{"GunStop", bool(p.GunStop)}, {"GunFlip", bool(p.GunFlip)}, {"GunFacingRight", bool(p.GunFacingRight)},
         {"GunIsPistol", bool(p.GunIsPistol)}, {"GunAim", bool(p.GunAim)}, {"GunRotationInput", bool(p.GunRotationInput)},
         {"GunManualControl", bool(p.GunManualControl)}, {"GunBattleUsable", bool(p.GunBattleUsable)},
         {"GunOverheated", bool(p.GunOverheated)}, {"KnifeWithdrawAll", bool(p.KnifeWithdrawAll)},
         {"ZephrionResetMotion", bool(p.ZephrionResetMotion)}, {"MeleeResetMotion", bool(p.MeleeResetMotion)},
         {"MeleeSwingDuration", bool(p.MeleeSwingDuration)}, {"MeleeRepeatingSaw", bool(p.MeleeRepeatingSaw)},
         {"ItemBroken", bool(p.ItemBroken)}, {"ReadBlade", bool(p.ReadBlade)},
         {"AdjustPassengerMass", bool(p.AdjustPassengerMass)}, {"GliderControllingFlight", bool(p.GliderControllingFlight)},
         {"DismountGlider", bool(p.DismountGlider)}, {"ShowPlateBreak", bool(p.ShowPlateBreak)},
         {"ShowMetalImpact", bool(p.ShowMetalImpact)}, {"ShowArmorMissileLaunch", bool(p.ShowArmorMissileLaunch)},
         {"SuitMissileProfile", bool(p.SuitMissileProfile)}, {"SpawnMissileSalvo", bool(p.SpawnMissileSalvo)},
         {"Row", bool(p.Row)}, {"Remove", bool(p.Remove)}, {"World", p.World.Get() == world}});
    // Without the service a default-constructed set is read instead, so the rows are still written
    // and nothing goes through a null pointer.
    const auto* service = world->Owner().GetComponent<VeduvezWeaponService>();
    const VeduvezWeaponNeighbours n = service ? service->Neighbours : VeduvezWeaponNeighbours{};
    add("WeaponNeighbours",
        {{"GearBearer", bool(n.GearBearer)}, {"GearTrace", bool(n.GearTrace)}, {"ResistRound", bool(n.ResistRound)},
         {"Scar", bool(n.Scar)}, {"Covers", bool(n.Covers)}, {"PlateQueryId", bool(n.PlateQueryId)},
         {"PlateCarrier", bool(n.PlateCarrier)}, {"VehicleTrace", bool(n.VehicleTrace)},
         {"HullFragmented", bool(n.HullFragmented)}, {"VehicleIdentity", bool(n.VehicleIdentity)},
         {"AbsorbShot", bool(n.AbsorbShot)}, {"WindowChord", bool(n.WindowChord)}, {"NudgeProp", bool(n.NudgeProp)},
         {"IgniteProp", bool(n.IgniteProp)}, {"ExtinguishProp", bool(n.ExtinguishProp)},
         {"RememberAttack", bool(n.RememberAttack)}, {"PropSurface", bool(n.PropSurface)},
         {"PropBroken", bool(n.PropBroken)}, {"PropDurabilityShare", bool(n.PropDurabilityShare)},
         {"ApplyRoundBlast", bool(n.ApplyRoundBlast)}, {"ExtinguishAlong", bool(n.ExtinguishAlong)}});
    // The vehicles' operations, and the damage model's two slots in them.
    const VeduvezVehicleOperations* ops = VeduvezVehicleOperations::Of(*world);
    // The two damage slots are read only if the operations were found; otherwise both rows say
    // unfilled. "installed" is asked of the world directly and does not depend on that lookup.
    add("VehicleOperations", {{"installed", world->Vehicles().Installed()},
                              {"InitializeDamage", ops && ops->InitializeDamage},
                              {"ReleaseDamage", ops && ops->ReleaseDamage}});
    const VeduvezPropUse& u = world->PropUse();
    add("PropUse", {{"CanActivate", bool(u.CanActivate)}, {"Activate", bool(u.Activate)},
                    {"ActivateExplosive", bool(u.ActivateExplosive)}, {"PrepareForDrag", bool(u.PrepareForDrag)},
                    {"Hint", bool(u.Hint)}, {"TryFeed", bool(u.TryFeed)}, {"IsFood", bool(u.IsFood)}});
    const VeduvezObjectWorld::ScreenSlots& sc = world->Screen();
    // ControlPanels can hold several entries, so it is judged by its count, and one is enough. The
    // other four are single slots that are either set or not.
    add("Screen", {{"Store", bool(sc.Store)}, {"ControlPanels", sc.ControlPanels.Count() >= 1},
                   {"ExplosiveHints", bool(sc.ExplosiveHints)}, {"CreateFont", bool(sc.CreateFont)},
                   {"ReleaseFont", bool(sc.ReleaseFont)}});
    const VeduvezPropHooks* ph = VeduvezPropHooks::Of(*world);
    // SurfacesChanged is an event, so being wired means having at least one listener. Missing
    // hooks turn all three rows unfilled rather than stopping the report.
    add("PropHooks", {{"CapturePressure", ph && ph->CapturePressure}, {"BurnVehicle", ph && ph->BurnVehicle},
                      {"SurfacesChanged (listened to)", ph && ph->SurfacesChanged.Count() >= 1}});
    const VeduvezVehicleDamageHooks* dh = VeduvezVehicleDamageHooks::Of(*world);
    add("VehicleDamageHooks", {{"BattleActive", dh && dh->BattleActive}, {"RecordProgress", dh && dh->RecordProgress},
                               {"WeaponWear", dh && dh->WeaponWear}, {"BarrelCollider", dh && dh->BarrelCollider},
                               {"StopWeapons", dh && dh->StopWeapons},
                               {"Wrecked (listened to)", dh && dh->Wrecked.Count() >= 1}});
    // The cast checks the concrete type behind the world's link: a null link and a referee of some
    // other type both count as not linked.
    add("War", {{"referee linked", dynamic_cast<VeduvezWar*>(world->War()) != nullptr},
                {"beacons ready", world->War() && world->War()->BeaconsReady()}});
    if (VeduvezBody* beacon = Spawn("war_beacon", {20, 1.5f})) add("WarBeacon", {{"behaviour", beacon->WarBeacon() != nullptr}});
    // These hooks belong to a single person's vitals, not to the world, so a body has to be
    // spawned before they can be read.
    if (VeduvezBody* person = Spawn("vonnel_person", {-10, 1.2f}); person && person->Vitals()) {
      add("Person", {{"Combat", person->Combat() != nullptr}});
      const VeduvezVitalsHooks& h = person->Vitals()->Hooks();
      add("VitalsHooks", {{"FilterThroughProtection", bool(h.FilterThroughProtection)},
                          {"RetireProtection", bool(h.RetireProtection)}, {"ShieldsLink", bool(h.ShieldsLink)},
                          {"IsOwnWornGear", bool(h.IsOwnWornGear)}});
      // The seat and the hands (the world) and stuck knives (the weapons) hear of a death and a reassembly.
      add("VitalsEvents", {{"Died", person->Vitals()->Died.Count() >= 1},
                           {"BeforeReassembly", person->Vitals()->BeforeReassembly.Count() >= 2}});
    } else {
      // A failed spawn becomes an unfilled row of its own. Without it the person's groups would
      // just be absent, and absent rows cannot fail the test.
      s.push_back({"a person with vitals", false});
    }
    if (VeduvezBody* car = Spawn("armored_car", {10, 6}); car && car->Vehicle()) {
      // The link sits on the vehicle itself, so this reads what one freshly spawned car was given,
      // with no simulation step run in between.
      const VeduvezVehicleDamageLink& d = car->Vehicle()->Damage;
      add("VehicleDamageLink",
          {{"DriveCondition", bool(d.DriveCondition)}, {"TotalLoss", bool(d.TotalLoss)},
           {"IsDetached", bool(d.IsDetached)}, {"TreadLost", bool(d.TreadLost)}, {"CanBoard", bool(d.CanBoard)},
           {"DoorRemoved", bool(d.DoorRemoved)}, {"RefreshDoor", bool(d.RefreshDoor)},
           {"TankDamageStatus", bool(d.TankDamageStatus)},
           {"DefeatInBattle", bool(d.DefeatInBattle)}, {"VisualRevision", bool(d.VisualRevision)}});
    } else {
      s.push_back({"an armoured car", false});
    }
    if (VeduvezBody* glider = Spawn("foot_glider", {30, 1}); glider && glider->FootGlider()) {
      const VeduvezGliderPuffs& g = glider->FootGlider()->Puffs;
      // All four callbacks are read from the spawned glider, so they show what was attached to
      // that body by the time Spawn returned.
      add("GliderPuffs", {{"Begin", bool(g.Begin)}, {"Clear", bool(g.Clear)}, {"Dispose", bool(g.Dispose)},
                          {"Step", bool(g.Step)}});
    } else {
      s.push_back({"a foot glider", false});
    }
    return s;
  }
};

// Compares both ways: an unlisted slot that is empty fails, and so does a listed slot that has
// been filled. The waiting list therefore cannot go stale unnoticed.
TEST_F(SandboxWorld, EverySlotIsFilledButThoseWaitingForSubsystemsNotBuilt) {
  VeduvezSandbox::InstallScreen(*world);
  VeduvezSandbox::Install(*world);
  std::set<std::string> empty;
  for (const Slot& slot : Slots())
    if (!slot.filled) empty.insert(slot.name);
  for (const auto& [name, waitsFor] : Waiting()) {
    // A non-fatal check, so the remaining entries are still compared after one fails.
    EXPECT_TRUE(empty.count(name)) << name << " is filled now: take it off the list of what waits for " << waitsFor;
    // Taking the listed names out leaves only the unexpected ones for the last loop, which reports
    // each as its own failure, so one run shows them all.
    empty.erase(name);
  }
  for (const std::string& name : empty) ADD_FAILURE() << name << " is empty after the sandbox's installs";
}

// Repeating the whole list must be harmless. A count of exactly 1 catches both mistakes: 0 means
// the install did not take, 2 means the second pass added a duplicate.
TEST_F(SandboxWorld, InstallingTwiceAddsNothing) {
  VeduvezSandbox::Install(*world);
  VeduvezSandbox::Install(*world);
  engine::SceneObject& o = world->Owner();
  EXPECT_EQ(o.GetComponents<VeduvezWeaponService>().size(), 1u);
  EXPECT_EQ(o.GetComponents<VeduvezPropHooks>().size(), 1u);
  EXPECT_EQ(o.GetComponents<VeduvezVehicleBattle>().size(), 1u);
  EXPECT_EQ(o.GetComponents<VeduvezVehicleDamageHooks>().size(), 1u);
  EXPECT_EQ(o.GetComponents<VeduvezWar>().size(), 1u);
  // Each row's behaviours are attached once.
  VeduvezBody* knife = Spawn("knife", {0, 1});
  // Fatal on purpose, since the next line goes through the primary part's pointer.
  ASSERT_TRUE(knife && knife->Primary());
  EXPECT_EQ(knife->Primary()->OwnerPtr()->GetComponents<VeduvezKnife>().size(), 1u);
  VeduvezBody* crate = Spawn("crate", {4, 1});
  ASSERT_TRUE(crate);
  // The knife's behaviour is looked for on the object of its primary part alone, while the crate's
  // is searched for through the body's object hierarchy.
  EXPECT_EQ(crate->Owner().GetComponentsInChildren<VeduvezCrate>().size(), 1u);
}

// An install before what it builds on refuses loudly: an assertion in a debug build, an error in
// the log and nothing installed otherwise.
TEST_F(SandboxWorld, InstallingInAWrongOrderFailsLoudly) {
  // In this style googletest starts the test program afresh for each death check and runs this
  // test up to the statement expected to die, instead of carrying on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a debug build the call runs in a child process, which must die with "prerequisite" in its
  // error output, and this process's world stays untouched. With NDEBUG the call simply runs here
  // and the text is not compared.
  EXPECT_DEBUG_DEATH(VeduvezWeapons::Install(*world), "prerequisite");
  EXPECT_DEBUG_DEATH(VeduvezProps::Install(*world), "prerequisite");
  EXPECT_DEBUG_DEATH(VeduvezVehicles::Install(*world), "prerequisite");
  EXPECT_DEBUG_DEATH(VeduvezVehicleDamage::Install(*world), "prerequisite");
  EXPECT_DEBUG_DEATH(VeduvezWarMode::Install(*world), "prerequisite");
  // The fixture's world has already been initialised, so this refusal needs a second world on
  // which Initialize was never called.
  auto* bare = engine::SceneObject::Create("Uninitialised")->AddComponent<VeduvezObjectWorld>();
  EXPECT_DEBUG_DEATH(VeduvezCombatEffects::Install(*bare), "prerequisite");
#ifdef NDEBUG
  // Worth asking only with NDEBUG, where the refused calls ran in this process and could have left
  // a component behind.
  engine::SceneObject& o = world->Owner();
  EXPECT_EQ(o.GetComponent<VeduvezWeaponService>(), nullptr);
  EXPECT_EQ(o.GetComponent<VeduvezPropHooks>(), nullptr);
  EXPECT_EQ(o.GetComponent<VeduvezVehicleBattle>(), nullptr);
#endif
  // The same installs in the list's order all take.
  VeduvezSandbox::Install(*world);
  // In a release build this also shows that the refused attempts above did not block a later
  // install in the right order.
  EXPECT_NE(VeduvezVehicleDamageHooks::Of(*world), nullptr);
}

}  // namespace
