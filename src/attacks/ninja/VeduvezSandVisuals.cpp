/*
 * Draws procedural sand: streams and clouds around both hands and the body, a travelling mist with
 * a trail, and pooled grains, dust, streaks, pulses and afterimages. Show calls store points and
 * flags, emit calls fill pool slots, and Tick advances the clock, draws what is flagged and ages
 * the pools. Prepare builds the scene objects on first use and Release takes them down, after
 * which a new effect builds them again. Ribbons share the scratch buffer ribbonPoints_, so its
 * points have to be drawn before another ribbon is computed. Random-looking values come from Noise
 * and Scatter, seeded largely by the counter generation_.
 */
#include "attacks/ninja/VeduvezSandVisuals.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/ninja/VeduvezNinjaFx.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;
using ninja_fx::Noise;
using ninja_fx::Tint;

namespace {
constexpr float kPi = engine::kPi;
constexpr int kOrder = 25000;
float Frac(float v) { return v - std::floor(v); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Clamp01(t)); }
}  // namespace

// ---- art, painted once for every sand fighter ----

std::vector<engine::Color32> VeduvezSandVisuals::Art::Pixels(int kind, int& size) {
  size = kind == 0 ? 8 : 96;
  const int N = size;
  return ninja_fx::PaintPixels(N, N, [&](int j, int i) {
    // Texel centres map to -1 to 1 on both axes, so r is 0 in the middle and 1 where the inscribed
    // circle meets the edge. On the 8 x 8 grain the first centre lies at -0.875.
    const float y = ((i + 0.5f) / N) * 2 - 1, x = ((j + 0.5f) / N) * 2 - 1;
    const float r = std::sqrt(x * x + y * y), phi = std::atan2(y, x);
    const float n = Noise(29.3f * i + 3.17f * j);
    float g = 0, a = 0;
    switch (kind) {
      case 0:
        g = 0.9f + 0.1f * n;
        // A hard-edged diamond: the texel at (0.875, 0.125) sums to 0.975 and is filled, the
        // corner at (0.875, 0.875) sums to 1.575 and stays clear.
        a = 0.8f * std::fabs(y) + std::fabs(x) < 1.15f ? 1.0f : 0.0f;
        break;
      case 1:
        g = 0.72f + 0.28f * n;
        // Without the ripples the rim would start to fade at r = 0.69 (1 - 1/3.2) and end at r =
        // 1; the noise and the two sines bend that edge into lobes.
        a = (0.48f + 0.52f * n) *
            Clamp01(3.2f * (1 - ((n - 0.5f) * 0.11f + r + 0.065f * std::sin(8 * r + 6 * phi) +
                                 0.035f * std::sin(11 * phi - 13 * r))));
        break;
      case 2: {
        g = 0.9f + 0.1f * n;
        // The band is centred near r = 0.76 and narrow: 1/22, about 0.045, away from the centre
        // line the exponential is down to 37 percent.
        const float q = 22 * ((n - 0.5f) * 0.012f + r + 0.018f * std::sin(9 * phi) - 0.76f);
        a = (0.72f + 0.28f * n) * std::exp(-q * q);
        break;
      }
      default:
        g = 0.9f + 0.1f * n;
        // The second factor drops from 1 at r = 0.8 to 0 at r = 1, so the glow ends before the
        // corners of the square picture.
        a = std::exp(-6.5f * r * r) * Clamp01(5 * (1 - r));
    }
    return Color(g, g, g, a);
  });
}

std::vector<engine::Color32> VeduvezSandVisuals::Art::WavePixels() {
  return ninja_fx::PaintPixels(96, 96, [](int k, int j) {
    const float n = Noise(19.41f * j + 5.37f * k);
    // Noise picks one of three greys, which gives scattered dark and bright grains on an even
    // ground; the slow sine adds up to 0.06, hence the clamp, since a bright grain could pass 1.
    const float base = n < 0.13f ? 0.58f : (n > 0.86f ? 1.0f : 0.86f);
    const float g = Clamp01(base + 0.06f * std::sin(0.17f * j + 0.43f * k));
    return Color(g, g, g, 1);
  });
}

std::vector<attack_fx::ArtPiece> VeduvezSandVisuals::ArtPieces() {
  const char* names[4] = {"Sand grain", "Sand billow", "Sand shock ring", "Sand soft glow"};
  std::vector<attack_fx::ArtPiece> art;
  for (int kind = 0; kind < 4; ++kind) {
    // This has to agree with the size Pixels chooses for the same kind, because the painter passes
    // only the pixels on and drops the size it gets back.
    const int size = kind == 0 ? 8 : 96;
    art.push_back(attack_fx::SquareArt(names[kind], size, float(size), [kind] {
      int side = 0;
      return Art::Pixels(kind, side);
    }));
    if (kind == 0) art.back().Filter = engine::FilterMode::Point;
    // The large soft motes and rings draw only over their painted texels.
    art.back().Trim = kind != 0;
  }
  art.push_back(attack_fx::SquareArt("Sand wave grains", 96, 96, [] { return Art::WavePixels(); }));
  art.back().Wrap = engine::WrapMode::Repeat;
  return art;
}

VeduvezSandVisuals::Art::Art() {
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  // The slots follow the order of ArtPieces: four painted kinds, then the wave. The destructor
  // hands the same five back through ReleaseShared, so a new piece needs an entry in all three
  // places.
  std::shared_ptr<engine::Sprite>* slots[5] = {&grain, &dust, &ring, &glow, &wave};
  for (size_t kind = 0; kind < 5; ++kind) *slots[kind] = attack_fx::SharedSprite(art[kind]);
}

VeduvezSandVisuals::Art::~Art() {
  for (auto* s : {&grain, &dust, &ring, &glow, &wave}) attack_fx::ReleaseShared(*s);
}

// ---- construction, building and release ----

VeduvezSandVisuals::VeduvezSandVisuals(engine::SpriteRenderer* reference)
    : reference_(reference),
      vertices_(VertexCount),
      waveUV_(VertexCount),
      colors_(VertexCount) {}

