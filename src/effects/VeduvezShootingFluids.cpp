// Body fluid in the air: the fluid sprites, injury sprays, wound leaks and
// dribbles, drop flight, splashes, clouds and crowns, the per-frame budgets and
// the liquid ray test.
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <string>
#include <utility>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezDamageArt.h"
#include "body/VeduvezOpenWound.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezPartHealth.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/PerlinNoise.h"
#include "engine/render/Release.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Color32;
using engine::Vec2;
using namespace effect_math;
using engine::mathf::Clamp01;

namespace {

constexpr float TwoPi = 6.28318530717958647692f;
float N(uint32_t s) { return VeduvezDamageArt::Noise(s); }
int RoundEven(float v) { return engine::mathf::RoundToInt(v); }

}  // namespace

// ---------------------------------------------------------------- fluid sprites

std::shared_ptr<engine::Sprite> VeduvezShooting::MakeFluidSprite(const std::string& label, int shape, int v) {
  // PrepareFluidArt passes 0 for the bead, 1 for haze, 2 for the splash, 3 for stains and 4 for
  // runoff; any other number would be painted as runoff. v varies the outline and noise of shapes
  // 1, 3 and 4, while shapes 0 and 2 come out the same for any v.
  const int S = (shape == 0 || shape == 2) ? 40 : shape == 1 ? 96 : 64;
  std::vector<Color32> px(size_t(S) * S);
  const float fv = float(v);
  for (int r = 0; r < S; ++r)
    for (int c = 0; c < S; ++c) {
      // Pixel centres are mapped to -1..1 on both axes, so the painting does not depend on S. With
      // S = 40, column 0 gives x = -0.975 and column 39 gives 0.975.
      const float x = 2 * (c + 0.5f) / S - 1, y = 2 * (r + 0.5f) / S - 1;
      const float rho = std::sqrt(x * x + y * y), a = std::atan2(y, x);
      // Shapes 1, 3 and 4 force this three-pixel frame to full transparency, so clamped bilinear
      // sampling has no coloured edge to smear.
      const bool border = c < 3 || r < 3 || c >= S - 3 || r >= S - 3;
      float outline;
      if (shape == 0) outline = 0.86f;
      else if (shape == 1) outline = 0.75f + 0.09f * std::sin(5 * a);
      else outline = 0.57f + 0.12f * std::sin(7 * a + 0.8f) + 0.16f * std::pow(std::cos(4 * a), 6.0f);
      // Zero out to 82% of the outline radius and 1 from the outline onward. For the bead, with
      // outline 0.86, the edge starts to fade at rho 0.705 and is gone at 0.86.
      const float e = Clamp01((rho / outline - 0.82f) / 0.18f);
      float alpha = 0, g = 0;
      Color col(1, 1, 1, 1);
      if (shape == 0 || shape == 2) {
        alpha = 1 - SS(e);
        const float hl = Clamp01(1 - Vec2::Distance({x, y}, {-0.2f, 0.29f}) / 0.43f);
        // Grey stays between 0.62 and 1 and carries only the shading; the hue comes from the tint
        // each effect is emitted with.
        const float grey = 0.62f + 0.38f * Clamp01(hl + 0.3f + 0.28f * y);
        col = Color(grey, grey, grey, 1);
      } else if (shape == 1) {
        float G = 0.54f * std::exp(-4.8f * rho * rho);
        for (int k = 0; k < 5; ++k) {
          // Each variant and lobe has its own seed, so a variant is painted the same way each
          // time. The smallest seed is 84, so the s - 13 below cannot wrap under zero.
          const uint32_t s = 139u * uint32_t(v) + 84u + 37u * uint32_t(k);
          const float ang = 0.83f * fv + 2.4f * k;
          const Vec2 centre = Vec2(std::cos(ang), std::sin(ang)) * (0.19f + 0.2f * N(s - 13));
          const float sk = 0.26f + 0.16f * N(s);
          G += 0.23f * std::exp(-(Vec2(x, y) - centre).SqrLength() / (sk * sk));
        }
        const float F = 0.7f + 0.24f * engine::PerlinNoise(2.1f * x + 12.6f + 4.1f * fv, 2.1f * y + 5.3f) +
                        0.06f * engine::PerlinNoise(4.3f * x + 7.2f, 4.3f * y + 3.6f * fv);
        // The noise breaks up the summed lobes, and the radial factor fades the haze out between
        // rho 0.48 and 0.90, ahead of the sprite's edge.
        alpha = border ? 0 : Clamp01(G * F) * (1 - SS((rho - 0.48f) / 0.42f));
      } else {
        if (shape == 3) {
          const float sigma =
              rho / (0.72f + 0.061f * std::sin(3 * a + 0.6f + 1.7f * fv) + 0.042f * std::cos(5 * a + 2.3f * fv));
          alpha = 1 - SS((sigma - 0.58f) / 0.42f);
          g = 1 - SS(sigma);
        } else {
          // Shape 4 is a wide pool (p1) around y = 0.48, a small drop (p2) around y = -0.65 and a
          // swaying stream between them. o moves the stream's middle line sideways, and h is its
          // half width, growing from 0.18 at y = -1 to 0.30 at y = 1.
          const float o = 0.047f * std::sin(6.1f * y + 1.9f * fv);
          const float h = 0.18f + 0.12f * Clamp01((1 + y) / 2);
          const float q = std::fabs(x - o) / h;
          const float p1 = std::sqrt((x / 0.72f) * (x / 0.72f) + ((y - 0.48f) / 0.32f) * ((y - 0.48f) / 0.32f));
          const float p2 =
              std::sqrt(((x - 0.035f) / 0.3f) * ((x - 0.035f) / 0.3f) + ((y + 0.65f) / 0.19f) * ((y + 0.65f) / 0.19f));
          const float m = std::min(p1, p2);
          const float blob = 1 - SS((m - 0.65f) / 0.35f);
          // Limits the stream in y: it fades in from -0.82 to -0.58 and out from 0.42 to 0.67, so
          // both ends lie under the two blobs and no cut edge shows.
          const float envelope = SS((y + 0.82f) / 0.24f) * (1 - SS((y - 0.42f) / 0.25f));
          const float stream = envelope * (1 - SS((q - 0.6f) / 0.4f));
          alpha = std::max(blob, stream);
          g = Clamp01(1 - std::min(m, q));
        }
        const float Q1 = engine::PerlinNoise(2.4f * x + 17.3f + 5.7f * fv, 2.4f * y + 9.1f + 3.2f * fv);
        const float Q2 = engine::PerlinNoise(7.3f * x + 4.8f + 2.6f * fv, 7.3f * y + 21.7f);
        // d acts as thickness, high in the middle of the shape and where the noise is high. It
        // darkens the colour, with base falling from 0.98 to 0.43, and raises the opacity from 79%
        // to 100% of the outline's alpha.
        const float d = Clamp01(0.57f * g + 0.54f * Q1 + 0.12f * Q2);
        const float k = Clamp01(Q1);
        const float base = 0.98f - 0.55f * d;
        // Red and blue move in opposite ways with the coarse noise: at k = 0 they are 0.86 and
        // 1.07 times base, at k = 1 they are 1.08 and 0.84 times. This gives patches of slightly
        // different hue under one tint.
        col = Color(base * (0.86f + 0.22f * k), base, base * (1.07f - 0.23f * k), 1);
        alpha = border ? 0 : alpha * (0.79f + 0.21f * d);
      }
      col.a = alpha;
      px[size_t(r) * S + c] = engine::ToColor32(col);
    }
  auto sprite = failFluidArt_ ? nullptr : MakeSprite(px, S, S, label, {0.5f, 0.5f});
  // The throw ends the current pass of PrepareFluidArt, which catches it. failFluidArt_ forces
  // this path without painting being at fault.
  if (!sprite) throw std::runtime_error("fluid sprite " + label);
  sprite->GetTexture()->SetFilter(engine::FilterMode::Bilinear);
  sprite->GetTexture()->SetWrap(engine::WrapMode::Clamp);
  // Replaces the sprite's mesh with a 32-sided disc in pixel units, so the transparent corners of
  // the square are not drawn. Vertex 0 is the centre and 1 to 32 are the rim, half a pixel inside
  // the texture: radius 19.5 for S = 40.
  std::vector<Vec2> vertices{{S / 2.0f, S / 2.0f}};
  std::vector<uint16_t> triangles;
  for (int k = 0; k < 32; ++k) {
    const float ang = TwoPi * k / 32;
    vertices.push_back({S / 2.0f + (S / 2.0f - 0.5f) * std::cos(ang), S / 2.0f + (S / 2.0f - 0.5f) * std::sin(ang)});
    // The modulo closes the fan: the last triangle, k = 31, joins rim vertex 32 back to vertex 1.
    triangles.insert(triangles.end(), {0, uint16_t(k + 1), uint16_t((k + 1) % 32 + 1)});
  }
  sprite->OverrideGeometry(vertices, triangles);
  // Keyed by the raw sprite pointer, which the map does not keep alive. ReleaseFluidArt therefore
  // empties the map before it releases the sprites. Without shader support the sprite has no entry
  // here.
  if (engine::Shader::IsSupported("VeduvezLiquidParticle"))
    fluidMaterials_[sprite.get()] = engine::Material::Create(label + " material");
  return sprite;
}

