#pragma once
// The behaviour of every single-piece object whose catalog id has a ranged-weapon
// profile. It turns a held trigger into shots at the profile's rate, limited by
// barrel spin-up, heat and durability; traces each shot breech to muzzle and
// beyond; hands bullets and blast rounds to the projectile pool and resolves
// beams, sprays and muzzle contacts at once; kicks back; keeps heat, wear tint
// and steam; breaks after enough hits; and aims, rotates, flips and outlines.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezProjectileProfile.h"
#include "weapons/VeduvezRangedWeaponProfile.h"

namespace engine {
class SpriteRenderer;
class RigidBody;
}  // namespace engine
class VeduvezBody;
class VeduvezPart;
class VeduvezWeaponService;
class VeduvezProjectilePool;
class VeduvezTurretMount;
struct VeduvezHit;

/// A gun; world units, degrees, game-time seconds.
class VeduvezGun : public engine::Component {
 public:
  static constexpr float HitImpulse = 0.42f;
  static constexpr float StaggerSeconds = 0.65f;
  static constexpr float AimResponse = 18;
  static constexpr float AimAccelerationLimit = 160;
  static engine::Color HeatTint() { return {255 / 255.0f, 176 / 255.0f, 92 / 255.0f, 1}; }

  ~VeduvezGun() override;
  const char* TypeName() const override { return "VeduvezGun"; }

  VeduvezProjectileProfile Profile;
  engine::Ref<VeduvezBody> Owner;
  bool TriggerHeld = false;
  bool BattleControlled = false;
  bool FacingRight = true;
  int32_t ShotsFired = 0;
  float RotationInput = 0;
  bool IsAiming = false;
  engine::Vec2 AimDirection;
  float Heat = 0;
  float Durability = 0;
  bool Overheated = false;
  bool Broken = false;
  float BarrelSpeed = 0;
  bool IsRifle = false, IsShotgun = false, IsPistol = false;
  std::optional<VeduvezRangedWeaponProfile> Weapon;

  /// Set-up by the object world right after adding the component (after a turret mount's).
  void Initialize(VeduvezBody* owner, VeduvezWeaponService* service,
                  std::optional<VeduvezRangedWeaponProfile> weapon = std::nullopt);

  // ---- trigger and state ----
  void SetTrigger(bool held, double now);
  void SetBattleTrigger(bool held, double now);
  void Stop();
  /// The player aims and fires it: set only here, as the held items' question counts such guns.
  void SetManualControl(bool value);
  bool ManualControl() const { return manualControl_; }
  void Cool(float amount);
  void ApplyProjectileHit(float damage, engine::Vec2 point);
  static float StaggerFor(float amount, float roundDamage);
  /// Fires one shot when every rule allows it now; true when a shot was fired.
  bool TickFire(double now);

  // ---- derived ----
  VeduvezBody* Shooter() const;
  bool IsHeld() const;
  bool IsSprayer() const { return IsSprayerRound(Profile.Kind); }
  bool IsUtility() const { return IsUtilityRound(Profile.Kind); }
  float EffectiveRange() const;
  float FlashScale() const { return IsShotgun ? 1.7f : IsRifle ? 1.32f : IsPistol ? 0.8f : 1.0f; }
  float CasingScale() const { return IsShotgun ? 1.65f : IsRifle ? 1.22f : IsPistol ? 0.85f : 1.0f; }
  std::string DisplayName() const;
  float Sign() const { return FacingRight ? 1.0f : -1.0f; }
  engine::Vec2 WorldPixel(engine::Vec2 pixel) const;
  engine::Vec2 LocalPixel(engine::Vec2 pixel) const;
  engine::Vec2 Muzzle() const { return WorldPixel(muzzlePixel_); }
  engine::Vec2 Breech() const { return WorldPixel(breechPixel_); }
  engine::Vec2 Ejection() const { return WorldPixel(ejectionPixel_); }
  engine::Vec2 Direction() const;
  VeduvezWeaponService* Service() const;
  VeduvezProjectilePool* Pool() const { return pool_.Get(); }

  // ---- aim, rotation, flip, selection ----
  void SetAimPoint(engine::Vec2 point);
  void SetAimDirection(engine::Vec2 direction);
  void ClearAim();
  float AimRotation() const;
  void SetRotation(float input);
  void Flip();
  void SetSelected(bool selected);
  bool AimAtPoint() const { return aimAtPoint_; }
  engine::Vec2 AimPoint() const { return aimPoint_; }
  float TargetAngle() const { return targetAngle_; }
  double NextShotTime() const { return nextShotTime_; }
  bool OutlineMade() const { return outlineMade_; }
  engine::Vec2 BalanceLocalPoint() const { return balanceLocal_; }

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  VeduvezPart* PrimaryPiece() const;
  engine::SpriteRenderer* BodyRenderer() const;
  engine::RigidBody* BodyRigidBody() const;
  bool ActiveAndEnabled() const;
  void FireRound(engine::Vec2 direction);
  void MuzzleContact(const VeduvezHit& hit, engine::Vec2 direction);
  void ApplyRecoil(engine::Vec2 direction);
  void ReleaseControl();
  void RefreshPointAim();
  void DriveFreeGun(float dt);
  void WearTintAndSteam(float dt);
  void BuildColliders();

  engine::Ref<VeduvezWeaponService> service_;
  bool manualControl_ = false;
  engine::Ref<VeduvezProjectilePool> pool_;
  engine::Ref<VeduvezTurretMount> turret_;
  double nextShotTime_ = -1e300;
  float targetAngle_ = 0;
  std::array<engine::Ref<engine::SpriteRenderer>, 4> outline_;
  bool outlineMade_ = false;
  engine::Color healthyTint_{1, 1, 1, 1};
  float steamClock_ = 0;
  bool aimAtPoint_ = false;
  engine::Vec2 aimPoint_;
  engine::Vec2 muzzlePixel_, breechPixel_, ejectionPixel_;
  engine::Vec2 balanceLocal_;
};
