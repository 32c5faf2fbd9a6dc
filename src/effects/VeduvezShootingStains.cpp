// Fluid on surfaces: who may receive a wet patch, deposits and merging, soaks
// of sprays and hard contacts, splats, and the patch step that spreads, dries,
// fades and retires a patch while it follows its surface.
#include <algorithm>
#include <array>
#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using namespace effect_math;
using engine::mathf::Clamp01;

namespace {

const VeduvezPart* PartOf(const engine::Collider& c) { return c.Owner().GetComponentInParent<VeduvezPart>(true); }
uint32_t RecipientKey(const engine::Collider& c) {
  const VeduvezPart* part = PartOf(c);
  return part ? part->InstanceId() : c.InstanceId();
}

}  // namespace

bool VeduvezShooting::CanReceiveWetPatch(const engine::Collider* k, const VeduvezBody* b) {
  if (!k || k->IsDestroying() || !k->IsActiveAndEnabled() || k->IsTrigger()) return false;
  if (!b) return true;
  const VeduvezPart* part = PartOf(*k);
  if (part && part->Owner.Get() == b) return false;
  return !k->Owner().IsChildOf(b->OwnerPtr());
}

int VeduvezShooting::FindWetPatchSlot() {
  // A full set of watched patches with one retiring stays so until one of their marks is written:
  // a patch made, switched or destroyed writes its own; a patch ages only in the tick, which
  // switches it off (its mark written, the object being active) the moment its age reaches its
  // life; a merge only lengthens a life; and only a new patch clears its retiring.
  const uint64_t changes = effects_.MarkChangesBelow();
  if (wetFullKept_ && changes == wetFullChanges_) return -1;
  wetFullKept_ = false;
  // One pass: the idlest mark is only wanted once every slot has proved busy.
  bool retiring = false, watched = true;
  Effect* idlest = nullptr;
  // A slot's watch mark, when set, says its object is active: Live need not be asked.
  const uint8_t* marks = effects_.Marks();
  for (int slot = 0; slot < DropMarkLimit; ++slot) {
    Effect* e = effects_.Find(slot);
    if (!e || e->Age >= e->Life || (!(marks && marks[slot]) && !e->Live())) return slot;
    if (!(marks && marks[slot])) watched = false;
    if (e->WetRetiring) retiring = true;
    if (!idlest || e->WetIdle > idlest->WetIdle) idlest = e;
  }
  if (!retiring && idlest) {
    idlest->WetRetiring = true;
    idlest->WetRetireAge = 0;
    retiring = true;
  }
  if (retiring && watched) {
    wetFullKept_ = true;
    wetFullChanges_ = changes;
  }
  return -1;
}

