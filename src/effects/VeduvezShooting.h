#pragma once
// The one scene-wide combat-effect service. It sits on the object world's own
// scene object and draws every visual of a fight through a fixed pool of 384
// sprite effects split into partitions by kind (fluids never evict sparks, and
// the reverse). Its tick runs, in this order, the weapon sound voices, the
// blast particles, the impact particles and then the pooled effects.
//
// Guns, projectiles and blades reach it through the world's Shooting link; the
// vitals find it on the world's object as their VeduvezInjuryEffects. Every
// operation ignores bad input quietly and never throws: a fault while painting
// fluid art is swallowed here, not passed up into a caller's physics step.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "body/VeduvezVitalsNeighbours.h"
#include "effects/VeduvezEffectGun.h"
#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezHit.h"
#include "effects/VeduvezOutermostGroup.h"
#include "effects/VeduvezPlacement.h"
#include "effects/VeduvezRoundKind.h"
#include "effects/VeduvezSpritePool.h"
#include "effects/VeduvezSurfaceKind.h"
#include "effects/VeduvezVictimSearch.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Collider;
class Material;
class Sprite;
}  // namespace engine
class VeduvezBody;
class VeduvezPart;
class VeduvezSkinPainter;
struct VeduvezOpenWound;
class VeduvezShotAudio;
class VeduvezBlastVisuals;
class VeduvezImpactVisuals;

/// Combat effects of one world; world units, degrees, seconds of scaled game time.
class VeduvezShooting : public engine::Component, public VeduvezInjuryEffects {
 public:
  // ---- constants ----
  static constexpr int EffectLimit = 384;
  /// The pool's slots for blood drops: every drop is emitted into these and no other kind is.
  static constexpr int DropSlotBase = 128, DropSlotCount = 128;
  /// How many slots ahead a pass over the effects asks for a renderer's line, and then for its
  /// object's (once the renderer's is near). The asks are written out in each pass: the compiler
  /// drops a call of a helper that only prefetches.
  static constexpr int AskRecordAhead = 16, AskRendererAhead = 8, AskObjectAhead = 4;
  static constexpr int DamageEffectFrameLimit = 96;
  static constexpr float TracerLifetime = 0.12f;
  static constexpr float TracerWidth = 0.18f;
  static constexpr int FluidFrameAllowance = 128;
  static constexpr int LeakFrameAllowance = 32;
  static constexpr int SplatLimit = 24;
  static constexpr int SoakQueryLimit = 8;
  static constexpr int DepositLimit = 32;
  static constexpr int DropMarkLimit = 48;
  static constexpr float WetLifetime = 64;
  static constexpr float WetCapacity = 5.5f;
  static constexpr float WetRetireDuration = 0.85f;

  // ---- effect kinds ----
  static constexpr int FadeEffect = 0;
  static constexpr int MuzzleFlashEffect = 1;
  static constexpr int SparkEffect = 2;
  static constexpr int DebrisEffect = 3;
  static constexpr int SmokeEffect = 4;
  static constexpr int FlameEffect = 5;
  static constexpr int DriftEffect = 8;
  static constexpr int TracerEffect = 9;
  static constexpr int FoamEffect = 10;
  static constexpr int FlameSprayEffect = 11;
  static constexpr int WaterSprayEffect = 12;
  static constexpr int RocketSmokeEffect = 13;
  static constexpr int RocketFlameEffect = 14;
  static constexpr int PlasmaGlowEffect = 15;
  static constexpr int PlasmaRingEffect = 16;
  static constexpr int PlasmaTrailEffect = 17;
  static constexpr int PlasmaSparkEffect = 18;
  static constexpr int BloodDropEffect = 19;
  static constexpr int BloodMarkEffect = 20;
  static constexpr int FluidCloudEffect = 21;
  static constexpr int FluidCrownEffect = 22;

  /// The hit record of the weapons' ray and segment queries.
  using Hit = VeduvezHit;

