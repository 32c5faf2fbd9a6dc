/*
 * Turns the flat side-view car once about its long axis during a leap, by drawing it as a shell of
 * meshes whose vertices are rotated in code and flattened back onto the picture plane. BeginFlight
 * arms the roll and records the state of car and driver; the first Step captures the sprites into
 * faces and hides the originals, and later Steps only re-project those faces. Stop gives the
 * sprites back and keeps the shell for the next flight, while Dispose also releases its meshes,
 * materials and textures. Any change in the recorded state ends the show until BeginFlight is
 * called again. Sides and wheels come from the live sprites; roof and floor are painted here.
 */
#include "vehicles/VeduvezVehicleAirRoll.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicle.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Squared distance over all four channels, so the 1e-10 limit in StateUnchanged stands for a
// difference of about 0.00001 in one channel.
float ColorDistance(engine::Color a, engine::Color b) {
  const engine::Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

// Halves go to the even neighbour in the default rounding mode (2.5 gives 2). The clamp keeps the
// cast inside the int range, and NaN or infinity gives 0.
int RoundEven(float v) { return std::isfinite(v) ? static_cast<int>(std::nearbyint(std::clamp(v, -1e9f, 1e9f))) : 0; }

}  // namespace

// ---------------------------------------------------------------- top and bottom art

float VeduvezVehicleRollArt::HalfWidthAt(float x) {
  // Both ends taper in art pixels, measured from the mid-line: column 40 gives 46 + 18 * 0.5 = 55,
  // and column 394 gives 64 - 22 * 0.5 = 53. Clamp01 holds the width at 46 before column 16 and at
  // 42 past column 432.
  if (x < 64) return 46 + 18 * engine::mathf::Clamp01((x - 16) / 48);
  if (x > 356) return 64 - 22 * engine::mathf::Clamp01((x - 356) / 76);
  return 64;
}

float VeduvezVehicleRollArt::RoofHeightAt(float x) {
  // Written as a negation so that NaN also takes the first height instead of falling through to
  // the last one.
  if (!(x >= Stations[0])) return Roof[0];
  // Finds the first station at or past x and interpolates linearly from the one before it. This
  // relies on the stations rising strictly, or t would divide by zero.
  for (int k = 1; k < 11; ++k)
    if (Stations[k] >= x) {
      const float t = (x - Stations[k - 1]) / (Stations[k] - Stations[k - 1]);
      return Roof[k - 1] + (Roof[k] - Roof[k - 1]) * t;
    }
  return Roof[10];
}

// Paints 448 columns along the car by 160 rows across it. In each chain the first matching test
// wins, so small details must stand before the broad fills. Rows beyond the car's half width are
// painted too, but AddSurface's texture coordinates leave them out.
std::vector<Pixel> VeduvezVehicleRollArt::PaintSurface(bool underbody) {
  using PixelLandscape::Hex;
  std::vector<Pixel> px(448 * 160);
  for (int i = 0; i < 160; ++i)
    for (int a = 0; a < 448; ++a) {
      const float af = static_cast<float>(a);
      // Distance from the mid-line between rows 79 and 80, which makes whatever is tested by d
      // alone symmetric across the car.
      const float d = std::fabs(static_cast<float>(i) - 79.5f);
      const float w = HalfWidthAt(af);
      uint32_t c;
      if (d > 53 && (std::abs(a - 104) <= 31 || std::abs(a - 344) <= 31)) c = a % 9 < 2 ? 0x303B46 : 0x0C1117;
      else if (!underbody) {
        if (a >= 398 && a <= 414 && d > 25 && d < 39) c = 0xFFE5A0;
        else if (a < 29 && d < 40) c = 0xD6453D;
        else if (a >= 313 && a <= 394 && std::fabs(d - (17 + 0.23f * (af - 312))) < 2) c = 0xB8C7CF;
        else if (a >= 210 && a <= 247 && d > 34 && d < 38) c = 0xDFE7EA;
        else if (a >= 254 && a <= 305 && d < 46 - 0.12f * (af - 254)) c = (a < 260 || i < 53) ? 0xD9ECEF : 0x466B80;
        else if (a >= 166 && a <= 204 && d < 43) c = 0x303B46;
        else if (a >= 67 && a <= 153 && d < 40) c = a % 12 < 4 ? 0x8299A5 : 0x192129;
        else if (d > w - 5) c = 0x8299A5;
        else if (d > w - 12) c = 0xB8C7CF;
        else c = 0xF2F5F4;
      } else {
        if (a >= 366 && a <= 417 && i % 14 < 3) c = 0x0C1117;
        else if (a >= 66 && a <= 163 && d < 32) c = a % 14 < 4 ? 0x466B80 : 0x0C1117;
        else if (d < 55 && (std::abs(a - 104) <= 4 || std::abs(a - 344) <= 4)) c = 0x9FC2C3;
        else if (a >= 111 && a <= 349 && d < 5) c = 0x466B80;
        else if (a >= 55 && a <= 389 && d < 44) c = 0x303B46;
        else if (d > w - 5) c = 0x8299A5;
        else c = 0x192129;
      }
      px[static_cast<size_t>(i * 448 + a)] = Hex(c);
    }
  return px;
}

