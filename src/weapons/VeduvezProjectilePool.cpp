/*
 * Flying rounds are scene objects that are built once, switched off, and then switched on again
 * for each shot. Initialize must run first, because Spawn and SpawnMissileSalvo refuse to work
 * while slots_ is unfilled. Both launchers look for an inactive object, activate it and hand it
 * the profile. Despawn makes it available again simply by deactivating it, so the active flag is
 * the only record of which rounds are in use. SpriteFor builds the pictures on demand and keeps
 * them until ReleaseResources empties the pool.
 */
#include "weapons/VeduvezProjectilePool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/PixelLandscape.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezWeaponEffects.h"

using engine::Vec2;

namespace {

Pixel Rgb(float r, float g, float b) {
  // Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 gives 127.5 + 0.5 =
  // 128.
  auto c = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Pixel(c(r), c(g), c(b), 255);
}

/// The rocket: nozzle, fins, shaded body with its band, and the nose, pointing right.
std::shared_ptr<engine::Sprite> PaintRocket() {
  constexpr int W = 40, H = 16;
  std::vector<Pixel> px(W * H, Pixel(0, 0, 0, 0));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // c is the centre of the pixel row and e its distance from the axis at 8, so e runs from 0.5
      // to 7.5 and both halves match.
      const float c = y + 0.5f, e = std::fabs(c - 8), t = engine::mathf::Clamp01(c / 16);
      Pixel& p = px[static_cast<size_t>(y * W + x)];
      if (x <= 2) {
        if (e <= 3.5f) p = Rgb(0.2f, 0.23f, 0.25f);
      } else if (x <= 28) {
        if (e <= 3.5f) {
          p = (x >= 25 && x <= 27) ? Rgb(0.92f, 0.69f, 0.24f)
                                   : Rgb(0.28f + 0.51f * t, 0.33f + 0.49f * t, 0.3f + 0.36f * t);
        } else if (x <= 12 && e <= 7.5f - 4 * engine::mathf::Clamp01((x - 3) / 9.0f)) {
          p = Rgb(0.26f, 0.31f, 0.33f);
        }
      } else if (e <= 4 - 3.5f * engine::mathf::Clamp01((x - 29) / 10.0f)) {
        // The half-height shrinks from 4 at x = 29 to 0.5 at x = 39, which leaves a tip two pixels
        // high.
        p = Rgb(0.45f, 0.5f, 0.35f);
      }
    }
  auto tex = PixelLandscape::Texture(px, W, H, "Rocket projectile");
  // The pivot sits at the middle of the right edge, so the object's position is the nose tip and
  // the body trails behind it. At 40 pixels per unit the rocket is one unit long.
  return engine::Sprite::Create(tex, {0, 0, W, H}, {1, 0.5f}, 40, "Rocket projectile");
}

/// The tank shell: outlined, brass base band, two-tone body tapering to the nose.
std::shared_ptr<engine::Sprite> PaintShell() {
  constexpr int W = 28, H = 12;
  std::vector<Pixel> px(W * H, Pixel(0, 0, 0, 0));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float e = std::fabs(y + 0.5f - 6);
      // Half-height stays 4.5 up to x = 19, then falls by 0.5 per column to 0.5 at x = 27.
      const float f = x < 19 ? 4.5f : 4.5f - 4 * engine::mathf::Clamp01((x - 19) * 0.125f);
      Pixel& p = px[static_cast<size_t>(y * W + x)];
      if (e > f) continue;
      if (e > f - 1) p = Pixel(38, 45, 43, 255);
      else if (x <= 3) p = Pixel(216, 161, 63, 255);
      else p = y <= 6 ? Pixel(95, 108, 77, 255) : Pixel(181, 188, 142, 255);
    }
  auto tex = PixelLandscape::Texture(px, W, H, "Tank shell");
  return engine::Sprite::Create(tex, {0, 0, W, H}, {1, 0.5f}, 40, "Tank shell");
}

}  // namespace

void VeduvezProjectilePool::Initialize() {
  // A second call changes nothing, so the objects are not created twice.
  if (!slots_.empty()) return;
  dot_ = VeduvezWeaponEffects::CreateTracerSprite("Projectile tracer head");
  slots_.reserve(Capacity);
  // The index decides the use: Spawn takes 0 to 71 for rounds without blast and 72 to 95 for blast
  // rounds.
  for (int i = 0; i < Capacity; ++i) {
    engine::SceneObject* obj = engine::SceneObject::Create("Projectile " + std::to_string(i), &Owner());
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(dot_);
    renderer->SetSortingOrder(25001);
    auto* round = obj->AddComponent<VeduvezProjectile>();
    round->Initialize(this, renderer);
    obj->SetActive(false);
    slots_.emplace_back(round);
  }
}

VeduvezProjectile* VeduvezProjectilePool::Slot(int i) const {
  return i >= 0 && i < static_cast<int>(slots_.size()) ? slots_[static_cast<size_t>(i)].Get() : nullptr;
}

