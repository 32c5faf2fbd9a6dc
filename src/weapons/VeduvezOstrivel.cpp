/*
 * Animates the chain layer of the sword over its housing sprite. Initialize hands Attach a builder
 * for one sprite table shared by all instances, and LateUpdate refreshes the colour, then advances
 * the phase that picks the chain frame while the sword is visible and simulated as a dynamic body.
 */
#include "weapons/VeduvezOstrivel.h"

#include <cmath>
#include <string>

#include "art/handheld/VeduvezOstrivelArt.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Sprite 0 is the housing, 1..6 the chain frames.
VeduvezBladeOverlay::SharedArt& Art() {
  static VeduvezBladeOverlay::SharedArt art;
  return art;
}

}  // namespace

void VeduvezOstrivel::Initialize(VeduvezBody* body) {
  using A = VeduvezOstrivelArt;
  const bool attached = Attach(body, Art(), "Ostrivel chain", [](SharedArt& art, const engine::Sprite& s) {
    art.sprites.push_back(Picture(s, A::BodyPixels(), A::Width, A::Height, "Ostrivel housing"));
    for (int i = 0; i < FrameCount; ++i)
      art.sprites.push_back(Picture(s, A::ChainPixels(static_cast<float>(i) / FrameCount), A::Width, A::Height,
                                    "Ostrivel chain " + std::to_string(i)));
  });
  if (!attached) return;
  VeduvezPart::RendererOf(*body)->SetSprite(Art().sprites[0]);
  overlay_.Get()->SetSprite(Art().sprites[1]);
  Refresh();
}

void VeduvezOstrivel::Refresh() {
  const engine::Color c = BodyColour();
  // Wear darkens the colour and leaves alpha alone: a share of 1 keeps full brightness, 0.5 gives
  // 0.88 and 0 gives 0.76.
  const float k = 0.76f + 0.24f * DurabilityShare();
  Follow({c.r * k, c.g * k, c.b * k, c.a});
}

void VeduvezOstrivel::LateUpdate() {
  VeduvezBody* body = owner_.Get();
  engine::SpriteRenderer* chain = overlay_.Get();
  if (!art_ || !body || !chain) return;
  Refresh();
  const float dt = engine::Time::deltaTime();
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  if (!Visible() || !(dt > 0) || !rb || !rb->Simulated() || !rb->IsDynamic()) return;
  // A step of 0.02 s adds 0.36 to the phase, so the six frames repeat three times a second.
  phase_ = engine::mathf::Repeat(phase_ + dt * 18, FrameCount);
  // Guards against a phase rounded up to 6, which would index past the last chain sprite.
  const int frame = std::min(static_cast<int>(phase_), FrameCount - 1);
  chain->SetSprite(Art().sprites[static_cast<size_t>(1 + frame)]);
}
