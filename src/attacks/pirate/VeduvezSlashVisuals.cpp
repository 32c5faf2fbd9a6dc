/*
 * Draws the katana stance and the hit effects of the three-blade wave, and runs the pools of
 * sparks, streaks, flashes, echoes, cuts and converging marks. ShowStance builds the scene objects
 * through Prepare and stores the pose, while Tick does the drawing from those stored values. The
 * Emit methods fill a pool slot and draw nothing themselves; AdvancePools, last in Tick, ages,
 * moves, draws and retires what they started. ImpactFlash and Tick do nothing until the objects
 * are prepared. Clear hides everything and keeps the objects, whereas Release also destroys them.
 */
#include "attacks/pirate/VeduvezSlashPalette.h"
#include "attacks/pirate/VeduvezSlashVisuals.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/VeduvezPoseDriver.h"
#include "common/PixelLandscape.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using attack_math::Finite;
using namespace slash_palette;

namespace {

float Smoothstep(float c) { return engine::mathf::SmoothStep01(c); }
Vec2 Rotate(Vec2 v, float degrees) { return VeduvezPoseDriver::Rotate(v, degrees); }

}  // namespace

// Maps a seed to a hash value. Callers add different offsets to one number, such as n + 2 and n +
// 4, to get several values out of a single draw.
float VeduvezSlashVisuals::Noise(float seed) { return attack_fx::SineHash(seed * 12.9898f + 7.23f); }

// Keeps just the reference renderer; its sorting layer and material are read later, when Prepare
// runs.
VeduvezSlashVisuals::VeduvezSlashVisuals(engine::SpriteRenderer* reference) : reference_(reference) {}

VeduvezSlashVisuals::~VeduvezSlashVisuals() = default;

// Kinds 0, 1 and 2 give the glow, ring and crescent; any other value falls through to the 28 x 88
// katana. The crescent is pure white with its shape in alpha, so the renderer's tint sets its
// colour, while the katana carries its own colours.
std::vector<engine::Color32> VeduvezSlashVisuals::Paint(int kind) {
  if (kind == 0) return attack_fx::PaintGlow(64);
  if (kind == 1) return attack_fx::PaintRing(64, 0.77f, 23);
  if (kind == 2) {
    constexpr int S = 128;
    std::vector<engine::Color32> px(S * S);
    for (int y = 0; y < S; ++y) {
      // Pixel centres run from -0.992 in the bottom row to 0.992 in the top one. The filled width
      // w is therefore 0.62 of the picture at mid height and shrinks to about 0.06 at both ends,
      // which makes the horns.
      const float a = ((y + 0.5f) / S) * 2 - 1;
      const float w = 0.62f * std::pow(std::max(0.0f, 1 - a * a), 0.55f);
      for (int x = 0; x < S; ++x) {
        // Distance from the right edge, so the crescent lies against that side and its curved
        // boundary faces left.
        const float e = 1 - (x + 0.5f) / S;
        // Since e is above zero, passing this test also means w is above zero, which keeps the
        // division below valid.
        if (!(e < w)) continue;
        const float u = 1 - e / w;
        // u is 0 on the curved boundary and near 1 at the right edge. The first term fades in from
        // the boundary and the second adds a bright band around u = 0.9: u = 0.5 gives about 0.39,
        // while u = 0.9 gives 1.485, clamped to 1.
        const float alpha =
            (0.35f + 0.65f * u) * Clamp01(1.15f * u) + 0.55f * std::exp(-std::pow((u - 0.9f) * 9, 2.0f));
        px[static_cast<size_t>(y * S + x)] = engine::Color32(255, 255, 255, engine::ToByte(Clamp01(alpha)));
      }
    }
    return px;
  }
  // The katana: handle, guard and a slightly curved blade with a bright cutting edge.
  constexpr int W = 28, H = 88;
  std::vector<engine::Color32> px(W * H);
  // Does no bounds check, so the loops below must keep x within 0 to 27 and y within 0 to 87.
  auto put = [&](int x, int y, Color c) { px[static_cast<size_t>(y * W + x)] = engine::ToColor32(c); };
  for (int y = 0; y < H; ++y) {
    if (y < 20) {
      // Two light rows out of every six form the handle's wrapping: rows 0, 1, 6, 7, 12, 13, 18
      // and 19.
      const Color c = (y % 6 == 0 || y % 6 == 1) ? Color(0.62f, 0.78f, 0.64f) : Color(0.16f, 0.22f, 0.18f);
      for (int x = 12; x <= 15; ++x) put(x, y, c);
    } else if (y < 23) {
      for (int x = 9; x <= 18; ++x) put(x, y, x == 9 || x == 18 ? Color(0.98f, 0.88f, 0.58f) : Color(0.82f, 0.66f, 0.30f));
    } else {
      // w goes from 0 at row 23 to 1 at row 87. Meanwhile the centre drifts from 13.5 to 14.3 and
      // the half width falls from 3.4 to 0.4, so the blade narrows from six pixels (11 to 16) to
      // the single pixel 14.
      const float w = Clamp01((y - 23) / 64.0f);
      const float c = 13.5f + 0.8f * w, h = 3.4f - 3 * w;
      for (int x = 0; x < W; ++x) {
        // The 0.01 absorbs rounding when the left boundary falls on a whole pixel. At row 55 it is
        // 13.9 - 1.9 = 12, and pixel 12 must stay filled.
        if (!(x < c + h && x + 0.01f >= c - h)) continue;
        // The bright cutting edge is the leftmost one or two pixels: only pixel 11 at row 23, but
        // 12 and 13 at row 55.
        put(x, y, x - (c - h) < 1.1f ? Color(0.97f, 0.99f, 1.0f) : Color(0.68f, 0.76f, 0.82f));
      }
    }
  }
  return px;
}

