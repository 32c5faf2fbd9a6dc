/*
 * Replaces a totally lost vehicle with burnt fragments cut from its own picture. Begin adds one
 * wreck component to the body and lists it in the world's registry, and Update then steps the
 * Prepare coroutine in small slices, building fragments under an inactive staging object. Once
 * preparation is done and BreakDelay has passed, Reveal puts staging at the hull's present pose,
 * switches the original vehicle off and the fragments on. Update moves and fades them until Retire
 * frees everything and removes the body. Through the registry, wrecks share a limit on their
 * number, a preparation time budget and turns for uploads and breaks.
 */
#include "vehicles/damage/VeduvezVehicleWreck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "props/VeduvezPropHooks.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"
#include "world/VeduvezObjectWorld.h"

using engine::Affine2;
using engine::Vec2;
using G = VeduvezWreckGeometry;
using Yield = VeduvezWreckYield;

namespace {

int64_t Frame() { return engine::Time::frameCount(); }

// The nearest body above an object, itself included.
const VeduvezBody* EnclosingBody(const engine::SceneObject& o) { return o.GetComponentInParent<VeduvezBody>(true); }

// The pixel array must match the texture's size exactly, so a 64 x 32 texture needs 2048 entries;
// a sprite that fails this is still hidden at the reveal but is not captured. The cast comes
// before the product, so the multiplication is not done in int.
bool ReadableSprite(const engine::SpriteRenderer& r) {
  const auto& s = r.GetSprite();
  const auto& t = s ? s->GetTexture() : nullptr;
  return t && !t->IsDestroyed() && t->Pixels().size() == static_cast<size_t>(t->Width()) * t->Height();
}

// Rotation in degrees, read from where the matrix sends the x axis: m00 = 0 and m10 = 1 give 90.
float AngleOf(const Affine2& m) { return std::atan2(m.m10, m.m00) * engine::kRad2Deg; }

// Total loss and cut-loose pieces come from the damage model; a vehicle without one answers
// through its damage link (undamaged unless someone filled it).
bool TotalLoss(const VeduvezBody& owner, const VeduvezVehicle& vehicle) {
  const VeduvezVehicleHealth* health = owner.VehicleHealth();
  return health ? health->TotalLoss() : vehicle.Damage.Lost();
}
bool Detached(const VeduvezBody& owner, const VeduvezVehicle& vehicle, const VeduvezPart& part) {
  const VeduvezVehicleHealth* health = owner.VehicleHealth();
  return health ? health->IsDetached(part) : vehicle.Damage.Detached(part.VehiclePartIndex);
}

}  // namespace

// Finds the registry on the world's own object or adds it on first use, so wrecks of one world
// share the same list and budgets. Null comes back only for a null world.
VeduvezVehicleWreckRegistry* VeduvezVehicleWreckRegistry::Of(VeduvezObjectWorld* world) {
  if (!world) return nullptr;
  engine::SceneObject& o = world->Owner();
  if (auto* r = o.GetComponent<VeduvezVehicleWreckRegistry>()) return r;
  return o.AddComponent<VeduvezVehicleWreckRegistry>();
}

void VeduvezVehicleWreck::Install(VeduvezObjectWorld& world) {
  VeduvezVehicleDamageHooks* hooks = VeduvezVehicleDamageHooks::Of(world);
  if (!hooks) return;
  engine::Ref<VeduvezObjectWorld> ref(&world);
  // The handler holds a Ref and tests it, so an event raised after the world is gone does nothing.
  // If it runs twice for one body, Begin ignores the second call.
  hooks->Wrecked.Subscribe([ref](VeduvezVehicleHealth& health, const VeduvezVehicleWreckEvent& event) {
    // A cook-off has lit its wreck fire and set off its blast before it tells us.
    (void)event;
    VeduvezBody* body = health.OwnerBody();
    if (!body || !ref) return;
    Begin(body, ref.Get());
  });
}