VeduvezSandVisuals::~VeduvezSandVisuals() = default;

float VeduvezSandVisuals::Next() { return Noise(float(++generation_)); }

engine::SpriteRenderer* VeduvezSandVisuals::MakeSprite(const std::string& name,
                                                       const std::shared_ptr<engine::Sprite>& sprite, int order) {
  // When the reference renderer is gone the sprite goes to sorting layer 0 and keeps the material
  // it was made with. Orders are offsets from kOrder, so palm shadows at 5 lie below clouds at 7
  // and cores at 11.
  const engine::SpriteRenderer* ref = reference_.Get();
  engine::SpriteRenderer* r =
      attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, ref ? ref->SortingLayer() : 0, kOrder + order);
  if (ref) r->SetSharedMaterial(ref->SharedMaterial());
  return r;
}

engine::LineRenderer* VeduvezSandVisuals::MakeLine(const std::string& name, int nodes, int order) {
  const engine::SpriteRenderer* ref = reference_.Get();
  return attack_fx::MakeLine(root_.Get(), name, material_, ref ? ref->SortingLayer() : 0, kOrder + order, nodes, 3, 3);
}

void VeduvezSandVisuals::Prepare() {
  // Entry points call this freely, as a living root makes it a no-op. The material comes before
  // the lines and the art before the sprites, because MakeLine and the MakeSprite calls read them;
  // CreateWaveMesh needs both.
  if (root_.Get()) return;
  root_.Reset(engine::SceneObject::Create("Sand ability effects"));
  const engine::SpriteRenderer* ref = reference_.Get();
  material_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Sand flow material");
  if (!art_) art_ = std::make_unique<Art>();
  const auto &dust = art_->dust, &glow = art_->glow, &ring = art_->ring;
  palmShadow_.Reset(MakeSprite("Sand palm shadow", dust, 5));
  farShadow_.Reset(MakeSprite("Sand far palm shadow", dust, 5));
  palmCloud_.Reset(MakeSprite("Sand palm vortex", dust, 7));
  farCloud_.Reset(MakeSprite("Sand far palm vortex", dust, 7));
  palmCore_.Reset(MakeSprite("Sand palm core", glow, 11));
  farCore_.Reset(MakeSprite("Sand far palm core", glow, 11));
  palmFlare_.Reset(MakeSprite("Sand palm flare", glow, 12));
  farFlare_.Reset(MakeSprite("Sand far palm flare", glow, 12));
  bodyShadow_.Reset(MakeSprite("Sand airborne shadow", dust, 0));
  bodyCloud_.Reset(MakeSprite("Sand airborne billow", dust, 2));
  bodyRing_.Reset(MakeSprite("Sand airborne halo", ring, 3));
  mistShadow_.Reset(MakeSprite("Sand front shadow", dust, 6));
  mistCloud_.Reset(MakeSprite("Sand mist front", dust, 8));
  mistCore_.Reset(MakeSprite("Sand front core", glow, 11));
  mistFlare_.Reset(MakeSprite("Sand front flare", glow, 12));
  gourdShadow_.Reset(MakeLine("Sand gourd undercurrent", RibbonNodes, 2));
  gourdRibbon_.Reset(MakeLine("Sand gourd stream", RibbonNodes, 3));
  gourdHighlight_.Reset(MakeLine("Sand stream glints", RibbonNodes, 4));
  feedRibbon_.Reset(MakeLine("Sand guiding current", RibbonNodes, 2));
  feedHighlight_.Reset(MakeLine("Sand guiding glints", RibbonNodes, 3));
  backRidge_.Reset(MakeLine("Sand distant ridge", RibbonNodes, 3));
  crestShadow_.Reset(MakeLine("Sand crest occlusion", RibbonNodes, 4));
  crest_.Reset(MakeLine("Sand curling crest", RibbonNodes, 6));
  crestLight_.Reset(MakeLine("Sand crest rim", RibbonNodes, 8));
  palmOrbit_.Reset(MakeLine("Sand palm orbit", RibbonNodes, 9));
  farOrbit_.Reset(MakeLine("Sand far palm orbit", RibbonNodes, 9));
  palmOrbitFine_.Reset(MakeLine("Sand palm fine orbit", RibbonNodes, 10));
  farOrbitFine_.Reset(MakeLine("Sand far palm fine orbit", RibbonNodes, 10));
  bodyOrbitWide_.Reset(MakeLine("Sand airborne wide spiral", RibbonNodes, 2));
  bodyOrbitHigh_.Reset(MakeLine("Sand airborne high spiral", RibbonNodes, 5));
  bodyOrbitFine_.Reset(MakeLine("Sand airborne glints", RibbonNodes, 9));
  mistTrailShadow_.Reset(MakeLine("Sand trail shadow", RibbonNodes, 1));
  mistTrail_.Reset(MakeLine("Sand trail body", RibbonNodes, 3));
  mistTrailLight_.Reset(MakeLine("Sand trail glints", RibbonNodes, 7));
  CreateWaveMesh();
}

void VeduvezSandVisuals::CreateWaveMesh() {
  engine::SceneObject* obj = engine::SceneObject::Create("Sand wave body", root_.Get());
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  waveMesh_ = engine::Mesh::Create("Sand wave surface");
  waveMesh_->MarkDynamic();
  std::vector<uint32_t> indices;
  indices.reserve(Columns * (Rows - 1) * 6);
  for (uint32_t j = 0; j < uint32_t(Columns); ++j)
    for (uint32_t k = 0; k + 1 < uint32_t(Rows); ++k) {
      // Columns are ten vertices apart, so cell (0, 0) uses vertices 0, 1, 10 and 11 and is cut
      // into triangles 0-11-10 and 0-1-11. The 10 and 11 are literals: a change of Rows has to
      // change them, and the last cell column needs one more column of vertices behind it.
      const uint32_t b = 10 * j + k;
      indices.insert(indices.end(), {b, b + 11, b + 10, b, b + 1, b + 11});
    }
  waveMesh_->SetVertices(vertices_);
  waveMesh_->SetUVs(waveUV_);
  waveMesh_->SetColors(colors_);
  waveMesh_->SetTriangles(indices);
  r->SetMesh(waveMesh_);
  waveMaterial_ = material_->Copy(art_->wave->GetTexture());
  waveMaterial_->SetName("Sand wave grain material");
  r->SetSharedMaterial(waveMaterial_);
  if (const engine::SpriteRenderer* ref = reference_.Get()) r->SetSortingLayer(ref->SortingLayer());
  r->SetSortingOrder(kOrder + 4);
  r->SetEnabled(false);
  waveRenderer_.Reset(r);
}

