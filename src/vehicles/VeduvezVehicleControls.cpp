/*
 * Builds the on-screen buttons for the selected vehicle and turns presses into drive, lift, leap,
 * exit and fire commands, reaching the optional parts through links_. Initialize builds the
 * widgets hidden, Select shows them for a vehicle, and BeginPointer, MovePointer and EndPointer
 * carry a finger from press to release. One finger can hold a drive button while two others hold
 * the fire buttons; while at least one is held, the combat AI is told that control is manual.
 * RefreshControls fits the layout to the vehicle, and LateUpdate keeps a dragged aim current.
 * Releases go to selected_, so pointers are cancelled before it changes.
 */
#include "vehicles/VeduvezVehicleControls.h"

#include <cmath>

#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiScreen.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezObjectPanel.h"
#include "vehicles/VeduvezVehicle.h"
#include "world/VeduvezObjectCatalog.h"

using engine::RectTransform;
using engine::Vec2;
using A = VeduvezVehicleControls::Action;
using Symbol = VeduvezControlGraphic::Symbol;

namespace {

constexpr engine::Color32 kHintInk{213, 230, 209, 255};

struct ButtonSpec {
  const char* name;
  const char* caption;
  Symbol icon;
  Vec2 position, size;
};

// In action order; Flip's and Disembark's heights follow the vehicle.
const ButtonSpec kButtons[VeduvezVehicleControls::ActionCount] = {
    {"GasLeft", "", Symbol::ChevronLeft, {0, 0}, {56, 56}},
    {"GasRight", "", Symbol::ChevronRight, {64, 0}, {56, 56}},
    {"Close", "", Symbol::Close, {128, 0}, {48, 48}},
    {"JetLeap", "喷气飞跃", Symbol::None, {0, 64}, {176, 48}},
    {"Climb", "上升", Symbol::Climb, {0, 64}, {84, 48}},
    {"Descend", "下降", Symbol::Descend, {92, 64}, {84, 48}},
    {"Flip", "反转", Symbol::None, {0, 64}, {176, 48}},
    {"Disembark", "下车", Symbol::None, {88, 120}, {88, 48}},
    {"Fire", "射击", Symbol::None, {0, 120}, {176, 48}},
    {"SecondaryFire", "重炮", Symbol::None, {92, 120}, {84, 48}},
};

/// Bottom-left anchored and pivoted placement inside the group.
void PlaceCorner(RectTransform* r, Vec2 position, Vec2 size) {
  if (r) r->Place({0, 0}, {0, 0}, position, size);
}

// Compares before writing, as the two setters below do, because RefreshControls runs repeatedly
// and would otherwise rewrite unchanged values. ActiveSelf is the button's own flag, so this works
// while the whole group is hidden.
void Show(VeduvezButton* b, bool on) {
  if (b && b->Owner().ActiveSelf() != on) b->Owner().SetActive(on);
}

void SetCaption(VeduvezButton* b, const std::string& caption, int size) {
  engine::Text* label = b ? b->Label() : nullptr;
  if (!label) return;
  if (label->GetText() != caption) label->SetText(caption);
  if (label->FontSize() != size) label->SetFontSize(size);
}

void SetInteractable(VeduvezButton* b, bool on) {
  if (b && b->Interactable() != on) b->SetInteractable(on);
}

bool ActiveButton(const VeduvezButton* b) { return b && b->Owner().ActiveInHierarchy(); }

bool Contains(const VeduvezButton* b, Vec2 screen) {
  const RectTransform* r = b ? b->Rect() : nullptr;
  return r && r->ContainsScreenPoint(screen);
}

}  // namespace

// ---- set-up ----

