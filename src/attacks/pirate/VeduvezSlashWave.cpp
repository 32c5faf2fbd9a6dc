// The travelling wave of VeduvezSlashVisuals: its crescent mesh, rims,
// occlusion and wake, the trail of the path it took, and its launch, flight
// and ending bursts.
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/VeduvezPoseDriver.h"
#include "attacks/pirate/VeduvezSlashPalette.h"
#include "attacks/pirate/VeduvezSlashVisuals.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using attack_math::Finite;
using namespace slash_palette;

namespace {

Vec2 Rotate(Vec2 v, float degrees) { return VeduvezPoseDriver::Rotate(v, degrees); }
constexpr Vec2 Up{0, 1};

}  // namespace

// Needs root_, energyMaterial_ and layer_ to be set already, since the body hangs under the root
// and borrows the other two. Only the vertex positions and colours change later; UVs and triangles
// are uploaded once here, so DrawWave must keep the same vertex order of i * Rows + k.
void VeduvezSlashVisuals::BuildMesh() {
  engine::SceneObject* body = engine::SceneObject::Create("Moravine wave body", root_.Get());
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  waveMesh_ = engine::Mesh::Create("Moravine blade surface");
  waveMesh_->MarkDynamic();
  std::array<Vec2, Vertices> uv{};
  for (int i = 0; i <= Columns; ++i)
    for (int k = 0; k < Rows; ++k) uv[static_cast<size_t>(i * Rows + k)] = {i / float(Columns), k / float(Rows - 1)};
  std::vector<uint32_t> triangles;
  triangles.reserve(Columns * (Rows - 1) * 6);
  for (int i = 0; i < Columns; ++i)
    for (int k = 0; k < Rows - 1; ++k) {
      const uint32_t b = static_cast<uint32_t>(i * Rows + k);
      // With 7 rows, b + 7 is the same row in the next column and b + 8 the row above that. For i
      // = 1, k = 0, b is 7 and the quad becomes triangles 7, 15, 14 and 7, 8, 15. The literals 7
      // and 8 stand for Rows and Rows + 1, so they must change if Rows does.
      for (uint32_t v : {b, b + 8, b + 7, b, b + 1, b + 8}) triangles.push_back(v);
    }
  waveMesh_->SetVertices(vertices_.data(), vertices_.size());
  waveMesh_->SetUVs(uv.data(), uv.size());
  waveMesh_->SetTriangles(triangles);
  renderer->SetMesh(waveMesh_);
  renderer->SetSharedMaterial(energyMaterial_);
  renderer->SetSortingLayer(layer_);
  renderer->SetSortingOrder(25006);
  // Stays off until DrawWave has filled vertices_ with a real shape and switches it on.
  renderer->SetEnabled(false);
  waveRenderer_ = engine::Ref<engine::MeshRenderer>(renderer);
}

// Writes into a ring: trailCursor_ is the next slot to fill, and once 24 entries are held the
// oldest is overwritten.
void VeduvezSlashVisuals::RecordTrail(Vec2 point, float height) {
  trail_[static_cast<size_t>(trailCursor_)] = {point, height};
  trailCursor_ = (trailCursor_ + 1) % TrailCount;
  trailCount_ = std::min(trailCount_ + 1, TrailCount);
}

