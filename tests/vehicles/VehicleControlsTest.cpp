// The vehicle control panel on the sandbox HUD: its layout by vehicle at the
// stated canvas positions, the pedals driving and braking a driven vehicle,
// the refusals it explains, selection and deselection, the tank's disembark,
// the fire buttons with their dragged, dwelling reticles, and which pointers
// (the mouse, fingers) it owns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "scene/SandboxFixture.h"
#include "scene/VeduvezButton.h"
#include "support/ContentPacks.h"
#include "scene/VeduvezCameraController.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VeduvezVehicleJetLeap.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/VeduvezVehicleControls.h"
#include "vehicles/VeduvezVehicles.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
using A = VeduvezVehicleControls::Action;

/// Stand-ins for a vehicle's optional parts, set per test; records what the panel asks them to do.
struct FakeParts : VeduvezVehicleControlLinks {
  // Plain switches that a test flips at any moment. They answer for every vehicle alike, because
  // the methods below ignore the vehicle they are given, so a flag set for one vehicle also holds
  // for the next one selected.
  bool flight = false, leap = false, leaping = false, leapReady = true, hatch = false, busy = false;
  // A count that also decides which slots exist: slot s is present when s < weapons, so 1 gives
  // slot 0 alone and 2 gives both. It must stay at 2 or below, the size of the arrays below.
  int weapons = 0;
  // canFire starts true but counts only together with the weapon count, so a vehicle with no
  // weapons still cannot fire.
  bool canFire[2] = {true, true}, trigger[2] = {false, false}, preserved[2] = {false, false};
  // Counting the calls tells "no aim was sent" apart from an aim that happens to lie at the
  // origin.
  int aimCalls[2] = {0, 0};
  Vec2 aim[2];
  bool combat = false, war = false, ready = true, manual = false;
  // Running totals that nothing resets, so a test can show that a swallowed press did not reach
  // the vehicle.
  int leaps = 0, exits = 0;
  std::string tank;
  bool damageModel = false;

  bool HasFlight(const VeduvezVehicle&) const override { return flight; }
  bool HasLeap(const VeduvezVehicle&) const override { return leap; }
  bool Leaping(const VeduvezVehicle&) const override { return leaping; }
  bool LeapCanStart(const VeduvezVehicle&) const override { return leapReady; }
  // Counts the request even when it is refused. It does not set leaping, so a test that wants the
  // car in the air sets that flag itself.
  bool TryLeap(VeduvezVehicle&) override {
    ++leaps;
    return leapReady;
  }
  bool HasHatch(const VeduvezVehicle&) const override { return hatch; }
  bool HatchBusy(const VeduvezVehicle&) const override { return busy; }
  std::string HatchStatus(const VeduvezVehicle&) const override { return "舱盖已关闭"; }
  // Turns busy on as a real exit would, and nothing here turns it off again. After one exit the
  // hatch therefore stays busy until the test clears the flag.
  std::string TryStartExit(VeduvezVehicle&) override {
    ++exits;
    busy = true;
    return "驾驶员正在离开坦克";
  }
  bool HasWeapon(const VeduvezVehicle&, int slot) const override { return slot < weapons; }
  bool WeaponActive(const VeduvezVehicle&, int slot) const override { return slot < weapons; }
  // Both conditions are needed: the slot check comes first, so the array is read only for a slot
  // that exists.
  bool CanFire(const VeduvezVehicle&, int slot) const override { return slot < weapons && canFire[slot]; }
  std::string GunshipStatus(const VeduvezVehicle&, int slot) const override { return slot ? "重炮就绪" : "机炮就绪"; }
  std::string RocketStatus(const VeduvezVehicle&, int) const override { return "火箭 8/8"; }
  bool ManualTrigger(const VeduvezVehicle&, int slot) const override { return trigger[slot]; }
  // Keeps just the latest call. preserveAim is what separates the two ways of firing: false when
  // the button is held in place, true when a dragged reticle has come to rest.
  void SetManualTrigger(VeduvezVehicle&, int slot, bool on, bool preserveAim) override {
    trigger[slot] = on;
    preserved[slot] = preserveAim;
  }
  void SetManualAimPoint(VeduvezVehicle&, int slot, Vec2 point) override {
    aim[slot] = point;
    ++aimCalls[slot];
  }
  bool HasCombat(const VeduvezVehicle&) const override { return combat; }
  bool WarActive(const VeduvezVehicle&) const override { return war; }
  bool DriverReady(const VeduvezVehicle&) const override { return ready; }
  std::string CombatStatus(const VeduvezVehicle&) const override { return ready ? "自动作战中" : "需要同阵营驾驶员"; }
  // Holds the last request, so it reads true while a pointer has taken manual control and false
  // once the panel has handed it back.
  void SetManualControl(VeduvezVehicle&, bool on) override { manual = on; }
  std::string TankDamageStatus(const VeduvezVehicle&) const override { return tank; }
  bool HasDamageModel(const VeduvezVehicle&) const override { return damageModel; }
};

// A sandbox with the control panel installed in its drawer. Tests either press buttons directly
// through BeginPointer and its companions, or play mouse and touch scripts that travel through the
// whole input path. Without a call to Fake the panel talks to the vehicles' real parts.
struct VehiclePanel : SandboxFixture {
  VeduvezVehicleControls* panel = nullptr;
  // Shared with the panel by Fake, so changing a flag here changes what the panel reads at its
  // next refresh, with no need to hand the links over again.
  std::shared_ptr<FakeParts> parts = std::make_shared<FakeParts>();