  /// One pool slot's effect; the record and its object live as long as the pool. Its Age, Life and
  /// LeavesMark change in the tick, or by the emitter right after its own Emit: the slot searches
  /// keep the scores of the others between ticks.
  // The tick reads the renderer, age, life, kind and birth step of every slot, and most steps the
  // speed, spin and slot; the slot searches read the age, life and mark of a whole partition: all
  // these lead the record, within its first 52 bytes.
  struct Effect {
    engine::Ref<engine::SpriteRenderer> Renderer;
    float Age = 0;
    float Life = 0;
    int Kind = 0;
    int BornStep = 0;
    engine::Vec2 Velocity;
    float Spin = 0;
    int PoolSlot = 0;
    bool LeavesMark = false;
    bool CanSplash = false;
    engine::Vec2 InitialSize;
    engine::Color InitialTint;
    float PuffSize = 0;
    float PuffOpacity = 0;
    float PuffProgress = 0;
    engine::Vec2 SurfaceNormal;
    VeduvezGunLink Gun;
    engine::Ref<VeduvezBody> BloodSource;
    engine::Ref<engine::SceneObject> Surface;
    engine::Vec3 LocalPoint;
    // Wet patch state.
    engine::Ref<engine::Collider> WetSurface;
    engine::Ref<engine::SpriteRenderer> SurfaceArt;
    bool HadSurfaceArt = false;
    float WetLoad = 0, WetShown = 0, WetIdle = 0, WetProbeClock = 0, WetReach = 0, WetTone = 0, WetGloss = 0,
          WetRetireAge = 0;
    engine::Vec2 WetAxis;
    bool WetRuns = false;
    bool WetRetiring = false;
    // Plain-sprite patches only: how far the surface reaches from the patch's point
    // (world units, measured once at its birth) and that it shows only its inner half.
    bool WetCropped = false;
    float WetFitBack = 0, WetFitAhead = 0, WetFitDepth = 0;
    // The surface's outermost sorting group, which the patch draws just above.
    VeduvezOutermostGroup SurfaceGroup;

    engine::SceneObject* Object() const {
      engine::SpriteRenderer* r = Renderer.Get();
      return r ? r->OwnerPtr() : nullptr;
    }
    /// The slot's object is active.
    bool Live() const {
      engine::SceneObject* o = Object();
      return o && o->ActiveSelf();
    }
  };

  VeduvezShooting();
  ~VeduvezShooting() override;
  const char* TypeName() const override { return "VeduvezShooting"; }
  void Update() override;
  void OnDestroy() override { ReleaseResources(); }

  // ---- pool (effect pool) ----
  /// Shows a sprite effect; null only for a wet patch (kind 20) with no free slot.
  Effect* Emit(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 point, engine::Vec2 size,
               engine::Color colour, float life, int kind);
  void EnsurePool();
  int FindEffectSlot(int kind);
  void TickEffects(float dt);
  /// A sprite over a whole pixel array (row 0 at the bottom), 40 pixels per unit,
  /// texture and sprite named "Gun FX " + label; pivot as a fraction.
  static std::shared_ptr<engine::Sprite> MakeSprite(const std::vector<engine::Color32>& pixels, int width,
                                                    int height, const std::string& label, engine::Vec2 pivot);
  static void ReleaseSprite(std::shared_ptr<engine::Sprite>& sprite);
  /// Releases everything made; safe twice, and later requests rebuild lazily.
  void ReleaseResources();
  /// Live blast and impact particles plus pool slots whose object is active.
  int ActiveEffects() const;
  /// Grants up to `count` damage effects in this rendered frame; 0 when the allowance is spent.
  int RequestDamageEffects(int count);
  int64_t DamageEffectsEmitted = 0;
  bool HasPool() const { return poolReady_; }
  /// The record of a slot, or null while the slot is unused.
  Effect* SlotEffect(int slot) { return effects_.Find(slot); }
  int Cursor() const { return effects_.Cursor(); }
  int EffectStep() const { return effectStep_; }

  // ---- muzzle flashes, tracers and shells ----
  void ShowMuzzleFlash(VeduvezEffectGun& gun);
  void EmitFlash(VeduvezEffectGun& gun);
  void EmitShell(VeduvezEffectGun& gun);
  void ShowProjectileTrail(engine::Vec2 from, engine::Vec2 to);
  void ShowEnergyContact(engine::Vec2 point, engine::Vec2 direction);
  void ShowVehicleMuzzle(engine::Vec2 point, engine::Vec2 direction, bool cannon);
  void PlayGunReport(VeduvezEffectGun& gun);
  void ShowShot(VeduvezEffectGun& gun, engine::Vec2 direction, const Hit& hit);
  /// The glowing streak of a tracer (trail) or of a round's head (round).
  static std::shared_ptr<engine::Sprite> CreateTracerSprite(const std::string& label, bool head);
  /// A white line fading over its life (the laser and special beams of the weapons).
  void ShowBeam(engine::Vec2 from, engine::Vec2 to, engine::Color tint, float width, float life);

