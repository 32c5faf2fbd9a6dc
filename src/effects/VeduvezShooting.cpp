// The effect pool: slots, partitions, emission, the per-frame tick, the shared
// sprites, the damage-effect budget and release.
#include "effects/VeduvezShooting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/PixelLandscape.h"
#include "effects/VeduvezBlastVisuals.h"
#include "effects/VeduvezImpactVisuals.h"
#include "effects/VeduvezShotAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "common/VeduvezBody.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;

namespace {

// Slots 256 to 383, the tail of the 384. The cases below give clouds 48 to 103, crowns 104 to 127
// and drops 128 to 255, so the first 48 stay with the wet patches.
constexpr int GeneralBase = 256, GeneralSize = 128;

/// Partition of a kind: first slot, slot count and its kept search (kind 20 has its own search).
void Partition(int kind, int& base, int& size, int& search) {
  // `search` indexes searches_, whose entries are built for 128, 56, 24 and 128 slots in this
  // order. A partition that changes size needs its entry there changed too.
  switch (kind) {
    case VeduvezShooting::BloodDropEffect:
      base = VeduvezShooting::DropSlotBase;
      size = VeduvezShooting::DropSlotCount;
      search = 0;
      return;
    case VeduvezShooting::FluidCloudEffect: base = 48; size = 56; search = 1; return;
    case VeduvezShooting::FluidCrownEffect: base = 104; size = 24; search = 2; return;
    default: base = GeneralBase; size = GeneralSize; search = 3; return;
  }
}

}  // namespace

VeduvezShooting::VeduvezShooting()
    : hits_(2048), overlaps_(2048, nullptr), filter_(engine::QueryFilter::All()), bloodHits_(32),
      wetCandidates_(32, nullptr) {
  effects_.CountMarkChangesBelow(DropMarkLimit);
}

// Defined here because unique_ptr needs the complete sound, blast and impact classes to delete
// them, and the header only declares them.
VeduvezShooting::~VeduvezShooting() = default;

void VeduvezShooting::Update() { TickEffects(engine::Time::deltaTime()); }

// ---------------------------------------------------------------- shared sprites

std::shared_ptr<engine::Sprite> VeduvezShooting::MakeSprite(const std::vector<Color32>& pixels, int width, int height,
                                                            const std::string& label, Vec2 pivot) {
  const std::string name = "Gun FX " + label;
  auto texture = PixelLandscape::Texture(pixels, width, height, name);
  auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, float(width), float(height)}, pivot, 40, name);
  // Without a sprite nothing would lead back to the texture for a later release, so it goes at
  // once.
  if (!sprite && texture) texture->Destroy();
  return sprite;
}

void VeduvezShooting::ReleaseSprite(std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return;
  // The texture is fetched before the sprite is released, while there is still a sprite to ask. It
  // is released as well, so this suits only a sprite that shares its texture with no other.
  std::shared_ptr<engine::Texture> texture = sprite->GetTexture();
  engine::Release(texture);
  engine::Release(sprite);
}

std::vector<Color32> VeduvezShooting::ChunkPixels(int variant) {
  std::vector<Color32> px(9 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 9; ++x) {
      bool clear = (x == 0 && y == 0) || (x == 0 && y == 7) || (x == 8 && y == 7);
      if (variant == 1 && x >= 6 && y >= 5) clear = true;
      if (variant == 2 && x <= 1 && y <= 2) clear = true;
      if (clear) continue;
      // The first match wins: the left and bottom edges are darkest, then the top two rows
      // brightest, then the right side dim. Pixel (7, 6) is therefore 255 although it also lies in
      // the dim columns.
      uint8_t g = (x == 0 || y == 0) ? 100 : y >= 6 ? 255 : x >= 6 ? 145 : 218;
      px[y * 9 + x] = Color32(g, g, g, 255);
    }
  return px;
}