void VeduvezShooting::DepositWetPatch(engine::Collider* K, Vec2 P, Vec2 N, Color C, float a) {
  if (!CanReceiveWetPatch(K, nullptr) || !P.IsFinite() || !N.IsFinite() || !std::isfinite(a) || a <= 0) return;
  RefreshFluidBudget();
  if (fluid_.WetDeposits >= DepositLimit) return;
  ++fluid_.WetDeposits;
  EnsurePool();
  PrepareFluidArt();
  Vec2 n = N.Normalized();
  if (n.SqrLength() <= 0.00001f) n = {0, 1};
  const bool run = std::fabs(n.x) > 0.52f;
  const Vec2 Pin = P - 0.024f * n;
  const uint32_t surfaceId = K->InstanceId();
  for (int slot = 0; slot < DropMarkLimit; ++slot) {
    // A patch on another collider is passed over by its collider's id before its record is read.
    if (wetSurfaceIds_[static_cast<size_t>(slot)] != surfaceId) continue;
    Effect* e = effects_.Find(slot);
    // The record's own fields before its objects' lookups: most marks lie on other surfaces.
    if (!e || e->Kind != BloodMarkEffect || e->Age >= e->Life || e->WetRetiring || e->WetRuns != run) continue;
    if (e->WetSurface.Get() != K || !e->Live()) continue;
    engine::SceneObject* surface = e->Surface.Get();
    if (!surface) continue;
    const Vec2 normal = surface->TransformDirection(e->SurfaceNormal).Normalized();
    if (Vec2::Dot(normal, n) < 0.78f) continue;
    const Vec2 centre = surface->TransformPoint(e->LocalPoint.xy());
    if (Vec2::Distance(centre, Pin) > std::min(0.3f * e->InitialSize.x + 0.16f, 0.54f)) continue;
    e->WetLoad = std::min(e->WetLoad + a, WetCapacity);
    e->InitialTint = e->InitialTint + (C - e->InitialTint) * Clamp01(a / e->WetLoad);
    e->WetIdle = 0;
    e->Life = e->Age + WetLifetime;
    return;
  }
  const auto& variants = run ? fluidRunoffVariants_ : fluidStainVariants_;
  const int variant = std::min(3, int(std::floor(4 * FluidNoise())));
  const auto& sprite = variants[variant];
  if (!sprite) return;
  Effect* e = Emit(sprite, Pin, {0.12f, 0.12f}, C, WetLifetime, BloodMarkEffect);
  if (!e) return;
  engine::SceneObject& surface = K->Owner();
  e->Surface.Reset(&surface);
  e->WetSurface.Reset(K);
  if (e->PoolSlot >= 0 && e->PoolSlot < DropMarkLimit) wetSurfaceIds_[static_cast<size_t>(e->PoolSlot)] = surfaceId;
  engine::SpriteRenderer* art = nullptr;
  if (const VeduvezPart* part = PartOf(*K)) art = part->Renderer.Get();
  if (!art) art = surface.GetComponent<engine::SpriteRenderer>();
  e->SurfaceArt.Reset(art);
  e->HadSurfaceArt = art != nullptr;
  e->LocalPoint = engine::Vec3(surface.InverseTransformPoint(Pin), 0);
  e->SurfaceNormal = surface.InverseTransformDirection(n);
  e->WetRuns = run;
  e->WetLoad = std::min(a, WetCapacity);
  e->WetTone = FluidNoise();
  e->WetGloss = 1;
  Vec2 axis = run ? (Vec2(0, -1) - n * Vec2::Dot(Vec2(0, -1), n)).Normalized() : Vec2(n.y, -n.x);
  e->WetAxis = surface.InverseTransformDirection(axis);
  e->WetCropped = false;
  // Without the shader that masks a patch to its surface's picture, the plain sprite
  // is fitted to the surface instead: its inner half only, within the surface's reach.
  if (!engine::Shader::IsSupported("VeduvezLiquidSurface")) {
    FitWetPatch(*e, Pin, n, axis);
    if (e->WetCropped) {
      // A run's sprite turns a quarter: its +x then points out of the surface or into it.
      const bool outward = Vec2::Dot(Vec2(-axis.y, axis.x), n) > 0;
      const auto& half = !run ? fluidStainHalves_[variant]
                         : outward ? fluidRunoffLefts_[variant] : fluidRunoffRights_[variant];
      if (half) e->Renderer.Get()->SetSprite(half);
      else e->WetCropped = false;
    }
  }
  UpdateLiquidMark(*e, 0);
}

void VeduvezShooting::FitWetPatch(Effect& M, Vec2 P, Vec2 n, Vec2 x) {
  engine::Collider* K = M.WetSurface.Get();
  if (!K || !x.IsFinite() || x.SqrLength() < 0.5f || !K->OverlapPoint(P)) return;  // cannot tell: drawn whole
  // The last point still inside along a direction, to half a step.
  const auto reach = [&](Vec2 dir, float step, int steps) {
    for (int i = 1; i <= steps; ++i)
      if (!K->OverlapPoint(P + dir * (step * float(i)))) return step * (float(i) - 0.5f);
    return step * float(steps);
  };
  M.WetFitDepth = 0.024f + reach(-n, 0.04f, 25);
  // Along the surface: both ways for a stain, uphill only for a run (downhill is its probed reach).
  M.WetFitBack = reach(-x, 0.06f, 24);
  M.WetFitAhead = M.WetRuns ? 0 : reach(x, 0.06f, 24);
  M.WetCropped = true;
}

void VeduvezShooting::ShowDropMark(const engine::RaycastHit& hit, Color juice, float amount) {
  DepositWetPatch(hit.collider, hit.point, hit.normal, juice, amount);
}

void VeduvezShooting::ShowSplat(Vec2 P, Vec2 N, Color J, VeduvezBody* B) {
  EnsurePool();
  if (!P.IsFinite() || !N.IsFinite()) return;
  Vec2 d = N.Normalized();
  if (N.SqrLength() <= 0.00001f) d = {0, -1};
  engine::RaycastHit hit;
  if (!TraceLiquidSurface(P, 0.7f * d, B, hit) && !TraceLiquidSurface(P, {0, -0.7f}, B, hit)) return;
  ShowDropMark(hit, J, 0.7f);
}

