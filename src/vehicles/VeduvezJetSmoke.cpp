/*
 * Simulates and draws jet exhaust as pooled smoke puffs that shoot from the nozzles and spread
 * along what they hit. Begin builds the scene objects and emits a first round; without them Step
 * does nothing. Step then moves the live puffs, turns a jet puff that meets a surface into two
 * surface puffs, and emits new rounds according to the power. A puff is live while its renderer is
 * enabled, so hiding the renderer is what frees it. Jet puffs and surface puffs have separate
 * pools, addressed as one run of slots with the jets first.
 */
#include "vehicles/VeduvezJetSmoke.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezDamageArt.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezPuffSprite.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "vehicles/VeduvezVehicle.h"

using engine::Vec2;

namespace {

// Far-side puffs draw behind the owner, near-side ones in front of it.
constexpr int kFarOrder = -1, kNearOrder = 3;

}  // namespace

// The first two nozzles are the far-side pair, matching farNozzles_ of 2, so their order matters.
// The driver is looked up at each call through a reference, which gives null once the vehicle is
// gone.
VeduvezJetSmoke::VeduvezJetSmoke(const VeduvezVehicle& vehicle)
    : owner_(vehicle.OwnerBody()), farNozzles_(2) {
  const VeduvezVehicleProfile& profile = vehicle.Profile();
  for (const Vec2 pixel : {Vec2{39, 43}, Vec2{409, 40}, Vec2{24, 34}, Vec2{424, 31}})
    nozzles_.push_back(profile.LocalPoint(pixel));
  engine::Ref<VeduvezVehicle> v(const_cast<VeduvezVehicle*>(&vehicle));
  passenger_ = [v]() -> VeduvezBody* {
    const VeduvezVehicle* car = v.Get();
    return car ? car->Driver() : nullptr;
  };
}

// The first farNozzles entries of the list draw behind the owner. A negative count becomes 0, and
// the passenger function may be empty.
VeduvezJetSmoke::VeduvezJetSmoke(VeduvezBody* owner, std::vector<Vec2> nozzles, int farNozzles,
                                 std::function<VeduvezBody*()> passenger)
    : owner_(owner), passenger_(std::move(passenger)), nozzles_(std::move(nozzles)),
      farNozzles_(std::max(farNozzles, 0)) {}

VeduvezJetSmoke::~VeduvezJetSmoke() { Dispose(); }

std::vector<Pixel> VeduvezJetSmoke::PaintPuff() { return VeduvezPuffSprite::Paint(); }

std::shared_ptr<engine::Sprite> VeduvezJetSmoke::CreatePuffSprite(const std::string& label) {
  return VeduvezPuffSprite::Create(label);
}

bool VeduvezJetSmoke::Alive(const Puff& p) {
  const engine::SpriteRenderer* r = p.Renderer.Get();
  return r && r->Enabled();
}

// Surface slots follow the jet slots, so the two kinds are counted over separate index ranges.
int VeduvezJetSmoke::LiveCount(bool surface) const {
  int n = 0;
  for (int i = surface ? JetCapacity : 0, end = surface ? JetCapacity + SurfaceCapacity : JetCapacity; i < end; ++i)
    if (Alive(PuffAt(i))) ++n;
  return n;
}

void VeduvezJetSmoke::EnsureArt() {
  // An existing root means the puffs are ready. Only after it is gone is everything built again.
  if (root_.Get()) return;
  VeduvezBody* owner = Owner();
  if (!owner || !owner->OwnerPtr()) return;
  engine::SceneObject* root = engine::SceneObject::Create("Jet exhaust", owner->OwnerPtr());
  root->SetLocalPosition(engine::Vec3{0, 0, 0});
  root_ = engine::Ref<engine::SceneObject>(root);
  sprite_ = CreatePuffSprite("Jet white smoke");
  texture_ = sprite_ ? sprite_->GetTexture() : nullptr;
  // A root destroyed from outside took its puffs: every slot is made again.
  jets_.Release();
  surfaces_.Release();
  for (int i = 0; i < JetCapacity + SurfaceCapacity; ++i) {
    VeduvezSpritePool<Puff>& pool = i < JetCapacity ? jets_ : surfaces_;
    pool.Use(i < JetCapacity ? i : i - JetCapacity, [&](Puff& p, int) {
      engine::SpriteRenderer* r = sprite_pool::MakeRenderer(root, "Jet puff " + std::to_string(i));
      r->SetSprite(sprite_);
      // Renderers are made in advance and start disabled, which marks their slots as free.
      r->SetEnabled(false);
      p.Renderer = engine::Ref<engine::SpriteRenderer>(r);
    });
  }
}