void VeduvezSandVisuals::Release() {
  // Clear goes first because it hides renderers that disappear with the root.
  Clear();
  engine::Release(root_);
  engine::Release(material_);
  engine::Release(waveMaterial_);
  engine::Release(waveMesh_);
  waveRenderer_.Reset();
  // The pooled records held renderers under the root: a later show builds new ones.
  grains_.Release();
  dust_.Release();
  pulses_.Release();
  streaks_.Release();
  ghosts_.Release();
  art_.reset();
}

// ---- pooled primitives ----

void VeduvezSandVisuals::Emit(Vec2 point, Vec2 velocity, float size, float life, bool isDust, Color color) {
  Prepare();
  auto& pool = isDust ? dust_ : grains_;
  // Slots are reused, so the mote's state is written afresh below; a value left out would carry
  // over from the mote that held the slot before.
  Mote& m = pool.Use(pool.Next(), [&](Mote& r, int) {
    r.Renderer.Reset(isDust ? MakeSprite("Sand drifting dust", art_->dust, 1)
                            : MakeSprite("Sand flying grain", art_->grain, 13));
  });
  m.Point = point;
  m.Velocity = velocity;
  m.Size = size;
  m.Life = life;
  m.Color = color;
  m.Dust = isDust;
  m.Age = 0;
  m.Rotation = 360 * Next();
  m.Spin = (isDust ? 70.0f : 560.0f) * (Next() - 0.5f);
  m.Active = true;
}

void VeduvezSandVisuals::TickMotes(VeduvezSpritePool<Mote>& pool, float dt) {
  pool.ForEachMade([&](Mote& m) {
    if (!m.Active) return;
    m.Age += dt;
    // A life of zero counts as expired, which also avoids the division.
    const float t = m.Life > 0 ? m.Age / m.Life : 1;
    if (t >= 1) {
      m.Active = false;
      attack_fx::Hide((m.Renderer).Get());
      return;
    }
    // Grains fall fast and dust hangs: after half a second drag alone leaves 65 percent of a
    // grain's speed (exp(-0.425)) and 44 percent of the dust's (exp(-0.825)). The exponential
    // makes the drag the same for short and long steps.
    const float g = m.Dust ? 0.28f : 7.5f, k = m.Dust ? 1.65f : 0.85f;
    m.Velocity += Vec2(0, -g) * dt;
    m.Velocity *= std::exp(-k * dt);
    // The rotation, random at birth, doubles as a phase, so neighbouring motes sway out of step.
    if (m.Dust) m.Velocity.x += std::sin(7 * m.Age + m.Rotation) * dt * 0.35f;
    m.Point += m.Velocity * dt;
    m.Rotation += m.Spin * dt;
    if (m.Dust) {
      const float s = m.Size * (1 + 1.75f * t);
      // Dust fades in over the first tenth of its life and out over the whole: at t = 0.05 the
      // factor is 0.95 x 0.5 = 0.475. This softens the moment a large mote appears.
      attack_fx::Draw(m.Renderer.Get(), m.Point, {1.45f * s, s}, m.Rotation,
                           Tint(m.Color, (1 - t) * std::min(10 * t, 1.0f)));
    } else {
      const float s = m.Size * (1 - 0.38f * t);
      attack_fx::Draw(m.Renderer.Get(), m.Point, {s, s}, m.Rotation, Tint(m.Color, 1 - t));
    }
  });
}

void VeduvezSandVisuals::EmitPulse(Vec2 point, float size, float life, Vec2 axis, bool ground) {
  Prepare();
  Pulse& p = pulses_.Use(pulses_.Next(), [&](Pulse& r, int) {
    r.Ring.Reset(MakeSprite("Sand impact ring", art_->ring, 14));
    r.Flare.Reset(MakeSprite("Sand impact flare", art_->glow, 15));
    r.Core.Reset(MakeSprite("Sand impact core", art_->glow, 16));
  });
  p.Point = point;
  p.Size = size;
  p.Life = life;
  p.Ground = ground;
  p.Age = 0;
  p.Angle = ninja_fx::Angle(axis);
  p.Active = true;
  DrawPulse(p);
}

void VeduvezSandVisuals::DrawPulse(Pulse& p) {
  // b is the life left and a its cube, so the ring grows from 0.22 to 1.55 times Size with a fast
  // start: at half life it is already at 1.38. The flare and core shrink with b squared instead,
  // to a quarter by then.
  const float b = 1 - Clamp01(p.Life > 0 ? p.Age / p.Life : 1), a = b * b * b;
  const float c = p.Size * (0.22f + 1.33f * (1 - a)), d = b * b * p.Size;
  // A ground ring is a flat, unturned ellipse lying on the floor; a free one is narrow along its
  // axis and wide across it, like a shock ring seen from the side.
  if (p.Ground)
    attack_fx::Draw(p.Ring.Get(), p.Point, {1.55f * c, 0.4f * c}, 0, Tint(Light, 0.8f * b));
  else
    attack_fx::Draw(p.Ring.Get(), p.Point, {0.75f * c, 1.2f * c}, p.Angle, Tint(Light, 0.8f * b));
  attack_fx::Draw(p.Flare.Get(), p.Point, {1.65f * d, 0.2f * d}, p.Angle, Tint(Hot, 0.9f * b));
  attack_fx::Draw(p.Core.Get(), p.Point, {0.5f * d, 0.5f * d}, 0, Tint(Hot, 0.9f * a));
}

