/*
 * Draws the exhaust plumes of gunships, jet fighters and hover ships, plus the hover ship's
 * pulsing core light. The constructors paint pixel buffers, wrap them in textures and sprites, and
 * hang hidden renderers on the vehicle's primary body part. Step then turns spool, drive direction
 * and lift into visibility, stretch and opacity for those renderers, so nothing shows before the
 * first Step. Dispose releases the objects and art once, after which Step does nothing.
 */
#include "vehicles/VeduvezAircraftThrusters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/aircraft/VeduvezHoverShipArt.h"
#include "art/aircraft/VeduvezJetFighterArt.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezVehicle.h"

using engine::Vec2;

namespace {

Pixel Rgba(uint32_t rgb, uint8_t alpha) {
  Pixel p = PixelLandscape::Hex(rgb);
  p.a = alpha;
  return p;
}

/// A hidden jet object under the chassis at a sheet-pixel socket, drawing `sprite` on the body's layer.
engine::Ref<engine::SceneObject> MakeJet(VeduvezVehicle& vehicle, const std::string& name, Vec2 socket, float angle,
                                         int order, const std::shared_ptr<engine::Sprite>& sprite) {
  // Without a body or primary part the result is an empty reference. The constructors store it as
  // it is and do not try again; RendererOn later turns it into null, so that jet is skipped.
  VeduvezBody* body = vehicle.OwnerBody();
  VeduvezPart* chassis = body ? body->Primary() : nullptr;
  if (!chassis) return {};
  engine::SceneObject* obj = engine::SceneObject::Create(name, chassis->OwnerPtr());
  obj->SetLocalPosition(vehicle.Profile().LocalPoint(socket));
  obj->SetLocalRotation(angle);
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSortingOrder(order);
  // The sorting order is compared within a layer, so the chassis layer is copied to make `order`
  // count against the vehicle's own parts.
  if (const engine::SpriteRenderer* body_r = chassis->Renderer.Get()) r->SetSortingLayer(body_r->SortingLayer());
  r->SetEnabled(false);
  return engine::Ref<engine::SceneObject>(obj);
}

engine::SpriteRenderer* RendererOn(engine::SceneObject* obj) {
  return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

/// One plume: its length and height scales and alpha, or hidden.
void ShowPlume(engine::SceneObject* jet, bool shown, float length, float height, float alpha) {
  engine::SpriteRenderer* r = RendererOn(jet);
  if (!r) return;
  r->SetEnabled(shown);
  // A hidden jet keeps its last scale and colour; both are written again as soon as it is shown.
  if (!shown) return;
  jet->SetLocalScale({length, height});
  r->SetColor({1, 1, 1, engine::mathf::Clamp01(alpha)});
}

}  // namespace

// ---------------------------------------------------------------- gunship and fighter

std::vector<Pixel> VeduvezGunshipThrusters::PaintPlume(bool fighter) {
  const int W = fighter ? 64 : 40;
  std::vector<Pixel> px(static_cast<size_t>(W * 16), Pixel(0, 0, 0, 0));
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < W; ++j) {
      // c is the distance from the centre line, 0.0625 on the two middle rows and 0.9375 on the
      // outer ones. f falls from 1 at the nozzle to near 0 at the tip, so skipping c > f cuts a
      // wedge out of the transparent buffer.
      const float c = std::fabs(static_cast<float>(i) + 0.5f - 8) * 0.125f;
      const float e = static_cast<float>(j) / static_cast<float>(W), f = 1 - e;
      if (c > f) continue;
      Pixel p;
      if (fighter) {
        // The first match wins, so the hot core covers the bands. The bands peak at columns 9, 27,
        // 45 and 63: at column 27, row 4 has c = 0.4375, outside the core limit of about 0.18, and
        // 0.4375 + 0 < 0.7 makes it a band pixel.
        if (c < 0.32f * f && e < 0.65f) p = Rgba(0xEEF9FF, 235);
        else if (c + static_cast<float>(std::abs(j % 18 - 9)) / 9 < 0.7f) p = Rgba(0xFFD393, 215);
        else if (c < 0.72f * f) p = Rgba(0x8BAFF5, 200);
        else p = Rgba(0xD1736E, 120);
      } else {
        if (c < 0.35f * f && e < 0.6f) p = Rgba(0xE1F8FF, 230);
        else if (c < 0.7f * f) p = Rgba(0x57BFF1, 190);
        else p = Rgba(0xE18745, 120);
      }
      px[static_cast<size_t>(i * W + j)] = p;
    }
  return px;
}

