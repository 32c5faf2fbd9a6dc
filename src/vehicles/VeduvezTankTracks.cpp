/*
 * Turns the road wheels' spin into a distance round the track loop and redraws both belts' link
 * quads from it. FixedUpdate measures the wheels and advances phase_; LateUpdate interpolates, and
 * Draw writes the corners into vertices_ in root-local space. NearestLink and Trace read those
 * same corners, so hits are tested against what was last drawn. Nothing moves or can be hit until
 * Initialize has succeeded. BreakAt switches LateUpdate for good from Draw to AnimateDebris, which
 * then owns vertices_ until the last link has expired.
 */
#include "vehicles/VeduvezTankTracks.h"

#include <algorithm>
#include <cmath>

#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezTankTrackArt.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezVehicle.h"

using engine::Vec2;
using engine::Vec3;
using Track = VeduvezTankTrackArt;

namespace {

constexpr float PixelsPerUnit = 40, DesignPerUnit = 10, RadToDeg = 57.29578f;
constexpr engine::Color32 Worn{76, 68, 59, 255};

// Brings v into one turn of the given length. fmod keeps the sign, so a negative rest is lifted by
// one length: Wrap(-3, 360) gives 357 and Wrap(725, 360) gives 5. NaN or infinity gives 0, which
// keeps a bad value out of the running phase.
float Wrap(float v, float length) {
  if (!std::isfinite(v)) return 0;
  v = std::fmod(v, length);
  return v < 0 ? v + length : v;
}

engine::Color32 Tint(int belt) { return belt == 0 ? Track::FarTint : Track::NearTint; }

}  // namespace

// Scales design units by 4 to sheet pixels and lets the profile map those into the chassis's local
// space. Without a vehicle the point comes back unscaled.
Vec2 VeduvezTankTracks::Local(Vec2 design) const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v ? v->Profile().LocalPoint(design * 4.0f) : design;
}

engine::MeshRenderer* VeduvezTankTracks::BeltRenderer(int belt) const { return beltRenderers_[static_cast<size_t>(belt & 1)].Get(); }

// Builds a sprite with a centred pivot and files it and its texture in the lists that
// ReleaseResources empties; a sprite made elsewhere would not be released with the tracks.
std::shared_ptr<engine::Sprite> VeduvezTankTracks::OwnSprite(const char* name, const std::vector<engine::Color32>& pixels,
                                                             int width, int height) {
  auto texture = PixelLandscape::Texture(pixels, width, height, name);
  auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f},
                                       PixelsPerUnit, name);
  textures_.push_back(texture);
  sprites_.push_back(sprite);
  return sprite;
}

// Needs vehicle_ and visualRoot_ to be set already. Material and sorting layer are copied from the
// chassis, so the sorting order alone ranks the new face against the hull.
engine::SpriteRenderer* VeduvezTankTracks::SpriteFace(const char* name, const std::shared_ptr<engine::Sprite>& sprite, Vec2 at,
                                                      int order) {
  const VeduvezBody* tank = vehicle_->OwnerBody();
  const engine::SpriteRenderer* chassis = tank && tank->Primary() ? tank->Primary()->Renderer.Get() : nullptr;
  engine::SceneObject* obj = engine::SceneObject::Create(name, visualRoot_.Get());
  obj->SetLocalPosition(at);
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSortingOrder(order);
  if (chassis) {
    r->SetSharedMaterial(chassis->SharedMaterial());
    r->SetSortingLayer(chassis->SortingLayer());
  }
  return r;
}