// ---------------------------------------------------------------- set-up and queries

VeduvezVehicleAirRoll::VeduvezVehicleAirRoll(VeduvezVehicle& vehicle) : vehicle_(&vehicle) {}

VeduvezVehicleAirRoll::~VeduvezVehicleAirRoll() { Dispose(); }

engine::SceneObject* VeduvezVehicleAirRoll::Chassis() const {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* b = v ? v->OwnerBody() : nullptr;
  const VeduvezPart* p = b ? b->Primary() : nullptr;
  return p ? p->OwnerPtr() : nullptr;
}

// The widest half width of the art in chassis units, for example 64 / 24 = 2.67 at 24 pixels per
// unit.
float VeduvezVehicleAirRoll::HalfWidth() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return 64.0f / static_cast<float>(v ? v->Profile().PixelsPerUnit() : 24);
}

// Without a damage model this stays 0, so the comparison in StateUnchanged then finds no change.
uint32_t VeduvezVehicleAirRoll::Revision() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v && v->Damage.VisualRevision ? v->Damage.VisualRevision() : 0u;
}

// The roll needs a whole, closed car: one missing, inactive, unsimulated or detached piece is
// enough to refuse it. StateUnchanged asks again on each step, so losing a piece in the air ends
// the roll as well.
bool VeduvezVehicleAirRoll::Eligible() const {
  const VeduvezVehicle* v = vehicle_.Get();
  if (!v || !v->IsActiveAndEnabled() || !v->Profile().IsWhiteSupercar() || v->DoorIsOpen()) return false;
  if (v->Engine() == VeduvezEngineState::Dead || v->Damage.Lost() || v->Damage.DoorGone()) return false;
  const VeduvezBody* b = v->OwnerBody();
  if (!b || !b->Parts()) return false;
  for (const auto& ref : *b->Parts()) {
    const VeduvezPart* p = ref.Get();
    if (!p || !p->OwnerPtr()->ActiveInHierarchy()) return false;
    const engine::RigidBody* rb = p->RigidBody.Get();
    if (!rb || !rb->Simulated() || v->Damage.Detached(p->VehiclePartIndex)) return false;
  }
  return true;
}

bool VeduvezVehicleAirRoll::FaceShown(int i) const {
  // Faces from usedFaces_ upwards are pooled leftovers of a larger earlier capture and do not
  // count.
  if (i < 0 || i >= usedFaces_) return false;
  const engine::MeshRenderer* r = faces_[static_cast<size_t>(i)].Renderer.Get();
  return r && r->Enabled();
}

// ---------------------------------------------------------------- flight