void VeduvezVehicleControls::Initialize(RectTransform* safe, std::shared_ptr<engine::Font> font,
                                        std::function<void(const std::string&)> notify) {
  // The callback is replaced on every call, even when the widgets already exist. The rest of the
  // set-up runs once, and without a safe area nothing is built.
  notify_ = std::move(notify);
  if (group_.Get() || !safe) return;
  RectTransform* root = engine::CreateUiObject("Vehicle controls", safe);
  root->Owner().AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
  root->Place({1, 0}, {1, 0}, {-8, 8}, {184, 120});
  group_ = root;

  for (int i = 0; i < ActionCount; ++i) {
    const ButtonSpec& spec = kButtons[i];
    const bool close = static_cast<A>(i) == A::Close;
    VeduvezButton* b = VeduvezButton::Create(std::string("Vehicle ") + spec.name, spec.caption, root, font, spec.icon,
                                             !close, false);
    PlaceCorner(b->Rect(), {64.0f * static_cast<float>(i), 0}, close ? Vec2(48, 48) : Vec2(56, 56));
    PlaceCorner(b->Rect(), spec.position, spec.size);
    buttons_[static_cast<size_t>(i)] = b;
  }

  // The tank's passenger row, behind the buttons.
  RectTransform* row = engine::CreateUiObject("Tank passenger", root);
  row->SetAsFirstSibling();
  // The row shares its line with the Disembark button: portrait from x 4 to 36, label from 38 to
  // 84, button from 88 to 176. RefreshControls must therefore move the row and the button
  // together.
  PlaceCorner(row, {0, 120}, {176, 48});
  auto* rowImage = row->Owner().AddComponent<engine::Image>();
  rowImage->SetColor(engine::ToColor(engine::Color32(32, 54, 66, 240)));
  rowImage->SetRaycastTarget(false);
  passengerRow_ = row;
  RectTransform* portraitRect = engine::CreateUiObject("Driver portrait", row);
  PlaceCorner(portraitRect, {4, 6}, {32, 36});
  auto* portrait = portraitRect->Owner().AddComponent<engine::Image>();
  portrait->SetPreserveAspect(true);
  portrait->SetRaycastTarget(false);
  passengerPortrait_ = portrait;
  RectTransform* labelRect = engine::CreateUiObject("Driver label", row);
  PlaceCorner(labelRect, {38, 0}, {46, 48});
  auto* label = labelRect->Owner().AddComponent<engine::Text>();
  label->SetFont(font);
  label->SetText("驾驶员");
  label->SetFontSize(11);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::ToColor(kHintInk));
  label->SetRaycastTarget(false);
  row->Owner().SetActive(false);
  Show(Button(A::Disembark), false);

  RectTransform* hintRect = engine::CreateUiObject("Vehicle hint", root);
  PlaceCorner(hintRect, {0, 56}, {176, 48});
  auto* hint = hintRect->Owner().AddComponent<engine::Text>();
  hint->SetFont(font);
  shownHint_ = "载具\n按住油门行驶";
  hint->SetText(shownHint_);
  hint->SetFontSize(12);
  hint->SetAlignment(engine::TextAnchor::MiddleLeft);
  hint->SetColor(engine::ToColor(kHintInk));
  hint->SetSupportRichText(false);
  hint->SetRaycastTarget(false);
  vehicleHint_ = hint;
  vehicleHintBackdrop_ = VeduvezObjectPanel::AddHintBackdrop(hint);

  BuildAimOverlay(safe);
  root->Owner().SetActive(false);
}

// Lays an overlay that takes no touches over the safe area, with one hidden reticle per weapon
// slot. Overlay pivot and reticle anchor are both at the centre, so UpdateAimVisuals can use a
// local point of the overlay directly as the reticle's position.
void VeduvezVehicleControls::BuildAimOverlay(RectTransform* safe) {
  RectTransform* overlay = engine::CreateUiObject("Vehicle aim overlay", safe);
  overlay->SetPivot({0.5f, 0.5f});
  overlay->Stretch();
  auto* group = overlay->Owner().AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  group->blocksRaycasts = false;
  aimOverlay_ = overlay;
  const engine::Color colours[2] = {{1, 0.96f, 0.73f, 1}, {0.45f, 0.9f, 1, 1}};
  // Each arm is 7 long and centred 8.5 from the middle, so it spans 5 to 12. The arms leave a gap
  // of 10 across and end at the edge of the 24 unit square.
  const Vec2 sizes[4] = {{7, 2}, {7, 2}, {2, 7}, {2, 7}};
  const Vec2 places[4] = {{8.5f, 0}, {-8.5f, 0}, {0, 8.5f}, {0, -8.5f}};
  for (int slot = 0; slot < 2; ++slot) {
    RectTransform* reticle = engine::CreateUiObject("Vehicle reticle " + std::to_string(slot), overlay);
    reticle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, 24});
    for (int i = 0; i < 4; ++i) {
      RectTransform* arm = engine::CreateUiObject("Reticle arm " + std::to_string(i), reticle);
      arm->Place({0.5f, 0.5f}, {0.5f, 0.5f}, places[i], sizes[i]);
      auto* img = arm->Owner().AddComponent<engine::Image>();
      img->SetColor(colours[slot]);
      img->SetRaycastTarget(false);
      auto* shadow = arm->Owner().AddComponent<engine::Shadow>();
      shadow->SetEffectColor({0, 0, 0, 0.75f});
      shadow->SetEffectDistance({1, -1});
    }
    reticle->Owner().SetActive(false);
    firePointers_[static_cast<size_t>(slot)].Reticle = reticle;
  }
  overlay->Owner().SetActive(false);
}