void VeduvezTankTracks::Initialize(VeduvezVehicle* vehicle) {
  if (initialized_ || released_ || !vehicle || !vehicle->Profile().IsHeavyTank()) return;
  VeduvezBody* tank = vehicle->OwnerBody();
  VeduvezPart* chassis = tank ? tank->Primary() : nullptr;
  if (!chassis) return;
  // Set only after the checks above, so a call that found no chassis may be repeated, while a
  // second call after success builds nothing twice.
  initialized_ = true;
  vehicle_ = engine::Ref<VeduvezVehicle>(vehicle);
  engine::SceneObject* root = engine::SceneObject::Create("Tank running gear", chassis->OwnerPtr());
  visualRoot_ = engine::Ref<engine::SceneObject>(root);
  // Sorting orders from low to high: far backing -2, far belt -1, near backing 0, sprockets 1,
  // near belt 2, chassis 3. A new layer has to fit into this sequence.
  if (auto* r = chassis->Renderer.Get()) r->SetSortingOrder(3);
  const Vec2 centre = vehicle->Profile().LocalPoint(Track::Origin * 4.0f + Vec2(Track::Width / 2, Track::Height / 2));
  auto farBacking = OwnSprite("Tank far belt backing", Track::PaintBacking(true), Track::Width, Track::Height);
  auto nearBacking = OwnSprite("Tank near belt backing", Track::PaintBacking(false), Track::Width, Track::Height);
  auto sprocket = OwnSprite("Tank sprocket", VeduvezHeavyTankArt::PaintSprocket(), VeduvezHeavyTankArt::SprocketDiameter,
                            VeduvezHeavyTankArt::SprocketDiameter);
  backings_[0] = engine::Ref<engine::SpriteRenderer>(SpriteFace("Far belt backing", farBacking, centre, -2));
  backings_[1] = engine::Ref<engine::SpriteRenderer>(SpriteFace("Near belt backing", nearBacking, centre, 0));
  sprockets_[0] = engine::Ref<engine::SceneObject>(SpriteFace("Rear track wheel", sprocket, Local({Track::Left, Track::CenterY}), 1)->OwnerPtr());
  sprockets_[1] = engine::Ref<engine::SceneObject>(SpriteFace("Front track wheel", sprocket, Local({Track::Right, Track::CenterY}), 1)->OwnerPtr());
  auto atlas = PixelLandscape::Texture(Track::PaintShoes(), 4 * Track::TileSize, Track::TileSize, "Tank shoe atlas");
  textures_.push_back(atlas);
  CreateBelt(0, atlas, centre);
  CreateBelt(1, atlas, centre);
  // The belts' vertices are still all zero here. lastDrawnPhase_ starts as NaN, which equals
  // nothing, so this call does fill the meshes although the phase is 0.
  Draw(0, 0);
}