VeduvezGunshipThrusters::VeduvezGunshipThrusters(VeduvezVehicle& vehicle) : vehicle_(&vehicle) {
  const bool fighter = vehicle.Profile().IsJetFighter();
  // Must equal the width PaintPlume picks for the same flag, since the texture and the sprite
  // rectangle are sized from it.
  const int W = fighter ? 64 : 40;
  const std::string name = fighter ? "Fighter afterburner" : "Gunship engine plume";
  texture_ = PixelLandscape::Texture(PaintPlume(fighter), W, 16, name);
  // The pivot sits at the middle of the left edge, so scaling the length stretches the plume away
  // from its socket instead of around its centre.
  sprite_ = engine::Sprite::Create(texture_, {0, 0, static_cast<float>(W), 16}, {0, 0.5f}, 16, name);
  for (int i = 0; i < 4; ++i) {
    const Vec2 socket = fighter ? VeduvezJetFighterArt::ThrustSockets[static_cast<size_t>(i)]
                                : GunshipSockets[static_cast<size_t>(i)];
    // The first two jets point along the chassis's negative x axis, the other two along its
    // negative y axis.
    jets_[static_cast<size_t>(i)] = MakeJet(vehicle, (fighter ? "Fighter thrust " : "Gunship thrust ") + std::to_string(i),
                                            socket, i < 2 ? 180.0f : -90.0f, 1, sprite_);
  }
}

void VeduvezGunshipThrusters::Step(float spool, bool wrecked) {
  if (released_) return;
  const VeduvezVehicle* v = vehicle_.Get();
  const bool shown = spool > 0.04f && !wrecked;
  const float t = static_cast<float>(engine::Time::time());
  for (int i = 0; i < 4; ++i) {
    float c = 0, b = 0.35f, a = 0.65f;
    if (v && i < 2) {
      // The absolute value lengthens the plumes in reverse as well as forward.
      c = static_cast<float>(std::abs(v->DriveDirection()));
      b = 0.7f;
      a = 0.3f;
    } else if (v) {
      c = std::max(v->Lift(), 0.0f);
    }
    // At full spool a drive jet is 0.3 + 0.15 = 0.45 long when idle and 1.15 when driving, before
    // an 8 % flicker. The 2 * i phase keeps the jets from flickering in step. Opacity, 2 * spool,
    // is already full at half spool.
    const float length = ((c * b + a) * spool + 0.15f) * (1 + 0.08f * std::sin(31 * t + 2.0f * static_cast<float>(i)));
    ShowPlume(jets_[static_cast<size_t>(i)].Get(), shown, length, 0.4f * spool + 0.45f, 2 * spool);
  }
}

void VeduvezGunshipThrusters::Dispose() {
  if (released_) return;
  released_ = true;
  for (auto& jet : jets_) engine::Release(jet);
  engine::Release(sprite_);
  engine::Release(texture_);
}

// ---------------------------------------------------------------- hover ship

std::vector<Pixel> VeduvezHoverShipThrusters::PaintPlume() {
  std::vector<Pixel> px(64 * 28, Pixel(0, 0, 0, 0));
  for (int i = 0; i < 28; ++i)
    for (int j = 0; j < 64; ++j) {
      const float a = std::fabs(static_cast<float>(i) + 0.5f - 14);
      const float c = static_cast<float>(j) / 64;
      // The half-height shrinks in whole pixels, from 13 at column 0 to 1 at column 63, which
      // gives a stepped outline.
      const float d = std::floor((1 - c) * 12) + 1;
      // From column 46 on, blocks two rows high and three columns wide are left out, one in three
      // along diagonals, so the tail breaks up.
      if (a > d || (j >= 46 && (i / 2 + j / 3) % 3 == 0)) continue;
      Pixel p;
      if (a < 0.3f * d && c < 0.65f) p = Rgba(0xDCFFE7, 235);
      else if (1.5f * a + static_cast<float>(std::abs(j % 18 - 9)) < 8) p = Rgba(0x96FFD3, 210);
      else if (a < 0.7f * d) p = Rgba(0x50DEB4, 180);
      else p = Rgba(0x227E76, 100);
      px[static_cast<size_t>(i * 64 + j)] = p;
    }
  return px;
}

