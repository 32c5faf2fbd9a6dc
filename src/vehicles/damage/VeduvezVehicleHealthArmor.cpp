// Armour panels of the armoured car and the heavy tank: one sprite and wear
// layer each over the inner frame. A panel belongs to the module behind it; it
// stops traces before the frame, takes the marks, fatigue and blast share of
// hits near it, cracks and tears in stages and falls off as a short-lived
// fragment moved by hand. Attached panels keep their cells of the hull solid.
#include <cmath>
#include <limits>

#include "body/VeduvezDamageArt.h"
#include "body/VeduvezInjuryFormulas.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using Finite = VeduvezInjuryMath;
using Detail = VeduvezVehicleArmorArt::Detail;

namespace {

/// A read-only view of a kept catalogue array (the assemblies live for the whole run).
std::shared_ptr<const std::vector<Pixel>> Kept(const std::vector<Pixel>& pixels) {
  // The aliasing constructor is given an empty owner, so the pointer has no reference count and
  // never deletes the array. It stays valid just as long as the referenced vector does, so passing
  // a temporary or a local here would leave it dangling.
  return std::shared_ptr<const std::vector<Pixel>>(std::shared_ptr<const void>(), &pixels);
}

// Blends in float and truncates on the way back: from 200 toward 48 at t = 0.8 gives 78.4, stored
// as 78. With t inside 0 to 1 the result stays between the two inputs, so the cast cannot
// overflow.
uint8_t Toward(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}

}  // namespace

// Panel k is written as surface -2 - k, which leaves 0 and up for ordinary layers and -1 for the
// weapon marks. With three panels, -2, -3 and -4 are armour and -5 is not.
bool VeduvezVehicleHealth::IsArmorSurface(int layer) const { return layer < -1 && -layer - 2 < ArmorCount(); }

// The share of its original pixels at or below which a panel drops off. A panel without art is
// treated as a plate.
float VeduvezVehicleHealth::FallShare(const ArmorPanel& panel) {
  const Detail style = panel.Art ? panel.Art->Style : Detail::Plate;
  return style == Detail::Fender ? FenderPanelFallShare
         : style == Detail::Equipment ? EquipmentPanelFallShare
                                      : PanelFallShare;
}

// Counts each pixel with non-zero alpha, however faint, so recolouring a panel does not change the
// result but tearing it does.
int VeduvezVehicleHealth::CountArmorPixels(const VeduvezVehicleWear& wear) {
  int n = 0;
  for (const Pixel& p : wear.Material()) n += p.a != 0 ? 1 : 0;
  return n;
}

// Returns null for an empty size. A sprite that is made is also stored in ownedSprites_, so the
// list holds a reference besides the caller's.
std::shared_ptr<engine::Sprite> VeduvezVehicleHealth::CreateArmorSprite(const std::string& label,
                                                                       const std::vector<Pixel>& pixels, int width,
                                                                       int height, engine::Rect rect, Vec2 pivot) {
  if (width <= 0 || height <= 0) return nullptr;
  auto texture = PixelLandscape::Texture(pixels, width, height, label);
  auto sprite =
      engine::Sprite::Create(texture, rect, pivot, static_cast<float>(Profile().PixelsPerUnit()), label);
  if (sprite) ownedSprites_.push_back(sprite);
  return sprite;
}