void VeduvezVehicleWreck::Begin(VeduvezBody* owner, VeduvezObjectWorld* world) {
  // A body gets one wreck for good: the component stays after its resources are released, and its
  // presence alone blocks another. No preparation happens here; Update drives that.
  if (!owner || !world || owner->Owner().GetComponent<VeduvezVehicleWreck>()) return;
  VeduvezVehicleWreckRegistry* registry = VeduvezVehicleWreckRegistry::Of(world);
  auto* wreck = owner->Owner().AddComponent<VeduvezVehicleWreck>();
  wreck->owner_ = owner;
  wreck->world_ = world;
  wreck->registry_ = registry;
  auto& active = registry->Active;
  // Dead and released entries go first, so they do not count against MaxActiveWrecks. Appending at
  // the end keeps the list in order of age, which Update relies on when it retires the front.
  active.erase(std::remove_if(active.begin(), active.end(),
                              [](const engine::Ref<VeduvezVehicleWreck>& w) { return !w || w->released_; }),
               active.end());
  active.emplace_back(wreck);
}

// ---- per frame ----

void VeduvezVehicleWreck::Update() {
  const float dt = engine::Time::deltaTime();
  VeduvezVehicleWreckRegistry* registry = Registry();
  // The negated comparison also stops on a NaN time step. With a step of zero the wreck neither
  // ages nor asks for preparation.
  if (released_ || !owner_ || !(dt > 0) || !registry) return;
  while (static_cast<int>(registry->Active.size()) > MaxActiveWrecks) {
    VeduvezVehicleWreck* oldest = registry->Active.front().Get();
    if (!oldest) {
      registry->Active.erase(registry->Active.begin());
      continue;
    }
    // Retire takes the wreck out of Active through ReleaseResources, which is what lets this loop
    // end. The oldest may be this very wreck, hence the check of released_ after the loop.
    oldest->Retire();
  }
  if (released_) return;
  age_ += dt;
  AdvancePreparations(*registry);
  // One wreck per frame breaks up; others that are due try again next frame. The turn is taken
  // before Reveal, so a Reveal that ends in Retire uses it too.
  if (ready_ && !separated_ && age_ >= BreakDelay && registry->LastBreakFrame != Frame()) {
    registry->LastBreakFrame = Frame();
    Reveal();
    if (released_) return;
  }
  // Age counts from Begin, preparation included, so a wreck that never gets ready is retired as
  // well.
  if (age_ >= Lifetime) {
    Retire();
    return;
  }
  if (!separated_) return;
  const float t = age_ - separatedAt_;
  const Vec2 gravity = engine::Physics::Gravity();
  for (Fragment& f : fragments_) {
    engine::SceneObject* object = f.Object.Get();
    if (!object || !object->ActiveSelf() || !object->ActiveInHierarchy()) continue;
    if (t >= f.Lifetime) {
      object->SetActive(false);
      ReleaseSprite(f);
      continue;
    }
    // A fragment without a body is moved by hand: gravity changes the velocity first, and the new
    // velocity moves the object. Fragments with a body are left to the physics.
    if (!f.Body) {
      f.Velocity = f.Velocity + gravity * dt;
      const engine::Vec3 p = object->Position();
      object->SetPosition(engine::Vec3{p.x + f.Velocity.x * dt, p.y + f.Velocity.y * dt, p.z});
      object->SetRotation(object->Rotation() + f.Spin * dt);
    }
    if (engine::SpriteRenderer* r = f.Renderer.Get()) {
      // The fade fills the last 40 percent of the fragment's life, but at most FadeDuration. With
      // a life of 1.6 the window is 0.64 seconds if FadeDuration allows it, so at t = 1.28 alpha
      // is 0.32 / 0.64 = 0.5.
      const float alpha = std::clamp((f.Lifetime - t) / std::min(0.4f * f.Lifetime, FadeDuration), 0.0f, 1.0f);
      r->SetColor({1, 1, 1, alpha});
    }
  }
}