void VeduvezTankTracks::CreateBelt(int index, const std::shared_ptr<engine::Texture>& atlas, Vec2 centre) {
  (void)centre;  // the bounds follow the vertices
  const size_t b = static_cast<size_t>(index);
  const char* name = index == 0 ? "Far moving track" : "Near moving track";
  engine::SceneObject* obj = engine::SceneObject::Create(name, visualRoot_.Get());
  auto mesh = engine::Mesh::Create(name);
  mesh->MarkDynamic();
  vertices_[b].assign(4 * Links, Vec3{});
  debrisCorners_[b].assign(4 * Links, Vec2{});
  debris_[b].assign(Links, LinkDebris{});
  std::vector<Vec2> uvs(4 * Links);
  std::vector<engine::Color32> colors(4 * Links, Tint(index));
  std::vector<uint32_t> triangles;
  triangles.reserve(6 * Links);
  for (int i = 0; i < Links; ++i) {
    // Each link shows one of four tiles in the atlas. The half-pixel inset keeps sampling from
    // bleeding into the neighbouring tile: for x0 = 32, u runs from 32.5/128 = 0.254 to 63.5/128 =
    // 0.496. The literals 32 and 128 hold only for a TileSize of 32.
    const float x0 = static_cast<float>(Track::TileSize * Track::Variant(i));
    const float u0 = (x0 + 0.5f) / 128, u1 = (x0 + 32 - 0.5f) / 128, v0 = 0.5f / 32, v1 = 1 - 0.5f / 32;
    const size_t k = static_cast<size_t>(4 * i);
    uvs[k] = {u0, v0};
    uvs[k + 1] = {u1, v0};
    uvs[k + 2] = {u1, v1};
    uvs[k + 3] = {u0, v1};
    const uint32_t q = static_cast<uint32_t>(4 * i);
    // Two triangles share the diagonal from corner 0 to corner 2. Indices and UVs stay fixed from
    // here on; movement and debris rewrite the vertices alone, so the order of the four corners
    // must stay the same.
    triangles.insert(triangles.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
  }
  mesh->SetVertices(vertices_[b]);
  mesh->SetUVs(uvs);
  mesh->SetColors(colors);
  mesh->SetTriangles(triangles);
  meshes_[b] = mesh;
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  r->SetMesh(mesh);
  // Each belt draws the shared shoe atlas through its own copy of the chassis material.
  const VeduvezBody* tank = vehicle_->OwnerBody();
  const engine::SpriteRenderer* chassis = tank && tank->Primary() ? tank->Primary()->Renderer.Get() : nullptr;
  // The copy is kept in materials_ for release. Working on a copy leaves the chassis's own shared
  // material without the shoe atlas.
  auto material = (chassis ? chassis->SharedMaterial() : engine::Material::Default())->Copy(atlas);
  materials_.push_back(material);
  r->SetSharedMaterial(material);
  if (chassis) r->SetSortingLayer(chassis->SortingLayer());
  r->SetSortingOrder(index == 0 ? -1 : 2);
  beltRenderers_[b] = engine::Ref<engine::MeshRenderer>(r);
}

void VeduvezTankTracks::Draw(float phase, float angle) {
  // The sprockets are turned before the early return, so they follow the angle even when the belt
  // phase has not changed.
  for (const auto& s : sprockets_)
    if (engine::SceneObject* o = s.Get()) o->SetLocalRotation(angle);
  if (phase == lastDrawnPhase_) return;
  lastDrawnPhase_ = phase;
  ++rebuilds_;
  for (int b = 0; b < Belts; ++b) {
    const Vec2 offset = b == 0 ? Track::FarOffset : Vec2{};
    auto& verts = vertices_[static_cast<size_t>(b)];
    for (int j = 0; j < Links; ++j) {
      Vec2 c[4];
      // Link j sits j pitches along the loop from the phase. The distance is not wrapped here, so
      // Quad can be handed values beyond one loop length.
      Track::Quad(Track::Pitch * static_cast<float>(j) + phase, c[0], c[1], c[2], c[3]);
      for (int k = 0; k < 4; ++k) verts[static_cast<size_t>(4 * j + k)] = Vec3(Local(c[k] + offset), 0);
    }
    if (meshes_[static_cast<size_t>(b)]) meshes_[static_cast<size_t>(b)]->SetVertices(verts);
  }
}

// ---------------------------------------------------------------- per step and frame

void VeduvezTankTracks::FixedUpdate() {
  // Cleared first, so that every early return below leaves the belt at rest and LateUpdate has no
  // step to interpolate.
  phaseStep_ = 0;
  VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* tank = v ? v->OwnerBody() : nullptr;
  if (released_ || broken_ || !tank || !v->IsActiveAndEnabled() || !tank->Primary()) return;
  const engine::RigidBody* chassis = tank->Primary()->RigidBody.Get();
  if (!chassis || !chassis->Simulated() || !chassis->IsDynamic()) return;
  float sum = 0;
  int count = 0;
  for (const auto& ref : *tank->Parts()) {
    const VeduvezPart* p = ref.Get();
    // Part 0 is the chassis; wheels are numbered from 1 to WheelCount. Wheels that are inactive,
    // not simulated or without an enabled axle are left out, so a lost wheel spinning on its own
    // doesn't drag the belt along.
    if (!p || p->VehiclePartIndex < 1 || p->VehiclePartIndex > v->WheelCount() || !p->OwnerPtr()->ActiveInHierarchy()) continue;
    const auto* circle = dynamic_cast<const engine::CircleCollider*>(p->Collider.Get());
    const engine::RigidBody* rb = p->RigidBody.Get();
    const engine::WheelJoint* axle = v->WheelAxle(p->VehiclePartIndex);
    if (!circle || !circle->Enabled() || !rb || !rb->Simulated() || !rb->IsDynamic() || !axle || !axle->Enabled()) continue;
    // Rim speed in world units per second. The chassis's own spin is subtracted, so a tumbling
    // tank with locked wheels doesn't run its tracks. A wheel turning 180 degrees per second
    // faster than the chassis with radius 0.5 adds about 1.57.
    sum += (rb->AngularVelocity() - chassis->AngularVelocity()) * engine::kDeg2Rad * circle->Radius();
    ++count;
  }
  if (count == 0) return;
  const float dt = engine::Time::fixedDeltaTime();
  // Mean rim speed turned into design units for this step. A mean of 1.57 with facing sign 1 and a
  // step of 0.02 s gives 1.57 * 10 * 0.02 = 0.314. The threshold below then equals a rim speed of
  // 0.0005 units per second.
  phaseStep_ = sum / static_cast<float>(count) * v->FacingSign() * DesignPerUnit * dt;
  // Solver jitter of a resting tank is no motion: the belt keeps its mesh.
  if (!std::isfinite(phaseStep_) || std::fabs(phaseStep_) < 1e-4f) {
    phaseStep_ = 0;
    return;
  }
  phase_ = Wrap(phase_ + phaseStep_, Track::Length);
  // Belt distance divided by the sprocket radius is the angle in radians, so teeth and links
  // advance together.
  sprocketAngle_ = Wrap(sprocketAngle_ + phaseStep_ / Track::Radius * RadToDeg, 360);
}

void VeduvezTankTracks::LateUpdate() {
  if (released_ || !visualRoot_.Get()) return;
  // Draw must not run once the track is broken: it would set the flying links back on the loop.
  if (broken_) {
    AnimateDebris(engine::Time::deltaTime());
    return;
  }
  const float step = engine::Time::fixedDeltaTime();
  // f is the part of a physics step elapsed since the last one, and back is the part still to be
  // shown. With phaseStep_ 0.4 and f 0.25, back is 0.3. Just after a wrap the phase can be smaller
  // than back, so the difference is wrapped again. At rest back is 0, the phase repeats and Draw
  // skips the meshes.
  const float f = step > 0 ? static_cast<float>((engine::Time::time() - engine::Time::fixedTime()) / step) : 1.0f;
  const float back = phaseStep_ * (f < 0 ? 1.0f : 1.0f - std::min(f, 1.0f));
  Draw(Wrap(phase_ - back, Track::Length), sprocketAngle_ - back / Track::Radius * RadToDeg);
}

// ---------------------------------------------------------------- links

Vec2 VeduvezTankTracks::LinkCentre(int belt, int link) const {
  // Averages the corners last written to vertices_ and returns a world point. The result is
  // meaningful only for attached links, since an expired one has its corners collapsed to zero.
  const auto& v = vertices_[static_cast<size_t>(belt)];
  const size_t k = static_cast<size_t>(4 * link);
  const Vec2 local = (v[k].xy() + v[k + 1].xy() + v[k + 2].xy() + v[k + 3].xy()) * 0.25f;
  const engine::SceneObject* root = visualRoot_.Get();
  return root ? root->TransformPoint(local) : local;
}

int VeduvezTankTracks::LinkDistance(int a, int b) {
  // Shortest way round the closed loop of 64: links 2 and 62 differ by 60, but lie 4 apart across
  // the seam.
  const int d = std::abs(a - b);
  return std::min(d, Links - d);
}

int VeduvezTankTracks::NearestLink(Vec2 point, Vec2& nearest) const {
  // Searches both belts, but returns only the link index; nearest alone tells which belt was
  // meant. Detached links are skipped, and on a tie the link found first stays. When -1 is
  // returned, nearest is the point itself.
  nearest = point;
  if (released_ || !visualRoot_.Get() || debrisFinished_ || vertices_[0].empty() || !point.IsFinite()) return -1;
  int best = -1;
  float bestDistance = 0;
  for (int b = 0; b < Belts; ++b)
    for (int i = 0; i < Links; ++i) {
      if (debris_[static_cast<size_t>(b)][static_cast<size_t>(i)].Detached) continue;
      const Vec2 c = LinkCentre(b, i);
      const float d = (c - point).SqrLength();
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
        nearest = c;
      }
    }
  return best;
}

