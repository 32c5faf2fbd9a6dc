/*
 * Runs the vending machine's transmission as a small timeline driven by LateUpdate. Begin stores
 * the machine, world and callback, builds the hologram objects if needed and starts the charge
 * tone; at ChargeTime the world hands out weapons, and the reported ones become receivers; at
 * Duration the run ends. Draw refills the shared vertex, colour and triangle lists from the
 * current age, with the shape helpers all ending in Quad, and then uploads them to the mesh.
 * Finish hides the hologram for reuse, while OnDisable also frees it.
 */
#include "props/VeduvezWeaponVendingEffect.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "props/VeduvezItem.h"
#include "world/VeduvezObjectWorld.h"

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color Cyan{0.28f, 0.90f, 1.0f, 1.0f}, Violet{0.70f, 0.43f, 1.0f, 1.0f}, Gold{1.0f, 0.82f, 0.40f, 1.0f},
    White{0.85f, 1.0f, 0.96f, 1.0f};
constexpr float Pi = engine::kPi;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, Clamp01(alpha)}; }
float Frac(float v) { return v - std::floor(v); }
// Eases with zero slope at both ends: 0 stays 0, 0.5 stays 0.5 and 1 stays 1. Expects input
// already clamped to that range.
float Smooth(float s) { return 3 * s * s - 2 * s * s * s; }

}  // namespace

std::vector<float> VeduvezWeaponVendingEffect::MakeSamples(bool release) {
  const float L = release ? 1.15f : 0.85f;
  const int n = static_cast<int>(std::ceil(L * 24000));
  std::vector<float> samples(static_cast<size_t>(n));
  float phi = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / 24000.0f;
    const float attack = std::min(40 * t, 1.0f);
    float envelope, frequency;
    if (release) {
      envelope = std::exp(-4 * t);
      // The release tone falls from 1100 Hz towards 380 Hz while it dies away.
      frequency = 380 + 720 * std::exp(-9 * t);
    } else {
      envelope = 0.35f + 0.65f * (t / L);
      // The charge tone climbs from 150 to 1200 Hz, slowly at first: halfway through it is at
      // 412.5 Hz.
      frequency = 150 + 1050 * (t / L) * (t / L);
    }
    // Phase is summed sample by sample because the frequency keeps changing; computing it as
    // frequency times time would bend the pitch away from the intended curve.
    phi += 2 * Pi * frequency / 24000.0f;
    // The three weights add up to 0.68, so samples stay within -1 to 1. The attack ramps over the
    // first 25 ms and the clamp fades the last 29 ms or so, which avoids clicks at the ends.
    samples[static_cast<size_t>(i)] = (0.42f * std::sin(phi) + 0.18f * std::sin(1.5f * phi) + 0.08f * std::sin(2 * phi)) *
                                      Clamp01(35 * (L - t)) * attack * envelope;
  }
  return samples;
}

void VeduvezWeaponVendingEffect::PrepareResources() {
  // The root serves as the built mark, so a later Begin reuses everything until ReleaseResources
  // clears it.
  if (visualRoot_.Get()) return;
  VeduvezObjectWorld* world = world_.Get();
  engine::SceneObject* root = engine::SceneObject::Create("Weapon transmission hologram", world ? &world->Owner() : nullptr);
  root->SetLocalPosition(Vec2{0, 0});
  auto* renderer = root->AddComponent<engine::MeshRenderer>();
  voice_ = engine::Ref<engine::AudioVoice>(root->AddComponent<engine::AudioVoice>());
  mesh_ = engine::Mesh::Create("Weapon transmission geometry");
  mesh_->MarkDynamic();
  const VeduvezBody* machine = source_.Get();
  const engine::SpriteRenderer* machineRenderer = machine ? VeduvezPart::RendererOf(*machine) : nullptr;
  const auto base = machineRenderer ? machineRenderer->SharedMaterial() : engine::Material::Default();
  // The effect works on its own copy, so renaming and releasing it leave the machine's shared
  // material alone.
  material_ = base->Copy(engine::Texture::White());
  material_->SetName("Weapon hologram material");
  renderer->SetMesh(mesh_);
  renderer->SetSharedMaterial(material_);
  renderer->SetSortingOrder(25030);
  display_ = engine::Ref<engine::MeshRenderer>(renderer);
  if (engine::AudioVoice* v = voice_.Get()) v->SetLoop(false);
  chargeSound_ = engine::AudioClip::Create("Weapon transmission charge", MakeSamples(false), 24000);
  releaseSound_ = engine::AudioClip::Create("Weapon transmission release", MakeSamples(true), 24000);
  visualRoot_ = engine::Ref<engine::SceneObject>(root);
  // Room for 2048 quads at 4 vertices and 6 indices each. Draw clears the lists but keeps their
  // capacity, so ordinary frames need no new allocation.
  vertices_.reserve(8192);
  colors_.reserve(8192);
  uvs_.reserve(8192);
  triangles_.reserve(12288);
}