// Needs root_ and layer_, so Prepare must set both first. The base of 25000 is shared with
// MakeLine, which lets the small order numbers rank sprites and lines against each other. The
// reference's material is used only while that renderer still exists.
engine::Ref<engine::SpriteRenderer> VeduvezSlashVisuals::MakeSprite(const std::string& name,
                                                                    const std::shared_ptr<engine::Sprite>& sprite,
                                                                    int order) const {
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprite, layer_, 25000 + order);
  if (const engine::SpriteRenderer* ref = reference_.Get()) r->SetSharedMaterial(ref->SharedMaterial());
  return engine::Ref<engine::SpriteRenderer>(r);
}

// Every line shares energyMaterial_, so a change to that material shows on all of them.
engine::Ref<engine::LineRenderer> VeduvezSlashVisuals::MakeLine(const std::string& name, int points, int order) const {
  return engine::Ref<engine::LineRenderer>(
      attack_fx::MakeLine(root_.Get(), name, energyMaterial_, layer_, 25000 + order, points, 3, 3));
}

// Prepare reads this list by index: 0 glow, 1 ring, 2 crescent. Keep the order. The katana is not
// in it because Prepare creates that picture for this object alone.
std::vector<attack_fx::ArtPiece> VeduvezSlashVisuals::ArtPieces() {
  return {attack_fx::SquareArt("Moravine light", 64, 64, [] { return Paint(0); }, true),
          attack_fx::SquareArt("Moravine shock ring", 64, 64, [] { return Paint(1); }, true),
          attack_fx::SquareArt("Moravine crescent", 128, 128, [] { return Paint(2); }, true)};
}

void VeduvezSlashVisuals::Prepare() {
  // A live root marks everything as built, so repeated calls cost nothing. The root, layer,
  // material and sprites must be ready before the first MakeSprite or MakeLine, which read them.
  if (root_.Get()) return;
  root_ = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Moravine effects"));
  const engine::SpriteRenderer* reference = reference_.Get();
  layer_ = reference ? reference->SortingLayer() : 0;
  energyMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Moravine energy");
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  glowSprite_ = attack_fx::SharedSprite(art[0]);
  ringSprite_ = attack_fx::SharedSprite(art[1]);
  crescentSprite_ = attack_fx::SharedSprite(art[2]);
  if (auto texture = PixelLandscape::Texture(Paint(3), 28, 88, "Moravine blade")) {
    texture->SetFilter(engine::FilterMode::Bilinear);
    texture->SetWrap(engine::WrapMode::Clamp);
    // The pivot sits four pixels above the bottom, inside the handle, so the blade turns about the
    // grip. The pixel density makes the picture BladeWorldHeight units tall at scale 1, which
    // DrawBlade relies on for its length scale.
    katanaSprite_ = engine::Sprite::Create(texture, engine::Rect{0, 0, 28, 88}, {0.5f, 4.0f / 88.0f},
                                           88.0f / BladeWorldHeight, "Moravine blade");
  }
  // The last argument is the drawing rank. Each part of the far blade sits one below its
  // counterpart on the near blade, and each glint one above its own aura; the aura goes shadow,
  // glow, core.
  waveOcclusion_ = MakeSprite("Moravine wave occlusion", crescentSprite_, 3);
  nearBlade_ = MakeSprite("Moravine near blade", katanaSprite_, 7);
  farBlade_ = MakeSprite("Moravine far blade", katanaSprite_, 6);
  mouthBlade_ = MakeSprite("Moravine mouth blade", katanaSprite_, 7);
  auraShadow_ = MakeSprite("Moravine aura shadow", glowSprite_, 4);
  auraGlow_ = MakeSprite("Moravine aura glow", glowSprite_, 5);
  auraCore_ = MakeSprite("Moravine aura core", glowSprite_, 6);
  ringA_ = MakeSprite("Moravine focus ring", ringSprite_, 5);
  ringB_ = MakeSprite("Moravine focus ring fine", ringSprite_, 5);
  gleamNear_ = MakeSprite("Moravine near gleam", glowSprite_, 8);
  gleamFar_ = MakeSprite("Moravine far gleam", glowSprite_, 7);
  nearAura_ = MakeLine("Moravine near blade aura", 2, 7);
  nearGlint_ = MakeLine("Moravine near blade glint", 2, 8);
  farAura_ = MakeLine("Moravine far blade aura", 2, 6);
  farGlint_ = MakeLine("Moravine far blade glint", 2, 7);
  mouthAura_ = MakeLine("Moravine mouth blade aura", 2, 7);
  mouthGlint_ = MakeLine("Moravine mouth blade glint", 2, 8);
  edgeSoft_ = MakeLine("Moravine edge body", ArcNodes, 8);
  edgeHot_ = MakeLine("Moravine edge glint", ArcNodes, 9);
  wakeTop_ = MakeLine("Moravine wake crest", WakeNodes, 2);
  wakeBottom_ = MakeLine("Moravine wake trough", WakeNodes, 1);
  BuildMesh();
}

