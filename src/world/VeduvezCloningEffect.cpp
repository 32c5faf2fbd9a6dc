/*
 * Plays a timed hologram over a machine and calls back at ReleaseTime. Begin builds or reuses the
 * visual and starts the clock; LateUpdate advances it, ends the run once the machine is unusable,
 * and redraws. Draw empties the geometry arrays, lets the drawing methods append to them through
 * Quad, and uploads the result to the mesh. The picture follows from age_ and released_ alone, so
 * no shape carries state between frames. Stop keeps the visual for the next run, while
 * ReleaseResources destroys it.
 */
#include "world/VeduvezCloningEffect.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "body/VeduvezPart.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using engine::mathf::SmoothStep01;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
// About half of one step of an 8-bit alpha (0.002 * 255 = 0.51); fainter shapes are dropped before
// they cost vertices.
constexpr float kMinAlpha = 0.002f;
// Where the drawing's origin sits on the machine's texture, in pixels.
constexpr float kOriginX = 108, kOriginY = 145;

// Rounds down, so negative input wraps too: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }

}  // namespace

void VeduvezCloningEffect::Begin(VeduvezBody* machine, SpawnCallback spawn, IntactCheck intact) {
  owner_ = machine;
  if (!machine || !Prepare()) {
    // Nothing to draw over: the run never starts and the callback is dropped.
    materialize_ = nullptr;
    playing_ = false;
    return;
  }
  // Restarting during a run replaces a callback that has not fired yet; that earlier one is never
  // called.
  materialize_ = std::move(spawn);
  intact_ = std::move(intact);
  age_ = 0;
  released_ = false;
  playing_ = true;
  ++run_;
  SetEnabled(true);
  if (engine::SceneObject* v = visual_.Get()) v->SetActive(true);
  // Strength is 0 at age 0, so this uploads an empty mesh and clears what the previous run left
  // there.
  Draw();
}

void VeduvezCloningEffect::ReleaseResources() {
  Stop();
  if (engine::MeshRenderer* d = display_.Get()) d->SetSharedMaterial(nullptr);
  display_.Reset();
  engine::Release(visual_);
  engine::Release(mesh_);
  engine::Release(material_);
  owner_.Reset();
  intact_ = nullptr;
}

// Drops the pending callback, so a run stopped before ReleaseTime never spawns. During destruction
// the component is not disabled again.
void VeduvezCloningEffect::Stop() {
  materialize_ = nullptr;
  playing_ = false;
  if (engine::SceneObject* v = visual_.Get()) v->SetActive(false);
  // OnDisable comes back here; playing_ is already false then.
  if (!IsDestroying()) SetEnabled(false);
}

void VeduvezCloningEffect::OnDisable() {
  // Disabling from outside ends the run for good; enabling the component again does not resume it.
  if (playing_) Stop();
}

void VeduvezCloningEffect::OnDestroy() { ReleaseResources(); }

bool VeduvezCloningEffect::MachineUsable() const {
  VeduvezBody* machine = owner_.Get();
  if (!machine || machine->IsDestroying() || !machine->OwnerPtr() || !machine->Owner().ActiveInHierarchy() ||
      machine->Owner().IsDestroying())
    return false;
  engine::SpriteRenderer* r = VeduvezPart::RendererOf(*machine);
  if (!r || r->IsDestroying() || !r->IsActiveAndEnabled()) return false;
  // Asked last, once the machine and its renderer are known to be there.
  return !intact_ || intact_();
}