// Swaps the hull picture for the inner frame and hangs the panels over it. The test for an empty
// armor_ keeps a second call from stacking another set of panels on the first.
void VeduvezVehicleHealth::InitializeArmor() {
  const VeduvezVehicleProfile& profile = Profile();
  VeduvezPart* chassis = Chassis();
  if ((!profile.IsArmored() && !profile.IsHeavyTank()) || !chassis || !armor_.empty()) return;
  engine::SpriteRenderer* body = chassis->Renderer.Get();
  if (!body || LayerCount() == 0) return;
  const VeduvezVehicleArmorArt::Assembly& assembly = VeduvezVehicleArmorArt::For(profile.IsHeavyTank());
  auto frame = CreateArmorSprite("Vehicle inner frame", assembly.Frame, assembly.Width, assembly.Height,
                                 profile.VisibleRect(), {0.5f, 0.5f});
  // The new frame is made before the old hull layer is released, so a failure here leaves the
  // vehicle with its previous hull picture and wear.
  if (!frame) return;
  layers_[HullLayer]->Release();
  body->SetSprite(frame);
  layers_[HullLayer] = std::make_unique<VeduvezVehicleWear>(body, Kept(assembly.Frame),
                                                            VeduvezVehicleWearZones::ChassisPlates, &profile);
  // Each panel keeps a pointer to its catalogue entry, so the loop must bind by reference and the
  // assembly must outlive the vehicle. A panel whose sprite or renderer fails is skipped, so a
  // surface number follows the position in armor_ and not the position in the catalogue.
  for (const VeduvezVehicleArmorArt::Panel& art : assembly.Panels) {
    const VeduvezIntRect r = art.Rect;
    auto sprite = CreateArmorSprite(art.Name, art.Pixels, r.width, r.height,
                                    {0, 0, static_cast<float>(r.width), static_cast<float>(r.height)}, {0.5f, 0.5f});
    if (!sprite) continue;
    // The panel sprite has its pivot in the middle, so it is placed by the centre of its
    // rectangle: x = 10 with width 5 gives 12.5. The division is done in float to keep that half
    // pixel.
    const Vec2 centre{static_cast<float>(r.x) + static_cast<float>(r.width) / 2,
                      static_cast<float>(r.y) + static_cast<float>(r.height) / 2};
    // Foreground panels get the fixed order 8; the others sit one step above the hull renderer,
    // which now shows the frame.
    engine::SpriteRenderer* renderer = GeneratedLayer(art.Name, sprite, profile.LocalPoint(centre),
                                                      art.Foreground ? 8 : body->SortingOrder() + 1);
    if (!renderer) continue;
    renderer->SetSortingLayer(body->SortingLayer());
    renderer->SetEnabled(true);
    ArmorPanel panel;
    panel.Art = &art;
    panel.Wear = std::make_unique<VeduvezVehicleWear>(renderer, Kept(art.Pixels), VeduvezVehicleWearZones::DebrisPlate,
                                                      &profile);
    // Taken before any damage, as this is the baseline that the fall share is later measured
    // against.
    panel.OriginalPixels = CountArmorPixels(*panel.Wear);
    armor_.push_back(std::move(panel));
  }
  // The tank's chassis shapes are copied at this point, so later changes to the chassis list do
  // not reach hullBoxes_.
  if (IsTank() && chassis->Shapes)
    for (const auto& s : *chassis->Shapes) hullBoxes_.push_back(s);
  structureDirty_ = true;
}

// On the tank the module depends on where the panel was met; on the armoured car the answer is the
// hull for every panel.
int VeduvezVehicleHealth::ArmorModule(Vec2 point) const { return IsTank() ? TankHullModule(point) : Hull; }

// ---------------------------------------------------------------- traces and contacts