void VeduvezVehicleControls::SetLinks(std::shared_ptr<VeduvezVehicleControlLinks> links) {
  // links_ is dereferenced without a null test elsewhere, so a null argument is replaced by the
  // default links.
  links_ = links ? std::move(links) : std::make_shared<VeduvezVehicleControlLinks>();
  if (Visible()) RefreshControls();
}

void VeduvezVehicleControls::Notify(const std::string& text) {
  if (notify_ && !text.empty()) notify_(text);
}

// ---- views ----

bool VeduvezVehicleControls::Visible() const {
  const RectTransform* r = group_.Get();
  return r && r->Owner().ActiveInHierarchy();
}

RectTransform* VeduvezVehicleControls::ButtonRect(Action a) const {
  VeduvezButton* b = Button(a);
  return b ? b->Rect() : nullptr;
}

bool VeduvezVehicleControls::ContainsPointer(Vec2 screen) const {
  if (!Visible()) return false;
  for (const auto& ref : buttons_)
    if (ActiveButton(ref.Get()) && Contains(ref.Get(), screen)) return true;
  return false;
}

bool VeduvezVehicleControls::VisibleScreenRect(engine::Rect& out) const {
  return Visible() && ShownScreenRect(group_.Get(), out);
}

VeduvezBody* VeduvezVehicleControls::SelectedBody() const {
  VeduvezVehicle* v = selected_.Get();
  return v ? v->OwnerBody() : nullptr;
}

void VeduvezVehicleControls::SelectBody(VeduvezBody* body) { Select(body ? body->Vehicle() : nullptr); }

bool VeduvezVehicleControls::Owns(int pointerId) const {
  // Idle slots store NoPointer, so without this test they would match a caller that passes
  // NoPointer.
  if (pointerId == NoPointer) return false;
  if (hasDrivePointer_ && drivePointerId_ == pointerId) return true;
  return firePointers_[0].Id == pointerId || firePointers_[1].Id == pointerId;
}

bool VeduvezVehicleControls::HasFirePointer() const {
  return firePointers_[0].Id != NoPointer || firePointers_[1].Id != NoPointer;
}

bool VeduvezVehicleControls::HasPointer() const { return hasDrivePointer_ || HasFirePointer(); }

int VeduvezVehicleControls::PointerId() const {
  if (hasDrivePointer_) return drivePointerId_;
  return FirePointerId();
}

int VeduvezVehicleControls::FirePointerId() const {
  return firePointers_[0].Id != NoPointer ? firePointers_[0].Id : firePointers_[1].Id;
}

Vec2 VeduvezVehicleControls::ScreenSize() const {
  return {static_cast<float>(engine::UiScreen::Width()), static_cast<float>(engine::UiScreen::Height())};
}

// ---- the layout by vehicle ----

