/*
 * Turns clicks and taps into actions on one selected person and keeps the buttons, captions and
 * prompt in step with that person. Initialize builds the widgets; without a parent rectangle the
 * selection still works but nothing is laid out. Handlers change the state and then call
 * ValidateSelection, which drops a stale selection, ends a target mode that can no longer succeed
 * and refreshes the controls. The flag selectingAttackTarget_ decides whether a reported target
 * has an effect.
 */
#include "scene/VeduvezCharacterControls.h"

#include <algorithm>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezButton.h"

using engine::Vec2;

namespace {

constexpr const char* kCancelled = "特殊攻击 · 已取消选择目标";

// Buttons are 48 high and callers stack them 56 apart, which leaves a gap of 8. A null button is
// skipped.
void PlaceButton(VeduvezButton* b, Vec2 position) {
  if (engine::RectTransform* r = b ? b->Rect() : nullptr) r->Place({1, 0}, {1, 0}, position, {104, 48});
}

void Show(VeduvezButton* b, bool on) {
  if (b) b->Owner().SetActive(on);
}

}  // namespace

void VeduvezCharacterControls::Initialize(engine::RectTransform* safe, std::shared_ptr<engine::Font> font,
                                          std::function<void(const std::string&)> status, VeduvezPersonHooksPtr hooks) {
  notify_ = std::move(status);
  // ChooseAttackTarget dereferences hooks_ without a test, so a missing hook set is replaced by a
  // default one, even when the null parent below stops the setup.
  hooks_ = hooks ? std::move(hooks) : std::make_shared<const VeduvezPersonHooks>();
  if (!safe) return;
  using Symbol = VeduvezControlGraphic::Symbol;
  // The listeners hold a Ref and test it on each click instead of keeping a bare this, so a click
  // does nothing once the Ref yields null.
  engine::Ref<VeduvezCharacterControls> self(this);
  auto make = [&](const char* name, const char* caption, bool primary, Vec2 at, void (VeduvezCharacterControls::*click)()) {
    VeduvezButton* b = VeduvezButton::Create(name, caption, safe, font, Symbol::None, primary, false);
    PlaceButton(b, at);
    b->OnClick().AddListener([self, click] {
      if (VeduvezCharacterControls* c = self.Get()) (c->*click)();
    });
    return engine::Ref<VeduvezButton>(b);
  };
  // Walk and attack start at the same spot; SetWeaponLayout moves walk and flip up when the
  // selected person has an attack.
  walkButton_ = make("Character walk", "行走", true, {-8, 8}, &VeduvezCharacterControls::ToggleWalking);
  flipButton_ = make("Character flip", "反转", false, {-8, 64}, &VeduvezCharacterControls::FlipSelected);
  attackButton_ = make("Character special attack", "特殊攻击", true, {-8, 8}, &VeduvezCharacterControls::ToggleAttackTarget);
  if (engine::Text* label = attackButton_.Get()->Label()) label->SetFontSize(13);

  engine::RectTransform* prompt = engine::CreateUiObject("Special attack target prompt", safe);
  prompt->Place({0.5f, 1}, {0.5f, 1}, {0, -142}, {420, 72});
  auto* image = prompt->Owner().AddComponent<engine::Image>();
  image->SetColor(engine::ToColor(engine::Color32(20, 34, 43, 245)));
  image->SetRaycastTarget(false);
  engine::RectTransform* textRect = engine::CreateUiObject("Target instruction", prompt);
  textRect->Stretch({12, 8}, {-12, -8});
  auto* text = textRect->Owner().AddComponent<engine::Text>();
  text->SetFont(font);
  text->SetText("特殊攻击 · 请选择一个存活的人物目标\n再次点击按钮或点击空白处取消");
  text->SetFontSize(18);
  text->SetStyle(engine::FontStyle::Bold);
  text->SetColor(engine::ToColor(engine::Color32(255, 224, 115)));
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetSupportRichText(false);
  text->SetRaycastTarget(false);
  text->SetBestFit(true, 10, 18);
  targetPrompt_ = engine::Ref<engine::RectTransform>(prompt);
  prompt->Owner().SetActive(false);
  Show(walkButton_.Get(), false);
  Show(flipButton_.Get(), false);
  Show(attackButton_.Get(), false);
  // Must be set before the layout call, which otherwise stores its flags and returns early.
  initialized_ = true;
  SetWeaponLayout(false, false);
}

VeduvezBody* VeduvezCharacterControls::SelectedBody() const {
  const VeduvezVonnelPerson* p = selected_.Get();
  return p ? p->OwnerBody() : nullptr;
}