void VeduvezShooting::SoakNearbySurfaces(Vec2 P, Color C, const VeduvezBody* B, float f) {
  if (!P.IsFinite() || !std::isfinite(f)) return;
  RefreshFluidBudget();
  if (fluid_.WetQueries >= SoakQueryLimit || fluid_.WetDeposits >= DepositLimit) return;
  ++fluid_.WetQueries;
  const float r = 0.43f + 0.51f * Clamp01(f);
  const int count = engine::Physics::OverlapCircle(P, r, filter_, wetCandidates_);
  const float A = 0.46f + 1.25f * f;
  // Who may receive a patch, its key and its nearest point, read once: the deposits below
  // change no collider, so each of the three choices sees the same answers.
  struct Candidate {
    engine::Collider* collider;
    uint32_t key;
    Vec2 closest;
    float distance;
  };
  std::array<Candidate, 32> candidates;
  int receivers = 0;
  for (int i = 0; i < count && receivers < int(candidates.size()); ++i) {
    engine::Collider* c = wetCandidates_[i];
    if (!CanReceiveWetPatch(c, B)) continue;
    const Vec2 closest = c->ClosestPoint(P);
    candidates[size_t(receivers++)] = {c, RecipientKey(*c), closest, Vec2::Distance(closest, P)};
  }
  int used = 0;
  for (int j = 0; j < 3; ++j) {
    const Candidate* chosen = nullptr;
    for (int i = 0; i < receivers; ++i) {
      const Candidate& c = candidates[size_t(i)];
      bool seen = false;
      for (int k = 0; k < used; ++k) seen = seen || wetRecipients_[k] == c.key;
      if (seen) continue;
      if (!chosen || c.distance < chosen->distance) chosen = &c;
    }
    if (!chosen) break;
    engine::Collider* best = chosen->collider;
    const float bestDistance = chosen->distance;
    wetRecipients_[used++] = chosen->key;
    const Vec2 Q = chosen->closest;
    const Vec2 v = Q - P;
    Vec2 m;
    if (v.SqrLength() > 0.00001f) m = -v / v.Length();
    else m = (P - best->Bounds().center()).Normalized();
    if (m.SqrLength() < 0.00001f) m = {0, 1};
    Vec2 point = Q, normal = m;
    if (v.SqrLength() > 0.00001f) {
      engine::RaycastHit hit;
      if (!TraceLiquidSurface(P, v - 0.035f * m, B, hit) || hit.collider != best) continue;
      point = hit.point;
      normal = hit.normal;
    }
    const float t = bestDistance / r;
    DepositWetPatch(best, point, normal, C, A * (0.45f + 0.55f * (1 - std::min(t, 1.0f))));
  }
  for (int i = 0; i < count; ++i) wetCandidates_[i] = nullptr;
}

void VeduvezShooting::ShowContactSoak(engine::Collider* K, VeduvezPart* S, Vec2 P, Vec2 N, Color C, float f) {
  if (!S || !CanReceiveWetPatch(K, S->Owner.Get()) || !P.IsFinite() || !N.IsFinite() || !std::isfinite(f)) return;
  const float s = FluidSupply(S);
  if (s <= 0.001f) return;
  DepositWetPatch(K, K->ClosestPoint(P), N, C, s * (0.62f + 1.48f * Clamp01(f / 83)));
}