// Draws a straight two-point line whose far end is half as wide, but at least 0.004. A width of
// 0.018 ends at 0.009, and one of 0.006 ends at 0.004 instead of 0.003.
void VeduvezSlashVisuals::SetSegment(engine::LineRenderer* line, Vec2 from, Vec2 to, float width, Color start,
                                     Color end) {
  if (!line) return;
  const engine::Vec3 points[2] = {engine::Vec3(from, 0), engine::Vec3(to, 0)};
  attack_fx::DrawLine(line, points, 2, width, std::max(width * 0.5f, 0.004f), start, end);
}

// ---- pooled emissions ------------------------------------------------------------------------------------------

void VeduvezSlashVisuals::EmitSpark(Vec2 point, Vec2 velocity, float life, float size, Color colour, float gravity,
                                    float drag, bool grow) {
  // Sparks, embers and wisps all come from this one pool and compete for its slots. Every field is
  // written again, so nothing of a slot's earlier spark carries over.
  Mote& m = sparks_.Use(sparks_.Next(), [this](Mote& made, int) { made.Renderer = MakeSprite("Moravine spark", glowSprite_, 10); });
  m.Point = point;
  m.Velocity = velocity;
  m.Life = life;
  m.Size = size;
  m.Color = colour;
  m.Gravity = gravity;
  m.Drag = drag;
  m.Grow = grow;
  // Rotation and spin take their seeds from generation_, which then advances so that the next
  // spark starts from another seed.
  m.Rotation = 360 * Noise(static_cast<float>(generation_ + 1));
  m.Spin = (Noise(static_cast<float>(generation_ + 3)) - 0.5f) * 420;
  ++generation_;
  m.Age = 0;
  m.Active = true;
}

void VeduvezSlashVisuals::EmitStreak(Vec2 from, Vec2 to, float life, float width, Vec2 velocity) {
  Streak& s = streaks_.Use(streaks_.Next(), [this](Streak& made, int) {
    made.Glow = MakeLine("Moravine streak glow", StreakNodes, 9);
    made.Core = MakeLine("Moravine streak core", StreakNodes, 10);
  });
  s.From = from;
  s.To = to;
  s.Life = life;
  s.Width = width;
  s.Velocity = velocity;
  // The seed stays fixed for the streak's whole life, and DrawStreak uses it to compute the same
  // kinks on every tick.
  s.Seed = static_cast<float>(++generation_);
  s.Age = 0;
  s.Active = true;
}

void VeduvezSlashVisuals::EmitFlash(Vec2 point, float size, float life, float angle) {
  // The three layers rank ring, flare, core from back to front, above the sparks and streaks.
  Flash& f = flashes_.Use(flashes_.Next(), [this](Flash& made, int) {
    made.Ring = MakeSprite("Moravine impact ring", ringSprite_, 11);
    made.Flare = MakeSprite("Moravine impact flare", glowSprite_, 12);
    made.Core = MakeSprite("Moravine impact core", glowSprite_, 13);
  });
  f.Point = point;
  f.Size = size;
  f.Life = life;
  f.Angle = angle;
  f.Age = 0;
  f.Active = true;
}