  // The base fixture goes first because the world, the drawer and the scene used below come from
  // it.
  void SetUp() override {
    SandboxFixture::SetUp();
    testsupport::InstallContentPacks({"combat_helicopter", "gunship"});
    VeduvezSandbox::Install(*World(), VeduvezSandbox::Stage::Vehicles);
    panel = VeduvezVehicles::InstallControls(*Drawer(), scene->SafeArea());
    ASSERT_TRUE(panel);
    EXPECT_EQ(Drawer()->Drive(), panel);
    // Installing a second time must give back the same panel; a second one would compete for the
    // same pointers.
    EXPECT_EQ(VeduvezVehicles::InstallControls(*Drawer(), scene->SafeArea()), panel);
  }
  /// Uses the stand-in parts instead of the vehicles' own.
  void Fake() { panel->SetLinks(parts); }
  // Spawns the vehicle above the ground, lets it drop for 60 frames, then waits for it to settle
  // and, if asked, seats a driver. Failures are reported with EXPECT because ASSERT cannot be used
  // in a function that returns a value. Both waiting loops are bounded at 30 rounds of 10 frames,
  // so a vehicle that keeps moving cannot hang the test.
  VeduvezBody* Vehicle(const std::string& id, float x = 0, bool driven = true) {
    VeduvezBody* v = World()->Spawn(VeduvezObjectCatalog::IndexOf(id), {x, 4});
    EXPECT_TRUE(v && v->Vehicle()) << id;
    Frames(60);
    // Settled on its wheels (the heavy tank takes a driver only then).
    for (int n = 0; v && n < 30 && VeduvezPart::RigidBodyOf(*v)->Velocity().Length() > 0.3f; ++n) Frames(10);
    if (v && driven) {
      EXPECT_TRUE(World()->SpawnDriver(VeduvezObjectCatalog::IndexOf("vonnel_person"), v)) << id;
      // The heavy tank's driver climbs in through the hatch first.
      for (int n = 0; n < 30 && v->Vehicle()->HatchBusy(); ++n) Frames(10);
    }
    return v;
  }
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the button's
  // size or the canvas scale. Read it again after a layout change, since the buttons move with the
  // vehicle's kind.
  Vec2 Centre(A a) const {
    Vec2 c[4];
    panel->ButtonRect(a)->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  /// A script position (top-left origin) for a y-up screen point.
  static std::string At(Vec2 p) {
    // Cuts to whole pixels and flips y on a screen 720 high: the point (400.6, 100.2) becomes "400
    // 620". A different screen height would send the pointer to the wrong row.
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(720 - static_cast<int>(p.y));
  }
  std::string Status() const { return Drawer()->StatusText()->GetText(); }
  float ChassisX(VeduvezBody* v) const { return VeduvezPart::RigidBodyOf(*v)->Position().x; }
};

// ---- layout ----

struct Placed {
  // One expected button, with its offset from the group's bottom-left corner and its size, all in
  // canvas units rather than pixels.
  A action;
  float x, y, w, h;
};
// The flags go into the fake parts and the rest is what the panel must make of them. A button
// missing from shown is expected to be hidden, unless it is one of the four that every vehicle
// has.
struct LayoutCase {
  const char* id;
  bool flight, leap, hatch;
  int weapons;
  float height, hintY;
  std::vector<Placed> shown;
};

// The heights follow from the rows. The pedals take 56 units, each further row 48, with gaps of 8,
// and the hint fills the top 56. A jeep has pedals and Flip: 56 + 8 + 48 + 8 = 120 is where the
// hint starts and 120 + 56 = 176 the height. Each extra row adds 48 + 8 = 56, giving 232 and 288.
TEST_F(VehiclePanel, LayoutFollowsTheVehicleAtItsCanvasPositions) {
  Fake();
  const std::vector<LayoutCase> cases = {
      {"jeep", false, false, false, 0, 176, 120,
       {{A::GasLeft, 0, 0, 56, 56}, {A::GasRight, 64, 0, 56, 56}, {A::Close, 128, 0, 48, 48}, {A::Flip, 0, 64, 176, 48}}},
      {"heavy_tank", false, false, true, 1, 288, 232,
       {{A::GasLeft, 0, 0, 56, 56}, {A::Flip, 0, 64, 176, 48}, {A::Fire, 0, 120, 176, 48},
        {A::Disembark, 88, 176, 88, 48}}},
      {"armored_car", false, false, false, 1, 232, 176, {{A::Flip, 0, 64, 176, 48}, {A::Fire, 0, 120, 176, 48}}},
      {"helicopter", true, false, false, 0, 232, 176,
       {{A::Climb, 0, 64, 84, 48}, {A::Descend, 92, 64, 84, 48}, {A::Flip, 0, 120, 176, 48}}},
      {"gunship_vehicle", true, false, false, 2, 288, 232,
       {{A::Climb, 0, 64, 84, 48}, {A::Descend, 92, 64, 84, 48}, {A::Fire, 0, 120, 84, 48},
        {A::SecondaryFire, 92, 120, 84, 48}, {A::Flip, 0, 176, 176, 48}}},
      {"supercar", false, true, false, 0, 232, 176, {{A::JetLeap, 0, 64, 176, 48}, {A::Flip, 0, 120, 176, 48}}},
  };
  // Earlier vehicles stay in the world, so each new one is set 20 further right, from -50 up to 50
  // for the sixth.
  float x = -50;
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.id);
    // The flags have to be in place before Select, because the layout is judged right after the
    // selection.
    parts->flight = c.flight;
    parts->leap = c.leap;
    parts->hatch = c.hatch;
    parts->weapons = c.weapons;
    VeduvezBody* v = Vehicle(c.id, x);
    x += 20;
    panel->Select(v->Vehicle());
    Frames(1);
    ASSERT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Group()->SizeDelta(), Vec2(184, c.height));
    EXPECT_EQ(panel->HintBackdrop()->AnchoredPosition(), Vec2(0, c.hintY));
    // Every button is placed from the group's bottom-left corner, 8 units in from the safe area's bottom-right.
    Vec2 safe[4];
    scene->SafeArea()->GetWorldCorners(safe);
    // Converts canvas units to screen pixels. The corners read below are in pixels, so each
    // expected offset and size is multiplied by it.
    const float unit = Drawer()->UnitPixels();
    // The group is 184 wide and stands 8 in from the right, so its left edge lies 192 units left
    // of the safe area's right edge. With one pixel per unit and that edge at 1280, the origin is
    // x = 1088 and the right pedal starts at 1088 + 64 = 1152.
    const Vec2 origin = Vec2(safe[2].x, safe[0].y) + Vec2(-8 - 184, 8) * unit;
    for (int i = 0; i < VeduvezVehicleControls::ActionCount; ++i) {
      const A a = static_cast<A>(i);
      // Stays null for a button the case does not list; such a button is checked for being shown
      // or hidden, but its place is not measured.
      const Placed* want = nullptr;
      for (const Placed& p : c.shown)
        if (p.action == a) want = &p;
      // These four are on every panel, so a case may leave them out. The tank's list omits Close,
      // for example, yet Close must still be active.
      const bool always = a == A::GasLeft || a == A::GasRight || a == A::Close || a == A::Flip;
      EXPECT_EQ(panel->Button(a)->Owner().ActiveSelf(), want != nullptr || always) << "action " << i;
      if (!want) continue;
      Vec2 corners[4];
      panel->ButtonRect(a)->GetWorldCorners(corners);
      EXPECT_NEAR(corners[0].x, origin.x + want->x * unit, 0.01f) << "action " << i;
      EXPECT_NEAR(corners[0].y, origin.y + want->y * unit, 0.01f) << "action " << i;
      EXPECT_NEAR(corners[2].x - corners[0].x, want->w * unit, 0.01f) << "action " << i;
      EXPECT_NEAR(corners[2].y - corners[0].y, want->h * unit, 0.01f) << "action " << i;
    }
    EXPECT_EQ(panel->PassengerRow()->Owner().ActiveSelf(), c.hatch);
    if (c.hatch) {
      // The same height as the tank's Disembark button, which starts at x = 88 and so leaves the
      // left part of that row to the passenger.
      EXPECT_EQ(panel->PassengerRow()->AnchoredPosition(), Vec2(0, 176));
    }
  }
}