void VeduvezVehicleAirRoll::BeginFlight() {
  // Must come first: it restores the hidden flags of a roll still showing before the records
  // behind them are replaced.
  Stop();
  // Decided once per flight. A car that is not eligible now gets no roll in this flight, even if
  // it becomes eligible later.
  armed_ = Eligible();
  const VeduvezVehicle* v = vehicle_.Get();
  driver_ = engine::Ref<VeduvezBody>(v ? v->Driver() : nullptr);
  revision_ = Revision();
  driverDurability_.clear();
  driverTrauma_.clear();
  // Both lists stay empty without a driver or without vitals, which StateUnchanged matches as a
  // part count of 0.
  if (const VeduvezBody* d = driver_.Get())
    if (const VeduvezCharacterVitals* vitals = d->Vitals())
      for (int i = 0; i < vitals->PartCount(); ++i) {
        driverDurability_.push_back(vitals->State(i).Durability);
        driverTrauma_.push_back(vitals->State(i).Trauma);
      }
}

bool VeduvezVehicleAirRoll::StateUnchanged() const {
  const VeduvezVehicle* v = vehicle_.Get();
  if (!Eligible() || !v || v->Driver() != driver_.Get() || Revision() != revision_) return false;
  if (const VeduvezBody* d = driver_.Get()) {
    const VeduvezCharacterVitals* vitals = d->Vitals();
    const size_t n = vitals ? static_cast<size_t>(vitals->PartCount()) : 0;
    if (n != driverDurability_.size()) return false;
    for (size_t i = 0; i < n; ++i)
      if (vitals->State(static_cast<int>(i)).Durability != driverDurability_[i] ||
          vitals->State(static_cast<int>(i)).Trauma != driverTrauma_[i])
        return false;
  }
  // Before the first capture this list is empty, so only car and driver are compared. The
  // forced-hidden flag is left out because Capture sets it itself.
  for (const Source& s : sources_) {
    const engine::SpriteRenderer* r = s.Renderer.Get();
    if (!r || r->GetSprite() != s.Sprite || r->Enabled() != s.Enabled || r->Owner().ActiveInHierarchy() != s.Active ||
        ColorDistance(r->GetColor(), s.Color) >= 1e-10f || r->FlipX() != s.FlipX || r->FlipY() != s.FlipY)
      return false;
  }
  return true;
}