std::vector<Color32> VeduvezShooting::FlashPixels(int frame) {
  std::vector<Color32> px(16 * 11);
  // Frames 0, 1 and 2 fill 15, 12 and 9 columns from the left edge. The pivot sits on that edge,
  // so the flash shrinks back toward the muzzle.
  const int columns = 15 - 3 * frame;
  for (int i = 0; i < columns; ++i) {
    // Half the height around row 5: 3 covers rows 2 to 8, 1 covers rows 4 to 6. The thick part
    // starts at column 4 and ends at column 8, 7 or 6 by frame.
    const int h = (i >= 4 && i < 9 - frame) ? 3 : 1;
    for (int row = 5 - h; row <= 5 + h; ++row) {
      if (row < 0 || row >= 11) continue;
      const int dist = std::abs(row - 5);
      px[row * 16 + i] = PixelLandscape::Hex(i < 8 && dist < h ? 0xFFF4C3 : 0xEEB05C);
    }
  }
  px[(frame == 1 ? 1 : 9) * 16 + 7] = PixelLandscape::Hex(0xD77D46);
  return px;
}

void VeduvezShooting::EnsurePool() {
  // Only the shared sprites are made here; each slot's object waits for its first emission.
  // ReleaseResources clears the flag, so the next Emit builds the sprites again.
  if (poolReady_) return;
  pixel_ = MakeSprite({Color32(255, 255, 255, 255)}, 1, 1, "pixel", {0.5f, 0.5f});
  tracer_ = CreateTracerSprite("Projectile tracer trail", false);
  {
    const Color32 b0 = PixelLandscape::Hex(0x846344), b1 = PixelLandscape::Hex(0xB48A4B),
                  t0 = PixelLandscape::Hex(0xC39955), t1 = PixelLandscape::Hex(0xF0D18B);
    casing_ = MakeSprite({b0, b1, b1, t0, t1, t1}, 3, 2, "casing", {0.5f, 0.5f});
  }
  for (int v = 0; v < 3; ++v) chunks_[v] = MakeSprite(ChunkPixels(v), 9, 8, "chunk " + std::to_string(v), {0.5f, 0.5f});
  for (int f = 0; f < 3; ++f) flashes_[f] = MakeSprite(FlashPixels(f), 16, 11, "flash " + std::to_string(f), {0, 0.5f});
  poolReady_ = true;
}

// ---------------------------------------------------------------- slots and emission

int VeduvezShooting::FindEffectSlot(int kind) {
  if (kind == BloodMarkEffect) return FindWetPatchSlot();
  int base = 0, n = 0, which = 0;
  Partition(kind, base, n, which);
  // Flat arrays: the record's own test first, the watch mark before the object.
  const Effect* records = effects_.Records();
  const uint8_t* made = effects_.MadeFlags();
  const uint8_t* marks = effects_.Marks();
  const bool drops = kind == BloodDropEffect;
  bool full = false;
  // A slot is free when it was never made, when its effect has outlived its life, or when it has
  // no watch mark and its object is inactive. A marked slot counts as busy without a look at its
  // object.
  auto free = [&](int slot) {
    if (!made[slot]) return true;
    const Effect& e = records[slot];
    return e.Age >= e.Life || (!(marks && marks[slot]) && !e.Live());
  };
  // The share of life already spent, with a floor on the divisor for a life of zero. A drop that
  // will leave a mark counts for 0.22 of that: halfway through its life it scores 0.11, not 0.5.
  auto score = [&](int slot) {
    const Effect& e = records[slot];
    const float s = e.Age / std::max(e.Life, 0.001f);
    return drops && e.LeavesMark ? s * 0.22f : s;
  };
  if (ticking_) {
    // Ages change slot by slot during a tick, so scores kept from before it no longer hold. Only
    // the beads of one splash share a search, as no ageing happens between them.
    if (splashing_ && drops) {
      const int k = splashSearch_.Pick(
          effects_.Cursor(), [&](int i) { return free(base + i); }, [&](int i) { return score(base + i); }, full);
      return k < 0 ? -1 : base + k;
    }
    return effects_.PickIn(base, n, free, score, full);
  }
  // A full partition is met on nearly every emission; its kept search answers from the scores of
  // the last whole search and the slots taken since, until an object changes or effects age.
  if (effects_.MarkChanges() != searchMarks_) ForgetSearches();
  // The search counts within the partition, so the base is added on the way in and out: index 5 of
  // the crowns is slot 109. A negative answer is passed on as -1.
  const int k = searches_[static_cast<size_t>(which)].Pick(
      effects_.Cursor(), [&](int i) { return free(base + i); }, [&](int i) { return score(base + i); }, full);
  return k < 0 ? -1 : base + k;
}