  // ---- impact and damage effects ----
  void ShowSurfaceImpact(const Hit& hit, engine::Vec2 direction, float damage);
  void ShowProjectileImpact(engine::Vec2 point, engine::Vec2 direction, VeduvezSurfaceKind surface, bool ricochet);
  void ShowProjectileImpact(engine::Vec2 point, engine::Vec2 direction, VeduvezSurfaceKind surface, bool ricochet,
                            bool exit, engine::Color tint);
  /// Material 0 hull, 1 wheel, 2 glass.
  void ShowVehicleImpact(engine::Vec2 point, engine::Vec2 direction, int material, bool burst);
  void ShowVehicleSmoke(engine::Vec2 point, bool fire);
  void ShowSteam(engine::Vec2 point);
  void ShowBoneSnap(engine::Vec2 point) override;
  void ShowPlateBreak(engine::Vec2 point);
  void ShowPartBurst(VeduvezSkinPainter* painter, engine::Vec2 point) override;
  void ShowRecoveryPulse(engine::Vec2 point) override;
  void ShowExplosiveFlash(engine::Vec2 point, float radius);
  void ShowFireworkBurst(engine::Vec2 point);
  void ShowMeleeElement(engine::Vec2 point, bool fire) override;
  void PlayBladeContact(engine::Vec2 point, bool hard, bool wood);
  void PlayTimberContact(engine::Vec2 point, bool shattered);

  // ---- synthesized sound ----
  /// The weapon sound voices, made on first use.
  VeduvezShotAudio& ShotAudio();
  VeduvezShotAudio* ExistingShotAudio() const { return shotAudio_.get(); }

  // ---- blast visuals ----
  void PreparePressureBurst();
  void ShowPressureBurst(engine::Vec2 center, float radius);
  void ShowNuclearBurst(engine::Vec2 center, float radius);
  VeduvezBlastVisuals* BlastVisuals() const { return blastVisuals_.get(); }
  VeduvezImpactVisuals* ImpactVisuals() const { return impactVisuals_.get(); }

  // ---- fluid sprites ----
  void PrepareFluidArt();
  std::shared_ptr<engine::Sprite> MakeFluidSprite(const std::string& label, int shape, int variant);
  void ReleaseFluidArt();
  const std::shared_ptr<engine::Sprite>& FluidBead() const { return fluidBead_; }
  const std::shared_ptr<engine::Sprite>& FluidSplash() const { return fluidSplash_; }
  const std::array<std::shared_ptr<engine::Sprite>, 4>& FluidClouds() const { return fluidCloudVariants_; }
  const std::array<std::shared_ptr<engine::Sprite>, 4>& FluidStains() const { return fluidStainVariants_; }
  const std::array<std::shared_ptr<engine::Sprite>, 4>& FluidRunoffs() const { return fluidRunoffVariants_; }
  /// The inner halves of the stain and run sprites (same textures) that plain-sprite
  /// patches show, so nothing stands out of the surface: stains keep their lower half,
  /// runs their left or right half.
  const std::array<std::shared_ptr<engine::Sprite>, 4>& FluidStainHalves() const { return fluidStainHalves_; }
  size_t FluidMaterialCount() const { return fluidMaterials_.size(); }
  /// Makes every fluid sprite fail to paint (tests of what fluids do without their art).
  void FailFluidArtForTesting(bool fail) { failFluidArt_ = fail; }

