/*
 * Turns the events of a summoning attack into shapes, motes, pulses and body echoes, and animates
 * them until they fade. The events only store state or fill slots in the ring pools; Tick does the
 * ageing and drawing. Prepare builds the scene objects on first use and wakes the animation, so
 * the drawing events call it before they touch a pool. Tick redraws the back and front canvases
 * between Begin and End, shows or hides the two beast meshes, and stops itself once nothing is
 * left alive. Clear empties the display but keeps the objects, while Release takes them apart too.
 */
#include "attacks/sorcerer/VeduvezTolvarVisuals.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using engine::mathf::MoveTowards;

namespace {
constexpr Vec2 kUp{0, 1};
// The golden angle in radians, about 137.5 degrees: stepping by it spreads a burst around the
// circle without lining motes up in spokes.
constexpr float kGolden = 2.39996f;
// True for i = 0 as well, so a burst's first mote takes the accent colour: with 22 motes and k =
// 4, six are accented (0, 4, 8, 12, 16, 20).
bool Every(int i, int k) { return i % k == 0; }
}  // namespace

VeduvezTolvarVisuals::VeduvezTolvarVisuals(VeduvezBody* owner) {
  owner_.Reset(owner);
  if (!owner) return;
  // Index 6 needs at least seven parts; with fewer, reference_ stays empty and the effects fall
  // back to sorting layer 0.
  if (const auto& parts = owner->Parts(); parts && parts->size() > 6)
    if (const VeduvezPart* forearm = (*parts)[6].Get()) reference_ = forearm->Renderer;
  ownerGroup_.Reset(owner->Owner().GetComponent<engine::SortingGroup>());
}

VeduvezTolvarVisuals::~VeduvezTolvarVisuals() = default;

int VeduvezTolvarVisuals::OwnerOrder() const {
  const engine::SortingGroup* group = ownerGroup_.Get();
  return group ? group->SortingOrder() : 10;
}

void VeduvezTolvarVisuals::Prepare() {
  // Set before the early return, so that an effect already built but gone idle starts ticking
  // again.
  animating_ = true;
  if (root_.Get()) return;
  root_.Reset(engine::SceneObject::Create("Tolvar shadow summons"));
  const engine::SpriteRenderer* ref = reference_.Get();
  material_ = attack_fx::CopyMaterial(ref, engine::Texture::White(), "Tolvar layered shadow ink");
  const int layer = ref ? ref->SortingLayer() : 0;
  engine::SceneObject* root = root_.Get();
  // The order 0 is only a start value: Tick moves this canvas to two below the owner's order on
  // each frame it draws.
  back_ = std::make_unique<Canvas>(root, material_, layer, 0, "Tolvar shadow pools and rift");
  birdMesh_ = std::make_unique<Canvas>(root, material_, layer, BirdOrder, "Gwenthar articulated wings");
  houndMesh_ = std::make_unique<Canvas>(root, material_, layer, HoundOrder, "Divine hound articulated silhouette");
  front_ = std::make_unique<Canvas>(root, material_, layer, FrontOrder, "Tolvar trails and discharge");
  // Every echo's group is made with the rest: a group added later, mid-attack, sends every renderer in the
  // scene looking for its groups again on the next draw.
  for (int i = 0; i < EchoLimit; ++i) echoes_.Use(i, [&](Echo& made, int) { MakeEcho(made, layer); });
}

void VeduvezTolvarVisuals::MakeEcho(Echo& echo, int layer) {
  engine::SceneObject* obj = engine::SceneObject::Create("Tolvar body echo", root_.Get());
  auto* group = obj->AddComponent<engine::SortingGroup>();
  group->SetSortingLayer(layer);
  echo.Group.Reset(group);
  echo.Pieces.clear();
}

// ---- pools ----

