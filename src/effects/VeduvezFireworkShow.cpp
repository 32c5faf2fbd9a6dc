// The show component: slots and their timeline, the shared particle pool, its
// emission, motion and look, the rocket's drawing and the seeded generator.
#include "effects/VeduvezFireworkShow.h"

#include <cmath>
#include <string>

#include "art/weapons/VeduvezFireworkArt.h"
#include "effects/VeduvezEffectMath.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorMath.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using namespace effect_math;

namespace {
constexpr float Pi = 3.14159265358979323846f;
// Rounds to the nearest 1/48 of a world unit, the grid on which Draw places sprites: 1.03 becomes
// 49/48, about 1.021.
float Snap(float v) { return std::nearbyint(48 * v) / 48; }
// Blends red, green and blue only. The alpha stays that of the first colour, so a caller that
// fades must set it afterwards.
Color Toward(Color from, Color to, float k) {
  return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k, from.a};
}
}  // namespace

// The state wraps modulo 2^32 and its low 16 bits give the result. Dividing by 65535 makes 1
// itself reachable, so int(n * Next()) can equal n. Each call moves the sequence on for all shows.
float VeduvezFireworkShow::Next() {
  randomState_ = 1664525u * randomState_ + 1013904223u;
  return float(randomState_ % 65536u) / 65535.0f;
}

// With palette 0, indices 0 to 3 give gold, hue 0.94, hue 0.48 and hue 0.94 again, and the pattern
// repeats. A palette other than 0 or 1 takes the last pair of hues.
Color VeduvezFireworkShow::Palette(int palette, int index) {
  if (index % 4 == 0) return Gold();
  const bool odd = index % 2 != 0;
  float h;
  if (palette == 0) h = odd ? 0.94f : 0.48f;
  else if (palette == 1) h = odd ? 0.78f : 0.59f;
  else h = odd ? 0.04f : 0.38f;
  Color c = engine::HsvToRgb(h, 0.57f, 1);
  c.a = 1;
  return c;
}

// Rank used when the pool is full: Emit drops a new particle that ranks below the chosen victim,
// and among equal ranks the oldest gives way first.
int VeduvezFireworkShow::Priority(Kind kind) {
  switch (kind) {
    case Kind::Smoke: return 0;
    case Kind::Trail:
    case Kind::Fire: return 1;
    case Kind::Star:
    case Kind::Streak: return 2;
    case Kind::Ring: return 3;
    case Kind::Flash: return 4;
  }
  return 1;
}

// The rocket's own renderers use 25120 for the exhaust, 25125 for the core and 25130 for the body.
// Trails, smoke, rings and fire therefore lie behind the rocket; stars, streaks and flashes lie in
// front.
int VeduvezFireworkShow::SortingOrder(Kind kind) {
  switch (kind) {
    case Kind::Trail: return 25100;
    case Kind::Smoke: return 25080;
    case Kind::Star:
    case Kind::Streak: return 25140;
    case Kind::Ring: return 25110;
    case Kind::Fire: return 25115;
    default: return 25150;
  }
}

// ---------------------------------------------------------------- art and objects

engine::SpriteRenderer* VeduvezFireworkShow::Renderer(const std::string& label, int order) {
  engine::SceneObject* obj = engine::SceneObject::Create(label, effects_.Get());
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSortingOrder(order);
  // Starts inactive, so nothing shows until Draw has a sprite and a position for it.
  obj->SetActive(false);
  return r;
}

// A slot's scene object is made on first use as a child of effects_, so Prepare must have run. The
// order 25100 is only a starting value; Emit sets the one that fits the kind.
VeduvezFireworkShow::Particle& VeduvezFireworkShow::Slot(int index) {
  return particles_.Use(index, [&](Particle& p, int i) {
    p.Renderer.Reset(Renderer("Firework particle " + std::to_string(i), 25100));
  });
}