bool VeduvezCloningEffect::Prepare() {
  if (visual_.Get() && mesh_ && material_ && display_.Get()) return true;
  VeduvezBody* machine = owner_.Get();
  engine::SpriteRenderer* source = machine ? VeduvezPart::RendererOf(*machine) : nullptr;
  const engine::Sprite* sprite = source ? source->GetSprite().get() : nullptr;
  if (!sprite) return false;
  // A half-built set (the visual destroyed from outside) is rebuilt whole.
  if (engine::MeshRenderer* d = display_.Get()) d->SetSharedMaterial(nullptr);
  display_.Reset();
  engine::Release(visual_);
  engine::Release(mesh_);
  engine::Release(material_);

  const float ppu = sprite->PixelsPerUnit();
  const engine::Rect rect = sprite->TextureRect();
  const Vec2 pivot = sprite->Pivot();
  engine::SceneObject* visual = engine::SceneObject::Create("Cloning holographic chamber", &Owner());
  visual->SetLayer(Owner().Layer());
  // Shifts from the sprite's pivot to the drawing origin, in world units. With a rect at (0, 0),
  // pivot (100, 120) and 50 pixels per unit this gives (0.16, 0.5).
  visual->SetLocalPosition(
      engine::Vec3{(kOriginX - rect.x - pivot.x) / ppu, (kOriginY - rect.y - pivot.y) / ppu, 0});
  visual->SetLocalRotation(0);
  visual->SetLocalScale({1 / ppu, 1 / ppu});

  mesh_ = engine::Mesh::Create("Cloning energy geometry");
  mesh_->MarkDynamic();
  // A copy, so that releasing it leaves the machine's own material alone; the white texture lets
  // the vertex colours show unchanged.
  material_ = source->SharedMaterial()->Copy(engine::Texture::White());
  material_->SetName("Cloning hologram");

  auto* display = visual->AddComponent<engine::MeshRenderer>();
  display->SetMesh(mesh_);
  display->SetSharedMaterial(material_);
  display->SetSortingLayer(source->SortingLayer());
  display->SetSortingOrder(source->SortingOrder() + 8);  // always in front of the machine
  visual_ = visual;
  display_ = display;

  // Room for 2048 quads of 4 vertices and 6 indices. Clearing the arrays keeps their capacity, so
  // later frames seldom allocate.
  vertices_.reserve(8192);
  colors_.reserve(8192);
  triangles_.reserve(12288);
  return true;
}

void VeduvezCloningEffect::LateUpdate() {
  if (!playing_) return;
  // Checked before the time step, so a machine lost while the game is paused still ends the
  // effect.
  if (!MachineUsable()) {
    Stop();
    return;
  }
  const float step = engine::Time::deltaTime();
  if (!(step > 0) || !std::isfinite(step)) return;  // paused: the last picture stays
  age_ += step;
  if (!released_ && age_ >= ReleaseTime) {
    // Set before the call, and the callback is moved to a local: it may call Begin or Stop, which
    // overwrite materialize_, without destroying the function that is running.
    released_ = true;
    SpawnCallback spawn = std::move(materialize_);
    materialize_ = nullptr;
    const uint32_t run = run_;
    const bool spawned = spawn && spawn();
    // The callback may have stopped or restarted the effect itself.
    if (run != run_ || !playing_) return;
    if (spawned) {
      // A long frame may overshoot, even past Duration. Going from 2.3 to 4.3 s still draws the
      // burst at 2.4 s and plays it in full.
      age_ = ReleaseTime;  // the burst starts from its first frame
      Draw();
    } else {
      Stop();
    }
  } else if (age_ < Duration) {
    Draw();
  } else {
    Stop();
  }
}

// ---------------------------------------------------------------- drawing