bool VeduvezTankTracks::HitAt(Vec2 point, float damage) {
  if (released_ || !visualRoot_.Get() || !VeduvezInjuryMath::Finite(damage) || damage <= 0 || !VeduvezInjuryMath::Finite(point))
    return false;
  Vec2 centre;
  const int link = NearestLink(point, centre);
  if (link < 0) return false;
  if (!broken_) {
    // Wear adds up per link index, shared by both belts, and does not spread to neighbours. Two
    // hits of 10 on one link reach 20 and break the track at 18; the same hits on two different
    // links don't.
    linkDamage_[static_cast<size_t>(link)] += damage;
    if (linkDamage_[static_cast<size_t>(link)] < LinkReserve) return false;
    BreakAt(point);
    return true;
  }
  // On a broken track, stronger hits throw off more: damage 40 gives ceil(40 / 18) = 3, so the
  // link and three on either side go, seven in all. Taking the minimum means a hit can bring a
  // release forward but never delay it. The zero-length step below detaches them at once.
  const int n = std::clamp(static_cast<int>(std::ceil(damage / LinkReserve)), 1, 8);
  for (int i = 0; i < Links; ++i)
    if (LinkDistance(i, link) <= n) releaseDelays_[static_cast<size_t>(i)] = std::min(releaseDelays_[static_cast<size_t>(i)], breakAge_);
  AnimateDebris(0);
  return false;
}