void VeduvezFireworkShow::Prepare() {
  // pixel_ doubles as the mark that the art is loaded; Update also tests it and stays idle until
  // the first show has been prepared.
  if (pixel_) return;
  released_ = false;
  engine::SceneObject* obj = engine::SceneObject::Create("Beacon firework effects", &Owner());
  effects_.Reset(obj);
  rocket_ = VeduvezFireworkArt::Rocket();
  star_ = VeduvezFireworkArt::Star();
  flash_ = VeduvezFireworkArt::Flash();
  ring_ = VeduvezFireworkArt::Ring();
  smoke_ = VeduvezFireworkArt::Smoke();
  pixel_ = VeduvezFireworkArt::Pixel();
  jetCore_ = VeduvezFireworkArt::JetCore();
  streak_ = VeduvezFireworkArt::Streak();
  for (int f = 0; f < 4; ++f) flames_[f] = VeduvezFireworkArt::Flame(f);
  audio_ = std::make_unique<VeduvezFireworkAudio>(obj);
  for (int i = 0; i < ShowLimit; ++i) {
    shows_[i] = Display{};
    shows_[i].Rocket.Reset(Renderer("Festival rocket " + std::to_string(i), 25130));
    shows_[i].Exhaust.Reset(Renderer("Rocket exhaust " + std::to_string(i), 25120));
    shows_[i].Core.Reset(Renderer("Rocket hot core " + std::to_string(i), 25125));
  }
  // Makes the first 128 particle objects up front; the rest of the 2048 appear when Emit first
  // needs them.
  for (int i = 0; i < 128; ++i) Slot(i);
}

// ---------------------------------------------------------------- shows

bool VeduvezFireworkShow::TryBegin(VeduvezFireworkSource* source) {
  if (!IsActiveAndEnabled() || !source || !source->Available() || source->IsBusy()) return false;
  // A stopped time scale would leave the show's clock standing, and a muzzle point that is not
  // finite would spread into particle positions, so both refuse the show before anything is built.
  if (engine::Time::timeScale() <= 0 || !source->MuzzlePoint().IsFinite()) return false;
  Prepare();
  for (int slot = 0; slot < ShowLimit; ++slot) {
    Display& show = shows_[slot];
    // Takes the first idle slot. With all four busy the method returns false and sequence_ stays
    // as it was, so the three palettes alternate over shows that really started.
    if (show.Active) continue;
    show.SourceRef.Reset(&source->SourceComponent());
    show.SourcePtr = source;
    show.Active = true;
    show.Satellite = 0;
    show.NextCharge = show.NextTrail = 0;
    show.Launched = show.Burst = show.Finale = show.BaseSpent = false;
    // Each later step is timed from this value, never from the frame in which it happens to run.
    show.Start = clock_;
    show.Palette = sequence_ % 3;
    ++sequence_;
    source->BeginPresentation(pixel_);
    return true;
  }
  return false;
}

void VeduvezFireworkShow::Cancel(VeduvezFireworkSource* source) {
  if (!source) return;
  // The pointer alone is not enough to identify the beacon, so the reference must still be live
  // too. Once the base has burst both are cleared, and a cancel no longer stops the rest of the
  // show.
  for (int slot = 0; slot < ShowLimit; ++slot)
    if (shows_[slot].Active && shows_[slot].SourcePtr == source && shows_[slot].SourceRef.Get()) Finish(slot);
}

void VeduvezFireworkShow::Clear() {
  for (int slot = 0; slot < ShowLimit; ++slot)
    if (shows_[slot].Active) Finish(slot);
  if (audio_) audio_->Stop();
  // Stored start times are measured on this clock, so it is rewound only after the shows are
  // finished and their particles hidden. The palette sequence and the generator run on.
  clock_ = 0;
}

void VeduvezFireworkShow::ReleaseResources() {
  if (released_) return;
  // Runs first, while the audio and the renderers that Finish touches still exist. It also tells
  // each beacon still attached that its presentation is over.
  Clear();
  released_ = true;
  if (audio_) {
    audio_->Release();
    audio_.reset();
  }
  if (engine::SceneObject* obj = effects_.Get()) {
    obj->SetActive(false);
    engine::Release(obj);
  }
  effects_.Reset();
  for (auto& show : shows_) show = Display{};
  // The root took the particles' objects with it.
  particles_.Release();
  for (auto* s : {&rocket_, &star_, &flash_, &ring_, &smoke_, &pixel_, &jetCore_, &streak_}) VeduvezShooting::ReleaseSprite(*s);
  for (auto& s : flames_) VeduvezShooting::ReleaseSprite(s);
}

