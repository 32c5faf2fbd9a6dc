/*
 * Turns finger presses on a strip of buttons into trigger, rotation, flip and aim calls on one
 * selected gun or, in the armour instance, on one suit's launcher. BeginPointer claims a finger
 * and starts an action, MovePointer cancels it or turns a fire press into aiming, and
 * StopAndForget ends it, whether through release, a lost selection or a resized screen. Update
 * first drops a selection that no longer holds, then redraws hint, heat and fire button.
 * LateUpdate repeats the aiming step and places the reticle. Initialize has to run first, since a
 * strip without its root counts as not visible.
 */
#include "weapons/VeduvezWeaponControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezObjectPanel.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezThunderArmor.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "weapons/VeduvezWeaponService.h"

using engine::Vec2;
using A = VeduvezWeaponControls::Action;

namespace {

// Flip is reached through the default branch here and in IconOf, so an action added to the enum
// would be named and drawn as Flip until it gets a case in both.
const char* ActionName(A a) {
  switch (a) {
    case A::Fire: return "Fire";
    case A::RotateLeft: return "RotateLeft";
    case A::RotateRight: return "RotateRight";
    default: return "Flip";
  }
}

VeduvezControlGraphic::Symbol IconOf(A a) {
  using S = VeduvezControlGraphic::Symbol;
  switch (a) {
    case A::Fire: return S::Fire;
    case A::RotateLeft: return S::RotateLeft;
    case A::RotateRight: return S::RotateRight;
    default: return S::Flip;
  }
}

}  // namespace

