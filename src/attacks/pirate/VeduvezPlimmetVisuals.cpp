/*
 * Draws the attack's effects: glowing arms and hooves, palm ribbons, afterimages, loose motes and
 * the impact burst. Shade paints the textures from formulas, and Prepare builds the scene objects
 * on first use. Show places the parts that follow the pose and stores the state that Tick later
 * uses to emit motes and afterimages, while Launch and Impact start one-off effects. Tick alone
 * advances time, so it has to keep running after Hide for the remaining effects to fade.
 */
#include "attacks/pirate/VeduvezPlimmetVisuals.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/VeduvezAttackMath.h"
#include "attacks/VeduvezPoseDriver.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;
using engine::mathf::Clamp01;
using attack_math::Finite;
using Art = VeduvezPlimmetVisuals::Art;

namespace {

constexpr Color Pink{1, 0.19f, 0.49f, 1};
constexpr Color Pale{1, 0.85f, 0.94f, 1};
constexpr Color Gold{1, 0.74f, 0.34f, 1};

float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }
float Smooth(float t) { return engine::mathf::SmoothStep01(t); }

struct Rgba {
  float r, g, b, a;
};

// Takes u and v from -1 to 1 over the square. Arm and Hoof carry their own colours; the others are
// white, so the renderer's tint decides. Alpha may leave the range 0 to 1 here, and Paint clamps
// it.
Rgba Shade(Art art, float u, float v) {
  const float rho = std::sqrt(u * u + v * v), theta = std::atan2(v, u);
  switch (art) {
    case Art::Arm: {
      // An ellipse about 0.875 wide to each side and taller than the square, so the arm runs off
      // the top and bottom edges without a rounded end. The ring from 0.85 to 0.98 stays dark as
      // an outline.
      const float d = std::sqrt((0.88f * v) * (0.88f * v) + (1.12f * u) * (1.12f * u));
      Rgba c{0.35f, 0.2f, 0.17f, Clamp01((0.98f - d) * 25)};
      if (d <= 0.85f) {
        // Light grows towards the upper right. At the centre s is 0.55, which gives roughly (0.78,
        // 0.59, 0.35).
        const float s = Clamp01(0.18f * v + 0.4f * u + 0.55f);
        c = {0.57f + 0.38f * s, 0.36f + 0.42f * s, 0.2f + 0.28f * s, c.a};
      }
      // A light band down the arm.
      if (v > -0.6f && v < 0.6f && u > -0.2f && u < 0.05f) c = {c.r * 1.12f, c.g * 1.12f, c.b * 1.12f, c.a};
      return c;
    }
    case Art::Hoof: {
      // The fourth powers make a rounded box, not an ellipse: m stays small inside and rises
      // steeply at the rim. Halfway out along u it is 0.0625, and alpha fades over the last tenth
      // before 1.
      const float m = std::pow(std::fabs(u) / 0.88f, 4.0f) + std::pow(std::fabs(v) / 0.85f, 4.0f);
      const float a = Clamp01((1 - m) * 10);
      Rgba c{0.68f, 0.47f, 0.34f, a};
      // Dark for the cleft in the lower middle and for the rim. The light patch further down
      // starts above v = 0.35, so it does not cover the cleft, which ends at 0.25.
      if ((v < 0.25f && std::fabs(u) < 0.055f) || m > 0.72f) {
        c = {0.22f, 0.14f, 0.2f, a};
      } else if (v < -0.5f) {
        c = {0.38f, 0.25f, 0.28f, a};
      }
      if (v > 0.35f && m < 0.6f) c = {0.93f, 0.74f, 0.52f, a};
      return c;
    }
    // The second factor brings alpha to zero at rho = 1, starting at about 0.83, so the square
    // border does not show.
    case Art::Glow: return {1, 1, 1, std::exp(-5.5f * rho * rho) * Clamp01((1 - rho) * 6)};
    case Art::Ring:
      // A sharp ring at radius 0.8 with a fainter one inside at 0.63.
      return {1, 1, 1, std::exp(-std::pow((rho - 0.8f) * 32, 2.0f)) + 0.22f * std::exp(-std::pow((rho - 0.63f) * 40, 2.0f))};
    case Art::Flower: {
      // The outline radius swings between 0.34 and 0.84 five times around, giving five petals. The
      // sum below adds the edge line, a faint fill and an inner line at 0.62 of the outline.
      const float L = 0.59f + 0.25f * std::cos(5 * theta);
      return {1, 1, 1,
              std::exp(-std::pow((rho - L) * 25, 2.0f)) + 0.28f * Clamp01((L - rho) * 12) +
                  0.35f * std::exp(-std::pow((rho - 0.62f * L) * 32, 2.0f))};
    }
    case Art::Petal: {
      // Cuts a wedge out of the petal's tip, opening upwards: nothing at v = 0.35, 0.16 to each
      // side at v = 0.75.
      if (v > 0.35f && std::fabs(u) < (v - 0.35f) * 0.4f) return {1, 1, 1, 0};
      return {1, 1, 1, (0.85f - std::sqrt((v + 0.08f) * (v + 0.08f) + (1.3f * u) * (1.3f * u))) * 18};
    }
    case Art::Spark: return {1, 1, 1, Clamp01((0.88f - std::fabs(u)) * 8) * Clamp01((0.65f - std::fabs(v)) * 8)};
    // The high power leaves narrow rays along the two axes, reaching 0.92, and shrinks the star to
    // 0.12 between them. The exponential adds a soft round core.
    case Art::Flash:
    default:
      return {1, 1, 1,
              Clamp01((0.12f + 0.8f * std::pow(std::fabs(std::cos(2 * theta)), 18.0f) - rho) * 9) +
                  std::exp(-35 * rho * rho)};
  }
}

}  // namespace