void VeduvezFireworkShow::Finish(int slot) {
  Display& show = shows_[slot];
  // Cleared before the beacon is told, so a Cancel or Clear called from EndPresentation skips this
  // slot instead of finishing it twice.
  show.Active = false;
  if (audio_) audio_->Stop(slot);
  if (VeduvezFireworkSource* source = show.Source()) source->EndPresentation();
  show.SourceRef.Reset();
  show.SourcePtr = nullptr;
  for (auto* r : {&show.Rocket, &show.Exhaust, &show.Core})
    if (engine::SpriteRenderer* renderer = r->Get()) renderer->OwnerPtr()->SetActive(false);
  // Particles know their show only by slot number. Those left over are hidden now, so they cannot
  // pass for particles of the next show in this slot.
  particles_.ForEachMade([&](Particle& p) {
    if (p.Active && p.Display == slot) Hide(p);
  });
}

void VeduvezFireworkShow::Update() {
  if (!pixel_ || released_) return;
  if (audio_) audio_->Tick();
  const float dt = engine::Time::deltaTime();
  // One bad delta added to the clock would spoil all later timing, so it is refused here. Audio
  // has already ticked and keeps going on a zero delta.
  if (!std::isfinite(dt) || dt <= 0) return;
  clock_ += dt;
  // Shows tick before particles, so what they emit in this frame is also placed and drawn in it.
  for (int slot = 0; slot < ShowLimit; ++slot)
    if (shows_[slot].Active) TickShow(slot, shows_[slot]);
  TickParticles();
}

// The climb eases in and out, reaching half of Rise at u = 0.5. The sideways sway is zero at both
// ends, so launch and burst points are exact; at u = 0.25 it is about -0.032.
Vec2 VeduvezFireworkShow::FlightPosition(const Display& show, float u) const {
  u = Clamp01(u);
  return {show.Origin.x + 0.045f * std::sin(Pi * u) * std::sin(6 * Pi * u),
          show.Origin.y + show.Rise * u * u * (3 - 2 * u)};
}