void VeduvezVehicleWreck::AdvancePreparations(VeduvezVehicleWreckRegistry& registry) {
  const int64_t frame = Frame();
  // The first wreck to get here in a frame does the work for all wrecks in the registry; later
  // calls in that frame return at once, so the time budget is spent once however many wrecks there
  // are.
  if (registry.BudgetFrame == frame) return;
  registry.BudgetFrame = frame;
  auto now = [&registry] { return registry.Clock ? registry.Clock() : engine::Time::realtimeSinceStartup(); };
  const double deadline = now() + registry.PreparationSeconds;
  // Counts wrecks passed over in a row. Any step sets it back to zero, and when it reaches the
  // list's size nobody can go on in this frame and the loop ends.
  size_t skipped = 0;
  auto& active = registry.Active;
  // The clock is read before each step but the first: a frame with an eligible wreck always steps.
  bool stepped = false;
  while (!active.empty() && skipped < active.size() && (!stepped || now() < deadline)) {
    // The cursor outlives the frame, so wrecks take turns. The modulo brings it back into range
    // when the list has become shorter: cursor 5 with 3 wrecks gives index 2.
    const size_t index = static_cast<size_t>(registry.PreparationCursor) % active.size();
    registry.PreparationCursor = static_cast<int>(index) + 1;
    VeduvezVehicleWreck* w = active[index].Get();
    const VeduvezBody* owner = w ? w->owner_.Get() : nullptr;
    if (!w || w->released_ || !w->IsActiveAndEnabled() || w->ready_ || !owner || owner->BattleCleanupPending ||
        w->blockedFrame_ == frame) {
      ++skipped;
      continue;
    }
    if (!w->preparation_.Valid()) w->preparation_ = w->Prepare();
    ++w->preparationSteps_;
    stepped = true;
    // True means the coroutine has yielded. After Slice the wreck may be stepped again in this
    // frame if time is left; after NextFrame it is passed over until the frame number changes,
    // while others carry on.
    if (w->preparation_.Advance()) {
      skipped = 0;
      if (w->preparation_.Value() == Yield::NextFrame) w->blockedFrame_ = frame;
    } else {
      w->preparation_.Reset();
      // Set after an early co_return too, so Reveal must cope with a wreck that has no staging
      // object and no fragments.
      w->ready_ = true;
      skipped = 0;
    }
  }
}

// ---- preparation ----