void VeduvezVehicleControls::RefreshControls() {
  if (!group_.Get()) return;
  // With no vehicle, every flag below is false except ready, and nothing dereferences v. All state
  // is read afresh, so a change of weapon, driver or engine shows at the next call.
  VeduvezVehicle* v = selected_.Get();
  const VeduvezVehicleControlLinks& l = *links_;
  const bool heli = v && l.HasFlight(*v);
  const bool leap = v && l.HasLeap(*v);
  const bool leaping = leap && l.Leaping(*v);
  const bool hatch = v && l.HasHatch(*v);
  const bool driverRow = hatch && v->Driver();
  const bool busy = hatch && l.HatchBusy(*v);
  const bool gun = v && l.HasWeapon(*v, 0);
  const bool heavy = v && l.HasWeapon(*v, 1);
  // The driver matters only for a vehicle with combat AI while its war is active; otherwise the
  // pedals do not wait for one.
  const bool ready = !v || !l.HasCombat(*v) || !l.WarActive(*v) || l.DriverReady(*v);

  VeduvezButton* fire = Button(A::Fire);
  Show(fire, gun);
  if (gun) {
    SetInteractable(fire, l.CanFire(*v, 0));
    const std::string caption = heavy                              ? l.GunshipStatus(*v, 0)
                                : v->Profile().UsesRocketPods() ? l.RocketStatus(*v, 0)
                                                                   : std::string("射击");
    SetCaption(fire, caption, heavy ? 11 : 14);
    // A second weapon narrows the fire button to 84, which leaves a gap of 8 before the second
    // button at x 92. The longer status text then uses font size 11.
    PlaceCorner(fire->Rect(), {0, 120}, {heavy ? 84.0f : 176.0f, 48});
  }
  VeduvezButton* second = Button(A::SecondaryFire);
  Show(second, heavy);
  if (heavy) {
    SetInteractable(second, l.CanFire(*v, 1));
    SetCaption(second, l.GunshipStatus(*v, 1), 11);
  }

  // Rows are 56 apart: 48 high with a gap of 8. An armed vehicle has its fire button at 120, so
  // the passenger row moves up to 176.
  const float rowY = gun ? 176.0f : 120.0f;
  if (RectTransform* row = passengerRow_.Get()) {
    PlaceCorner(row, {0, rowY}, {176, 48});
    if (row->Owner().ActiveSelf() != driverRow) row->Owner().SetActive(driverRow);
  }
  if (engine::Image* portrait = passengerPortrait_.Get(); portrait && driverRow) {
    auto sprite = l.HatchPortrait(*v);
    if (portrait->GetSprite() != sprite) portrait->SetSprite(sprite);
  }
  VeduvezButton* disembark = Button(A::Disembark);
  PlaceCorner(ButtonRect(A::Disembark), {88, rowY}, {88, 48});
  Show(disembark, driverRow);
  SetInteractable(disembark, driverRow && !busy);

  Show(Button(A::JetLeap), leap);
  if (leap) SetInteractable(Button(A::JetLeap), l.LeapCanStart(*v));

  Show(Button(A::Climb), heli);
  Show(Button(A::Descend), heli);
  const bool collective = v && v->Engine() != VeduvezEngineState::Dead && ready;
  SetInteractable(Button(A::Climb), collective);
  SetInteractable(Button(A::Descend), collective);

  const bool pedals = !leaping && !busy && ready;
  SetInteractable(Button(A::GasLeft), pedals);
  SetInteractable(Button(A::GasRight), pedals);

  SetInteractable(Button(A::Flip), v && v->CanFlip());
  // With neither flight nor leap, Flip sits at 64. An unarmed helicopter has Climb and Descend
  // there, so Flip goes to 120; an armed one also has Fire at 120, so Flip goes to 176.
  const float flipY = gun && heli ? 176.0f : heli || leap ? 120.0f : 64.0f;
  PlaceCorner(ButtonRect(A::Flip), {0, flipY}, {176, 48});

  // h is where the hint starts, and the further 56 hold its height of 48 and a gap of 8. A tank
  // with a gun and a driver has Flip at 64, Fire at 120 and the passenger row at 176, so the hint
  // starts at 232 and the group is 288 high.
  const float h = gun && (driverRow || heli) ? 232.0f : gun || driverRow || heli || leap ? 176.0f : 120.0f;
  if (RectTransform* root = group_.Get(); root->SizeDelta() != Vec2(184, h + 56)) root->SetSizeDelta({184, h + 56});
  PlaceCorner(vehicleHintBackdrop_.Get(), {0, h}, {176, 48});

  if (v) {
    const std::string text = HintText();
    if (text != shownHint_)
      if (engine::Text* t = vehicleHint_.Get()) {
        t->SetText(text);
        shownHint_ = text;
      }
  }
}