void VeduvezSandVisuals::EmitStreak(Vec2 from, Vec2 to, float life, float width, Vec2 velocity) {
  Prepare();
  SandStreak& s = streaks_.Use(streaks_.Next(), [&](SandStreak& r, int) {
    r.Shadow.Reset(MakeLine("Sand streak shadow", StreakNodes, 10));
    r.Core.Reset(MakeLine("Sand streak glint", StreakNodes, 14));
  });
  s.From = from;
  s.To = to;
  s.Velocity = velocity;
  s.Life = life;
  s.Width = width;
  s.Age = 0;
  // The seed stays fixed for the streak's life, so its bends do not flicker from frame to frame.
  s.Seed = float(++generation_);
  s.Active = true;
  DrawStreak(s, 1);
}

void VeduvezSandVisuals::DrawStreak(SandStreak& s, float f) {
  const Vec2 p = s.From + s.Velocity * s.Age, q = s.To + s.Velocity * s.Age, v = q - p;
  const float L = v.Length();
  Vec2 e(0, 1);
  if (L * L > 0.0001f) e = L > 0.00001f ? Vec2(-v.y, v.x) / L : Vec2();
  // The bend range is 18 percent of the length but at most 0.15, split to both sides by the noise
  // offset: a streak 0.5 long strays up to 0.045 either way. The end nodes are left on the line so
  // it meets both end points, and the divisor 5 in the loop fits six nodes.
  const float A = std::min(0.18f * L, 0.15f);
  for (int k = 0; k < StreakNodes; ++k) {
    Vec2 point = p + v * (k / 5.0f);
    if (k > 0 && k < StreakNodes - 1) point += e * (A * (Noise(9.3f * k + s.Seed) - 0.5f));
    s.Points[k] = Vec3(point, 0);
  }
  attack_fx::DrawLine(s.Shadow.Get(), s.Points.data(), StreakNodes, 3.2f * s.Width, 0.7f * s.Width,
                     Tint(Shade, 0.55f * f), Tint(Shade, 0.12f * f));
  attack_fx::DrawLine(s.Core.Get(), s.Points.data(), StreakNodes, s.Width, 0.18f * s.Width, Tint(Light, f),
                     Tint(Gold, 0.2f * f));
}

// Draws whatever points the caller last put into ribbonPoints_, tapering to 48 percent of the
// width; further calls in a row lay other colours over the same path.
void VeduvezSandVisuals::DrawRibbon(const engine::Ref<engine::LineRenderer>& line, float width, Color start,
                                    Color end) {
  attack_fx::DrawLine(line.Get(), ribbonPoints_.data(), RibbonNodes, width, 0.48f * width, start, end);
}

void VeduvezSandVisuals::Burst(Vec2 point, Vec2 axis, float power) {
  // Counts round up, so a small positive power still yields a grain: power 1.65 gives 47 grains
  // (from 46.2) and 14 motes (from 13.2).
  const int grains = int(std::ceil(28 * power));
  for (int i = 0; i < grains; ++i) {
    const Vec2 s = ninja_fx::Scatter(float(++generation_));
    // One value sets speed, size, life and colour together, so the fastest grains are also the
    // largest, the longest lived and the closest to Hot.
    const float n = Next();
    Emit(point + s * (0.22f * power), (axis * 2.4f + s * (2.2f + 4.8f * n) + Vec2(0, 1.7f)) * power,
         0.04f + 0.1f * n, 0.38f + 0.5f * n, false, Mix(Sand, Hot, 0.8f * n));
  }
  const int motes = int(std::ceil(8 * power));
  for (int i = 0; i < motes; ++i) {
    const Vec2 s = ninja_fx::Scatter(float(++generation_));
    const float n = Next();
    Emit(point + s * (0.38f * power), axis * 0.8f + s * power + Vec2(0, 0.6f), power * (0.65f + 0.3f * n),
         0.55f + 0.45f * n, true, Tint(Mix(Shade, Sand, n), 0.58f));
  }
}

// ---- afterimages, take-off and landing ----

void VeduvezSandVisuals::Afterimage(const VeduvezBody* body) {
  if (!body || !body->Parts() || body->Parts()->empty()) return;
  Prepare();
  const auto& parts = *body->Parts();
  Ghost& g = ghosts_.Use(ghosts_.Next(), [](Ghost&, int) {});
  // The list grows to the largest body seen and does not shrink; surplus renderers are switched
  // off in the loop below.
  while (g.Renderers.size() < parts.size())
    g.Renderers.emplace_back(MakeSprite("Sand airborne afterimage", nullptr, 0));
  g.Age = 0;
  g.Life = 0.32f;
  g.Active = true;
  for (size_t i = 0; i < g.Renderers.size(); ++i) {
    engine::SpriteRenderer* ghost = g.Renderers[i].Get();
    if (!ghost) continue;
    const VeduvezPart* part = i < parts.size() ? parts[i].Get() : nullptr;
    const engine::SpriteRenderer* source = part ? part->Renderer.Get() : nullptr;
    if (!source || !source->IsActiveAndEnabled()) {
      // Dropping the sprite as well lets Tick pass over this ghost when it fades the others.
      ghost->SetSprite(nullptr);
      ghost->SetEnabled(false);
      continue;
    }
    ghost->SetSprite(source->GetSprite());
    ghost->SetSortingLayer(source->SortingLayer());
    ghost->SetSortingOrder(source->SortingOrder() - 2);
    ghost->SetFlipX(source->FlipX());
    ghost->SetFlipY(source->FlipY());
    ghost->Owner().SetPositionAndRotation(source->Owner().Position().xy(), source->Owner().Rotation());
    // World scale goes in as local scale, which holds because the ghost hangs under a root made
    // without a parent.
    ghost->Owner().SetLocalScale(source->Owner().LossyScale());
    // The same 0.18 starts the fade in Tick; a different value here would show as a jump.
    ghost->SetColor(Tint(Gold, 0.18f));
    ghost->SetEnabled(true);
  }
}