VeduvezWreckTask VeduvezVehicleWreck::Prepare() {
  co_yield Yield::NextFrame;  // nothing is captured in the frame of the first step

  VeduvezBody* owner = owner_.Get();
  VeduvezVehicle* vehicle = owner ? owner->Vehicle() : nullptr;
  if (!vehicle || !TotalLoss(*owner, *vehicle)) co_return;
  const VeduvezVehicleProfile& profile = vehicle->Profile();
  vehicle->PreviewBoarding(false);
  if (VeduvezVehicleHelicopter* flight = vehicle->Helicopter()) flight->PrepareWreckSnapshot();
  Vec2 engineLocal = profile.EnginePosition();
  // The profile's engine position is only the fallback. With a damage model its world point is
  // used, brought into the primary part's local space, where the profile's point is given as well.
  if (const VeduvezVehicleHealth* health = owner->VehicleHealth(); health && owner->Primary())
    engineLocal = owner->Primary()->OwnerPtr()->InverseTransformPoint(health->EnginePoint());

  float totalMass = 0;
  std::vector<engine::SpriteRenderer*> capture;
  for (const auto& ref : *owner->Parts()) {
    VeduvezPart* part = ref.Get();
    // Pieces already cut loose are left out altogether: they add no mass or pixels to the
    // fragments and are not switched off at the reveal.
    if (!part || Detached(*owner, *vehicle, *part)) continue;
    originals_.emplace_back(part);
    if (engine::RigidBody* rb = part->RigidBody.Get()) totalMass += rb->Mass();
    engine::SceneObject& object = part->engine::Component::Owner();
    for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>()) {
      // The child search can reach into another body nested below this one, so the nearest body
      // above must be the owner. Particle systems are skipped, so Reveal does not disable their
      // renderers.
      if (dynamic_cast<engine::ParticleSystem*>(r) || EnclosingBody(r->Owner()) != owner) continue;
      originalRenderers_.emplace_back(r);
      auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r);
      // Narrower than the list above: Reveal disables all gathered renderers, but only enabled,
      // readable ones with alpha of at least 0.05 enter the picture. The search keeps a renderer
      // from being captured twice when one part lies below another.
      if (sprite && sprite->Enabled() && sprite->GetColor().a >= 0.05f && ReadableSprite(*sprite) &&
          std::find(capture.begin(), capture.end(), sprite) == capture.end())
        capture.push_back(sprite);
    }
    for (engine::Collider* c : object.GetComponentsInChildren<engine::Collider>())
      if (EnclosingBody(c->Owner()) == owner) originalShapes_.emplace_back(c);
    for (engine::Joint* j : object.GetComponentsInChildren<engine::Joint>())
      if (EnclosingBody(j->Owner()) == owner) originalJoints_.emplace_back(j);
  }
  // Gathered before fragments get fires of their own under the same owner; a search made at the
  // reveal would find those too and stop them.
  for (VeduvezVehicleWreckFire* fire : owner->Owner().GetComponentsInChildren<VeduvezVehicleWreckFire>())
    originalFires_.emplace_back(fire);
  vehicle->CollectWreckWheelFaces(capture);

  // The capture, cut and paint tasks all work on this one object, so it must live until the last
  // fragment is painted.
  build_ = std::make_shared<G::Build>();
  const float density = profile.UsesSportsChassis() ? 24.0f : 40.0f;
  // Capturing can spread over several frames, so the renderers are handed over as Refs and not as
  // raw pointers.
  std::vector<engine::Ref<engine::SpriteRenderer>> sources(capture.begin(), capture.end());
  VeduvezPart* primary = owner->Primary();
  engine::Ref<engine::SceneObject> hull(primary ? primary->OwnerPtr() : nullptr);
  // Each yield of the inner task is passed on, so the time budget and the NextFrame block hold for
  // nested work too.
  for (auto task = G::Capture(std::move(sources), hull, density, build_); task.Advance();) co_yield task.Value();
  const VeduvezVehicleWreckRegistry* registry = Registry();
  // A seed set in the registry gives different bodies the same cut seed; without one the owner's
  // instance id is used.
  const int seed = registry && registry->CutSeed ? *registry->CutSeed : static_cast<int>(owner_->InstanceId());
  for (auto task = G::Cut(build_, &profile, seed); task.Advance();)
    co_yield task.Value();

  if (!build_->Canvas || !owner_) co_return;
  const G::Canvas& canvas = *build_->Canvas;
  // Copied out because Reveal needs it after build_ has been dropped.
  frameToHull_ = canvas.FrameToHull;
  engine::SceneObject* staging = engine::SceneObject::Create("Prepared vehicle wreck");
  // While staging is inactive, its fragments are neither drawn nor simulated, though they are
  // built over many frames.
  staging->SetActive(false);
  staging->SetParent(&owner_->Owner(), false);
  staging_ = staging;
  const int count = std::min(static_cast<int>(build_->Pieces.size()), MaxVisiblePieces);
  // Pieces beyond the limit are dropped before the area is summed, so the whole mass is shared
  // among those kept. With a total mass of 100 and 5000 kept pixels, a piece of 500 pixels gets
  // 10.
  build_->Pieces.resize(static_cast<size_t>(count));
  double area = 0;
  for (const auto& p : build_->Pieces) area += static_cast<double>(p.Pixels.size());
  const float d = canvas.Density;
  for (int i = 0; i < count; ++i) {
    const float pixels = static_cast<float>(build_->Pieces[static_cast<size_t>(i)].Pixels.size());
    // A fragment gets a body only if it is among the first pieces and covers at least 0.045 square
    // units, which is about 72 pixels at density 40 and 26 at density 24.
    const bool physical = i < MaxPhysicalPieces && pixels / (d * d) >= 0.045f;
    auto image = std::make_shared<G::Image>();
    for (auto task = G::Paint(build_, i, image, physical); task.Advance();) co_yield task.Value();
    while (Registry() && Registry()->UploadFrame == Frame()) co_yield Yield::NextFrame;
    // Claimed just before PrepareFragment, whose first step makes the texture. Wrecks sharing the
    // registry therefore create at most one fragment texture per frame between them.
    if (Registry()) Registry()->UploadFrame = Frame();
    const float mass = totalMass * pixels / static_cast<float>(std::max(area, 1.0));
    for (auto task = PrepareFragment(image, mass, physical); task.Advance();) co_yield task.Value();
  }

  // The engine fire and the cabin fire sit on two different physical fragments.
  if (!owner_) co_return;
  // Both points are moved into the canvas frame, because fragment centres are stored in it.
  const Vec2 enginePoint = canvas.HullToFrame.Apply(engineLocal);
  const Vec2 doorPoint = canvas.HullToFrame.Apply(profile.LocalPoint(profile.DoorRect().center()));
  const int engineFragment = NearestFragment(enginePoint, -1);
  const int cabinFragment = NearestFragment(doorPoint, engineFragment);
  // The canvas reference points into this object and must not be used from here on.
  build_.reset();
  for (auto [index, scale] : {std::pair{engineFragment, 0.7f}, std::pair{cabinFragment, 0.5f}}) {
    if (index < 0) continue;
    Fragment& f = fragments_[static_cast<size_t>(index)];
    VeduvezVehicleWreckFire* fire = VeduvezVehicleWreckFire::CreateFragmentEffect(f.Object.Get());
    f.Fire = fire;
    if (!fire) continue;
    for (auto task = fire->PrepareFragment(scale); task.Advance();) co_yield Yield::Slice;
  }
}