void VeduvezShooting::PrepareFluidArt() {
  // A fault while painting leaves that sprite out (fluids then skip it) instead of
  // reaching the caller, which may be the vitals' physics step.
  try {
    // Each sprite is made only if it is still missing, so the calls at the start of each emitting
    // method cost a few null tests once the art exists. After a throw the rest of the list is
    // skipped, and the next call begins again at the first missing sprite.
    if (!fluidBead_) fluidBead_ = MakeFluidSprite("Liquid bead", 0, 0);
    // Slot 0 of the variants and the single pointer are one shared sprite. The same holds for
    // stain and runoff below, and ReleaseFluidArt relies on it.
    if (!fluidCloud_) fluidCloudVariants_[0] = fluidCloud_ = MakeFluidSprite("Liquid haze", 1, 0);
    for (int i = 1; i < 4; ++i)
      if (!fluidCloudVariants_[i]) fluidCloudVariants_[i] = MakeFluidSprite("Liquid haze " + std::to_string(i), 1, i);
    if (!fluidSplash_) fluidSplash_ = MakeFluidSprite("Liquid splash", 2, 0);
    if (!fluidStain_) fluidStainVariants_[0] = fluidStain_ = MakeFluidSprite("Liquid stain", 3, 0);
    if (!fluidRunoff_) fluidRunoffVariants_[0] = fluidRunoff_ = MakeFluidSprite("Liquid runoff", 4, 0);
    for (int i = 1; i < 4; ++i) {
      if (!fluidStainVariants_[i]) fluidStainVariants_[i] = MakeFluidSprite("Liquid stain " + std::to_string(i), 3, i);
      if (!fluidRunoffVariants_[i])
        fluidRunoffVariants_[i] = MakeFluidSprite("Liquid runoff " + std::to_string(i), 4, i);
    }
    // Halves on the same textures for patches drawn as plain sprites.
    for (int i = 0; i < 4; ++i) {
      auto half = [](const std::shared_ptr<engine::Sprite>& whole, bool lower, bool left, const char* name) {
        std::shared_ptr<engine::Sprite> out;
        if (!whole) return out;
        const engine::Rect r = whole->TextureRect();
        const engine::Rect part = lower ? engine::Rect{r.x, r.y, r.width, r.height / 2}
                                        : engine::Rect{left ? r.x : r.x + r.width / 2, r.y, r.width / 2, r.height};
        // Each pivot lies on the cut edge, which is the middle of the whole sprite: the lower half
        // pivots at its top centre, the left half at its right edge, the right half at its left
        // edge. A half placed at the whole sprite's position therefore covers just its own part of
        // it.
        const engine::Vec2 pivot = lower ? engine::Vec2(0.5f, 1) : engine::Vec2(left ? 1.0f : 0.0f, 0.5f);
        return engine::Sprite::Create(whole->GetTexture(), part, pivot, whole->PixelsPerUnit(),
                                      whole->Name() + " " + name);
      };
      if (!fluidStainHalves_[i]) fluidStainHalves_[i] = half(fluidStainVariants_[i], true, false, "inner");
      if (!fluidRunoffLefts_[i]) fluidRunoffLefts_[i] = half(fluidRunoffVariants_[i], false, true, "left");
      if (!fluidRunoffRights_[i]) fluidRunoffRights_[i] = half(fluidRunoffVariants_[i], false, false, "right");
    }
  } catch (const std::exception&) {
  }
}