void VeduvezSlashVisuals::EmitEcho(Vec2 point, float size, float life) {
  Echo& e = echoes_.Use(echoes_.Next(), [this](Echo& made, int) { made.Renderer = MakeSprite("Moravine echo", crescentSprite_, 5); });
  e.Point = point;
  e.Size = size;
  e.Life = life;
  // The echo drifts against the wave's direction at 2.4 units per second and so falls behind it.
  // Direction and angle are taken once, here; a later turn of the wave does not bend it.
  e.Velocity = waveDirection_ * -2.4f;
  e.Angle = Angle(waveDirection_);
  e.Age = 0;
  e.Active = true;
}

void VeduvezSlashVisuals::EmitCut(Vec2 from, Vec2 to, float width, float life) {
  CutMark& c = cuts_.Use(cuts_.Next(), [this](CutMark& made, int) {
    made.Glow = MakeLine("Moravine cut glow", 2, 11);
    made.Core = MakeLine("Moravine cut core", 2, 12);
  });
  c.From = from;
  c.To = to;
  c.Width = width;
  c.Life = life;
  c.Age = 0;
  c.Active = true;
}

void VeduvezSlashVisuals::EmitConverge(Vec2 from, Vec2 target, float size) {
  Converge& c = converge_.Use(converge_.Next(), [this](Converge& made, int) {
    made.Renderer = MakeSprite("Moravine converge mark", crescentSprite_, 6);
  });
  c.Point = from;
  c.Target = target;
  c.Life = 0.5f;
  c.Size = size;
  // Speed runs from 2.4 units per second without charge to 4.8 at full charge. Within the half
  // second of life, a mark starting 1.35 away covers 1.2 units and expires just short of the
  // target in the first case, but arrives after about 0.26 s in the second.
  c.Velocity = (target - from).Normalized() * (2.4f + 2.4f * charge_);
  // Multiplies the horizontal scale, so some of the crescents are flipped.
  c.Mirror = Noise(static_cast<float>(++generation_)) > 0.5f ? -1.0f : 1.0f;
  c.Age = 0;
  c.Active = true;
}

void VeduvezSlashVisuals::EmitWisp(Vec2 point, Vec2 velocity, float u, float life, float size, float gravity) {
  // A wisp is a spark with half alpha, a colour between Pine and Jade, and the grow flag, which
  // makes it swell and fade in instead of shrinking from full strength.
  Color c = Toward(Pine, Jade, u);
  c.a *= 0.5f;
  EmitSpark(point, velocity, life, size, c, gravity, 1.4f, true);
}

// ---- stance ----------------------------------------------------------------------------------------------------

void VeduvezSlashVisuals::ShowStance(Vec2 nearGrip, Vec2 nearTip, Vec2 farGrip, Vec2 farTip, Vec2 mouth, Vec2 mouthTip,
                                     float stanceCharge, float facingSign) {
  Prepare();
  // One bad point rejects the whole call before anything is stored, so the last good pose stays as
  // it was. A bad charge or facing is replaced by 0 or 1 instead.
  for (Vec2 p : {nearGrip, nearTip, farGrip, farTip, mouth, mouthTip})
    if (!Finite(p)) return;
  nearGripPoint_ = nearGrip;
  nearTipPoint_ = nearTip;
  farGripPoint_ = farGrip;
  farTipPoint_ = farTip;
  mouthGripPoint_ = mouth;
  mouthTipPoint_ = mouthTip;
  charge_ = std::isfinite(stanceCharge) ? Clamp01(stanceCharge) : 0.0f;
  stanceFacing_ = std::isfinite(facingSign) ? facingSign : 1.0f;
  // The aura is centred between the two hands; the mouth blade does not shift it.
  auraPoint_ = (nearGrip + farGrip) * 0.5f;
  stanceVisible_ = true;
}

void VeduvezSlashVisuals::HideStance() {
  stanceVisible_ = false;
  for (auto* r : {&nearBlade_, &farBlade_, &mouthBlade_, &auraShadow_, &auraGlow_, &auraCore_, &ringA_, &ringB_,
                  &gleamNear_, &gleamFar_})
    attack_fx::Hide(r->Get());
  for (auto* l : {&nearAura_, &nearGlint_, &farAura_, &farGlint_, &mouthAura_, &mouthGlint_}) attack_fx::Hide(l->Get());
  // Marks fly toward the aura, so they end with it. Active must be cleared as well as the sprite
  // hidden, or the next AdvancePools would draw them again. Embers already in the air are left to
  // burn out.
  converge_.ForEachMade([](Converge& c) {
    c.Active = false;
    attack_fx::Hide(c.Renderer.Get());
  });
}

