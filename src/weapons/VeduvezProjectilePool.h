#pragma once
// The fixed set of flying rounds on the world object: 96 slots (72 for rounds
// without blast, 24 for blast rounds) reused round-robin, a growing list of
// curved missiles for the powered suit's salvos, and the round sprites.
#include <array>
#include <memory>
#include <vector>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezProjectileProfile.h"

namespace engine {
class Sprite;
}
class VeduvezBody;
class VeduvezProjectile;
class VeduvezWeaponService;

class VeduvezProjectilePool : public engine::Component {
 public:
  static constexpr int Capacity = 96;
  static constexpr int BulletCapacity = 72;
  static constexpr int HeavyCapacity = 24;
  static constexpr int SalvoSize = 6;

  const char* TypeName() const override { return "VeduvezProjectilePool"; }
  void OnDestroy() override { ReleaseResources(); }

  void Initialize();
  /// Launches one round from the slots of its kind; nothing without profile, slots or service.
  VeduvezProjectile* Spawn(const VeduvezProjectileProfile* profile, VeduvezWeaponService* service,
                           engine::Vec2 position, float angle, VeduvezBody* source, VeduvezBattleFaction faction,
                           bool battleShot);
  /// Six curved missiles fanned around the back angle toward the target.
  bool SpawnMissileSalvo(const VeduvezProjectileProfile* profile, VeduvezWeaponService* service, engine::Vec2 origin,
                         float backAngle, engine::Vec2 target, VeduvezBody* bearer, VeduvezBattleFaction faction,
                         bool battleShot);
  void CancelBattleRounds(uint32_t war);
  void Despawn(VeduvezProjectile& round);
  int ActiveRounds() const;
  void ReleaseResources();

  /// The sprite a kind flies with (made on first need).
  std::shared_ptr<engine::Sprite> SpriteFor(VeduvezRoundKind kind);
  int SlotCount() const { return static_cast<int>(slots_.size()); }
  VeduvezProjectile* Slot(int i) const;
  int MissileCount() const { return static_cast<int>(missiles_.size()); }
  int Cursor() const { return cursor_; }
  int HeavyCursor() const { return heavyCursor_; }

 private:
  std::vector<engine::Ref<VeduvezProjectile>> slots_;
  std::vector<engine::Ref<VeduvezProjectile>> missiles_;
  std::array<engine::Ref<VeduvezProjectile>, SalvoSize> salvo_;
  std::shared_ptr<engine::Sprite> dot_, rocket_, plasma_, shell_;
  int cursor_ = 0, heavyCursor_ = 0;
};