const char* VeduvezPlimmetVisuals::Name(Art art) {
  // Indexed by the numeric value of Art, so the order of the names has to match the enum.
  static const char* const names[ArtCount] = {"Arm", "Hoof", "Glow", "Ring", "Flower", "Petal", "Spark", "Flash"};
  const int i = static_cast<int>(art);
  return i >= 0 && i < ArtCount ? names[i] : "";
}

std::vector<engine::Color32> VeduvezPlimmetVisuals::Paint(Art art) {
  std::vector<engine::Color32> px(Side * Side);
  for (int r = 0; r < Side; ++r)
    for (int c = 0; c < Side; ++c) {
      // Samples at pixel centres, which keeps the picture symmetric about zero. The first row has
      // the lowest v.
      const float u = ((c + 0.5f) / Side) * 2 - 1, v = ((r + 0.5f) / Side) * 2 - 1;
      const Rgba s = Shade(art, u, v);
      px[static_cast<size_t>(r * Side + c)] = engine::ToColor32({s.r, s.g, s.b, Clamp01(s.a)});
    }
  return px;
}

VeduvezPlimmetVisuals::VeduvezPlimmetVisuals(VeduvezBody* owner, std::shared_ptr<const VeduvezCharacterLayout> layout)
    : owner_(owner), layout_(std::move(layout)) {}

VeduvezPlimmetVisuals::~VeduvezPlimmetVisuals() = default;

// Every call moves the counter on, so the values repeat exactly for the same sequence of calls.
// Adding or removing a draw changes all later ones.
float VeduvezPlimmetVisuals::Random(float from, float to) {
  return from + (to - from) * attack_fx::SineHash(127.1f * static_cast<float>(++generation_) + 43.7f);
}

engine::SceneObject* VeduvezPlimmetVisuals::PieceObject(int index) const {
  const VeduvezBody* owner = owner_.Get();
  if (!owner || index < 0 || index >= static_cast<int>(owner->Parts()->size())) return nullptr;
  const VeduvezPart* part = (*owner->Parts())[static_cast<size_t>(index)].Get();
  return part ? part->OwnerPtr() : nullptr;
}

// The near forearm serves as the model for sorting layer and material. Without it the effects fall
// back to layer 0 and keep the material they were made with.
engine::SpriteRenderer* VeduvezPlimmetVisuals::Reference() const {
  const VeduvezBody* owner = owner_.Get();
  if (!owner || owner->Parts()->size() <= 6) return nullptr;
  const VeduvezPart* part = (*owner->Parts())[6].Get();
  return part ? part->Renderer.Get() : nullptr;
}