void VeduvezSlashVisuals::DrawBlade(engine::SpriteRenderer* sprite, engine::LineRenderer* aura,
                                    engine::LineRenderer* glint, Vec2 grip, Vec2 tip, float glow) {
  if (sprite) {
    const Vec2 d = tip - grip;
    sprite->SetEnabled(true);
    sprite->SetColor(Toward(Steel, Frost, 0.65f * glow));
    engine::SceneObject& o = sprite->Owner();
    o.SetPosition(engine::Vec3(grip, 0));
    // The katana is painted pointing up, hence the 90 degrees: a tip straight above the grip gives
    // 0, a tip to its right gives -90.
    o.SetRotation(Angle(d) - 90);
    // Only the length is stretched, to match the distance from grip to tip. The 0.05 minimum keeps
    // the scale above zero when the two points coincide.
    o.SetLocalScale({1, std::max(d.Length(), 0.05f) / BladeWorldHeight});
  }
  SetSegment(aura, grip, tip, 0.085f, Tint(Jade, 0.14f + 0.3f * glow), Tint(Mint, 0.04f));
  SetSegment(glint, grip, tip, 0.018f, Tint(Frost, 0.22f + 0.72f * glow), Tint(Mint, 0.08f));
}

void VeduvezSlashVisuals::DrawStance(float dt) {
  const float g = Smoothstep(charge_);
  // A pulse of 7 percent either way, about four times a second, shared by the aura and the rings
  // so that they breathe together.
  const float P = 1 + 0.07f * std::sin(26 * clock_);
  DrawBlade(nearBlade_.Get(), nearAura_.Get(), nearGlint_.Get(), nearGripPoint_, nearTipPoint_, g);
  DrawBlade(farBlade_.Get(), farAura_.Get(), farGlint_.Get(), farGripPoint_, farTipPoint_, 0.85f * g);
  DrawBlade(mouthBlade_.Get(), mouthAura_.Get(), mouthGlint_.Get(), mouthGripPoint_, mouthTipPoint_, g);
  // The shadow is shifted 0.14 against the facing sign, so it shows behind the fighter.
  attack_fx::Draw(auraShadow_.Get(), auraPoint_ + Vec2(-0.14f * stanceFacing_, 0),
                  {(2.1f + 1.8f * g) * P, (2.7f + 1.2f * g) * P}, 0, Tint(Pine, 0.3f + 0.26f * g));
  attack_fx::Draw(auraGlow_.Get(), auraPoint_, {(1.65f + 1.45f * g) * P, (2.3f + 1.05f * g) * P}, 0,
                  Tint(Jade, 0.1f + 0.3f * g));
  attack_fx::Draw(auraCore_.Get(), auraPoint_, (0.45f + 0.8f * g) * P, 40 * clock_, Tint(Mint, 0.25f + 0.5f * g));
  // The rings are invisible at zero and at full charge and strongest halfway. Their size shrinks
  // all the while from 2.4 to 0.75, so they seem to close in: at charge 0.5, R is 1.575 before the
  // pulse.
  const float ring = std::sin(engine::kPi * charge_);
  const float R = (2.4f - 1.65f * g) * P;
  attack_fx::Draw(ringA_.Get(), auraPoint_, {R, 0.8f * R}, clock_ * (50 + 70 * g), Tint(Mint, 0.34f * ring));
  attack_fx::Draw(ringB_.Get(), auraPoint_, {0.62f * R, 0.5f * R}, -clock_ * (70 + 110 * g), Tint(Frost, 0.22f * ring));
  const float G = (0.08f + 0.34f * g) * (1 + 0.3f * std::sin(24 * clock_));
  attack_fx::Draw(gleamNear_.Get(), nearTipPoint_, G, 0, Tint(Frost, 0.8f));
  attack_fx::Draw(gleamFar_.Get(), farTipPoint_, 0.8f * G, 0, Tint(Mint, 0.7f));
  convergeClock_ += dt;
  if (convergeClock_ >= 0.085f) {
    // Resetting to zero, not subtracting the interval, allows at most one mark per tick, so a long
    // frame causes no burst. At 60 ticks a second, one appears every sixth tick.
    convergeClock_ = 0;
    const float p = Draw(), q = Noise(p + 5);
    // q picks the direction while p sets both distance and size, so marks that start farther out
    // are larger. The factor 0.72 flattens the circle of starting points.
    const float a = 2 * engine::kPi * q, r = 1.35f + 0.95f * p;
    EmitConverge(auraPoint_ + Vec2(r * std::cos(a), 0.72f * r * std::sin(a)), auraPoint_, 0.24f + 0.18f * p);
  }
  emberClock_ += dt;
  if (emberClock_ >= 0.07f) {
    emberClock_ = 0;
    const float n = Draw();
    const Vec2 point = auraPoint_ + Vec2((Noise(n + 2) - 0.5f) * 1.4f, (Noise(n + 4) - 0.5f) * 1.8f);
    // The negative gravity makes embers speed up upward, against the drag.
    EmitSpark(point, {(Noise(n + 6) - 0.5f) * 0.5f, 0.35f + 0.55f * n}, 0.5f + 0.35f * n, 0.05f + 0.045f * n,
              Toward(Jade, Mint, n), -0.45f, 1.1f, false);
  }
}