void VeduvezTankTracks::BreakAt(Vec2 point) {
  if (released_ || broken_ || !visualRoot_.Get() || !VeduvezInjuryMath::Finite(point)) return;
  Vec2 centre;
  const int link = NearestLink(point, centre);
  if (link < 0) return;
  broken_ = true;
  phaseStep_ = 0;
  breakAge_ = 0;
  breakPoint_ = point;
  for (const auto& b : backings_)
    if (engine::SpriteRenderer* r = b.Get()) r->SetForcedHidden(true);
  // The belt unravels outward from the break, both ways round.
  for (int i = 0; i < Links; ++i) {
    // The link hit and two on either side go at once. Further ones wait longer with distance, with
    // a small stagger by index: link 34 after a break at 24 has d = 10 and waits 0.012 + 0.18 =
    // 0.192 s. The farthest, at d = 32, waits at most 0.6 s.
    const int d = LinkDistance(i, link);
    releaseDelays_[static_cast<size_t>(i)] = d < 3 ? 0.0f : static_cast<float>(i % 3) * 0.012f + static_cast<float>(d) * 0.018f;
  }
  AnimateDebris(0);
}

void VeduvezTankTracks::AnimateDebris(float dt) {
  // A dt of 0 is valid: it detaches the links that are due without moving them.
  if (debrisFinished_ || !std::isfinite(dt)) return;
  engine::SceneObject* root = visualRoot_.Get();
  if (!root) return;
  breakAge_ += dt;
  const Vec2 gravity = engine::Physics::Gravity();
  const VeduvezBody* tank = vehicle_.Get() ? vehicle_->OwnerBody() : nullptr;
  const engine::RigidBody* chassis = tank && tank->Primary() ? tank->Primary()->RigidBody.Get() : nullptr;
  bool finished = true;
  for (int b = 0; b < Belts; ++b) {
    auto& verts = vertices_[static_cast<size_t>(b)];
    auto& corners = debrisCorners_[static_cast<size_t>(b)];
    for (int j = 0; j < Links; ++j) {
      LinkDebris& d = debris_[static_cast<size_t>(b)][static_cast<size_t>(j)];
      const size_t k = static_cast<size_t>(4 * j);
      if (!d.Detached) {
        if (breakAge_ < releaseDelays_[static_cast<size_t>(j)]) {
          finished = false;
          continue;
        }
        // Centre and corner offsets are taken in world space before the vertices are overwritten.
        // From then on the link flies free, and later motion of the tank no longer carries it.
        const Vec2 centre = LinkCentre(b, j);
        for (size_t c = 0; c < 4; ++c) corners[k + c] = root->TransformPoint(verts[k + c].xy()) - centre;
        Vec2 dir = centre - breakPoint_;
        // A link right at the break has no usable direction and goes straight up instead of
        // dividing by a length near zero.
        dir = dir.SqrLength() <= 0.001f ? Vec2{0, 1} : dir.Normalized();
        // Speed and spin vary by index rather than by a random number, so a repeated break looks
        // the same. Link 3 gets 4 * 0.22 + 0.8 = 1.68 outward and spins at -161 degrees per
        // second.
        const float s = static_cast<float>((13 * j) % 7) * 0.22f + 0.8f;
        Vec2 carried = chassis ? chassis->GetPointVelocity(centre) : Vec2{};
        if (!carried.IsFinite()) carried = {};
        // The tank's speed at the link is passed on, but capped at 20 so that a violent impact
        // doesn't fling links out of sight.
        if (carried.Length() > 20) carried = carried.Normalized() * 20;
        d.Detached = true;
        d.Position = centre;
        d.Velocity = Vec2(static_cast<float>(j % 3 - 1) * 0.7f, 1.2f + 0.35f * static_cast<float>(b)) + dir * s + carried;
        d.Spin = (110 + static_cast<float>((17 * j) % 180)) * (j % 2 == 1 ? -1.0f : 1.0f);
        d.Age = 0;
        d.Angle = 0;
      }
      d.Age += dt;
      if (d.Age >= DebrisLifetime) {
        // All four corners on one point make a quad without area, which draws nothing while other
        // links still fly.
        for (size_t c = 0; c < 4; ++c) verts[k + c] = Vec3{};
        continue;
      }
      d.Angle += d.Spin * dt;
      // Full size until the last 0.3 s, then shrinking to nothing: at age 1.2 the scale is 0.15 /
      // 0.3 = 0.5.
      const float scale = engine::mathf::Clamp01((DebrisLifetime - d.Age) / 0.3f);
      d.Position += d.Velocity * dt + gravity * (0.5f * dt * dt);
      for (size_t c = 0; c < 4; ++c)
        verts[k + c] = Vec3(root->InverseTransformPoint(d.Position + corners[k + c].Rotated(d.Angle) * scale), 0);
      d.Velocity += gravity * dt;
      finished = false;
    }
    if (meshes_[static_cast<size_t>(b)]) meshes_[static_cast<size_t>(b)]->SetVertices(verts);
  }
  if (!finished) return;
  debrisFinished_ = true;
  for (const auto& r : beltRenderers_)
    if (engine::MeshRenderer* m = r.Get()) m->SetEnabled(false);
}