int VeduvezPlimmetVisuals::PieceOrder(int index) const {
  const VeduvezBody* owner = owner_.Get();
  if (!owner || index < 0 || index >= static_cast<int>(owner->Parts()->size())) return 0;
  const VeduvezPart* part = (*owner->Parts())[static_cast<size_t>(index)].Get();
  const engine::SpriteRenderer* r = part ? part->Renderer.Get() : nullptr;
  return r ? r->SortingOrder() : 0;
}

// Needs root_ and sprites_ to be filled already, which is why Prepare sets both before making its
// first renderer.
engine::Ref<engine::SpriteRenderer> VeduvezPlimmetVisuals::MakeRenderer(const std::string& name, Art art, int order) const {
  const engine::SpriteRenderer* reference = Reference();
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(root_.Get(), name, sprites_[static_cast<size_t>(art)],
                                                            reference ? reference->SortingLayer() : 0, order);
  if (reference) r->SetSharedMaterial(reference->SharedMaterial());
  return engine::Ref<engine::SpriteRenderer>(r);
}

// Both the painting ahead and Prepare use this list, and Prepare stores the sprites by position,
// so entry a must be the art with value a. The lambda captures art by value because it can be
// called after the loop has moved on.
std::vector<attack_fx::ArtPiece> VeduvezPlimmetVisuals::ArtPieces() {
  std::vector<attack_fx::ArtPiece> pieces;
  for (int a = 0; a < ArtCount; ++a) {
    const Art art = static_cast<Art>(a);
    pieces.push_back(attack_fx::SquareArt(std::string("Plimmet effect ") + Name(art), Side, Side, [art] { return Paint(art); }, true));
    if (art == Art::Arm || art == Art::Hoof || art == Art::Petal) pieces.back().Filter = engine::FilterMode::Point;
  }
  return pieces;
}

// Runs once and returns early while the root exists, so Show, Launch and Impact can each call it
// freely.
void VeduvezPlimmetVisuals::Prepare() {
  if (root_.Get()) return;
  VeduvezBody* owner = owner_.Get();
  engine::SceneObject* root = engine::SceneObject::Create("Plimmet ability effects");
  if (owner) root->SetParent(&owner->Owner(), false);
  root_ = engine::Ref<engine::SceneObject>(root);
  const std::vector<attack_fx::ArtPiece> art = ArtPieces();
  for (size_t a = 0; a < art.size(); ++a) sprites_[a] = attack_fx::SharedSprite(art[a]);
  const engine::SpriteRenderer* reference = Reference();
  lineMaterial_ = attack_fx::CopyMaterial(reference, engine::Texture::White(), "Plimmet palm ribbons");
  // Slots 0 to 3 stand for pieces 3 to 6: upper arm and forearm of the far side, then of the near
  // side. Show relies on this with 2 * k and 2 * k + 1.
  for (int k = 0; k < 4; ++k)
    arms_[static_cast<size_t>(k)] = MakeRenderer("Plimmet reinforced arm " + std::to_string(k), Art::Arm, PieceOrder(k + 3) + 1);
  for (int i = 0; i < 2; ++i) {
    const int forearm = i == 0 ? 4 : 6, order = PieceOrder(forearm);
    const size_t k = static_cast<size_t>(i);
    hooves_[k] = MakeRenderer("Plimmet reinforced hoof " + std::to_string(i), Art::Hoof, order + 2);
    halos_[k] = MakeRenderer("Plimmet palm aura " + std::to_string(i), Art::Glow, order + 1);
    gatherRings_[k] = MakeRenderer("Plimmet gathering ring " + std::to_string(i), Art::Ring, order + 3);
    ribbons_[k] = engine::Ref<engine::LineRenderer>(
        attack_fx::MakeLine(root, "Plimmet palm ribbon " + std::to_string(i), lineMaterial_,
                            reference ? reference->SortingLayer() : 0, order + 3, RibbonNodes, 3, 3));
    if (engine::LineRenderer* line = ribbons_[k].Get()) {
      // Both widths are 1 so that the width multiplier in ShowRibbon is the actual thickness.
      line->SetStartWidth(1);
      line->SetEndWidth(1);
    }
  }
  // The burst is stacked above the near arm: echo ring, flower, imprint, shock ring, then flash.
  // Motes go one step higher, at 24.
  const int near = PieceOrder(6);
  flower_ = MakeRenderer("Plimmet cherry blossom impact", Art::Flower, near + 20);
  imprint_ = MakeRenderer("Plimmet cloven hoof imprint", Art::Hoof, near + 21);
  shockRing_ = MakeRenderer("Plimmet shock ring", Art::Ring, near + 22);
  echoRing_ = MakeRenderer("Plimmet echo ring", Art::Ring, near + 19);
  flash_ = MakeRenderer("Plimmet impact flash", Art::Flash, near + 23);
}

