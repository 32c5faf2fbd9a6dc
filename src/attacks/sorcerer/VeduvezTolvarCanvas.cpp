// The summoner effects' mesh canvas and the small functions its shapes share.
#include <algorithm>
#include <array>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/sorcerer/VeduvezTolvarVisuals.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::mathf::Clamp01;

namespace {
// Collects triangles on the CPU and hands them to a dynamic mesh once a frame. Begin empties the
// lists, the shape calls append to them, and End uploads the result and shows the renderer only if
// something was drawn. Curves break down into lines, lines into quads and quads into triangles, so
// the checks in the triangle call cover every shape. Positions, colours and texture coordinates
// grow together, one entry of each for a vertex, and the indices refer to that shared order.
constexpr float kPi = engine::kPi;
constexpr Vec2 kCentreUV{0.5f, 0.5f};

// Returns zero for a vector too short to have a direction. A bolt of no length then gets no
// sideways offset, and a feather collapses to a point, instead of dividing by zero.
Vec2 UnitNormal(Vec2 d) {
  const float l = d.Length();
  return l <= 1e-5f ? Vec2{} : Vec2(-d.y, d.x) / l;
}
}  // namespace

// ---- small functions ----

Color VeduvezTolvarVisuals::Tint(Color colour, float alpha) {
  // Scales the alpha the colour already has, so nested calls multiply: 0.5 tinted by 0.22 gives
  // 0.11.
  colour.a *= Clamp01(alpha);
  return colour;
}

Vec2 VeduvezTolvarVisuals::Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }

Vec2 VeduvezTolvarVisuals::Axis(float radians) { return {std::cos(radians), std::sin(radians)}; }

float VeduvezTolvarVisuals::Angle(Vec2 v) { return effect_math::AngleOf(v); }

float VeduvezTolvarVisuals::Noise(float v) { return attack_fx::SineHash(127.1f * v + 43.7f); }

// ---- the canvas ----

VeduvezTolvarVisuals::Canvas::Canvas(engine::SceneObject* parent, std::shared_ptr<engine::Material> material,
                                     int sortingLayer, int sortingOrder, const std::string& name) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
  obj->SetLocalPosition(Vec3{0, 0, 0});
  obj->SetLocalRotation(0);
  obj->SetLocalScale({1, 1});
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  mesh_ = engine::Mesh::Create(name);
  mesh_->MarkDynamic();
  r->SetMesh(mesh_);
  r->SetSharedMaterial(std::move(material));
  r->SetSortingLayer(sortingLayer);
  r->SetSortingOrder(sortingOrder);
  // Stays hidden until an End finds vertices, so an empty canvas is not drawn.
  r->SetEnabled(false);
  renderer_.Reset(r);
  vertices_.reserve(4096);
  colors_.reserve(4096);
  colors32_.reserve(4096);
  uv_.reserve(4096);
  indices_.reserve(8192);
}

// Null once the renderer is gone or released; callers have to check, as PoseBeast does.
engine::SceneObject* VeduvezTolvarVisuals::Canvas::Object() const {
  engine::MeshRenderer* r = renderer_.Get();
  return r ? r->OwnerPtr() : nullptr;
}

void VeduvezTolvarVisuals::Canvas::Begin() {
  vertices_.clear();
  colors_.clear();
  uv_.clear();
  indices_.clear();
}

void VeduvezTolvarVisuals::Canvas::Vertex(Vec2 point, Color colour) {
  vertices_.emplace_back(point, 0);
  colors_.push_back(colour);
  // All vertices share one texture coordinate, so variation within a shape comes from the vertex
  // colours alone.
  uv_.push_back(kCentreUV);
}

void VeduvezTolvarVisuals::Canvas::Triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) { Triangle(a, b, c, colour, colour, colour); }

void VeduvezTolvarVisuals::Canvas::Triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
  // A corner off to infinity would smear across the whole view.
  if (!a.IsFinite() || !b.IsFinite() || !c.IsFinite()) return;
  // Fully transparent at 8 bits: it would cover no pixel, so it is not sent at all (fading halos are large).
  if (engine::ToByte(ca.a) == 0 && engine::ToByte(cb.a) == 0 && engine::ToByte(cc.a) == 0) return;
  // Taken before the three vertices are added, so it is the index of the first of them.
  const uint32_t n = static_cast<uint32_t>(vertices_.size());
  Vertex(a, ca);
  Vertex(b, cb);
  Vertex(c, cc);
  indices_.push_back(n);
  indices_.push_back(n + 1);
  indices_.push_back(n + 2);
}

// Split along the diagonal from a to c: the corners must follow the outline in order, or the
// halves overlap.
void VeduvezTolvarVisuals::Canvas::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color colour) {
  Triangle(a, b, c, colour);
  Triangle(a, c, d, colour);
}

// A fan of 32 triangles around the centre, with the angle in degrees. A soft ellipse has a rim of
// zero alpha, so the colour fades outwards; the last step returns to the first rim point and
// closes the shape.
void VeduvezTolvarVisuals::Canvas::Ellipse(Vec2 c, Vec2 radius, Color k, float angle, bool soft) {
  const Color rim = soft ? Tint(k, 0) : k;
  Vec2 previous = c + Rotate({radius.x, 0}, angle);
  for (int i = 1; i <= 32; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / 32;
    const Vec2 p = c + Rotate({radius.x * std::cos(t), radius.y * std::sin(t)}, angle);
    Triangle(c, previous, p, k, rim, rim);
    previous = p;
  }
}

void VeduvezTolvarVisuals::Canvas::Halo(Vec2 c, Vec2 r, Color k) {
  Ellipse(c, r, Tint(k, 0.22f), 0, true);
  Ellipse(c, r * 0.5f, Tint(k, 0.4f), 0, true);
}

