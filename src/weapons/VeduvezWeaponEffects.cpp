/*
 * Passes weapon events on to the world's shooting effects, reached from the weapon service through
 * its object world. Where an effect needs the gun itself, View puts an adapter component on the
 * gun's object and binds it again on each call, so the effects read muzzle, direction and gun type
 * through their own interface. If the service has no world, or the world has no shooting effects,
 * the effect is dropped without an error and game logic can go on. The two sprite factories at the
 * end need no service.
 */
#include "weapons/VeduvezWeaponEffects.h"

#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectGun.h"
#include "effects/VeduvezShooting.h"
#include "effects/VeduvezShotAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

/// How the combat effects see a gun: one view on the gun's object, bound to the gun's life.
class VeduvezGunEffectsView : public engine::Component, public VeduvezEffectGun {
 public:
  const char* TypeName() const override { return "VeduvezGunEffectsView"; }
  // Called before each use of the view, so one component can serve later calls even if the service
  // differs.
  void Bind(VeduvezGun* gun, VeduvezWeaponService* service) {
    gun_.Reset(gun);
    service_.Reset(service);
  }
  // Falls back to the view itself, so the caller gets a valid component even when the gun has
  // gone.
  engine::Component& GunComponent() override {
    if (VeduvezGun* g = gun_.Get()) return *g;
    return *this;
  }
  // Once the gun is gone, this and the getters below answer with neutral values: the object's
  // position, a direction to the right, scale 1, an ordinary bullet and false for the type tests.
  Vec2 Muzzle() const override { return gun_ ? gun_->Muzzle() : Owner().Position().xy(); }
  Vec2 Direction() const override { return gun_ ? gun_->Direction() : Vec2(1, 0); }
  Vec2 Ejection() const override { return gun_ ? gun_->Ejection() : Muzzle(); }
  float FlashScale() const override { return gun_ ? gun_->FlashScale() : 1; }
  float CasingScale() const override { return gun_ ? gun_->CasingScale() : 1; }
  VeduvezRoundKind RoundKind() const override { return gun_ ? gun_->Profile.Kind : VeduvezRoundKind::Bullet; }
  bool IsSprayer() const override { return gun_ && gun_->IsSprayer(); }
  bool IsRifle() const override { return gun_ && gun_->IsRifle; }
  bool IsShotgun() const override { return gun_ && gun_->IsShotgun; }
  bool IsPistol() const override { return gun_ && gun_->IsPistol; }
  bool EjectsCasings() const override { return gun_ && gun_->Weapon && gun_->Weapon->EjectsCasings; }
  // Up is taken from the primary part of the gun's body, which may be turned differently from the
  // object carrying the gun. That object's own up is used if there is no body or primary part.
  Vec2 OwnerUp() const override {
    const VeduvezBody* owner = gun_ ? gun_->Owner.Get() : nullptr;
    const VeduvezPart* primary = owner ? owner->Primary() : nullptr;
    return primary ? primary->OwnerPtr()->Up() : Owner().Up();
  }
  // Spray ignores the gun's own parts and whatever the service counts as belonging to the shooter.
  // The part is looked up through the collider's parents, so a collider on a child object still
  // matches. Without a gun nothing is passed through.
  bool SprayPassesThrough(const engine::Collider& collider) const override {
    VeduvezGun* gun = gun_.Get();
    if (!gun) return false;
    const VeduvezPart* part = collider.Owner().GetComponentInParent<VeduvezPart>(true);
    if (part && part->Owner.Get() == gun->Owner.Get()) return true;
    VeduvezWeaponService* service = service_.Get();
    return service && service->BelongsToShooter(&collider, gun->Shooter(), {}, true);
  }

 private:
  engine::Ref<VeduvezGun> gun_;
  engine::Ref<VeduvezWeaponService> service_;
};

VeduvezShooting* Effects(VeduvezWeaponService& service) {
  VeduvezObjectWorld* world = service.World();
  return world ? world->Shooting() : nullptr;
}

// Adds the view on first use and finds it again afterwards, so a gun carries one at most. The
// result is null if the gun has no object. The const_cast is needed because the view's ref holds a
// non-const gun.
VeduvezEffectGun* View(VeduvezWeaponService& service, const VeduvezGun& gun) {
  engine::SceneObject* obj = gun.OwnerPtr();
  if (!obj) return nullptr;
  auto* view = obj->GetComponent<VeduvezGunEffectsView>();
  if (!view) view = obj->AddComponent<VeduvezGunEffectsView>();
  view->Bind(const_cast<VeduvezGun*>(&gun), &service);
  return view;
}

}  // namespace