// Emits one round at once instead of waiting for Step to gather a whole one, so the exhaust shows
// from the first moment.
void VeduvezJetSmoke::Begin() {
  EnsureArt();
  emission_ = 0;
  EmitRound(1);
}

// Draws from a running counter, so the same counter values give the same seeds: 7919 at 0, 15838
// at 1. The added 1 keeps the first seed from being 0.
float VeduvezJetSmoke::NextNoise() {
  const float n = VeduvezDamageArt::Noise(7919u * (sequence_ + 1u));
  ++sequence_;
  return n;
}

void VeduvezJetSmoke::EmitRound(float power) {
  VeduvezBody* owner = Owner();
  const VeduvezPart* primary = owner ? owner->Primary() : nullptr;
  if (!primary || !root_.Get() || !std::isfinite(power)) return;
  const engine::SceneObject& piece = *primary->OwnerPtr();
  const Vec2 right = piece.Right(), up = piece.Up();
  const engine::RigidBody* rb = primary->RigidBody.Get();
  // Puffs take over 65 % of the owner's velocity, so they trail behind a moving owner.
  const Vec2 carried = rb ? rb->Velocity() * 0.65f : Vec2{};
  // The boost above normal power, 0 at power 1 and 1 at power 2. It raises the exhaust speed from
  // 9 to 24 units per second and the puff size by up to 80 %.
  const float b = engine::mathf::Clamp01(power - 1);
  for (size_t i = 0; i < nozzles_.size(); ++i) {
    Puff& p = jets_[jets_.Next()];
    const float n = NextNoise();
    const bool far = static_cast<int>(i) < farNozzles_;
    p.Position = piece.TransformPoint(nozzles_[i]);
    // Neighbouring nozzles lean to opposite sides by 0.4, and the noise adds up to 0.7 either way
    // for values from 0 to 1.
    const float e = (i % 2 == 0 ? -0.4f : 0.4f) + 1.4f * (n - 0.5f);
    p.Velocity = right * e - up * (9 + 15 * b) + carried;
    p.Life = 0.55f + 0.18f * n + 0.2f * (power - 1);
    p.Size = (1 + 0.8f * b) * (far ? 0.36f : 0.44f);
    p.Opacity = far ? 0.7f : 0.9f;
    p.Rotation = 360 * n;
    p.Age = 0;
    p.Power = power;
    p.OnSurface = false;
    p.SurfaceNormal = {};
    if (engine::SpriteRenderer* r = p.Renderer.Get()) {
      r->SetSortingOrder(far ? kFarOrder : kNearOrder);
      r->SetEnabled(true);
      Draw(p);
    }
  }
}