void VeduvezFireworkShow::TickShow(int slot, Display& show) {
  // a is the show's age and b the time since launch, negative while the beacon still charges.
  const float a = clock_ - show.Start, b = a - ChargeTime;
  VeduvezFireworkSource* source = show.Source();
  // Until its base has burst, a show depends on its beacon: if that is destroyed or unavailable,
  // the show stops at once. Afterwards it plays on alone.
  if (!show.BaseSpent && !(source && source->Available())) {
    Finish(slot);
    return;
  }
  // A kick that rises within about 0.07 s and then decays. At b = 0.1 the sine has reached 1,
  // leaving exp(-0.9) * 0.13, about 0.053.
  const float recoil = (b >= 0 && b < 0.5f) ? std::exp(-9 * b) * 0.13f * std::sin(std::min(14 * b, 1.0f) * Pi / 2) : 0;
  if (source) source->Present(a, a < ChargeTime ? a / ChargeTime : 0, recoil);
  // Each star is stamped with the time it was due, so a long frame catches up without bunching.
  // Steps of 0.055 below 0.52 give ten stars, the last at 0.495.
  while (source && show.NextCharge < ChargeTime && a >= show.NextCharge) {
    ChargeStar(slot, source->MuzzlePoint(), show.Start + show.NextCharge);
    show.NextCharge += 0.055f;
  }
  if (b < 0) return;
  // Comes before the trail and rocket code, which read the show's Origin and Rise through
  // FlightPosition.
  if (!show.Launched) Launch(slot, show);
  while (show.NextTrail < FlightTime && b >= show.NextTrail) {
    FlightTrail(slot, show, show.NextTrail);
    show.NextTrail += 0.03f;
  }
  if (b < FlightTime) {
    const float u = b / FlightTime;
    const Vec2 p = FlightPosition(show, u);
    const Vec2 size = RocketSize();
    if (auto* r = show.Rocket.Get()) Draw(*r, rocket_, p, size, 0, Color::White());
    const Vec2 tail = p - Vec2(0, 0.45f * size.y);
    // Full flame until 86% of the flight, then it shrinks evenly to 0.7 at the top.
    const float s = u < 0.86f ? 1 : 1 - 0.3f * std::min((u - 0.86f) / 0.14f, 1.0f);
    const float w = (0.95f + 0.09f * std::sin(83 * a)) * s, h = (2.55f + 0.3f * std::sin(67 * a)) * s;
    // Steps through the four flame pictures at 24 a second, six full loops.
    const int frame = int(std::floor(24 * a)) % 4;
    if (auto* r = show.Exhaust.Get()) Draw(*r, flames_[frame], tail - Vec2(0, 0.46f * h), {w, h}, 0, Color::White());
    const float h2 = (1.6f + 0.13f * std::sin(95 * a)) * s;
    if (auto* r = show.Core.Get())
      Draw(*r, jetCore_, tail - Vec2(0, 0.46f * h2), {0.4f * s, h2}, 0, Color(0.78f, 0.95f, 1, 0.95f));
    return;
  }
  // The planned burst time, 2.47 s after the start. All later stages count from it, so a late
  // frame does not shift them.
  const float at = show.Start + ChargeTime + FlightTime;
  if (!show.Burst) {
    show.Burst = true;
    for (auto* r : {&show.Rocket, &show.Exhaust, &show.Core})
      if (engine::SpriteRenderer* renderer = r->Get()) renderer->OwnerPtr()->SetActive(false);
    Bloom(slot, show, at);
    audio_->Play(show.Apex, VeduvezFireworkAudio::Cue::Burst, slot, 1);
  }
  if (!show.BaseSpent && clock_ >= at + BaseBurstDelay) {
    source = show.Source();
    const Vec2 base = source ? source->BasePoint() : show.Origin;
    // The show lets go of the beacon and marks the base as spent before SelfDestruct. Whatever
    // that call sets off can then neither cancel this show through the beacon nor make Finish call
    // EndPresentation on it.
    show.SourceRef.Reset();
    show.SourcePtr = nullptr;
    show.BaseSpent = true;
    BaseBurst(slot, base, at + BaseBurstDelay);
    if (source) source->SelfDestruct();
  }
  // Twelve bursts, 30 degrees apart, at alternating radii 3.25 and 3.7, from 0.4 s to 1.005 s
  // after the main burst. The palette turns the whole circle a little, and the loop catches up
  // after a long frame.
  while (show.Satellite <= 11 && clock_ >= at + 0.4f + 0.055f * show.Satellite) {
    const int k = show.Satellite;
    show.Satellite = k + 1;
    const float theta = k * Pi / 6 + show.Palette * 0.22f, r = k % 2 == 0 ? 3.25f : 3.7f;
    const Vec2 point = show.Apex + r * Vec2(std::cos(theta), std::sin(theta));
    SatelliteBurst(slot, point, show.Palette, k, at + 0.4f + 0.055f * k);
    if (k % 4 == 0) audio_->Play(point, VeduvezFireworkAudio::Cue::Crackle, slot, 1);
  }
  if (!show.Finale && clock_ >= at + 1.5f) {
    show.Finale = true;
    Finale(slot, show, at + 1.5f);
    audio_->Play(show.Apex, VeduvezFireworkAudio::Cue::Burst, slot, 0.65f);
  }
  if (clock_ >= at + AfterglowTime) Finish(slot);
}

// ---------------------------------------------------------------- particles

