#pragma once
// The gun, cannon or rocket-pod set of an armed vehicle: a barrel sprite hinged
// on the chassis that slews toward an aim, fires pooled rounds, kicks the
// chassis back and shows its muzzle effects. The control panel drives it with
// the manual trigger and aim point; the combat AI with the battle trigger and
// AimAt. The gunship carries two: the twin autocannon (first) and the dorsal
// cannon (second). Acts once per frame; every timer runs on scaled game time.
//
// Kinds: roof machine gun (armored car), main cannon (heavy tank), rocket pods
// (combat helicopter, hover ship, jet fighter: 6 rockets 0.25 s apart, then a
// 3 s reload), twin autocannon (6 heat a shot, 22 a second cooling, locked at
// 100 until cooled to 35) and dorsal cannon (one shot every 4 s).
// World units, degrees.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezProjectileProfile.h"

namespace engine {
class BoxCollider;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class VeduvezObjectWorld;
class VeduvezVehicle;
class VeduvezVehicleProfile;

/// One weapon of an armed vehicle, on the vehicle's entity object.
class VeduvezVehicleWeapon : public engine::Component {
 public:
  static constexpr int RocketsPerSalvo = 6;
  static constexpr float RocketReload = 3;
  static constexpr float HeatPerShot = 6, CoolingPerSecond = 22, HeatUnlock = 35, HeatLimit = 100;

  /// The per-kind numbers beside the round profile.
  struct Mount {
    float MinimumElevation = -45, MaximumElevation = 45;
    float SlewRate = 45;        ///< degrees per second
    float Kick = 0.3f;          ///< impulse on the chassis per shot
    float VisualRecoil = 0.05f; ///< pull-back of the barrel, chassis-local units
    float ColliderHeight = 0.7f, ColliderOffsetY = 0;
  };

  const char* TypeName() const override { return "VeduvezVehicleWeapon"; }

  // ---- set-up (the vehicle factory) ----
  void Initialize(VeduvezVehicle* vehicle, VeduvezObjectWorld* world, bool secondary);

  // ---- what the panel and the AI use ----
  /// Everything that lets the weapon fire now (see the .cpp for the list).
  bool CanFire() const;
  /// The panel's trigger: fires at once when it can; releasing drops a manual aim unless preserveAim.
  void SetManualTrigger(bool value, bool preserveAim);
  bool ManualTrigger() const { return manualTrigger_; }
  /// The panel's aim point (ignored unless CanFire and finite); re-aimed every frame.
  void SetManualAimPoint(engine::Vec2 point);
  bool HasManualAim() const { return hasManualAim_; }
  engine::Vec2 ManualAimPoint() const { return manualAimPoint_; }
  /// Aircraft with the trigger held only: a barrel angle straight from the degrees (clamped).
  void SetManualElevation(float degrees);
  /// Turns the barrel toward a world point (clamped to the limits).
  void AimAt(engine::Vec2 point);
  void SetBattleTrigger(bool value) { battleTrigger_ = value; }
  bool BattleTrigger() const { return battleTrigger_; }
  /// Manual aim, both triggers off, barrel back to rest.
  void Stop();
  void ResetAim() { desiredElevation_ = 0; }
  /// The barrel points at the point (within ~2.5 degrees) and the point lies more than 0.1 ahead.
  bool Aligned(engine::Vec2 point) const;
  void ReloadRockets();
  /// One shot if everything allows it; false when refused.
  bool TryFire();

  // ---- geometry ----
  engine::Vec2 Muzzle() const;
  engine::Vec2 Breech() const;
  /// Unit barrel direction in world space (mirrored with the chassis); zero when degenerate.
  engine::Vec2 Direction() const;
  /// Muzzle minus pivot in barrel-local units for the pod or tube that fires next.
  engine::Vec2 ActiveMuzzleOffset() const;
  float MinimumElevation() const { return mount_.MinimumElevation; }
  float MaximumElevation() const { return mount_.MaximumElevation; }
  float Elevation() const { return elevation_; }
  float DesiredElevation() const { return desiredElevation_; }
  float Recoil() const { return recoil_; }