// Runs on the tank's real parts: its hatch, its driver and its gun together give the tallest
// panel, 288 units, which is the case where the status line could run into it.
TEST_F(VehiclePanel, ATallPanelAndTheStatusLineStayClearOfEachOther) {
  VeduvezBody* tank = Vehicle("heavy_tank");
  // The driver is needed for the full height, since the passenger row and Disembark go away when
  // the tank is empty.
  ASSERT_TRUE(tank->Vehicle()->Driver());
  panel->Select(tank->Vehicle());
  Frames(1);
  ASSERT_EQ(panel->Group()->SizeDelta(), Vec2(184, 288));
  Drawer()->ShowStatus("坦克已报废");
  Frames(1);
  // Turns the corners into a rectangle from the lower left one and the opposite one, so the status
  // line, the panel and the safe area can be compared in the same screen pixels.
  auto rectOf = [](const engine::RectTransform* r) {
    Vec2 c[4];
    r->GetWorldCorners(c);
    return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  const engine::RectTransform* box = Drawer()->StatusText()->GetRectTransform();
  ASSERT_TRUE(box->Owner().ActiveInHierarchy());
  const engine::Rect status = rectOf(box), controls = rectOf(panel->Group()), safe = rectOf(scene->SafeArea());
  // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so edges
  // that merely touch do not count.
  const bool overlap = status.x < controls.xMax() && controls.x < status.xMax() && status.y < controls.yMax() &&
                       controls.y < status.yMax();
  EXPECT_FALSE(overlap) << "status " << status.x << ".." << status.xMax() << " panel from " << controls.x;
  EXPECT_GE(status.x, safe.x);
  // With the panel closed the line is back at the top centre.
  panel->Select(nullptr);
  // The message is shown again after the panel has closed, and a frame passes before the line is
  // measured at its new place.
  Drawer()->ShowStatus("坦克已报废");
  Frames(1);
  const engine::Rect centred = rectOf(box);
  EXPECT_NEAR(centred.center().x, safe.center().x, 1.0f);
}

TEST_F(VehiclePanel, HintNamesTheVehicleAndItsMode) {
  Fake();
  VeduvezBody* jeep = Vehicle("jeep", -20);
  VeduvezBody* tank = Vehicle("heavy_tank", 0);
  // The name is looked up in the catalog through the body's definition index, so the expected
  // hints follow a renamed vehicle without a change here.
  const std::string jeepName = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(jeep->DefinitionIndex)].Name;
  const std::string tankName = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(tank->DefinitionIndex)].Name;
  EXPECT_EQ(panel->Hint()->GetText(), "载具\n按住油门行驶");  // before any selection
  struct Case {
    VeduvezBody* vehicle;
    bool flight, leaping, hatch, war, running;
    int weapons;
    std::string tank, want;
  };
  // The tank's rows add one condition after another to pin down which line wins. The hatch's
  // status shows when there is no weapon; the aim hint replaces it once there is one; a war
  // without a ready driver replaces the aim hint; and damage text replaces it too when no war
  // runs.
  const std::vector<Case> cases = {
      {jeep, false, false, false, false, false, 0, "", jeepName + "\n按住油门行驶"},
      {tank, false, false, false, false, false, 0, "", tankName + "\n按住箭头行驶 · 松开制动"},
      {jeep, true, false, false, false, false, 0, "", jeepName + "\n按住油门起飞"},
      {jeep, true, false, false, false, true, 0, "", jeepName + "\n油门巡航 · 上升下降"},
      {jeep, false, true, false, false, false, 0, "", jeepName + "\n喷气飞跃中"},
      {tank, false, false, true, false, false, 0, "", tankName + "\n舱盖已关闭"},
      {tank, false, false, true, false, false, 1, "", tankName + "\n准星停留0.5秒后射击"},
      {tank, false, false, true, true, false, 1, "", tankName + "\n需要同阵营驾驶员"},
      {tank, false, false, true, false, false, 1, "履带受损", tankName + "\n履带受损"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    parts->flight = c.flight;
    parts->leap = parts->leaping = c.leaping;
    parts->hatch = c.hatch;
    // A row with a war is always one without a ready driver, because the missing driver is the
    // line that the war case is there to show.
    parts->combat = parts->war = c.war;
    parts->ready = !c.war;
    parts->weapons = c.weapons;
    parts->tank = c.tank;
    // The rows reuse two vehicles, so an engine left running by one row would change the hint of
    // the next. Stopping it first makes the running column alone decide.
    c.vehicle->Vehicle()->StopEngine();
    // Asking for lift is what brings the engine to life here; half a unit is enough to switch the
    // hint from taking off to cruising.
    if (c.running) c.vehicle->Vehicle()->SetLift(0.5f);
    panel->Select(c.vehicle->Vehicle());
    // Several rows select the vehicle that is already selected, so the refresh is asked for
    // outright and does not depend on Select noticing the changed flags.
    panel->RefreshControls();
    EXPECT_EQ(panel->Hint()->GetText(), c.want);
  }
  // A busy hatch keeps the tank's damage line back.
  parts->busy = true;
  // The last row's state still holds: an armed tank with a hatch, damage text set and no war. Only
  // busy has changed, so the return of the aim hint is due to the hatch alone.
  panel->RefreshControls();
  EXPECT_EQ(panel->Hint()->GetText(), tankName + "\n准星停留0.5秒后射击");
}

// ---- driving ----

TEST_F(VehiclePanel, HeldPedalDrivesForwardAndReleasingBrakesTheTank) {
  // Goes through played input to test the whole path from mouse to motor. The first two presses
  // are made directly and must be turned down, so that such a press stays free for others to use.
  VeduvezBody* tank = Vehicle("heavy_tank");
  VeduvezVehicle* v = tank->Vehicle();
  EXPECT_FALSE(panel->BeginPointer(-1, Centre(A::GasRight), now));  // hidden without a selection
  panel->Select(v);
  EXPECT_FALSE(panel->BeginPointer(-1, {3, 3}, now));  // not on a button
  const float x0 = ChassisX(tank);
  // The pointer is moved before it is pressed, as the press lands wherever the mouse already is.
  Play("0 mouse_move " + At(Centre(A::GasRight)) + "\n0.02 mouse_down left\n");
  EXPECT_TRUE(panel->Owns(-1));
  EXPECT_EQ(v->DriveDirection(), 1);
  EXPECT_EQ(v->Engine(), VeduvezEngineState::Running);
  EXPECT_TRUE(panel->Button(A::GasRight)->Chosen());
  Frames(90);
  EXPECT_EQ(v->DriveDirection(), 1);
  EXPECT_GT(ChassisX(tank) - x0, 1.0f);
  const float speed = VeduvezPart::RigidBodyOf(*tank)->Velocity().x;
  // A tank that hardly moved would make the braking check below meaningless, since that check
  // compares against half of this speed.
  EXPECT_GT(speed, 1);
  Play("0 mouse_up left\n");
  EXPECT_EQ(v->DriveDirection(), 0);
  EXPECT_FALSE(panel->Button(A::GasRight)->Chosen());
  EXPECT_FALSE(panel->HasPointer());
  // The tank's coasting brake slows it once the pedal is let go.
  Frames(120);
  // The absolute value also catches a tank that rolls back after stopping.
  EXPECT_LT(std::fabs(VeduvezPart::RigidBodyOf(*tank)->Velocity().x), speed * 0.5f);
  // A fresh starting point is taken because the tank coasted on after the first pedal was
  // released.
  const float x2 = ChassisX(tank);
  // The left pedal drives world left.
  Play("0 mouse_move " + At(Centre(A::GasLeft)) + "\n0.02 mouse_down left\n");
  EXPECT_EQ(v->DriveDirection(), -1);
  Frames(60);
  EXPECT_LT(ChassisX(tank), x2 - 0.5f);
  Play("0 mouse_up left\n");
  EXPECT_EQ(v->DriveDirection(), 0);
}