// Three steps with a yield between them: texture and sprite, then object and physics, then
// renderer and part. The owner is looked up again after each yield, since it may have gone
// meanwhile.
VeduvezWreckTask VeduvezVehicleWreck::PrepareFragment(std::shared_ptr<G::Image> image, float mass, bool physical) {
  const G::Canvas& canvas = *build_->Canvas;
  Fragment fragment;
  fragment.Center = image->Center;
  auto texture = PixelLandscape::Texture(image->Pixels, image->Width, image->Height, "Burnt vehicle fragment");
  fragment.Sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(image->Width), static_cast<float>(image->Height)},
                                           {0.5f, 0.5f}, canvas.Density, "Burnt vehicle fragment");
  // Stored before the first yield, so ReleaseResources finds the sprite if the wreck ends while
  // this coroutine is suspended. Later steps go back to it by index.
  fragments_.push_back(std::move(fragment));
  const size_t at = fragments_.size() - 1;
  co_yield Yield::Slice;

  VeduvezBody* owner = owner_.Get();
  engine::SceneObject* staging = staging_.Get();
  if (!owner || !staging) co_return;
  engine::SceneObject* object = engine::SceneObject::Create("Vehicle wreck fragment", staging);
  object->SetLocalPosition(engine::Vec3{image->Center, 0});
  if (VeduvezPart* primary = owner->Primary()) object->SetLayer(primary->OwnerPtr()->Layer());
  Fragment& f = fragments_[at];
  f.Object = object;
  // Whether the outline makes shapes is the collider's answer, read at the reveal: an outline
  // that touches itself at a corner splits into its loops, crossing edges make none.
  if (physical && image->Outline.size() >= 3) {
    auto* body = object->AddComponent<engine::RigidBody>();
    // The body and its shape stay off until Reveal has given them their final position.
    body->SetSimulated(false);
    body->SetMass(std::max(mass, 0.08f));
    body->SetInterpolation(engine::Interpolation::Interpolate);
    body->SetContinuous(true);
    body->SetAngularDrag(0.8f);
    auto* shape = object->AddComponent<engine::PolygonCollider>();
    shape->SetEnabled(false);
    shape->SetPoints(image->Outline);
    if (engine::Collider* main = VeduvezPart::ColliderOf(*owner)) shape->SetSharedMaterial(main->SharedMaterial());
    f.Body = body;
    f.Shape = shape;
  }
  co_yield Yield::Slice;

  Fragment& g = fragments_[at];
  owner = owner_.Get();
  object = g.Object.Get();
  if (!owner || !object) co_return;
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(g.Sprite);
  if (engine::SpriteRenderer* main = VeduvezPart::RendererOf(*owner)) {
    renderer->SetSortingLayer(main->SortingLayer());
    renderer->SetSortingOrder(main->SortingOrder() + 2);
  }
  g.Renderer = renderer;
  // Only a fragment with a body becomes a part, and it joins the owner's parts in Reveal, once its
  // shape has proved usable.
  if (engine::RigidBody* body = g.Body.Get()) {
    auto* part = object->AddComponent<VeduvezPart>();
    part->Owner = owner;
    part->Renderer = renderer;
    part->RigidBody = body;
    part->Collider = g.Shape.Get();
    part->Shapes = std::vector<engine::Ref<engine::Collider>>{engine::Ref<engine::Collider>(g.Shape.Get())};
    g.Part = part;
  }
}