std::string VeduvezVehicleControls::HintText() const {
  VeduvezVehicle* v = selected_.Get();
  if (!v) return shownHint_;
  const VeduvezVehicleControlLinks& l = *links_;
  std::string name;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  // An index outside the catalogue leaves the name blank instead of reading past the end; the hint
  // then starts with its line break.
  if (const VeduvezBody* body = v->OwnerBody();
      body && body->DefinitionIndex >= 0 && body->DefinitionIndex < static_cast<int>(rows.size()))
    name = rows[static_cast<size_t>(body->DefinitionIndex)].Name;
  const bool hatch = l.HasHatch(*v);
  std::string mode;
  if (hatch) mode = "\n" + l.HatchStatus(*v);
  else if (l.HasFlight(*v)) mode = v->Engine() == VeduvezEngineState::Running ? "\n油门巡航 · 上升下降" : "\n按住油门起飞";
  else if (l.HasLeap(*v) && l.Leaping(*v)) mode = "\n喷气飞跃中";
  else if (v->Profile().IsHeavyTank()) mode = "\n按住箭头行驶 · 松开制动";
  else mode = "\n按住油门行驶";
  // Later tests overwrite earlier ones. The combat status of an active war replaces the mode line,
  // and an armed vehicle outside a war shows the aiming hint instead. A non-empty damage line
  // replaces either, except while the hatch is busy.
  std::string line = mode;
  if (l.HasCombat(*v) && l.WarActive(*v)) line = "\n" + l.CombatStatus(*v);
  else if (l.HasWeapon(*v, 0)) line = "\n准星停留0.5秒后射击";
  const std::string damage = l.TankDamageStatus(*v);
  if (!damage.empty() && !(hatch && l.HatchBusy(*v))) line = "\n" + damage;
  return name + line;
}

// ---- selection ----

void VeduvezVehicleControls::Select(VeduvezVehicle* vehicle) {
  VeduvezVehicle* current = selected_.Get();
  // Selecting the same vehicle again does nothing. Null over a null selection still goes on while
  // the panel is visible, as when the selected reference no longer resolves, because the panel
  // must then be hidden.
  if (vehicle == current && (vehicle || !Visible())) return;
  const bool preserveFlight = current && links_->HasFlight(*current);
  // Runs while selected_ is still the old vehicle, so that its triggers and manual control are
  // released. A vehicle with flight keeps its drive, lift and engine, so deselecting a helicopter
  // does not cut its power; other vehicles are stopped.
  CancelPointer(preserveFlight);
  if (current && !preserveFlight) current->StopEngine();
  selected_ = vehicle;
  if (RectTransform* root = group_.Get()) root->Owner().SetActive(vehicle != nullptr);
  RefreshControls();
}

bool VeduvezVehicleControls::SelectionUsable() const {
  const VeduvezVehicle* v = selected_.Get();
  return v && v->IsActiveAndEnabled() && v->OwnerPtr()->ActiveInHierarchy();
}

void VeduvezVehicleControls::ValidateSelection() {
  // An unusable vehicle is deselected first, which also clears its pointers. The loop then cancels
  // fire pointers whose weapon cannot fire now or whose screen size changed, skipping those
  // already cancelled.
  if (Visible() && !SelectionUsable()) Select(nullptr);
  for (int slot = 0; slot < 2; ++slot) {
    const FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
    if (fp.Id != NoPointer && !fp.Canceled && !FirePointerAvailable(slot)) CancelFirePointer(slot);
  }
  if (Visible()) {
    SyncManualControl();
    RefreshControls();
  }
}

// ---- pointers ----