// Walks from the newest entry back to the first one that is not ahead of p along waveDirection_,
// then blends between it and its newer neighbour. With entries at 0, 1 and 2 along the direction
// and p at 0.5, the entries at 2 and 1 are skipped and the result lies halfway between 0 and 1. An
// empty trail gives p itself with the current height.
VeduvezSlashVisuals::TrailEntry VeduvezSlashVisuals::SampleTrail(Vec2 p) const {
  if (trailCount_ <= 0) return {p, waveHeight_};
  auto entry = [&](int age) {  // 0 the newest
    // The second + TrailCount and modulo keep the index positive: with the cursor at 0 and age 0,
    // -1 becomes slot 23.
    return trail_[static_cast<size_t>(((trailCursor_ - 1 - age) % TrailCount + TrailCount) % TrailCount)];
  };
  for (int age = 0; age < trailCount_; ++age) {
    const TrailEntry& E = entry(age);
    const float along = Vec2::Dot(p - E.Point, waveDirection_);
    if (along < 0) continue;
    const TrailEntry& N = age == 0 ? E : entry(age - 1);
    const float span = Vec2::Dot(N.Point - E.Point, waveDirection_);
    // The span is 0 when p is level with or beyond the newest entry, because N is then E itself;
    // the result is that entry, not p.
    const float f = span == 0 ? 0.0f : Clamp01(along / span);
    return {E.Point + (N.Point - E.Point) * f, E.Height + (N.Height - E.Height) * f};
  }
  // p lies behind the whole trail, so it is pinned to the oldest entry.
  return entry(trailCount_ - 1);
}

void VeduvezSlashVisuals::LaunchWave(Vec2 point, Vec2 direction) {
  // A near-zero direction cannot be normalised, so anything of length 0.01 or less is dropped
  // along with non-finite input.
  if (!Finite(point) || !Finite(direction) || !(direction.SqrLength() > 0.0001f)) return;
  Prepare();
  waveDirection_ = direction.Normalized();
  wavePoint_ = point;
  waveHeight_ = 2.2f;
  waveStrength_ = 1;
  // Restarting the ring keeps the new wake from reaching back to the previous wave's path. The
  // launch point becomes its first entry, and the wake stays hidden until ShowWave adds a second.
  trailCursor_ = 0;
  trailCount_ = 0;
  RecordTrail(point, 2.2f);
  const float theta = Angle(waveDirection_);
  EmitFlash(point, 2.65f, 0.32f, theta);
  EmitFlash(point, 1.45f, 0.24f, theta + 90);
  for (int i = 0; i < 14; ++i) {
    // Fourteen rays 11 degrees apart, centred on the direction: i = 0 gives -71.5 and i = 13 gives
    // +71.5.
    const Vec2 d = Rotate(waveDirection_, (i - 6.5f) * 11);
    const float L = 0.8f + 1.8f * Noise(static_cast<float>(i + 1));
    EmitStreak(point, point + d * L, 0.28f, 0.045f, d * 3.4f);
  }
  for (int k = 0; k < 22; ++k) {
    const float u = Draw();
    const Vec2 d = Rotate(waveDirection_, (u - 0.5f) * 105);
    EmitSpark(point + d * (0.18f + 0.3f * u), d * (3.8f + 7.5f * u) + Up * (1.5f * u), 0.3f + 0.28f * u,
              0.07f + 0.08f * u, Toward(Frost, Mint, u), 4.5f, 0.8f, false);
  }
  EmitEcho(point, 1.35f, 0.36f);
  EmitEcho(point, 1.05f, 0.28f);
  for (int k = 0; k < 9; ++k) {
    const float u = Draw();
    const Vec2 front = point + waveDirection_ * (1.1f + 0.8f * u);
    // Noise(u + 3) derives a second value from the same draw, so generation_ advances only once
    // per streak.
    const float side = (Noise(u + 3) - 0.5f) * 2.4f;
    const Vec2 from = front + WaveNormal() * side;
    EmitStreak(from, from - waveDirection_ * (1.5f + 1.1f * u), 0.2f, 0.025f, waveDirection_ * -28.0f);
  }
}

// Stores the pose and a trail entry but draws nothing; DrawWave turns this state into geometry.
// Each accepted call uses a trail slot, and rejected input leaves the previous pose in place.
void VeduvezSlashVisuals::ShowWave(Vec2 center, float height, Vec2 direction, float strength) {
  if (!Finite(center) || !std::isfinite(height) || !Finite(direction) || !std::isfinite(strength) ||
      !(direction.SqrLength() > 0.0001f))
    return;
  Prepare();
  wavePoint_ = center;
  waveHeight_ = height;
  waveVisible_ = true;
  waveDirection_ = direction.Normalized();
  waveStrength_ = Clamp01(strength);
  RecordTrail(center, height);
}