// Looks only at fragments with a body and returns -1 when none is left, as for the cabin fire when
// there is a single physical fragment. On a tie the lower index wins.
int VeduvezVehicleWreck::NearestFragment(Vec2 point, int excluded) const {
  int best = -1;
  float bestD = 0;
  for (int i = 0; i < static_cast<int>(fragments_.size()); ++i) {
    if (i == excluded || !fragments_[static_cast<size_t>(i)].Body) continue;
    const float d = (fragments_[static_cast<size_t>(i)].Center - point).SqrLength();
    if (best < 0 || d < bestD) {
      best = i;
      bestD = d;
    }
  }
  return best;
}

// ---- reveal, retire, release ----

void VeduvezVehicleWreck::Reveal() {
  VeduvezBody* owner = owner_.Get();
  VeduvezVehicle* vehicle = owner ? owner->Vehicle() : nullptr;
  // Checked again because frames have passed since Prepare looked; a vehicle that is no longer a
  // total loss is not broken up, and the wreck retires.
  if (!vehicle || !TotalLoss(*owner, *vehicle)) {
    Retire();
    return;
  }
  VeduvezPart* chassis = owner->Primary();
  engine::RigidBody* B = VeduvezPart::RigidBodyOf(*owner);
  if (engine::SceneObject* staging = staging_.Get(); staging && chassis) {
    // Canvas frame to hull, then hull to world by its pose now, so the fragments appear where the
    // vehicle has moved to since the capture.
    const Affine2 M = chassis->OwnerPtr()->LocalToWorld() * frameToHull_;
    staging->SetPositionAndRotation(M.Apply({0, 0}), AngleOf(M));
    const Vec2 ownerScale = owner->Owner().LossyScale();
    const float sx = std::sqrt(M.m00 * M.m00 + M.m10 * M.m10), sy = std::sqrt(M.m01 * M.m01 + M.m11 * M.m11);
    // Staging is a child of the owner, so the owner's scale is divided out: a matrix scale of 2
    // under an owner scale of 2 gives 1. A zero owner scale falls back to 1.
    staging->SetLocalScale({ownerScale.x != 0 ? sx / ownerScale.x : 1, ownerScale.y != 0 ? sy / ownerScale.y : 1});
  }
  for (size_t i = 0; i < fragments_.size(); ++i) {
    Fragment& f = fragments_[i];
    engine::SceneObject* object = f.Object.Get();
    if (!object) continue;
    const Vec2 p = object->Position().xy();
    // Fragments fly away from the centre of mass, or straight up when they lie within about 0.03
    // units of it or there is no body. This runs before the original body is switched off, while
    // its motion can still be handed on.
    Vec2 dir = B ? p - B->WorldCenterOfMass() : Vec2(0, 1);
    dir = dir.SqrLength() > 0.001f ? dir / dir.Length() : Vec2(0, 1);
    const Vec2 pointVelocity = B ? B->GetPointVelocity(p) : Vec2();
    // The outward speed cycles through 1.8, 2.15, 2.5 and 2.85 by index, on top of the hull's own
    // velocity at that point and a lift of 1.8.
    f.Velocity = dir * (1.8f + 0.35f * static_cast<float>(i % 4)) + pointVelocity + Vec2(0, 1.8f);
    const float turn = 35.0f + 7.0f * static_cast<float>(i);
    // Neighbours turn opposite ways, ever faster: +35, -42, +49 for the first three, added to the
    // hull's own spin.
    f.Spin = (B ? B->AngularVelocity() : 0.0f) + (i % 2 == 0 ? turn : -turn);
    // A fragment with a body lasts as long as the wreck; the others live 1.6, 1.95 or 2.3 seconds.
    f.Lifetime = f.Body ? Lifetime - age_ : 1.6f + 0.35f * static_cast<float>(i % 3);
  }
  if (VeduvezVehicleHealth* health = owner->VehicleHealth()) health->RetireHullForBreakup();
  vehicle->HideWreckWheelFaces();
  if (VeduvezObjectWorld* world = world_.Get())
    if (VeduvezVehicleDamageHooks* hooks = VeduvezVehicleDamageHooks::Of(*world); hooks && hooks->StopWeapons)
      hooks->StopWeapons(*owner);
  // Everything that steps the vehicle's pictures goes off with it: a helicopter left running
  // would switch its rotor renderers on again over the fragments.
  vehicle->SetEnabled(false);
  if (VeduvezVehicleCombat* ai = vehicle->Combat()) ai->SetEnabled(false);
  if (VeduvezVehicleWeapon* weapon = vehicle->Weapon()) weapon->SetEnabled(false);
  if (VeduvezVehicleWeapon* weapon = vehicle->SecondaryWeapon()) weapon->SetEnabled(false);
  if (VeduvezVehicleHelicopter* helicopter = vehicle->Helicopter()) helicopter->SetEnabled(false);
  if (VeduvezTankTracks* tracks = vehicle->Tracks()) tracks->SetEnabled(false);
  if (VeduvezTankHatch* hatch = vehicle->Hatch()) hatch->SetEnabled(false);
  for (auto& fire : originalFires_)
    if (VeduvezVehicleWreckFire* f = fire.Get()) f->StopEmission();
  for (auto& j : originalJoints_)
    if (engine::Joint* joint = j.Get()) joint->SetEnabled(false);
  for (auto& c : originalShapes_)
    if (engine::Collider* collider = c.Get()) collider->SetEnabled(false);
  for (auto& r : originalRenderers_)
    if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(false);
  for (auto& p : originals_)
    if (VeduvezPart* part = p.Get())
      if (engine::RigidBody* rb = part->RigidBody.Get()) rb->SetSimulated(false);
  if (engine::SceneObject* staging = staging_.Get()) staging->SetActive(true);
  // Fragments of one wreck never collide with each other. The pairs are set while the colliders are
  // still off: each pair set on a live collider re-files all its shapes in the broad phase, and the
  // next step would then test every shape of the wreck against its neighbours hundreds of times.
  for (size_t i = 0; i < fragments_.size(); ++i)
    for (size_t j = i + 1; j < fragments_.size(); ++j) {
      engine::PolygonCollider* a = fragments_[i].Shape.Get();
      engine::PolygonCollider* b = fragments_[j].Shape.Get();
      if (a && b) engine::Physics::IgnoreCollision(*a, *b);
    }
  for (size_t i = 0; i < fragments_.size(); ++i) {
    Fragment& f = fragments_[i];
    engine::RigidBody* body = f.Body.Get();
    engine::SceneObject* object = f.Object.Get();
    if (!body || !object) continue;
    engine::PolygonCollider* shape = f.Shape.Get();
    // A tank without its road wheels rests on its hull shapes while the running gear, which has no
    // shapes, sinks into the ground: a fragment cut from that art would be born inside the ground
    // and stay stuck there, so it starts on the floor instead.
    if (shape) {
      float lowest = std::numeric_limits<float>::infinity();
      for (const Vec2& p : shape->Points()) lowest = std::min(lowest, object->TransformPoint(p).y);
      // Raises the whole fragment by the depth of its lowest outline point: one that is 0.3 below
      // Floor moves up by 0.3.
      if (lowest < VeduvezObjectWorld::Floor) object->SetPosition(object->Position().xy() + Vec2(0, VeduvezObjectWorld::Floor - lowest));
    }
    // The object was moved while its body was not simulated, so the body is given the same pose
    // before the shape is enabled.
    body->SetPositionAndRotation(object->Position().xy(), object->Rotation());
    if (shape) shape->SetEnabled(true);
    // The outline's result is read only after the shape has been enabled.
    if (!shape || shape->OutlineFailed()) {
      // The physics could not make shapes of it: it flies and fades like a fragment without a body.
      if (shape) shape->SetEnabled(false);
      // With Body empty, Update moves the fragment by hand, and it needs the short life set below
      // in place of the wreck's remaining time.
      f.Body.Reset();
      f.Shape.Reset();
      f.Part.Reset();
      f.Lifetime = 1.6f + 0.35f * static_cast<float>(i % 3);
      continue;
    }
    body->SetSimulated(true);
    body->SetVelocity(f.Velocity);
    body->SetAngularVelocity(f.Spin);
    owner->AddPart(f.Part);
  }
  for (Fragment& f : fragments_)
    if (VeduvezVehicleWreckFire* fire = f.Fire.Get()) fire->PlayPrepared();
  separated_ = true;
  separatedAt_ = age_;
  originalShapes_.clear();
  originalJoints_.clear();
  originalRenderers_.clear();
  originalFires_.clear();
  originals_.clear();
  // The hull the fighters walked around is gone: the war's planner must look again.
  if (VeduvezObjectWorld* world = world_.Get())
    if (VeduvezPropHooks* hooks = VeduvezPropHooks::Of(*world)) hooks->SurfacesChanged.Raise();
}