void VeduvezTolvarVisuals::Emit(Vec2 point, Vec2 velocity, float size, float life, Color colour, bool soft) {
  // The pool is a ring of 144, so a crowded scene takes over old slots: a thunder impact emits 42
  // + 9 = 51 motes, and a third one in quick succession reaches 153. All fields are therefore
  // written again below.
  Mote& m = motes_.Use(motes_.Next(), [](Mote&, int) {});
  m.Point = point;
  m.Velocity = velocity;
  m.Size = size;
  m.Life = life;
  m.Color = colour;
  m.Soft = soft;
  m.Age = 0;
  m.Active = true;
  m.Angle = Angle(velocity);
  // Reads the counter without advancing it; the offset of 71 keeps the spin from repeating the
  // number that Draw has just returned.
  m.Spin = (Noise(static_cast<float>(sequence_ + 71)) - 0.5f) * 160;
}

void VeduvezTolvarVisuals::AddPulse(Vec2 point, Vec2 direction, int kind, float size, float life) {
  Pulse& p = pulses_.Use(pulses_.Next(), [](Pulse&, int) {});
  p.Point = point;
  p.Direction = direction;
  p.Kind = kind;
  p.Size = size;
  p.Life = life;
  p.Age = 0;
  // Advancing the shared counter gives successive pulses different seeds.
  p.Seed = static_cast<float>(++sequence_);
  p.Active = true;
}

int VeduvezTolvarVisuals::ActiveMotes() const { return motes_.Count([](const Mote& m) { return m.Active; }); }
int VeduvezTolvarVisuals::ActivePulses() const { return pulses_.Count([](const Pulse& p) { return p.Active; }); }
int VeduvezTolvarVisuals::ActiveEchoes() const { return echoes_.Count([](const Echo& e) { return e.Active; }); }

// ---- events ----

void VeduvezTolvarVisuals::Cast(Vec2 floor, Vec2 hands, Vec2 birdPoint, float sign, int stage, float progress) {
  Prepare();
  casting_ = true;
  ground_ = floor;
  seal_ = hands;
  roost_ = birdPoint;
  facing_ = sign;
  castStage_ = stage;
  castProgress_ = Clamp01(progress);
  // During stage 0 the pool grows with progress, from 0.2 through 0.6 at the halfway point to 1;
  // in the other stages it stays full. Tick fades it only after casting_ is cleared.
  groundFade_ = stage == 0 ? 0.2f + 0.8f * castProgress_ : 1.0f;
}

void VeduvezTolvarVisuals::Summon(bool isHound, Vec2 point, Vec2 direction, float progress) {
  Prepare();
  Trail& t = isHound ? houndTrail_ : birdTrail_;
  t.Point = point;
  t.Direction = direction;
  t.Progress = Clamp01(progress);
  t.Fade = 1;
  t.Visible = true;
}

// Hides the beast but leaves its ink history and Fade alone, so Tick keeps running while Fade is
// above zero. The canvas may not exist yet, because this event does not call Prepare.
void VeduvezTolvarVisuals::HideSummon(bool isHound) {
  (isHound ? houndTrail_ : birdTrail_).Visible = false;
  if (Canvas* c = (isHound ? houndMesh_ : birdMesh_).get()) c->Hide();
}

void VeduvezTolvarVisuals::Takeoff(Vec2 point, float sign) {
  Prepare();
  AddPulse(point, kUp, 2, 2.4f, 0.48f);
  for (int i = 0; i < 22; ++i) {
    // One number drives place, speed, size and life together, so the larger motes also fly faster
    // and last longer.
    const float r = Draw();
    Emit(point + Vec2(1.4f * (r - 0.5f), 0), {5 * (r - 0.5f) - 0.4f * sign, 5 * r + 2}, 0.06f + 0.1f * r,
         0.35f + 0.4f * r, Every(i, 4) ? Violet : Ink, false);
  }
}

void VeduvezTolvarVisuals::Land(Vec2 point, float sign) {
  Prepare();
  AddPulse(point, {sign, 0}, 3, 2.4f, 0.5f);
  for (int i = 0; i < 18; ++i) {
    const float r = Draw();
    const float side = i % 2 == 1 ? 1.0f : -1.0f;
    Emit(point + Vec2(0, 0.08f), {side * (5 * r + 1), r + 0.3f}, 0.3f + 0.4f * r, 0.35f + 0.3f * r,
         {0.29f, 0.3f, 0.4f, 0.38f}, true);
  }
}