  // ---- body fluid sprays and drops ----
  bool ShowInjurySpray(VeduvezPart* piece, bool broad, engine::Vec2 point, engine::Vec2 direction, float energy,
                       engine::Color tint) override;
  bool ShowWoundLeak(VeduvezPart* piece, const VeduvezOpenWound& wound, float flow, engine::Color tint) override;
  void ShowBlood(engine::Vec2 point, float rate);
  void ShowBlood(engine::Vec2 point, float rate, engine::Color juice, VeduvezBody* source = nullptr);
  void ShowSpurt(engine::Vec2 point, engine::Vec2 direction, engine::Color juice);
  void ShowGush(engine::Vec2 point, engine::Vec2 direction, engine::Color juice, VeduvezPart* source);
  float FluidNoise();
  void RefreshFluidBudget();
  static float FluidSupply(const VeduvezPart* piece);
  bool TraceLiquidSurface(engine::Vec2 start, engine::Vec2 travel, const VeduvezBody* ignored,
                          engine::RaycastHit& result);
  void DrawFluidBead(Effect& effect);
  void StepBloodDrop(Effect& effect, float dt);
  /// The surface rays of every drop the coming tick steps, asked together before it (the physics
  /// stays as it is through the tick); each drop then reads its own answer.
  void CastDropRays(float dt);
  void StepFluidCloud(Effect& effect, float dt);
  void SplashOnContact(const engine::RaycastHit& hit, engine::Vec2 velocity, engine::Vec2 size, engine::Color tint,
                       VeduvezBody* source);
  struct FluidBudget {
    int64_t Frame = -1;
    int Spent = 0, Leaks = 0, Contacts = 0, WetQueries = 0, WetDeposits = 0;
  };
  const FluidBudget& FluidBudgets() const { return fluid_; }
  uint32_t BloodSequence() const { return bloodSequence_; }

  // ---- stains, wet patches and liquid surfaces ----
  void ShowContactSoak(engine::Collider* target, VeduvezPart* source, engine::Vec2 point, engine::Vec2 normal,
                       engine::Color tint, float force) override;
  void ShowSplat(engine::Vec2 point, engine::Vec2 normal, engine::Color juice, VeduvezBody* source);
  void SoakNearbySurfaces(engine::Vec2 point, engine::Color tint, const VeduvezBody* source, float force);
  void ShowDropMark(const engine::RaycastHit& hit, engine::Color juice, float amount);
  void DepositWetPatch(engine::Collider* target, engine::Vec2 point, engine::Vec2 normal, engine::Color tint,
                       float amount);
  static bool CanReceiveWetPatch(const engine::Collider* collider, const VeduvezBody* source);
  int FindWetPatchSlot();
  void UpdateLiquidMark(Effect& patch, float dt);
  void ApplyLiquidSurfaceMask(Effect& patch, engine::SpriteRenderer* surfaceArt);
  /// Without the liquid-surface shader: measures how far the surface reaches around a
  /// new patch (point just inside it, outward normal, axis along it).
  void FitWetPatch(Effect& patch, engine::Vec2 point, engine::Vec2 normal, engine::Vec2 axis);

  // ---- spray and water effects ----
  /// One sprayer jet from its start to the hit that ends it: flame and foam puffs or water drops.
  void ShowSpray(VeduvezEffectGun& gun, engine::Vec2 start, const Hit& hit);
  void ShowSprayPuffs(VeduvezEffectGun& gun, engine::Vec2 start, const Hit& hit);
  void ShowWaterSpray(VeduvezEffectGun& gun, engine::Vec2 start, const Hit& hit);
  void StepSprayPuff(Effect& puff, float dt);
  void StepWaterDrop(Effect& drop, float dt);
  void DrawWaterDrop(Effect& drop);
  bool TraceSprayMotion(const Effect& effect, engine::Vec2 position, engine::Vec2 motion, float padding,
                        engine::RaycastHit& contact);
  static engine::Color FlameSprayTint(float progress, float age);
  void EnsureWaterArt();
  void EnsureSprayArt();