void VeduvezSandVisuals::Takeoff(Vec2 point, float sign) {
  Prepare();
  facing_ = sign;
  Burst(point + Vec2(0, 0.12f), {0, 1}, 1.65f);
  EmitPulse(point, 3.4f, 0.48f, {sign, 0}, true);
  EmitPulse(point + Vec2(0, 0.2f), 1.8f, 0.32f, {0, 1}, false);
  const float g = float(++generation_);
  for (int i = 0; i < 18; ++i) {
    const float n = Noise(3.7f * i + g);
    const float vx = 1.4f + 3.8f * n;
    // Even indices fly left and odd ones right, so the plume opens to both sides; the first twelve
    // also send a streak along the same velocity.
    const Vec2 v(i % 2 == 0 ? -vx : vx, 0.5f + 1.8f * n);
    Emit(point + Vec2(0, 0.08f), v, 0.8f + 0.75f * n, 0.55f + 0.35f * n, true, Tint(Mix(Shade, Sand, n), 0.65f));
    if (i < 12) EmitStreak(point, point + v * (0.45f + 0.35f * n), 0.3f + 0.2f * n, 0.035f + 0.035f * n, v * 0.8f);
  }
}

void VeduvezSandVisuals::Land(Vec2 point, float sign) {
  Prepare();
  facing_ = sign;
  Burst(point + Vec2(0, 0.08f), {0, 1}, 1.35f);
  EmitPulse(point, 3.1f, 0.42f, {sign, 0}, true);
  const float g = float(++generation_);
  for (int i = 0; i < 14; ++i) {
    const float n = Noise(6.3f * i + g);
    const float vx = 1.5f + 4 * n;
    Emit(point, {i % 2 == 0 ? -vx : vx, 0.35f + n}, 0.75f + 0.65f * n, 0.5f + 0.45f * n, true, Tint(Sand, 0.48f));
  }
}

// ---- control visuals ----

void VeduvezSandVisuals::ShowControl(Vec2 source, Vec2 hand, Vec2 farHand, Vec2 chest, float sign, float charge) {
  Prepare();
  gourd_ = source;
  palm_ = hand;
  farPalm_ = farHand;
  bodyPoint_ = chest;
  facing_ = sign;
  controlling_ = true;
  strength_ = Clamp01(charge);
}

void VeduvezSandVisuals::HideControl() {
  // The flag is cleared before the root test, so a call without built objects still stops the
  // drawing.
  controlling_ = false;
  if (!root_.Get()) return;
  for (auto* l : {&gourdShadow_, &gourdRibbon_, &gourdHighlight_, &feedRibbon_, &feedHighlight_, &palmOrbit_,
                  &palmOrbitFine_, &farOrbit_, &farOrbitFine_, &bodyOrbitWide_, &bodyOrbitHigh_, &bodyOrbitFine_})
    attack_fx::Hide((*l).Get());
  for (auto* r : {&palmShadow_, &palmCloud_, &palmCore_, &palmFlare_, &farShadow_, &farCloud_, &farCore_, &farFlare_,
                  &bodyShadow_, &bodyCloud_, &bodyRing_})
    attack_fx::Hide((*r).Get());
}

Vec2 VeduvezSandVisuals::StreamPoint(float t) const {
  const Vec2 b = Vec2::Lerp(gourd_, palm_, Clamp01(t));
  // The bow is 0 at both ends and 1 halfway, pulling the stream back by 0.5 and up by 0.95: from
  // (0, 0) to (2, 0) with facing_ 1, the middle is (0.5, 0.95).
  const float w = std::sin(kPi * t);
  return {b.x - 0.5f * facing_ * w, b.y + 0.95f * w};
}

void VeduvezSandVisuals::DrawControl() {
  const float alpha = 0.3f + 0.66f * Clamp01(strength_);
  const float P = 1 + 0.055f * strength_ * std::sin(18 * clock_);
  for (int i = 0; i < RibbonNodes; ++i) {
    // t reaches 1 at node 55, so the divisor has to stay one less than RibbonNodes here and in the
    // other ribbon loops.
    const float t = i / 55.0f;
    Vec2 p = StreamPoint(t);
    // The ripple is scaled by the same half sine, so the stream stays fixed at the gourd and the
    // palm.
    p.y += std::sin(kPi * t) * (0.07f * std::sin(21 * t - 9 * clock_) + 0.025f * std::sin(43 * t - 15 * clock_));
    ribbonPoints_[i] = Vec3(p, 0);
  }
  DrawRibbon(gourdShadow_, 0.34f + 0.22f * strength_, Tint(Deep, 0.6f * alpha), Tint(Shade, 0.3f * alpha));
  DrawRibbon(gourdRibbon_, 0.19f + 0.16f * strength_, Tint(Sand, alpha), Tint(Gold, 0.82f * alpha));
  DrawRibbon(gourdHighlight_, 0.035f + 0.025f * strength_, Tint(Light, 0.85f * alpha), Tint(Hot, 0.45f * alpha));
  (void)P;
  DrawPalm(palm_, 1, alpha, palmOrbit_, palmOrbitFine_, palmShadow_, palmCloud_, palmCore_, palmFlare_);
  DrawPalm(farPalm_, 0.82f, 0.9f * alpha, farOrbit_, farOrbitFine_, farShadow_, farCloud_, farCore_, farFlare_);
  DrawBodyAura(alpha);
  if (waveActive_) {
    DrawGuide();
  } else {
    attack_fx::Hide((feedRibbon_).Get());
    attack_fx::Hide((feedHighlight_).Get());
  }
}