bool VeduvezVehicleControls::BeginPointer(int pointerId, Vec2 screen, double /*gameTime*/) {
  VeduvezVehicle* v = selected_.Get();
  if (!SelectionUsable() || !Visible() || pointerId == NoPointer || Owns(pointerId)) return false;
  RefreshControls();
  for (int slot = 0; slot < 2; ++slot) {
    FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
    VeduvezButton* b = Button(FireAction(slot));
    if (fp.Id != NoPointer || !ActiveButton(b) || !Contains(b, screen)) continue;
    fp.Id = pointerId;
    fp.Position = screen;
    // A press on a greyed-out button is still claimed, but cancelled from the start. The finger
    // fires nothing until it lifts and presses again, even if the button becomes usable meanwhile.
    fp.Canceled = !b->Interactable();
    fp.ScreenSize = ScreenSize();
    fp.DraggingAim = false;
    fp.AimDwell.Reset();
    // Must follow the setting of fp.Id, because SyncManualControl works from the held pointers. An
    // accepted press then turns the trigger on at once; the dwell counts only after the finger
    // leaves the button.
    SyncManualControl();
    links_->SetManualTrigger(*v, slot, !fp.Canceled, false);
    if (!fp.Canceled) b->SetChosen(true);
    UpdateAimVisuals();
    return true;
  }
  // There is only one drive pointer, so a second finger on a pedal is refused. The fire buttons
  // are tested before this and still accept a finger while a pedal is held.
  if (hasDrivePointer_) return false;
  RefreshControls();
  int found = -1;
  for (int i = 0; i < ActionCount && found < 0; ++i) {
    const A a = static_cast<A>(i);
    if (a == A::Fire || a == A::SecondaryFire) continue;
    VeduvezButton* b = Button(a);
    if (ActiveButton(b) && Contains(b, screen)) found = i;
  }
  if (found < 0) return false;
  drivePointerId_ = pointerId;
  action_ = static_cast<A>(found);
  hasDrivePointer_ = true;
  canceled_ = false;
  SyncManualControl();
  VeduvezButton* b = Button(action_);
  if (!b->Interactable()) {
    canceled_ = true;
    return true;
  }
  b->SetChosen(true);
  switch (action_) {
    case A::Close:
      // Select leaves the engine of a vehicle with flight running, so Close stops it here first.
      // Select then clears this pointer too, and the closing finger is no longer owned.
      StopSelected();
      Select(nullptr);
      break;
    case A::JetLeap:
      if (links_->TryLeap(*v)) Notify("喷气飞跃");
      break;
    case A::Flip:
      if (v->Flip()) Notify("载具已反转");
      break;
    case A::Disembark:
      Notify(links_->TryStartExit(*v));
      break;
    case A::Climb:
      EngageCollective(1);
      break;
    case A::Descend:
      EngageCollective(-1);
      break;
    case A::GasLeft:
      Engage(-1);
      break;
    case A::GasRight:
      Engage(1);
      break;
    default:
      break;
  }
  RefreshControls();
  return true;
}

void VeduvezVehicleControls::MovePointer(int pointerId, Vec2 screen) {
  if (pointerId == NoPointer) return;
  for (int slot = 0; slot < 2; ++slot) {
    FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
    if (fp.Id != pointerId || fp.Canceled) continue;
    if (!FirePointerAvailable(slot)) {
      CancelFirePointer(slot);
      continue;
    }
    fp.Position = screen;
    // Leaving the button turns the press into aiming. Returning does not turn it back, since
    // DraggingAim stays set until the pointer is cancelled or ends.
    if (!Contains(Button(FireAction(slot)), screen)) fp.DraggingAim = true;
    UpdateDraggedFire(slot);
    UpdateAimVisuals();
  }
  if (hasDrivePointer_ && drivePointerId_ == pointerId && !canceled_ && !Contains(Button(action_), screen)) {
    // canceled_ stays set until the finger lifts, so sliding back onto the button does not press
    // it again. For Flip the release keeps drive and lift as they were; for the other buttons it
    // zeroes them.
    canceled_ = true;
    ReleasePedal(action_ == A::Flip);
  }
}

void VeduvezVehicleControls::EndPointer(int pointerId) {
  if (pointerId == NoPointer) return;
  for (int slot = 0; slot < 2; ++slot) {
    FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
    if (fp.Id != pointerId) continue;
    CancelFirePointer(slot);
    fp.Id = NoPointer;
    fp.Canceled = false;
  }
  if (hasDrivePointer_ && drivePointerId_ == pointerId) {
    ReleasePedal(action_ == A::Flip);
    hasDrivePointer_ = false;
    drivePointerId_ = NoPointer;
    canceled_ = false;
  }
  // Comes after the ids are cleared, so manual control ends only when no other finger is held.
  // Lifting the fire finger with a pedal still down keeps it on.
  SyncManualControl();
  UpdateAimVisuals();
}