// A true result also proves that SelectedBody is not null; callers rely on this when they
// dereference the body.
bool VeduvezCharacterControls::HasAttack() const {
  const VeduvezBody* b = SelectedBody();
  return b && b->SpecialAttack() != nullptr;
}

bool VeduvezCharacterControls::AttackCanStart() const {
  const VeduvezBody* b = SelectedBody();
  return HasAttack() && b->SpecialAttack()->CanStart();
}

void VeduvezCharacterControls::Notify(const std::string& text) {
  if (notify_) notify_(text);
}

// Picking another person, or null, ends target mode first, so it cannot carry over to the next
// attacker. Picking the same person again leaves it open.
void VeduvezCharacterControls::Select(VeduvezVonnelPerson* person) {
  if (person != selected_.Get()) CancelAttackTarget();
  selected_ = engine::Ref<VeduvezVonnelPerson>(person);
  ValidateSelection();
}

// Sends no status text, so callers that want one send it themselves. The null tests let OnDisable
// call this before Initialize.
void VeduvezCharacterControls::CancelAttackTarget() {
  selectingAttackTarget_ = false;
  if (engine::RectTransform* p = targetPrompt_.Get()) p->Owner().SetActive(false);
  if (VeduvezButton* b = attackButton_.Get()) b->SetChosen(false);
}

// The compactArmor flag wins over alongsideWeapon. For a person with an attack, alongsideWeapon
// alone puts attack, walk and flip at heights 144, 200 and 256; compactArmor puts them at 280, 336
// and 392. Without an attack, compactArmor shifts walk and flip sideways to x -208 at 144 and 200.
// The flags are kept even before Initialize, so ValidateSelection can apply them later.
void VeduvezCharacterControls::SetWeaponLayout(bool alongsideWeapon, bool compactArmor) {
  alongsideWeapon_ = alongsideWeapon;
  compactArmor_ = compactArmor;
  if (!initialized_) return;
  if (HasAttack()) {
    const float y0 = compactArmor ? 280.0f : (alongsideWeapon ? 144.0f : 8.0f);
    PlaceButton(attackButton_.Get(), {-8, y0});
    PlaceButton(walkButton_.Get(), {-8, y0 + 56});
    PlaceButton(flipButton_.Get(), {-8, y0 + 112});
  } else {
    const float x = compactArmor ? -208.0f : -8.0f;
    const float y = alongsideWeapon || compactArmor ? 144.0f : 8.0f;
    PlaceButton(walkButton_.Get(), {x, y});
    PlaceButton(flipButton_.Get(), {x, y + 56});
  }
}

// The selection is checked first: once an inactive person is dropped, AttackCanStart fails and the
// next step closes target mode too. Both steps also run before Initialize; the widget updates do
// not.
void VeduvezCharacterControls::ValidateSelection() {
  if (VeduvezVonnelPerson* p = selected_.Get(); p && (!p->IsActiveAndEnabled() || !p->OwnerPtr()->ActiveInHierarchy()))
    selected_ = engine::Ref<VeduvezVonnelPerson>();
  if (selectingAttackTarget_ && !AttackCanStart()) {
    const VeduvezBody* b = SelectedBody();
    // The body is null if the selection was just dropped; HasAttack guards against that and the
    // general cancel text is used.
    const std::string message = HasAttack() ? b->SpecialAttack()->AvailabilityMessage() : kCancelled;
    CancelAttackTarget();
    Notify(message);
  }
  if (!initialized_) return;
  if (engine::RectTransform* prompt = targetPrompt_.Get()) {
    const engine::RectTransform* parent = prompt->Owner().Parent() ? prompt->Owner().Parent()->GetComponent<engine::RectTransform>() : nullptr;
    const float width = parent ? parent->GetRect().width : 420;
    // Leaves 16 on each side of a narrow parent: a width of 360 gives 328.
    prompt->SetSizeDelta({std::clamp(width - 32, 120.0f, 420.0f), 72});
    prompt->Owner().SetActive(selectingAttackTarget_);
  }
  VeduvezVonnelPerson* person = selected_.Get();
  const bool attack = HasAttack();
  Show(walkButton_.Get(), person != nullptr);
  Show(flipButton_.Get(), person != nullptr);
  Show(attackButton_.Get(), person != nullptr && attack);
  SetWeaponLayout(alongsideWeapon_, compactArmor_);
  if (attack) {
    VeduvezButton* b = attackButton_.Get();
    b->SetInteractable(selectingAttackTarget_ || AttackCanStart());
    b->SetChosen(selectingAttackTarget_);
    const std::string status = selectingAttackTarget_
                                   ? std::string("选择目标中")
                                   : SelectedBody()->SpecialAttack()->ControlStatus();
    if (engine::Text* label = b->Label()) label->SetText("特殊攻击\n" + status);
  }
  if (!person) return;
  VeduvezButton* walk = walkButton_.Get();
  VeduvezButton* flip = flipButton_.Get();
  if (engine::Text* label = walk->Label()) label->SetText(person->IsWalking() ? "停止" : "行走");
  walk->SetChosen(person->IsWalking());
  const VeduvezBody* body = SelectedBody();
  const bool enlisted = body && body->Combat() && body->Combat()->Enlisted();
  // Someone already walking can be stopped even if a new walk could not start. An enlisted person
  // accepts neither command here.
  walk->SetInteractable(!enlisted && (person->IsWalking() || person->CanStartWalking()));
  flip->SetInteractable(!enlisted && person->CanFlip());
}