void VeduvezVehicleAirRoll::Step(float p) {
  if (!armed_) return;
  // The negated test also stops on NaN. Stop clears armed_, so later calls in the same flight
  // return at once.
  if (!(p < 1) || !StateUnchanged()) {
    Stop();
    return;
  }
  p = engine::mathf::Clamp01(p);
  // Capture can return early without a chassis or body; showing_ then stays false and the check
  // below leaves the step.
  if (!showing_) Capture();
  VeduvezVehicle* v = vehicle_.Get();
  engine::SceneObject* chassis = Chassis();
  if (!v || !chassis || !showing_) return;
  v->SynchronizeWheelFaces();
  // Eased progress times one full turn, starting and ending gently: p = 0.25 gives 0.156 of a turn
  // (about 56 degrees), p = 0.5 exactly half.
  const float theta = -2 * 3.14159265f * p * p * (3 - 2 * p);
  const float C = std::cos(theta), S = std::sin(theta);
  const float halfWidth = HalfWidth();
  const float ppu = static_cast<float>(v->Profile().PixelsPerUnit());
  const float cx = v->Profile().VisibleRect().center().x;
  // Uses the same scale as the roof and floor order below, -2000 * depth. The near side lies at z
  // = -halfWidth, so its depth is -C * halfWidth and its order +2000 * C * halfWidth. Past a
  // quarter turn C is negative and the two side groups swap places.
  const int sideOrder = RoundEven(C * halfWidth * 2000);
  if (auto* g = nearSide_.Get()) g->SetSortingOrder(sideOrder);
  if (auto* g = farSide_.Get()) g->SetSortingOrder(-sideOrder);
  for (int i = 0; i < usedFaces_; ++i) {
    Face& f = faces_[static_cast<size_t>(i)];
    engine::MeshRenderer* r = f.Renderer.Get();
    if (!r || !f.Mesh) continue;
    const Source* src = f.Source >= 0 ? &sources_[static_cast<size_t>(f.Source)] : nullptr;
    bool visible;
    // The angle runs from 0 down to a full negative turn, so S is negative in the first half and
    // shows the roof, then positive and shows the floor.
    if (f.Top) visible = S < -0.0001f;
    else if (f.Bottom) visible = S > 0.0001f;
    else if (src && src->Wheel) visible = true;
    else visible = C * static_cast<float>(f.Side) < -0.0001f;  // edge-on sides vanish, as roof and floor do
    const engine::SpriteRenderer* sr = src ? src->Renderer.Get() : nullptr;
    if (src && !sr) visible = false;
    r->SetEnabled(visible);
    if (!visible) continue;
    f.Projected.resize(f.Original.size());
    float depth = 0;
    for (size_t k = 0; k < f.Original.size(); ++k) {
      Vec3 q = f.Original[k];
      if (src) {
        // The mesh is built from the unflipped sprite, so flips are applied here.
        Vec2 local{src->FlipX ? -q.x : q.x, src->FlipY ? -q.y : q.y};
        // Goes through the sprite's present transform at each step, so wheels that spin or move on
        // their springs and a driver that shifts are followed.
        const Vec2 c = chassis->InverseTransformPoint(sr->Owner().TransformPoint(local));
        // Wheels lie flat at the full half width, while other sprites bend along the car's
        // outline: at column 40 and 24 pixels per unit, z is 55 / 24 = 2.29. Side gives the sign,
        // negative for near.
        const float z = (src->Wheel ? halfWidth : VeduvezVehicleRollArt::HalfWidthAt(c.x * ppu + cx) / ppu) *
                        static_cast<float>(f.Side);
        q = Vec3{c.x, c.y, z};
      }
      // Rotation about the x axis, then z is dropped. The rotated z is only summed for the draw
      // order; a smaller value is nearer to the viewer.
      f.Projected[k] = Vec3{q.x, C * q.y - S * q.z, 0};
      depth += C * q.z + S * q.y;
    }
    if (!f.Original.empty()) depth /= static_cast<float>(f.Original.size());
    f.Mesh->SetVertices(f.Projected);
    // A sprite face competes only within its side group, so it keeps its captured order. The
    // factor 1000 turns the driver's fractional orders into distinct whole numbers.
    r->SetSortingOrder(src ? RoundEven(src->Order * 1000) : RoundEven(-2000 * depth));
  }
}

void VeduvezVehicleAirRoll::Stop() {
  armed_ = false;
  showing_ = false;
  // Puts back the flag each sprite had before capture rather than plain false, so one that was
  // already hidden stays hidden. With the list cleared, a second call has nothing left to restore.
  for (const Source& s : sources_)
    if (engine::SpriteRenderer* r = s.Renderer.Get()) r->SetForcedHidden(s.Hidden);
  sources_.clear();
  for (Face& f : faces_)
    if (engine::MeshRenderer* r = f.Renderer.Get()) r->SetEnabled(false);
  if (engine::SceneObject* root = root_.Get()) root->SetActive(false);
}

// Stop runs first because it needs the records and renderers. Each face owns its mesh and its
// material copy, so both are released one by one before the pool is dropped.
void VeduvezVehicleAirRoll::Dispose() {
  Stop();
  for (Face& f : faces_) {
    engine::Release(f.Mesh);
    engine::Release(f.Material);
  }
  faces_.clear();
  usedFaces_ = 0;
  engine::Release(roofTexture_);
  engine::Release(floorTexture_);
  engine::Release(root_);
  nearSide_.Reset();
  farSide_.Reset();
}