void VeduvezWeaponVendingEffect::ReleaseResources() {
  if (engine::SceneObject* root = visualRoot_.Get()) {
    root->SetActive(false);
    engine::Destroy(root);
  }
  // Emptying this handle is what lets the next Begin build the objects again.
  visualRoot_ = {};
  display_ = {};
  voice_ = {};
  engine::Release(mesh_);
  engine::Release(material_);
  chargeSound_.reset();
  releaseSound_.reset();
}

void VeduvezWeaponVendingEffect::Begin(VeduvezBody* machine, VeduvezObjectWorld* world,
                                       std::function<void(const std::string&)> onComplete) {
  // Both handles must be set before PrepareResources, which takes the parent object from the world
  // and the material from the machine.
  source_ = engine::Ref<VeduvezBody>(machine);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  completed_ = std::move(onComplete);
  PrepareResources();
  receivers_.clear();
  age_ = 0;
  dispatched_ = false;
  audioPaused_ = false;
  playing_ = true;
  if (engine::SceneObject* root = visualRoot_.Get()) root->SetActive(true);
  PlaySound(chargeSound_, 0.28f);
  Draw();
}

void VeduvezWeaponVendingEffect::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  engine::AudioVoice* voice = voice_.Get();
  if (!voice || !clip) return;
  voice->Stop();
  voice->SetClip(clip);
  float divisor = 1;
  const VeduvezBody* machine = source_.Get();
  if (const engine::Camera* camera = engine::Camera::Main(); camera && machine && machine->Primary())
    divisor = 1 + 0.06f * (camera->OwnerPtr()->Position().xy() - machine->Primary()->OwnerPtr()->Position().xy()).Length();
  voice->SetVolume(volume / divisor);
  // Pitch follows the time scale so that the tone keeps step with slowed or sped-up play.
  voice->SetPitch(std::clamp(engine::Time::timeScale(), 0.1f, 3.0f));
  voice->Play();
}

void VeduvezWeaponVendingEffect::Finish(bool interrupted) {
  playing_ = false;
  if (engine::SceneObject* root = visualRoot_.Get()) root->SetActive(false);
  if (engine::AudioVoice* v = voice_.Get()) v->Stop();
  receivers_.clear();
  // The callback is moved out before it is called, so one that starts a new run can store its own
  // callback without having it wiped here.
  auto callback = std::move(completed_);
  completed_ = nullptr;
  // An undisturbed run has already reported at the hand-out, so a message is due just for an
  // interruption. If that comes after the hand-out, the callback is empty and nothing is said
  // twice.
  if (interrupted && callback) callback("传送已中断 · 贩卖机不可用");
}

void VeduvezWeaponVendingEffect::OnDisable() {
  // Cleared first, so disabling ends the run without calling back.
  completed_ = nullptr;
  if (playing_) Finish(false);
  ReleaseResources();
}

void VeduvezWeaponVendingEffect::LateUpdate() {
  if (!playing_) return;
  VeduvezObjectWorld* world = world_.Get();
  VeduvezBody* machine = source_.Get();
  const VeduvezItem* item = machine ? machine->Item() : nullptr;
  // The machine is checked again on each frame, since it may be destroyed or broken in the middle
  // of a run.
  if (!world || !machine || !item || !item->Intact()) {
    Finish(true);
    return;
  }
  const float scale = engine::Time::timeScale();
  engine::AudioVoice* voice = voice_.Get();
  // While time stands still the age does not advance. The flag makes Pause run once per standstill
  // and tells the next moving frame to resume.
  if (scale <= 0) {
    if (voice && !audioPaused_) {
      voice->Pause();
      audioPaused_ = true;
    }
    return;
  }
  if (voice) {
    if (audioPaused_) voice->Resume();
    voice->SetPitch(std::clamp(scale, 0.1f, 3.0f));
  }
  audioPaused_ = false;
  age_ += engine::Time::deltaTime();
  if (!dispatched_ && age_ >= ChargeTime) {
    // Set so that weapons are handed out once per run, however many frames pass after ChargeTime.
    dispatched_ = true;
    const std::string message = world->DistributeRandomWeapons([this](VeduvezBody* weapon) {
      if (weapon) receivers_.emplace_back(weapon);
    });
    auto callback = std::move(completed_);
    completed_ = nullptr;
    // With nobody served there is nothing to beam to, so the run ends early. Finish comes before
    // the callback, which therefore finds the effect idle and may start it again.
    if (receivers_.empty()) {
      Finish(false);
      if (callback) callback(message);
      return;
    }
    PlaySound(releaseSound_, 0.36f);
    if (callback) callback(message);
  }
  if (age_ >= Duration) {
    Finish(false);
    return;
  }
  Draw();
}