// The first validation refreshes the button state that the Interactable test reads. The text is
// chosen from IsWalking after the change, and nothing is reported if SetWalking returns false. The
// last validation updates the caption.
void VeduvezCharacterControls::ToggleWalking() {
  ValidateSelection();
  VeduvezVonnelPerson* person = selected_.Get();
  VeduvezButton* walk = walkButton_.Get();
  if (!person || !walk || !walk->Interactable()) return;
  if (person->SetWalking(!person->IsWalking())) Notify(person->IsWalking() ? "人物开始行走 · 再次点击可停止" : "人物已停止行走");
  ValidateSelection();
}

void VeduvezCharacterControls::FlipSelected() {
  ValidateSelection();
  VeduvezVonnelPerson* person = selected_.Get();
  VeduvezButton* flip = flipButton_.Get();
  if (person && flip && flip->Interactable() && person->Flip())
    Notify(person->FacingRight() ? "人物已朝向右侧" : "人物已朝向左侧");
  ValidateSelection();
}

// The first validation may end target mode itself; the AttackCanStart test then keeps the same
// click from opening it again.
void VeduvezCharacterControls::ToggleAttackTarget() {
  ValidateSelection();
  if (selectingAttackTarget_) {
    CancelAttackTarget();
    Notify(kCancelled);
  } else if (AttackCanStart()) {
    selectingAttackTarget_ = true;
    Notify("请选择一个存活的人物目标");
  }
  ValidateSelection();
}

// A null target means cancel. A refused target leaves the mode open for another try, while a
// started attack, or an attacker who can no longer start one, closes it.
void VeduvezCharacterControls::ChooseAttackTarget(VeduvezBody* target) {
  if (!selectingAttackTarget_) return;
  VeduvezBody* attacker = SelectedBody();
  if (!target) {
    CancelAttackTarget();
    Notify(kCancelled);
  } else if (!AttackCanStart()) {
    const std::string message =
        HasAttack() ? attacker->SpecialAttack()->AvailabilityMessage() : "特殊攻击 · 请重新选择可发动的人物";
    CancelAttackTarget();
    Notify(message);
  } else {
    const VeduvezVonnelPerson* person = target->Person();
    const engine::Collider* collider = VeduvezPart::ColliderOf(*target);
    const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*target);
    std::string refusal;
    // The order matters: the null test on person precedes the seat test that dereferences it, and
    // TryAttack stands last because it acts, so it is reached after the other checks have passed.
    if (target == attacker) refusal = "特殊攻击 · 不能选择自己，请选择其他存活人物";
    else if (!person || !target->Owner().ActiveInHierarchy() || !person->IsActiveAndEnabled() || person->IsDead())
      refusal = "特殊攻击 · 请选择一个存活的人物目标";
    else if (person->IsSeated() || target->SeatedIn()) refusal = "特殊攻击 · 目标需先离开座位";
    else if (!collider || !collider->Enabled() || !rb || !rb->Simulated())
      refusal = "特殊攻击 · 目标当前不可攻击，请选择其他存活人物";
    else if (hooks_->Rules().Friendly(attacker->Combat() ? attacker->Combat()->Faction() : attacker->BattleOrigin, target))
      refusal = "特殊攻击 · 请选择敌方存活人物";
    else if (!attacker->SpecialAttack()->TryAttack(*target))
      refusal = attacker->SpecialAttack()->TargetFailureMessage();
    if (refusal.empty()) {
      CancelAttackTarget();
      Notify("特殊攻击 · 已发动");
    } else {
      Notify(refusal);
    }
  }
  ValidateSelection();
}

// Target mode stays open after the message unless validation finds that the attack cannot start
// any more.
void VeduvezCharacterControls::RejectAttackTarget(const std::string& message) {
  if (!selectingAttackTarget_) return;
  Notify(message);
  ValidateSelection();
}
