// The damage model through time and space: the ray trace every weapon runs
// first, the per-frame tick (armour, engine smoke, severed pieces coming back
// into collision), the after-frame flush that uploads the wear and rebuilds the
// hull colliders from what is left of the metal, and the release.
#include <cmath>
#include <limits>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezProtectionPlate.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using T = VeduvezVehicleTuning;
using Finite = VeduvezInjuryMath;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

void ClearHit(VeduvezHit& hit, Vec2 origin) { hit = VeduvezHit::Empty(origin); }

/// The body whose piece a collider is, or none.
const VeduvezBody* BodyOf(const engine::Collider* c) {
  // Null stands both for no collider and for a collider without a part, such as plain ground;
  // IgnoreOwnPieces and RestoreSeveranceCollisions then leave it alone.
  const VeduvezPart* p = c ? c->Owner().GetComponentInParent<VeduvezPart>(true) : nullptr;
  return p ? p->Owner.Get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- traces

VeduvezHit VeduvezVehicleHealth::ModuleHit(Vec2 origin, const VeduvezPart* piece, Vec2 point, Vec2 normal, int module,
                                           int layer) {
  // Starts from an empty hit, so nothing of an earlier, farther candidate remains. Without a piece
  // the collider stays empty, but module and layer still say what was struck.
  VeduvezHit hit = VeduvezHit::Empty(origin);
  hit.Collider = piece ? piece->Collider : engine::Ref<engine::Collider>();
  hit.Point = point;
  hit.Normal = normal;
  hit.VehicleHealth = engine::Ref<VeduvezVehicleHealth>(this);
  hit.VehicleModule = module;
  hit.VehicleLayer = layer;
  return hit;
}

bool VeduvezVehicleHealth::Trace(Vec2 origin, Vec2 direction, float range, VeduvezHit& hit,
                                 const KeySet* visitedModules, const IdSet* visitedParts) {
  // A hull handed over to its wreck can't be hit. The result is cleared here as well, so the
  // caller never reads an old hit.
  if (hullFragmented_) {
    ClearHit(hit, origin);
    return false;
  }
  // The body is traced first, and its hit is then passed to TraceArmor together with whether there
  // was one, so the armour is weighed against it.
  const bool found = TraceBody(origin, direction, range, hit, visitedModules, visitedParts);
  return TraceArmor(origin, direction, range, hit, found, visitedModules);
}

bool VeduvezVehicleHealth::TraceBody(Vec2 origin, Vec2 direction, float range, VeduvezHit& hit,
                                     const KeySet* visitedModules, const IdSet* visitedParts) {
  // Tanks have their own trace. For the rest, the nearest hit among the wear layers and the
  // driver's parts wins.
  if (IsTank()) return TraceTank(origin, direction, range, hit, visitedModules);
  ClearHit(hit, origin);
  if (released_ || !IsActiveAndEnabled() || !Finite::Finite(origin) || !Finite::Finite(direction) ||
      !Finite::Finite(range))
    return false;
  const VeduvezVehicle* vehicle = Vehicle();
  const bool open = vehicle && vehicle->DoorIsOpen();
  const int n = WheelCount();
  float best = Infinity;
  bool found = false;
  for (int L = 0; L < LayerCount(); ++L) {
    // The cabin layer does not stop a ray here, and the severed door's layer is left out with
    // everything from DebrisLayer up.
    if (L == CabinLayer() || L >= DebrisLayer()) continue;
    // With split armour, hull and sill are left to TraceArmor; tracing them here too would let a
    // ray meet the same metal twice.
    if (HasSplitArmor() && (L == HullLayer || L == SillLayer())) continue;
    if (L >= 1 && L <= n && WheelDetached(L)) continue;
    // Modules the ray has already passed are skipped, so a round that goes through one can be
    // traced on to the next.
    if (visitedModules && visitedModules->count(ContactKey(ModuleOfLayer(L)))) continue;
    if ((L == DoorClosedLayer() || L == DoorOpenLayer()) && doorRemoved_) continue;
    // Of the two door layers only the one matching the door's present state can be struck.
    if ((L == DoorClosedLayer() && open) || (L == DoorOpenLayer() && !open)) continue;
    Vec2 point, normal;
    if (!layers_[static_cast<size_t>(L)]->Trace(origin, direction, range, point, normal, L != DoorOpenLayer(), false))
      continue;
    const float d = (point - origin).Length();
    // Strictly nearer wins, so at equal distance the earlier layer keeps the hit. Written as a
    // negation, the test also turns away a distance that is NaN.
    if (!(d < best)) continue;
    best = d;
    found = true;
    // A hit on a wheel names the wheel's own part; the door, glass, engine and the rest belong to
    // the chassis.
    const VeduvezPart* piece = L >= 1 && L <= n ? PartAt(L) : Chassis();
    hit = ModuleHit(origin, piece, point, normal, ModuleOfLayer(L), L);
  }
  // A driver seen through the window or the open door is hit as a person.
  if (const VeduvezBody* driver = vehicle ? vehicle->Driver() : nullptr) {
    // The driver's parts compete with the same best distance as the layers, so a part behind
    // nearer metal is not struck, while one seen through a hole is.
    for (const auto& ref : *driver->Parts()) {
      const VeduvezPart* piece = ref.Get();
      if (!piece || !piece->OwnerPtr()->ActiveInHierarchy()) continue;
      const engine::Collider* c = piece->Collider.Get();
      const engine::SpriteRenderer* r = piece->Renderer.Get();
      if (!c || !c->Enabled() || !r || !r->Enabled()) continue;
      Vec2 point, normal;
      // A plate is tested before the part it covers and is known by its own id. Once a round has
      // passed the plate, the body part behind it can still be hit, and the other way round.
      if (const VeduvezProtectionPlate* plate = piece->Protection.Get())
        if ((!visitedParts || !visitedParts->count(plate->QueryId())) &&
            plate->Trace(origin, direction, range, point, normal) && (point - origin).Length() < best) {
          best = (point - origin).Length();
          found = true;
          hit = VeduvezHit::Empty(origin);
          hit.Collider = piece->Collider;
          hit.Point = point;
          hit.Normal = normal;
          hit.Protection = piece->Protection;
        }
      // Only the part is skipped here; its plate has had its turn above. The new hit starts empty,
      // so it carries neither a vehicle module nor a plate.
      if (visitedParts && visitedParts->count(piece->InstanceId())) continue;
      if (piece->TraceCurrentPose(origin, direction, range, point, normal) && (point - origin).Length() < best) {
        best = (point - origin).Length();
        found = true;
        hit = VeduvezHit::Empty(origin);
        hit.Collider = piece->Collider;
        hit.Point = point;
        hit.Normal = normal;
      }
    }
  }
  return found;
}

// ---------------------------------------------------------------- time

void VeduvezVehicleHealth::Tick(float dt) {
  // A step of zero, a negative one or one that isn't finite is ignored, as it would hold or spoil
  // the smoke clock.
  if (released_ || !Finite::Finite(dt) || dt <= 0 || hullFragmented_) return;
  TickArmor(dt);
  // The clock is set anew and not topped up, so a long step gives one puff and no burst of them. A
  // dead engine smokes every 0.1 seconds, a failing one every 0.16, checked once per tick.
  effectClock_ -= dt;
  if (effectClock_ <= 0 && !cookedOff_ && (EngineDead() || EngineSmoking())) {
    effectClock_ = EngineDead() ? 0.1f : 0.16f;
    if (VeduvezObjectWorld* w = world_.Get())
      if (auto* fx = w->Owner().GetComponent<VeduvezShooting>()) fx->ShowVehicleSmoke(EnginePoint(), false);
  }
  // Each severed piece waits until it is farther than DetachClearDistance from the place where it
  // came off. A piece that no longer exists is marked as cleared, so it is not looked at again.
  for (Severance& s : severed_) {
    if (s.Cleared) continue;
    engine::SceneObject* piece = s.Part.Get();
    if (piece && (piece->Position().xy() - s.Origin).Length() <= T::DetachClearDistance) continue;
    if (piece) RestoreSeveranceCollisions(*piece);
    s.Cleared = true;
  }
}

// Undoes what IgnoreOwnPieces set up, pair by pair, once the piece has travelled far enough not to
// start inside the hull.
void VeduvezVehicleHealth::RestoreSeveranceCollisions(engine::SceneObject& piece) {
  const engine::RigidBody* own = piece.GetComponentInParent<engine::RigidBody>(true);
  VeduvezBody* owner = owner_.Get();
  if (!own || !owner) return;
  const auto mine = piece.GetComponentsInChildren<engine::Collider>(true);
  const auto theirs = owner->Owner().GetComponentsInChildren<engine::Collider>(true);
  for (engine::Collider* a : mine) {
    if (!a->Enabled()) continue;
    for (engine::Collider* b : theirs) {
      // Shapes on the piece's own rigid body are passed over, and so is the seated driver, who
      // belongs to another body.
      if (!b->Enabled() || b->AttachedRigidBody() == own || BodyOf(b) != owner) continue;
      engine::Physics::IgnoreCollision(*a, *b, false);
    }
  }
}

// Used for the door when it comes off and for each box ConfigureBoxes adds. Shapes on the rigid
// body given as own are left out.
void VeduvezVehicleHealth::IgnoreOwnPieces(engine::Collider& collider, const engine::RigidBody* own) {
  // Only the vehicle's own pieces: a seated driver hangs in the same hierarchy but is a body of its own.
  VeduvezBody* owner = owner_.Get();
  if (!owner) return;
  for (engine::Collider* other : owner->Owner().GetComponentsInChildren<engine::Collider>(true))
    if (other != &collider && other->AttachedRigidBody() != own && BodyOf(other) == owner)
      engine::Physics::IgnoreCollision(collider, *other, true);
}

// Uploads the changed wear first and then brings sprites and colliders into line with it. The
// rebuilds hang on dirty flags, because they scan whole layers pixel by pixel.
void VeduvezVehicleHealth::FlushVisuals() {
  if (released_ || hullFragmented_) return;
  for (auto& layer : layers_)
    if (layer) layer->Flush();
  FlushArmor();
  if (!IsTank()) {
    if (VeduvezVehicle* vehicle = Vehicle())
      for (int i = 1; i <= WheelCount() && i < LayerCount(); ++i) {
        const VeduvezVehicleWear* w = layers_[static_cast<size_t>(i)].get();
        const engine::SpriteRenderer* r = w->Renderer();
        // The far wheel takes over the near one's sprite only after that layer has been uploaded
        // at least once; until then it keeps the look it has.
        if (w->Uploads() > 0 && r && r->Enabled()) vehicle->SetFarWheelSprite(i, w->CurrentSprite());
      }
    RefreshDoor();
    if (debrisDirty_) {
      UpdateDebrisShape();
      debrisDirty_ = false;
    }
  }
  if (structureDirty_) {
    RebuildStructure();
    structureDirty_ = false;
    structureRebuilt_ = true;
  }
}

// ---------------------------------------------------------------- colliders from the wear

void VeduvezVehicleHealth::RebuildStructure() {
  // Lays a coarse grid over the vehicle, fills each cell that still holds metal and turns the
  // filled cells into as few boxes as a simple merge gives.
  VeduvezPart* chassis = Chassis();
  const VeduvezVehicle* vehicle = Vehicle();
  if (!chassis || !vehicle) return;
  const VeduvezVehicleProfile& profile = Profile();
  const int cell = HasSplitArmor() ? 12 : std::max(profile.WearCell(), 1);
  // The extra column and row take the remainder of the division: 400 pixels in cells of 12 give 34
  // columns, and the last one holds pixels 396 to 399.
  const int columns = profile.Width() / cell + 1, rows = profile.Height() / cell + 1;
  std::vector<bool> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), false);
  // The hull layer is scanned for every kind. The others add the door, while it still hangs, in
  // its present position, and then the cabin and the sill.
  std::vector<int> scanned{HullLayer};
  if (!IsTank()) {
    if (!doorRemoved_) scanned.push_back(vehicle->DoorIsOpen() ? DoorOpenLayer() : DoorClosedLayer());
    scanned.push_back(CabinLayer());
    scanned.push_back(SillLayer());
  }
  for (int L : scanned) {
    const VeduvezVehicleWear* w = Wear(L);
    if (!w) continue;
    const std::vector<Pixel>& m = w->Material();
    for (int y = 0; y < w->Height(); ++y)
      for (int x = 0; x < w->Width(); ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w->Width()) + static_cast<size_t>(x);
        if (i >= m.size() || m[i].a == 0) continue;
        // One visible pixel fills its whole cell, so the boxes reach a little beyond the metal.
        // The limits keep a layer larger than the profile inside the grid.
        const int c = std::min(x / cell, columns - 1), r = std::min(y / cell, rows - 1);
        cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] = true;
      }
  }
  // Armour has to be entered before the merge, because MergeCells empties the grid as it goes.
  AddArmorOccupancy(cells, columns, rows, cell);
  const auto rectangles = MergeCells(cells, columns, rows, cell, profile.VisibleRect().center());
  ConfigureBoxes(*chassis, hullBoxes_, rectangles);
  // The centre of mass is put back to the profile's after the boxes have changed, with x mirrored
  // to the side the vehicle faces.
  if (engine::RigidBody* rb = chassis->RigidBody.Get())
    rb->SetCenterOfMass({profile.CenterOfMass().x * vehicle->FacingSign(), profile.CenterOfMass().y});
}