void VeduvezShooting::ReleaseFluidArt() {
  for (auto& [sprite, material] : fluidMaterials_) {
    std::shared_ptr<engine::Material> m = material;
    engine::Release(m);
  }
  fluidMaterials_.clear();
  for (auto* s : {&fluidBead_, &fluidCloud_, &fluidSplash_, &fluidStain_, &fluidRunoff_}) ReleaseSprite(*s);
  // The halves share their textures with the whole sprites released below.
  for (auto* halves : {&fluidStainHalves_, &fluidRunoffLefts_, &fluidRunoffRights_})
    for (auto& h : *halves) engine::Release(h);
  for (auto* variants : {&fluidCloudVariants_, &fluidStainVariants_, &fluidRunoffVariants_}) {
    (*variants)[0].reset();
    // Slot 0 was only a second reference to a sprite already released through its own pointer, so
    // it is merely dropped. Slots 1 to 3 have no other member holding them and are released here.
    for (int i = 1; i < 4; ++i) ReleaseSprite((*variants)[i]);
  }
  fluid_ = FluidBudget{};
}

// ---------------------------------------------------------------- noise, budgets, supply

float VeduvezShooting::FluidNoise() {
  // One counter feeds all fluid effects, so each reading differs in seed from the last and the
  // order of the calls decides the look. Adding or removing a call shifts the values of everything
  // emitted afterwards.
  ++bloodSequence_;
  return VeduvezDamageArt::Noise(bloodSequence_ * 3253u);
}

void VeduvezShooting::RefreshFluidBudget() {
  const int64_t frame = engine::Time::frameCount();
  // The budget is reset lazily, by the first fluid call of a new frame. Code that reads or spends
  // Spent, Leaks or Contacts must call this first, or it would work with the counts of an earlier
  // frame.
  if (fluid_.Frame == frame) return;
  fluid_ = FluidBudget{};
  fluid_.Frame = frame;
}

float VeduvezShooting::FluidSupply(const VeduvezPart* piece) {
  // A missing piece, an owner without vitals or an index outside the vitals' parts counts as full
  // supply, so fluid can still be shown for sources that keep no blood count.
  if (!piece) return 1;
  const VeduvezBody* owner = piece->Owner.Get();
  const VeduvezCharacterVitals* vitals = owner ? owner->Vitals() : nullptr;
  const int index = piece->CharacterPartIndex;
  if (!vitals || index < 0) return 1;
  if (index >= vitals->PartCount()) return 1;
  const VeduvezPartHealth& health = vitals->State(index);
  // Zero supply makes ShowInjurySpray and ShowWoundLeak return false before they spend any budget.
  if (health.Equipment() || health.Vanished) return 0;
  // The square root keeps the flow strong until little is left: with a blood ratio of 0.25 the
  // supply is still 0.5, before the frost factor lowers it.
  return std::sqrt(health.BloodRatio()) * (1 - SS(health.FrostRemaining / 0.85f));
}

namespace {

uint32_t PieceOwnerId(const engine::Collider& c) {
  const VeduvezPart* part = c.Owner().GetComponentInParent<VeduvezPart>(true);
  const VeduvezBody* owner = part ? part->Owner.Get() : nullptr;
  // 0 stands for a collider that belongs to no body. DropLanding compares this with the source's
  // id, so scenery counts as a surface as long as no body has the id 0.
  return owner ? owner->InstanceId() : 0;
}

}  // namespace

void VeduvezShooting::PieceOwners::Begin() {
  // Raising the batch number empties the table without touching it, since Of treats an entry from
  // another batch as free. When the counter wraps to 0, old stamps could match again, so the table
  // is really cleared once and counting restarts at 1.
  Used = 0;
  if (++Batch == 0) {
    std::fill(Table.begin(), Table.end(), Entry{});
    Batch = 1;
  }
}

uint32_t VeduvezShooting::PieceOwners::Of(const engine::Collider& c) {
  const uint32_t id = c.InstanceId();
  // The mask works as a modulo only while the table's length is a power of two.
  const size_t mask = Table.size() - 1;
  // The multiplication scatters neighbouring ids, and the shift keeps the top ten bits as the
  // start slot. A clash moves on to the next slot and wraps at the end.
  for (size_t i = (id * 2654435761u) >> 22 & mask;; i = (i + 1) & mask) {
    Entry& e = Table[i];
    if (e.Batch != Batch) {
      // An entry of another batch ends the search: this collider has not been stored in this
      // batch. Once the table is half full the owner is still worked out and returned, just not
      // remembered.
      const uint32_t owner = PieceOwnerId(c);
      // Kept at most half full, so a search always meets an empty entry soon.
      if (2 * Used < Table.size()) {
        e = {id, owner, Batch};
        ++Used;
      }
      return owner;
    }
    if (e.Collider == id) return e.Owner;
  }
}