void VeduvezSandVisuals::DrawPalm(Vec2 at, float scale, float alpha, const engine::Ref<engine::LineRenderer>& orbit,
                                  const engine::Ref<engine::LineRenderer>& fine,
                                  const engine::Ref<engine::SpriteRenderer>& shadow,
                                  const engine::Ref<engine::SpriteRenderer>& cloud,
                                  const engine::Ref<engine::SpriteRenderer>& core,
                                  const engine::Ref<engine::SpriteRenderer>& flare) {
  const float P = 1 + 0.055f * strength_ * std::sin(18 * clock_);
  const float R = (0.22f + 0.52f * strength_) * P * scale;
  for (int i = 0; i < RibbonNodes; ++i) {
    // The orbit winds inward through 1.2 turns, from 1.2 R to 0.28 R, while the fine one below
    // turns the other way through one full turn. Using facing_ mirrors the spin when the fighter
    // turns round.
    const float t = i / 55.0f, theta = 2.4f * kPi * t + 7.5f * clock_ * facing_, f = 1.2f - 0.92f * t;
    ribbonPoints_[i] = Vec3(at + Vec2(R * f * std::cos(theta), 0.72f * R * f * std::sin(theta)), 0);
  }
  DrawRibbon(orbit, 0.085f * scale, Tint(Gold, alpha), Tint(Sand, 0.08f));
  for (int i = 0; i < RibbonNodes; ++i) {
    const float t = i / 55.0f, theta = -2 * kPi * t - 10 * clock_ * facing_, f = 0.9f - 0.74f * t;
    ribbonPoints_[i] = Vec3(at + Vec2(R * f * std::cos(theta), 0.82f * R * f * std::sin(theta)), 0);
  }
  DrawRibbon(fine, 0.032f * scale, Tint(Hot, 0.92f * alpha), Tint(Light, 0.05f));
  attack_fx::Draw(shadow.Get(), at, {R * 3.9f, R * 3.9f}, 32 * clock_, Tint(Deep, 0.46f * alpha));
  attack_fx::Draw(cloud.Get(), at, {R * 3.05f, R * 3.05f}, -85 * clock_, Tint(Sand, 0.68f * alpha));
  attack_fx::Draw(core.Get(), at, {R * 1.25f, R * 1.25f}, 120 * clock_, Tint(Hot, 0.9f * alpha));
  attack_fx::Draw(flare.Get(), at, {4.2f * R, 0.22f * R}, 75 * clock_, Tint(Light, 0.8f * alpha));
}

void VeduvezSandVisuals::DrawBodyAura(float alpha) {
  const float s = 1 + 0.45f * strength_;
  attack_fx::Draw(bodyShadow_.Get(), bodyPoint_ - Vec2(0, 0.25f), {3.8f * s, 5 * s}, 9 * clock_,
                       Tint(Deep, 0.15f * alpha));
  attack_fx::Draw(bodyCloud_.Get(), bodyPoint_, {3.2f * s, 4.5f * s}, -16 * clock_, Tint(Sand, 0.14f * alpha));
  attack_fx::Draw(bodyRing_.Get(), bodyPoint_, {4.2f * s, 5.2f * s}, 24 * clock_ * facing_,
                       Tint(Gold, 0.16f * alpha));
  const engine::Ref<engine::LineRenderer>* lines[3] = {&bodyOrbitWide_, &bodyOrbitHigh_, &bodyOrbitFine_};
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < RibbonNodes; ++i) {
      // The radius is 0 at both ends, so the strands close on the body's middle line above and
      // below. They differ by start angle, speed and winding: 1.1, 1.325 and 1.55 turns.
      const float t = i / 55.0f, w = std::sin(kPi * t);
      const float theta = 2.1f * k + (2.2f + 0.45f * k) * kPi * t + (2.4f + 0.8f * k) * clock_ * facing_;
      ribbonPoints_[i] = Vec3(bodyPoint_.x + std::cos(theta) * w * (1.05f + 0.75f * strength_ + 0.14f * k),
                              bodyPoint_.y + (t - 0.5f) * (3.2f + 1.8f * strength_) + 0.32f * std::sin(theta), 0);
    }
    DrawRibbon(*lines[k], k < 2 ? 0.13f + 0.09f * strength_ : 0.045f, Tint(k < 2 ? Sand : Hot, 0.5f * alpha),
               Tint(Gold, 0.04f));
  }
}

void VeduvezSandVisuals::EmitControl() {
  for (int i = 0; i < 6; ++i) {
    const float a = Frac(i / 6.0f + 2.1f * clock_);
    // The point 0.04 further along gives the direction of travel, so grains follow the arc. Near
    // the palm the step is clamped at 1, which shortens it and slows the grains.
    const Vec2 p = StreamPoint(a), p2 = StreamPoint(std::min(a + 0.04f, 1.0f));
    const Vec2 s = ninja_fx::Scatter(float(++generation_));
    const Color c = i == 0 ? Hot : (i % 2 == 1 ? Sand : Light);
    Emit(p, (p2 - p) * 26 + s * 0.45f, 0.045f + 0.055f * strength_, 0.32f, false, c);
  }
  for (int i = 0; i < 2; ++i) {
    const float theta = 2.4f * i + 8 * clock_;
    const Vec2 at = i == 0 ? palm_ : farPalm_;
    // The velocity is at right angles to the offset: at full strength it equals four times (-y,
    // x), so 0.65 and 0.46 give 2.6 and 1.84 and the grain sets off round the palm.
    Emit(at + Vec2(0.65f * std::cos(theta), 0.46f * std::sin(theta)) * strength_,
         {-1.84f * std::sin(theta), 2.6f * std::cos(theta)}, 0.05f + 0.035f * strength_, 0.34f, false,
         i == 0 ? Light : Gold);
  }
  {
    const float a = std::cos(3.2f * clock_ * facing_) * (1.1f + 0.8f * strength_), b = 1.5f * std::sin(2.1f * clock_);
    const Vec2 s = ninja_fx::Scatter(float(++generation_));
    Emit(bodyPoint_ + Vec2(a, b), {0.3f * s.x - 0.35f * b, 0.2f * a + 0.3f * s.y}, 0.045f + 0.04f * strength_, 0.42f,
         false, Light);
  }
  if (strength_ > 0.45f && Next() > 0.35f) {
    const Vec2 at = bodyPoint_ + ninja_fx::Scatter(float(++generation_)) * (1 + strength_);
    const Vec2 v = ninja_fx::Scatter(float(++generation_)) * 0.55f + Vec2(0, 0.4f);
    Emit(at, v, 0.55f + 0.45f * strength_, 0.48f, true, Tint(Gold, 0.22f));
  }
}