// A joint is the child's pivot seen from its parent, so the parent's transform carries it into the
// world. The layout centre is subtracted because the parent object's origin lies there. Missing
// data gives the world origin.
Vec2 VeduvezPlimmetVisuals::JointPoint(int index) const {
  const VeduvezCharacterLayout* layout = layout_.get();
  if (!layout || index < 0 || index >= static_cast<int>(layout->Pieces.size())) return {};
  const int parent = layout->Pieces[static_cast<size_t>(index)].Parent;
  const engine::SceneObject* o = PieceObject(parent);
  return o ? o->TransformPoint(layout->LocalPivot(index) - layout->Center(parent)) : Vec2{};
}

// Matches the attack's palm point, but reads the scene object where the attack reads the rigid
// body, so the effects stay on the drawn arm.
Vec2 VeduvezPlimmetVisuals::PalmPoint(int index) const {
  const VeduvezCharacterLayout* layout = layout_.get();
  const engine::SceneObject* o = PieceObject(index);
  if (!layout || !o) return {};
  return o->TransformPoint(layout->HandLocal(index)) + Vec2(0, -1).Rotated(o->Rotation()) * 0.12f;
}

// The sprite's length runs along its local y, and adding 90 degrees points its lower end at the
// second joint. From (0, 1) to (0, 0) the angle is -90 + 90 = 0. The extra 0.18 makes neighbouring
// pieces overlap at the joints.
void VeduvezPlimmetVisuals::ShowArm(engine::SpriteRenderer* renderer, Vec2 from, Vec2 to, float width, float alpha) {
  attack_fx::Draw(renderer, (from + to) * 0.5f, {width, (to - from).Length() + 0.18f}, AngleOf(to - from) + 90,
                  Color(1, 1, 1, alpha));
}

void VeduvezPlimmetVisuals::Show(float charge, Vec2 axis, bool gathering, bool moving) {
  if (!owner_.Get() || !std::isfinite(charge) || !Finite(axis)) {
    Hide();
    return;
  }
  Prepare();
  showing_ = true;
  strength_ = Clamp01(charge);
  // Both timers restart when travel begins or ends, so time gathered in one state does not release
  // a mote or afterimage early in the other.
  if (moving != travelling_) emissionAge_ = ghostAge_ = 0;
  charging_ = gathering;
  travelling_ = moving;
  direction_ = axis;
  farPoint_ = PalmPoint(4);
  nearPoint_ = PalmPoint(6);
  const float s = strength_;
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int forearm = i == 0 ? 4 : 6;
    const Vec2 shoulder = JointPoint(forearm - 1), elbow = JointPoint(forearm), palm = i == 0 ? farPoint_ : nearPoint_;
    ShowArm(arms_[2 * k].Get(), shoulder, elbow, 0.32f + 0.18f * s, s);
    ShowArm(arms_[2 * k + 1].Get(), elbow, palm, 0.36f + 0.2f * s, s);
    if (engine::SpriteRenderer* hoof = hooves_[k].Get()) {
      hoof->SetEnabled(s > 0.01f);
      const engine::SceneObject* piece = PieceObject(forearm);
      engine::SceneObject& o = hoof->Owner();
      o.SetPosition(engine::Vec3(palm, 0));
      o.SetRotation(piece ? piece->Rotation() : 0.0f);
      const float scale = 0.35f + 0.41f * s;
      o.SetLocalScale({scale, scale});
      hoof->SetColor({1, 1, 1, s});
    }
    // The aura grows with strength and pulses by 3.5 percent. Adding i puts the two hands slightly
    // out of step.
    const float h = (0.8f + 0.85f * s) * (1 + 0.035f * std::sin(21 * clock_ + i));
    attack_fx::Draw(halos_[k].Get(), palm, h, 0, Color(1, 0.3f, 0.55f, 0.38f * s));
    if (charging_) {
      // As strength rises the ring closes from 1.7 to 0.7 while its alpha climbs from 0.25 to
      // 0.85. The hands spin in opposite directions.
      const float spin = i == 0 ? 100.0f : -110.0f, size = 1.7f - s;
      attack_fx::Draw(gatherRings_[k].Get(), palm, {size, 0.6f * size}, spin * clock_, Color(1, 0.74f, 0.87f, 0.25f + 0.6f * s));
    } else {
      attack_fx::Hide(gatherRings_[k].Get());
    }
    ShowRibbon(i, palm);
  }
}