// ---- hits ------------------------------------------------------------------------------------------------------

void VeduvezSlashVisuals::ImpactFlash(Vec2 point, Vec2 axis, float intensity) {
  // Unlike ShowStance this does not build the objects, so a hit before the first Prepare shows
  // nothing. An unusable intensity counts as 0 and an unusable or near-zero axis becomes (1, 0),
  // so the flash still appears.
  if (!Prepared() || !Finite(point)) return;
  const float i = std::isfinite(intensity) ? Clamp01(intensity) : 0.0f;
  axis = Finite(axis) && axis.SqrLength() > 0.0001f ? axis.Normalized() : Vec2(1, 0);
  EmitCut(point - axis * 1.2f, point + axis * 1.05f, 0.085f, 0.26f);
  EmitFlash(point, 0.9f + 0.9f * i, 0.2f, Angle(axis));
  for (int k = 0; k < 10; ++k) {
    const float u = Draw();
    // One draw sets a spark's angle, speed, life, size and colour together. u = 0.5 flies straight
    // along the axis at 3.1 units per second for 0.29 s; lower and higher values fan out to either
    // side.
    const Vec2 d = Rotate(axis, (u - 0.5f) * 100);
    EmitSpark(point, d * (1.8f + 2.6f * u), 0.2f + 0.18f * u, 0.045f + 0.04f * u, Toward(Frost, Mint, u), 4.5f, 0.8f,
              false);
  }
}

// ---- per frame -------------------------------------------------------------------------------------------------

void VeduvezSlashVisuals::Tick(float dt) {
  // Written as a negated comparison so that NaN is refused too. A zero step leaves everything
  // frozen as last drawn.
  if (!(dt > 0) || !std::isfinite(dt) || !Prepared()) return;
  clock_ += dt;
  if (stanceVisible_) DrawStance(dt);
  if (waveVisible_) {
    DrawWave();
    // Tested again in case DrawWave has just ended the wave; otherwise emitters would run for one
    // that is gone.
    if (waveVisible_) FlightEmitters(dt);
  }
  // Comes last so that whatever was emitted above is drawn in this same tick. It also runs with
  // stance and wave hidden, which lets leftover effects finish.
  AdvancePools(dt);
}

void VeduvezSlashVisuals::DrawStreak(Streak& s, float strength) {
  engine::LineRenderer* glow = s.Glow.Get();
  engine::LineRenderer* core = s.Core.Get();
  if (!glow || !core) return;
  // The offset is worked out from the age each time and From and To stay untouched, so no error
  // builds up.
  const Vec2 o = s.Velocity * s.Age;
  const Vec2 A = s.From + o, B = s.To + o, d = B - A;
  const float L = d.Length();
  Vec2 n{};
  // A streak no longer than 0.01 has no dependable direction, so its normal is simply up.
  if (L * L <= 0.0001f) {
    n = {0, 1};
  } else if (L > 0.00001f) {
    n = Vec2(-d.y, d.x) / L;
  }
  // The sideways scatter grows with length and is capped: 0.1 for a length of 0.5, and 0.15 from
  // 0.75 upward.
  const float j = std::min(0.2f * L, 0.15f);
  for (int i = 0; i < StreakNodes; ++i) {
    const float jitter = i == 0 || i == StreakNodes - 1 ? 0.0f : j * (Noise(i * 9.3f + s.Seed) - 0.5f);
    // The divisor must stay StreakNodes - 1, or the last node no longer lands on B. The two end
    // nodes get no jitter, so the streak keeps its exact ends.
    s.Points[static_cast<size_t>(i)] = engine::Vec3(A + d * (i / 7.0f) + n * jitter, 0);
  }
  attack_fx::DrawLine(glow, s.Points.data(), StreakNodes, 2.6f * s.Width, 1.2f * s.Width, Tint(Jade, 0.55f * strength),
                      Tint(Pine, 0.1f * strength));
  attack_fx::DrawLine(core, s.Points.data(), StreakNodes, s.Width, 0.2f * s.Width, Tint(Frost, strength),
                      Tint(Mint, 0.25f * strength));
}