bool VeduvezVehicleHealth::TraceArmor(Vec2 origin, Vec2 direction, float range, VeduvezHit& hit, bool found,
                                      const KeySet* visitedModules) {
  // The hit and the found flag carry the result of an earlier trace in and the better of the two
  // out. When the armour adds nothing, both are handed back unchanged.
  if (released_ || !IsActiveAndEnabled()) return found;
  float best = found ? (hit.Point - origin).Length() : std::numeric_limits<float>::infinity();
  // About half a pixel in world units. Two surfaces closer together than this count as lying at
  // the same depth, and drawing order decides between them.
  const float tolerance = 0.51f / static_cast<float>(Profile().PixelsPerUnit());
  for (int k = 0; k < ArmorCount(); ++k) {
    ArmorPanel& panel = armor_[static_cast<size_t>(k)];
    if (panel.Detached || !panel.Wear) continue;
    const bool width = panel.Stage >= 1 || panel.Wear->GeometryRevision() > 0;
    Vec2 p, n;
    if (!panel.Wear->Trace(origin, direction, range, p, n, true, width)) continue;
    const int module = ArmorModule(p);
    // A module that was already visited hides all the panels in front of it. On the armoured car
    // every panel maps to the hull, so one visit to the hull rules out all of them.
    if (visitedModules && visitedModules->count(ContactKey(module))) continue;
    // Stays at the largest integer when the earlier hit is not on a known layer of this vehicle.
    // No sorting order can exceed that, so such a hit keeps a tie.
    int current = std::numeric_limits<int>::max();
    if (hit.VehicleHealth.Get() == this && hit.VehicleLayer) {
      const int L = *hit.VehicleLayer;
      const engine::SpriteRenderer* r = nullptr;
      if (L >= 0 && L < LayerCount()) r = layers_[static_cast<size_t>(L)]->Renderer();
      else if (IsArmorSurface(L)) r = armor_[static_cast<size_t>(-L - 2)].Wear->Renderer();
      if (r) current = r->SortingOrder();
    }
    const float d = (p - origin).Length();
    // A panel farther than the best by more than the tolerance loses, one nearer by more than it
    // wins outright, and in between it must be drawn above the current surface. With nothing found
    // yet, best is infinite and both tests let the panel through.
    if (d > best + tolerance) continue;
    const engine::SpriteRenderer* mine = panel.Wear->Renderer();
    if (std::fabs(d - best) <= tolerance && !(mine && mine->SortingOrder() > current)) continue;
    hit = ModuleHit(origin, Chassis(), p, n, module, -2 - k);
    found = true;
    best = d;
  }
  return found;
}

// Searches in the panel's own pixel space and turns just the winner back into world space. On
// failure the point is left equal to the origin, so the result must be checked before the point is
// used.
bool VeduvezVehicleHealth::ClosestArmorPoint(const ArmorPanel& panel, Vec2 origin, Vec2& point) const {
  point = origin;
  const VeduvezVehicleWear* wear = panel.Wear.get();
  if (panel.Detached || !wear || !wear->Original() || !wear->Renderer()) return false;
  const Vec2 o = wear->Pixel(origin);
  if (!Finite::Finite(o)) return false;
  const std::vector<Pixel>& m = wear->Material();
  const int w = wear->Width(), h = wear->Height();
  float best = std::numeric_limits<float>::infinity();
  int bc = -1, br = -1;
  // Visits every second row and column, a quarter of the pixels, so the answer is approximate. A
  // panel with nothing left on those even positions reports no point.
  for (int r = 0; r < h; r += 2)
    for (int c = 0; c < w; c += 2) {
      const size_t i = static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c);
      if (i >= m.size() || m[i].a == 0) continue;
      const float dx = static_cast<float>(c) + 0.5f - o.x, dy = static_cast<float>(r) + 0.5f - o.y;
      const float d = dx * dx + dy * dy;
      if (d < best) {
        best = d;
        bc = c;
        br = r;
      }
    }
  if (bc < 0) return false;
  const Vec2 pivot = wear->Original()->Pivot();
  const float ppu = static_cast<float>(Profile().PixelsPerUnit());
  // Undoes the pixel mapping at the pixel's centre: with a pivot at 10 and 20 pixels per unit,
  // column 14 becomes (14.5 - 10) / 20 = 0.225 local units.
  point = wear->Renderer()->Owner().TransformPoint(
      {(static_cast<float>(bc) + 0.5f - pivot.x) / ppu, (static_cast<float>(br) + 0.5f - pivot.y) / ppu});
  return true;
}

// Picks the panel for a contact that came without a surface. It must lie less than 0.45 units
// away; otherwise the contact lands on the hull layer. Distances are compared squared, and on an
// exact tie the earlier panel stays.
int VeduvezVehicleHealth::ArmorContact(Vec2 point) const {
  if (!Finite::Finite(point)) return HullLayer;
  int winner = -1;
  float best = 0.45f * 0.45f;
  for (int k = 0; k < ArmorCount(); ++k) {
    Vec2 q;
    if (!ClosestArmorPoint(armor_[static_cast<size_t>(k)], point, q)) continue;
    const float d = (q - point).SqrLength();
    if (d < best) {
      best = d;
      winner = k;
    }
  }
  return winner < 0 ? HullLayer : -2 - winner;
}