void VeduvezFireworkShow::Emit(int display, Kind kind, Vec2 origin, Vec2 velocity, Vec2 size, Color tint, float life,
                               float at, float drag, float gravity, float trailRate) {
  // After a long frame a late particle may already be over. It is dropped before it takes a slot
  // or draws a random number.
  if (clock_ >= at + life) return;
  // Passes Pick a limit of the whole pool for the bright kinds, but only 192 for trails, smoke and
  // fire.
  const int L = (kind == Kind::Star || kind == Kind::Ring || kind == Kind::Flash || kind == Kind::Streak) ? 2048 : 192;
  bool full = false;
  const int chosen = particles_.Pick(
      L, [&](int i) { return !particles_[i].Active || clock_ >= particles_[i].Start + particles_[i].Life; },
      [&](int i, int v) {
        const int pp = Priority(particles_[i].Type), vp = Priority(particles_[v].Type);
        return pp < vp || (pp == vp && particles_[i].Start < particles_[v].Start);
      },
      full);
  // With no free slot, smoke (0) facing a star (2) is dropped, while a star replaces a trail (1).
  if (full && Priority(kind) < Priority(particles_[chosen].Type)) {
    particles_.Skip(L);
    return;
  }
  Particle& p = Slot(chosen);
  particles_.Take(chosen);
  p.Type = kind;
  p.Display = display;
  p.Start = at;
  p.Life = life;
  p.Origin = origin;
  p.Velocity = velocity;
  p.Size = size;
  p.NextTrail = p.TrailRate = trailRate;
  p.Tint = tint;
  p.Drag = drag;
  p.Gravity = gravity;
  p.Active = true;
  p.Twinkle = 6 * Next();
  ++emitted_[int(kind)];
  if (engine::SpriteRenderer* r = p.Renderer.Get()) {
    r->SetSortingOrder(SortingOrder(kind));
    // The slot may still show its former particle; it stays hidden until TickParticles draws the
    // new one.
    r->OwnerPtr()->SetActive(false);
  }
}

Vec2 VeduvezFireworkShow::Position(const Particle& p, float age) const {
  // Distance under exponential drag: with drag 1 and age 1 the factor is 0.632 instead of 1.
  // Near-zero drag uses plain age to avoid dividing by zero. Gravity is not damped.
  const float f = p.Drag > 0.001f ? (1 - std::exp(-p.Drag * age)) / p.Drag : age;
  return p.Origin + p.Velocity * f - Vec2(0, 0.5f * p.Gravity * age * age);
}

void VeduvezFireworkShow::Hide(Particle& p) {
  p.Active = false;
  if (engine::SpriteRenderer* r = p.Renderer.Get()) r->OwnerPtr()->SetActive(false);
}

void VeduvezFireworkShow::Draw(engine::SpriteRenderer& r, const std::shared_ptr<engine::Sprite>& sprite, Vec2 point,
                               Vec2 size, float rotation, Color colour) {
  engine::SceneObject* obj = r.OwnerPtr();
  obj->SetActive(true);
  r.SetSprite(sprite);
  r.SetColor(colour);
  obj->SetPosition(engine::Vec3(Snap(point.x), Snap(point.y), 0));
  obj->SetRotation(rotation);
  const Vec2 bounds = sprite ? sprite->BoundsSize() : Vec2(1, 1);
  // Scale is the wanted size over the sprite's own size, and no side falls below one grid step of
  // 1/48.
  obj->SetLocalScale({std::max(size.x, 1 / 48.0f) / bounds.x, std::max(size.y, 1 / 48.0f) / bounds.y});
}