// The pedals name directions on the screen while DriveDirection is relative to the vehicle's nose,
// so turning the jeep round first makes the two disagree.
TEST_F(VehiclePanel, PedalsAreWorldDirectionsAndSlidingOffStops) {
  VeduvezBody* jeep = Vehicle("jeep");
  VeduvezVehicle* v = jeep->Vehicle();
  panel->Select(v);
  // Flip acts on the press, so its result is checked before the pointer is ended. The pointer must
  // still be ended to free its id for later presses.
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Flip), now));
  EXPECT_FALSE(v->FacingRight());
  EXPECT_EQ(Status(), "载具已反转");
  panel->EndPointer(-1);
  // Facing left, world right is the vehicle's reverse.
  const float x0 = ChassisX(jeep);
  Play("0 touch_down 1 " + At(Centre(A::GasRight)) + "\n");
  ASSERT_TRUE(panel->HasDrivePointer());
  // The id is read back from the panel because it need not equal the script's finger number. All
  // that is asked is that it is not negative, which keeps it apart from the mouse at -1.
  const int finger = panel->DrivePointerId();
  EXPECT_GE(finger, 0);
  // World right is +1 and the jeep faces left, so in its own terms it is reversing: -1. The
  // position check below confirms that it really moves right.
  EXPECT_EQ(v->DriveDirection(), -1);
  Frames(40);
  EXPECT_GT(ChassisX(jeep), x0 + 0.3f);
  Play("0 touch_move 1 " + At(Centre(A::GasRight) + Vec2(3, 3)) + "\n");  // still on the pedal
  EXPECT_EQ(v->DriveDirection(), -1);
  // Row 700 from the top is 20 from the bottom, at the far left of the screen and well away from
  // the panel.
  Play("0 touch_move 1 5 700\n");  // slid off: the vehicle stops and the press is spent
  EXPECT_EQ(v->DriveDirection(), 0);
  // The finger remains the panel's until it is lifted, even though it no longer drives. Coming
  // back to the pedal must not start the vehicle again; that takes a new press.
  EXPECT_TRUE(panel->Owns(finger));
  Play("0 touch_move 1 " + At(Centre(A::GasRight)) + "\n");
  EXPECT_EQ(v->DriveDirection(), 0);
  Play("0 touch_up 1\n");
  EXPECT_FALSE(panel->Owns(finger));
  EXPECT_FALSE(panel->HasPointer());
}

// A refused press is still taken by the panel, so BeginPointer returns true and the pointer has to
// be ended. What differs is that the vehicle does not move and the status line gives the reason.
TEST_F(VehiclePanel, RefusedDrivesAreExplained) {
  Fake();
  VeduvezBody* jeep = Vehicle("jeep", -12);
  VeduvezBody* tank = Vehicle("heavy_tank", 6);
  struct Case {
    VeduvezBody* vehicle;
    bool kill, lost, damageModel;
    std::string tank, want;
  };
  // The order matters. The first row kills the jeep's engine and nothing in the loop restores it,
  // so the second row also shows that a total loss is named ahead of a dead engine. The tank's
  // rows show its own damage text first, then a general line for a vehicle with a damage model,
  // then the one for any wreck.
  const std::vector<Case> cases = {
      {jeep, true, false, false, "", "发动机已损毁"},
      {jeep, false, true, false, "", "车辆已报废"},
      {tank, false, true, true, "引擎损毁 · 无法行驶", "引擎损毁 · 无法行驶"},
      {tank, false, true, true, "", "坦克无法行驶"},
      {tank, false, true, false, "", "车辆已报废"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    VeduvezVehicle* v = c.vehicle->Vehicle();
    if (c.kill) v->KillEngine();
    // The flag is copied into the callback, which stays on the vehicle after this row is done.
    v->Damage.TotalLoss = [lost = c.lost] { return lost; };
    parts->damageModel = c.damageModel;
    parts->tank = c.tank;
    panel->Select(v);
    // A marker overwrites the previous row's message, so an old text cannot pass for a new one.
    // The second and the last row expect the same words, and without the marker a silent refusal
    // could go unnoticed.
    Drawer()->ShowStatus("-");
    ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::GasRight), now));
    EXPECT_EQ(v->DriveDirection(), 0);
    EXPECT_EQ(Status(), c.want);
    panel->EndPointer(-1);
  }
  // While people climb through the hatch the pedals are greyed: a press is swallowed without a word.
  tank->Vehicle()->Damage.TotalLoss = nullptr;
  // The total loss was lifted just above, so the busy hatch is the reason left for the tank's grey
  // pedals.
  parts->hatch = parts->busy = true;
  panel->RefreshControls();
  EXPECT_FALSE(panel->Button(A::GasRight)->Interactable());
  Drawer()->ShowStatus("-");
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::GasRight), now));
  EXPECT_EQ(tank->Vehicle()->DriveDirection(), 0);
  // The marker is still there, which proves that a press on a grey pedal says nothing, unlike the
  // refusals above.
  EXPECT_EQ(Status(), "-");
  EXPECT_FALSE(panel->Button(A::GasRight)->Chosen());
  panel->EndPointer(-1);
}

// Lift follows the held button: 1 for Climb, -1 for Descend and back to 0 on release. The second
// half turns to a jeep in a war, where the driver and not the engine is the obstacle.
TEST_F(VehiclePanel, ClimbAndDescendSetTheLiftAndAreGreyedWithoutAReadyDriver) {
  Fake();
  parts->flight = true;
  VeduvezBody* heli = Vehicle("helicopter");
  VeduvezVehicle* v = heli->Vehicle();
  panel->Select(v);
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Climb), now));
  EXPECT_FLOAT_EQ(v->Lift(), 1);
  panel->EndPointer(-1);
  EXPECT_FLOAT_EQ(v->Lift(), 0);
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Descend), now));
  EXPECT_FLOAT_EQ(v->Lift(), -1);
  panel->EndPointer(-1);
  // A dead engine greys Climb once the panel is refreshed; the button does not wait for a press to
  // find out.
  v->KillEngine();
  panel->RefreshControls();
  EXPECT_FALSE(panel->Button(A::Climb)->Interactable());
  // During a war a vehicle without a ready driver of its side greys the pedals and the collective.
  VeduvezBody* jeep = Vehicle("jeep", 12);
  parts->flight = false;
  parts->combat = parts->war = true;
  parts->ready = false;
  panel->Select(jeep->Vehicle());
  // Climb and Descend are checked although the jeep has no flight model and so does not show them:
  // whether a button may be used is kept up to date apart from whether it is visible.
  for (A a : {A::GasLeft, A::GasRight, A::Climb, A::Descend})
    EXPECT_FALSE(panel->Button(a)->Interactable()) << static_cast<int>(a);
  // Searches within the text because the vehicle's name stands on the line above the message.
  EXPECT_NE(panel->Hint()->GetText().find("需要同阵营驾驶员"), std::string::npos);
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::GasRight), now));  // swallowed
  EXPECT_EQ(jeep->Vehicle()->DriveDirection(), 0);
  // Manual control goes with holding the panel, not with a drive that succeeded: this press moved
  // nothing and still took control until it ended.
  EXPECT_TRUE(parts->manual);  // a finger on the panel takes manual control
  panel->EndPointer(-1);
  EXPECT_FALSE(parts->manual);
}

// ---- selection ----