// Builds two widget trees under the safe area, the strip and the aim overlay, both inactive at the
// end. A selection shows the strip and a fire press shows the overlay. A second call, or one
// without a safe area, changes nothing.
void VeduvezWeaponControls::Initialize(engine::RectTransform* safe, std::shared_ptr<engine::Font> font, bool armor) {
  if (group_.Get() || !safe) return;
  armorOnly_ = armor;
  engine::RectTransform* root = engine::CreateUiObject(armor ? "Armor missile controls" : "Weapon controls", safe);
  root->Owner().AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
  root->Place({1, 0}, {1, 0}, armor ? Vec2(-208, 8) : Vec2(-8, 8), {184, 128});
  group_ = root;
  struct Layout {
    A action;
    bool primary;
    Vec2 position, size;
  };
  // Positions count from the strip's lower left corner. Fire covers x 120 to 184 and y 0 to 64,
  // and the 48-unit buttons stand in a row from y 72 to 120, so they fit the 184 by 128 root.
  for (const Layout& l : {Layout{A::Fire, true, {120, 0}, {64, 64}}, Layout{A::RotateLeft, false, {0, 72}, {48, 48}},
                          Layout{A::RotateRight, false, {56, 72}, {48, 48}}, Layout{A::Flip, false, {112, 72}, {48, 48}}}) {
    // The armour instance leaves the other three entries of buttons_ empty, so code walking the
    // array has to test each ref.
    if (armor && l.action != A::Fire) continue;
    VeduvezButton* b = VeduvezButton::Create(std::string("Weapon ") + ActionName(l.action), "", root, font,
                                             IconOf(l.action), l.primary, false);
    b->Rect()->Place({0, 0}, {0, 0}, l.position, l.size);
    // The slot is the enum value. BeginPointer casts the index back to an action, and the uses of
    // buttons_[0] as the fire button rely on Fire being 0.
    buttons_[static_cast<size_t>(l.action)] = b;
  }
  engine::RectTransform* hintRect = engine::CreateUiObject("Weapon hint", root);
  hintRect->Place({0, 0}, {0, 0}, {8, 8}, {100, 48});
  auto* hint = hintRect->Owner().AddComponent<engine::Text>();
  hint->SetFont(font);
  hint->SetFontSize(11);
  hint->SetText(armor ? "导弹\n按住射击·拖出准星" : DefaultHint);
  hint->SetAlignment(engine::TextAnchor::MiddleRight);
  hint->SetColor({213 / 255.0f, 230 / 255.0f, 209 / 255.0f, 1});
  hint->SetRaycastTarget(false);
  VeduvezObjectPanel::AddHintBackdrop(hint);
  hint_ = hint;
  lastHint_ = armor ? "导弹\n按住射击·拖出准星" : DefaultHint;

  // One white pixel serves the heat track, its fill and the four reticle arms, each tinted through
  // its image colour.
  barTexture_ = PixelLandscape::Texture({Pixel(255, 255, 255, 255)}, 1, 1, "Weapon heat bar");
  barSprite_ = engine::Sprite::Create(barTexture_, {0, 0, 1, 1}, {0.5f, 0.5f}, 40);
  engine::RectTransform* track = engine::CreateUiObject("Weapon heat", root);
  track->Place({1, 0}, {1, 0}, {0, 70}, {64, 5});
  auto* trackImage = track->Owner().AddComponent<engine::Image>();
  trackImage->SetSprite(barSprite_);
  trackImage->SetColor({24 / 255.0f, 38 / 255.0f, 44 / 255.0f, 235 / 255.0f});
  trackImage->SetRaycastTarget(false);
  heatTrack_ = trackImage;
  engine::RectTransform* fill = engine::CreateUiObject("Weapon heat fill", track);
  // With zero offsets the fill's width is just its right anchor's share of the 64-unit track: an
  // anchor of 0.5 gives 32 units. RefreshState moves only that anchor.
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({0.02f, 1});
  fill->SetOffsetMin({0, 0});
  fill->SetOffsetMax({0, 0});
  auto* fillImage = fill->Owner().AddComponent<engine::Image>();
  fillImage->SetSprite(barSprite_);
  fillImage->SetRaycastTarget(false);
  heatFill_ = fillImage;

  engine::RectTransform* overlay = engine::CreateUiObject("Weapon aim overlay", safe);
  overlay->Stretch();
  // The overlay stretches across the safe area, so it must not take input meant for the controls
  // beneath it.
  auto* overlayGroup = overlay->Owner().AddComponent<engine::CanvasGroup>();
  overlayGroup->interactable = false;
  overlayGroup->blocksRaycasts = false;
  aimOverlay_ = overlay;
  engine::RectTransform* reticle = engine::CreateUiObject("Weapon reticle", overlay);
  reticle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, 24});
  reticle_ = reticle;
  // Each arm is 7 long and centred 8.5 from the middle, so it runs from 5 to 12: the tips touch
  // the edge of the 24-unit reticle and a 10-unit gap stays open around the aim point.
  const Vec2 sizes[4] = {{7, 2}, {7, 2}, {2, 7}, {2, 7}};
  const Vec2 places[4] = {{8.5f, 0}, {-8.5f, 0}, {0, 8.5f}, {0, -8.5f}};
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* arm = engine::CreateUiObject("Reticle arm " + std::to_string(i), reticle);
    arm->Place({0.5f, 0.5f}, {0.5f, 0.5f}, places[i], sizes[i]);
    auto* img = arm->Owner().AddComponent<engine::Image>();
    img->SetSprite(barSprite_);
    img->SetColor(armor ? engine::Color{0.45f, 0.9f, 1, 1} : engine::Color{1, 0.96f, 0.73f, 1});
    img->SetRaycastTarget(false);
    auto* shadow = arm->Owner().AddComponent<engine::Shadow>();
    shadow->SetEffectColor({0, 0, 0, 0.75f});
    shadow->SetEffectDistance({1, -1});
  }
  overlay->Owner().SetActive(false);
  root->Owner().SetActive(false);
}

bool VeduvezWeaponControls::Visible() const {
  const engine::RectTransform* r = group_.Get();
  return r && r->Owner().ActiveInHierarchy();
}

// Tells whether a press may act, not whether the strip should show: a broken gun is unavailable
// but stays selected so that its hint can be read. Stopped game time blocks the suit here, while
// the gun branch does not look at time.
bool VeduvezWeaponControls::Unavailable() const {
  if (armorOnly_) {
    VeduvezThunderArmor* suit = selectedArmor_.Get();
    return !suit || !suit->CanAttack() || engine::Time::timeScale() <= 0;
  }
  VeduvezGun* gun = selected_.Get();
  return !gun || !gun->Enabled() || !gun->OwnerPtr()->ActiveInHierarchy() || gun->Broken;
}