void VeduvezShooting::ForgetSearches() {
  // Needed wherever scores move without a mark being written, as ageing does. Storing the present
  // mark count lets the next searches be kept until another mark changes.
  for (auto& search : searches_) search.Invalidate();
  searchMarks_ = effects_.MarkChanges();
}

VeduvezShooting::Effect* VeduvezShooting::Emit(const std::shared_ptr<engine::Sprite>& sprite, Vec2 point, Vec2 size,
                                               Color colour, float life, int kind) {
  // Comes before the sprite is used: `sprite` is a reference, so a caller that passes a shared
  // member such as pixel_ sees it filled by this call even on the first emission.
  EnsurePool();
  const int slot = FindEffectSlot(kind);
  if (slot < 0) return nullptr;
  // Read before this emission writes any marks of its own, so that the end of the method can tell
  // those writes from earlier ones.
  const uint64_t marksBefore = effects_.MarkChanges();
  // An object destroyed from outside (a scene cleanup) is made again.
  if (const Effect* made = effects_.Find(slot); made && !made->Renderer.Get()) effects_.Forget(slot);
  Effect& e = effects_.Use(slot, [&](Effect& record, int index) {
    engine::SpriteRenderer* renderer = sprite_pool::MakeRenderer(&Owner(), "Gun effect " + std::to_string(index));
    renderer->SetSortingOrder(25000);
    // The first renderer's own material becomes the common one for every sprite that has no entry
    // in fluidMaterials_.
    if (!sharedEffectMaterial_) sharedEffectMaterial_ = renderer->SharedMaterial();
    record.Renderer.Reset(renderer);
    record.PoolSlot = index;
    effects_.Watch(index, renderer->OwnerPtr());
  });
  effects_.Take(slot);
  engine::SpriteRenderer* r = e.Renderer.Get();
  engine::SceneObject* obj = r->OwnerPtr();
  // Hidden while the slot is dressed anew; it is enabled last, once the object is placed, sized
  // and active.
  r->SetEnabled(false);
  auto material = fluidMaterials_.find(sprite.get());
  const std::shared_ptr<engine::Material>& shade =
      material != fluidMaterials_.end() ? material->second : sharedEffectMaterial_;
  // A slot mostly shows again what it showed last: a copy of each shared pointer would only move
  // its count up and down (two atomic writes each).
  if (!shade || r->SharedMaterial() != shade) r->SetSharedMaterial(shade);
  if (r->GetSprite() != sprite) r->SetSprite(sprite);
  Color shown = colour;
  // Wet patches and clouds start fully transparent. InitialTint below still records the requested
  // colour with its alpha.
  if (kind == BloodMarkEffect || kind == FluidCloudEffect) shown.a = 0;
  r->SetColor(shown);
  r->SetSortingLayer(0);
  r->SetSortingOrder(25000);
  r->SetFlipX(false);
  r->SetFlipY(false);
  placement_.SetPosition(*obj, engine::Vec3(point, 0));
  obj->SetRotation(0);
  e.Gun.Reset();
  e.Age = 0;
  e.Life = life;
  e.Kind = kind;
  e.Spin = 0;
  e.Velocity = {};
  e.SurfaceNormal = {};
  e.BloodSource.Reset();
  e.Surface.Reset();
  e.LocalPoint = {};
  e.LeavesMark = e.CanSplash = false;
  e.WetSurface.Reset();
  // Cleared together with WetSurface, since an id left behind would tie the slot to its former
  // collider. The array has entries for the 48 patch slots only, hence the test.
  if (slot < DropMarkLimit) wetSurfaceIds_[static_cast<size_t>(slot)] = 0;
  e.SurfaceArt.Reset();
  e.HadSurfaceArt = false;
  e.WetLoad = e.WetShown = e.WetIdle = e.WetProbeClock = e.WetReach = e.WetTone = e.WetGloss = e.WetRetireAge = 0;
  e.WetAxis = {};
  e.WetRuns = e.WetRetiring = false;
  // An effect born inside a tick carries that tick's number and is passed over if its slot comes
  // up later in the same pass. One born after tick 7 also carries 7 and first moves in tick 8.
  e.BornStep = effectStep_;
  e.InitialSize = size;
  e.InitialTint = colour;
  e.PuffSize = e.PuffOpacity = e.PuffProgress = 0;
  // Must follow SetSprite, because the scale is the size divided by the sprite's bounds: a 16
  // pixel flash at 40 per unit is 0.4 wide, so a width of 0.8 gives a scale of 2.
  ApplySize(e, size);
  obj->SetActive(true);
  r->SetEnabled(true);
  if (kind != BloodMarkEffect && !ticking_) {
    // This slot's own watch writes leave the kept search good: the slot is asked again next time.
    int base = 0, n = 0, which = 0;
    Partition(kind, base, n, which);
    // If the kept searches were current before this emission, only its own writes moved the count,
    // and they stay current. Otherwise the old count remains and the next search starts over.
    if (marksBefore == searchMarks_) searchMarks_ = effects_.MarkChanges();
    searches_[static_cast<size_t>(which)].Changed(slot - base);
  }
  if (splashing_ && kind == BloodDropEffect) splashSearch_.Changed(slot - DropSlotBase);
  return &e;
}