namespace VeduvezWeaponEffects {

void PlayGunReport(VeduvezWeaponService& service, const VeduvezGun& gun) {
  // The effects are looked up before the view, so a gun gets no view component in a world without
  // shooting effects. ShowMuzzleFlash and ShowSpray keep the same order.
  if (VeduvezShooting* fx = Effects(service))
    if (VeduvezEffectGun* view = View(service, gun)) fx->PlayGunReport(*view);
}

void ShowMuzzleFlash(VeduvezWeaponService& service, const VeduvezGun& gun, Vec2) {
  if (VeduvezShooting* fx = Effects(service))
    if (VeduvezEffectGun* view = View(service, gun)) fx->ShowMuzzleFlash(*view);
}

void ShowSurfaceImpact(VeduvezWeaponService& service, const VeduvezHit& hit, Vec2 direction, float damage) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowSurfaceImpact(hit, direction, damage);
}

void ShowProjectileImpact(VeduvezWeaponService& service, Vec2 point, Vec2 direction, VeduvezSurfaceKind surface,
                          bool ricochet, bool exit, engine::Color tint) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowProjectileImpact(point, direction, surface, ricochet, exit, tint);
}

void ShowEnergyContact(VeduvezWeaponService& service, Vec2 point, Vec2 direction) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowEnergyContact(point, direction);
}

void ShowMeleeElement(VeduvezWeaponService& service, Vec2 point, bool fire) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowMeleeElement(point, fire);
}

void ShowSteam(VeduvezWeaponService& service, Vec2 point) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowSteam(point);
}

void ShowSpray(VeduvezWeaponService& service, const VeduvezGun& gun, Vec2 from, const VeduvezHit& hit) {
  VeduvezShooting* fx = Effects(service);
  VeduvezEffectGun* view = fx ? View(service, gun) : nullptr;
  if (view) fx->ShowSpray(*view, from, hit);
}

void ShowPlasmaBurst(VeduvezWeaponService& service, Vec2 point, float radius) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowPlasmaBurst(point, radius);
}

void ShowBlastBurst(VeduvezWeaponService& service, Vec2 point, float radius) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowPressureBurst(point, radius);
}

void PlayExplosionReport(VeduvezWeaponService& service, Vec2 point, bool energy) {
  // Sound alone, sent to the shot audio; the visible burst is a separate call, ShowPlasmaBurst or
  // ShowBlastBurst.
  if (VeduvezShooting* fx = Effects(service)) fx->ShotAudio().ExplosionReport(point, energy);
}

void ShowProjectileTrail(VeduvezWeaponService& service, Vec2 from, Vec2 to) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowProjectileTrail(from, to);
}

void ShowSpecialTrail(VeduvezWeaponService& service, Vec2 from, Vec2 to, VeduvezRoundKind kind) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowSpecialTrail(from, to, kind);
}

void ShowSplat(VeduvezWeaponService& service, Vec2 point, Vec2 direction, engine::Color color, VeduvezBody* source) {
  if (VeduvezShooting* fx = Effects(service)) fx->ShowSplat(point, direction, color, source);
}

void PlayBladeContact(VeduvezWeaponService& service, Vec2 point, bool hard, bool wood) {
  if (VeduvezShooting* fx = Effects(service)) fx->PlayBladeContact(point, hard, wood);
}

void EmitStrip(VeduvezWeaponService& service, Vec2 centre, float angle, Vec2 size, engine::Color color, float life) {
  VeduvezShooting* fx = Effects(service);
  // A centre or angle that is NaN or infinite, for example from dividing by a zero length, is
  // dropped here before it can reach an object's transform.
  if (!fx || !centre.IsFinite() || !std::isfinite(angle)) return;
  fx->EnsurePool();
  // Emit can return null, in which case no strip is shown. The angle is set afterwards because
  // Emit takes no rotation.
  if (VeduvezShooting::Effect* e = fx->Emit(fx->PixelSprite(), centre, size, color, life, VeduvezShooting::FadeEffect))
    e->Object()->SetRotation(angle);
}

std::shared_ptr<engine::Sprite> CreateTracerSprite(const std::string& name) {
  return VeduvezShooting::CreateTracerSprite(name, true);
}

std::shared_ptr<engine::Sprite> CreatePlasmaOrbSprite(const std::string& name) {
  return VeduvezShooting::CreatePlasmaOrbSprite(name);
}

}  // namespace VeduvezWeaponEffects