void VeduvezVehicleHealth::UpdateDebrisShape() {
  VeduvezPart* door = doorDebris_.Get();
  const VeduvezVehicleWear* w = Wear(DebrisLayer());
  if (!door || !w) return;
  // The same method for the severed door, with its own grid. Rounding up gives 5 columns for 50
  // pixels and 4 for 48, so no index needs a limit here.
  const int cell = 12, width = w->Width(), height = w->Height();
  const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
  std::vector<bool> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), false);
  const std::vector<Pixel>& m = w->Material();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      if (i < m.size() && m[i].a != 0)
        cells[static_cast<size_t>(y / cell) * static_cast<size_t>(columns) + static_cast<size_t>(x / cell)] = true;
    }
  // Half the size is the pivot the door's sprite was made with, so the boxes lie over the picture.
  ConfigureBoxes(*door, debrisBoxes_,
                 MergeCells(cells, columns, rows, cell, {static_cast<float>(width) / 2, static_cast<float>(height) / 2}));
}

// Takes the first filled cell, widens it along its row, then adds rows for as long as they are
// filled over the full width. A full row of three beside a row of two gives two boxes, 3 by 1 and
// 2 by 1. The grid comes back empty.
std::vector<engine::Rect> VeduvezVehicleHealth::MergeCells(std::vector<bool>& cells, int columns, int rows, int cell,
                                                          Vec2 pivot) const {
  std::vector<engine::Rect> out;
  const float ppu = static_cast<float>(Profile().PixelsPerUnit());
  auto at = [&](int c, int r) { return cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)]; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (!at(c, r)) continue;
      int w = 1;
      while (c + w < columns && at(c + w, r)) ++w;
      int h = 1;
      for (;;) {
        if (r + h >= rows) break;
        bool full = true;
        for (int k = 0; k < w && full; ++k) full = at(c + k, r + h);
        if (!full) break;
        ++h;
      }
      // Used cells are cleared at once, so no later box can cover them again.
      for (int j = 0; j < h; ++j)
        for (int k = 0; k < w; ++k)
          cells[static_cast<size_t>(r + j) * static_cast<size_t>(columns) + static_cast<size_t>(c + k)] = false;
      // Grid cells become local units around the pivot. With cells of 12, column 2, a width of 3
      // cells, a pivot at 60 and 30 pixels per unit, the box starts at -1.2 and is 1.2 wide.
      out.push_back({(static_cast<float>(cell * c) - pivot.x) / ppu, (static_cast<float>(cell * r) - pivot.y) / ppu,
                     static_cast<float>(cell * w) / ppu, static_cast<float>(cell * h) / ppu});
    }
  return out;
}