void VeduvezCloningEffect::Draw() {
  vertices_.clear();
  colors_.clear();
  triangles_.clear();
  const float a = age_;
  // Overall strength: fades in over 0.65 s, then out from 2.52 s to 3.6 s, which is Duration, so
  // nothing visible is cut off at the end.
  const float s = SmoothStep01(a / 0.65f) * (1 - SmoothStep01((a - 2.52f) / 1.08f));
  const float p = Clamp01(a / ReleaseTime);
  const float flicker = 0.8f + 0.2f * std::sin(13 * a);

  Glow({0, 0}, {92, 125}, Cyan, 0.16f * s);
  Box({0, 0}, {92, 150}, Cyan, s * (0.06f + 0.07f * p));
  DrawFrame(s, p);
  DrawRings(s, p);
  DrawScan(s);
  DrawHelix(s);
  DrawParticles(s, p);

  // Emitters on both sides: a glow, a gapped ring spinning opposite ways, rising beads.
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 c{74 * side, 74};
    const float glow = 17 + 7 * p;
    Glow(c, {glow, glow}, Cyan, 0.65f * flicker * s);
    // A sweep of 285 degrees leaves a gap of 75, which makes the spin visible.
    Arc(c, {11, 11}, -150 * side * a, 285, 20, 1.5f, Ice, s);
    for (int j = 0; j < 8; ++j) {
      // Beads start an eighth of the cycle apart, 16.5 units, and wrap from the top back to the
      // bottom.
      const float u = Frac(j / 8.0f + 1.4f * a);
      const float y0 = 132 * u - 67;
      Beam({75 * side, y0}, {75 * side, y0 + 6}, 1.6f, j % 2 ? Violet : Cyan, 0.8f * s);
    }
  }

  // Progress bar of ten cells.
  for (int k = 1; k <= 10; ++k) {
    const Vec2 c{-36.0f + 8 * (k - 1), -105};
    // Cell k lights at k tenths of ReleaseTime: at 1.2 s progress is 0.5 and five cells are lit.
    if (p >= k / 10.0f)
      Box(c, {5, 4}, Ice, s);
    else
      Box(c, {5, 4}, Cyan, 0.18f * s);
  }

  // Status light with four level bars.
  Glow({86, 5}, {18, 20}, Cyan, 0.38f * s);
  for (int j = 0; j < 4; ++j)
    Box({78.0f + 5 * j, 3}, {2, 4 + 10 * std::fabs(std::sin(j + 6 * a))}, Ice, 0.85f * s);

  if (released_) DrawRelease();

  if (mesh_) {
    // Cleared first, so the old indices never point past a shorter new vertex list.
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetColors(colors_);
    mesh_->SetTriangles(triangles_);
    mesh_->RecalculateBounds();
  }
}

void VeduvezCloningEffect::DrawFrame(float s, float p) {
  const float opening = SmoothStep01(2 * age_);
  // The corner brackets start 16 units too far out and close in during the first half second, from
  // (75, 103) to (59, 87).
  const float g = 16 * (1 - opening);
  const float bx = 59 + g, by = 87 + g;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      Beam({sx * bx, sy * by}, {sx * (bx - 18), sy * by}, 1.5f, Ice, s);
      Beam({sx * bx, sy * by}, {sx * bx, sy * (by - 16)}, 1.5f, Cyan, s);
    }
  for (int j = 0; j <= 16; ++j) {
    const float y = -69 + 8.5f * j;
    const float len = j % 4 == 0 ? 7.0f : 3.0f;
    Line({-58, y}, {-58 + len, y}, 0.8f, Cyan, 0.6f * s);
    Line({58, y}, {58 - len, y}, 0.8f, Cyan, 0.6f * s);
  }
  // Starts at the top and grows clockwise: a quarter of the circle at 0.6 s, all of it at
  // ReleaseTime.
  Arc({0, 0}, {110, 110}, 90, -360 * p, 72, 1.4f, Cyan, 0.6f * s);
  for (int j = 0; j < 24; ++j) {
    const float th = j * kPi / 12;
    const float r = j % 3 == 0 ? 120.0f : 116.0f;
    const Vec2 dir{std::cos(th), std::sin(th)};
    Line(dir * 113, dir * r, 1.2f, Ice, 0.65f * s);
  }
}

void VeduvezCloningEffect::DrawRings(float s, float p) {
  const float a = age_;
  for (int i = 0; i < 3; ++i) {
    const float y = 78.0f * i - 78;
    const float rx = 66 + 4 * std::sin(4 * a + i);
    // In degrees, unlike the radians inside the sine above. The middle ring turns against the
    // outer two.
    const float rho = i == 1 ? a * -95 : a * 115;
    for (int k = 0; k < 3; ++k)
      Arc({0, y}, {rx, 16}, rho + 120.0f * k, 92, 18, 1.6f, i == 1 ? Violet : Cyan, s * (0.55f + 0.3f * p));
    Arc({0, y}, {rx + 5, 19}, -rho, 65, 14, 0.9f, Ice, 0.8f * s);
    Glow({rx * std::cos(rho * kDeg), y + 16 * std::sin(rho * kDeg)}, {6, 4}, Ice, s);
  }
}