void VeduvezTolvarVisuals::ReleaseBird(Vec2 point, Vec2 direction) {
  Prepare();
  AddPulse(point, direction, 4, 1.8f, 0.36f);
  for (int i = 0; i < 16; ++i) {
    const float r = Draw();
    Emit(point, Rotate(-direction, 100 * (r - 0.5f)) * (8 * r + 2), 0.05f + 0.1f * r, 0.3f + 0.25f * r,
         Every(i, 3) ? Blue : Ink, false);
  }
  // Ending the cast lets the pool fade and moves the bird from behind the fighter to its flight
  // order. The trail must be emptied before Summon shows it, or the new flight would be joined to
  // the ink points of the last one.
  casting_ = false;
  EmptyTrail(birdTrail_);
  Summon(false, point, direction, 0);
}

void VeduvezTolvarVisuals::ReleaseHound(Vec2 point, float sign) {
  Prepare();
  AddPulse(point, {sign, 0}, 5, 1.8f, 0.62f);
  for (int i = 0; i < 18; ++i) {
    const float r = Draw();
    Emit(point, {-sign * (5 * r + 1), 4 * r + 0.6f}, 0.07f + 0.15f * r, 0.4f + 0.2f * r, Every(i, 5) ? Violet : Ink,
         false);
  }
  // Only the old ink is dropped here; the hound's mesh appears when Summon is called for it.
  EmptyTrail(houndTrail_);
}

void VeduvezTolvarVisuals::Impact(Vec2 point, Vec2 direction, bool thunder) {
  Prepare();
  // The test for 4 comes first, so indices divisible by both, such as 0 and 12, are Ice and not
  // Blue.
  auto colour = [](int i) { return Every(i, 4) ? Ice : Every(i, 3) ? Blue : Ink; };
  if (thunder) {
    AddPulse(point, direction, 0, 2.7f, 0.68f);
    for (int i = 0; i < 42; ++i) {
      const float r = Draw();
      const float a = kGolden * static_cast<float>(i) + r;
      Emit(point, Axis(a) * (12 * r + 2), 0.045f + 0.12f * r, 0.24f + 0.5f * r, colour(i), false);
    }
  } else {
    AddPulse(point, direction, 1, 1.6f, 0.48f);
    for (int i = 0; i < 24; ++i) {
      const float r = Draw();
      // The same r sets angle and speed: 0.5 goes straight along the direction at speed 6, and
      // other values lean to one side or the other.
      Emit(point, Rotate(direction, 115 * (r - 0.5f)) * (8 * r + 2), 0.045f + 0.12f * r, 0.24f + 0.5f * r, colour(i),
           false);
    }
  }
  for (int i = 0; i < 9; ++i) {
    const float r = Draw();
    Emit(point, Axis(kGolden * static_cast<float>(i)) * (2 * r + 1) + Vec2(0, 0.5f), 0.45f + 0.45f * r,
         0.55f + 0.25f * r, Tint(Plum, 0.65f), true);
  }
}

void VeduvezTolvarVisuals::Dissolve(Vec2 point, Vec2 direction, bool isHound) {
  Prepare();
  for (int i = 0; i < 18; ++i) {
    const float r = Draw();
    // The angle and the radius both grow with r, which lays the motes along a spiral swept
    // backwards. For r = 0.5 a mote starts 0.325 below the point and 0.6 behind it.
    Emit(point + Rotate(kUp, 360 * r) * (0.65f * r) - direction * (1.2f * r), kUp * (2 * r) - direction * (3 * r + 1),
         0.1f + 0.15f * r, 0.3f + 0.4f * r, !isHound && Every(i, 4) ? Blue : Ink, false);
  }
}