bool VeduvezShooting::DropLanding::operator()(const engine::Collider& c) const {
  if (c.IsTrigger()) return false;
  // With no source to spare, any collider that is not a trigger can take the drop.
  if (!Ignored) return true;
  // The walk up the object tree first: it turns the source's own pieces away without a cast.
  if (IgnoredRoot && c.Owner().IsChildOf(IgnoredRoot)) return false;
  // With Owners set, the walk to a collider's body is done once per batch and then read back.
  // TraceLiquidSurface leaves Owners null and pays for the walk each time.
  if (Owners) return Owners->Of(c) != Ignored->InstanceId();
  return PieceOwnerId(c) != Ignored->InstanceId();
}

namespace {

/// The nearest hit of a surface ray's list on a collider still in play.
bool FirstLiquidSurface(std::span<const engine::RaycastHit> hits, int count, engine::RaycastHit& result) {
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& h = hits[size_t(i)];
    // The hits may be older than this call: StepBloodDrop reads rays cast before the tick, and a
    // collider can be switched off in between. Such a hit is passed over and the next nearest is
    // tried.
    if (!h.collider || !h.collider->IsActiveAndEnabled()) continue;
    result = h;
    return true;
  }
  return false;
}

}  // namespace

bool VeduvezShooting::TraceLiquidSurface(Vec2 start, Vec2 travel, const VeduvezBody* ignored,
                                         engine::RaycastHit& result) {
  // Cleared first, so a false return leaves an empty hit and not the one from an earlier call.
  result = engine::RaycastHit{};
  // Turns away steps shorter than 0.0001 units, which also keeps the division by length below from
  // dividing by zero.
  if (!start.IsFinite() || !travel.IsFinite() || travel.SqrLength() < 1e-8f) return false;
  const float length = travel.Length();
  // Triggers and the source's own pieces are turned away before any shape is tested (a drop
  // leaves from inside its body); what is left is the ray's list in its order, nearest first.
  const DropLanding lands{ignored, ignored ? ignored->OwnerPtr() : nullptr};
  const Vec2 origin[1] = {start};
  int count = 0;
  engine::PhysicsWorld::Current().ParallelRaycasts(origin, travel / length, length, engine::QueryFilter::All(), lands,
                                                   bloodHits_, std::span<int>(&count, 1));
  return FirstLiquidSurface(bloodHits_, count, result);
}

// ---------------------------------------------------------------- sprays