void VeduvezShooting::RetireEffect(Effect& e) {
  // The object and record stay in the pool for the next emission; an inactive object is what makes
  // Live false.
  if (engine::SceneObject* o = e.Object()) o->SetActive(false);
  e.Gun.Reset();
}

// ---------------------------------------------------------------- damage-effect budget

int VeduvezShooting::RequestDamageEffects(int count) {
  const int64_t frame = engine::Time::frameCount();
  // The first request in a new rendered frame resets the allowance, so nothing unspent carries
  // over.
  if (damageEffectFrame_ != frame) {
    damageEffectFrame_ = frame;
    damageEffectsThisFrame_ = 0;
  }
  // With 90 of the 96 spent, a request for 10 is granted 6, and the next one in that frame gets 0.
  const int remaining = DamageEffectFrameLimit - damageEffectsThisFrame_;
  if (remaining < 1) return 0;
  const int granted = std::min(count, remaining);
  damageEffectsThisFrame_ += granted;
  DamageEffectsEmitted += granted;
  return std::max(granted, 1);
}

// ---------------------------------------------------------------- tick

void VeduvezShooting::TickEffects(float dt) {
  if (shotAudio_) shotAudio_->Tick();
  if (blastVisuals_) blastVisuals_->Tick(dt);
  if (impactVisuals_) impactVisuals_->Tick(dt);
  // The sound, blast and impact ticks above do not depend on the pool's sprites, so they run even
  // before the first emission.
  if (!poolReady_) return;
  ++effectStep_;
  // Written as a negated test so that NaN becomes 0 along with negative steps. A step of 0 still
  // visits every effect but ages none.
  if (!(dt > 0)) dt = 0;
  // From here until the flag drops, FindEffectSlot leaves the kept searches alone, and Emit does
  // not update them.
  ticking_ = true;
  // The tick moves, makes and hides effect objects only: nothing above them moves until it ends.
  const VeduvezPlacement::Held held(placement_);
  CastDropRays(dt);
  auto step = [&](Effect& e) {
    if (!e.Live()) {
      effects_.Unwatch(e.PoolSlot);  // only a renderer destroyed on its own gets here still marked
      return;
    }
    if (e.BornStep == effectStep_) return;
    e.Age += dt;
    // Retiring comes before moving, so MoveEffect sees a life above 0 and an age below it. A
    // muzzle flash also ends as soon as its gun is gone, since it has no muzzle left to follow.
    if (e.Age >= e.Life || (e.Kind == MuzzleFlashEffect && !e.Gun.Live())) {
      RetireEffect(e);
      return;
    }
    MoveEffect(e, dt);
  };
  // The effects' objects lie scattered: each renderer is asked for a few slots ahead, and its
  // object once the renderer's line is near.
  const int slots = effects_.Capacity();
  for (int slot = 0; slot < slots; ++slot) {
    // These three blocks are hints to the cache and change no result. At slot 20 they ask for the
    // record of slot 36, the renderer of slot 28 and the object of slot 24.
    if (slot + AskRecordAhead < slots) {
      const Effect& far = effects_[slot + AskRecordAhead];
      __builtin_prefetch(&far);
      __builtin_prefetch(reinterpret_cast<const char*>(&far) + 51);  // the lead fields may cross a line
      far.Renderer.AskForEntry();
    }
    if (slot + AskRendererAhead < slots)
      if (const Effect* ahead = effects_.Find(slot + AskRendererAhead))
        if (const engine::SpriteRenderer* r = ahead->Renderer.Get()) __builtin_prefetch(r);
    if (slot + AskObjectAhead < slots)
      if (const Effect* ahead = effects_.Find(slot + AskObjectAhead))
        if (const engine::SpriteRenderer* r = ahead->Renderer.Get())
          if (const engine::SceneObject* o = r->OwnerPtr()) o->PrefetchPose();
    if (Effect* e = effects_.Find(slot)) step(*e);
  }
  ticking_ = false;
  // Drops taken over in the tick before their turn leave their rays unread.
  if (dropRaysCast_) std::fill(dropRays_.begin(), dropRays_.end(), kDropNotCast);
  dropRaysCast_ = false;
  ForgetSearches();  // every score moved
}