void VeduvezSlashVisuals::AdvancePools(float dt) {
  const Vec2 down{0, -1};
  sparks_.ForEachMade([&](Mote& m) {
    if (!m.Active) return;
    m.Age += dt;
    // Each pool retires an effect before dividing by its life. As dt is above zero, a life of zero
    // ends here and never reaches the division.
    if (m.Age >= m.Life) {
      m.Active = false;
      attack_fx::Hide(m.Renderer.Get());
      return;
    }
    const float t = std::max(0.0f, m.Age / m.Life);
    m.Velocity += down * (m.Gravity * dt);
    // Exponential drag slows a spark equally at any frame rate, since two half steps multiply to
    // the same factor as one full step. A drag of 1.1 leaves about a third of the speed after one
    // second.
    m.Velocity *= std::exp(-m.Drag * dt);
    m.Point += m.Velocity * dt;
    m.Rotation += m.Spin * dt;
    // Growing motes reach 2.7 times their size, the others shrink to 0.62 of it. In the draw
    // below, growers also fade in over the first eighth of their life.
    const float side = m.Grow ? m.Size * (1 + 1.7f * t) : m.Size * (1 - 0.38f * t);
    attack_fx::Draw(m.Renderer.Get(), m.Point, side, m.Rotation,
                    Tint(m.Color, (1 - t) * (m.Grow ? std::min(8 * t, 1.0f) : 1.0f)));
  });
  streaks_.ForEachMade([&](Streak& s) {
    if (!s.Active) return;
    s.Age += dt;
    if (s.Age >= s.Life) {
      s.Active = false;
      attack_fx::Hide(s.Glow.Get());
      attack_fx::Hide(s.Core.Get());
      return;
    }
    DrawStreak(s, 1 - s.Age / s.Life);
  });
  flashes_.ForEachMade([&](Flash& f) {
    if (!f.Active) return;
    f.Age += dt;
    if (f.Age >= f.Life) {
      f.Active = false;
      for (auto* r : {&f.Ring, &f.Flare, &f.Core}) attack_fx::Hide(r->Get());
      return;
    }
    const float b = 1 - Clamp01(f.Age / f.Life);
    // The ring bursts open and then slows. It starts at 0.2 of the flash size, has reached about
    // 1.34 at half life and ends near 1.5.
    const float S = f.Size * (0.2f + 1.3f * (1 - b * b * b));
    attack_fx::Draw(f.Ring.Get(), f.Point, {0.72f * S, S}, f.Angle, Color(0.55f, 1.0f, 0.7f, 0.82f * b));
    // The higher power makes the white core die sooner than the flare: at half life they are at
    // 0.19 and 0.33.
    const float b16 = std::pow(b, 1.6f), b24 = std::pow(b, 2.4f);
    attack_fx::Draw(f.Flare.Get(), f.Point, Vec2(2.1f, 0.3f) * (f.Size * b16), f.Angle, Color(0.92f, 1.0f, 0.95f, b16));
    attack_fx::Draw(f.Core.Get(), f.Point, 0.55f * f.Size * b24, f.Angle, Color(1, 1, 1, 0.95f * b24));
  });
  echoes_.ForEachMade([&](Echo& e) {
    if (!e.Active) return;
    e.Age += dt;
    if (e.Age >= e.Life) {
      e.Active = false;
      attack_fx::Hide(e.Renderer.Get());
      return;
    }
    const float t = e.Age / e.Life;
    e.Point += e.Velocity * dt;
    // The echo lengthens and thins as it ages, fading in over the first sixth of its life so that
    // it does not pop up at full strength.
    attack_fx::Draw(e.Renderer.Get(), e.Point, {(1 + 0.3f * t) * e.Size, (1 - 0.25f * t) * 0.92f * e.Size}, e.Angle,
                    Tint(Mint, 0.42f * (1 - t) * std::min(6 * t, 1.0f)));
  });
  cuts_.ForEachMade([&](CutMark& c) {
    if (!c.Active) return;
    c.Age += dt;
    if (c.Age >= c.Life) {
      c.Active = false;
      attack_fx::Hide(c.Glow.Get());
      attack_fx::Hide(c.Core.Get());
      return;
    }
    const float s = 1 - c.Age / c.Life;
    SetSegment(c.Glow.Get(), c.From, c.To, 2.6f * c.Width * s, Tint(Jade, 0.5f * s), Tint(Mint, 0.1f * s));
    // The core narrows more slowly than the glow: at half life it keeps 66 percent of its width
    // against 50.
    SetSegment(c.Core.Get(), c.From, c.To, c.Width * std::pow(s, 0.6f), Tint(Frost, s), Tint(Mint, 0.3f * s));
  });
  converge_.ForEachMade([&](Converge& c) {
    if (!c.Active) return;
    c.Age += dt;
    c.Point += c.Velocity * dt;
    // Arrival means within about 0.12 of the target. A step in a long frame can jump across that
    // circle, in which case the life limit ends the mark.
    if ((c.Point - c.Target).SqrLength() < 0.014f || c.Age >= c.Life) {
      c.Active = false;
      attack_fx::Hide(c.Renderer.Get());
      return;
    }
    const float t = Clamp01(c.Age / c.Life);
    // Alpha follows half a sine wave, so a mark that lives its full half second is brightest at
    // 0.25 s and has faded out by the end.
    attack_fx::Draw(c.Renderer.Get(), c.Point, {(1 - 0.4f * t) * c.Size * c.Mirror, (1 - 0.35f * t) * 0.8f * c.Size},
                    Angle(c.Velocity) + 90, Tint(Mint, 0.75f * std::sin(engine::kPi * t)));
  });
}