void VeduvezPlimmetVisuals::ShowRibbon(int i, Vec2 palm) {
  engine::LineRenderer* line = ribbons_[static_cast<size_t>(i)].Get();
  if (!line) return;
  const float s = strength_;
  if (!showing_ || !(s > 0.05f)) {
    line->SetEnabled(false);
    return;
  }
  const Vec2 side{-direction_.y, direction_.x};
  for (int n = 0; n < RibbonNodes; ++n) {
    const float t = n / float(RibbonNodes - 1);
    Vec2 p;
    if (travelling_) {
      // In travel the ribbon trails 1.65 behind the palm. The sideways wave is multiplied by t, so
      // it is zero at the palm and the ribbon stays attached there.
      p = palm - direction_ * (1.65f * t) + side * (0.09f * t * std::sin(7 * t + 18 * clock_ + 2 * i));
    } else {
      // Otherwise the ribbon is an arc of 288 degrees circling the palm, flattened to 0.6 in
      // height. The two hands start half a turn apart, and the radius tightens from 0.65 to 0.45
      // with strength.
      const float a = i * engine::kPi + 1.6f * engine::kPi * t + 6 * clock_, R = 0.45f + 0.2f * (1 - s);
      p = palm + Vec2(R * std::cos(a), 0.6f * R * std::sin(a));
    }
    ribbonPoints_[static_cast<size_t>(n)] = engine::Vec3(p, 0);
  }
  attack_fx::DrawLine(line, ribbonPoints_.data(), RibbonNodes, 1, 1, Color(1, 0.9f, 0.96f, 0.9f * s), Color(1, 0.12f, 0.42f, 0));
  line->SetWidthMultiplier(s * (travelling_ ? 0.11f : 0.045f));
}

// Takes away what follows the pose and leaves motes, afterimages and the burst to Tick. The flags
// are reset before the early return, so they are right even when nothing has been built.
void VeduvezPlimmetVisuals::Hide() {
  travelling_ = showing_ = charging_ = false;
  if (!Prepared()) return;
  for (auto& r : arms_) attack_fx::Hide(r.Get());
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    attack_fx::Hide(hooves_[k].Get());
    attack_fx::Hide(halos_[k].Get());
    attack_fx::Hide(gatherRings_[k].Get());
    attack_fx::Hide(ribbons_[k].Get());
  }
}

// life must be above zero, because Tick divides the age by it. Before Prepare has run, the call
// does nothing.
void VeduvezPlimmetVisuals::Emit(Vec2 point, Vec2 velocity, Art art, Color tint, Vec2 size, float life, float gravity) {
  if (!Prepared()) return;
  const int slot = motes_.Next();
  Mote& m = motes_.Use(slot, [this, slot](Mote& made, int) {
    made.Renderer = MakeRenderer("Plimmet impact mote " + std::to_string(slot), Art::Petal, PieceOrder(6) + 24);
  });
  m.Point = point;
  m.Velocity = velocity;
  m.Size = size;
  m.Tint = tint;
  m.Life = life;
  m.Gravity = gravity;
  m.Age = 0;
  m.Rotation = AngleOf(velocity);
  m.Spin = art == Art::Petal ? Random(-300, 300) : 0.0f;
  m.Active = true;
  // The renderer is created with a petal, so the sprite is set on each use to the art asked for.
  if (engine::SpriteRenderer* r = m.Renderer.Get()) r->SetSprite(sprites_[static_cast<size_t>(art)]);
  attack_fx::Draw(m.Renderer.Get(), point, size, m.Rotation, tint);
}