bool VeduvezShooting::ShowInjurySpray(VeduvezPart* S, bool broad, Vec2 P, Vec2 D, float E, Color C) {
  // A false return means nothing was emitted and no budget spent, so the caller may show something
  // else. True means the spray was accepted, even if Emit later had no slot for some of its
  // pieces.
  if (!P.IsFinite() || !D.IsFinite() || !std::isfinite(E) || E <= 0) return false;
  RefreshFluidBudget();
  const float s = FluidSupply(S);
  if (s <= 0.001f) return false;
  // Strength rises with the square root of E and is full from 76 up. E = 28 gives about 0.61,
  // which at full supply makes n = 42; E = 86 gives 1 and n = 49.
  const float e = std::sqrt(Clamp01(E / 76));
  int n = std::max(2, RoundEven((31 + 18 * e) * s));
  // All sprays of a frame share one allowance, so a late one shrinks. Below two pieces it is
  // refused.
  n = std::min(n, FluidFrameAllowance - fluid_.Spent);
  if (n < 2) return false;
  EnsurePool();
  PrepareFluidArt();
  // Nothing to draw it with: not shown, so the caller keeps its spray.
  if (!fluidBead_ || !fluidSplash_ || !fluidCloudVariants_[3]) return false;
  fluid_.Spent += n;
  // Fluid flies back against the given direction. Without a usable direction it goes straight up.
  const Vec2 d = D.SqrLength() > 0.00001f ? (-D).Normalized() : Vec2(0, 1);
  Vec2 u;
  if (S) {
    engine::RigidBody* body = S->RigidBody.Get();
    if (body && body->Simulated()) {
      u = body->GetPointVelocity(P);
      // 18.49 is 4.3 squared. The speed taken over from the body is capped at 4.3 and then cut to
      // 58%, so a fast-moving piece does not fling its whole spray along.
      if (u.SqrLength() > 18.49f) u = u.Normalized() * 4.3f;
      u *= 0.58f;
    }
  }
  VeduvezBody* owner = S ? S->Owner.Get() : nullptr;
  SoakNearbySurfaces(P, C, owner, e * s);
  const int crowns = n >= 6 ? 2 : 1;
  // The loop below deals out n pieces by index: crowns first, then clouds, then beads. n = 42 at
  // full supply gives 2 crowns, 7 clouds and 33 beads. With n below 6 there are no clouds, so the
  // division by clouds is never reached with zero.
  const int clouds = std::min(RoundEven(7 * s), n / 6);
  const float G = (1.16f + 0.8f * std::min(e, 1.0f)) * (0.35f + 0.65f * Clamp01(s));
  for (int i = 0; i < n; ++i) {
    const float eta = FluidNoise();
    if (i < crowns) {
      const Vec2 size = Vec2(0.88f * G, 0.64f * G) * (i == 0 ? 1.0f : 0.8f);
      const Color c = i == 0 ? Color(C.r + 0.2f * (1 - C.r), C.g + 0.2f * (1 - C.g), C.b + 0.2f * (1 - C.b), 0.9f * C.a)
                             : Color(C.r * 0.78f, C.g * 0.78f, C.b * 0.78f, 0.66f * C.a);
      Effect* fx = Emit(fluidSplash_, i == 0 ? P : P + 0.06f * d, size, c, i == 0 ? 0.29f : 0.38f, FluidCrownEffect);
      if (!fx) continue;
      fx->Velocity = (i == 0 ? 0.65f : 1.55f) * d + 0.35f * u;
      SetRotation(*fx, AngleOf(d) + (i == 0 ? 0 : 63));
      fx->Renderer->SetSortingOrder(i == 0 ? 25002 : 25001);
      continue;
    }
    if (i < crowns + clouds) {
      const int j = i - crowns;
      // All noise for a cloud is drawn before the test for a failed Emit, so a full pool does not
      // change the random values of the pieces that follow.
      const float a = FluidNoise(), b = FluidNoise(), m = FluidNoise();
      const float l = j > 0 ? FluidNoise() : 0;
      const float opacity = s * C.a * (j == 0 ? 0.52f : 0.32f + 0.1f * eta);
      // Gives each cloud its own sector and lets the noise place it within that sector, so they do
      // not bunch up. With 7 clouds, j = 3 and a = 0.5 the angle is 0.5: straight along d in a
      // narrow spray, straight back in a broad one.
      const float angle = (a + j) / float(clouds);
      const float theta = broad ? angle * TwoPi : (angle - 0.5f) * 2.3f;
      const Vec2 dir = Turned(d, theta);
      // The min covers a noise value of 1, where 4 * b would index past the last variant.
      const auto& sprite = fluidCloudVariants_[std::min(3, int(std::floor(4 * b)))];
      const Vec2 pos = P + dir * (j == 0 ? 0.012f : 0.055f + 0.055f * eta);
      const Vec2 size(G * (0.58f + 0.23f * eta), G * (0.46f + 0.18f * m));
      const float shade = 0.88f + 0.12f * Clamp01(eta);
      Effect* fx = Emit(sprite, pos, size, Color(C.r * shade, C.g * shade, C.b * shade, opacity),
                        j == 0 ? 0.66f : 0.78f + 0.34f * l, FluidCloudEffect);
      const float speed = j == 0 ? 0.28f : 0.65f + 0.95f * e;
      const float spinNoise = FluidNoise();
      const float progress = j == 0 ? 0.16f : 0.24f + 0.23f * FluidNoise();
      const float grow = 1.15f + 0.45f * FluidNoise();
      const float sway = FluidNoise() * TwoPi;
      const float rotation = FluidNoise() * 360;
      if (!fx) continue;
      fx->Velocity = 0.4f * u + 0.32f * d + speed * dir;
      fx->Spin = (spinNoise - 0.5f) * 38;
      // Clouds use the puff fields in their own way, as StepFluidCloud reads them: PuffProgress is
      // the downward pull, PuffSize the growth and PuffOpacity the phase of the sideways sway.
      fx->PuffProgress = progress;
      fx->PuffSize = grow;
      fx->PuffOpacity = sway;
      fx->Renderer->SetSortingOrder(24999);
      SetRotation(*fx, rotation);
      // A step of zero time moves nothing but sets the starting size and alpha, so the cloud is
      // not drawn first at its full tint.
      StepFluidCloud(*fx, 0);
      continue;
    }
    // Every fifth piece is a small, fast, short-lived fleck that neither marks nor splashes. Every
    // sixth that is not also a fifth is a large, slow drop; i = 30 counts as a fleck.
    const bool fifth = i % 5 == 0;
    const bool sixth = !fifth && i % 6 == 0;
    // In a narrow spray most beads stay within 1.4 radians either side of d, but every seventh may
    // go any way, which softens the edge of the fan.
    const float theta = (broad || i % 7 == 0) ? eta * TwoPi : (eta - 0.5f) * 2.8f;
    const Vec2 dir = Turned(d, theta);
    const float a = FluidNoise(), b = FluidNoise();
    const float f = fifth ? 0 : FluidNoise();
    const float g = FluidNoise();
    const float k = G * (0.06f + 0.12f * Clamp01(a)) * (fifth ? 0.42f : sixth ? 1.32f : 1.0f);
    const float h = Clamp01(0.48f + 0.52f * b);
    const float shade = 0.82f + 0.18f * h;
    Effect* fx = Emit(fluidBead_, P + dir * (0.018f + 0.04f * eta), {k, k}, Color(C.r * shade, C.g * shade, C.b * shade, C.a),
                      fifth ? 0.5f + 0.3f * eta : 1.85f + 0.8f * f, BloodDropEffect);
    if (!fx) continue;
    const float speed = (0.22f + 0.78f * Clamp01(s)) * (0.86f + 0.38f * std::min(e, 1.0f)) * (3.6f + 7.2f * Clamp01(g)) *
                        (fifth ? 1.18f : sixth ? 0.68f : 1.0f);
    fx->Velocity = u + speed * dir + Vec2(0, 0.9f);
    // Kept so that the drop's ray passes through the body it starts inside.
    fx->BloodSource.Reset(owner);
    // Marks are limited to a share of the beads: i = 12, 16 and 18 leave one, while 20 is a fleck
    // and does not.
    fx->LeavesMark = !fifth && (i % 6 == 0 || i % 4 == 0);
    fx->CanSplash = !fifth;
    DrawFluidBead(*fx);
  }
  return true;
}