void VeduvezVehicleControls::CancelPointer(bool preserveFlight) {
  ReleasePedal(preserveFlight);
  for (int slot = 0; slot < 2; ++slot) {
    FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
    if (fp.Id != NoPointer) CancelFirePointer(slot);
    fp.Id = NoPointer;
    fp.Canceled = false;
  }
  hasDrivePointer_ = false;
  drivePointerId_ = NoPointer;
  canceled_ = false;
  SyncManualControl();
  UpdateAimVisuals();
}

// Ends the pointers whose finger is not in the list. With drive finger 3 and fire finger 5 held,
// the list {5} ends only the drive pointer; an empty list ends all of them.
void VeduvezVehicleControls::CancelMissingTouches(const std::vector<int>& fingers) {
  auto present = [&](int id) {
    for (int f : fingers)
      if (f == id) return true;
    return false;
  };
  if (hasDrivePointer_ && !present(drivePointerId_)) EndPointer(drivePointerId_);
  for (int slot = 0; slot < 2; ++slot) {
    const int id = firePointers_[static_cast<size_t>(slot)].Id;
    if (id != NoPointer && !present(id)) EndPointer(id);
  }
}

void VeduvezVehicleControls::CancelMissingTouches() {
  std::vector<int> fingers;
  for (int i = 0, n = engine::Input::TouchCount(); i < n; ++i) fingers.push_back(engine::Input::GetTouch(i).fingerId);
  CancelMissingTouches(fingers);
}

// ---- drive ----

void VeduvezVehicleControls::StopSelected() {
  if (VeduvezVehicle* v = selected_.Get()) v->StopEngine();
}

void VeduvezVehicleControls::Engage(int direction) {
  VeduvezVehicle* v = selected_.Get();
  if (!v) return;
  // direction is the side of the pressed arrow, and the facing sign converts it for SetDrive: the
  // left arrow (-1) with a facing sign of -1 gives 1. A false result means the drive was refused,
  // and the tests below choose the message, a busy hatch first.
  if (v->SetDrive(direction * static_cast<int>(v->FacingSign()))) return;
  const VeduvezVehicleControlLinks& l = *links_;
  if (l.HasHatch(*v) && l.HatchBusy(*v)) {
    Notify("请等待人物完成进出");
  } else if (v->Profile().IsHeavyTank() && l.HasDamageModel(*v)) {
    const std::string status = l.TankDamageStatus(*v);
    Notify(status.empty() ? "坦克无法行驶" : status);
  } else {
    Notify(v->Damage.Lost() ? "车辆已报废" : "发动机已损毁");
  }
}

void VeduvezVehicleControls::EngageCollective(int direction) {
  VeduvezVehicle* v = selected_.Get();
  if (!v || v->SetLift(static_cast<float>(direction))) return;
  Notify(v->Damage.Lost() ? "车辆已报废" : "发动机已损毁");
}

void VeduvezVehicleControls::ReleasePedal(bool preserveFlight) {
  if (VeduvezVehicle* v = selected_.Get(); v && !preserveFlight) {
    v->SetDrive(0);
    v->SetLift(0);
  }
  for (int i = 0; i < ActionCount; ++i) {
    const A a = static_cast<A>(i);
    // Fire highlights belong to the fire pointers, which other fingers may still hold, so
    // releasing a pedal must not clear them.
    if (a == A::Fire || a == A::SecondaryFire) continue;
    if (VeduvezButton* b = Button(a); b && b->Chosen()) b->SetChosen(false);
  }
}

// ---- fire ----

bool VeduvezVehicleControls::FirePointerAvailable(int slot) const {
  VeduvezVehicle* v = selected_.Get();
  if (!Visible() || !v || !links_->WeaponActive(*v, slot) || !links_->CanFire(*v, slot)) return false;
  // Sizes are whole pixels, so this is in effect an equality test: a change of one pixel gives 1,
  // far above the limit. A resize or rotation during a press makes the pointer unavailable, since
  // its position was taken on the old screen.
  return (ScreenSize() - firePointers_[static_cast<size_t>(slot)].ScreenSize).SqrLength() < 1e-10f;
}