// Turns texture pixels into a world point by taking off the sprite's corner and pivot, dividing by
// pixels per unit and applying the piece's transform. With corner 0, pivot 32 and 64 pixels per
// unit, x = 96 lies 1 local unit right of the pivot. Without a sprite it falls back to 48 pixels
// per unit from the world origin.
Vec2 VeduvezWeaponVendingEffect::Pixel(float x, float y) const {
  const VeduvezBody* machine = source_.Get();
  const VeduvezPart* primary = machine ? machine->Primary() : nullptr;
  const engine::SpriteRenderer* r = primary ? primary->Renderer.Get() : nullptr;
  const auto sprite = r ? r->GetSprite() : nullptr;
  if (!primary || !sprite) return {x / 48, y / 48};
  const engine::Rect rect = sprite->TextureRect();
  const float ppu = sprite->PixelsPerUnit();
  return primary->OwnerPtr()->TransformPoint(
      {(x - rect.x - sprite->Pivot().x) / ppu, (y - rect.y - sprite->Pivot().y) / ppu});
}

void VeduvezWeaponVendingEffect::AddVertex(Vec2 p, Color colour) {
  // Snapping happens in world space, before the change to local coordinates, so the grid stays put
  // when the machine moves or turns. For example, 0.51 becomes 33/64 = 0.515625.
  const Vec2 snapped(std::nearbyint(p.x * 64) / 64, std::nearbyint(p.y * 64) / 64);
  const engine::SceneObject* root = visualRoot_.Get();
  const Vec2 local = root ? root->InverseTransformPoint(snapped) : snapped;
  vertices_.emplace_back(local.x, local.y, 0.0f);
  colors_.push_back(engine::ToColor32(colour));
  uvs_.emplace_back(0.5f, 0.5f);
}

void VeduvezWeaponVendingEffect::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color colour) {
  if (colour.a <= 0.005f) return;
  // Read before the vertices are added, so the six indices point at this quad's own corners. The
  // corners must be given in order around the outline, as the two triangles share the diagonal
  // from a to c.
  const auto base = static_cast<uint32_t>(vertices_.size());
  AddVertex(a, colour);
  AddVertex(b, colour);
  AddVertex(c, colour);
  AddVertex(d, colour);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles_.push_back(base + i);
}

void VeduvezWeaponVendingEffect::Line(Vec2 a, Vec2 b, float width, Color colour) {
  const Vec2 d = b - a;
  // Segments shorter than 0.001 units are skipped, because the normal below divides by the length.
  if (d.SqrLength() < 0.000001f) return;
  const Vec2 n = Vec2(-d.y, d.x) / d.Length() * (width / 2);
  Quad(a - n, b - n, b + n, a + n, colour);
}

void VeduvezWeaponVendingEffect::Box(Vec2 c, Vec2 size, Color colour) {
  const Vec2 h = size / 2;
  Quad({c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}, colour);
}

void VeduvezWeaponVendingEffect::Ring(Vec2 centre, float radius, float squash, float rotation, int segments,
                                      Color colour, float alpha) {
  if (alpha <= 0.005f || segments < 1) return;
  for (int i = 0; i < segments; ++i) {
    // Two of every eight segments are left out as gaps: a ring of 48 draws 36 dashes, six of them
    // wide and white. Each dash covers 76% of its step.
    if (i % 8 == 6 || i % 8 == 7) continue;
    const float t0 = rotation + 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
    const float t1 = t0 + 0.76f * 2 * Pi / static_cast<float>(segments);
    const Vec2 a = centre + Vec2(radius * std::cos(t0), squash * radius * std::sin(t0));
    const Vec2 b = centre + Vec2(radius * std::cos(t1), squash * radius * std::sin(t1));
    const bool major = i % 8 == 0;
    Line(a, b, major ? 0.055f : 0.025f, Tint(major ? White : colour, alpha));
  }
}

void VeduvezWeaponVendingEffect::Diamond(Vec2 c, float r, Color colour) {
  const Vec2 p[4] = {c + Vec2(0, r), c + Vec2(r, 0), c + Vec2(0, -r), c + Vec2(-r, 0)};
  for (int i = 0; i < 4; ++i) Line(p[i], p[(i + 1) % 4], 0.025f, colour);
}