  // ---- plasma and rocket effects ----
  void ShowSpecialTrail(engine::Vec2 from, engine::Vec2 to, VeduvezRoundKind kind);
  void ShowPlasmaMuzzle(VeduvezEffectGun& gun);
  void ShowPlasmaTrail(engine::Vec2 from, engine::Vec2 to);
  void ShowPlasmaBurst(engine::Vec2 point, float radius);
  Effect* EmitPlasma(const std::shared_ptr<engine::Sprite>& sprite, engine::Vec2 point, engine::Vec2 size,
                     float opacity, float life, int kind);
  void EmitPlasmaSpark(engine::Vec2 point, engine::Vec2 velocity, float length, float width, float life);
  void EnsurePlasmaArt();
  void ShowRocketLaunch(VeduvezEffectGun& gun);
  void ShowRocketTrail(engine::Vec2 from, engine::Vec2 to);
  void ShowArmorMissileLaunch(engine::Vec2 point, engine::Vec2 direction);
  Effect* EmitRocketSmoke(engine::Vec2 point, engine::Vec2 velocity, float size, float life, VeduvezEffectGun* gun);
  Effect* EmitRocketFlame(engine::Vec2 nozzle, engine::Vec2 direction, float length, float width, float life);
  void EnsureRocketArt();
  void StepPlasmaEffect(Effect& effect, float dt);
  void StepRocketEffect(Effect& effect, float dt);
  /// The plasma glow, ring or wake sprite (shape 0, 1 or 2).
  static std::shared_ptr<engine::Sprite> CreatePlasmaSprite(const std::string& label, int shape);
  static std::shared_ptr<engine::Sprite> CreatePlasmaOrbSprite(const std::string& label) {
    return CreatePlasmaSprite(label, 0);
  }

  /// Scratch of the hit queries, shared with the weapons' queries.
  std::vector<engine::RaycastHit>& HitBuffer() { return hits_; }
  std::vector<engine::Collider*>& OverlapBuffer() { return overlaps_; }
  const engine::QueryFilter& ContactFilter() const { return filter_; }
  std::set<int>& SprayContacts() { return sprayContacts_; }

  // Shared sprites (null until the pool exists).
  const std::shared_ptr<engine::Sprite>& PixelSprite() const { return pixel_; }
  const std::shared_ptr<engine::Sprite>& CasingSprite() const { return casing_; }
  const std::shared_ptr<engine::Sprite>& TracerSprite() const { return tracer_; }
  const std::array<std::shared_ptr<engine::Sprite>, 3>& Chunks() const { return chunks_; }
  const std::array<std::shared_ptr<engine::Sprite>, 3>& Flashes() const { return flashes_; }
  /// The 9 x 8 debris chunk of a variant and a muzzle-flash frame (the pool's own art).
  static std::vector<engine::Color32> ChunkPixels(int variant);
  static std::vector<engine::Color32> FlashPixels(int frame);

 private:
  void MoveEffect(Effect& e, float dt);
  void ApplySize(Effect& e, engine::Vec2 size) {
    engine::SpriteRenderer* r = e.Renderer.Get();
    if (!r) return;
    const auto& sprite = r->GetSprite();
    engine::Vec2 bounds = sprite ? sprite->BoundsSize() : engine::Vec2(1, 1);
    if (!(bounds.x > 0)) bounds.x = 1;
    if (!(bounds.y > 0)) bounds.y = 1;
    r->OwnerPtr()->SetLocalScale({size.x / bounds.x, size.y / bounds.y});
  }
  void SetRotation(Effect& e, float degrees) {
    if (engine::SceneObject* o = e.Object()) o->SetRotation(degrees);
  }
  void RetireEffect(Effect& e);
  float DamageNoise(uint32_t seed) const;

  void ForgetSearches();

  VeduvezSpritePool<Effect> effects_{EffectLimit};
  // The kept searches of the drop, cloud, crown and general partitions, valid while no watch
  // mark was written since `searchMarks_` and no tick ran; a tick's own emissions search whole.
  std::array<VeduvezVictimSearch, 4> searches_{VeduvezVictimSearch(128), VeduvezVictimSearch(56),
                                               VeduvezVictimSearch(24), VeduvezVictimSearch(128)};
  uint64_t searchMarks_ = 0;
  // While one splash in the tick emits its beads (splashing_), the drop partition's last whole
  // search is kept for the next bead: nothing but the bead just emitted changes between them.
  VeduvezVictimScan splashSearch_{DropSlotCount};
  bool splashing_ = false;
  // The wet patch slots were all busy, watched and one retiring when the head marks had had
  // `wetFullChanges_` writes: while they have no other, the search answers "none" as it would.
  bool wetFullKept_ = false;
  uint64_t wetFullChanges_ = 0;
  // Per patch slot: the instance id of the collider its patch was put on (0 for none). A record's
  // wet surface is set only where this is, and every other write of the record empties it, so a
  // patch whose id differs from a collider's does not lie on that collider.
  std::array<uint32_t, DropMarkLimit> wetSurfaceIds_{};
  bool ticking_ = false;
  bool poolReady_ = false;
  int effectStep_ = 0;
  std::shared_ptr<engine::Material> sharedEffectMaterial_;
  int64_t damageEffectFrame_ = -1;
  int damageEffectsThisFrame_ = 0;