void VeduvezShooting::UpdateLiquidMark(Effect& M, float dt) {
  engine::SceneObject* obj = M.Object();
  engine::SceneObject* surface = M.Surface.Get();
  engine::Collider* wet = M.WetSurface.Get();
  engine::SpriteRenderer* art = M.SurfaceArt.Get();
  if (!surface || !wet || !wet->IsActiveAndEnabled() || (M.HadSurfaceArt && !art) ||
      (art && (!art->IsActiveAndEnabled() || !art->GetSprite()))) {
    obj->SetActive(false);
    return;
  }
  M.WetIdle += dt;
  if (M.WetRetiring) {
    M.WetRetireAge += dt;
    if (M.WetRetireAge >= WetRetireDuration) {
      obj->SetActive(false);
      return;
    }
  }
  M.WetShown += (M.WetLoad - M.WetShown) * Clamp01(1 - wetFill_(-5.8f * dt));
  const float gloss = 1 - SS((M.WetIdle - 9) / 25);
  M.WetGloss += (gloss - M.WetGloss) * Clamp01(1 - wetShine_(-3.6f * dt));
  const float w = std::sqrt(Clamp01(M.WetShown / WetCapacity));
  float width, length;
  if (M.WetRuns) {
    width = 0.27f + 0.49f * w;
    length = 0.32f + 1.55f * w * (1 - std::exp(-1.35f * M.Age));
  } else {
    width = 0.42f + 2.45f * w;
    length = 0.23f + 0.76f * w;
  }
  Vec2 centre = surface->TransformPoint(M.LocalPoint.xy());
  // The axis and the normal turn with the surface: one sine and cosine for both.
  const Turn turn(surface->Rotation());
  const Vec2 x = turn.Apply(M.WetAxis).Normalized();
  if (M.WetRuns) {
    M.WetProbeClock -= dt;
    if (M.WetProbeClock <= 0) {
      M.WetProbeClock = 0.14f;
      M.WetReach = 1.9f;
      for (int i = 0; i < 20; ++i)
        if (!wet->OverlapPoint(centre + x * (1.254f * (i + 1) / 20))) {
          M.WetReach = std::max(1.254f * i / 13.2f, 0.16f);
          break;
        }
    }
    length = std::min(length, M.WetReach);
    centre += x * 0.24f * length;
  }
  M.InitialSize = {width, length};
  Vec2 drawn(width, length);
  if (M.WetCropped) {
    // The half sprite's cut edge lies on the surface line; it reaches no farther into
    // the surface, nor along it, than the surface does.
    const Vec2 n = turn.Apply(M.SurfaceNormal).Normalized();
    centre += 0.024f * n;
    if (M.WetRuns) {
      // Nor past the top of its face: the uphill end stops where the surface does.
      const float up = std::min(0.26f * length, M.WetFitBack), down = 0.74f * length;
      centre += x * (0.5f * (down - up) - 0.24f * length);
      drawn = {std::max(std::min(0.5f * width, M.WetFitDepth), 0.04f), std::max(up + down, 0.04f)};
    } else {
      const float back = std::max(-0.5f * width, -M.WetFitBack), ahead = std::min(0.5f * width, M.WetFitAhead);
      centre += x * (0.5f * (back + ahead));
      drawn = {std::max(ahead - back, 0.06f), std::max(std::min(0.5f * length, M.WetFitDepth), 0.04f)};
    }
  }
  placement_.SetPosition(*obj, engine::Vec3(centre, -0.0005f * (M.PoolSlot + 1)));
  obj->SetRotation(AngleOf(x) + (M.WetRuns ? 90 : 0));
  ApplySize(M, drawn);
  // Colour and alpha approach their targets.
  engine::SpriteRenderer* r = M.Renderer.Get();
  const float k = Clamp01(1 - wetTint_(-11 * dt));
  const float tau = Clamp01(M.WetTone), gamma = Clamp01(M.WetGloss);
  const float X = (0.81f + 0.32f * gamma) * (0.94f + 0.13f * tau);
  const Color target(M.InitialTint.r * (0.84f + 0.33f * tau) * X, M.InitialTint.g * X,
                     M.InitialTint.b * (1.13f - 0.3f * tau) * X, 0);
  Color c = r->GetColor();
  c.r += (target.r - c.r) * k;
  c.g += (target.g - c.g) * k;
  c.b += (target.b - c.b) * k;
  if (M.WetRetiring) {
    c.a = c.a * (1 - SS(M.WetRetireAge / WetRetireDuration)) /
          std::max(1 - SS((M.WetRetireAge - dt) / WetRetireDuration), 0.00001f);
  } else {
    const float alpha = (0.84f + 0.15f * std::min(w, 1.0f)) * SS(M.Age / 0.12f) * (1 - SS((M.WetIdle - 47) / 17)) *
                        M.InitialTint.a;
    c.a += (alpha - c.a) * k;
  }
  if (M.Age == 0) c.a = 0;
  r->SetColor(c);
  // Draw just above the surface.
  int layer = 0, order = 1;
  if (engine::SortingGroup* group = M.SurfaceGroup.Find(*surface)) {
    layer = group->SortingLayer();
    order = group->SortingOrder();
  } else if (art) {
    layer = art->SortingLayer();
    order = art->SortingOrder();
  }
  r->SetSortingLayer(layer);
  r->SetSortingOrder(std::min(order + 1, 32767));
  ApplyLiquidSurfaceMask(M, art);
}

void VeduvezShooting::ApplyLiquidSurfaceMask(Effect& M, engine::SpriteRenderer* R) {
  // No renderer offers the liquid-surface shader, so a patch with a picture or a box to be
  // masked by is its plain tinted sprite as it stands; one with neither has its material put back.
  if (R && R->GetSprite() && R->DrawMode() == engine::SpriteDrawMode::Simple) return;
  const auto* box = dynamic_cast<const engine::BoxCollider*>(M.WetSurface.Get());
  if (box && box->Size().x > 0 && box->Size().y > 0) return;
  engine::SpriteRenderer* patch = M.Renderer.Get();
  auto m = fluidMaterials_.find(patch->GetSprite().get());
  patch->SetSharedMaterial(m != fluidMaterials_.end() ? m->second : sharedEffectMaterial_);
}