// Leaves waveVisible_ and the trail untouched; EndWave and DrawWave clear the flag themselves
// before calling it.
void VeduvezSlashVisuals::HideWave() {
  if (!Prepared()) return;
  if (engine::MeshRenderer* r = waveRenderer_.Get()) r->SetEnabled(false);
  attack_fx::Hide(waveOcclusion_.Get());
  for (auto* l : {&edgeSoft_, &edgeHot_, &wakeTop_, &wakeBottom_}) attack_fx::Hide(l->Get());
}

// Rebuilds the wave from the state stored by ShowWave. It writes to waveMesh_ without a check, so
// Prepare must have run.
void VeduvezSlashVisuals::DrawWave() {
  if (!Finite(wavePoint_) || !std::isfinite(waveHeight_) || !std::isfinite(waveStrength_) || !Finite(waveDirection_)) {
    waveVisible_ = false;
    HideWave();
    return;
  }
  const float s = waveStrength_;
  // Weakening shrinks the wave only slightly: a height of 2.2 draws as 2.2 at strength 1 and 1.87
  // at strength 0.
  const float H = waveHeight_ * (0.85f + 0.15f * s);
  const float T = 0.3f * H * (0.75f + 0.25f * s);
  const float R = 0.5f * H;
  const float w = 2.2f * std::sin(8 * clock_);
  const float sigma = 0.88f + 0.12f * (0.5f + 0.5f * std::sin(15 * clock_));
  auto arc = [&](float t, float& theta, float& q, float& rho) {
    theta = -TipAngle + 2 * TipAngle * t + w;
    // q is 0 at both tips and 1 in the middle. The clamp matters because sin(pi) in floats can
    // fall just below zero, and its square root would be NaN.
    q = std::sqrt(Clamp01(std::sin(engine::kPi * t)));
    // Scaling the ripple by q holds the tips still while the middle moves by at most 7 percent of
    // the radius.
    rho = 1 + q * (0.05f * std::sin(13 * t - 11 * clock_) + 0.02f * std::sin(29 * t - 19 * clock_));
  };
  for (int i = 0; i <= Columns; ++i) {
    const float t = i / float(Columns);
    float theta, q, rho;
    arc(t, theta, q, rho);
    // The thickness tau falls to 0 at the tips, so all seven rows meet in a point there.
    const float r0 = R * rho, tau = T * std::pow(q, 0.8f), phi = std::sqrt(q);
    const float c = std::cos(theta * engine::kDeg2Rad), sn = std::sin(theta * engine::kDeg2Rad);
    for (int k = 0; k < Rows; ++k) {
      const float v = k / float(Rows - 1);
      // Row 0 is the inner edge and row 6 the outer. The smoothstep packs rows towards both edges:
      // v = 1/6 sits at about 0.07 of the thickness, not 0.17.
      const float r = r0 + tau * (3 * v * v - 2 * v * v * v);
      const size_t index = static_cast<size_t>(i * Rows + k);
      vertices_[index] = engine::Vec3(wavePoint_ + WaveOffset(r * c, r * sn), 0);
      // Each blend works on the result of the one before, so the order sets the look: dark inside,
      // palest at the outer edge.
      Color col = Toward(Pine, Jade, 1.35f * v);
      col = Toward(col, Mint, std::min(0.85f * v * v, 1.0f));
      col = Toward(col, Frost, std::pow(v, 4.5f));
      col = Toward(col, Mint, 0.14f * v * (0.5f + 0.5f * std::sin(23 * t + 6 * v - 15 * clock_)));
      // Only the outermost row gets white, since row 5 has v = 0.83, below the 0.86 threshold.
      col = Toward(col, Color::White(), 0.85f * Clamp01((v - 0.86f) / 0.14f) * s);
      col.a = (0.3f + 0.7f * std::pow(v, 1.35f)) * phi * sigma;
      colors_[index] = engine::ToColor32(col);
    }
  }
  waveMesh_->SetVertices(vertices_.data(), vertices_.size());
  waveMesh_->SetColors(colors_.data(), colors_.size());
  // The vertices are placed around wavePoint_ itself, so the bounds must follow them as the wave
  // travels.
  waveMesh_->RecalculateBounds();
  if (engine::MeshRenderer* r = waveRenderer_.Get()) r->SetEnabled(true);
  for (int j = 0; j < ArcNodes; ++j) {
    float theta, q, rho;
    arc(j / float(ArcNodes - 1), theta, q, rho);
    // Same radius as the mesh at v = 1, so the rims lie on the outer edge. The 19 nodes fall on
    // every second mesh column; changes to the arc or thickness must be made in both places.
    const float r = R * rho + T * std::pow(q, 0.8f);
    edgePoints_[static_cast<size_t>(j)] = engine::Vec3(
        wavePoint_ + WaveOffset(r * std::cos(theta * engine::kDeg2Rad), r * std::sin(theta * engine::kDeg2Rad)), 0);
  }
  attack_fx::DrawLine(edgeSoft_.Get(), edgePoints_.data(), ArcNodes, 0.045f * H, 0.3f * 0.045f * H, Tint(Jade, 0.5f * s),
                      Tint(Mint, 0.06f));
  attack_fx::DrawLine(edgeHot_.Get(), edgePoints_.data(), ArcNodes, 0.014f * H, 0.3f * 0.014f * H,
                      Tint(Frost, 0.2f + 0.75f * s), Tint(Mint, 0.12f));
  attack_fx::Draw(waveOcclusion_.Get(), wavePoint_ - waveDirection_ * 0.24f, {0.68f * H, 1.12f * H}, Angle(waveDirection_),
                  Tint(Pine, 0.16f + 0.42f * s));
  if (trailCount_ < 2) {
    attack_fx::Hide(wakeTop_.Get());
    attack_fx::Hide(wakeBottom_.Get());
    return;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < WakeNodes; ++i) {
      const float a = i / float(WakeNodes - 1);
      // The wake samples the recorded path up to 2.6 units back, so it bends where the wave bent.
      // While the trail is shorter than that, the remaining nodes gather on its oldest entry.
      const TrailEntry E = SampleTrail(wavePoint_ - waveDirection_ * (2.6f * a));
      const float reach = pass == 0 ? 0.46f : -0.3f;
      // The factor 1 - a closes both ribbons onto the path at the tail. At height 2.2 they start
      // about 1.01 to one side and 0.66 to the other.
      wakePoints_[static_cast<size_t>(i)] = engine::Vec3(E.Point + WaveNormal() * ((1 - a) * E.Height * reach), 0);
    }
    if (pass == 0)
      attack_fx::DrawLine(wakeTop_.Get(), wakePoints_.data(), WakeNodes, 0.05f, 0.02f, Tint(Mint, 0.3f * s),
                          Tint(Jade, 0.02f));
    else
      attack_fx::DrawLine(wakeBottom_.Get(), wakePoints_.data(), WakeNodes, 0.04f, 0.016f, Tint(Jade, 0.22f * s),
                          Tint(Pine, 0.02f));
  }
}