void VeduvezJetSmoke::Step(float dt, float power) {
  // Written as a negated test so that NaN is refused along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt) || !root_.Get()) return;
  if (!std::isfinite(power)) power = 0;
  // Visits the surface slots before the jet slots, so puffs spread from a jet in this step are not
  // moved a second time in it.
  for (int slot = JetCapacity + SurfaceCapacity - 1; slot >= 0; --slot) {
    Puff& p = At(slot);
    engine::SpriteRenderer* r = p.Renderer.Get();
    if (!r || !r->Enabled()) continue;
    p.Age += dt;
    if (p.Age >= p.Life) {
      r->SetEnabled(false);
      continue;
    }
    const Vec2 motion = p.Velocity * dt;
    const float padding = p.Size * (p.OnSurface ? 0.3f : 0.25f);
    engine::RaycastHit hit;
    if (TraceSurface(p.Position, motion, padding, hit)) {
      if (!p.OnSurface) {
        // The jet puff is replaced by two surface puffs that take over its sorting order, and its
        // own slot is freed.
        SpreadOnSurface(p, r->SortingOrder(), hit);
        r->SetEnabled(false);
        continue;
      }
      const Vec2 n = hit.normal;
      // Sets the puff just off the surface, so the next ray starts outside it.
      p.Position = hit.point + n * (padding + 0.03f);
      // Takes out only the motion into the surface: (3, -2) over a floor becomes (3, 0), while
      // motion away from it is kept.
      p.Velocity -= n * std::min(Vec2::Dot(p.Velocity, n), 0.0f);
      p.SurfaceNormal = n;
      p.Rotation = std::atan2(-n.x, n.y) * engine::kRad2Deg;
    } else {
      p.Position += motion;
    }
    // Drag falls from 2.5 at power 1 to 0.65 at power 2, so boosted jets reach further. The
    // exponential below makes the slowing independent of the step length.
    const float k = p.OnSurface ? 2.2f : 2.5f - 1.85f * engine::mathf::Clamp01(p.Power - 1);
    p.Velocity *= std::exp(-k * dt);
    p.Velocity += p.OnSurface ? p.SurfaceNormal * (1.2f * dt) : Vec2{0, 2 * dt};
    Draw(p);
  }
  // With no power nothing new is emitted, but the live puffs above have still been moved and
  // faded.
  if (power <= 0) {
    emission_ = 0;
    return;
  }
  const float pw = std::clamp(power, 1.0f, 2.0f);
  // Collects 28 rounds per second at power 1 and 56 at power 2. With a step of 0.02 and power 1.3
  // it adds 0.728, so the second step emits one round and keeps 0.456. Capping the step at 0.1
  // limits one call to a few rounds after a long frame.
  emission_ += std::min(dt, 0.1f) * 28 * pw;
  while (emission_ >= 1) {
    EmitRound(pw);
    emission_ -= 1;
  }
}

// Finds the nearest surface the puff is moving into, passing over the owner, the passenger and
// what the passenger holds. The ray is longer than the motion by the padding, so a puff stops
// before its centre reaches the surface.
bool VeduvezJetSmoke::TraceSurface(Vec2 origin, Vec2 motion, float padding, engine::RaycastHit& best) {
  if (motion.SqrLength() < 0.000001f || !origin.IsFinite() || !motion.IsFinite()) return false;
  const float length = motion.Length();
  const Vec2 dir = motion / length;
  const int n = engine::Physics::Raycast(origin, dir, length + padding, engine::QueryFilter::Solid(), hits_);
  const VeduvezBody* owner = Owner();
  const VeduvezBody* passenger = passenger_ ? passenger_() : nullptr;
  const VeduvezHolding* holding = passenger ? passenger->Holding() : nullptr;
  bool found = false;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
    // The hits are compared by distance, so their order does not matter. A fraction of zero means
    // the ray began inside the shape.
    if (!h.collider || !(h.fraction > 0) || (found && h.distance >= best.distance)) continue;
    // Surfaces the puff moves along or away from do not count, which lets it leave one it has just
    // touched.
    if (Vec2::Dot(motion, h.normal) >= 0) continue;
    if (const VeduvezPart* part = h.collider->Owner().GetComponentInParent<VeduvezPart>(true)) {
      const VeduvezBody* body = part->Owner.Get();
      if (body && (body == owner || body == passenger)) continue;
      bool held = false;
      if (holding && body)
        for (const auto& item : holding->Items())
          if (const VeduvezGripPoint* grip = item.Grip.Get())
            if (const VeduvezPart* gp = grip->Part(); gp && gp->Owner.Get() == body) held = true;
      if (held) continue;
    }
    best = h;
    found = true;
  }
  return found;
}