bool VeduvezShooting::ShowWoundLeak(VeduvezPart* S, const VeduvezOpenWound& W, float F, Color C) {
  if (!S || !W.Open() || !std::isfinite(F) || F <= 0) return false;
  RefreshFluidBudget();
  // Leaks have their own frame count, apart from the sprays' allowance. From here false means
  // refused; once the leak is counted the result is true, even if there is no sprite or free slot
  // to show it.
  if (fluid_.Leaks >= LeakFrameAllowance) return false;
  const float s = FluidSupply(S);
  if (s <= 0.001f) return false;
  ++fluid_.Leaks;
  EnsurePool();
  PrepareFluidArt();
  if (!fluidBead_) return true;
  const engine::SceneObject& obj = *S->OwnerPtr();
  const Vec2 P = obj.TransformPoint(W.Local);
  // The axis was stored through the piece's full inverse (mirror included): map it back the same way.
  Vec2 d = obj.TransformVector(W.OutflowAxis).Normalized();
  if (d.SqrLength() < 0.00001f) d = {0, -1};
  const float jet = Clamp01(W.JetRemaining / 0.65f), f = Clamp01(F / 2.5f);
  Vec2 u;
  if (engine::RigidBody* body = S->RigidBody.Get(); body && body->Simulated()) {
    u = body->GetPointVelocity(P);
    // 38.44 is 6.2 squared. A leak takes over more of the piece's motion than a spray does: up to
    // 6.2, then 72% of it.
    if (u.SqrLength() > 38.44f) u = u.Normalized() * 6.2f;
    u *= 0.72f;
  }
  const float n = FluidNoise();
  const float k = (0.065f + 0.075f * f) * (0.62f + 0.38f * std::min(s, 1.0f));
  Effect* fx = Emit(fluidBead_, P + 0.02f * d, {k, k}, C, 2.35f, BloodDropEffect);
  if (!fx) return true;
  // The push along the wound's axis fades as the jet runs down. What remains is the piece's own
  // motion, a small sideways scatter and the slight fall, so the leak turns into a dribble.
  const float speed = (1.8f + 3.7f * f) * s * SS(jet);
  const float side = (n - 0.5f) * 0.56f;
  fx->Velocity = speed * d + u + side * Vec2(-d.y, d.x) + Vec2(0, -0.58f);
  fx->BloodSource = S->Owner;
  fx->LeavesMark = fx->CanSplash = true;
  DrawFluidBead(*fx);
  return true;
}

void VeduvezShooting::ShowBlood(Vec2 point, float rate) {
  ShowBlood(point, rate, engine::ToColor(VeduvezDamageArt::Color(VeduvezDamageArt::BloodFresh)), nullptr);
}

void VeduvezShooting::ShowBlood(Vec2 P, float R, Color J, VeduvezBody* B) {
  if (!std::isfinite(R) || R <= 0 || !P.IsFinite()) return;
  EnsurePool();
  PrepareFluidArt();
  if (!fluidBead_) return;
  const float q = Clamp01(R / 4.8f);
  const int count = R >= 1.2f ? 3 : 2;
  for (int i = 0; i < count; ++i) {
    // The noise here is seeded from the pool's cursor and not from FluidNoise.
    const float n = N(uint32_t(effects_.Cursor()) * 313u + 19u + 127u * uint32_t(i));
    // R reaches full size at 4.8. R = 2.4 gives q = 0.5 and three beads, and with n = 0.5 a bead
    // is about 0.046 wide; the first is drawn 1.35 times as tall as wide.
    const float z = (0.75f + 0.55f * Clamp01(n)) * (0.025f + 0.04f * q);
    const float h = Clamp01(i == 0 ? 0.85f : 0.7f * n);
    const float shade = 0.66f + 0.34f * h;
    Effect* fx = Emit(fluidBead_, {P.x + 0.045f * (n - 0.5f), P.y - 0.015f * i}, {z, i == 0 ? 1.35f * z : 0.85f * z},
                      Color(J.r * shade, J.g * shade, J.b * shade, J.a), 0.75f + 0.4f * n, BloodDropEffect);
    if (!fx) continue;
    fx->Velocity = {(n - 0.5f) * (0.5f + 0.45f * q), -0.25f - 0.3f * i - 0.25f * q};
    fx->BloodSource.Reset(B);
    ++bloodSequence_;
    // One count in five leaves a mark. The counter is the one FluidNoise moves, so which dribble
    // gets the mark depends on the other fluid shown in between.
    fx->LeavesMark = bloodSequence_ % 5 == 0;
    fx->CanSplash = true;
    DrawFluidBead(*fx);
  }
}

void VeduvezShooting::ShowSpurt(Vec2 point, Vec2 direction, Color juice) {
  // With no source piece, supply counts as full, no body motion is added, and the drops may land
  // on any body.
  ShowInjurySpray(nullptr, false, point, direction, 28, juice);
}

void VeduvezShooting::ShowGush(Vec2 point, Vec2 direction, Color juice, VeduvezPart* source) {
  ShowInjurySpray(source, true, point, direction, 86, juice);
}

// ---------------------------------------------------------------- per-frame steps

namespace {

void AccelerateDrop(VeduvezShooting::Effect& e, float dt, effect_math::KeptExp& drag) {
  // Exponential drag slows a drop by the same amount over a given time however it is cut into
  // steps. Gravity is added afterwards: for dt = 0.02 the speed is scaled by about 0.986 and then
  // 0.162 is taken from y.
  e.Velocity *= drag(-0.72f * dt);
  e.Velocity += Vec2(0, -8.1f) * dt;
}

}  // namespace