// Turns the trigger off but leaves fp.Id set, so the finger stays claimed and cannot start a new
// press before it lifts. EndPointer and CancelPointer free the slot.
void VeduvezVehicleControls::CancelFirePointer(int slot) {
  FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
  if (VeduvezVehicle* v = selected_.Get()) links_->SetManualTrigger(*v, slot, false, false);
  fp.Canceled = true;
  fp.DraggingAim = false;
  fp.AimDwell.Reset();
  if (VeduvezButton* b = Button(FireAction(slot))) b->SetChosen(false);
  UpdateAimVisuals();
}

void VeduvezVehicleControls::UpdateDraggedFire(int slot) {
  FirePointer& fp = firePointers_[static_cast<size_t>(slot)];
  if (fp.Id == NoPointer || fp.Canceled || !fp.DraggingAim) return;
  if (!FirePointerAvailable(slot)) {
    CancelFirePointer(slot);
    return;
  }
  VeduvezVehicle* v = selected_.Get();
  const bool aimed = UpdateAimTarget(slot);
  // The press left the trigger on; once dragged, it follows the dwell and goes off while Ready
  // answers false. It changes only with a valid aim point, which UpdateAimTarget has already
  // passed to the weapon, and preserveAim is true here.
  const bool dwelled = fp.AimDwell.Ready(fp.Position, aimOverlay_.Get());
  if (aimed && dwelled != links_->ManualTrigger(*v, slot)) links_->SetManualTrigger(*v, slot, dwelled, true);
}

bool VeduvezVehicleControls::UpdateAimTarget(int slot) {
  VeduvezVehicle* v = selected_.Get();
  if (!aimView_.Get()) aimView_ = engine::Camera::Main();
  engine::Camera* cam = aimView_.Get();
  if (!v || !cam) return false;
  // The orthographic view looks along +z: the plane z = 0 lies ahead only while the camera stands before it.
  const float depth = -cam->Owner().Position().z;
  // A camera at z -10 gives depth 10. The negated comparison turns away zero, negative and NaN
  // depths alike.
  if (!(depth > 0)) return false;
  const Vec2 screen = firePointers_[static_cast<size_t>(slot)].Position;
  const Vec2 point = cam->ScreenToWorldPoint({screen.x, screen.y, depth}).xy();
  // A failed conversion leaves the weapon with its previous aim point, and the false result keeps
  // UpdateDraggedFire from changing the trigger.
  if (!point.IsFinite()) return false;
  links_->SetManualAimPoint(*v, slot, point);
  return true;
}

void VeduvezVehicleControls::UpdateAimVisuals() {
  RectTransform* overlay = aimOverlay_.Get();
  if (!overlay) return;
  bool any = false;
  for (FirePointer& fp : firePointers_) {
    RectTransform* reticle = fp.Reticle.Get();
    const bool shown = Visible() && fp.Id != NoPointer && !fp.Canceled && fp.DraggingAim;
    any |= shown;
    if (!reticle) continue;
    if (reticle->Owner().ActiveSelf() != shown) reticle->Owner().SetActive(shown);
    Vec2 local;
    // If the conversion fails, the reticle keeps its previous place.
    if (shown && overlay->ScreenPointToLocalPoint(fp.Position, local)) reticle->SetAnchoredPosition(local);
  }
  if (overlay->Owner().ActiveSelf() != any) {
    overlay->Owner().SetActive(any);
    if (any) overlay->SetAsLastSibling();
  }
}

void VeduvezVehicleControls::SyncManualControl() {
  // Computed from the held pointers rather than toggled, so it can be called repeatedly. A
  // cancelled pointer still counts while its id is set, so the AI does not get control back until
  // that finger lifts.
  VeduvezVehicle* v = selected_.Get();
  if (v && links_->HasCombat(*v)) links_->SetManualControl(*v, HasPointer());
}

// ---- frame ----

void VeduvezVehicleControls::LateUpdate() {
  // A finger held still may send no moves, yet its dwell must go on, and a moving camera shifts
  // the world point under it. Both slots are therefore updated every frame.
  UpdateDraggedFire(0);
  UpdateDraggedFire(1);
  UpdateAimVisuals();
}

void VeduvezVehicleControls::OnDestroy() {
  // The overlay is a child of the safe area, beside the button group rather than inside it, so it
  // is released on its own.
  engine::Ref<engine::SceneObject> overlay = aimOverlay_.Get() ? &aimOverlay_.Get()->Owner() : nullptr;
  engine::Release(overlay);
}