// Freezes the present look of every part in one pooled set of renderers. A set keeps the number of
// renderers it was made with; entries beyond the current part count, or without a source renderer,
// are switched off.
void VeduvezPlimmetVisuals::CaptureGhost() {
  const VeduvezBody* owner = owner_.Get();
  engine::SceneObject* root = root_.Get();
  if (!owner || !root) return;
  const int slot = ghosts_.Next();
  const int parts = static_cast<int>(owner->Parts()->size());
  Ghost& g = ghosts_.Use(slot, [&](Ghost& made, int) {
    for (int k = 0; k < parts; ++k)
      made.Parts.push_back(MakeRenderer("Plimmet afterimage " + std::to_string(slot) + " part " + std::to_string(k),
                                        Art::Glow, PieceOrder(k) - 20));
  });
  g.Age = 0;
  g.Active = true;
  const Vec2 rootScale = root->LossyScale();
  for (int k = 0; k < static_cast<int>(g.Parts.size()); ++k) {
    engine::SpriteRenderer* r = g.Parts[static_cast<size_t>(k)].Get();
    const VeduvezPart* part = k < parts ? (*owner->Parts())[static_cast<size_t>(k)].Get() : nullptr;
    const engine::SpriteRenderer* source = part ? part->Renderer.Get() : nullptr;
    if (!r) continue;
    if (!source) {
      r->SetEnabled(false);
      continue;
    }
    const engine::SceneObject& from = source->Owner();
    r->SetSprite(source->GetSprite());
    r->SetFlipX(source->FlipX());
    r->SetFlipY(source->FlipY());
    engine::SceneObject& o = r->Owner();
    o.SetPosition(from.Position());
    o.SetRotation(from.Rotation());
    const Vec2 scale = from.LossyScale();
    // The copies hang under the effect root, whose world scale is multiplied in again. Dividing it
    // out first keeps the source's size: 0.5 under a root of 2 becomes 0.25. A zero root scale
    // skips the division.
    o.SetLocalScale({rootScale.x != 0 ? scale.x / rootScale.x : scale.x, rootScale.y != 0 ? scale.y / rootScale.y : scale.y});
    r->SetColor({1, 0.3f, 0.55f, 0.24f});
    r->SetEnabled(source->Enabled() && !source->ForcedHidden() && from.ActiveInHierarchy());
  }
}

void VeduvezPlimmetVisuals::Launch(Vec2 ground, Vec2 axis) {
  Prepare();
  if (!Finite(ground) || !Finite(axis)) return;
  // The dust drifts away on the side the axis does not lean to.
  const float side = axis.x >= 0 ? -1.0f : 1.0f;
  for (int n = 0; n < 12; ++n) {
    // Gives sideways speeds between 0.75 and 5.7 and upward speeds between 0.3 and 2.66. Sharing k
    // between both parts makes fast dust fast in both directions.
    const float a = Random(0.5f, 1.5f), b = Random(0.2f, 0.7f), k = Random(1.5f, 3.8f);
    Emit(ground + Vec2(0, 0.06f), {a * side * k, b * k}, Art::Glow, Color(0.85f, 0.65f, 0.48f, 0.6f), {0.28f, 0.14f},
         0.38f, 1);
  }
  CaptureGhost();
}

