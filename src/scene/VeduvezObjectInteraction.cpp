/*
 * Turns mouse and touch input into gestures on the object world: tapping bodies to select or
 * activate them, dragging them, placing cards from the drawer, scrolling it and panning the
 * camera. Each frame Update checks the selections, handles Escape and runs MousePath or TouchPath,
 * which feed one interaction pointer through BeginPointer, MovePointer and EndPointer while the
 * HUD panels may own other pointers. All of them share state_: a pending state set on press
 * becomes a drag once the pointer leaves the tap radius. Apart from camera pans, a finished press
 * goes to Drain, which holds back new gestures until the pointers are up. Update does nothing
 * until Initialize has supplied a world.
 */
#include "scene/VeduvezObjectInteraction.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezPick.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezCameraController.h"
#include "scene/VeduvezObjectPanel.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using G = VeduvezObjectInteraction::Gesture;

namespace {

// A part counts as usable while its owner is active in the hierarchy and its collider is enabled;
// a null part is simply unusable, so callers can pass an expired reference's pointer.
bool PieceUsable(VeduvezPart* part) {
  if (!part || !part->OwnerPtr() || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  engine::Collider* c = part->Collider.Get();
  return c && c->Enabled();
}

// Grab is listed with the pending states so that Escape and Undo cancel a running drag as well as
// an undecided press.
bool IsPendingState(G s) {
  switch (s) {
    case G::GunPending: case G::VehiclePending: case G::DoorPending: case G::Grab: case G::ChargePending:
    case G::HeldPending: case G::PersonPending: case G::BeaconPending: case G::ItemPending: case G::AttackPending:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- statics ----

G VeduvezObjectInteraction::ClassifyCardMotion(Vec2 d, float held) {
  // A displacement that is not finite decides nothing, so the press stays a card press.
  if (!d.IsFinite()) return G::Card;
  float ax = std::fabs(d.x), ay = std::fabs(d.y);
  // Vertical motion wins ties, so an exact diagonal beyond the radius scrolls.
  if (ay > TapRadius && ay >= ax) return G::Scroll;
  // A pull to the right must be clearly sideways, or the pointer must rest long enough inside the
  // tap radius. With both axes beyond TapRadius, (30, 28) is neither gesture: 28 is below 30, so
  // no scroll, and 30 is below 1.2 * 28 = 33.6, so no placement. The press stays Card and is
  // judged again on the next move. A pull to the left never starts a placement.
  if ((d.x > TapRadius && d.x > 1.2f * ay) || (held >= PlacementHold && d.Length() <= TapRadius)) return G::Placement;
  return G::Card;
}

float VeduvezObjectInteraction::TouchPickWorldRadius(float unitPixels, float orthographicSize, float pixelHeight) {
  // An orthographic view is 2 * orthographicSize world units high, so dividing by the pixel height
  // gives world units per pixel. With size 5, height 1000 and unitPixels 2, a pixel is 0.01 units
  // and the result is TouchPickRadius * 0.02. The floor of 1 avoids a division by zero.
  return TouchPickRadius * unitPixels * 2 * orthographicSize / std::max(1.0f, pixelHeight);
}

// ---- set-up ----

void VeduvezObjectInteraction::Initialize(VeduvezObjectWorld* world, VeduvezObjectPanel* drawer,
                                          VeduvezCameraController* camera) {
  world_ = world;
  // services_ is used without a null check here and throughout, which SetServices upholds by
  // replacing null with a default object.
  services_->SetWorld(world);
  panel_ = drawer;
  controls_ = camera;
  view_ = camera ? camera->View() : nullptr;
  // The drawer may outlive this machine: the callback checks that it still exists.
  if (drawer)
    drawer->SetFirstUseHelpDismissed([self = engine::Ref<VeduvezObjectInteraction>(this)] {
      if (VeduvezObjectInteraction* machine = self.Get()) machine->HandleFirstUseHelpDismissed();
    });
  // Cleared first so that a second Initialize does not list the same groups twice.
  uiGroups_.clear();
  for (engine::Canvas* canvas : Owner().GetComponentsInChildren<engine::Canvas>(true)) {
    // The content-pack store's canvas stays outside: the store runs while this machine is off.
    if (canvas->Owner().Name() == "Mod Store") continue;
    engine::CanvasGroup* group = canvas->GetComponent<engine::CanvasGroup>();
    // Each canvas needs a group, because SetUIOwnership switches the UI on and off through these
    // groups alone.
    if (!group) group = canvas->Owner().AddComponent<engine::CanvasGroup>();
    uiGroups_.push_back(group);
  }
}

void VeduvezObjectInteraction::SetServices(std::shared_ptr<VeduvezInteractionServices> services) {
  services_ = services ? std::move(services) : std::make_shared<VeduvezInteractionServices>();
  // New services must learn the current world here, since Initialize told only the services that
  // were set at that time.
  services_->SetWorld(world_.Get());
}

bool VeduvezObjectInteraction::AnyPanelHoldsPointer() const {
  VeduvezObjectPanel* p = panel_.Get();
  if (!p) return false;
  for (VeduvezPointerPanel* panel : {p->Weapons(), p->Armor(), p->Drive()})
    if (panel && panel->HoldsPointer()) return true;
  return false;
}

bool VeduvezObjectInteraction::BlocksCamera() const {
  // The camera may move in Idle and Camera alone. Drain blocks it too, so the tail of a cancelled
  // drag does not turn into a pan.
  if (state_ != G::Idle && state_ != G::Camera) return true;
  return AnyPanelHoldsPointer();
}

// Without a grip this is the zero vector, which a caller cannot tell from a real contact at the
// origin.
Vec2 VeduvezObjectInteraction::GrabAnchor() const { return grip_ ? grip_->ContactPoint() : Vec2{}; }

void VeduvezObjectInteraction::ShowStatus(const std::string& message) {
  if (message.empty()) return;
  if (VeduvezObjectPanel* p = panel_.Get()) p->ShowStatus(message);
}

void VeduvezObjectInteraction::DropGunSelection() {
  if (VeduvezObjectPanel* p = panel_.Get()) {
    if (VeduvezPointerPanel* w = p->Weapons()) w->SelectBody(nullptr);
    if (VeduvezPointerPanel* a = p->Armor()) a->SelectBody(nullptr);
  }
}
void VeduvezObjectInteraction::DropVehicleSelection() {
  if (VeduvezObjectPanel* p = panel_.Get())
    if (VeduvezPointerPanel* d = p->Drive()) d->SelectBody(nullptr);
}
void VeduvezObjectInteraction::DropPersonSelection() {
  if (VeduvezObjectPanel* p = panel_.Get())
    if (VeduvezPersonPanel* c = p->Characters()) c->Select(nullptr);
}

// ---- geometry ----

Vec2 VeduvezObjectInteraction::ToWorld(Vec2 screen) const {
  engine::Camera* cam = view_.Get();
  if (!cam) return screen;
  // Distance from the camera to the plane z = 0, where the bodies are picked: a camera at z = -10
  // gives a depth of 10. Without a camera the screen point comes back unconverted.
  float depth = -cam->Owner().Position().z;
  return cam->ScreenToWorldPoint({screen.x, screen.y, depth}).xy();
}

float VeduvezObjectInteraction::PickRadius(bool touch) const {
  // The mouse radius is a fixed world size, while the touch radius follows zoom and UI scale so
  // that a finger covers the same area on screen. The 0.01 floor keeps the radius above zero when
  // the panel reports no scale.
  if (!touch) return MousePickRadius;
  engine::Camera* cam = view_.Get();
  VeduvezObjectPanel* p = panel_.Get();
  float unit = p ? std::max(p->UnitPixels(), 0.01f) : 1.0f;
  if (!cam) return MousePickRadius;
  return TouchPickWorldRadius(unit, cam->OrthographicSize(), static_cast<float>(cam->PixelHeight()));
}

bool VeduvezObjectInteraction::OverUI(Vec2 screen) {
  engine::EventSystem* system = engine::EventSystem::Current();
  if (!system) return false;
  // The event data is kept between calls and rebuilt only when another event system becomes
  // current, so it does not carry state from the old one.
  if (eventSystem_.Get() != system) {
    eventPointer_ = engine::PointerEventData{};
    eventSystem_ = system;
  }
  // The reused event data may still be marked used from an earlier raycast, so the mark is cleared
  // before each new one.
  eventPointer_.used = false;
  eventPointer_.position = screen;
  hits_.clear();
  system->RaycastAll(eventPointer_, hits_);
  return !hits_.empty();
}

bool VeduvezObjectInteraction::OverControlButton(Vec2 screen) const {
  VeduvezObjectPanel* p = panel_.Get();
  if (!p) return false;
  for (VeduvezPointerPanel* panel : {p->Weapons(), p->Armor(), p->Drive()})
    if (panel && panel->ContainsPointer(screen)) return true;
  return false;
}

bool VeduvezObjectInteraction::InView(Vec2 screen) {
  engine::Camera* cam = view_.Get();
  if (!cam) return false;
  engine::Rect r = cam->PixelRect();
  // The right and top edges are excluded. Writing the test as a negation also rejects NaN
  // coordinates, since every comparison with NaN is false.
  if (!(screen.x >= r.x && screen.x < r.x + r.width && screen.y >= r.y && screen.y < r.y + r.height)) return false;
  return !OverUI(screen);
}

// A person can be selected when the body has an active person component, the picked part is usable
// and the services say that the part is still linked to the body. A part that has come off
// therefore fails and is dragged like a loose object.
bool VeduvezObjectInteraction::IsSelectablePerson(const VeduvezPick* pick) const {
  if (!pick) return false;
  VeduvezBody* body = pick->Body.Get();
  VeduvezPart* part = pick->Part.Get();
  if (!body || !part) return false;
  VeduvezVonnelPerson* person = body->Person();
  if (!person || !person->IsActiveAndEnabled()) return false;
  if (!PieceUsable(part)) return false;
  return services_->IsLinkedToBody(*part);
}

// ---- each frame ----

void VeduvezObjectInteraction::Update() {
  VeduvezObjectWorld* world = world_.Get();
  VeduvezObjectPanel* panel = panel_.Get();
  if (!world) return;
  if (state_ == G::Grab) {
    // Cancel moves state_ to Drain, which is why the state is tested again before boarding is
    // updated.
    if (!PieceUsable(grabbed_.Get())) Cancel();
    if (state_ == G::Grab) UpdateBoarding(current_);
  }
  RefreshGrabOwnership();
  // Selections are checked before input is read, so this frame's press does not act on a body that
  // has since become invalid.
  if (panel) {
    if (VeduvezPointerPanel* w = panel->Weapons()) w->ValidateSelection();
    if (VeduvezPointerPanel* d = panel->Drive()) d->ValidateSelection();
    if (VeduvezPersonPanel* c = panel->Characters()) {
      VeduvezPointerPanel* w = panel->Weapons();
      VeduvezPointerPanel* d = panel->Drive();
      // A selected person gives way to a selected vehicle, and to a selected gun unless that
      // person is the one holding it. A gun lying on the ground has no holder and so drops the
      // person as well.
      bool drop = d && d->HasSelection();
      if (!drop && w && w->HasSelection()) {
        VeduvezVonnelPerson* selected = c->Selected();
        VeduvezBody* gun = w->SelectedBody();
        VeduvezBody* holder = gun ? services_->GunShooter(*gun) : nullptr;
        drop = !holder || !selected || selected->OwnerPtr() != holder->OwnerPtr();
      }
      if (drop) c->Select(nullptr);
      c->ValidateSelection();
    }
  }
  // Run before input so that the press is tested against the suit controls that fit the current
  // selection, and again after input because the press may have changed that selection.
  RefreshArmorControls();
  // Reset each frame, so it is true only during the frame in which Escape did something here.
  consumedEscape_ = false;
  if (Input::GetKeyDown(engine::Key::Escape)) consumedEscape_ = HandleEscape();
  if (Input::TouchCount() == 0) MousePath();
  else TouchPath();
  RefreshArmorControls();
  // The camera is told last, so it sees the state that this frame's input left behind.
  if (VeduvezCameraController* c = controls_.Get()) c->SetInputBlocked(BlocksCamera());
  SetUIOwnership();
}

void VeduvezObjectInteraction::MousePath() {
  VeduvezObjectPanel* panel = panel_.Get();
  // No finger is down any more, so the touch sequence that a HUD control began is over.
  hudTouchSequence_ = false;
  std::vector<VeduvezPointerPanel*> panels;
  if (panel)
    for (VeduvezPointerPanel* p : {panel->Weapons(), panel->Armor(), panel->Drive()})
      if (p) panels.push_back(p);
  for (VeduvezPointerPanel* p : panels)
    if (p->HoldsPointer() && p->HeldPointerId() != -1) p->CancelPointer();
  // The interaction pointer was a finger that vanished without TouchPath seeing it end; it is
  // cancelled rather than treated as a tap.
  if (pointerActive_ && touchInput_) {
    Cancel();
    pointerActive_ = false;
  }
  const bool held = Input::GetMouseButton(engine::MouseButton::Left);
  // This is the usual way back to Idle after touches: Drain waits for the button to be up, and a
  // pan left in Camera by a lifted finger is closed here.
  if ((state_ == G::Drain && !held) || (touchInput_ && state_ == G::Camera)) AllPointersReleased();
  Vec2 mouse = Input::MousePosition();
  if (Input::GetMouseButtonDown(engine::MouseButton::Left)) {
    bool taken = false;
    // Panels are asked first and the first one to accept keeps the press, so a click on a HUD
    // button never reaches the world below it.
    for (VeduvezPointerPanel* p : panels)
      if (p->BeginPointer(-1, mouse, engine::Time::time())) {
        taken = true;
        break;
      }
    if (!taken) {
      pointerActive_ = true;
      // Gestures are timed with unscaled time, so the card hold lasts equally long at any time
      // scale, whereas the panels get scaled time.
      BeginPointer(mouse, false, engine::Time::unscaledTime());
    }
  }
  bool panelOwns = false;
  for (VeduvezPointerPanel* p : panels) panelOwns |= p->Owns(-1);
  if (panelOwns) {
    // A button that is no longer held counts as released even if the up event was missed;
    // otherwise a panel could keep its pointer for good.
    bool up = Input::GetMouseButtonUp(engine::MouseButton::Left) || !held;
    for (VeduvezPointerPanel* p : panels) {
      if (up) p->EndPointer(-1);
      else p->MovePointer(-1, mouse);
    }
  }
  if (pointerActive_ && !touchInput_) {
    if (Input::GetMouseButtonUp(engine::MouseButton::Left)) {
      EndPointer(mouse);
      pointerActive_ = false;
      // EndPointer leaves the state in Drain or Camera. The mouse is a single pointer, so nothing
      // else has to lift and Idle can follow at once.
      AllPointersReleased();
    } else if (held) {
      MovePointer(mouse, engine::Time::unscaledTime());
    } else {
      // Neither held nor just released: the release was missed, so where it happened is unknown
      // and the gesture is cancelled instead of finished.
      Cancel();
      pointerActive_ = false;
      AllPointersReleased();
    }
  }
  float wheel = Input::MouseScrollDelta();
  // A wheel step of 1 scrolls by -30 panel units. The small threshold ignores noise, and the
  // pointer must be over the open drawer's viewport.
  if (panel && panel->IsOpen() && panel->OverViewport(mouse) && std::fabs(wheel) > 0.01f) panel->ScrollBy(wheel * -30);
}

void VeduvezObjectInteraction::TouchPath() {
  VeduvezObjectPanel* panel = panel_.Get();
  VeduvezPointerPanel* weapons = panel ? panel->Weapons() : nullptr;
  VeduvezPointerPanel* armor = panel ? panel->Armor() : nullptr;
  VeduvezPointerPanel* drive = panel ? panel->Drive() : nullptr;
  std::vector<VeduvezPointerPanel*> panels;
  for (VeduvezPointerPanel* p : {weapons, armor, drive})
    if (p) panels.push_back(p);
  const int count = Input::TouchCount();
  std::vector<engine::Touch> touches;
  std::vector<int> fingers;
  // The touches are copied once so that every step below judges the same set, although the steps
  // change who owns which finger.
  for (int i = 0; i < count; ++i) {
    touches.push_back(Input::GetTouch(i));
    fingers.push_back(touches.back().fingerId);
  }
  auto ownedByPanel = [&](int finger) {
    for (VeduvezPointerPanel* p : panels)
      if (p->Owns(finger)) return true;
    return false;
  };
  // 1. Fingers that HUD panels own.
  for (const engine::Touch& t : touches) {
    if (!ownedByPanel(t.fingerId)) continue;
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    for (VeduvezPointerPanel* p : panels) {
      if (ended) p->EndPointer(t.fingerId);
      else p->MovePointer(t.fingerId, t.position);
    }
  }
  // Frees panels whose finger is not in this frame's list, for which no Ended or Canceled phase
  // will arrive.
  for (VeduvezPointerPanel* p : panels) p->CancelMissingTouches(fingers);
  // 2. After a HUD control was used, the remaining fingers start nothing.
  if (hudTouchSequence_ && !AnyPanelHoldsPointer() && !pointerActive_ && state_ == G::Idle) state_ = G::Drain;
  // 3. The interaction pointer.
  if (pointerActive_) {
    const engine::Touch* mine = nullptr;
    for (const engine::Touch& t : touches)
      if (t.fingerId == pointerId_) mine = &t;
    // Cancels when the pointer was started by the mouse, when its finger is missing from the list,
    // or when the system cancelled the touch.
    if (!touchInput_ || !mine || mine->phase == TouchPhase::Canceled) {
      Cancel();
      pointerActive_ = false;
    } else if (mine->phase == TouchPhase::Ended) {
      EndPointer(mine->position);
      pointerActive_ = false;
      // A finished pan stays in Camera, so the fingers that remain can go on moving the camera.
      // The other states wait in Drain until MousePath finds no touches.
      if (state_ != G::Camera) state_ = G::Drain;
    } else {
      MovePointer(mine->position, engine::Time::unscaledTime());
    }
  }
  // 4. New fingers over the weapon and armour strips.
  bool weaponTouch = false, armorTouch = false;
  for (const engine::Touch& t : touches) {
    if (t.phase != TouchPhase::Began || (pointerActive_ && t.fingerId == pointerId_)) continue;
    if (weapons && !weapons->HoldsPointer() && weapons->ContainsPointer(t.position)) weaponTouch = true;
    if (armor && !armor->HoldsPointer() && armor->ContainsPointer(t.position)) armorTouch = true;
  }
  // 5. A new interaction pointer.
  bool weaponHolds = weapons && weapons->HoldsPointer();
  // The exception to Drain is a held fire control: a second finger may then take hold of the
  // selected gun to aim it.
  bool canStart = !pointerActive_ && !(armor && armor->HoldsPointer()) && !armorTouch &&
                  (state_ == G::Idle || (state_ == G::Drain && weapons && weapons->HasFirePointer()));
  if (canStart) {
    bool busy = weaponHolds || weaponTouch;
    bool started = false;
    // The first pass looks for a finger on a gun and the second accepts any finger, so of two
    // fingers landing together the one on the gun becomes the pointer whatever its index. While
    // the weapon strip is busy the second pass accepts nothing and the first accepts only the gun
    // selected there.
    for (int pass = 0; pass < 2 && !started; ++pass) {
      for (const engine::Touch& t : touches) {
        if (t.phase != TouchPhase::Began || ownedByPanel(t.fingerId) || OverControlButton(t.position)) continue;
        // A weapon control other than fire is being held, so no world gesture may begin beside it.
        if (weaponHolds && !weapons->HasFirePointer()) continue;
        bool ok = pass == 1 && !busy;
        if (!ok && InView(t.position)) {
          if (VeduvezObjectWorld* world = world_.Get()) {
            std::optional<VeduvezPick> pick = world->Pick(ToWorld(t.position), PickRadius(true));
            VeduvezBody* body = pick ? pick->Body.Get() : nullptr;
            ok = body && body->Gun() && (!busy || (weapons && weapons->SelectedBody() == body));
          }
        }
        if (!ok) continue;
        // BeginPointer ignores presses in Drain, so the state has to be Idle before the call.
        if (state_ == G::Drain) state_ = G::Idle;
        pointerId_ = t.fingerId;
        pointerActive_ = true;
        BeginPointer(t.position, true, engine::Time::unscaledTime());
        started = true;
        break;
      }
    }
  }
  // The press just handled may have selected a gun or dropped a person, which decides whether the
  // suit panel can take fingers below.
  RefreshArmorControls();
  // 7. HUD fingers that begin: a second finger may fire, drive or steer while the first drags.
  bool offer = state_ == G::Idle || state_ == G::GunPending || state_ == G::VehiclePending || state_ == G::Grab ||
               (state_ == G::Drain && (weaponHolds || (armor && armor->HoldsPointer())));
  if (offer) {
    for (const engine::Touch& t : touches) {
      if (t.phase != TouchPhase::Began || (pointerActive_ && t.fingerId == pointerId_) || ownedByPanel(t.fingerId))
        continue;
      for (VeduvezPointerPanel* p : panels)
        if (p->BeginPointer(t.fingerId, t.position, engine::Time::time())) {
          // Remembered after the control is released, so that step 2 can drain the fingers that
          // are left.
          hudTouchSequence_ = true;
          break;
        }
    }
  }
}

// ---- press ----

void VeduvezObjectInteraction::BeginPointer(Vec2 screen, bool touch, double now) {
  if (state_ == G::Drain) return;
  VeduvezObjectPanel* panel = panel_.Get();
  allowUiRelease_ = false;
  start_ = current_ = previous_ = screen;
  touchInput_ = touch;
  beganAt_ = now;
  // The order of tests matters: a card lies inside the viewport and the viewport is itself UI, so
  // the most specific target comes first and the world last.
  objectIndex_ = panel ? panel->CardAt(screen) : -1;
  if (objectIndex_ >= 0) {
    // When the first-use help opens, the press belongs to the help and can no longer become a
    // placement.
    state_ = panel->TryShowFirstUseHelp(objectIndex_) ? G::UI : G::Card;
  } else if (panel && panel->OverViewport(screen)) {
    state_ = G::Scroll;
  } else if (OverUI(screen)) {
    state_ = G::UI;
  } else {
    PressWorld(screen);
  }
  SetUIOwnership();
}

void VeduvezObjectInteraction::PressWorld(Vec2 screen) {
  VeduvezObjectWorld* world = world_.Get();
  VeduvezObjectPanel* panel = panel_.Get();
  if (!world) {
    state_ = G::Camera;
    return;
  }
  Vec2 point = ToWorld(screen);
  std::optional<VeduvezPick> pick = world->Pick(point, PickRadius(touchInput_));
  VeduvezPersonPanel* persons = panel ? panel->Characters() : nullptr;
  // Keeps the body, part and point of the press, so that a later drag or tap acts on what was
  // pressed and not on what has moved under the pointer since.
  auto store = [](PendingPick& slot, const VeduvezPick& p) {
    slot.body = p.Body;
    slot.part = p.Part;
    slot.point = p.Point;
    slot.set = true;
  };
  // Choosing an attack target comes before everything else and leaves the selections alone. A
  // press that hits nothing leaves the slot unset, which EndPointer reports as no target.
  if (persons && persons->SelectingAttackTarget()) {
    pendingPerson_ = {};
    if (pick) store(pendingPerson_, *pick);
    state_ = G::AttackPending;
    return;
  }
  VeduvezBody* body = pick ? pick->Body.Get() : nullptr;
  if (pick) {
    DropPersonSelection();
    // A piece broken off a vehicle has nothing to tap, so it is grabbed at once without a pending
    // state.
    if (body && body->VehicleHealth() && pick->Part.Get() && services_->IsDetachedPiece(*pick->Part.Get())) {
      DropGunSelection();
      DropVehicleSelection();
      StartGrab(*pick, screen);
      return;
    }
  }
  VeduvezBody* door = services_->DoorAt(point, 0.15f, true);
  // A door counts when nothing was picked or when the pick is the door's own vehicle; another body
  // at that point takes the press instead.
  if (door && (!pick || body == door)) {
    DropPersonSelection();
    DropGunSelection();
    pendingDoor_ = door;
    state_ = G::DoorPending;
    return;
  }
  if (!pick || !body) {
    // Selections of guns and vehicles survive the press; EndPointer drops them if it turns out to
    // be a tap, so panning keeps them.
    state_ = G::Camera;
    return;
  }
  // Only the item's primary part activates it. Other parts, and items that cannot be activated
  // now, fall through to the branches below.
  if (pick->Part.Get() == body->Primary() && body->Item() && services_->ItemCanActivate(*body)) {
    DropGunSelection();
    DropVehicleSelection();
    store(pendingItem_, *pick);
    state_ = G::ItemPending;
  } else if (body->WarBeacon()) {
    DropGunSelection();
    DropVehicleSelection();
    store(pendingBeacon_, *pick);
    state_ = G::BeaconPending;
  } else if (body->Explosive()) {
    DropGunSelection();
    DropVehicleSelection();
    store(pendingCharge_, *pick);
    state_ = G::ChargePending;
  } else if (body->Gun()) {
    DropVehicleSelection();
    if (panel)
      if (VeduvezPointerPanel* w = panel->Weapons()) w->SelectBody(body);
    store(pendingGun_, *pick);
    state_ = G::GunPending;
  } else {
    DropGunSelection();
    // Something held in a hand is not grabbed at once: a tap on it does nothing, and only a drag
    // beyond the tap radius starts a grab.
    if (body->GripPoint() && services_->IsHeld(*body)) {
      store(pendingHeld_, *pick);
      state_ = G::HeldPending;
    } else if (body->Vehicle()) {
      pendingVehicle_ = body;
      state_ = G::VehiclePending;
    } else if (!IsSelectablePerson(&*pick)) {
      StartGrab(*pick, screen);
    } else {
      DropVehicleSelection();
      store(pendingPerson_, *pick);
      state_ = G::PersonPending;
    }
  }
}

// ---- move ----

void VeduvezObjectInteraction::MovePointer(Vec2 screen, double now) {
  previous_ = current_;
  current_ = screen;
  VeduvezObjectPanel* panel = panel_.Get();
  float unit = panel ? std::max(panel->UnitPixels(), 0.01f) : 1.0f;
  // The radius is scaled to pixels: with a TapRadius of r and 2 pixels per unit, the pointer may
  // drift 2r pixels and still be a tap.
  bool beyond = (screen - start_).Length() > TapRadius * unit;
  if (beyond) {
    // Emptying the slot while reading it ensures that one press starts at most one grab.
    auto take = [](PendingPick& slot) {
      PendingPick p = slot;
      slot = {};
      return p;
    };
    Vec2 world = ToWorld(screen);
    switch (state_) {
      case G::ItemPending: case G::BeaconPending: case G::PersonPending: {
        PendingPick p = take(state_ == G::ItemPending ? pendingItem_
                             : state_ == G::BeaconPending ? pendingBeacon_ : pendingPerson_);
        VeduvezPart* part = p.part.Get();
        if (!p.set || !PieceUsable(part)) Cancel();
        else StartGrabAt(part, part->ClosestPoint(world), screen);
        break;
      }
      case G::HeldPending: case G::ChargePending: {
        PendingPick p = take(state_ == G::HeldPending ? pendingHeld_ : pendingCharge_);
        VeduvezPart* part = p.part.Get();
        // A held object or charge is gripped where it was pressed, and needs just a part with an
        // enabled collider.
        if (!p.set || !part || !part->Collider.Get() || !part->Collider.Get()->Enabled()) Cancel();
        else StartGrabAt(part, p.point, screen);
        break;
      }
      case G::DoorPending: {
        VeduvezBody* vehicle = pendingDoor_.Get();
        pendingDoor_.Reset();
        if (!vehicle || !vehicle->Primary()) {
          Cancel();
          break;
        }
        bool refused = false;
        // Dragging from a door pulls the driver out. There are three outcomes: a refusal cancels
        // the gesture, a returned part is grabbed in place of the vehicle, and null without
        // refusal means the vehicle itself is dragged. Vehicles with a hatch skip the attempt and
        // are dragged.
        VeduvezPart* driver = services_->HasHatch(*vehicle) ? nullptr : services_->TryExitDriver(*vehicle, world, refused);
        if (refused) Cancel();
        else if (driver && driver->OwnerPtr()) {
          StartGrabAt(driver, driver->OwnerPtr()->Position().xy(), screen);
          // The seat it just left is the first seat offered again: say what happened instead.
          pulledOutOf_ = vehicle;
          ShowStatus("已拉出驾驶员");
        }
        else StartGrabAt(vehicle->Primary(), ToWorld(start_), screen);
        break;
      }
      case G::GunPending: {
        PendingPick p = take(pendingGun_);
        if (p.set && p.part.Get()) StartGrabAt(p.part.Get(), p.point, screen);
        break;
      }
      case G::VehiclePending: {
        VeduvezBody* vehicle = pendingVehicle_.Get();
        pendingVehicle_.Reset();
        if (!vehicle || !vehicle->Primary()) Cancel();
        else StartGrabAt(vehicle->Primary(), ToWorld(start_), screen);
        break;
      }
      default:
        break;
    }
  }
  if (state_ == G::Scroll) {
    // Measured from the previous position, since the earlier motion has been scrolled already.
    if (panel) panel->ScrollBy((screen.y - previous_.y) / unit);
  } else if (state_ == G::Card) {
    Vec2 d = (screen - start_) / unit;
    G next = ClassifyCardMotion(d, static_cast<float>(now - beganAt_));
    if (next == G::Scroll) {
      state_ = G::Scroll;
      // The first scroll step covers the whole distance from the press, so the list catches up
      // with the finger. With 2 pixels per unit, a press at y 100 that becomes a scroll at 130
      // scrolls 15; a move to 136 then adds 3, and the total of 18 matches the 36 pixels
      // travelled.
      if (panel) panel->ScrollBy(d.y);
    } else if (next == G::Placement) {
      StartPlacement();
    }
  }
  // Not an else branch, so a grab started above is aimed in the same call instead of waiting for
  // the next move.
  if (state_ == G::Grab) {
    grabTarget_ = ToWorld(screen);
    if (grip_) grip_->Aim(BoundedGrabPoint());
    UpdateBoarding(screen);
  }
  if (state_ == G::Placement) UpdatePlacement(screen);
}

// ---- release ----

void VeduvezObjectInteraction::EndPointer(Vec2 screen) {
  // Must be read before the state changes to Drain. It keeps the canvas groups interactable so
  // that a button pressed through the UI can still receive its click.
  allowUiRelease_ = state_ == G::UI;
  VeduvezObjectPanel* panel = panel_.Get();
  float unit = panel ? std::max(panel->UnitPixels(), 0.01f) : 1.0f;
  Vec2 d = (screen - start_) / unit;
  const bool tap = IsTap(d);
  auto take = [](PendingPick& slot) {
    PendingPick p = slot;
    slot = {};
    return p;
  };
  switch (state_) {
    case G::Camera:
      // A tap on empty world clears the selections, while the end of a pan keeps them.
      if (tap) {
        DropGunSelection();
        DropVehicleSelection();
        DropPersonSelection();
      }
      break;
    case G::Card:
      // A fast flick can end before MovePointer has classified it; its whole distance is scrolled
      // here so the motion is not lost.
      if (std::fabs(d.y) > TapRadius && std::fabs(d.y) >= std::fabs(d.x)) {
        if (panel) panel->ScrollBy(d.y);
      } else if (tap && panel && panel->CardAt(screen) == objectIndex_) {
        panel->Select(objectIndex_);
      }
      break;
    case G::Placement:
      ReleasePlacement(screen);
      break;
    case G::GunPending:
      // The gun was already selected on press, so a tap has nothing more to do.
      pendingGun_ = {};
      break;
    case G::VehiclePending:
      if (tap && pendingVehicle_.Get() && panel)
        if (VeduvezPointerPanel* drive = panel->Drive()) {
          drive->SelectBody(pendingVehicle_.Get());
          // How to drive it differs by kind (throttle, take-off, arrows): the drive panel says it.
          const int row = pendingVehicle_.Get()->DefinitionIndex;
          const auto& rows = VeduvezObjectCatalog::Definitions();
          // A definition index outside the catalogue falls back to a generic word for a vehicle
          // instead of reading past the rows.
          const std::string name = row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].Name : "载具";
          ShowStatus(services_->EngineDead(*pendingVehicle_.Get()) ? "发动机已损毁" : "已选中" + name);
        }
      pendingVehicle_.Reset();
      break;
    case G::DoorPending: {
      VeduvezBody* vehicle = pendingDoor_.Get();
      pendingDoor_.Reset();
      // The release must still be on the door, which may have moved with its vehicle since the
      // press.
      if (!vehicle || !tap || !services_->ContainsDoor(*vehicle, ToWorld(screen))) break;
      // With a hatch, a seated driver leaves the hatch untouched and the tap just selects the
      // vehicle; with no driver the tap also toggles the hatch. Ordinary doors toggle either way,
      // and the driver only changes the hint.
      const bool driver = services_->HasDriver(*vehicle);
      if (services_->HasHatch(*vehicle)) {
        if (panel)
          if (VeduvezPointerPanel* drive = panel->Drive()) drive->SelectBody(vehicle);
        if (!driver) services_->ToggleDoor(*vehicle);
        ShowStatus(driver ? "已选中坦克 · 点击下车按钮离开" : "拖人物到顶部舱盖 · 松手乘坐");
      } else {
        bool closed = services_->ToggleDoor(*vehicle);
        ShowStatus(closed ? "车门已关闭" : driver ? "拖出驾驶员可下车" : "拖入人物可入座");
      }
      break;
    }
    case G::Grab:
      ReleaseGrab(screen);
      break;
    case G::ChargePending: {
      PendingPick p = take(pendingCharge_);
      VeduvezBody* body = p.body.Get();
      // InView also fails over UI, so a press that slides under a panel does not set off the
      // charge.
      if (body && body->Explosive() && tap && InView(screen)) ShowStatus(services_->ActivateExplosive(*body));
      break;
    }
    case G::HeldPending:
      pendingHeld_ = {};
      break;
    case G::PersonPending: {
      PendingPick p = take(pendingPerson_);
      // The owner is read from the part again at release, so the person is judged by the present
      // state and not by that of the press.
      VeduvezPick pick{p.part.Get() ? p.part.Get()->Owner : engine::Ref<VeduvezBody>(), p.part, p.point};
      if (p.set && IsSelectablePerson(&pick) && tap && InView(screen)) {
        DropGunSelection();
        DropVehicleSelection();
        VeduvezBody* body = p.body.Get();
        if (panel)
          if (VeduvezPersonPanel* persons = panel->Characters()) persons->Select(body->Person());
        // A suit wearer or glider rider fights with the gun in its hands.
        if ((body->ThunderArmor() || body->RidingGlider()) && body->Holding() && panel)
          if (VeduvezPointerPanel* w = panel->Weapons()) w->SelectBody(services_->BattleGun(*body));
        RefreshArmorControls();
        VeduvezVonnelPerson* person = body->Person();
        // A fighter's status is its attack's, never the walking hint, even from services that answer empty.
        std::string attack = body->SpecialAttack() ? services_->AttackAvailability(*body) : "";
        if (body->SpecialAttack() && attack.empty()) attack = body->SpecialAttack()->AvailabilityMessage();
        // The order sets the priority of the hints: riding a glider first, then the attack's
        // message, then walking or standing.
        if (body->RidingGlider()) ShowStatus("飞行器上可持械射击 · 拖走人物可离开");
        else if (!attack.empty()) ShowStatus(attack);
        else if (person && person->IsWalking()) ShowStatus("已选中人物 · 点击停止可结束行走");
        else ShowStatus("已选中人物 · 站稳后可点击行走");
      }
      break;
    }
    case G::BeaconPending: {
      PendingPick p = take(pendingBeacon_);
      VeduvezBody* body = p.body.Get();
      if (body && body->WarBeacon() && tap && InView(screen)) ShowStatus(services_->FireBeacon(*body));
      break;
    }
    case G::ItemPending: {
      PendingPick p = take(pendingItem_);
      VeduvezBody* body = p.body.Get();
      // Whether the item can activate is asked a second time, since that may have changed while
      // the pointer was down.
      if (body && body->Item() && services_->ItemCanActivate(*body) && PieceUsable(p.part.Get()) && tap &&
          InView(screen)) {
        // The message callback may run after the panel is gone; holding a checked reference lets
        // such a late message be dropped.
        engine::Ref<VeduvezObjectPanel> drawer = panel_;
        ShowStatus(services_->ActivateItem(*body, [drawer](const std::string& m) {
          if (VeduvezObjectPanel* d = drawer.Get()) d->ShowStatus(m);
        }));
      }
      break;
    }
    case G::AttackPending: {
      PendingPick p = take(pendingPerson_);
      VeduvezPersonPanel* persons = panel ? panel->Characters() : nullptr;
      // A drag, or a release over UI, leaves target selection active so the player can try again.
      if (persons && tap && InView(screen)) {
        if (p.set) {
          VeduvezPick pick{p.part.Get() ? p.part.Get()->Owner : engine::Ref<VeduvezBody>(), p.part, p.point};
          // A tap that hit something other than a selectable person is rejected with a hint, while
          // a tap on nothing passes null as the target.
          if (IsSelectablePerson(&pick)) persons->ChooseAttackTarget(p.body.Get());
          else persons->RejectAttackTarget("特殊攻击 · 请点击存活人物的身体");
        } else {
          persons->ChooseAttackTarget(nullptr);
        }
      }
      break;
    }
    default:
      break;
  }
  // Camera is kept so that the pan's remaining fingers stay unblocked; any other state waits in
  // Drain for the pointers to be released.
  if (state_ != G::Camera) state_ = G::Drain;
  SetUIOwnership();
}

// ---- escape, cancel, ownership ----

bool VeduvezObjectInteraction::HandleEscape() {
  VeduvezObjectPanel* panel = panel_.Get();
  if (panel && panel->IsFirstUseHelpOpen()) {
    panel->CancelFirstUseHelp();
    return true;
  }
  VeduvezPersonPanel* persons = panel ? panel->Characters() : nullptr;
  if (persons && persons->SelectingAttackTarget()) {
    persons->CancelAttackTarget();
    if (state_ == G::AttackPending) Cancel();
    ShowStatus("特殊攻击 · 已取消选择目标");
    return true;
  }
  if (state_ == G::Card || state_ == G::Scroll || state_ == G::Placement || IsPendingState(state_)) {
    Cancel();
    return true;
  }
  if (panel && panel->IsOpen()) {
    panel->SetOpen(false);
    return true;
  }
  VeduvezPointerPanel* weapons = panel ? panel->Weapons() : nullptr;
  VeduvezPointerPanel* armor = panel ? panel->Armor() : nullptr;
  VeduvezPointerPanel* drive = panel ? panel->Drive() : nullptr;
  if ((weapons && weapons->HasSelection()) || (armor && armor->HasSelection())) {
    DropGunSelection();
    // The person has to go too, because RefreshArmorControls derives the suit from the selected
    // person and would select it again in the same frame.
    DropPersonSelection();
    return true;
  }
  if (drive && drive->HasSelection()) {
    DropVehicleSelection();
    return true;
  }
  if (persons && persons->Selected()) {
    persons->Select(nullptr);
    return true;
  }
  return false;
}

// Forgets what was pressed as well as what a drag was about to be attached to, so nothing stale
// can be used by the next press.
void VeduvezObjectInteraction::ClearPending() {
  pendingGun_ = pendingCharge_ = pendingBeacon_ = pendingItem_ = pendingHeld_ = pendingPerson_ = {};
  pendingDoor_.Reset();
  pendingVehicle_.Reset();
  holdCandidate_.Reset();
  gearCandidate_.Reset();
  gliderCandidate_.Reset();
  SetSeatCandidate(nullptr);
}

// Abandons the gesture without its release action. pointerActive_ is left to the caller: where it
// stays true, the rest of the press runs through Drain and does nothing.
void VeduvezObjectInteraction::Cancel() {
  VeduvezObjectPanel* panel = panel_.Get();
  // Has to come before ClearPending, which resets the seat candidate.
  if (state_ == G::Grab && seatCandidate_.Get()) ShowStatus("已取消入座");
  if (state_ == G::Placement) {
    ClearGhost();
    if (panel) {
      panel->SetDragging(false);
      // Puts the drawer back as restoreDrawer_ recorded it, because the placement did not happen.
      panel->SetOpen(restoreDrawer_);
    }
  }
  ClearPending();
  if (panel) {
    for (VeduvezPointerPanel* p : {panel->Weapons(), panel->Armor(), panel->Drive()})
      if (p) p->CancelPointer();
    if (VeduvezPersonPanel* persons = panel->Characters()) persons->CancelAttackTarget();
  }
  EndGrab();
  allowUiRelease_ = false;
  state_ = G::Drain;
  // Blocked right here, since Cancel is also called outside Update, for instance when focus is
  // lost.
  if (VeduvezCameraController* c = controls_.Get()) c->SetInputBlocked(true);
  SetUIOwnership();
}

void VeduvezObjectInteraction::AllPointersReleased() {
  allowUiRelease_ = false;
  state_ = G::Idle;
  if (VeduvezCameraController* c = controls_.Get()) c->SetInputBlocked(BlocksCamera());
  SetUIOwnership();
}

void VeduvezObjectInteraction::SetUIOwnership() {
  // The ordinary UI is off during drags, pending presses and HUD holds, so a pointer released over
  // a button does not click it. Drain allows clicks only after a press that began on the UI.
  bool interactive = !AnyPanelHoldsPointer() &&
                     (state_ == G::Idle || state_ == G::Camera || state_ == G::UI ||
                      (state_ == G::Drain && allowUiRelease_));
  for (auto& ref : uiGroups_)
    if (engine::CanvasGroup* g = ref.Get()) g->interactable = interactive;
}

void VeduvezObjectInteraction::HandleFirstUseHelpDismissed() {
  // Acts only while a UI press is under way. Draining it and withdrawing the release permission
  // keeps the end of that press from clicking what the help had covered.
  if (state_ != G::UI) return;
  state_ = G::Drain;
  allowUiRelease_ = false;
  SetUIOwnership();
}

void VeduvezObjectInteraction::RefreshArmorControls() {
  VeduvezObjectPanel* panel = panel_.Get();
  if (!panel) return;
  VeduvezPointerPanel* armor = panel->Armor();
  VeduvezPointerPanel* weapons = panel->Weapons();
  if (armor) {
    // The wearer is the selected gun's holder, else the selected person.
    VeduvezBody* body = nullptr;
    // A selected gun decides alone: if nobody holds it, the wearer is null and the selected person
    // is not consulted.
    if (weapons && weapons->HasSelection()) {
      if (VeduvezBody* gun = weapons->SelectedBody()) body = services_->GunShooter(*gun);
    } else if (VeduvezPersonPanel* persons = panel->Characters()) {
      if (VeduvezVonnelPerson* person = persons->Selected())
        body = person->OwnerPtr() ? person->OwnerPtr()->GetComponent<VeduvezBody>() : nullptr;
    }
    VeduvezBody* suit = nullptr;
    // The suit controls give way to an open drawer and to a selected vehicle. suit then stays
    // null, and SelectBody clears the armour panel.
    if (body && !panel->IsOpen() && !(panel->Drive() && panel->Drive()->HasSelection()))
      suit = services_->LaunchableSuit(*body);
    armor->SelectBody(suit);
    armor->ValidateSelection();
  }
  if (VeduvezPersonPanel* persons = panel->Characters())
    persons->SetWeaponLayout(weapons && weapons->HasSelection(),
                             armor && armor->HasSelection() && armor->CompactLayout());
}

void VeduvezObjectInteraction::ReleaseResources() {
  VeduvezObjectPanel* panel = panel_.Get();
  if (panel) {
    for (VeduvezPointerPanel* p : {panel->Weapons(), panel->Drive(), panel->Armor()})
      if (p) p->SelectBody(nullptr);
    if (VeduvezPersonPanel* persons = panel->Characters()) persons->Select(nullptr);
    // Removes the callback that Initialize installed, so the panel no longer calls into this
    // machine.
    panel->SetFirstUseHelpDismissed(nullptr);
  }
  ClearPending();
  ClearGhost();
  EndGrab();
}

void VeduvezObjectInteraction::Undo() {
  VeduvezObjectPanel* panel = panel_.Get();
  if (panel) {
    for (VeduvezPointerPanel* p : {panel->Weapons(), panel->Armor(), panel->Drive()})
      if (p) p->CancelPointer();
    if (VeduvezPersonPanel* persons = panel->Characters()) persons->CancelAttackTarget();
  }
  // A drag or placement must end before the world steps back, as the body it holds may be removed
  // by the undo.
  if (state_ == G::Placement || IsPendingState(state_)) Cancel();
  VeduvezObjectWorld* world = world_.Get();
  if (!world) return;
  ShowStatus(world->Undo() ? "已撤销" : "暂无可撤销操作");
  // Undo can remove selected bodies, so the selections are checked at once instead of in the next
  // Update.
  if (panel) {
    if (VeduvezPointerPanel* w = panel->Weapons()) w->ValidateSelection();
    if (VeduvezPointerPanel* d = panel->Drive()) d->ValidateSelection();
    if (VeduvezPersonPanel* c = panel->Characters()) c->ValidateSelection();
  }
  RefreshArmorControls();
}

// A release that happens while the window has no focus may never be reported, so the gesture is
// cancelled now and the pointer forgotten. Without a world there is nothing to cancel.
void VeduvezObjectInteraction::OnApplicationFocus(bool focused) {
  if (focused || !world_.Get()) return;
  Cancel();
  pointerActive_ = false;
}

void VeduvezObjectInteraction::OnApplicationPause(bool paused) {
  if (!paused || !world_.Get()) return;
  Cancel();
  pointerActive_ = false;
}

// Update stops running while the component is disabled, so an open gesture would otherwise keep
// its grip, ghost or panel pointer.
void VeduvezObjectInteraction::OnDisable() {
  if (!world_.Get()) return;
  Cancel();
  pointerActive_ = false;
}
