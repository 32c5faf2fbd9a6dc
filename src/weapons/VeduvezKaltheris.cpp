/*
 * Lays a glow sprite over the sword and pulses its opacity, dimming it as durability falls;
 * Initialize attaches the overlay and LateUpdate then advances the phase and redraws.
 */
#include "weapons/VeduvezKaltheris.h"

#include <cmath>

#include "art/handheld/VeduvezKaltherisArt.h"
#include "common/VeduvezBody.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

VeduvezBladeOverlay::SharedArt& Art() {
  static VeduvezBladeOverlay::SharedArt art;
  return art;
}

}  // namespace

void VeduvezKaltheris::Initialize(VeduvezBody* body) {
  using A = VeduvezKaltherisArt;
  const bool attached = Attach(body, Art(), "Kaltheris rune light", [](SharedArt& art, const engine::Sprite& s) {
    art.sprites.push_back(Picture(s, A::GlowPixels(), A::Width, A::Height, "Kaltheris runes"));
  });
  if (!attached) return;
  overlay_.Get()->SetSprite(Art().sprites[0]);
  Refresh();
}

void VeduvezKaltheris::Refresh() {
  const engine::Color c = BodyColour();
  // At full durability the opacity factor swings between 0.2 and 0.6; at none, between 0.07 and
  // 0.21.
  Follow({c.r, c.g, c.b, c.a * (0.4f + 0.2f * std::sin(phase_)) * (0.35f + 0.65f * DurabilityShare())});
}

void VeduvezKaltheris::LateUpdate() {
  if (!art_ || !owner_.Get() || !overlay_.Get()) return;
  const float dt = engine::Time::deltaTime();
  // A pause or a broken sword freezes the pulse, while Refresh still runs.
  if (dt > 0 && !ItemBroken()) phase_ = engine::mathf::Repeat(phase_ + dt * 2.6f, 6.2831853f);
  Refresh();
}