bool VeduvezTankTracks::TryPressurePoint(Vec2 origin, Vec2& point) {
  point = origin;
  return NearestLink(origin, point) >= 0;
}

bool VeduvezTankTracks::Trace(Vec2 origin, Vec2 direction, float range, Vec2& point, Vec2& normal) {
  point = origin;
  normal = -direction;
  const engine::SceneObject* root = visualRoot_.Get();
  if (released_ || debrisFinished_ || !root || !root->ActiveInHierarchy()) return false;
  if (!origin.IsFinite() || !direction.IsFinite() || !std::isfinite(range) || range <= 0) return false;
  // The local direction is deliberately not normalized: t then means the same in local and world
  // space, and origin + direction * t holds under any scale of the root. Range is therefore a
  // multiple of direction and equals a distance only for a unit vector.
  const Vec2 o = root->InverseTransformPoint(origin);
  const Vec2 dir = root->InverseTransformVector(direction);
  float best = INFINITY;
  Vec2 bestNormal{};
  for (int b = 0; b < Belts; ++b)
    for (int j = 0; j < Links; ++j) {
      if (debris_[static_cast<size_t>(b)][static_cast<size_t>(j)].Detached) continue;
      const auto& v = vertices_[static_cast<size_t>(b)];
      const size_t k = static_cast<size_t>(4 * j);
      const Vec2 c[4] = {v[k].xy(), v[k + 1].xy(), v[k + 2].xy(), v[k + 3].xy()};
      // e is the winding of the quad, so the inside test also works when the corners run the other
      // way round.
      const float e = Cross(c[1] - c[0], c[2] - c[1]) >= 0 ? 1.0f : -1.0f;
      float tIn = 0, tOut = range;
      Vec2 entering{};
      bool hit = true;
      for (int edge = 0; edge < 4 && hit; ++edge) {
        const Vec2 a = c[edge], E = c[(edge + 1) % 4] - a;
        // g tells how far inside the edge the origin lies and h how fast the ray moves inward. For
        // a unit square, origin (-2, 0.5) and direction (1, 0), the left edge gives h = 1, g = -2
        // and entry at t = 2; the right edge gives exit at t = 3.
        const float h = e * Cross(E, dir), g = e * Cross(E, o - a);
        if (std::fabs(h) < 1e-6f) {
          if (g < 0) hit = false;
          continue;
        }
        const float t = -g / h;
        if (h > 0) {
          if (t > tIn) {
            tIn = t;
            entering = Vec2(E.y, -E.x) * e;
          }
        } else if (t < tOut) {
          tOut = t;
        }
        if (tOut < tIn) hit = false;
      }
      // An origin inside a link hits at t = 0 with no entering edge, so the normal falls back to
      // -direction below. At equal distance the link tested later wins.
      if (!hit || tIn > best) continue;
      best = tIn;
      bestNormal = entering;
    }
  if (!std::isfinite(best)) return false;
  point = origin + direction * best;
  const Vec2 n = root->TransformVector(bestNormal);
  normal = n.SqrLength() > 0 ? n.Normalized() : -direction;
  return true;
}