  // ---- state and texts for the panel ----
  bool IsSecondary() const { return isSecondary_; }
  /// The gunship's dorsal cannon.
  bool HeavyGun() const;
  /// The gunship's twin autocannon.
  bool TwinAutocannon() const;
  bool RocketPods() const;
  float Heat() const { return heat_; }
  bool Overheated() const { return overheated_; }
  int RocketsLeft() const { return rocketsLeft_; }
  int NextPod() const { return nextPod_; }
  /// Seconds of game time until the next shot may go (0 when ready).
  float SecondsToNextShot() const;
  bool Reloading() const;
  /// "重炮 2.4s" / "重炮就绪" for the dorsal cannon, "机炮冷却" / "机炮 42%" for the autocannon.
  std::string GunshipStatus() const;
  /// "火箭装填中" while reloading, else "火箭 N/6".
  std::string RocketStatus() const;

  VeduvezVehicle* Vehicle() const { return vehicle_.Get(); }
  const VeduvezProjectileProfile& Profile() const { return profile_; }
  const Mount& MountNumbers() const { return mount_; }
  engine::SceneObject* Barrel() const { return barrel_.Get(); }
  engine::SpriteRenderer* BarrelRenderer() const { return renderer_.Get(); }
  engine::BoxCollider* Collider() const { return barrelCollider_.Get(); }
  /// The barrel's painted pixels (the whole vehicle sheet, never written), for a wear layer over the barrel.
  const std::shared_ptr<const std::vector<Pixel>>& BarrelPixels() const { return pixels_; }
  int SheetWidth() const { return sheetWidth_; }
  int SheetHeight() const { return sheetHeight_; }

  /// Set by the damage model when it lays a pixel wear layer over the barrel: uploads pending wear each
  /// frame, and lets it go when the weapon is released.
  std::function<void()> FlushWear, ReleaseWear;

  /// Runs once: triggers off, wear, sprite, texture, collider and barrel released.
  void ReleaseResources();
  bool Released() const { return released_; }

  /// The round profile and mount numbers of an armed kind's first (or the gunship's second) weapon.
  static VeduvezProjectileProfile RoundProfile(const VeduvezVehicleProfile& kind, bool secondary);
  static Mount MountFor(const VeduvezVehicleProfile& kind, bool secondary);
  /// Barrel pivot and fixed muzzle in sheet pixels.
  static engine::Vec2 PivotPixel(const VeduvezVehicleProfile& kind, bool secondary);
  static engine::Vec2 MuzzlePixel(const VeduvezVehicleProfile& kind, bool secondary, int pod);

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  const VeduvezVehicleProfile* Kind() const;
  bool Aircraft() const;
  bool InActiveWar() const;
  void ClearTriggers();

  engine::Ref<VeduvezVehicle> vehicle_;
  engine::Ref<VeduvezObjectWorld> world_;
  VeduvezProjectileProfile profile_;
  Mount mount_;
  bool manualTrigger_ = false;
  bool isSecondary_ = false;
  float heat_ = 0;
  bool overheated_ = false;
  engine::Ref<engine::SceneObject> barrel_;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Sprite> sprite_;
  engine::Ref<engine::SpriteRenderer> renderer_;
  std::shared_ptr<const std::vector<Pixel>> pixels_;
  int sheetWidth_ = 0, sheetHeight_ = 0;
  engine::Vec2 mountPoint_, muzzleOffset_;
  float elevation_ = 0, desiredElevation_ = 0;
  double nextShot_ = 0;
  float recoil_ = 0;
  bool battleTrigger_ = false;
  bool released_ = false;
  bool hasManualAim_ = false;
  engine::Vec2 manualAimPoint_;
  int rocketsLeft_ = RocketsPerSalvo;
  int nextPod_ = 0;
  double reloadUntil_ = 0;
  engine::Ref<engine::BoxCollider> barrelCollider_;
};