// ---------------------------------------------------------------- marks, tearing and falling

void VeduvezVehicleHealth::MarkArmor(int surface, Vec2 point, Vec2 direction, float impact, bool shot) {
  if (!Finite::Finite(impact) || impact <= 0 || !Finite::Finite(point) || !Finite::Finite(direction) ||
      !IsArmorSurface(surface))
    return;
  ArmorPanel& panel = armor_[static_cast<size_t>(-surface - 2)];
  if (panel.Detached || !panel.Wear) return;
  // Remembered before stamping, because both the stamp and the tear below may remove pixels and
  // either one must be noticed at the end.
  const int before = panel.Wear->GeometryRevision();
  if (shot) panel.Wear->StampRound(point, impact);
  else panel.Wear->ApplyImpact(point, impact);
  // The impact that wears a panel out completely: 210 for a plate on the car, 136.5 for a fender
  // and 94.5 for equipment; on the tank 320, 208 and 144.
  float scale = IsTank() ? 320.0f : 210.0f;
  if (panel.Art && panel.Art->Style == Detail::Fender) scale *= 0.65f;
  else if (panel.Art && panel.Art->Style == Detail::Equipment) scale *= 0.45f;
  panel.Fatigue = std::min(panel.Fatigue + impact / scale, 1.0f);
  // Fatigue only adds up. Three impacts of 80 on a car plate give 0.38, 0.76 and 1, which are
  // stages 1, 2 and 3. One strong impact may jump straight to stage 3.
  const int stage = panel.Fatigue >= 1 ? 3 : panel.Fatigue >= 0.65f ? 2 : panel.Fatigue >= 0.3f ? 1 : 0;
  bool rose = false;
  auto fall = [&] {
    DetachArmor(panel, direction);
    if (VeduvezObjectWorld* w = world_.Get())
      if (auto* fx = w->Owner().GetComponent<VeduvezShooting>()) fx->ShowVehicleImpact(point, direction, 0, true);
    structureDirty_ = true;
  };
  // Acts only on a rise, so each stage tears the panel once. The tear comes before the fall
  // because the fragment copies the pixels as they are at that moment.
  if (stage > panel.Stage) {
    rose = true;
    panel.Stage = stage;
    TearArmor(panel, point, stage);
    if (stage == 3) fall();
    else structureDirty_ = true;
  }
  const bool changed = panel.Wear && panel.Wear->GeometryRevision() != before;
  // A panel that is still attached can also fall from lost area: with 1000 original pixels and a
  // share of 0.4 it drops at 400 or fewer. The count walks the whole panel, so it runs only after
  // a new stage or a change in geometry.
  if (!panel.Detached && panel.Stage <= 2 && panel.OriginalPixels > 0 && (rose || changed) &&
      FallShare(panel) * static_cast<float>(panel.OriginalPixels) >= static_cast<float>(CountArmorPixels(*panel.Wear))) {
    panel.Stage = 3;
    fall();
  }
  if (changed) structureDirty_ = true;
  ++visualRevision_;
}