void VeduvezWeaponVendingEffect::Brackets(Vec2 centre, Vec2 half, Color colour, float alpha) {
  const Color c = Tint(colour, alpha);
  for (auto [sx, sy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
    const Vec2 corner = centre + Vec2(sx * half.x, sy * half.y);
    // The signs turn both arms inward from the corner. Their length is a fixed 0.2 units, whatever
    // the size of the frame.
    Line(corner, corner - Vec2(0.2f * sx, 0), 0.035f, c);
    Line(corner, corner - Vec2(0, 0.2f * sy), 0.035f, c);
  }
}

void VeduvezWeaponVendingEffect::Draw() {
  vertices_.clear();
  colors_.clear();
  uvs_.clear();
  triangles_.clear();
  const float charge = Clamp01(age_ / ChargeTime);
  // Full strength until 1.75 s, then eased to zero at 2.65 s, the moment the run ends.
  const float fade = 1 - Smooth(Clamp01((age_ - 1.75f) / 0.9f));
  const float flicker = 0.7f + 0.3f * std::sin(19 * age_);
  const float scan = dispatched_ ? Frac(1.4f * age_) : charge;
  // The world length of 64 sprite pixels. Most sizes below are multiples of it, so the hologram
  // grows with the machine.
  const float m = (Pixel(0, 0) - Pixel(64, 0)).Length();
  const Vec2 C = Pixel(106, 172);
  const Vec2 E = Pixel(107, 305) + Vec2(0, 0.26f * m);
  const float tau = age_ - ChargeTime;
  const float y = 91 + 168 * scan;
  Line(Pixel(38, y), Pixel(174, y), 0.13f * m, Tint(Cyan, 0.16f * fade));
  Line(Pixel(38, y), Pixel(174, y), m / 32, Tint(White, 0.9f * fade));
  for (int i = 0; i <= 11; ++i) {
    // The twelve bars light from the bottom up as a charge meter: at half charge, bars 0 to 6 are
    // bright.
    const float a = static_cast<float>(i) / 12 <= charge ? fade * 0.85f : fade * 0.15f;
    const float y0 = 90 + 10.0f * static_cast<float>(i);
    Line(Pixel(19, y0), Pixel(19, y0 + 7), 0.06f * m, Tint(Cyan, a));
    Line(Pixel(222, y0), Pixel(222, y0 + 7), 0.06f * m, Tint(Violet, a));
  }
  Ring(C, m * (1.38f + 0.22f * charge), 0.68f, 1.8f * age_, 48, Cyan, 0.65f * fade);
  Ring(C, m * (1.75f - 0.12f * charge), 0.72f, -1.35f * age_, 48, Violet, 0.55f * fade);
  Ring(E, m * (0.28f + 0.3f * charge), 0.42f, 3 * age_, 24, Gold, fade);
  Diamond(E, m * (0.12f + 0.06f * charge), Tint(White, fade));
  Line(Pixel(107, 272), E, 0.035f * m, Tint(Cyan, fade * flicker));
  for (int j = 0; j <= 7; ++j) {
    const float a = 1.2f * age_ + static_cast<float>(j) * Pi / 4;
    Diamond(C + Vec2(std::cos(a), 0.68f * std::sin(a)) * (1.62f * m), 0.07f * m, Tint(j % 2 == 0 ? Cyan : Gold, fade));
  }
  const float k = 1.15f - 0.15f * charge;
  Brackets(C, {1.28f * m * k, 1.48f * m * k}, Gold, 0.7f * fade);
  for (int j = 0; j <= 31; ++j) {
    // The golden-ratio step spreads the 32 particles over the climb, and after ChargeTime their
    // clock runs 2.8 times as fast. The sine in the tint is zero at both ends, which hides the
    // jump from top to bottom.
    const float p = Frac(0.618034f * static_cast<float>(j) +
                         (0.35f + 0.12f * static_cast<float>(j % 3)) * (age_ + 1.8f * std::max(age_ - ChargeTime, 0.0f)));
    const float side = j % 2 == 0 ? -1.0f : 1.0f;
    const Vec2 at = C + Vec2(side * m * (1.6f + 0.095f * static_cast<float>(j % 5)), m * (4 * p - 2));
    Box(at, {j % 3 == 0 ? m * 0.04f : m * 0.025f, m * (0.06f + 0.12f * p)},
        Tint(j % 3 == 0 ? Gold : Cyan, fade * std::sin(Pi * p)));
  }
  if (dispatched_) {
    for (int i = 0; i <= 2; ++i) {
      // The three waves start 0.1 s apart. Each fades out as p reaches 1, after which Ring skips
      // it.
      if (tau < 0.1f * static_cast<float>(i)) continue;
      const float p = Clamp01((tau - 0.1f * static_cast<float>(i)) / 0.85f);
      Ring(C, m * (0.3f + p * (2.8f + 0.3f * static_cast<float>(i))), 0.78f, static_cast<float>(i) - age_, 56,
           i == 1 ? Gold : Cyan, 0.8f * (1 - p));
    }
    const Color flash = Tint(White, Clamp01(1 - tau / 0.22f));
    Line(C - Vec2(m * (1 + 6 * tau), 0), C + Vec2(m * (1 + 6 * tau), 0), 0.07f * m, flash);
    Line(C - Vec2(0, 0.65f * m), C + Vec2(0, 0.65f * m), 0.035f * m, flash);
    for (size_t i = 0; i < receivers_.size(); ++i) DrawReceiver(receivers_[i].Get(), static_cast<int>(i), E, tau, fade);
  }
  if (mesh_) {
    // Cleared before the upload so that old indices never meet a shorter vertex list.
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetColors(colors_);
    mesh_->SetUVs(uvs_);
    mesh_->SetTriangles(triangles_);
  }
}

void VeduvezWeaponVendingEffect::DrawReceiver(const VeduvezBody* weapon, int i, Vec2 E, float tau, float fade) {
  // A weapon may vanish after delivery. Its slot stays in the list, so the others keep their index
  // and with it their colour and phase.
  if (!weapon || !weapon->Owner().ActiveInHierarchy() || !weapon->Primary()) return;
  const engine::SpriteRenderer* r = VeduvezPart::RendererOf(*weapon);
  if (!r || !r->IsVisible()) return;
  // The weapon's piece bounds stand for its picture's.
  const VeduvezBounds b = weapon->Primary()->WorldBounds();
  const Vec2 c = b.Center.xy();
  const float radius = std::clamp(0.45f * (b.Extents.xy() * 2).Length(), 0.4f, 1.3f);
  const float l = Clamp01(tau / 0.35f);
  // The marker is gone 1.5 s after the hand-out, or sooner if the overall fade ends first.
  const float a = fade * (1 - Clamp01(tau / 1.5f));
  const Color colour = i % 2 == 0 ? Cyan : Violet;
  Ring(c, radius * (0.6f + 0.6f * l), 0.65f, 3 * tau + static_cast<float>(i), 24, colour, a);
  Brackets(c, {radius * (1.3f - 0.25f * l), 0.65f * radius * (1.3f - 0.25f * l)}, Gold, a);
  Line(c - Vec2(0, 1.2f * radius), c + Vec2(0, 1.2f * radius), 0.02f + 0.14f * (1 - l), Tint(White, 0.65f * a));
  for (int j = 0; j <= 7; ++j) {
    const float angle = static_cast<float>(i) + static_cast<float>(j) * Pi / 4;
    Box(c + Vec2(std::cos(angle), std::sin(angle)) * (0.7f * tau + 0.4f * radius), {0.045f, 0.045f}, Tint(colour, a));
  }
  // Beams go to the first 24 receivers and stop at 1.25 s, before the markers do; later receivers
  // still get the marker above.
  if (i > 23 || tau > 1.25f) return;
  // The control point of a quadratic curve, raised above the midpoint by distance: 5 units apart
  // gives 1.4, and the cap of 3 is reached at 15 units.
  const Vec2 Q = (E + c) / 2 + Vec2(0, std::min(0.6f + 0.16f * (E - c).Length(), 3.0f));
  auto curve = [&](float u) { return E * ((1 - u) * (1 - u)) + Q * (2 * u * (1 - u)) + c * (u * u); };
  float head = 1.6f * tau - 0.027f * static_cast<float>(i);
  // Wraps the pulse into 0 to 1.2, negative starts included: -0.27 becomes 0.93. The stretch
  // beyond 1 lies past the curve's end and makes a short pause between pulses.
  head -= 1.2f * std::floor(head / 1.2f);
  for (int s = 0; s <= 23; ++s) {
    // Brightness is 1 at the head and reaches 0 a seventh of the curve away on either side.
    const float g = Clamp01(1 - 7 * std::fabs(static_cast<float>(s) / 24 - head));
    const Vec2 from = curve(static_cast<float>(s) / 24), to = curve((static_cast<float>(s) + 0.65f) / 24);
    Line(from, to, 0.025f + 0.035f * g, Tint(colour, a * (0.12f + 0.7f * g)));
    if (g > 0.7f) Box(to, {0.065f, 0.065f}, Tint(White, a));
  }
}