// ---- the mist ----

void VeduvezSandVisuals::ReleaseMist(Vec2 point, Vec2 axis) {
  Prepare();
  mistAxis_ = axis;
  mist_ = point;
  mistActive_ = true;
  // An old fade is dropped and the history restarts with one point, so the new trail does not join
  // on to the last one; DrawMistTrail hides it until a second point arrives.
  mistTrailFade_ = 0;
  mistHistory_[0] = point;
  mistHistoryCount_ = 1;
  Burst(point, axis, 1.45f);
  EmitPulse(point, 2.8f, 0.34f, axis, false);
  EmitPulse(point, 1.6f, 0.22f, -axis, false);
  for (int i = 0; i < 18; ++i) {
    const Vec2 d = ninja_fx::Rotate(-axis, (i - 8.5f) * 10);
    const float g = float(generation_);
    const float length = 0.85f + 1.25f * Noise(i + g);
    EmitStreak(point, point + d * length, 0.22f + 0.16f * Noise(i + 4.0f), 0.035f + 0.035f * Noise(i + 8.0f), d * 2.2f);
  }
}

void VeduvezSandVisuals::ShowMist(Vec2 point, Vec2 axis) {
  if (!root_.Get()) return;
  const Vec2 e = ninja_fx::Rotate(axis, 90);
  // One step per 0.14 units travelled fills the gap since the last call: 0.5 units give 4 steps.
  // The cap of 12 limits the motes after a long jump, which then lie further apart.
  const int m = engine::mathf::Clamp(int(std::ceil((point - mist_).Length() / 0.14f)), 1, 12);
  for (int i = 0; i < m; ++i) {
    const float t = Clamp01((i + 1) / float(m));
    const Vec2 q = Vec2::Lerp(mist_, point, t);
    const float n = Next();
    Emit(q - axis * 0.18f, Vec2(0, 0.45f) - axis * 1.2f, 1.2f + 0.5f * n, 0.55f, true, Tint(Sand, 0.58f));
    Emit(q + e * (1.1f * (n - 0.5f)), ninja_fx::Scatter(float(++generation_)) * 1.8f - axis * 2.8f,
         0.05f + 0.075f * n, 0.34f, false, i % 2 == 0 ? Gold : Light);
    if ((i + 1) % 3 == 0)
      Emit(q - axis * 0.45f, e * (3 * (n - 0.5f)) - axis * 1.8f, 0.8f + 0.5f * n, 0.5f, true, Tint(Shade, 0.36f));
  }
  // Updated after the loop, which interpolates from the previous position.
  mistAxis_ = axis;
  mist_ = point;
  // The oldest point is pushed out when the history is full, so the newest stays at the end, where
  // DrawMistTrail begins.
  if (mistHistoryCount_ >= MistHistoryLimit) {
    for (int i = 1; i < MistHistoryLimit; ++i) mistHistory_[i - 1] = mistHistory_[i];
    mistHistory_[MistHistoryLimit - 1] = point;
  } else {
    mistHistory_[mistHistoryCount_++] = point;
  }
}

void VeduvezSandVisuals::HideMistFront() {
  for (auto* r : {&mistShadow_, &mistCloud_, &mistCore_, &mistFlare_}) attack_fx::Hide((*r).Get());
}

void VeduvezSandVisuals::HideTrail() {
  for (auto* l : {&mistTrailShadow_, &mistTrail_, &mistTrailLight_}) attack_fx::Hide((*l).Get());
}

void VeduvezSandVisuals::EndMist(Vec2 point, Vec2 axis, bool impact) {
  Prepare();
  mistActive_ = false;
  // Axis and history are kept, because Tick goes on drawing the trail from them for these 0.3 s.
  mistTrailFade_ = 0.3f;
  HideMistFront();
  Burst(point, axis, impact ? 2.15f : 0.75f);
  if (!impact) return;
  EmitPulse(point, 3.4f, 0.38f, axis, false);
  EmitPulse(point, 2.1f, 0.26f, -axis, false);
  for (int i = 0; i < 16; ++i) {
    const Vec2 d = ninja_fx::Rotate(axis, (i - 7.5f) * 18);
    const float length = 0.7f + 1.35f * Noise(i + float(generation_));
    EmitStreak(point, point + d * length, 0.24f + 0.2f * Noise(i + 2.0f), 0.035f + 0.035f * Noise(i + 6.0f),
               d * 1.6f);
  }
}

void VeduvezSandVisuals::DrawMist() {
  const float phi = ninja_fx::Angle(mistAxis_);
  const Vec2 e = ninja_fx::Rotate(mistAxis_, 90);
  const float k = 1 + 0.075f * std::sin(27 * clock_);
  attack_fx::Draw(mistShadow_.Get(), mist_ - mistAxis_ * 0.42f, {4.1f * k, 2.8f * k},
                       phi + 6 * std::sin(8 * clock_), Tint(Deep, 0.5f));
  attack_fx::Draw(mistCloud_.Get(), mist_ - mistAxis_ * 0.14f, {3.25f * k, 2.15f * k},
                       phi + 8 * std::sin(-11 * clock_), Tint(Sand, 0.84f));
  attack_fx::Draw(mistCore_.Get(), mist_ + mistAxis_ * 0.48f, {1.35f, 0.92f}, phi, Tint(Hot, 0.82f));
  attack_fx::Draw(mistFlare_.Get(), mist_ + mistAxis_ * 0.62f + e * (0.08f * std::sin(31 * clock_)),
                       {2.6f, 0.2f}, phi, Tint(Light, 0.85f));
  DrawMistTrail(1);
}