// Draws one wavy crack across all rows, passing near the hit. Stage 1 just recolours along it;
// from stage 2 the crack is cut open and a ragged strip is taken off the nearer side edge.
void VeduvezVehicleHealth::TearArmor(ArmorPanel& panel, Vec2 point, int stage) {
  VeduvezVehicleWear* wear = panel.Wear.get();
  if (!wear) return;
  std::vector<Pixel>* px = EditablePixels(*wear);
  const Vec2 p = wear->Pixel(point);
  if (!px || !Finite::Finite(p)) return;
  const int W = wear->Width(), H = wear->Height();
  const int rectX = panel.Art ? panel.Art->Rect.x : 0;
  for (int r = 0; r < H; ++r) {
    const float fr = static_cast<float>(r);
    const float cx = p.x + 0.28f * (fr - p.y) + 3 * std::sin(0.16f * fr);
    // The seed changes every third row, so rows share a value in threes and the torn edge looks
    // stepped. The panel's x position shifts the seed so that neighbouring panels differ.
    const float n = VeduvezDamageArt::Noise(static_cast<uint32_t>(rectX + r / 3));
    // The last term widens the strip near the hit: on a panel 40 wide and 20 high it adds 6 pixels
    // in the hit row and 3 pixels ten rows away.
    const float strip = 3 + 7 * n + 0.15f * static_cast<float>(W) * engine::mathf::Clamp01(1 - std::fabs(fr - p.y) / static_cast<float>(H));
    for (int c = 0; c < W; ++c) {
      const int i = r * W + c;
      if (static_cast<size_t>(i) >= px->size() || (*px)[static_cast<size_t>(i)].a == 0) continue;
      const float f = std::fabs(static_cast<float>(c) - cx);
      if (stage >= 2) {
        // Distance to the side edge nearer the hit. With a hit at x = 10 on a panel 40 wide this
        // is the column itself, so the strip comes off the low side.
        const float side = p.x < static_cast<float>(W) / 2 ? static_cast<float>(c) : static_cast<float>(W - 1 - c);
        if (f < 1.5f || strip > side) wear->RemovePixel(i);
      } else if (f < 4) {
        // Dark to the left of the crack and light to the right, which reads as a raised edge.
        // Alpha is kept, so stage 1 removes no material.
        const Pixel edge = PixelLandscape::Hex(cx > static_cast<float>(c) ? 0x202D32 : 0xAEB6A8);
        Pixel& q = (*px)[static_cast<size_t>(i)];
        q = Pixel(edge.r, edge.g, edge.b, q.a);
      }
    }
  }
}

// Marks the panel as gone first, so it counts as detached even if a missing renderer or owner
// means no fragment can be made. When the fragment list is full, the oldest ones are released to
// make room.
void VeduvezVehicleHealth::DetachArmor(ArmorPanel& panel, Vec2 direction) {
  if (panel.Detached) return;
  panel.Detached = true;
  VeduvezVehicleWear* wear = panel.Wear.get();
  engine::SpriteRenderer* source = wear ? wear->Renderer() : nullptr;
  VeduvezBody* owner = owner_.Get();
  if (!wear || !source || !owner) return;
  while (ArmorFragmentCount() >= MaxArmorFragments) ReleaseArmorFragment(0);
  const float ppu = static_cast<float>(Profile().PixelsPerUnit());
  // Must run before the panel's pixels are cleared at the end, or the fragment would be blank.
  auto texture = PixelLandscape::Texture(wear->Material(), wear->Width(), wear->Height(), "Loose armour");
  auto sprite = engine::Sprite::Create(
      texture, {0, 0, static_cast<float>(wear->Width()), static_cast<float>(wear->Height())}, {0.5f, 0.5f}, ppu,
      "Loose armour");
  engine::SceneObject* obj = engine::SceneObject::Create("Armour fragment", &owner->Owner());
  const engine::SceneObject& from = source->Owner();
  obj->SetPositionAndRotation(from.Position().xy(), from.Rotation());
  const Vec2 a = from.LossyScale(), b = owner->Owner().LossyScale();
  // The fragment hangs under the body, so the body's scale is divided out to keep the panel's
  // size: 2 under a parent of 4 becomes 0.5. An axis with zero parent scale uses the panel's scale
  // directly.
  obj->SetLocalScale({b.x != 0 ? a.x / b.x : a.x, b.y != 0 ? a.y / b.y : a.y});
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingLayer(source->SortingLayer());
  renderer->SetSortingOrder(source->SortingOrder() + 1);
  ArmorFragment fragment;
  fragment.Renderer = engine::Ref<engine::SpriteRenderer>(renderer);
  fragment.Sprite = sprite;
  // Only directions longer than 1 are shortened; a shorter one is kept and gives a weaker push.
  Vec2 d = direction;
  if (d.Length() > 1) d = d.Normalized();
  const VeduvezPart* chassis = Chassis();
  const engine::RigidBody* rb = chassis ? chassis->RigidBody.Get() : nullptr;
  // Starts with the speed of the chassis at that spot, so a piece from a moving vehicle does not
  // stop dead, then adds 3 along the hit and 2 upward.
  fragment.Velocity = (rb ? rb->GetPointVelocity(obj->Position().xy()) : Vec2{}) + d * 3 + Vec2{0, 2};
  fragment.Spin = ArmorFragmentCount() % 2 == 0 ? 95.0f : -95.0f;
  armorFragments_.push_back(std::move(fragment));
  if (std::vector<Pixel>* px = EditablePixels(*wear)) std::fill(px->begin(), px->end(), Pixel());
  source->SetEnabled(false);
}