// The jet puff is read while surface slots are being overwritten, so it must come from the jet
// pool.
void VeduvezJetSmoke::SpreadOnSurface(const Puff& jet, int jetOrder, const engine::RaycastHit& hit) {
  const Vec2 n = hit.normal.Normalized();
  const Vec2 sv = hit.rigidBody ? hit.rigidBody->GetPointVelocity(hit.point) : Vec2{};
  // The sideways speed follows the impact speed relative to the surface: a jet hitting still
  // ground at 9 spreads at 4.05 and one at 24 spreads at 10.8. Grazing hits still get 3.
  const float s = std::clamp(0.45f * std::fabs(Vec2::Dot(n, jet.Velocity - sv)), 3.0f, 11.0f);
  for (const float side : {-1.0f, 1.0f}) {
    Puff& p = surfaces_[surfaces_.Next()];
    const float noise = NextNoise();
    p.Size = (1.1f + 0.25f * noise) * jet.Size;
    p.Life = 0.45f + 0.2f * noise;
    p.SurfaceNormal = n;
    p.Age = 0;
    // The normal turned by a quarter gives the direction along the surface: (0, 1) yields (1, 0),
    // so the two puffs run right and left. The surface's own velocity is added, so smoke stays
    // with a moving platform.
    p.Velocity = sv + n * 0.45f + Vec2{n.y, -n.x} * (side * s);
    p.Position = hit.point + n * (0.3f * p.Size + 0.03f);
    p.Opacity = jet.Power < 1 ? 0.65f * jet.Opacity : jet.Opacity * (0.65f + 0.3f * engine::mathf::Clamp01(jet.Power - 1));
    p.OnSurface = true;
    p.Rotation = std::atan2(-n.x, n.y) * engine::kRad2Deg;
    p.Power = jet.Power;
    if (engine::SpriteRenderer* r = p.Renderer.Get()) {
      r->SetSortingOrder(jetOrder);
      r->SetEnabled(true);
      Draw(p);
    }
  }
}

void VeduvezJetSmoke::Draw(Puff& p) {
  engine::SpriteRenderer* r = p.Renderer.Get();
  if (!r) return;
  // A life of zero counts as finished, which avoids a division by zero and draws the puff fully
  // transparent.
  const float t = p.Life > 0 ? engine::mathf::Clamp01(p.Age / p.Life) : 1.0f;
  engine::SceneObject& obj = r->Owner();
  obj.SetPosition(engine::Vec3{p.Position, 0});
  if (p.OnSurface) {
    obj.SetRotation(p.Rotation);
    // Surface puffs stay flat: the width grows from 1.4 to 5.4 times the size and the height from
    // 0.45 to 1.25.
    obj.SetLocalScale({p.Size * (1.4f + 4 * t), p.Size * (0.45f + 0.8f * t)});
  } else {
    obj.SetRotation(p.Rotation + 20 * t);
    obj.SetLocalScale({p.Size * (1 + 3 * t), p.Size * (1 + 3 * t)});
  }
  // The squared fade thins the smoke early; halfway through its life a quarter of the opacity is
  // left.
  r->SetColor({1, 1, 1, (1 - t) * (1 - t) * p.Opacity});
}

// Hides the puffs but keeps the root and the art, so Begin can start again without building them
// anew.
void VeduvezJetSmoke::Clear() {
  emission_ = 0;
  const auto hide = [](Puff& p) {
    if (engine::SpriteRenderer* r = p.Renderer.Get()) r->SetEnabled(false);
  };
  jets_.Clear(hide);
  surfaces_.Clear(hide);
}

void VeduvezJetSmoke::Dispose() {
  Clear();
  engine::Release(root_);
  engine::Release(sprite_);
  engine::Release(texture_);
  // The root took the puffs' objects with it.
  jets_.Release();
  surfaces_.Release();
}