VeduvezBody* VeduvezWeaponControls::SelectedBody() const {
  if (armorOnly_) {
    VeduvezThunderArmor* suit = selectedArmor_.Get();
    const VeduvezProtectiveGear* gear = suit ? suit->OwnerPtr()->GetComponent<VeduvezProtectiveGear>() : nullptr;
    return gear ? gear->Item() : nullptr;
  }
  VeduvezGun* gun = selected_.Get();
  return gun ? gun->Owner.Get() : nullptr;
}

// The armour instance looks for a suit on the body's own object first, then on the object of its
// primary part. A body with neither, or a null body, clears the selection.
void VeduvezWeaponControls::SelectBody(VeduvezBody* body) {
  if (armorOnly_) {
    VeduvezThunderArmor* suit = body ? body->Owner().GetComponent<VeduvezThunderArmor>() : nullptr;
    if (!suit && body && body->Primary()) suit = body->Primary()->OwnerPtr()->GetComponent<VeduvezThunderArmor>();
    SelectArmor(suit);
  } else {
    Select(body ? body->Gun() : nullptr);
  }
}

void VeduvezWeaponControls::SelectArmor(VeduvezThunderArmor* suit) {
  if (!armorOnly_) return;
  // Choosing the same suit again must not cut off a running press. Null goes on while the strip is
  // visible, because the ref to a destroyed suit already reads null and the strip still has to be
  // hidden.
  if (suit == selectedArmor_.Get() && (suit || !Visible())) return;
  // Has to precede the assignment below, since StopAction releases whichever suit the ref holds at
  // that moment.
  StopAndForget();
  selectedArmor_ = suit;
  if (engine::RectTransform* r = group_.Get()) r->Owner().SetActive(suit != nullptr);
  // Hint() never returns an empty text, so an empty cache makes RefreshState write the label anew.
  // RefreshState does nothing on a hidden strip, hence the activation before it.
  lastHint_.clear();
  RefreshState();
}

void VeduvezWeaponControls::SetArmorLayout(float safeWidth) {
  if (!armorOnly_) return;
  // The wide place, 208 from the right edge, leaves 16 units beside the 184-wide gun strip, which
  // is itself 8 from the edge. The compact place, at height 144, clears the gun strip's top at 8 +
  // 128 = 136 by 8 units.
  compact_ = safeWidth < 570;
  if (engine::RectTransform* r = group_.Get()) r->Place({1, 0}, {1, 0}, compact_ ? Vec2(-8, 144) : Vec2(-208, 8), {184, 128});
}

// Follows the same order as SelectArmor: end the press on the old gun, deselect it and drop its
// grip subscription, and only then store the new one. On the armour instance a call with any gun
// just clears the suit, so an instance never holds both a gun and a suit.
void VeduvezWeaponControls::Select(VeduvezGun* gun) {
  if (armorOnly_) {
    SelectArmor(nullptr);
    return;
  }
  if (gun == selected_.Get() && (gun || !Visible())) return;
  StopAndForget();
  if (VeduvezGun* old = selected_.Get()) old->SetSelected(false);
  Listen(nullptr, false);
  selected_ = gun;
  if (gun) {
    gun->SetSelected(true);
    Listen(gun, true);
  }
  if (engine::RectTransform* r = group_.Get()) r->Owner().SetActive(gun != nullptr);
  lastHint_.clear();
  RefreshState();
}

// Tests the buttons alone, so a touch on the hint or in a gap between buttons is not claimed,
// although VisibleScreenRect reports on the whole strip.
bool VeduvezWeaponControls::ContainsPointer(Vec2 screen) const {
  if (!Visible()) return false;
  for (const auto& ref : buttons_)
    if (VeduvezButton* b = ref.Get(); b && b->Rect()->ContainsScreenPoint(screen)) return true;
  return false;
}

bool VeduvezWeaponControls::VisibleScreenRect(engine::Rect& out) const {
  return Visible() && ShownScreenRect(group_.Get(), out);
}

Vec2 VeduvezWeaponControls::ScreenSize() const {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  const engine::Rect r = cam->PixelRect();
  return {r.width, r.height};
}

