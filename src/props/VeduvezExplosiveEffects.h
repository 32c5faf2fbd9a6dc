#pragma once
// The lingering areas explosives leave: smoke fields that block the combat AI's
// sight and fire fields that fall to the ground and burn what stands in them;
// also the flash grenade's flash and the white puffs of the war's post-battle
// cleanup. One component on the world's object; scaled game time.
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;

/// Smoke and fire fields, the flash and the cleanup puffs of one world.
class VeduvezExplosiveEffects : public engine::Component {
 public:
  static constexpr int FieldLimit = 32, CleanupCloudLimit = 32, CleanupLayers = 3;

  struct Field {
    engine::Vec2 Center;
    float Radius = 0, Start = 0, End = 0, NextTick = 0, FallSpeed = 0;
    bool Smoke = false;
    VeduvezBattleFaction Faction;
    std::vector<engine::Ref<engine::SpriteRenderer>> Puffs;
  };

  const char* TypeName() const override { return "VeduvezExplosiveEffects"; }
  void Initialize(VeduvezObjectWorld* world);

  void AddSmoke(engine::Vec2 point, float radius, float seconds);
  void AddFire(engine::Vec2 point, float radius, float seconds, const VeduvezBattleFaction& side);
  void Flash(VeduvezBody* source, engine::Vec2 center, float radius);
  /// A live smoke field hides the segment.
  bool BlocksSight(engine::Vec2 from, engine::Vec2 to) const;
  /// Water or foam along the segment shortens the fire fields it reaches by `amount` seconds.
  void ExtinguishAlong(engine::Vec2 from, engine::Vec2 to, float amount);
  void ShowCleanupSmoke(engine::Vec2 point, float radius);
  void ClearCleanupSmoke();
  float SmokeRadius(const Field& field) const;
  const std::vector<Field>& Fields() const { return fields_; }
  void ReleaseResources();

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  struct CleanupPuff {
    std::array<engine::Ref<engine::SpriteRenderer>, CleanupLayers> Layers;
    engine::Vec2 Point;
    float Start = 0, Radius = 0, Duration = 0, Seed = 0;
    bool Active = false;
  };
  void Add(engine::Vec2 point, float radius, float seconds, bool smoke, const VeduvezBattleFaction& side);
  void RemoveField(size_t index);
  void Burn(Field& field);
  void DrawPuff(CleanupPuff& puff);

  std::vector<Field> fields_;
  std::vector<engine::Ref<VeduvezPart>> targets_;
  std::set<uint32_t> heated_;
  engine::Ref<VeduvezObjectWorld> world_;
  std::shared_ptr<engine::Sprite> smoke_, cleanupSmoke_;
  std::vector<CleanupPuff> cleanupPuffs_;
  int nextCleanupPuff_ = 0;
  int cleanupSequence_ = 0;
};