VeduvezProjectile* VeduvezProjectilePool::Spawn(const VeduvezProjectileProfile* profile, VeduvezWeaponService* service,
                                                Vec2 position, float angle, VeduvezBody* source,
                                                VeduvezBattleFaction faction, bool battleShot) {
  // The size check fails before Initialize and after ReleaseResources, so the indexing below stays
  // within slots_.
  if (!profile || slots_.size() < static_cast<size_t>(Capacity) || !service) return nullptr;
  const bool heavy = profile->BlastRadius > 0;
  const int n = heavy ? HeavyCapacity : BulletCapacity;
  const int base = heavy ? BulletCapacity : 0;
  int& cursor = heavy ? heavyCursor_ : cursor_;
  int chosen = -1;
  // Searches one full turn from the cursor for an idle slot. With cursor 70, slot 70 flying and 71
  // idle, it picks 71 and the cursor wraps to 0. Heavy indexes are shifted by base, so heavy index
  // 5 is slot 77.
  for (int i = 0; i < n && chosen < 0; ++i) {
    const int index = (cursor + i) % n;
    VeduvezProjectile* p = slots_[static_cast<size_t>(base + index)].Get();
    if (p && !p->OwnerPtr()->ActiveSelf()) {
      chosen = index;
      cursor = (index + 1) % n;
    }
  }
  // With the whole range in flight, the round at the cursor is taken over and launched anew, so a
  // shot is not dropped for lack of an idle slot.
  if (chosen < 0) {
    chosen = cursor;
    cursor = (cursor + 1) % n;
  }
  VeduvezProjectile* round = slots_[static_cast<size_t>(base + chosen)].Get();
  if (!round) return nullptr;
  round->Owner().SetActive(true);
  round->Launch(*profile, service, position, angle, source, faction, battleShot);
  return round;
}

bool VeduvezProjectilePool::SpawnMissileSalvo(const VeduvezProjectileProfile* profile, VeduvezWeaponService* service,
                                              Vec2 origin, float backAngle, Vec2 target, VeduvezBody* bearer,
                                              VeduvezBattleFaction faction, bool battleShot) {
  if (!profile || slots_.empty() || !service || !bearer) return false;
  int found = 0;
  // Idle missiles are reused first and only the shortfall is created. With six missiles of which
  // four are idle, two are added and the list grows to eight.
  for (const auto& ref : missiles_) {
    if (found == SalvoSize) break;
    VeduvezProjectile* m = ref.Get();
    if (m && !m->Owner().ActiveSelf()) salvo_[static_cast<size_t>(found++)] = ref;
  }
  while (found < SalvoSize) {
    engine::SceneObject* obj =
        engine::SceneObject::Create("Armor missile " + std::to_string(missiles_.size()), &Owner());
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(25001);
    auto* round = obj->AddComponent<VeduvezProjectile>();
    round->Initialize(this, renderer);
    obj->SetActive(false);
    missiles_.emplace_back(round);
    salvo_[static_cast<size_t>(found++)] = engine::Ref<VeduvezProjectile>(round);
  }
  for (int j = 0; j < SalvoSize; ++j) {
    VeduvezProjectile* m = salvo_[static_cast<size_t>(j)].Get();
    // The pointer is read before the reset; salvo_ is only scratch space and holds no missile
    // after the launch.
    salvo_[static_cast<size_t>(j)].Reset();
    if (!m) continue;
    m->Owner().SetActive(true);
    // The six start angles are 30 degrees apart and centred on backAngle: for 180 they are 105,
    // 135, 165, 195, 225 and 255.
    m->LaunchCurve(*profile, service, origin, backAngle - 75 + 30.0f * j, target, bearer, faction, battleShot);
  }
  return true;
}

void VeduvezProjectilePool::CancelBattleRounds(uint32_t war) {
  for (auto* list : {&slots_, &missiles_})
    for (const auto& ref : *list)
      if (VeduvezProjectile* p = ref.Get()) p->CancelBattle(war);
}

// Works for slots and missiles alike, since both launchers test the same active flag.
void VeduvezProjectilePool::Despawn(VeduvezProjectile& round) { round.Owner().SetActive(false); }

int VeduvezProjectilePool::ActiveRounds() const {
  int n = 0;
  for (const auto* list : {&slots_, &missiles_})
    for (const auto& ref : *list)
      if (VeduvezProjectile* p = ref.Get(); p && p->OwnerPtr()->ActiveSelf()) ++n;
  return n;
}

std::shared_ptr<engine::Sprite> VeduvezProjectilePool::SpriteFor(VeduvezRoundKind kind) {
  switch (kind) {
    case VeduvezRoundKind::Plasma:
      if (!plasma_) plasma_ = VeduvezWeaponEffects::CreatePlasmaOrbSprite("Plasma projectile");
      return plasma_;
    case VeduvezRoundKind::Rocket:
      if (!rocket_) rocket_ = PaintRocket();
      return rocket_;
    case VeduvezRoundKind::CannonShell:
      if (!shell_) shell_ = PaintShell();
      return shell_;
    // Kinds without a case of their own, Grenade among them, share the tracer dot.
    default:
      if (!dot_) dot_ = VeduvezWeaponEffects::CreateTracerSprite("Projectile tracer head");
      return dot_;
  }
}

void VeduvezProjectilePool::ReleaseResources() {
  for (auto& ref : missiles_)
    if (VeduvezProjectile* m = ref.Get()) {
      engine::SceneObject* obj = &m->Owner();
      obj->SetActive(false);
      engine::Release(obj);
    }
  missiles_.clear();
  for (auto& s : salvo_) s.Reset();
  for (auto& ref : slots_)
    if (VeduvezProjectile* p = ref.Get()) p->OwnerPtr()->SetActive(false);
  slots_.clear();
  for (auto* s : {&dot_, &rocket_, &plasma_, &shell_}) {
    if (*s) {
      // The texture is reached through the sprite, so it has to be fetched and released before the
      // sprite goes.
      auto tex = (*s)->GetTexture();
      engine::Release(tex);
    }
    engine::Release(*s);
  }
}