// Returns true only if the finger landed on a button and now belongs to this strip. One press runs
// at a time, so a second finger is refused until the first has ended. The time passed in goes to
// the trigger, while later trigger changes during a drag use the engine clock.
bool VeduvezWeaponControls::BeginPointer(int pointerId, Vec2 screen, double gameTime) {
  if (Unavailable() || !Visible() || hasPointer_) return false;
  if (armorOnly_) {
    VeduvezButton* fire = buttons_[0].Get();
    if (!fire || !fire->Rect()->ContainsScreenPoint(screen)) return false;
    VeduvezThunderArmor* suit = selectedArmor_.Get();
    hasPointer_ = true;
    pointerId_ = pointerId;
    action_ = A::Fire;
    canceled_ = false;
    suit->SetManualControl(true);
    fire->SetChosen(true);
    firePosition_ = screen;
    pointerScreenSize_ = ScreenSize();
    draggingAim_ = false;
    aimDwell_.Reset();
    suit->ClearAim();
    suit->SetTrigger(true, gameTime);
    if (engine::RectTransform* o = aimOverlay_.Get()) {
      o->Owner().SetActive(true);
      o->Owner().SetAsLastSibling();
    }
    RefreshReticle();
    return true;
  }
  VeduvezGun* gun = selected_.Get();
  VeduvezWeaponService* service = gun->Service();
  // A held gun whose hold the service rejects takes no press at all, not even a flip.
  if (gun->IsHeld() && service && !service->ValidateHold(*gun->Owner.Get())) return false;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    VeduvezButton* b = buttons_[i].Get();
    if (!b || !b->Rect()->ContainsScreenPoint(screen)) continue;
    hasPointer_ = true;
    pointerId_ = pointerId;
    action_ = static_cast<A>(i);
    canceled_ = false;
    gun->SetManualControl(true);
    b->SetChosen(true);
    // Flip acts once, on the press itself. Rotation is set here and lasts until StopAction stops
    // the gun.
    if (action_ == A::Flip) {
      gun->Flip();
    } else if (action_ == A::RotateLeft || action_ == A::RotateRight) {
      gun->SetRotation(action_ == A::RotateLeft ? 1.0f : -1.0f);
    } else {
      firePosition_ = screen;
      pointerScreenSize_ = ScreenSize();
      draggingAim_ = false;
      aimDwell_.Reset();
      // An aim point left from an earlier drag is cleared before the trigger goes down. Fire
      // starts at once, without the rest that a dragged aim needs.
      gun->ClearAim();
      gun->SetTrigger(true, gameTime);
      if (engine::RectTransform* o = aimOverlay_.Get()) {
        o->Owner().SetActive(true);
        o->Owner().SetAsLastSibling();
      }
      RefreshReticle();
    }
    return true;
  }
  return false;
}

void VeduvezWeaponControls::MovePointer(int pointerId, Vec2 screen) {
  if (!Owns(pointerId) || canceled_) return;
  // A changed screen size makes the stored pixel positions meaningless, so a fire press ends. The
  // limit on the squared length amounts to a difference of 0.00001 pixels, which in effect means
  // any change.
  if (Unavailable() || (action_ == A::Fire && (ScreenSize() - pointerScreenSize_).SqrLength() >= 1e-10f)) {
    StopAndForget();
    return;
  }
  VeduvezButton* b = buttons_[static_cast<size_t>(action_)].Get();
  const bool inside = b && b->Rect()->ContainsScreenPoint(screen);
  if (action_ != A::Fire) {
    if (!inside) {
      // The finger stays owned after sliding off, so sliding back does not restart the action.
      // Only EndPointer or another full stop frees the strip for a new press.
      canceled_ = true;
      StopAction();
    }
    return;
  }
  firePosition_ = screen;
  // Aiming is never switched off by moving back onto the button; it lasts until the press ends.
  if (!inside) draggingAim_ = true;
  DraggedFireStep();
}

// Runs on moves and again in LateUpdate, because a resting finger may send no moves and its rest
// still has to be timed. It also keeps the world aim point right when the camera moves under a
// still finger.
void VeduvezWeaponControls::DraggedFireStep() {
  if (!hasPointer_ || canceled_ || action_ != A::Fire || !draggingAim_ || !HasSelection()) return;
  if (Unavailable() || !Visible() || (ScreenSize() - pointerScreenSize_).SqrLength() >= 1e-10f) {
    StopAndForget();
    return;
  }
  VeduvezGun* gun = selected_.Get();
  VeduvezThunderArmor* suit = selectedArmor_.Get();
  bool aimed = false;
  if (engine::Camera* cam = engine::Camera::Main()) {
    const engine::Vec3 w = cam->ScreenToWorldPoint({firePosition_.x, firePosition_.y, 0});
    if (std::isfinite(w.x) && std::isfinite(w.y)) {
      if (gun) gun->SetAimPoint({w.x, w.y});
      if (suit) suit->SetAimPoint({w.x, w.y});
      aimed = true;
    }
  }
  // Leaving the button releases the trigger until the finger has rested, and moving on can release
  // it again. Without a camera or a finite world point nothing is aimed and the trigger is let go.
  // SetTrigger is called only on a change.
  const bool held = aimed && aimDwell_.Ready(firePosition_, aimOverlay_.Get());
  if (gun && held != gun->TriggerHeld) gun->SetTrigger(held, engine::Time::time());
  if (suit && held != suit->TriggerHeld()) suit->SetTrigger(held, engine::Time::time());
}