void VeduvezShooting::MoveEffect(Effect& e, float dt) {
  engine::SceneObject* obj = e.Object();
  engine::SpriteRenderer* r = e.Renderer.Get();
  // Share of life spent, below 1 here because TickEffects has already retired effects at their
  // end.
  const float t = e.Age / e.Life;
  auto move = [&] { placement_.Translate(*obj, e.Velocity * dt); };
  auto spin = [&] { obj->SetRotation(obj->Rotation() + e.Spin * dt); };
  // Cases that break go on to the common fade at the end; cases that return leave colour to their
  // own step. A new kind has to choose one of the two.
  switch (e.Kind) {
    case MuzzleFlashEffect:
      if (VeduvezEffectGun* gun = e.Gun.Live()) {
        // Each third of the life shows one frame: t = 0.5 gives floor(1.5), frame 1. The cap keeps
        // the index inside the three frames.
        if (const auto& frame = flashes_[std::min(int(std::floor(3 * t)), 2)]; r->GetSprite() != frame)
          r->SetSprite(frame);
        obj->SetPosition(engine::Vec3(gun->Muzzle(), 0));
        const Vec2 d = gun->Direction();
        obj->SetRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
      }
      break;
    case SparkEffect:
      e.Velocity += Vec2(0, -5) * dt;
      move();
      spin();
      // The null test matters: without it, a spark with no sprite would match a bead that has not
      // been made.
      if (fluidBead_ && r->GetSprite() == fluidBead_) {
        DrawFluidBead(e);
        return;
      }
      break;
    case DebrisEffect:
      // An exponential of the step makes the slowdown independent of the frame rate: about 52% of
      // the speed is left after one second however it is divided. Gravity is added after the drag.
      e.Velocity *= debrisDrag_(-0.65f * dt);
      e.Velocity += Vec2(0, -12) * dt;
      move();
      spin();
      break;
    case SmokeEffect:
    case FlameEffect: {
      move();
      // Smoke swells to about 1.9 times its size in a second, while flame shrinks to about 0.55.
      const float k = e.Kind == SmokeEffect ? smokeGrowth_(0.65f * dt) : flameGrowth_(-0.6f * dt);
      obj->SetLocalScale(obj->LocalScale() * k);
      spin();
      break;
    }
    case DriftEffect:
      move();
      e.Velocity *= driftDrag_(-1.4f * dt);
      break;
    case FoamEffect:
    case FlameSprayEffect: StepSprayPuff(e, dt); return;
    case WaterSprayEffect: StepWaterDrop(e, dt); return;
    case RocketSmokeEffect:
    case RocketFlameEffect: StepRocketEffect(e, dt); return;
    case PlasmaGlowEffect:
    case PlasmaRingEffect:
    case PlasmaTrailEffect:
    case PlasmaSparkEffect: StepPlasmaEffect(e, dt); return;
    case BloodDropEffect: StepBloodDrop(e, dt); return;
    case BloodMarkEffect: UpdateLiquidMark(e, dt); return;
    case FluidCloudEffect:
    case FluidCrownEffect: StepFluidCloud(e, dt); return;
    default: break;
  }
  Color c = r->GetColor();
  if (e.Kind == TracerEffect) {
    // White for the first 0.025 s, then toward orange as it fades. With a life of 0.12 and an age
    // of 0.0725, f is 0.5: green 0.785, blue 0.6, alpha 0.25. A life of exactly 0.025 would divide
    // by zero, so it is set apart.
    const float f = e.Life == 0.025f ? 0 : engine::mathf::Clamp01((e.Age - 0.025f) / (e.Life - 0.025f));
    c = Color(1, 1 - 0.43f * f, 1 - 0.8f * f, (1 - f) * (1 - f));
  } else if (e.Kind == DebrisEffect) {
    // Debris keeps its alpha for 72% of its life and loses it over the rest: t = 0.86 allows 0.5.
    // Taking the minimum means the fade can only lower alpha.
    c.a = std::min(c.a, 1 - engine::mathf::Clamp01((t - 0.72f) / 0.28f));
  } else {
    // A ceiling, not a factor: an effect emitted at alpha 0.5 keeps it until half its life is
    // over.
    c.a = std::min(c.a, 1 - t);
  }
  r->SetColor(c);
}