  std::shared_ptr<engine::Sprite> pixel_, casing_, tracer_;
  std::array<std::shared_ptr<engine::Sprite>, 3> chunks_, flashes_;
  std::shared_ptr<engine::Sprite> explosiveFlash_;
  std::shared_ptr<engine::Sprite> sprayPuff_, waterDrop_;
  std::shared_ptr<engine::Sprite> rocketFlame_, plasmaOrb_, plasmaRing_, plasmaTrail_;
  std::set<int> sprayContacts_;

  std::unique_ptr<VeduvezBlastVisuals> blastVisuals_;
  std::unique_ptr<VeduvezImpactVisuals> impactVisuals_;
  std::unique_ptr<VeduvezShotAudio> shotAudio_;

  std::vector<engine::RaycastHit> hits_;
  std::vector<engine::Collider*> overlaps_;
  engine::QueryFilter filter_;

  std::shared_ptr<engine::Sprite> fluidBead_, fluidCloud_, fluidSplash_, fluidStain_, fluidRunoff_;
  std::array<std::shared_ptr<engine::Sprite>, 4> fluidCloudVariants_, fluidStainVariants_, fluidRunoffVariants_;
  std::array<std::shared_ptr<engine::Sprite>, 4> fluidStainHalves_, fluidRunoffLefts_, fluidRunoffRights_;
  std::map<const engine::Sprite*, std::shared_ptr<engine::Material>> fluidMaterials_;
  FluidBudget fluid_;
  bool failFluidArt_ = false;
  std::vector<engine::RaycastHit> bloodHits_;
  /// Whose piece each collider is (the owning body's instance id, 0 for none), remembered through
  /// one batch of drop rays: they ask it of the same colliders again and again, and nothing in the
  /// scene changes while they are cast.
  struct PieceOwners {
    struct Entry {
      uint32_t Collider = 0, Owner = 0, Batch = 0;
    };
    std::vector<Entry> Table = std::vector<Entry>(1024);
    uint32_t Batch = 1;  // the entries of other batches are empty
    size_t Used = 0;
    /// Forgets every answer.
    void Begin();
    uint32_t Of(const engine::Collider& c);
  };
  /// Whom a drop's surface ray turns away: triggers and the pieces of the drop's own body.
  struct DropLanding {
    const VeduvezBody* Ignored = nullptr;
    const engine::SceneObject* IgnoredRoot = nullptr;
    PieceOwners* Owners = nullptr;  // the batch's answers, or none
    bool operator()(const engine::Collider& c) const;
    bool operator==(const DropLanding&) const = default;
  };
  PieceOwners pieceOwners_;
  // One per decay rate: each is asked with the frame's step by every effect of its kind.
  effect_math::KeptExp dropDrag_, crownDrag_, cloudDrag_, debrisDrag_, driftDrag_, smokeGrowth_, flameGrowth_,
      wetFill_, wetShine_, wetTint_;
  static constexpr int kDropNotCast = -1, kDropNoRay = -2;
  std::vector<int> dropRays_ = std::vector<int>(EffectLimit, kDropNotCast);  // per slot: its ray this tick
  bool dropRaysCast_ = false;
  std::vector<engine::Vec2> dropOrigins_, dropDirections_;
  std::vector<float> dropDistances_;
  std::vector<DropLanding> dropLandings_;
  std::vector<engine::ColliderPredicate> dropAccepts_;
  std::vector<engine::RaycastHit> dropHits_;
  std::vector<int> dropCounts_;
  VeduvezPlacement placement_;
  uint32_t bloodSequence_ = 0;

  std::shared_ptr<engine::Material> liquidSurfaceMaterial_;
  std::vector<engine::Collider*> wetCandidates_;
  std::array<uint32_t, 3> wetRecipients_{};
};