void VeduvezWeaponControls::EndPointer(int pointerId) {
  if (Owns(pointerId)) StopAndForget();
}

void VeduvezWeaponControls::CancelPointer() { StopAndForget(); }

void VeduvezWeaponControls::StopAction() {
  // Without a press the weapon is left alone, so changing the selection does not stop a gun that
  // this strip is not driving.
  if (hasPointer_) {
    if (VeduvezGun* gun = selected_.Get()) {
      gun->Stop();
      gun->SetManualControl(false);
    }
    if (VeduvezThunderArmor* suit = selectedArmor_.Get()) {
      suit->StopAttack();
      suit->SetManualControl(false);
    }
  }
  draggingAim_ = false;
  aimDwell_.Reset();
  if (engine::RectTransform* o = aimOverlay_.Get()) o->Owner().SetActive(false);
  for (const auto& ref : buttons_)
    if (VeduvezButton* b = ref.Get()) b->SetChosen(false);
}

// hasPointer_ is cleared last because StopAction reads it to decide whether to release the weapon.
void VeduvezWeaponControls::StopAndForget() {
  StopAction();
  hasPointer_ = false;
  canceled_ = false;
}

// A gun that is gone, disabled or inactive is deselected, but a broken one merely loses its press.
// A suit is dropped when it has no launcher, while one that is briefly unable to attack stays
// selected.
void VeduvezWeaponControls::ValidateSelection() {
  if (armorOnly_) {
    VeduvezThunderArmor* suit = selectedArmor_.Get();
    if (Visible() && (!suit || !suit->HasLauncher())) SelectArmor(nullptr);
    else if (Unavailable() && hasPointer_) StopAndForget();
    return;
  }
  VeduvezGun* gun = selected_.Get();
  if (Visible() && (!gun || !gun->Enabled() || !gun->OwnerPtr()->ActiveInHierarchy())) {
    Select(nullptr);
    return;
  }
  if (gun && gun->Broken && hasPointer_) StopAndForget();
}

// The first matching state wins, so damage and overheating hide the usage text, and barrel spin-up
// comes before the aiming hint.
std::string VeduvezWeaponControls::Hint() const {
  if (armorOnly_) {
    VeduvezThunderArmor* suit = selectedArmor_.Get();
    if (!suit) return "导弹不可用";
    if (suit->State() != VeduvezThunderArmor::Phase::Ready) return "战甲组装中";
    if (!suit->CanAttack()) return "导弹暂不可用";
    if (suit->Overheated()) return "导弹过热冷却中";
    if (HasFirePointer() && draggingAim_) return "导弹\n停留0.5秒开火";
    return "导弹\n按住射击·拖出准星";
  }
  VeduvezGun* gun = selected_.Get();
  if (gun && gun->Broken) return "枪械已损毁";
  if (gun && gun->Overheated) return "过热冷却中";
  std::string text = gun ? gun->DisplayName() : "枪械";
  if (gun && gun->Weapon && gun->Weapon->SpinUpSeconds > 0 && gun->TriggerHeld && gun->BarrelSpeed < 1)
    return text + "\n枪管预转加速中";
  if (HasFirePointer() && draggingAim_) return text + "\n停留0.5秒开火";
  if (gun && gun->IsSprayer()) return text + "\n按住喷射·拖出准星";
  return text + "\n按住射击·拖出准星";
}