// Applies the same area test as a hit does, but to every attached panel, which catches pixels lost
// by other means. There is no hit direction here, so the piece is pushed straight up.
void VeduvezVehicleHealth::ShedGuttedArmor() {
  for (ArmorPanel& panel : armor_) {
    if (panel.Detached || panel.Stage > 2 || panel.OriginalPixels <= 0 || !panel.Wear) continue;
    if (static_cast<float>(CountArmorPixels(*panel.Wear)) > FallShare(panel) * static_cast<float>(panel.OriginalPixels))
      continue;
    panel.Stage = 3;
    DetachArmor(panel, {0, 1});
    structureDirty_ = true;
  }
}

// Frees the object, the texture and the sprite made for this fragment, even if its renderer is
// already gone. Erasing shifts the later entries down, so a loop that releases while it walks must
// run from the back.
void VeduvezVehicleHealth::ReleaseArmorFragment(int index) {
  if (index < 0 || index >= ArmorFragmentCount()) return;
  ArmorFragment& f = armorFragments_[static_cast<size_t>(index)];
  if (engine::SpriteRenderer* r = f.Renderer.Get()) {
    engine::SceneObject* obj = &r->Owner();
    engine::Release(obj);
  }
  if (f.Sprite) {
    auto texture = f.Sprite->GetTexture();
    engine::Release(texture);
    engine::Release(f.Sprite);
  }
  armorFragments_.erase(armorFragments_.begin() + index);
}

void VeduvezVehicleHealth::PressureArmor(Vec2 point, Vec2 direction, float dose, std::optional<Vec2> centre,
                                         float radius) {
  if (!Finite::Finite(dose) || dose <= 0 || armor_.empty() || !Finite::Finite(point) || !Finite::Finite(direction))
    return;
  const Vec2 c = centre ? *centre : point;
  if (!Finite::Finite(c) || !Finite::Finite(radius)) return;
  // The dose is taken as the strength at the given point, so each panel's falloff is divided by
  // the falloff there: 0.25 at the panel against 0.5 at the point gives half the dose. The floor
  // of 0.001 prevents a division by zero.
  const float f0 = radius > 0 ? VeduvezInjuryFormulas::BlastFalloff((c - point).Length(), radius) : 1.0f;
  const float capped = std::min(dose, 240.0f);
  for (int k = 0; k < ArmorCount(); ++k) {
    Vec2 q;
    if (!ClosestArmorPoint(armor_[static_cast<size_t>(k)], c, q)) continue;
    const float d = (q - c).Length();
    // Without a radius the share falls in a straight line: a panel 1.5 units away takes half, and
    // one at 3 units or more takes nothing.
    float share = radius > 0 ? VeduvezInjuryFormulas::BlastFalloff(d, radius) / std::max(f0, 0.001f) : 1 - d / 3;
    if (share <= 0) continue;
    share = std::min(share, 1.0f);
    // A panel may detach in this call, but it keeps its slot in armor_, so the running index stays
    // valid.
    MarkArmor(-2 - k, q, direction, capped * share * VeduvezVehicleTuning::PressureWearShare, false);
  }
}

// ---------------------------------------------------------------- time, upload, scorch, release