// ---------------------------------------------------------------- capture

void VeduvezVehicleAirRoll::Capture() {
  VeduvezVehicle* v = vehicle_.Get();
  engine::SceneObject* chassis = Chassis();
  const VeduvezBody* body = v ? v->OwnerBody() : nullptr;
  if (!v || !chassis || !body) return;
  const VeduvezPart* primary = body->Primary();
  const engine::SpriteRenderer* bodyRenderer = primary ? primary->Renderer.Get() : nullptr;
  // The shell and the two painted textures are built on first use and kept for later flights.
  if (!root_.Get()) {
    engine::SceneObject* root = engine::SceneObject::Create("Air roll shell", chassis);
    root->SetLayer(chassis->Layer());
    auto* group = root->AddComponent<engine::SortingGroup>();
    // Order 4 is the chassis's own slot in the body's sorting group, so the shell stands where the
    // chassis stood among the other layers.
    group->SetSortingOrder(4);
    if (bodyRenderer) group->SetSortingLayer(bodyRenderer->SortingLayer());
    root_ = engine::Ref<engine::SceneObject>(root);
    auto side = [&](const char* name) {
      engine::SceneObject* obj = engine::SceneObject::Create(name, root);
      obj->SetLayer(chassis->Layer());
      return engine::Ref<engine::SortingGroup>(obj->AddComponent<engine::SortingGroup>());
    };
    nearSide_ = side("Near roll panels");
    farSide_ = side("Far roll panels");
    roofTexture_ = PixelLandscape::Texture(VeduvezVehicleRollArt::PaintSurface(false), 448, 160, "Air roll roof");
    floorTexture_ = PixelLandscape::Texture(VeduvezVehicleRollArt::PaintSurface(true), 448, 160, "Air roll underbody");
  }
  root_->SetActive(true);
  usedFaces_ = 0;
  sprites_.clear();
  v->CollectRollSprites(sprites_);
  sources_.clear();
  const VeduvezBody* driver = driver_.Get();
  // Records disabled and inactive sprites too, so that one being switched on in mid-roll is
  // noticed by StateUnchanged.
  for (engine::SpriteRenderer* r : sprites_) {
    if (!r) continue;
    engine::SceneObject& obj = r->Owner();
    Source s;
    s.Renderer = engine::Ref<engine::SpriteRenderer>(r);
    s.Sprite = r->GetSprite();
    s.Enabled = r->Enabled();
    s.Active = obj.ActiveInHierarchy();
    s.Hidden = r->ForcedHidden();
    s.FlipX = r->FlipX();
    s.FlipY = r->FlipY();
    s.Color = r->GetColor();
    const bool underChassis = &obj == chassis || obj.IsChildOf(chassis);
    bool bodyPiece = false;
    for (const auto& ref : *body->Parts())
      if (const VeduvezPart* p = ref.Get(); p && p->OwnerPtr() == &obj) bodyPiece = true;
    // Whatever is not under the chassis is a wheel; of these, the ones that are not pieces of the
    // body are the far faces.
    s.Wheel = !underChassis;
    s.Far = !underChassis && !bodyPiece;
    const VeduvezPart* piece = obj.GetComponentInParent<VeduvezPart>(true);
    const bool driverSprite = driver && piece && piece->Owner.Get() == driver;
    // Squeezes the driver's own layers into 2.9 to 3.1, between cabin interior 2 and chassis 4.
    // Order 5 becomes 3.005 here and 3005 in Step.
    s.Order = driverSprite ? 3 + static_cast<float>(std::clamp(r->SortingOrder(), -100, 100)) * 0.001f
                           : static_cast<float>(r->SortingOrder());
    sources_.push_back(s);
  }
  sprites_.clear();
  for (size_t i = 0; i < sources_.size(); ++i) {
    const Source& s = sources_[i];
    // Skipped sprites get no face but keep their place in sources_, because faces refer to it by
    // index.
    if (!s.Enabled || !s.Active || s.Hidden || !s.Sprite || !s.Sprite->GetTexture()) continue;
    // Near wheels and far wheel faces get one face each on their own side; any other sprite is
    // drawn on both sides of the car.
    AddSide(static_cast<int>(i), s.Far ? 1 : -1);
    if (!s.Wheel) AddSide(static_cast<int>(i), 1);
    if (engine::SpriteRenderer* r = s.Renderer.Get()) r->SetForcedHidden(true);
  }
  AddSurface(true);
  AddSurface(false);
  showing_ = true;
}