// Each emitter has its own clock that keeps the remainder, so the rate does not depend on the
// frame rate. A dt of 0.1 from an empty spark clock runs three steps, six sparks, and carries
// 0.016 over; a long frame releases its backlog at once.
void VeduvezSlashVisuals::FlightEmitters(float dt) {
  const float H = waveHeight_;
  const Vec2 d = waveDirection_, n = WaveNormal();
  sparkClock_ += dt;
  while (sparkClock_ >= 0.028f) {
    sparkClock_ -= 0.028f;
    for (int k = 0; k < 2; ++k) {
      const float u = Draw();
      const float theta = (-TipAngle + 2 * TipAngle * u) * engine::kDeg2Rad;
      EmitSpark(wavePoint_ + WaveOffset(0.62f * H * std::cos(theta), 0.62f * H * std::sin(theta)),
                d * (1.2f + 2.6f * u) + n * ((Noise(u + 3) - 0.5f) * 2.2f), 0.22f + 0.18f * u, 0.045f + 0.04f * u,
                Toward(Frost, Mint, u), 5.5f, 0.8f, false);
    }
  }
  wispClock_ += dt;
  while (wispClock_ >= 0.05f) {
    wispClock_ -= 0.05f;
    const float u = Draw();
    EmitWisp(wavePoint_ + WaveOffset(-0.3f * u * H, (Noise(u + 2) - 0.5f) * H), -d * (0.6f + 0.8f * u) + n * (0.2f + 0.3f * u),
             u, 0.45f + 0.3f * u, 0.16f + 0.14f * u, -0.25f);
  }
  lineClock_ += dt;
  while (lineClock_ >= 0.05f) {
    lineClock_ -= 0.05f;
    const float u = Draw();
    const Vec2 front = wavePoint_ + d * ((0.75f + 0.4f * u) * H);
    const Vec2 from = front + n * ((Noise(u + 3) - 0.5f) * 0.9f * H);
    // Starts ahead of the wave and is given a velocity against its travel.
    EmitStreak(from, from - d * (0.9f + 0.6f * u), 0.16f, 0.016f, d * -22.0f);
  }
  echoClock_ += dt;
  while (echoClock_ >= 0.075f) {
    echoClock_ -= 0.075f;
    // With a life of 0.26 and one every 0.075, about four of these overlap, within the pool of
    // eight.
    EmitEcho(wavePoint_ - d * 0.18f, 0.9f * H, 0.26f);
  }
}

