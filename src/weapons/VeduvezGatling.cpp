/*
 * Animates a gun's barrels by swapping the body renderer's sprite among painted frames that all
 * instances share. Initialize paints the frames if they are absent and counts a user, LateUpdate
 * advances a phase and shows its frame, and OnDestroy restores the original sprite and drops the
 * count. ownsFrames_ ties each counted user to one release.
 */
#include "weapons/VeduvezGatling.h"

#include <cmath>
#include <string>

#include "art/weapons/VeduvezGatlingArt.h"
#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "weapons/VeduvezGun.h"

namespace {

struct SharedFrames {
  std::array<std::shared_ptr<engine::Sprite>, VeduvezGatling::FrameCount> sprites;
  int users = 0;
};

SharedFrames& Frames() {
  static SharedFrames frames;
  return frames;
}

}  // namespace

int VeduvezGatling::Users() { return Frames().users; }

void VeduvezGatling::Initialize(VeduvezGun* gun) {
  if (ownsFrames_ || !gun) return;
  VeduvezBody* body = gun->Owner.Get();
  VeduvezPart* piece = body ? body->Primary() : nullptr;
  engine::SpriteRenderer* r = piece ? piece->Renderer.Get() : nullptr;
  // Nothing has been stored or counted up to here, so a call that fails can be repeated once the
  // sprite exists.
  if (!r || !r->GetSprite()) return;
  gun_ = gun;
  renderer_ = r;
  catalogSprite_ = r->GetSprite();
  SharedFrames& f = Frames();
  if (!f.sprites[0]) {
    const engine::Sprite& s = *catalogSprite_;
    for (int d = 0; d < FrameCount; ++d) {
      const std::string name = "Gatling rotor " + std::to_string(d);
      // Each frame turns the rotor by pi/36, or 5 degrees, so twelve frames cover 60 degrees. The
      // jump from the last frame to the first is smooth only if the painted picture repeats every
      // 60 degrees.
      auto tex = PixelLandscape::Texture(VeduvezGatlingArt::Paint(d * 3.14159265f / 36), VeduvezGatlingArt::Width,
                                         VeduvezGatlingArt::Height, name);
      f.sprites[static_cast<size_t>(d)] =
          engine::Sprite::Create(tex, s.TextureRect(), s.PivotFraction(), s.PixelsPerUnit(), name);
    }
  }
  ++f.users;
  ownsFrames_ = true;
  r->SetSprite(f.sprites[0]);
}

void VeduvezGatling::LateUpdate() {
  VeduvezGun* gun = gun_.Get();
  engine::SpriteRenderer* r = renderer_.Get();
  if (!ownsFrames_ || !gun || !r || !gun->Enabled() || !gun->OwnerPtr()->ActiveInHierarchy() || gun->Broken) return;
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0) || !(gun->BarrelSpeed > 0)) return;
  // Speed 1 means 48 frames per second. From phase 11.5, a step of 0.02 s adds 0.96 and wraps
  // 12.46 to 0.46, which is frame 0.
  phase_ = engine::mathf::Repeat(phase_ + dt * gun->BarrelSpeed * 48, FrameCount);
  // Keeps the index inside the array should rounding leave the phase at FrameCount itself.
  const int frame = std::min(static_cast<int>(phase_), FrameCount - 1);
  r->SetSprite(Frames().sprites[static_cast<size_t>(frame)]);
}

void VeduvezGatling::OnDestroy() {
  if (!ownsFrames_) return;
  ownsFrames_ = false;
  // Comes before the release below, so the renderer is not left showing a released frame.
  if (engine::SpriteRenderer* r = renderer_.Get()) r->SetSprite(catalogSprite_);
  SharedFrames& f = Frames();
  if (--f.users >= 1) return;
  f.users = 0;
  for (auto& s : f.sprites) {
    if (s) {
      auto tex = s->GetTexture();
      engine::Release(tex);
    }
    engine::Release(s);
  }
}