// Keeps a stock of boxes that only grows. With five boxes and three rectangles the last two are
// switched off and wait for a later rebuild, so no collider is destroyed here.
void VeduvezVehicleHealth::ConfigureBoxes(VeduvezPart& part, std::vector<engine::Ref<engine::Collider>>& shapes,
                                          const std::vector<engine::Rect>& rectangles) {
  const engine::Collider* main = part.Collider.Get();
  while (shapes.size() < rectangles.size()) {
    auto* box = part.OwnerPtr()->AddComponent<engine::BoxCollider>();
    if (main) box->SetSharedMaterial(main->SharedMaterial());
    // A new box would otherwise collide with the vehicle's own wheels and door, which it may
    // overlap from the start.
    IgnoreOwnPieces(*box, part.RigidBody.Get());
    shapes.emplace_back(box);
  }
  std::vector<engine::Ref<engine::Collider>> all;
  for (size_t k = 0; k < shapes.size(); ++k) {
    // The cast gives null for a collider that is gone or is no box; such an entry is left out of
    // the part's shapes.
    auto* box = dynamic_cast<engine::BoxCollider*>(shapes[k].Get());
    if (!box) continue;
    all.push_back(shapes[k]);
    const bool on = k < rectangles.size();
    box->SetEnabled(on);
    if (!on) continue;
    const engine::Rect& r = rectangles[k];
    box->SetOffset(r.center());
    box->SetSize({r.width, r.height});
  }
  part.Shapes = all;
  // With no metal left the body is taken out of the simulation and the picture is hidden, so no
  // invisible, shapeless body goes on falling. Only the simulation comes back by itself if
  // rectangles return.
  if (engine::RigidBody* rb = part.RigidBody.Get()) rb->SetSimulated(!rectangles.empty());
  if (rectangles.empty())
    if (engine::SpriteRenderer* r = part.Renderer.Get()) r->SetEnabled(false);
}

// ---------------------------------------------------------------- release

void VeduvezVehicleHealth::ReleaseResources() {
  // May be called more than once. The flag is set before anything is freed, so Tick, FlushVisuals,
  // traces and contacts turn back and don't reach for layers that are gone.
  if (released_) return;
  released_ = true;
  ReleaseArmor();
  for (auto& layer : layers_)
    if (layer) layer->Release();
  for (auto& sprite : ownedSprites_) {
    if (!sprite) continue;
    // The texture is fetched before the sprite is released, because the sprite is the only way to
    // it from here.
    auto texture = sprite->GetTexture();
    engine::Release(texture);
    engine::Release(sprite);
  }
  ownedSprites_.clear();
  contacts_.clear();
  layers_.clear();
  severed_.clear();
  // Work still in the queue is dropped and not run, since it would act on a vehicle whose layers
  // are already released.
  pending_.clear();
}