// Takes the next pooled face, creating one if none is left. The reference may dangle after the
// next call, since faces_ can grow, so a caller must finish one face before asking for another.
VeduvezVehicleAirRoll::Face& VeduvezVehicleAirRoll::Acquire() {
  engine::SceneObject* root = root_.Get();
  if (usedFaces_ >= static_cast<int>(faces_.size())) {
    Face f;
    engine::SceneObject* obj = engine::SceneObject::Create("Roll surface", root);
    if (engine::SceneObject* chassis = Chassis()) obj->SetLayer(chassis->Layer());
    auto* r = obj->AddComponent<engine::MeshRenderer>();
    f.Mesh = engine::Mesh::Create("Air roll projection");
    f.Mesh->MarkDynamic();
    r->SetMesh(f.Mesh);
    const VeduvezVehicle* v = vehicle_.Get();
    const VeduvezBody* b = v ? v->OwnerBody() : nullptr;
    const engine::SpriteRenderer* body = b ? VeduvezPart::RendererOf(*b) : nullptr;
    // Each face needs its own copy because it sets its own main texture.
    f.Material = (body ? body->SharedMaterial() : engine::Material::Default())->Copy();
    r->SetSharedMaterial(f.Material);
    f.Renderer = engine::Ref<engine::MeshRenderer>(r);
    faces_.push_back(std::move(f));
  }
  Face& f = faces_[static_cast<size_t>(usedFaces_++)];
  if (engine::MeshRenderer* r = f.Renderer.Get()) {
    // An earlier use may have left the face in a side group. It goes back under the root, where
    // roof and floor stay and from where AddSide moves it on.
    r->Owner().SetParent(root, false);
    r->SetEnabled(false);
  }
  if (f.Mesh) f.Mesh->Clear();
  f.Original.clear();
  f.Source = -1;
  f.Top = f.Bottom = false;
  return f;
}