TEST_F(VehiclePanel, DeselectingStopsAGroundVehicleButKeepsAnAircraftFlying) {
  Fake();
  VeduvezBody* jeep = Vehicle("jeep", -10);
  VeduvezBody* heli = Vehicle("helicopter", 10);
  panel->Select(jeep->Vehicle());
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::GasRight), now));
  // The pedal is still held at this point, so deselecting has to drop the pointer as well as stop
  // the jeep. Otherwise the finger would go on belonging to a hidden panel.
  panel->Select(nullptr);
  EXPECT_FALSE(panel->Visible());
  EXPECT_FALSE(panel->HasPointer());
  EXPECT_EQ(jeep->Vehicle()->DriveDirection(), 0);
  EXPECT_EQ(jeep->Vehicle()->Engine(), VeduvezEngineState::Off);

  // From here on the fake parts report a flight model for the jeep too, so Close further down is
  // shown to stop even a vehicle that deselecting would have left running.
  parts->flight = true;
  panel->Select(heli->Vehicle());
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Climb), now));
  // Climb and the pedals share a single drive pointer, so a second finger on a pedal is refused
  // while the first one holds Climb.
  ASSERT_TRUE(panel->BeginPointer(3, Centre(A::GasRight), now) == false);  // one drive pointer at a time
  // Changing the selection differs from letting go: lifting the finger would set the lift to 0,
  // whereas here the helicopter keeps its lift of 1 and flies on.
  panel->Select(jeep->Vehicle());  // a flight model keeps its drive and lift
  EXPECT_FLOAT_EQ(heli->Vehicle()->Lift(), 1);
  EXPECT_EQ(heli->Vehicle()->Engine(), VeduvezEngineState::Running);
  EXPECT_EQ(panel->Selected(), jeep->Vehicle());

  // Close stops the vehicle and hides the panel.
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::GasLeft), now));
  panel->EndPointer(-1);
  // The drive is set on the vehicle itself with no pointer held, so it must be Close that stops it
  // and not the release of a pedal.
  jeep->Vehicle()->SetDrive(1);
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Close), now));
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(jeep->Vehicle()->DriveDirection(), 0);
  EXPECT_EQ(jeep->Vehicle()->Engine(), VeduvezEngineState::Off);
  // Close lets go of its own pointer at once; no EndPointer was called here.
  EXPECT_FALSE(panel->Owns(-1));

  // A removed vehicle closes the panel on the next frame.
  panel->Select(jeep->Vehicle());
  // The pedal is held while the vehicle is removed, so the panel must drop both the pointer and
  // the selection of a body that has gone.
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::GasRight), now));
  World()->Remove(jeep);
  Frames(2);
  EXPECT_FALSE(panel->Visible());
  EXPECT_FALSE(panel->HasSelection());
  EXPECT_FALSE(panel->HasPointer());
}

// The fake hatch turns busy as soon as an exit starts, which allows both the press and the greyed
// state after it to be checked without waiting for an animation.
TEST_F(VehiclePanel, TankDisembarkShowsTheHatchMessageAndWaitsWhileBusy) {
  Fake();
  parts->hatch = true;
  parts->weapons = 1;
  VeduvezBody* tank = Vehicle("heavy_tank");
  panel->Select(tank->Vehicle());
  ASSERT_TRUE(panel->Button(A::Disembark)->Owner().ActiveSelf());
  ASSERT_TRUE(panel->Button(A::Disembark)->Interactable());
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Disembark), now));
  EXPECT_EQ(parts->exits, 1);
  EXPECT_EQ(Status(), "驾驶员正在离开坦克");
  // No refresh is asked for in between: the press itself has to bring the buttons up to date, or a
  // quick second press would start another exit.
  EXPECT_FALSE(panel->Button(A::Disembark)->Interactable());  // the hatch is busy now
  EXPECT_FALSE(panel->Button(A::GasRight)->Interactable());
  panel->EndPointer(-1);
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::Disembark), now));  // swallowed
  // The panel took the second press but did not pass it on, so the count stays at 1.
  EXPECT_EQ(parts->exits, 1);
  panel->EndPointer(-1);
}

// The same exit with the real hatch, played through the mouse, including the passenger row's
// portrait and what is left on the panel once the tank is empty.
TEST_F(VehiclePanel, TheRealHatchShowsThePortraitAndLetsTheDriverOut) {
  VeduvezBody* tank = Vehicle("heavy_tank");
  VeduvezVehicle* v = tank->Vehicle();
  ASSERT_TRUE(v->Hatch() && v->Driver());
  panel->Select(v);
  ASSERT_TRUE(panel->PassengerRow()->Owner().ActiveSelf());
  EXPECT_TRUE(panel->PassengerPortrait()->GetSprite());
  // The panel shows the hatch's own sprite, so the portrait matches the person whom the hatch says
  // is inside.
  EXPECT_EQ(panel->PassengerPortrait()->GetSprite(), v->Hatch()->Portrait());
  ASSERT_TRUE(v->Weapon());
  // Fourth row from the bottom: pedals at 0, Flip at 64, Fire at 120 and this one at 120 + 56 =
  // 176.
  EXPECT_EQ(panel->ButtonRect(A::Disembark)->AnchoredPosition(), Vec2(88, 176));  // above the fire button
  Play("0 mouse_move " + At(Centre(A::Disembark)) + "\n0.02 mouse_down left\n0.1 mouse_up left\n");
  EXPECT_EQ(Status(), "正在打开舱盖下车");
  EXPECT_TRUE(v->HatchBusy());
  EXPECT_FALSE(panel->Button(A::GasRight)->Interactable());
  EXPECT_FALSE(panel->Button(A::Disembark)->Interactable());
  // An armed vehicle's hint is the aim hint while no war runs, over the hatch's mode line.
  EXPECT_NE(panel->Hint()->GetText().find("准星停留0.5秒后射击"), std::string::npos);
  // Three seconds at 60 frames a second, time for the hatch to open and the driver to climb out.
  Frames(180);
  EXPECT_FALSE(v->Driver());
  EXPECT_FALSE(panel->PassengerRow()->Owner().ActiveSelf());
  EXPECT_FALSE(panel->Button(A::Disembark)->Owner().ActiveSelf());
  // The empty tank's pedals may be pressed again: they were grey because of the busy hatch, and
  // with no war running a missing driver does not grey them.
  EXPECT_TRUE(panel->Button(A::GasRight)->Interactable());
}

TEST_F(VehiclePanel, JetLeapStartsOnceAndSaysSo) {
  Fake();
  parts->leap = true;
  VeduvezBody* car = Vehicle("supercar");
  panel->Select(car->Vehicle());
  ASSERT_TRUE(panel->BeginPointer(-1, Centre(A::JetLeap), now));
  EXPECT_EQ(parts->leaps, 1);
  EXPECT_EQ(Status(), "喷气飞跃");
  panel->EndPointer(-1);
  // The fake leap only counts its calls, so the test puts the car in the air by hand. The refresh
  // then has to grey both the leap and the pedals.
  parts->leaping = true;
  parts->leapReady = false;
  panel->RefreshControls();
  EXPECT_FALSE(panel->Button(A::JetLeap)->Interactable());
  EXPECT_FALSE(panel->Button(A::GasRight)->Interactable());  // no pedals in the air
}

// ---- fire ----