// Starts the burst over if one is still running. The person flag is kept because TickImpact
// enables the renderers anew on each tick and would otherwise bring back the flower and imprint
// hidden below.
void VeduvezPlimmetVisuals::Impact(Vec2 point, Vec2 axis, bool person) {
  if (!Finite(point) || !Finite(axis)) return;
  Prepare();
  personImpact_ = person;
  impactAge_ = 0;
  impactActive_ = true;
  const float r = AngleOf(axis);
  attack_fx::Draw(flower_.Get(), point, 0.75f, r + 18, Pale);
  attack_fx::Draw(imprint_.Get(), point, 0.4f, r + 90, Pink);
  attack_fx::Draw(shockRing_.Get(), point, 0.5f, r, Pale);
  attack_fx::Draw(echoRing_.Get(), point, 0.4f, r, Pink);
  attack_fx::Draw(flash_.Get(), point, {1.2f, 0.8f}, r, Color::White());
  if (!person) {
    attack_fx::Hide(imprint_.Get());
    attack_fx::Hide(flower_.Get());
  }
  const int n = person ? 34 : 16;
  for (int k = 0; k < n; ++k) {
    // Steps by the golden angle, which spreads the directions evenly for any count, so 34 and 16
    // motes both fill the circle.
    const Vec2 c = Vec2(1, 0).Rotated(k * 137.508f);
    const float speed = Random(1.8f, 6.5f);
    // For a person every third mote is a spark, 12 of the 34, and the rest are petals that fall
    // under gravity. On an obstacle all 16 are sparks flying straight.
    const bool petal = person && k % 3 != 0;
    const Color tint = k % 4 == 0 ? Pale : petal ? Pink : Gold;
    if (petal) {
      Emit(point + c * 0.06f, c * speed + axis * 1.2f, Art::Petal, tint, {0.14f, 0.23f}, Random(0.45f, 0.8f), 3.2f);
    } else {
      Emit(point + c * 0.06f, c * speed + axis * 2.8f, Art::Spark, tint, {0.5f, 0.045f}, 0.24f, 0);
    }
  }
}

void VeduvezPlimmetVisuals::Tick(float dt) {
  if (!(dt > 0) || !std::isfinite(dt) || !Prepared()) return;
  clock_ += dt;
  if (showing_) {
    emissionAge_ += dt;
    ghostAge_ += dt;
    // Setting the timer to zero, and not subtracting the interval, means a long frame yields one
    // afterimage and no burst to catch up.
    if (travelling_ && ghostAge_ >= 0.055f) {
      ghostAge_ = 0;
      CaptureGhost();
    }
    if ((charging_ || travelling_) && emissionAge_ >= 0.045f) {
      emissionAge_ = 0;
      const Vec2 c{std::cos(11 * clock_), std::sin(11 * clock_)};
      const Vec2 palm = motes_.Cursor() % 2 == 0 ? nearPoint_ : farPoint_;
      if (charging_) {
        // While gathering, petals start 0.65 to 0.4 from the palm, nearer as strength grows, and
        // fly inwards. In travel they leave the palm and drift backwards.
        Emit(palm + c * (0.65f - 0.25f * strength_), c * -1.1f, Art::Petal, Pale, {0.08f, 0.13f}, 0.24f, 0);
      } else {
        Emit(palm, c * 0.7f - direction_ * 2, Art::Petal, Pale, {0.08f, 0.13f}, 0.24f, 0);
      }
    }
  }
  ghosts_.ForEachMade([&](Ghost& g) {
    if (!g.Active) return;
    g.Age += dt;
    const float t = Clamp01(g.Age / 0.18f);
    for (auto& r : g.Parts)
      if (engine::SpriteRenderer* p = r.Get()) {
        p->SetColor({1, 0.3f, 0.55f, 0.24f * (1 - t)});
        if (t >= 1) p->SetEnabled(false);
      }
    if (t >= 1) g.Active = false;
  });
  // The exponential makes drag independent of the frame rate: two ticks of 0.01 s slow a mote
  // exactly as much as one of 0.02 s.
  const float k = std::exp(-2.5f * dt);
  motes_.ForEachMade([&](Mote& m) {
    if (!m.Active) return;
    m.Age += dt;
    const float t = m.Age / m.Life;
    if (!(t < 1)) {
      m.Active = false;
      attack_fx::Hide(m.Renderer.Get());
      return;
    }
    m.Point += m.Velocity * dt;
    m.Velocity = m.Velocity * k;
    m.Velocity.y -= m.Gravity * dt;
    // Halfway through its life a mote has 67.5 percent of its size and a quarter of its alpha, so
    // it fades faster than it shrinks.
    attack_fx::Draw(m.Renderer.Get(), m.Point, m.Size * (1 - 0.65f * t), m.Rotation + m.Age * m.Spin,
                    attack_fx::WithAlpha(m.Tint, m.Tint.a * (1 - t) * (1 - t)));
  });
  if (impactActive_) TickImpact(dt);
}