// Each pool entry is both deactivated and hidden: the flag stops AdvancePools from drawing it
// again, and hiding removes what is on screen now.
void VeduvezSlashVisuals::Clear() {
  HideStance();
  HideWave();
  waveVisible_ = false;
  trailCount_ = 0;
  sparks_.Clear([](Mote& m) {
    m.Active = false;
    attack_fx::Hide(m.Renderer.Get());
  });
  streaks_.Clear([](Streak& s) {
    s.Active = false;
    attack_fx::Hide(s.Glow.Get());
    attack_fx::Hide(s.Core.Get());
  });
  flashes_.Clear([](Flash& f) {
    f.Active = false;
    for (auto* r : {&f.Ring, &f.Flare, &f.Core}) attack_fx::Hide(r->Get());
  });
  echoes_.Clear([](Echo& e) {
    e.Active = false;
    attack_fx::Hide(e.Renderer.Get());
  });
  cuts_.Clear([](CutMark& c) {
    c.Active = false;
    attack_fx::Hide(c.Glow.Get());
    attack_fx::Hide(c.Core.Get());
  });
  converge_.Clear([](Converge& c) {
    c.Active = false;
    attack_fx::Hide(c.Renderer.Get());
  });
}

void VeduvezSlashVisuals::Release() {
  // Runs first, while the renderers it hides still exist; the root takes them along when it is
  // released.
  Clear();
  engine::Release(root_);
  engine::Release(energyMaterial_);
  engine::Release(waveMesh_);
  waveRenderer_ = {};
  // These three pictures came from SharedSprite, so they are handed back through ReleaseShared and
  // not destroyed directly like the katana.
  for (auto* s : {&glowSprite_, &ringSprite_, &crescentSprite_}) attack_fx::ReleaseShared(*s);
  if (katanaSprite_) {
    // The katana's texture was created by Prepare for this object, so it is released here too. The
    // pointer is fetched first because it is reached through the sprite.
    std::shared_ptr<engine::Texture> texture = katanaSprite_->GetTexture();
    engine::Release(texture);
    engine::Release(katanaSprite_);
  }
  // Everything under the root went with it: the pools start empty.
  sparks_.Release();
  streaks_.Release();
  flashes_.Release();
  echoes_.Release();
  cuts_.Release();
  converge_.Release();
}

// The counts follow the Active flags, so an effect is included until a Tick ages it past its life
// or Clear drops it.
int VeduvezSlashVisuals::ActiveSparks() const { return sparks_.Count([](const Mote& m) { return m.Active; }); }
int VeduvezSlashVisuals::ActiveStreaks() const { return streaks_.Count([](const Streak& s) { return s.Active; }); }
int VeduvezSlashVisuals::ActiveFlashes() const { return flashes_.Count([](const Flash& f) { return f.Active; }); }
int VeduvezSlashVisuals::ActiveEchoes() const { return echoes_.Count([](const Echo& e) { return e.Active; }); }
int VeduvezSlashVisuals::ActiveCuts() const { return cuts_.Count([](const CutMark& c) { return c.Active; }); }
int VeduvezSlashVisuals::ActiveConverge() const { return converge_.Count([](const Converge& c) { return c.Active; }); }

engine::MeshRenderer* VeduvezSlashVisuals::WaveRenderer() const { return waveRenderer_.Get(); }