TEST_F(VehiclePanel, HeldFireFiresAtTheWeaponsAimAndADraggedReticleWaitsForRest) {
  Fake();
  parts->weapons = 1;
  parts->combat = true;
  VeduvezBody* car = Vehicle("armored_car");
  panel->Select(car->Vehicle());
  EXPECT_EQ(panel->Button(A::Fire)->Label()->GetText(), "射击");
  // Held in place: fires at the weapon's own aim.
  Play("0 mouse_move " + At(Centre(A::Fire)) + "\n0.02 mouse_down left\n");
  EXPECT_TRUE(panel->Owns(-1));
  EXPECT_TRUE(panel->HasFirePointer());
  EXPECT_TRUE(parts->trigger[0]);
  EXPECT_FALSE(parts->preserved[0]);
  EXPECT_TRUE(parts->manual);
  // No aim point is sent while the pointer rests on the button, which leaves the weapon its own
  // aim. The first one goes out with the drag.
  EXPECT_EQ(parts->aimCalls[0], 0);
  EXPECT_FALSE(panel->AimOverlay()->Owner().ActiveSelf());
  // Dragged out into the world: a reticle, and no fire until it rests for half a second.
  Play("0 mouse_move 400 300\n");
  EXPECT_TRUE(panel->Fire(0).DraggingAim);
  EXPECT_TRUE(panel->AimOverlay()->Owner().ActiveSelf());
  EXPECT_TRUE(panel->Fire(0).Reticle.Get()->Owner().ActiveSelf());
  EXPECT_FALSE(parts->trigger[0]);
  EXPECT_GT(parts->aimCalls[0], 0);
  // The aim point is the world point under the finger.
  const Vec2 aimed = parts->aim[0];
  EXPECT_TRUE(std::isfinite(aimed.x) && std::isfinite(aimed.y));
  // The dwell is 0.5 seconds. At 60 frames a second 18 frames make 0.3, still too short, and the
  // next 18 bring it to 0.6. The two checks thus bracket the limit without depending on the exact
  // frame.
  Frames(18);  // 0.3 s of rest
  EXPECT_FALSE(parts->trigger[0]);
  Frames(18);  // past 0.5 s
  EXPECT_TRUE(parts->trigger[0]);
  // Now the trigger is told to keep the aim, since the player has placed it with the reticle.
  EXPECT_TRUE(parts->preserved[0]);
  Play("0 mouse_move 460 300\n");  // moving stops the fire again
  EXPECT_FALSE(parts->trigger[0]);
  // The pointer went from 400 to 460 across the screen, so the aim moved right with it even though
  // the fire stopped.
  EXPECT_GT(parts->aim[0].x, aimed.x);
  Play("0 mouse_up left\n");
  EXPECT_FALSE(panel->HasPointer());
  EXPECT_FALSE(parts->trigger[0]);
  EXPECT_FALSE(parts->manual);
  EXPECT_FALSE(panel->AimOverlay()->Owner().ActiveSelf());
}

// Each weapon has its own pointer, reticle, dwell and trigger, and the test makes sure that
// neither finger disturbs the other's.
TEST_F(VehiclePanel, TwoFingersHoldBothGunshipWeaponsWithTheirOwnReticles) {
  Fake();
  parts->flight = true;
  parts->weapons = 2;
  VeduvezBody* ship = Vehicle("gunship_vehicle");
  panel->Select(ship->Vehicle());
  EXPECT_EQ(panel->Button(A::Fire)->Label()->GetText(), "机炮就绪");
  EXPECT_EQ(panel->Button(A::SecondaryFire)->Label()->GetText(), "重炮就绪");
  EXPECT_EQ(panel->Button(A::Fire)->Label()->FontSize(), 11);
  Play("0 touch_down 1 " + At(Centre(A::Fire)) + "\n0.02 touch_down 2 " + At(Centre(A::SecondaryFire)) +
       "\n0.04 touch_move 1 300 300\n0.04 touch_move 2 500 260\n");
  // The ids are read back from the slots, as the panel's numbers need not be those of the script.
  // Reading them while both are held also proves that both presses were taken.
  const int first = panel->Fire(0).Id, second = panel->Fire(1).Id;
  ASSERT_NE(first, VeduvezVehicleControls::NoPointer);
  ASSERT_NE(second, VeduvezVehicleControls::NoPointer);
  EXPECT_NE(first, second);
  EXPECT_TRUE(panel->Owns(first) && panel->Owns(second));
  // With both weapons held the first slot's pointer is reported; once that finger lifts, the
  // second slot's takes its place.
  EXPECT_EQ(panel->FirePointerId(), first);
  ASSERT_TRUE(panel->Fire(0).DraggingAim && panel->Fire(1).DraggingAim);
  engine::RectTransform* r0 = panel->Fire(0).Reticle.Get();
  engine::RectTransform* r1 = panel->Fire(1).Reticle.Get();
  EXPECT_TRUE(r0->Owner().ActiveSelf() && r1->Owner().ActiveSelf());
  EXPECT_NE(r0->AnchoredPosition(), r1->AnchoredPosition());
  // The reticle is built from child images, and the first child's colour is enough to tell the two
  // weapons' reticles apart.
  auto armColour = [](engine::RectTransform* reticle) {
    return reticle->Owner().Children()[0]->GetComponent<engine::Image>()->GetColor();
  };
  EXPECT_EQ(armColour(r0), engine::Color(1, 0.96f, 0.73f, 1));
  EXPECT_EQ(armColour(r1), engine::Color(0.45f, 0.9f, 1, 1));
  // 40 frames are about 0.67 seconds, past the half second for which both reticles must rest.
  Frames(40);
  EXPECT_TRUE(parts->trigger[0]);
  EXPECT_TRUE(parts->trigger[1]);
  // The second finger rests at 500 across the screen and the first at 300, so crossed slots would
  // turn this comparison round.
  EXPECT_GT(parts->aim[1].x, parts->aim[0].x);
  // Lifting one finger leaves the other weapon firing.
  Play("0 touch_up 1\n");
  EXPECT_FALSE(parts->trigger[0]);
  EXPECT_TRUE(parts->trigger[1]);
  EXPECT_FALSE(panel->Owns(first));
  EXPECT_EQ(panel->FirePointerId(), second);
  Play("0 touch_up 2\n");
  EXPECT_FALSE(panel->HasPointer());
}

TEST_F(VehiclePanel, AFirePointerIsCancelledWhenTheWeaponCannotFireOrTheScreenChanges) {
  Fake();
  parts->weapons = 1;
  VeduvezBody* car = Vehicle("armored_car");
  panel->Select(car->Vehicle());
  ASSERT_TRUE(panel->BeginPointer(4, Centre(A::Fire), now));
  EXPECT_TRUE(parts->trigger[0]);
  parts->canFire[0] = false;
  // The check is called directly, so the weapon's refusal takes effect while the pointer is held
  // and without any movement from it.
  panel->ValidateSelection();
  EXPECT_FALSE(parts->trigger[0]);
  // Cancelled is not the same as released: the slot remembers the pointer but ignores it, so the
  // finger cannot fire again or press something else until it is lifted.
  EXPECT_TRUE(panel->Fire(0).Canceled);
  EXPECT_TRUE(panel->Owns(4));  // still held until lifted, without effect
  panel->EndPointer(4);
  // A greyed fire button swallows a press.
  ASSERT_TRUE(panel->BeginPointer(4, Centre(A::Fire), now));
  EXPECT_FALSE(parts->trigger[0]);
  panel->EndPointer(4);
  parts->canFire[0] = true;
  ASSERT_TRUE(panel->BeginPointer(4, Centre(A::Fire), now));
  panel->MovePointer(4, {300, 300});
  EXPECT_TRUE(panel->Fire(0).DraggingAim);
  // The override alone does nothing to the pointer. It is the next move that finds the size
  // changed and cancels the aim, as the old screen position no longer means the same world point.
  engine::UiScreen::SetSizeOverride(1024, 720);  // the screen was resized under the finger
  panel->MovePointer(4, {310, 300});
  EXPECT_TRUE(panel->Fire(0).Canceled);
  EXPECT_FALSE(panel->Fire(0).DraggingAim);
  EXPECT_FALSE(parts->trigger[0]);
  // The size is set for the whole screen and not for this fixture alone, so it is put back to the
  // 1280 by 720 that the scripts count on.
  engine::UiScreen::SetSizeOverride(1280, 720);
  panel->EndPointer(4);
}