void VeduvezVehicleWreck::Retire() {
  // Own resources go before the body. Callers inside this class must check released_ or return
  // afterwards, because the fragments are gone.
  ReleaseResources();
  VeduvezObjectWorld* world = world_.Get();
  VeduvezBody* owner = owner_.Get();
  if (world && owner) world->RemoveBattleRemains(owner);
}

void VeduvezVehicleWreck::ReleaseResources() {
  if (released_) return;
  // Set first, so a second call, such as OnDestroy after Retire, does nothing.
  released_ = true;
  if (VeduvezVehicleWreckRegistry* registry = Registry()) {
    auto& active = registry->Active;
    active.erase(std::remove_if(active.begin(), active.end(),
                                [this](const engine::Ref<VeduvezVehicleWreck>& w) { return !w || w.Get() == this; }),
                 active.end());
  }
  // Ends a preparation that is still suspended before the data it works on is dropped.
  preparation_.Reset();
  build_.reset();
  for (Fragment& f : fragments_) {
    if (engine::SceneObject* o = f.Object.Get()) o->SetActive(false);
    ReleaseSprite(f);
  }
  fragments_.clear();
  if (engine::SceneObject* staging = staging_.Get()) {
    staging->SetActive(false);
    engine::Release(staging);
  }
  staging_.Reset();
}