int VeduvezShooting::ActiveEffects() const {
  int n = 0;
  if (blastVisuals_) n += blastVisuals_->ActiveCount();
  if (impactVisuals_) n += impactVisuals_->ActiveCount();
  return n + effects_.Count([](const Effect& e) { return e.Live(); });
}

// ---------------------------------------------------------------- release

void VeduvezShooting::ReleaseResources() {
  wetFullKept_ = false;
  if (shotAudio_) {
    shotAudio_->Release();
    shotAudio_.reset();
  }
  if (blastVisuals_) {
    blastVisuals_->ReleaseResources();
    blastVisuals_.reset();
  }
  if (impactVisuals_) {
    impactVisuals_->ReleaseResources();
    impactVisuals_.reset();
  }
  ReleaseFluidArt();
  engine::Release(liquidSurfaceMaterial_);
  // Only the reference is dropped, because this material was borrowed from a renderer and not made
  // by the service.
  sharedEffectMaterial_.reset();
  effects_.Release([](Effect& e) {
    if (engine::SceneObject* o = e.Object()) engine::Release(o);
  });
  poolReady_ = false;
  ForgetSearches();
  effectStep_ = 0;
  bloodSequence_ = 0;
  // No frame count is expected to be -1, so the next request starts with a full allowance.
  damageEffectFrame_ = -1;
  damageEffectsThisFrame_ = 0;
  // Together with the two arrays below, these are the sprites ReleaseFluidArt does not cover. A
  // new shared sprite must join one of the two places, or its texture outlives the release.
  for (auto* s : {&pixel_, &casing_, &tracer_, &sprayPuff_, &waterDrop_, &rocketFlame_, &plasmaOrb_, &plasmaRing_,
                  &plasmaTrail_, &explosiveFlash_})
    ReleaseSprite(*s);
  for (auto& s : flashes_) ReleaseSprite(s);
  for (auto& s : chunks_) ReleaseSprite(s);
}

// ---------------------------------------------------------------- blast visuals

void VeduvezShooting::PreparePressureBurst() {
  // Made on demand, and again after ReleaseResources has reset the pointer, so each of the three
  // entry points checks for itself. Once it exists, TickEffects steps it and ActiveEffects counts
  // its particles.
  if (!blastVisuals_) blastVisuals_ = std::make_unique<VeduvezBlastVisuals>(&Owner());
  blastVisuals_->Prepare();
}

void VeduvezShooting::ShowPressureBurst(Vec2 center, float radius) {
  if (!blastVisuals_) blastVisuals_ = std::make_unique<VeduvezBlastVisuals>(&Owner());
  blastVisuals_->Burst(center, radius);
}

void VeduvezShooting::ShowNuclearBurst(Vec2 center, float radius) {
  if (!blastVisuals_) blastVisuals_ = std::make_unique<VeduvezBlastVisuals>(&Owner());
  blastVisuals_->NuclearBurst(center, radius);
}
