/*
 * Keeps one bar in step with its owner: after a frame's updates it asks whether the owner
 * qualifies, projects the top centre of the owner's bounds into canvas space and moves the bar
 * there. Anchor decides from game state and hands back both the point and the health ratio, while
 * LateUpdate adds the camera and screen tests. The mesh is drawn from the cached ratio_ and fill_,
 * so a change to either must be followed by SetVerticesDirty. A bar that fails a test goes to
 * alpha 0 and keeps being tested; Hide switches the object off until Show.
 */
#include "war/VeduvezBattleHealthBar.h"

#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "war/VeduvezWar.h"

using engine::Vec2;

// The canvas is checked before anything is built, so a null result leaves no stray UI object
// behind. The camera may still be missing here; LateUpdate looks for it again.
VeduvezBattleHealthBar* VeduvezBattleHealthBar::Create(VeduvezWar& war, VeduvezBody& body, bool isVehicle) {
  engine::RectTransform* root = war.HealthBarRoot();
  if (!root) return nullptr;
  engine::RectTransform* r = engine::CreateUiObject("Battle health bar", root);
  auto* bar = r->Owner().AddComponent<VeduvezBattleHealthBar>();
  bar->owner_ = engine::Ref<VeduvezBody>(&body);
  bar->war_ = engine::Ref<VeduvezWar>(&war);
  bar->vehicle_ = isVehicle;
  bar->view_ = engine::Ref<engine::Camera>(engine::Camera::Main());
  bar->SetRaycastTarget(false);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetPivot({0.5f, 0.5f});
  r->SetSizeDelta(isVehicle ? VehicleSize : PersonSize);
  bar->SetAlpha(0);
  return bar;
}

bool VeduvezBattleHealthBar::Visible() const { return GetAlpha() > 0 && Owner().ActiveInHierarchy(); }

// Alpha stays at 0 after activation: the bar appears only once LateUpdate has placed it, not for a
// moment at its old position.
void VeduvezBattleHealthBar::Show(int team) {
  Owner().SetActive(true);
  const engine::Color32 fill = team == 0 ? Blue : Red;
  if (!(fill == fill_)) {
    fill_ = fill;
    SetVerticesDirty();
  }
  SetAlpha(0);
}

void VeduvezBattleHealthBar::Hide() { Owner().SetActive(false); }

// Writes point and ratio only when it returns true, so callers must not read them after false.
bool VeduvezBattleHealthBar::Anchor(Vec2& point, float& ratio) const {
  const VeduvezBody* owner = owner_.Get();
  const VeduvezWar* war = war_.Get();
  if (!owner || owner->IsDestroying() || !war || !war->Active()) return false;
  if (!owner->OwnerPtr()->ActiveInHierarchy() || owner->BattleCleanupPending) return false;
  if (vehicle_) {
    const VeduvezVehicle* v = owner->Vehicle();
    const VeduvezVehicleCombat* ai = v ? v->Combat() : nullptr;
    const VeduvezVehicleHealth* health = owner->VehicleHealth();
    if (!ai || !ai->Enlisted() || !health) return false;
    const VeduvezBounds b = VeduvezVehicleCombat::Bounds(*v);
    point = {b.Center.x, b.Center.y + b.Extents.y};
    ratio = health->BattleHealthRatio();
    return true;
  }
  const VeduvezCombatant* c = owner->Combat();
  const VeduvezCharacterVitals* vitals = owner->Vitals();
  const VeduvezVonnelPerson* person = owner->Person();
  if (!c || !c->Enlisted() || c->Defeated() || !vitals) return false;
  if (owner->SeatedIn() || (person && person->IsSeated())) return false;
  const auto& parts = *owner->Parts();
  const VeduvezPart* head = parts.empty() ? nullptr : parts[0].Get();
  const engine::Collider* collider = head ? head->Collider.Get() : nullptr;
  // The bar hangs over part 0, so that part must still be attached and its collider enabled;
  // otherwise its bounds would lead the bar away from the body.
  if (!collider || !collider->Enabled() || vitals->PartCount() < 1 || vitals->IsVanished(0) ||
      !vitals->IsLinkedToBody(0))
    return false;
  const VeduvezBounds b = head->WorldBounds();
  point = {b.Center.x, b.Center.y + b.Extents.y};
  ratio = vitals->BattleHealthRatio();
  return true;
}

void VeduvezBattleHealthBar::LateUpdate() {
  // With no camera to show it through, nothing shows whatever the owner's state.
  if (const engine::Camera* kept = view_.Get(); kept ? !kept->IsActiveAndEnabled() : !engine::Camera::Main()) {
    SetAlpha(0);
    return;
  }
  Vec2 world;
  float ratio = 0;
  bool shown = Anchor(world, ratio);
  engine::Camera* view = view_.Get();
  // The camera is looked up again only when the kept one is gone; one that is merely disabled
  // hides the bar and is not replaced.
  if (shown && !view) {
    view = engine::Camera::Main();
    view_ = engine::Ref<engine::Camera>(view);
  }
  shown = shown && view && view->IsActiveAndEnabled();
  const VeduvezWar* war = war_.Get();
  engine::RectTransform* root = shown && war ? const_cast<VeduvezWar*>(war)->HealthBarRoot() : nullptr;
  Vec2 local;
  if (shown && root) {
    const engine::Vec3 screen = view->WorldToScreenPoint(engine::Vec3(world, 0));
    const engine::Rect pixels = view->PixelRect();
    // A point behind the camera has z of 0 or less and could still project inside the picture. The
    // conversion comes last because it fills local, which is used only if every test passed.
    shown = std::isfinite(screen.x) && std::isfinite(screen.y) && std::isfinite(screen.z) && screen.z > 0 &&
            pixels.Contains({screen.x, screen.y}) && root->ScreenPointToLocalPoint({screen.x, screen.y}, local);
  } else {
    shown = false;
  }
  if (!shown) {
    SetAlpha(0);
    return;
  }
  if (engine::RectTransform* r = GetRectTransform()) r->SetAnchoredPosition(local + Vec2(0, 6));
  // A non-finite ratio leaves the last good one in place, and an unchanged one spares a mesh
  // rebuild.
  if (std::isfinite(ratio) && ratio != ratio_) {
    ratio_ = ratio;
    SetVerticesDirty();
  }
  SetAlpha(1);
}

void VeduvezBattleHealthBar::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const engine::Rect r = GetPixelAdjustedRect();
  vh.AddRect(r, Frame);
  // Half a unit of frame shows on each side: a 44 by 4 bar has a 43 by 3 track, and a ratio of 0.5
  // fills 21.5 of it.
  const engine::Rect track{r.x + 0.5f, r.y + 0.5f, r.width - 1, r.height - 1};
  vh.AddRect(track, Track);
  const float share = std::isfinite(ratio_) ? std::fmin(std::fmax(ratio_, 0.0f), 1.0f) : 0.0f;
  if (share > 0) vh.AddRect({track.x, track.y, track.width * share, track.height}, fill_);
}