void VeduvezSandVisuals::DrawMistTrail(float f) {
  if (f <= 0 || mistHistoryCount_ < 2) {
    HideTrail();
    return;
  }
  const int h = mistHistoryCount_ - 1;
  const Vec2 e = ninja_fx::Rotate(mistAxis_, 90);
  for (int i = 0; i < RibbonNodes; ++i) {
    const float t = i / 55.0f;
    // Node 0 takes the newest point and node 55 the oldest; with ten points h is 9, and node 28
    // rounds 4.58 to 5 and reads entry 4. The sway is scaled by t, so the trail stays attached at
    // the front.
    const int j = int(std::nearbyint(t * h));
    const Vec2 p = mistHistory_[std::max(h - j, 0)] +
                   e * (t * (0.22f * std::sin(15 * t - 13 * clock_) + 0.07f * std::sin(31 * t + 8 * clock_)));
    ribbonPoints_[i] = Vec3(p, 0);
  }
  attack_fx::DrawLine(mistTrailShadow_.Get(), ribbonPoints_.data(), RibbonNodes, 1.2f, 0.48f * 1.2f,
                     Tint(Deep, 0.42f * f), Tint(Deep, 0.03f * f));
  attack_fx::DrawLine(mistTrail_.Get(), ribbonPoints_.data(), RibbonNodes, 0.68f, 0.48f * 0.68f, Tint(Sand, 0.7f * f),
                     Tint(Shade, 0.04f * f));
  attack_fx::DrawLine(mistTrailLight_.Get(), ribbonPoints_.data(), RibbonNodes, 0.12f, 0.48f * 0.12f,
                     Tint(Light, 0.65f * f), Tint(Gold, 0.02f * f));
}

// ---- the frame step, clearing ----

void VeduvezSandVisuals::Tick(float dt) {
  if (dt <= 0 || !root_.Get()) return;
  clock_ += dt;
  emissionClock_ += dt;
  if (controlling_) DrawControl();
  if (mistActive_) DrawMist();
  if (mistTrailFade_ > 0) {
    // On the step that reaches 0 the trail is drawn with fade 0, which hides it.
    mistTrailFade_ = std::max(mistTrailFade_ - dt, 0.0f);
    DrawMistTrail(mistTrailFade_ / 0.3f);
  } else if (!mistActive_) {
    HideTrail();
  }
  if (waveActive_) DrawWave();
  // At most one batch leaves per Tick and the rest of the time is dropped, so a long frame does
  // not cause a flood. At a steady 60 frames per second this means every second frame.
  if (emissionClock_ >= 0.028f) {
    emissionClock_ = 0;
    if (controlling_) EmitControl();
    if (waveActive_) EmitWave();
  }
  TickMotes(grains_, dt);
  TickMotes(dust_, dt);
  streaks_.ForEachMade([&](SandStreak& s) {
    if (!s.Active) return;
    s.Age += dt;
    if (s.Age >= s.Life) {
      s.Active = false;
      attack_fx::Hide((s.Shadow).Get());
      attack_fx::Hide((s.Core).Get());
    } else {
      DrawStreak(s, 1 - s.Age / s.Life);
    }
  });
  ghosts_.ForEachMade([&](Ghost& g) {
    if (!g.Active) return;
    g.Age += dt;
    const float t = g.Age / g.Life;
    for (auto& r : g.Renderers) {
      engine::SpriteRenderer* ghost = r.Get();
      if (!ghost) continue;
      if (t >= 1)
        ghost->SetEnabled(false);
      else if (ghost->GetSprite())
        ghost->SetColor(Tint(Gold, 0.18f * (1 - t) * (1 - t)));
    }
    if (t >= 1) g.Active = false;
  });
  pulses_.ForEachMade([&](Pulse& p) {
    if (!p.Active) return;
    p.Age += dt;
    if (p.Age >= p.Life) {
      p.Active = false;
      for (auto* r : {&p.Ring, &p.Flare, &p.Core}) attack_fx::Hide((*r).Get());
    } else {
      DrawPulse(p);
    }
  });
}

// Stops and hides at once but keeps the built objects for reuse, whereas Release destroys them and
// Dissolve lets running effects fade.
void VeduvezSandVisuals::Clear() {
  HideControl();
  HideWave();
  mistActive_ = waveActive_ = false;
  mistTrailFade_ = 0;
  emissionClock_ = 0;
  mistHistoryCount_ = 0;
  HideMistFront();
  HideTrail();
  const auto hideMote = [](Mote& m) {
    m.Active = false;
    attack_fx::Hide((m.Renderer).Get());
  };
  grains_.Clear(hideMote);
  dust_.Clear(hideMote);
  streaks_.Clear([](SandStreak& s) {
    s.Active = false;
    attack_fx::Hide((s.Shadow).Get());
    attack_fx::Hide((s.Core).Get());
  });
  ghosts_.Clear([](Ghost& g) {
    g.Active = false;
    for (auto& r : g.Renderers) attack_fx::Hide((r).Get());
  });
  pulses_.Clear([](Pulse& p) {
    p.Active = false;
    for (auto* r : {&p.Ring, &p.Flare, &p.Core}) attack_fx::Hide((*r).Get());
  });
}

void VeduvezSandVisuals::Dissolve() {
  // Ending without impact gives the weaker burst, and the trail and motes then fade through Tick
  // rather than vanish as they do in Clear.
  if (mistActive_) EndMist(mist_, mistAxis_, false);
  if (waveActive_) EndWave(wave_ + Vec2(0, 0.5f), false);
  HideControl();
}

int VeduvezSandVisuals::ActiveMotes(bool dustPool) const {
  return (dustPool ? dust_ : grains_).Count([](const Mote& m) { return m.Active; });
}
int VeduvezSandVisuals::ActivePulses() const {
  return pulses_.Count([](const Pulse& p) { return p.Active; });
}
int VeduvezSandVisuals::ActiveStreaks() const {
  return streaks_.Count([](const SandStreak& s) { return s.Active; });
}