void VeduvezCloningEffect::DrawScan(float s) {
  const float u = Clamp01((age_ - 0.35f) / 2.05f);
  // Three passes between 0.35 s and ReleaseTime: up, down, up. The sine runs from -90 to 450
  // degrees, so h goes from -69 to 69 and the scan ends at the top.
  const float h = 69 * std::sin(3 * kPi * u - kPi / 2);
  for (int k = 0; k < 20; ++k) {
    const float y = -68.0f + 7 * k;
    // Lines within 34 units of the scan brighten: 17 units away c is 0.5, giving 0.195 of the
    // strength.
    const float c = 1 - std::fabs(y - h) / 34;
    Line({-43, y}, {43, y}, 0.65f, Cyan, s * (0.08f + 0.23f * Clamp01(c)));
  }
  Glow({0, h}, {52, 11}, Cyan, 0.5f * s);
  Beam({-47, h}, {47, h}, 1.8f, Ice, s);
  Arc({0, h}, {48, 8}, 0, 360, 48, 0.8f, Cyan, 0.75f * s);
}

void VeduvezCloningEffect::DrawHelix(float s) {
  const float a = age_;
  const float helix = s * SmoothStep01((a - 0.3f) / 0.7f);
  for (int i = 0; i < 2; ++i) {
    Vec2 previous;
    for (int j = 0; j <= 36; ++j) {
      const float y = -64 + 3.55f * j;
      // The strands are half a turn apart, so their x values are opposite; that is why a rung to
      // -point.x, drawn for the first strand only, meets the second.
      const float th = 0.075f * y + 5 * a + kPi * i;
      const Vec2 point{27 * std::sin(th), y};
      const float alpha = helix * (0.4f + 0.6f * (0.5f + 0.5f * std::cos(th)));  // the front is brightest
      if (j > 0) Beam(previous, point, 1.1f, i == 0 ? Cyan : Violet, alpha);
      if (j % 4 == 0) {
        Glow(point, {3.2f, 3.2f}, Ice, alpha);
        if (i == 0) Line(point, {-point.x, y}, 0.8f, Ice, 0.25f * helix);
      }
      previous = point;
    }
  }
}

void VeduvezCloningEffect::DrawParticles(float s, float p) {
  const float a = age_;
  const float speed = 0.35f + 0.2f * p;
  for (int k = 0; k < 36; ++k) {
    // Golden-ratio phases and golden-angle directions spread the particles evenly.
    const float t = Frac(0.618034f * k + speed * a);
    const float th = 2.39996f * k + 0.7f * a;
    // Particles fall from radius 139 to 36, then jump back out. Their alpha is 0 at both ends of
    // the cycle, which hides the jump.
    const float r = 139 - 103 * t;
    const Vec2 q{r * std::cos(th), 0.9f * r * std::sin(th)};
    const float alpha = s * std::sin(kPi * t);
    // The tail reaches 4 units back, against the direction in which th grows.
    Beam({q.x + 4 * std::sin(th), q.y - 4 * std::cos(th)}, q, 1.3f, k % 3 == 0 ? Violet : Cyan, alpha);
    Box(q, {1.8f, 1.8f}, Ice, alpha);
  }
}

void VeduvezCloningEffect::DrawRelease() {
  // Runs from 0 to 1 between ReleaseTime and Duration; rings and sparks fade with e, which reaches
  // 0 exactly at the end.
  const float t = Clamp01((age_ - ReleaseTime) / 1.2f);
  const float f = 1 - (1 - t) * (1 - t) * (1 - t);  // ease-out
  const float e = (1 - t) * (1 - t);
  const float d = 1 + 0.4f * t;
  Glow({0, 0}, {70 * d, 104 * d}, Ice, 0.8f * std::exp(-12 * t));
  // The column narrows from 14 units to 1 within 0.3 s, while the flash dies away.
  Beam({0, -88}, {0, 95}, 14 - 13 * Clamp01(4 * t), Ice, std::exp(-10 * t));
  const Color ringTint[3] = {Cyan, Violet, Cyan};
  for (int i = 0; i < 3; ++i) {
    const float r = 42 + f * (100 + 24.0f * i);
    Arc({0, 0}, {r, 0.7f * r}, 40.0f * i, 360, 72, 2.4f - 0.5f * i, ringTint[i], e * (1 - 0.2f * i));
  }
  for (int j = 0; j < 32; ++j) {
    const float th = 0.13f + j * kPi / 16;
    // The remainder of j staggers the sparks, whose final radii run from 117 to 165.
    const float r = 35 + f * (82 + 12.0f * (j % 5));
    const float len = 3 + 12 * (1 - t);
    const Vec2 dir{std::cos(th), std::sin(th)};
    Beam(dir * (r - len), dir * r, 1.5f, j % 4 == 0 ? Violet : Ice, e);
  }
}