std::vector<Pixel> VeduvezHoverShipThrusters::PaintCoreLight() {
  constexpr float kTau = 6.28318530718f;
  std::vector<Pixel> px(176 * 176, Pixel(0, 0, 0, 0));
  for (int row = 0; row < 176; ++row)
    for (int col = 0; col < 176; ++col) {
      const float x = (static_cast<float>(col) + 0.5f - 88) / 4, y = (static_cast<float>(row) + 0.5f - 88) / 4;
      const float r = std::sqrt(x * x + y * y);
      // The circle is split into 12 segments of 30 degrees, and the first fifth of each stays
      // empty: 6 degrees of gap, 24 lit. floor, unlike truncation, keeps the fraction between 0
      // and 1 for negative angles too: -5.9 gives 0.1, a gap.
      const float segment = 12 * std::atan2(y, x) / kTau;
      Pixel& p = px[static_cast<size_t>(row * 176 + col)];
      if (r > 17 && r < 20 && segment - std::floor(segment) > 0.2f) p = Rgba(0xAEFFDB, 185);
      else if (r < 3.5f) p = Rgba(0xE0FFE7, 200);
    }
  return px;
}

VeduvezHoverShipThrusters::VeduvezHoverShipThrusters(VeduvezVehicle& vehicle) : vehicle_(&vehicle) {
  plumeTexture_ = PixelLandscape::Texture(PaintPlume(), 64, 28, "Hover ship exhaust");
  plumeSprite_ = engine::Sprite::Create(plumeTexture_, {0, 0, 64, 28}, {0, 0.5f}, 24, "Hover ship exhaust");
  coreTexture_ = PixelLandscape::Texture(PaintCoreLight(), 176, 176, "Hover ship core light");
  coreSprite_ = engine::Sprite::Create(coreTexture_, {0, 0, 176, 176}, {0.5f, 0.5f}, 40, "Hover ship core light");
  // Bounded by both arrays; a slot in jets_ without a socket stays empty, and Step passes over it.
  for (size_t i = 0; i < VeduvezHoverShipArt::ThrustSockets.size() && i < jets_.size(); ++i)
    jets_[i] = MakeJet(vehicle, "Hover drive " + std::to_string(i), VeduvezHoverShipArt::ThrustSockets[i],
                       i == 0 ? 180.0f : -90.0f, 1, plumeSprite_);
  core_ = MakeJet(vehicle, "Induction core light", VeduvezHoverShipArt::CoreCenter, 0, 3, coreSprite_);
}

void VeduvezHoverShipThrusters::Step(float spool, bool wrecked) {
  if (released_) return;
  const VeduvezVehicle* v = vehicle_.Get();
  const bool shown = spool > 0.04f && !wrecked;
  const float t = static_cast<float>(engine::Time::time());
  for (size_t i = 0; i < jets_.size(); ++i) {
    float c = 0, b = 0.35f, a = 0.65f;
    if (v && i == 0) {
      // Reversing shows only the idle plume.
      c = static_cast<float>(std::max(v->DriveDirection(), 0));
      b = 0.8f;
      a = 0.2f;
    } else if (v) {
      c = std::max(v->Lift(), 0.0f);
    }
    // At full spool the drive jet runs from 0.35 idle to 1.15 going forward, and a lift jet from
    // 0.8 to 1.15 at lift 1, before a 6.5 % flicker.
    const float length = ((c * b + a) * spool + 0.15f) * (1 + 0.065f * std::sin(23 * t + 2.0f * static_cast<float>(i)));
    ShowPlume(jets_[i].Get(), shown, length, 0.35f * spool + 0.55f, 1.6f * spool);
  }
  if (engine::SpriteRenderer* r = RendererOn(core_.Get())) {
    r->SetEnabled(shown);
    // At full spool the opacity swings between 0.42 and 0.74, about once every 1.8 seconds.
    if (shown) r->SetColor({1, 1, 1, engine::mathf::Clamp01((0.58f + 0.16f * std::sin(3.5f * t)) * spool)});
  }
}

void VeduvezHoverShipThrusters::Dispose() {
  if (released_) return;
  released_ = true;
  // The objects that draw the sprites go first, then the sprites, then the textures they were cut
  // from.
  for (auto& jet : jets_) engine::Release(jet);
  engine::Release(core_);
  engine::Release(plumeSprite_);
  engine::Release(coreSprite_);
  engine::Release(plumeTexture_);
  engine::Release(coreTexture_);
}