float VeduvezWeaponControls::HeatFill() const {
  if (armorOnly_) {
    VeduvezThunderArmor* suit = selectedArmor_.Get();
    // The suit's launcher fires the rocket launcher's rounds (their OverheatAt).
    static const float over = VeduvezRangedWeaponProfile::For("rocket_launcher")->Round.OverheatAt;
    // The floor of 0.02 keeps a sliver of the bar visible when cold. Heat at half the limit gives
    // 0.5, anything past the limit gives 1, and a limit of zero counts as cold.
    return std::max(suit && over > 0 ? std::clamp(suit->Heat() / over, 0.0f, 1.0f) : 0.0f, 0.02f);
  }
  VeduvezGun* gun = selected_.Get();
  const float heat = gun && gun->Profile.OverheatAt > 0 ? std::clamp(gun->Heat / gun->Profile.OverheatAt, 0.0f, 1.0f) : 0;
  return std::max(heat, 0.02f);
}

void VeduvezWeaponControls::RefreshState() {
  if (!Visible()) return;
  VeduvezGun* gun = selected_.Get();
  if (VeduvezButton* fire = buttons_[0].Get()) fire->SetInteractable(armorOnly_ ? !Unavailable() : gun && !gun->Broken);
  const std::string hint = Hint();
  if (hint != lastHint_)
    if (engine::Text* t = hint_.Get()) {
      t->SetText(hint);
      lastHint_ = hint;
    }
  const float h = std::clamp(HeatFill(), 0.0f, 1.0f);
  if (engine::Image* fill = heatFill_.Get()) {
    fill->GetRectTransform()->SetAnchorMax({HeatFill(), 1});
    // Shifts from (206, 178, 92), a pale yellow, at zero heat to (208, 88, 68), a red, at full
    // heat.
    fill->SetColor({(206 + 2 * h) / 255, (178 - 90 * h) / 255, (92 - 24 * h) / 255, 1});
  }
}

// The overlay is active from the start of a fire press, but the reticle stays hidden until the
// finger has left the button.
void VeduvezWeaponControls::RefreshReticle() {
  engine::RectTransform* o = aimOverlay_.Get();
  engine::RectTransform* r = reticle_.Get();
  if (!o || !r || !HasFirePointer() || !HasSelection() || !o->Owner().ActiveSelf()) return;
  r->Owner().SetActive(draggingAim_);
  Vec2 local;
  if (draggingAim_ && o->ScreenPointToLocalPoint(firePosition_, local)) r->SetAnchoredPosition(local);
}

void VeduvezWeaponControls::Update() {
  // A gun let go by its holder ends the press, as does any invalid selection.
  ValidateSelection();
  RefreshState();
}

void VeduvezWeaponControls::LateUpdate() {
  // Comes first because it may end the press and hide the overlay, in which case RefreshReticle
  // has nothing to place.
  DraggedFireStep();
  RefreshReticle();
}

// Keeps at most one subscription. Select switches the old one off before adding another, as
// subscribing overwrites the stored token. A gun without a grip point is simply not listened to.
void VeduvezWeaponControls::Listen(VeduvezGun* gun, bool on) {
  if (!on) {
    if (VeduvezGripPoint* grip = listenedGrip_.Get(); grip && releasedToken_) grip->Released.Unsubscribe(releasedToken_);
    listenedGrip_ = nullptr;
    releasedToken_ = 0;
    return;
  }
  VeduvezBody* item = gun ? gun->Owner.Get() : nullptr;
  VeduvezGripPoint* grip = item ? item->GripPoint() : nullptr;
  if (!grip) return;
  // A gun let go while the fire button is held must not go on aiming and firing.
  engine::Ref<VeduvezWeaponControls> self = this;
  // Captures a ref instead of a bare pointer, so a release arriving after the strip is gone does
  // nothing.
  releasedToken_ = grip->Released.Subscribe([self] {
    if (VeduvezWeaponControls* strip = self.Get()) strip->CancelPointer();
  });
  listenedGrip_ = grip;
}

void VeduvezWeaponControls::OnDestroy() {
  Listen(nullptr, false);
  if (VeduvezGun* gun = selected_.Get()) gun->SetSelected(false);
  engine::Release(barSprite_);
  engine::Release(barTexture_);
  // The overlay is a child of the safe area and not of the strip's root, so it is released by
  // itself.
  engine::Ref<engine::SceneObject> overlay = aimOverlay_.Get() ? &aimOverlay_.Get()->Owner() : nullptr;
  engine::Release(overlay);
}