// ---------------------------------------------------------------- primitives

void VeduvezCloningEffect::Glow(Vec2 centre, Vec2 radii, Color tint, float alpha) {
  if (!(alpha > kMinAlpha)) return;
  // Five shrinking fans over each other: the centre is five times as dense as the rim.
  for (int i = 0; i < 5; ++i) {
    const Vec2 r = radii * (1 - 0.16f * i);
    Vec2 last = centre + Vec2{r.x, 0};
    for (int j = 0; j < 16; ++j) {
      const float phi = (j + 1) * kPi / 8;
      const Vec2 next = centre + Vec2{r.x * std::cos(phi), r.y * std::sin(phi)};
      // The fourth corner repeats the centre, so the quad's second triangle has no area and each
      // step adds one wedge. Alpha is scaled per fan, so a glow below about 0.013 draws nothing.
      Quad(centre, last, next, centre, tint, 0.15f * alpha);
      last = next;
    }
  }
}

void VeduvezCloningEffect::Box(Vec2 c, Vec2 size, Color tint, float alpha) {
  const Vec2 h = size * 0.5f;
  Quad(c - h, {c.x - h.x, c.y + h.y}, c + h, {c.x + h.x, c.y - h.y}, tint, alpha);
}

void VeduvezCloningEffect::Arc(Vec2 centre, Vec2 radii, float startDegrees, float sweepDegrees, int steps,
                               float width, Color tint, float alpha) {
  // Skips the progress ring while its sweep is still zero, and keeps the division below from a
  // zero step count. A negative sweep runs clockwise.
  if (std::fabs(sweepDegrees) < 0.01f || !(alpha > kMinAlpha) || steps < 1) return;
  const float stepDegrees = sweepDegrees / steps;
  Vec2 last = centre + Vec2{radii.x * std::cos(startDegrees * kDeg), radii.y * std::sin(startDegrees * kDeg)};
  for (int k = 1; k <= steps; ++k) {
    const float phi = (startDegrees + k * stepDegrees) * kDeg;
    const Vec2 next = centre + Vec2{radii.x * std::cos(phi), radii.y * std::sin(phi)};
    Beam(last, next, width, tint, alpha);
    last = next;
  }
}

void VeduvezCloningEffect::Beam(Vec2 from, Vec2 to, float width, Color tint, float alpha) {
  // Wide and faint to narrow and full: a soft glow around a bright core.
  Line(from, to, 4 * width, tint, 0.09f * alpha);
  // Each layer meets the alpha cutoff separately, so a fading beam loses its halo before its core.
  Line(from, to, 2 * width, tint, 0.18f * alpha);
  Line(from, to, width, tint, alpha);
}

void VeduvezCloningEffect::Line(Vec2 from, Vec2 to, float width, Color tint, float alpha) {
  if (!(alpha > kMinAlpha)) return;
  const Vec2 delta = to - from;
  const float length = delta.Length();
  // Points that coincide get a zero normal instead of a division by zero; the quad then has no
  // area.
  const Vec2 normal = length > 0.00001f ? Vec2{-delta.y, delta.x} / length : Vec2{};
  const Vec2 k = normal * (width / 2);
  Quad(from - k, from + k, to + k, to - k, tint, alpha);
}

// Corners must go round the outline, because the quad is split along a to c. Each vertex gets one
// colour, keeping both arrays equally long.
void VeduvezCloningEffect::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color tint, float alpha) {
  if (!(alpha > kMinAlpha)) return;
  const engine::Color32 colour{engine::ToByte(tint.r), engine::ToByte(tint.g), engine::ToByte(tint.b),
                               engine::ToByte(Clamp01(alpha))};
  // Taken before the corners are added: with 8 vertices present, the indices become 8, 9, 10 and
  // 8, 10, 11.
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (Vec2 v : {a, b, c, d}) {
    vertices_.emplace_back(v, 0.0f);
    colors_.push_back(colour);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles_.push_back(first + i);
}