void VeduvezVehicleWreck::ReleaseSprite(Fragment& fragment) {
  if (!fragment.Sprite) return;
  // The renderer lets go of the sprite before it is released. The texture was made for this
  // fragment alone, so it goes too.
  if (engine::SpriteRenderer* r = fragment.Renderer.Get()) r->SetSprite(nullptr);
  std::shared_ptr<engine::Texture> texture = fragment.Sprite->GetTexture();
  engine::Release(texture);
  engine::Release(fragment.Sprite);
}

void VeduvezVehicleWreck::OnDisable() {
  for (Fragment& f : fragments_)
    if (engine::RigidBody* body = f.Body.Get()) body->SetSimulated(false);
}

void VeduvezVehicleWreck::OnEnable() {
  const VeduvezBody* owner = owner_.Get();
  // Bodies resume only after the break-up and while no battle cleanup is pending. Before the
  // reveal they must stay off, and fragments that have expired are inactive and are skipped.
  if (released_ || !separated_ || !owner || owner->BattleCleanupPending) return;
  for (Fragment& f : fragments_) {
    engine::RigidBody* body = f.Body.Get();
    engine::SceneObject* object = f.Object.Get();
    if (body && object && object->ActiveInHierarchy()) body->SetSimulated(true);
  }
}

// Covers a body destroyed without Retire having run.
void VeduvezVehicleWreck::OnDestroy() { ReleaseResources(); }