void VeduvezShooting::CastDropRays(float dt) {
  // Speeds up the drops and casts their rays in one batch; StepBloodDrop later picks up each
  // result through dropRays_. It must run ahead of the tick with the same dt, since the rays are
  // as long as that step.
  dropOrigins_.clear();
  dropDirections_.clear();
  dropDistances_.clear();
  dropLandings_.clear();
  // Only the drops' own slots can hold a drop; they are walked in the same order as before.
  constexpr int dropEnd = DropSlotBase + DropSlotCount;
  for (int slot = DropSlotBase; slot < dropEnd; ++slot) {
    // The drops' objects lie scattered: asked for a few slots ahead, as in the tick's walk.
    if (slot + AskRecordAhead < dropEnd) {
      const Effect& far = effects_[slot + AskRecordAhead];
      __builtin_prefetch(&far);
      __builtin_prefetch(reinterpret_cast<const char*>(&far) + 51);  // the lead fields may cross a line
      far.Renderer.AskForEntry();
    }
    if (slot + AskRendererAhead < dropEnd)
      if (const Effect* ahead = effects_.Find(slot + AskRendererAhead))
        if (const engine::SpriteRenderer* r = ahead->Renderer.Get()) __builtin_prefetch(r);
    if (slot + AskObjectAhead < dropEnd)
      if (const Effect* ahead = effects_.Find(slot + AskObjectAhead))
        if (const engine::SpriteRenderer* r = ahead->Renderer.Get())
          if (const engine::SceneObject* o = r->OwnerPtr()) o->PrefetchPose();
    Effect* e = effects_.Find(slot);
    // The drops the tick will step, as it tells them: live, not new, and not at their life's end.
    if (!e || e->Kind != BloodDropEffect || !e->Live() || e->BornStep == effectStep_ || e->Age + dt >= e->Life) continue;
    AccelerateDrop(*e, dt, dropDrag_);
    dropRaysCast_ = true;
    const Vec2 start = placement_.Position(*e->Object()).xy(), travel = e->Velocity * dt;
    // As TraceLiquidSurface: no ray for a bad or a vanishing step.
    if (!start.IsFinite() || !travel.IsFinite() || travel.SqrLength() < 1e-8f) {
      // Different from not cast: it tells StepBloodDrop that the speed is already updated and
      // there is simply no hit to look for.
      dropRays_[size_t(slot)] = kDropNoRay;
      continue;
    }
    const float length = travel.Length();
    const VeduvezBody* source = e->BloodSource.Get();
    // The ray's place in the batch, which is also the number of its slice in dropHits_ and of its
    // entry in dropCounts_.
    dropRays_[size_t(slot)] = int(dropOrigins_.size());
    dropOrigins_.push_back(start);
    dropDirections_.push_back(travel / length);
    dropDistances_.push_back(length);
    dropLandings_.push_back({source, source ? source->OwnerPtr() : nullptr, &pieceOwners_});
  }
  const size_t n = dropOrigins_.size();
  if (n == 0) return;
  // Starts a new batch of remembered owners, so bodies that lost or gained pieces since the last
  // cast are looked up again.
  pieceOwners_.Begin();
  dropAccepts_.clear();
  // The drops of one source share one test (the first of them), which the walk then asks once for
  // a piece several of them meet; a few sources bleed at a time, so the last few kept serve.
  std::array<const DropLanding*, 8> kept{};
  size_t next = 0;
  const DropLanding* last = nullptr;
  for (const DropLanding& landing : dropLandings_) {
    // The kept pointers lead into dropLandings_, so that list must not grow between here and the
    // cast.
    const DropLanding* same = last && *last == landing ? last : nullptr;
    for (size_t k = 0; !same && k < kept.size() && kept[k]; ++k)
      if (*kept[k] == landing) same = kept[k];
    if (!same) {
      same = &landing;
      // A ninth different source overwrites the oldest kept one. That costs some sharing but
      // changes no result, because an unmatched landing serves as its own test.
      kept[next++ % kept.size()] = same;
    }
    last = same;
    dropAccepts_.emplace_back(*same);
  }
  // Only grown: each ray writes the part of its slice that is read back, so a shrink and regrow
  // would clear thousands of hits for nothing.
  const size_t hits = n * bloodHits_.size();
  if (dropHits_.size() < hits) dropHits_.resize(hits);
  dropCounts_.resize(n);
  engine::PhysicsWorld::Current().ScatteredRaycasts(dropOrigins_, dropDirections_, dropDistances_,
                                                    engine::QueryFilter::All(), dropAccepts_,
                                                    std::span<engine::RaycastHit>(dropHits_).first(hits), dropCounts_,
                                                    true);
}

void VeduvezShooting::StepBloodDrop(Effect& e, float dt) {
  // A drop whose ray was cast before the tick has its speed for this step already.
  int ray = kDropNotCast;
  // Takes the entry and puts back not cast in one move, so a ray is used for one step and cannot
  // be read again by a later drop in the same slot.
  if (e.PoolSlot >= 0 && e.PoolSlot < EffectLimit) std::swap(ray, dropRays_[size_t(e.PoolSlot)]);
  if (ray == kDropNotCast) AccelerateDrop(e, dt, dropDrag_);
  engine::SceneObject* obj = e.Object();
  engine::RaycastHit hit;
  bool landed = false;
  Vec2 pos;
  if (ray == kDropNotCast) {
    pos = placement_.Position(*obj).xy();
    landed = TraceLiquidSurface(pos, e.Velocity * dt, e.BloodSource.Get(), hit);
  } else if (ray >= 0) {
    const size_t slice = bloodHits_.size();
    // Each ray owns a run of bloodHits_.size() hits: with a length of 8, ray 3 would read from
    // index 24.
    landed = FirstLiquidSurface(std::span<const engine::RaycastHit>(dropHits_).subspan(size_t(ray) * slice, slice),
                                dropCounts_[size_t(ray)], hit);
  }
  if (!landed) {
    // A drop whose ray was cast before the tick reads only the kept hits here, so it moves by the
    // step from where it is.
    if (ray == kDropNotCast) placement_.SetPosition(*obj, engine::Vec3(pos + e.Velocity * dt, 0));
    else placement_.Translate(*obj, e.Velocity * dt);
    DrawFluidBead(e);
    return;
  }
  obj->SetActive(false);
  if (e.LeavesMark)
    ShowDropMark(hit, e.InitialTint, std::clamp(e.InitialSize.x * e.InitialSize.y * 135, 0.14f, 1.65f));
  // Speed, size and tint are handed over by value, so the splash can emit new effects without
  // reading this drop's record again.
  if (e.CanSplash) SplashOnContact(hit, e.Velocity, e.InitialSize, e.InitialTint, e.BloodSource.Get());
}