// Runs without the fake parts, so it also covers the links between the panel and the real weapons:
// trigger, manual control, aim point and captions.
TEST_F(VehiclePanel, TheRealWeaponsFireAndAimFromThePanel) {
  VeduvezBody* pods = Vehicle("combat_helicopter_vehicle", -24);
  VeduvezBody* ship = Vehicle("gunship_vehicle", 12);
  VeduvezVehicle* v = pods->Vehicle();
  ASSERT_TRUE(v->Weapon() && v->Combat());
  panel->Select(v);
  ASSERT_TRUE(panel->Button(A::Fire)->Owner().ActiveSelf());
  EXPECT_FALSE(panel->Button(A::SecondaryFire)->Owner().ActiveSelf());
  EXPECT_EQ(panel->Button(A::Fire)->Label()->GetText(), "火箭 6/6");
  // Held in place: the pods fire at their own aim, under manual control.
  Play("0 mouse_move " + At(Centre(A::Fire)) + "\n0.02 mouse_down left\n");
  EXPECT_TRUE(v->Weapon()->ManualTrigger());
  EXPECT_TRUE(v->Combat()->ManualControl());
  Frames(30);
  EXPECT_LT(v->Weapon()->RocketsLeft(), 6);
  // Compared with the weapon's own text and not with a fixed number, because how many rockets have
  // left by now depends on the rate of fire.
  EXPECT_EQ(panel->Button(A::Fire)->Label()->GetText(), v->Weapon()->RocketStatus());
  Play("0 mouse_up left\n");
  EXPECT_FALSE(v->Weapon()->ManualTrigger());
  EXPECT_FALSE(v->Combat()->ManualControl());
  // Dragged out: the weapon aims at the world point under the reticle and holds fire until it rests.
  Play("0 mouse_move " + At(Centre(A::Fire)) + "\n0.02 mouse_down left\n0.04 mouse_move 300 200\n");
  ASSERT_TRUE(v->Weapon()->HasManualAim());
  // The script's row 200 from the top is 720 - 200 = 520 from the bottom. The camera turns that
  // pixel into the world point the weapon should have been given.
  const Vec2 under = scene->CameraControls()->View()->ScreenToWorldPoint({300, 720 - 200, 10}).xy();
  EXPECT_NEAR(v->Weapon()->ManualAimPoint().x, under.x, 0.05f);
  EXPECT_NEAR(v->Weapon()->ManualAimPoint().y, under.y, 0.05f);
  EXPECT_FALSE(v->Weapon()->ManualTrigger());
  // 0.6 seconds of rest, just past the half second the reticle needs.
  Frames(36);
  EXPECT_TRUE(v->Weapon()->ManualTrigger());
  Play("0 mouse_up left\n");
  // The gunship's two weapons show their own status captions.
  VeduvezVehicle* g = ship->Vehicle();
  ASSERT_TRUE(g->Weapon() && g->SecondaryWeapon());
  panel->Select(g);
  EXPECT_TRUE(panel->Button(A::SecondaryFire)->Owner().ActiveSelf());
  EXPECT_EQ(panel->Button(A::Fire)->Label()->GetText(), g->Weapon()->GunshipStatus());
  EXPECT_EQ(panel->Button(A::SecondaryFire)->Label()->GetText(), g->SecondaryWeapon()->GunshipStatus());
  EXPECT_EQ(panel->Group()->SizeDelta(), Vec2(184, 232 + 56));  // a flying gun: Flip above the fire buttons
  // Climb and Descend take the row at 64 and the two fire buttons the one at 120, so Flip moves up
  // to 176.
  EXPECT_EQ(panel->ButtonRect(A::Flip)->AnchoredPosition(), Vec2(0, 176));
}

TEST_F(VehiclePanel, TheRealFlightAndJetLeapAnswerThePanel) {
  VeduvezBody* heli = Vehicle("helicopter", -30);
  VeduvezBody* car = Vehicle("white_supercar", 20);
  VeduvezVehicle* h = heli->Vehicle();
  VeduvezVehicle* c = car->Vehicle();
  ASSERT_TRUE(h->Helicopter() && c->JetLeap());
  // The helicopter: climb and descend instead of a jet leap; climbing lifts it off.
  panel->Select(h);
  EXPECT_TRUE(panel->Button(A::Climb)->Owner().ActiveSelf());
  EXPECT_FALSE(panel->Button(A::JetLeap)->Owner().ActiveSelf());
  EXPECT_NE(panel->Hint()->GetText().find("按住油门起飞"), std::string::npos);
  const float y0 = VeduvezPart::RigidBodyOf(*heli)->Position().y;
  Play("0 mouse_move " + At(Centre(A::Climb)) + "\n0.02 mouse_down left\n");
  EXPECT_FLOAT_EQ(h->Lift(), 1);
  EXPECT_EQ(h->Engine(), VeduvezEngineState::Running);
  Frames(240);
  EXPECT_GT(VeduvezPart::RigidBodyOf(*heli)->Position().y, y0 + 1);
  EXPECT_NE(panel->Hint()->GetText().find("油门巡航 · 上升下降"), std::string::npos);
  // Choosing another vehicle leaves the helicopter's engine and lift as they are.
  panel->Select(c);
  EXPECT_EQ(h->Engine(), VeduvezEngineState::Running);
  EXPECT_FLOAT_EQ(h->Lift(), 1);
  EXPECT_FALSE(panel->HasPointer());
  // Only now does the button come up, after the panel has already forgotten the pointer. It has to
  // be up before the next script can press it again.
  Play("0 mouse_up left\n");
  // The white supercar leaps from the panel; no pedals while it flies.
  EXPECT_TRUE(panel->Button(A::JetLeap)->Owner().ActiveSelf());
  // The leap button takes the row at 64, so Flip stands one row higher, at 64 + 56 = 120.
  EXPECT_EQ(panel->ButtonRect(A::Flip)->AnchoredPosition(), Vec2(0, 120));
  ASSERT_TRUE(panel->Button(A::JetLeap)->Interactable());
  Play("0 mouse_move " + At(Centre(A::JetLeap)) + "\n0.02 mouse_down left\n0.1 mouse_up left\n");
  EXPECT_EQ(Status(), "喷气飞跃");
  EXPECT_TRUE(c->JetLeap()->IsFlying());
  EXPECT_FALSE(panel->Button(A::GasRight)->Interactable());
  EXPECT_FALSE(panel->Button(A::JetLeap)->Interactable());
  EXPECT_NE(panel->Hint()->GetText().find("喷气飞跃中"), std::string::npos);
}

// ---- pointer ownership ----