void VeduvezTankTracks::SetDamage(float amount) {
  if (released_ || !std::isfinite(amount)) return;
  amount = engine::mathf::Clamp01(amount);
  // Colours are mixed from the original tint each time, so calls don't add up and a smaller amount
  // brightens the belts again. At amount 1 the belt goes three quarters of the way to Worn.
  const float a = engine::mathf::Clamp01(0.75f * amount);
  for (int b = 0; b < Belts; ++b) {
    const engine::Color32 c = Tint(b);
    auto mix = [a](uint8_t from, uint8_t to) {
      return static_cast<uint8_t>(static_cast<float>(from) + a * (static_cast<float>(to) - static_cast<float>(from)));
    };
    const engine::Color32 colour{mix(c.r, Worn.r), mix(c.g, Worn.g), mix(c.b, Worn.b), mix(c.a, Worn.a)};
    if (meshes_[static_cast<size_t>(b)]) meshes_[static_cast<size_t>(b)]->SetColors(std::vector<engine::Color32>(4 * Links, colour));
  }
  const float k = engine::mathf::Clamp01(0.8f * amount);
  for (const auto& s : sprockets_)
    if (engine::SceneObject* o = s.Get())
      if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetColor({1 - 0.62f * k, 1 - 0.66f * k, 1 - 0.7f * k, 1});
}

void VeduvezTankTracks::ReleaseResources() {
  if (released_) return;
  // Set before anything is released, since the step, hit and trace methods test it first. It also
  // makes the call from OnDestroy harmless after an explicit release.
  released_ = true;
  if (engine::SceneObject* root = visualRoot_.Get()) root->SetActive(false);
  engine::Release(visualRoot_);
  for (auto& m : meshes_) engine::Release(m);
  for (auto& s : sprites_) engine::Release(s);
  for (auto& t : textures_) engine::Release(t);
  for (auto& m : materials_) engine::Release(m);
  sprites_.clear();
  textures_.clear();
  materials_.clear();
}