void VeduvezTolvarVisuals::Afterimage() {
  const VeduvezBody* owner = owner_.Get();
  // Tested before Prepare, so that without a body nothing is built or woken.
  if (!owner || !owner->Parts()) return;
  Prepare();
  const engine::SpriteRenderer* ref = reference_.Get();
  const int layer = ref ? ref->SortingLayer() : 0;
  Echo& e = echoes_.Use(echoes_.Next(), [&](Echo& made, int) { MakeEcho(made, layer); });
  e.Age = 0;
  e.Active = true;
  engine::SortingGroup* group = e.Group.Get();
  if (!group) return;
  const engine::SortingGroup* own = ownerGroup_.Get();
  // One below the fighter's own order puts the whole echo behind it.
  group->SetSortingOrder(own ? own->SortingOrder() - 1 : 0);
  // Inside its own group the echo keeps the body's layering; the group sorts it behind the fighter.
  attack_fx::CaptureEcho(e.Pieces, *owner, group->OwnerPtr(), "Tolvar echo limb", Tint(Violet, 0.2f), 0);
}

// ---- the frame ----

void VeduvezTolvarVisuals::Tick(float dt) {
  if (!root_.Get() || !animating_) return;
  // A negative or non-finite step counts as zero: the frame is redrawn but nothing moves, and the
  // clock cannot be spoiled for good.
  dt = std::max(std::isfinite(dt) ? dt : 0.0f, 0.0f);
  clock_ += dt;
  const int order = OwnerOrder();
  if (engine::MeshRenderer* r = back_->Renderer()) r->SetSortingOrder(order - 2);
  // While casting, the forming bird stands behind the fighter but in front of the pool: with an
  // owner order of 10, the pool is at 8 and the bird at 9.
  if (engine::MeshRenderer* r = birdMesh_->Renderer()) r->SetSortingOrder(casting_ ? order - 1 : BirdOrder);
  back_->Begin();
  front_->Begin();
  // At 2.5 per second a full pool is gone in 0.4 seconds.
  if (!casting_) groundFade_ = MoveTowards(groundFade_, 0, 2.5f * dt);
  if (groundFade_ > 0.001f) DrawPool(*back_, ground_, 2.2f, groundFade_);
  if (casting_) DrawCast(dt);
  TickTrail(birdTrail_, false, dt);
  TickTrail(houndTrail_, true, dt);
  // Both states share one mesh, so a bird in flight takes precedence over the one still forming at
  // the roost.
  if (birdTrail_.Visible)
    DrawBird(birdTrail_.Point, birdTrail_.Direction, birdTrail_.Progress, 1, true);
  else if (casting_ && castStage_ == 2)
    DrawBird(roost_, {facing_, 0}, 0, castProgress_, false);
  else
    birdMesh_->Hide();
  if (houndTrail_.Visible)
    DrawHound(houndTrail_.Point, houndTrail_.Direction, houndTrail_.Progress);
  else
    houndMesh_->Hide();
  bool alive = casting_ || groundFade_ > 0 || birdTrail_.Visible || houndTrail_.Visible || birdTrail_.Fade > 0 ||
               houndTrail_.Fade > 0;
  pulses_.ForEachMade([&](Pulse& p) {
    if (!p.Active) return;
    p.Age += dt;
    if (p.Age >= p.Life) {
      p.Active = false;
      return;
    }
    DrawPulse(p);
    alive = true;
  });
  TickMotes(dt, alive);
  TickEchoes(dt, alive);
  // The canvases close only here because the motes still add to front_. The last frame must get
  // this far too, since an End with nothing drawn is what hides the renderer.
  back_->End();
  front_->End();
  animating_ = alive;
}