void VeduvezPlimmetVisuals::TickImpact(float dt) {
  impactAge_ += dt;
  // Two clocks run here: the burst fades over 0.55 s, while the flower, imprint and flash do their
  // growing within the first 0.16 s.
  const float life = Clamp01(impactAge_ / 0.55f), s = Smooth(impactAge_ / 0.16f);
  // Position and rotation stay as Impact drew them; only size, colour and visibility change.
  auto scale = [](engine::SpriteRenderer* r, Vec2 size, Color colour, bool allowed) {
    if (!r) return;
    r->SetEnabled(allowed && colour.a > 0.001f);
    r->Owner().SetLocalScale(size);
    r->SetColor(colour);
  };
  const float f = 0.7f + 2.1f * s, i = 0.35f + 0.45f * s;
  scale(flower_.Get(), {f, f}, Color(1, 0.45f + 0.4f * (1 - s), 0.7f + 0.25f * (1 - s), 0.92f * (1 - life)), personImpact_);
  scale(imprint_.Get(), {i, i}, Color(1, 0.22f, 0.45f, 0.85f * (1 - life)), personImpact_);
  // The square root makes the rings shoot out and then slow down. At a quarter of the life a
  // person's ring is 0.5 * 3.1 + 0.5 = 2.05 wide and an obstacle's 1.15.
  const float z = std::min(std::sqrt(life), 1.0f) * (personImpact_ ? 3.1f : 1.3f) + 0.5f;
  scale(shockRing_.Get(), {z, 0.78f * z}, Color(1, 0.9f, 0.96f, Clamp01(1 - impactAge_ / 0.32f)), true);
  scale(echoRing_.Get(), {0.74f * z, z}, Color(1, 0.18f, 0.48f, 0.65f * (1 - life)), true);
  scale(flash_.Get(), {1.1f + 2.5f * s, 0.65f + 1.2f * s}, Color(1, 0.97f, 1, Clamp01(1 - impactAge_ / 0.13f)), true);
  if (life >= 1) HideImpact();
}

void VeduvezPlimmetVisuals::HideImpact() {
  impactActive_ = false;
  if (!Prepared()) return;
  for (auto* r : {&flower_, &imprint_, &shockRing_, &echoRing_, &flash_}) attack_fx::Hide(r->Get());
}

// Unlike Hide, this also ends the burst and empties both pools at once. The clock and the random
// counter run on.
void VeduvezPlimmetVisuals::Clear() {
  Hide();
  HideImpact();
  emissionAge_ = ghostAge_ = 0;
  motes_.Clear([](Mote& m) {
    m.Active = false;
    attack_fx::Hide(m.Renderer.Get());
  });
  ghosts_.Clear([](Ghost& g) {
    g.Active = false;
    for (auto& r : g.Parts) attack_fx::Hide(r.Get());
  });
}

// Clears first, while the renderers can still be reached. The sprites come from a shared store and
// go back through ReleaseShared, while the root and the copied line material belong to this object
// and are released directly.
void VeduvezPlimmetVisuals::Release() {
  Clear();
  engine::Release(root_);
  engine::Release(lineMaterial_);
  for (auto& s : sprites_) attack_fx::ReleaseShared(s);
  motes_.Release();
  ghosts_.Release();
}

int VeduvezPlimmetVisuals::ActiveMotes() const { return motes_.Count([](const Mote& m) { return m.Active; }); }
int VeduvezPlimmetVisuals::ActiveGhosts() const { return ghosts_.Count([](const Ghost& g) { return g.Active; }); }