void VeduvezTolvarVisuals::Canvas::Line(Vec2 a, Vec2 b, float w, Color k) {
  const Vec2 d = b - a;
  // Written as a negated comparison so that NaN is turned away as well as segments shorter than
  // 0.001, which have no usable normal.
  if (!(d.SqrLength() >= 1e-6f)) return;
  const Vec2 h = Vec2(-d.y, d.x) / d.Length() * (w / 2);
  Quad(a - h, a + h, b + h, b - h, k);
}

void VeduvezTolvarVisuals::Canvas::Ribbon(Vec2 s, Vec2 m, Vec2 e, float w, Color k) {
  auto at = [&](float t) { return s * ((1 - t) * (1 - t)) + m * (2 * t * (1 - t)) + e * (t * t); };
  // The width profile along the ribbon is the same for every ribbon.
  static const std::array<float, 21> profile = [] {
    std::array<float, 21> f{};
    for (int i = 1; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20;
      // Half a step back, so the width belongs to the middle of a segment. The first one uses
      // 0.025 and gets about 19 percent of the full width, the tenth nearly all of it.
      float u = std::min(t - 0.025f, 0.999f);
      if (u < 0.001f) u = 0.001f;
      f[static_cast<size_t>(i)] = std::pow(std::sin(kPi * u), 0.65f);
    }
    return f;
  }();
  Vec2 previous = s;
  for (int i = 1; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20;
    const float f = profile[static_cast<size_t>(i)];
    const Vec2 p = at(t);
    Line(previous, p, f * w, Tint(k, 0.4f + 0.6f * t));
    previous = p;
  }
}

void VeduvezTolvarVisuals::Canvas::Arc(Vec2 c, Vec2 r, float angle, float from, float to, float w, Color k,
                                       float irregularity) {
  Vec2 previous{};
  for (int i = 0; i <= 48; ++i) {
    const float d = static_cast<float>(i) / 48;
    const float phi = (from + (to - from) * d) * engine::kDeg2Rad;
    // The factors 7 and 13 are whole numbers, so the wobble repeats after a full turn and a closed
    // ring meets itself. The angle argument both turns the arc and shifts the wobble.
    const float e = 1 + irregularity * (std::sin(0.1f * angle + 7 * phi) + 0.4f * std::sin(13 * phi));
    const Vec2 p = c + Rotate({r.x * std::cos(phi) * e, r.y * std::sin(phi) * e}, angle);
    if (i > 0) Line(previous, p, (0.35f + 0.65f * std::sin(kPi * d)) * w, k);
    previous = p;
  }
}

// Widest at 36 percent of the way from root to tip. The edge colour fills the full width, the body
// 0.72 of it, which leaves the border visible.
void VeduvezTolvarVisuals::Canvas::Feather(Vec2 r, Vec2 t, float w, Color body, Color edge) {
  const Vec2 n = UnitNormal(t - r);
  const Vec2 m = r + (t - r) * 0.36f;
  Triangle(r, m + n * w, t, edge);
  Triangle(r, t, m - n * w, edge);
  Triangle(r, m + n * (0.72f * w), t, body);
  Triangle(r, t, m - n * (0.72f * w), body);
  Line(r, r + (t - r) * 0.87f, 0.09f * w, Tint(edge, 0.65f));
}

void VeduvezTolvarVisuals::Canvas::Bolt(Vec2 s, Vec2 e, float w, float alpha, float seed) {
  const Vec2 n = UnitNormal(e - s);
  const float amplitude = std::min(0.25f * (e - s).Length(), 0.6f);
  Vec2 previous = s;
  for (int i = 1; i <= 9; ++i) {
    const float d = static_cast<float>(i) / 9;
    // The sine brings the offset to zero at both ends, so the bolt stays tied to its endpoints.
    // The same seed gives the same jags.
    const float o = std::sin(kPi * d) * amplitude * (Noise(3.7f * static_cast<float>(i) + seed) - 0.5f);
    const Vec2 p = s + (e - s) * d + n * o;
    Line(previous, p, 4 * w, Tint(Violet, 0.22f * alpha));
    Line(previous, p, 1.8f * w, Tint(Blue, 0.65f * alpha));
    Line(previous, p, w, Tint(Ice, alpha));
    previous = p;
  }
}

void VeduvezTolvarVisuals::Canvas::End() {
  engine::MeshRenderer* r = renderer_.Get();
  if (!mesh_) return;
  // Cleared before the new arrays go in, so old triangles never refer to vertices that no longer
  // exist.
  mesh_->Clear();
  if (r) r->SetEnabled(!vertices_.empty());
  if (vertices_.empty()) return;
  mesh_->SetVertices(vertices_);
  // The shapes run in vertices of one colour (a line's six, a fan's rim): each run is rounded to 8 bits once.
  colors32_.resize(colors_.size());
  for (size_t i = 0; i < colors_.size(); ++i)
    colors32_[i] = i > 0 && colors_[i] == colors_[i - 1] ? colors32_[i - 1] : engine::ToColor32(colors_[i]);
  mesh_->SetColors(colors32_);
  mesh_->SetUVs(uv_);
  mesh_->SetTriangles(indices_);
  mesh_->RecalculateBounds();
}

void VeduvezTolvarVisuals::Canvas::Hide() {
  if (engine::MeshRenderer* r = renderer_.Get()) r->SetEnabled(false);
}

void VeduvezTolvarVisuals::Canvas::Release() {
  Hide();
  // Detached before the mesh is released, so the renderer is not left pointing at it.
  if (engine::MeshRenderer* r = renderer_.Get()) r->SetMesh(nullptr);
  engine::Release(mesh_);
  renderer_.Reset();
}