void VeduvezShooting::SplashOnContact(const engine::RaycastHit& H, Vec2 V, Vec2 Z, Color C, VeduvezBody* B) {
  RefreshFluidBudget();
  if (fluid_.Contacts >= SplatLimit) return;
  // A contact costs up to four units, one for the crown and one for each of up to three beads.
  // With a single unit left just the crown is shown.
  const int p = std::min(SplatLimit - fluid_.Contacts, 4);
  fluid_.Contacts += p;
  if (!fluidSplash_ || !fluidBead_) return;
  Vec2 m = H.normal.Normalized();
  if (m.SqrLength() <= 0.00001f) m = {0, 1};
  const Vec2 Q = H.point + 0.018f * m;
  if (Effect* crown = Emit(fluidSplash_, Q, {std::max(3.2f * Z.x, 0.2f), 0.11f}, C, 0.23f, FluidCrownEffect))
    SetRotation(*crown, std::atan2(m.x, -m.y) * engine::kRad2Deg);
  // About a quarter of the impact speed goes into the splash, within limits: a drop landing at 10
  // throws beads from a base speed of 2.4.
  const float speed = std::clamp(0.24f * V.Length(), 0.55f, 2.8f);
  const float b = std::clamp(0.45f * Z.y, 0.025f, 0.065f);
  // In the tick the beads follow one another with nothing else between: each bead changes only
  // its own slot (its record, object and mark), so a full drop partition's whole search serves
  // the next bead with that slot read again.
  splashing_ = ticking_;
  // A search kept from an earlier splash may no longer match the pool, so each splash starts with
  // a new one.
  splashSearch_.Invalidate();
  for (int i = 0; i < p - 1; ++i) {
    const float n = FluidNoise();
    Effect* fx = Emit(fluidBead_, Q, {b, b}, C, 0.25f + 0.2f * n, BloodDropEffect);
    if (!fx) continue;
    fx->BloodSource.Reset(B);
    // One noise value sets both parts: n = 0.5 goes straight off the surface at 0.675 of the
    // speed, while n = 1 leaves it at 0.9 and runs sideways at 1.1.
    fx->Velocity = m * speed * (0.45f + 0.45f * n) + Vec2(-m.y, m.x) * speed * 2.2f * (n - 0.5f);
    DrawFluidBead(*fx);
  }
  splashing_ = false;
}

void VeduvezShooting::StepFluidCloud(Effect& e, float dt) {
  const bool crown = e.Kind == FluidCrownEffect;
  const float t = Clamp01(e.Age / e.Life);
  // Crowns lose speed almost twice as fast as clouds, so they stay near the point where they
  // burst.
  e.Velocity *= crown ? crownDrag_(-4.6f * dt) : cloudDrag_(-2.4f * dt);
  if (!crown) {
    e.Velocity.x += 0.14f * std::sin(3.1f * e.Age + e.PuffOpacity) * dt;
    e.Velocity.y -= SS(t) * e.PuffProgress * dt;
  }
  engine::SceneObject* obj = e.Object();
  placement_.Translate(*obj, e.Velocity * dt);
  float g;
  if (crown) {
    g = 0.7f + 2.2f * std::sqrt(t);
  } else {
    obj->SetRotation(obj->Rotation() + (1 - 0.6f * t) * e.Spin * dt);
    // Growth is quick at first and then levels off: with PuffSize 1.5 a cloud ends at about 2.4
    // times its starting size.
    g = 1 + (1 - std::exp(-2.6f * t)) * e.PuffSize;
  }
  // Size and colour are worked out from the initial values each time and not from the last step,
  // so they do not drift with the frame rate.
  ApplySize(e, e.InitialSize * g);
  // A crown fades with the square of the time left, to 0.25 at half life. A cloud fades in over
  // 0.055 seconds and also thins as it spreads: at twice its size the last factor is about 0.47.
  const float alpha = crown ? (1 - t) * (1 - t) : (1 - SS(t)) * SS(e.Age / 0.055f) / (1 + 0.38f * (g * g - 1));
  Color c = e.InitialTint;
  c.a *= alpha;
  e.Renderer->SetColor(c);
}

void VeduvezShooting::DrawFluidBead(Effect& e) {
  // An effect with no lifetime counts as finished, which avoids a division by zero.
  const float r = e.Life > 0 ? e.Age / e.Life : 1;
  const float t = Clamp01(r);
  const float w = e.Velocity.Length();
  // Beads stretch along their flight and narrow by the square root of the stretch: at speed 5 they
  // are 1.8 times as long and about 0.75 as wide. The stretch stops at 3.1, and age shrinks both
  // sides to 68%.
  const float h = 1 - 0.32f * t, q = 1 + std::min(0.16f * w, 2.1f);
  ApplySize(e, {e.InitialSize.x * q * h, e.InitialSize.y * h / std::sqrt(q)});
  // A bead that hardly moves has no useful direction, so it keeps its last rotation.
  if (w > 0.001f) SetRotation(e, AngleOf(e.Velocity));
  // Drops that leave a mark stay solid until 80% of their life, so they are still visible when
  // they land late; the others begin to fade at 52%.
  const float f0 = e.LeavesMark ? 0.8f : 0.52f;
  Color c = e.InitialTint;
  c.a = e.InitialTint.a * (1 - SS((r - f0) / (1 - f0)));
  e.Renderer->SetColor(c);
}