// The sprite and its texture must exist; Capture checks both before calling.
void VeduvezVehicleAirRoll::AddSide(int source, int side) {
  const Source& s = sources_[static_cast<size_t>(source)];
  const engine::Sprite& sprite = *s.Sprite;
  const std::shared_ptr<engine::Texture>& texture = sprite.GetTexture();
  const float tw = static_cast<float>(std::max(texture->Width(), 1)), th = static_cast<float>(std::max(texture->Height(), 1));
  const engine::Rect rect = sprite.TextureRect();
  const Vec2 pivot = sprite.Pivot();
  const float ppu = sprite.PixelsPerUnit();
  std::vector<Vec2> uvs;
  std::vector<uint32_t> triangles;
  Face& f = Acquire();
  auto vertex = [&](Vec2 pixel) {
    // Positions are in sprite units around the pivot, while the texture coordinates add the
    // sprite's place in its texture.
    f.Original.push_back(Vec3{(pixel.x - pivot.x) / ppu, (pixel.y - pivot.y) / ppu, 0});
    uvs.push_back({(rect.x + pixel.x) / tw, (rect.y + pixel.y) / th});
  };
  if (s.Wheel) {
    // Wheels keep their own outline.
    const auto& outline = sprite.GeometryVertices();
    if (!outline.empty()) {
      for (const Vec2 p : outline) vertex(p);
      for (const uint16_t t : sprite.GeometryTriangles()) triangles.push_back(t);
    } else {
      for (const Vec2 p : {Vec2{0, 0}, Vec2{rect.width, 0}, Vec2{rect.width, rect.height}, Vec2{0, rect.height}}) vertex(p);
      triangles = {0, 1, 2, 0, 2, 3};
    }
  } else {
    // Narrow strips, so that each can take the depth of its place along the car.
    const int n = std::max(static_cast<int>(std::ceil(rect.width / 8)), 1);
    for (int i = 0; i <= n; ++i) {
      const float c = rect.width * static_cast<float>(i) / static_cast<float>(n);
      vertex({c, 0});
      vertex({c, rect.height});
    }
    // Column i holds vertex 2i at the bottom and 2i + 1 at the top, so strip 0 is made of
    // triangles 0, 2, 3 and 0, 3, 1.
    for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i)
      triangles.insert(triangles.end(), {2 * i, 2 * i + 2, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 1});
  }
  f.Projected = f.Original;
  f.Source = source;
  f.Side = side;
  f.Mesh->SetVertices(f.Original);
  f.Mesh->SetUVs(uvs);
  f.Mesh->SetTriangles(triangles);
  // The tint is fixed at capture; StateUnchanged ends the roll if the sprite's colour changes.
  f.Mesh->SetColors(std::vector<engine::Color>(f.Original.size(), s.Color));
  f.Material->SetMainTexture(texture);
  if (engine::MeshRenderer* r = f.Renderer.Get()) {
    engine::SortingGroup* group = side > 0 ? farSide_.Get() : nearSide_.Get();
    if (group) r->Owner().SetParent(group->OwnerPtr(), false);
  }
}

void VeduvezVehicleAirRoll::AddSurface(bool top) {
  const VeduvezVehicle* v = vehicle_.Get();
  if (!v) return;
  const float ppu = static_cast<float>(v->Profile().PixelsPerUnit());
  const Vec2 centre = v->Profile().VisibleRect().center();
  // Eleven stations give ten strips. The roof follows the station heights, while the floor is flat
  // at art height 30.
  for (int k = 0; k + 1 < 11; ++k) {
    const float x0 = VeduvezVehicleRollArt::Stations[k], x1 = VeduvezVehicleRollArt::Stations[k + 1];
    const float w0 = VeduvezVehicleRollArt::HalfWidthAt(x0), w1 = VeduvezVehicleRollArt::HalfWidthAt(x1);
    const float h0 = top ? VeduvezVehicleRollArt::RoofHeightAt(x0) : 30, h1 = top ? VeduvezVehicleRollArt::RoofHeightAt(x1) : 30;
    Face& f = Acquire();
    const Vec2 a{(x0 - centre.x) / ppu, (h0 - centre.y) / ppu}, b{(x1 - centre.x) / ppu, (h1 - centre.y) / ppu};
    // These corners are already in chassis space, and Source stays -1, so Step rotates them
    // without going through a sprite's transform.
    f.Original = {Vec3{a, -w0 / ppu}, Vec3{b, -w1 / ppu}, Vec3{b, w1 / ppu}, Vec3{a, w0 / ppu}};
    f.Projected = f.Original;
    f.Top = top;
    f.Bottom = !top;
    f.Side = 0;
    f.Mesh->SetVertices(f.Original);
    // Row 80 is the mid-line of the art: a half width of 64 samples from 16 / 160 = 0.1 to 144 /
    // 160 = 0.9.
    f.Mesh->SetUVs(std::vector<Vec2>{{x0 / 448, (80 - w0) / 160}, {x1 / 448, (80 - w1) / 160},
                                     {x1 / 448, (80 + w1) / 160}, {x0 / 448, (80 + w0) / 160}});
    f.Mesh->SetTriangles(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    f.Mesh->SetColors(std::vector<engine::Color>(4, engine::Color::White()));
    f.Material->SetMainTexture(top ? roofTexture_ : floorTexture_);
  }
}