void VeduvezTolvarVisuals::TickMotes(float dt, bool& alive) {
  motes_.ForEachMade([&](Mote& m) {
    if (!m.Active) return;
    m.Age += dt;
    if (m.Age >= m.Life) {
      m.Active = false;
      return;
    }
    // Soft motes drift upwards like smoke while hard ones fall. The exponential drag does not
    // depend on how time is cut into frames; a soft mote keeps about 5% of its speed after a
    // second, before the lift is counted.
    m.Velocity += kUp * (dt * (m.Soft ? 0.8f : -3.0f));
    m.Velocity *= std::exp((m.Soft ? -3.0f : -1.8f) * dt);
    m.Point += m.Velocity * dt;
    m.Angle += m.Spin * dt;
    const float u = m.Life > 0 ? m.Age / m.Life : 1;
    // Squared, so most of the fade comes early: at half its life a mote has a quarter of its
    // opacity, while a soft one has grown to 1.75 times its size and a hard one shrunk to 0.7.
    const float fade = std::min((1 - u) * (1 - u), 1.0f);
    if (m.Soft) {
      const float c = (1 + 1.5f * u) * m.Size;
      front_->Ellipse(m.Point, {1.4f * c, 0.7f * c}, Tint(m.Color, fade), m.Angle, true);
    } else {
      const Vec2 a = Axis(m.Angle * engine::kDeg2Rad);
      const float c = (1 - 0.6f * u) * m.Size;
      front_->Feather(m.Point - a * c, m.Point + a * (2 * c), 0.22f * m.Size, Tint(m.Color, fade),
                      Tint(m.Color, std::min(0.7f * (1 - u) * (1 - u), 1.0f)));
    }
    alive = true;
  });
}

void VeduvezTolvarVisuals::TickEchoes(float dt, bool& alive) {
  echoes_.ForEachMade([&](Echo& e) {
    if (!e.Active) return;
    e.Age += dt;
    const float k = Clamp01(1 - e.Age / 0.27f);
    e.Active = k > 0;
    if (e.Active) alive = true;
    // Also runs on the tick that ends the echo, with Active already false. Later ticks skip the
    // slot, so its pieces have to be switched off now.
    attack_fx::TintEcho(e.Pieces, Tint(Violet, Clamp01(0.2f * k * k)), e.Active);
  });
}

// Falls back to the stored ground point when the body, the index or the part is missing, so
// callers get a usable position.
Vec2 VeduvezTolvarVisuals::PiecePoint(int index) const {
  const VeduvezBody* owner = owner_.Get();
  if (!owner || !owner->Parts() || index < 0 || index >= static_cast<int>(owner->Parts()->size())) return ground_;
  const VeduvezPart* part = (*owner->Parts())[static_cast<size_t>(index)].Get();
  return part ? part->OwnerPtr()->Position().xy() : ground_;
}

void VeduvezTolvarVisuals::EmptyTrail(Trail& trail) {
  trail.Count = 0;
  trail.SampleClock = 0;
}

// ---- clearing and release ----

void VeduvezTolvarVisuals::Clear() {
  // The clock and the noise counter are left running, so the next attack does not repeat the same
  // variations. Setting each trail's Fade to zero removes its ink at once instead of letting it
  // fade.
  casting_ = animating_ = false;
  groundFade_ = dustClock_ = 0;
  for (Trail* t : {&birdTrail_, &houndTrail_}) {
    t->Visible = false;
    t->Count = 0;
    t->SampleClock = 0;
    t->Fade = 0;
  }
  motes_.ForEachMade([](Mote& m) { m.Active = false; });
  pulses_.ForEachMade([](Pulse& p) { p.Active = false; });
  echoes_.Clear([](Echo& e) {
    e.Active = false;
    attack_fx::TintEcho(e.Pieces, Tint(Violet, 0), false);
  });
  for (Canvas* c : {back_.get(), front_.get(), birdMesh_.get(), houndMesh_.get()})
    if (c) c->Hide();
}

void VeduvezTolvarVisuals::Release() {
  Clear();
  // The canvases hang under the root and draw with the shared material, so they let go of their
  // own resources before either is released.
  for (auto* c : {&back_, &front_, &birdMesh_, &houndMesh_})
    if (*c) (*c)->Release();
  if (engine::SceneObject* root = root_.Get()) root->SetActive(false);
  engine::Release(root_);
  engine::Release(material_);
  back_.reset();
  front_.reset();
  birdMesh_.reset();
  houndMesh_.reset();
  echoes_.Release();  // their objects went with the root
}