void VeduvezVehicleHealth::TickArmor(float dt) {
  const Vec2 gravity = engine::Physics::Gravity();
  // Runs backward because a release erases the current entry. A fragment whose renderer has
  // vanished is dropped at once instead of waiting for its age.
  for (int i = ArmorFragmentCount() - 1; i >= 0; --i) {
    ArmorFragment& f = armorFragments_[static_cast<size_t>(i)];
    f.Age += dt;
    engine::SpriteRenderer* r = f.Renderer.Get();
    if (!r || f.Age >= 6) {
      ReleaseArmorFragment(i);
      continue;
    }
    // Speed is updated before position, so gravity already counts in the same step.
    f.Velocity += gravity * dt;
    engine::SceneObject& obj = r->Owner();
    obj.SetPositionAndRotation(obj.Position().xy() + f.Velocity * dt, obj.Rotation() + f.Spin * dt);
    // Fully opaque for the first five seconds, then fading over the sixth: at 5.25 the alpha is
    // 0.75.
    r->SetColor({1, 1, 1, engine::mathf::Clamp01(6 - f.Age)});
  }
}

// Detached panels are left out, as their renderers are switched off and the loose fragment has its
// own texture.
void VeduvezVehicleHealth::FlushArmor() {
  for (ArmorPanel& panel : armor_)
    if (!panel.Detached && panel.Wear) panel.Wear->Flush();
}

void VeduvezVehicleHealth::ScorchArmor() {
  const Pixel target = PixelLandscape::Hex(0x30322F);
  for (ArmorPanel& panel : armor_) {
    if (panel.Detached || !panel.Wear) continue;
    std::vector<Pixel>* px = EditablePixels(*panel.Wear);
    if (!px) continue;
    for (Pixel& p : *px) {
      // Alpha is blended too, so cleared pixels must be skipped or holes in the armour could fill
      // up again. Each further call moves the remaining pixels closer to the target.
      if (p.a == 0) continue;
      p = Pixel(Toward(p.r, target.r, 0.8f), Toward(p.g, target.g, 0.8f), Toward(p.b, target.b, 0.8f),
                Toward(p.a, target.a, 0.8f));
    }
  }
}

// Only ever sets cells to true, so it can run over a grid that other code has partly filled. The
// grid must already hold columns times rows entries, with both counts above zero.
void VeduvezVehicleHealth::AddArmorOccupancy(std::vector<bool>& occupied, int columns, int rows, int cell) const {
  if (cell <= 0) return;
  for (const ArmorPanel& panel : armor_) {
    if (panel.Detached || !panel.Wear || !panel.Art) continue;
    const std::vector<Pixel>& m = panel.Wear->Material();
    const int w = panel.Wear->Width(), h = panel.Wear->Height();
    for (int i = 0; i < h; ++i)
      for (int j = 0; j < w; ++j) {
        const size_t at = static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(j);
        if (at >= m.size() || m[at].a == 0) continue;
        const int x = panel.Art->Rect.x + j, y = panel.Art->Rect.y + i;
        if (x < 0 || y < 0) continue;
        // Panel pixels are first shifted into hull pixels: column 7 of a panel at x = 30 is 37,
        // which falls in cell 4 when cells are 8 wide. Pixels past the far edge count toward the
        // last cell.
        const int c = std::min(x / cell, columns - 1), r = std::min(y / cell, rows - 1);
        occupied[static_cast<size_t>(c) + static_cast<size_t>(columns) * static_cast<size_t>(r)] = true;
      }
  }
}

void VeduvezVehicleHealth::ReleaseArmor() {
  for (int i = ArmorFragmentCount() - 1; i >= 0; --i) ReleaseArmorFragment(i);
  for (ArmorPanel& panel : armor_) {
    if (!panel.Wear) continue;
    // The renderer is fetched before the wear is released, since its object is needed afterwards.
    // Clearing armor_ at the end also makes every armour surface number invalid.
    engine::SpriteRenderer* r = panel.Wear->Renderer();
    panel.Wear->Release();
    if (r) {
      engine::SceneObject* obj = &r->Owner();
      engine::Release(obj);
    }
  }
  armor_.clear();
}