void VeduvezFireworkShow::TickParticles() {
  for (int index = 0; index < ParticleLimit; ++index) {
    Particle* ptr = particles_.Find(index);
    if (!ptr || !ptr->Active) continue;
    Particle& p = *ptr;
    const float age = clock_ - p.Start;
    // Emit accepts start times ahead of the clock; such a particle holds its slot, hidden, until
    // its time comes.
    if (age < 0) continue;
    if (age >= p.Life) {
      Hide(p);
      continue;
    }
    const float t = age / p.Life;
    const Vec2 pos = Position(p, age);
    Vec2 factor(1, 1);
    float rotation = 0;
    Color colour = p.Tint;
    std::shared_ptr<engine::Sprite> sprite;
    switch (p.Type) {
      case Kind::Trail: {
        const float u = Clamp01(0.45f * t);
        colour = Color(p.Tint.r + (1 - p.Tint.r) * u, p.Tint.g + (0.43f - p.Tint.g) * u, p.Tint.b + (0.19f - p.Tint.b) * u,
                       p.Tint.a * (1 - t) * (1 - t));
        factor = {1 - 0.35f * t, 1 - 0.7f * t};
        rotation = AngleOf(p.Velocity);
        sprite = streak_;
        break;
      }
      case Kind::Smoke: {
        const float g = 0.75f + 1.35f * std::sqrt(t);
        factor = {g, g};
        colour.a = p.Tint.a * Clamp01(16 * age) * (1 - SS((t - 0.25f) / 0.75f));
        sprite = smoke_;
        break;
      }
      case Kind::Star: {
        const float g = 1.15f - 0.7f * std::min(t, 1.0f);
        factor = {g, g};
        colour = Toward(Color(1, 0.98f, 0.87f, 1), p.Tint, Clamp01(7 * age));
        if (t > 0.65f) colour = Toward(colour, Gold(), Clamp01(1.5f * (t - 0.65f)));
        colour.a = p.Tint.a * (1 - SS((t - 0.58f) / 0.42f));
        // Late in life a star blinks down to 45% of its alpha. Twinkle shifts the phase per star,
        // so they do not blink together.
        if (t > 0.55f && std::sin(39 * age + p.Twinkle) > 0.45f) colour.a *= 0.45f;
        sprite = star_;
        if (p.TrailRate > 0 && p.NextTrail <= age) {
          // Sheds at most four trails a tick, each at the place the star held when it was due.
          // With rate 0.05 and age 0.5, those due from 0.05 to 0.2 are made and the next waits
          // until 0.55, so a long frame cannot flood the pool.
          for (int n = 0; n < 4 && p.NextTrail <= age; ++n) {
            const float tau = p.NextTrail;
            const Vec2 v = p.Velocity * std::exp(-p.Drag * tau) - Vec2(0, p.Gravity * tau);
            Color trail = p.Tint;
            trail.a = colour.a;
            Emit(p.Display, Kind::Trail, Position(p, tau), 0.04f * v,
                 {std::clamp(1.8f * v.Length() * p.TrailRate, 0.13f, 0.65f), 0.07f + 0.045f * (1 - t)}, trail,
                 0.43f + 0.14f * (1 - t), p.Start + tau, 0.3f, 0.3f, 0);
            p.NextTrail += p.TrailRate;
          }
          if (p.NextTrail <= age) p.NextTrail = age + p.TrailRate;
        }
        break;
      }
      case Kind::Ring: {
        // Opens fast and then slows: at half its life the ring already has 0.885 of its full size.
        const float g = 0.08f + 0.92f * (1 - (1 - t) * (1 - t) * (1 - t));
        factor = {g, g};
        colour.a = p.Tint.a * (1 - t) * (1 - t);
        sprite = ring_;
        break;
      }
      case Kind::Fire:
        // Twinkle serves here as an offset into the flame pictures, so fires lit together differ.
        sprite = flames_[((int(std::floor(28 * age + p.Twinkle)) % 4) + 4) % 4];
        factor = {t + 0.7f, 1 - 0.55f * t};
        colour = Color(1, 1 - 0.5f * t, 1 - 0.77f * t, p.Tint.a * (1 - t) * (1 - t));
        break;
      case Kind::Streak: {
        factor = {0.6f + 1.6f * std::sin(Pi * t), 1 - 0.65f * t};
        const float k = Clamp01(4 * t);
        colour = Color(1 + (p.Tint.r - 1) * k, 0.98f + (p.Tint.g - 0.98f) * k, 0.9f + (p.Tint.b - 0.9f) * k,
                       p.Tint.a * (1 - t) * (1 - t));
        rotation = AngleOf(p.Velocity);
        sprite = streak_;
        break;
      }
      default: {
        const float g = 0.5f + 0.65f * std::sin(Pi * t / 2);
        factor = {g, g};
        colour.a = p.Tint.a * (1 - t) * (1 - t);
        sprite = flash_;
        break;
      }
    }
    engine::SpriteRenderer* r = p.Renderer.Get();
    if (!r) continue;
    // Below this height a particle is only hidden. It keeps its slot and its life runs on, and a
    // star goes on shedding trails.
    if (pos.y < 0.02f) {
      r->OwnerPtr()->SetActive(false);
      continue;
    }
    Draw(*r, sprite, pos, {p.Size.x * factor.x, p.Size.y * factor.y}, rotation, colour);
  }
}

// Also counts particles that are hidden, waiting for their start or below the ground limit.
int VeduvezFireworkShow::ActiveParticles() const {
  return particles_.Count([](const Particle& p) { return p.Active; });
}