TEST_F(VehiclePanel, OwnsTheMouseAndFingersItTookAndDropsLostTouches) {
  Fake();
  parts->weapons = 1;
  VeduvezBody* car = Vehicle("armored_car");
  panel->Select(car->Vehicle());
  EXPECT_FALSE(panel->Owns(VeduvezVehicleControls::NoPointer));
  EXPECT_FALSE(panel->BeginPointer(VeduvezVehicleControls::NoPointer, Centre(A::GasRight), now));
  ASSERT_TRUE(panel->BeginPointer(5, Centre(A::Fire), now));
  ASSERT_TRUE(panel->BeginPointer(6, Centre(A::GasRight), now));
  EXPECT_FALSE(panel->BeginPointer(6, Centre(A::GasLeft), now));  // already owned
  // PointerId names the drive pointer first and falls back to the fire pointer, which is why it
  // changes from 6 to 5 once finger 6 is gone.
  EXPECT_EQ(panel->PointerId(), 6);
  EXPECT_EQ(panel->FirePointerId(), 5);
  EXPECT_TRUE(panel->ContainsPointer(Centre(A::Close)));
  EXPECT_FALSE(panel->ContainsPointer({3, 3}));
  // The list holds the touches that still exist. Finger 6 is not in it, so its pedal is released
  // as if it had been lifted, while finger 5 keeps its hold on the fire button.
  panel->CancelMissingTouches(std::vector<int>{5});  // finger 6 vanished
  EXPECT_FALSE(panel->Owns(6));
  EXPECT_EQ(car->Vehicle()->DriveDirection(), 0);
  EXPECT_TRUE(panel->Owns(5));
  EXPECT_EQ(panel->PointerId(), 5);
  panel->CancelPointer();
  EXPECT_FALSE(panel->HasPointer());
  EXPECT_FALSE(parts->trigger[0]);
}

TEST_F(VehiclePanel, LosingFocusPausingOrDisablingLetsGoWithoutActing) {
  VeduvezBody* jeep = Vehicle("jeep");
  VeduvezVehicle* v = jeep->Vehicle();
  panel->Select(v);
  // The three interruptions must all end the same way. Each round presses with the same id 2, so a
  // pointer left behind by one round would make the next press fail.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(panel->BeginPointer(2, Centre(A::GasRight), now));
    ASSERT_EQ(v->DriveDirection(), 1);
    if (way == 0) panel->OnApplicationFocus(false);
    if (way == 1) panel->OnApplicationPause(true);
    if (way == 2) panel->SetEnabled(false);
    EXPECT_FALSE(panel->HasPointer());
    EXPECT_EQ(v->DriveDirection(), 0);
    EXPECT_FALSE(panel->Button(A::GasRight)->Chosen());
    // Needed after the third way, which disabled the panel; the checks after the loop expect it to
    // be working again.
    panel->SetEnabled(true);
  }
  // Regaining focus or resuming acts on nothing.
  panel->OnApplicationFocus(true);
  panel->OnApplicationPause(false);
  EXPECT_TRUE(panel->Visible());
  EXPECT_EQ(panel->Selected(), v);
}

// Plays a whole session through the gesture input, in which a press may belong to the panel, the
// vehicle's body, its door or the camera. Each step depends on the selection and the door state
// left by the one before.
TEST_F(VehiclePanel, TheGestureInputHandsItTheMouseAndFingersFirst) {
  VeduvezBody* jeep = Vehicle("jeep");
  VeduvezVehicle* v = jeep->Vehicle();
  engine::Camera* view = scene->CameraControls()->View();
  // Projects a world point with the camera as it stands at the time of the call, so the result is
  // to be used at once and not kept across movement.
  auto screen = [view](Vec2 w) { return view->WorldToScreenPoint(engine::Vec3(w, 0)).xy(); };
  // A point of the body away from the door.
  const Vec2 c = VeduvezPart::RigidBodyOf(*jeep)->Position();
  Vec2 body = c;
  // Probes the jeep's middle line from left to right in 21 steps of 0.25 and takes the first point
  // that is the jeep itself and clear of the door, because a tap near the door would work the door
  // instead.
  for (float dx = -2.5f; dx <= 2.5f; dx += 0.25f) {
    auto pick = World()->Pick(c + Vec2(dx, 0), 0.05f);
    if (pick && pick->Body.Get() == jeep && !v->ContainsDoor(c + Vec2(dx, 0), 0.6f, true)) {
      body = c + Vec2(dx, 0);
      break;
    }
  }
  // body still equals c if no probe fitted, so this stops the test before it taps somewhere
  // unsuitable.
  ASSERT_NE(body, c);
  // A tap on the vehicle selects it.
  Play("0 mouse_move " + At(screen(body)) + "\n0.02 mouse_down left\n0.1 mouse_up left\n");
  ASSERT_EQ(panel->Selected(), v) << Status();
  // The toast says what happened; how to drive this kind is the panel's to say.
  EXPECT_EQ(Status(), "已选中" + VeduvezObjectCatalog::Definitions()[static_cast<size_t>(jeep->DefinitionIndex)].Name);
  // The mouse on a pedal drives and keeps the camera still.
  Play("0 mouse_move " + At(Centre(A::GasRight)) + "\n0.02 mouse_down left\n");
  EXPECT_TRUE(panel->Owns(-1));
  // Owning the pointer is only half of it: the camera must also be held still, or the view would
  // pan while the player drives.
  EXPECT_TRUE(Gestures()->BlocksCamera());
  EXPECT_EQ(v->DriveDirection(), 1);
  Play("0.1 mouse_up left\n");
  EXPECT_EQ(v->DriveDirection(), 0);
  EXPECT_FALSE(panel->HasPointer());
  // A finger on the other pedal; lifting it stops.
  Play("0 touch_down 3 " + At(Centre(A::GasLeft)) + "\n");
  EXPECT_TRUE(panel->HasDrivePointer());
  EXPECT_EQ(v->DriveDirection(), -1);
  Play("0 touch_up 3\n");
  EXPECT_EQ(v->DriveDirection(), 0);
  EXPECT_FALSE(panel->HasPointer());
  // Gives the jeep time to roll out after the pedals, so that the door is not moving away while
  // its screen position is being tapped.
  Frames(30);
  // The door: a tap opens and closes it with the panel still on the vehicle.
  const bool open = v->DoorIsOpen();
  Play("0 mouse_move " + At(screen(v->DoorCenter())) + "\n0.02 mouse_down left\n0.1 mouse_up left\n");
  EXPECT_NE(v->DoorIsOpen(), open);
  EXPECT_EQ(panel->Selected(), v);
  // Dragging the driver out of the door is the way out; the panel keeps the empty vehicle.
  ASSERT_TRUE(v->Driver());
  // Taken again after the tap, since the body may have shifted meanwhile. The drag's points are
  // offsets from this one in screen pixels, with y upward: up 60 first, then out to the left.
  const Vec2 door = screen(v->DoorCenter());
  Play("0 mouse_move " + At(door) + "\n0.02 mouse_down left\n0.1 mouse_move " + At(door + Vec2(0, 60)) +
       "\n0.2 mouse_move " + At(door + Vec2(-200, 160)) + "\n0.3 mouse_move " + At(door + Vec2(-320, 160)) +
       "\n0.5 mouse_up left\n");
  // On failure the status text and the door state are printed, because a shut door and a drag that
  // was called off would otherwise look the same.
  EXPECT_FALSE(v->Driver()) << Status() << " open " << v->DoorIsOpen();
  EXPECT_EQ(Status(), "已拉出驾驶员");  // not a boarding that was called off
  EXPECT_EQ(panel->Selected(), v);
  // Escape drops the selection.
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_FALSE(panel->Visible());
}

}  // namespace