void VeduvezSlashVisuals::EndWave(Vec2 point, bool impact) {
  waveVisible_ = false;
  // Hiding comes before the checks, so a non-finite point still ends the wave and only the burst
  // is skipped. The burst takes its size and direction from the last values stored.
  HideWave();
  if (!Finite(point) || !Prepared()) return;
  const float H = waveHeight_;
  const Vec2 d = waveDirection_;
  if (!impact) {
    for (int i = 0; i < 3; ++i) EmitEcho(point - d * (0.18f * i), (0.55f + 0.12f * i) * H, 0.3f);
    for (int k = 0; k < 5; ++k) {
      const float u = Draw();
      EmitWisp(point + WaveOffset(-0.4f * u, (u - 0.5f) * H), -d * (0.4f + u) + WaveNormal() * (0.3f + 0.6f * u), u,
               0.5f + 0.3f * u, 0.16f + 0.12f * u, -0.3f);
    }
    return;
  }
  // The floor of 3.2 decides for ordinary waves: a height of 2.2 gives only 2.42, and 1.1 * H
  // takes over above about 2.91.
  const float S = std::max(1.1f * H, 3.2f);
  const float theta = Angle(d);
  EmitFlash(point, S, 0.34f, theta);
  EmitFlash(point, 0.55f * S, 0.24f, theta + 90);
  EmitCut(point - d * (0.42f * H), point + d * (0.5f * H), 0.07f, 0.6f);
  const Vec2 m = Rotate(d, 90);
  EmitCut(point - m * (0.18f * H), point + m * (0.22f * H), 0.045f, 0.42f);
  for (int k = 0; k < 28; ++k) {
    const float u = Draw();
    // Streaks spray back towards where the wave came from, within 75 degrees either side if u
    // spans 0 to 1, while the sparks below carry on forward in a narrower fan.
    const Vec2 e = Rotate(-d, (u - 0.5f) * 150);
    EmitStreak(point + e * 0.12f, point + e * (0.5f + 1.3f * u), 0.24f + 0.2f * u, 0.026f + 0.03f * u,
               e * (1.6f + 2.4f * u));
  }
  for (int k = 0; k < 26; ++k) {
    const float u = Draw();
    const Vec2 e = Rotate(d, (u - 0.5f) * 120);
    EmitSpark(point + e * 0.15f, e * (2.5f + 5 * u) + Up * (1.5f * u), 0.26f + 0.26f * u, 0.05f + 0.06f * u,
              Toward(Frost, Mint, u), 4.5f, 0.8f, false);
  }
}
