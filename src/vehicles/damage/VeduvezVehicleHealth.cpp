// The module model: set-up of modules and wear layers, the read-only queries,
// the door and glass visibility, and the component's callbacks.
#include "vehicles/damage/VeduvezVehicleHealth.h"

#include <cmath>
#include <limits>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using Layer = VeduvezArmoredCarArt::Layer;
using T = VeduvezVehicleTuning;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

/// The generated engine bay: frame and ribs, dark slats and a two-tone check.
std::vector<Pixel> PaintEngineBay(int w, int h) {
  // Negative sizes are clamped so the allocation stays valid. With either size at zero or below
  // the loops never reach the divisions, and the result is empty.
  std::vector<Pixel> out(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      // Position is rescaled to a 48 by 128 grid, so the pattern keeps its proportions at any
      // size. With h = 24, row 3 gives c = 6, the first row past the top frame; with w = 64,
      // columns 0 to 2 give d = 0, 2, 4 and form one rib, repeated every 16 pixels.
      const int c = 48 * i / h, d = 128 * j / w;
      uint32_t rgb;
      if (c < 6 || c >= 42 || d % 32 < 5) rgb = 0x6E7D84;
      else if (c % 11 < 3) rgb = 0x1D262E;
      else rgb = (c / 9 + d / 8) % 2 == 1 ? 0x39444D : 0x46525B;
      out[static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(j)] = PixelLandscape::Hex(rgb);
    }
  return out;
}

}  // namespace

// Seven slots cover modules 0 to 6, so those indices are in range even before Initialize.
// DoorDebris (10) is a number without a slot here.
VeduvezVehicleHealth::VeduvezVehicleHealth() : modules_(7) {}
VeduvezVehicleHealth::~VeduvezVehicleHealth() = default;

// ---------------------------------------------------------------- links

VeduvezVehicle* VeduvezVehicleHealth::Vehicle() const {
  VeduvezBody* b = owner_.Get();
  return b ? b->Vehicle() : nullptr;
}

const VeduvezVehicleProfile& VeduvezVehicleHealth::Profile() const {
  const VeduvezVehicle* v = Vehicle();
  // The fallback keeps the returned reference valid without a vehicle, but the numbers then
  // describe the armoured profile rather than this body.
  return v ? v->Profile() : VeduvezVehicleProfile::Armored();
}

bool VeduvezVehicleHealth::IsTank() const { return Profile().IsHeavyTank(); }

int VeduvezVehicleHealth::WheelCount() const {
  const VeduvezVehicle* v = Vehicle();
  return v ? v->WheelCount() : Profile().WheelCount();
}

VeduvezPart* VeduvezVehicleHealth::PartAt(int index) const {
  VeduvezBody* b = owner_.Get();
  // Out-of-range indices give null, and an entry in range can still be an empty reference, so
  // callers must test the result.
  if (!b || index < 0 || index >= static_cast<int>(b->Parts()->size())) return nullptr;
  return (*b->Parts())[static_cast<size_t>(index)].Get();
}

engine::SceneObject* VeduvezVehicleHealth::ChassisObject() const {
  VeduvezPart* c = Chassis();
  return c ? c->OwnerPtr() : nullptr;
}

Vec2 VeduvezVehicleHealth::ChassisPoint(Vec2 sheetPixel) const {
  const Vec2 local = Profile().LocalPoint(sheetPixel);
  const engine::SceneObject* c = ChassisObject();
  // Without a chassis the result stays in chassis space instead of world space.
  return c ? c->TransformPoint(local) : local;
}

VeduvezVehicleDamageHooks* VeduvezVehicleHealth::Hooks() const {
  VeduvezObjectWorld* w = world_.Get();
  return w ? VeduvezVehicleDamageHooks::Of(*w) : nullptr;
}

VeduvezVehicleWear* VeduvezVehicleHealth::Wear(int layer) const {
  // The negative surface numbers, -1 for weapons and -2 - k for armour panels, also end up as null
  // here.
  return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].get() : nullptr;
}

uint32_t VeduvezVehicleHealth::Identity() const { return Owner().InstanceId(); }

uint64_t VeduvezVehicleHealth::ContactKey(int module) const {
  // The identity fills the upper 32 bits and the module the lower. The unsigned cast stops a
  // negative module from sign-extending over the identity. Identity 5 with module 4 gives
  // 21474836484.
  return (static_cast<uint64_t>(Identity()) << 32) | static_cast<uint32_t>(module);
}

void VeduvezVehicleHealth::AddLayer(engine::SpriteRenderer* renderer, std::shared_ptr<const std::vector<Pixel>> pixels,
                                    VeduvezVehicleWearZones zone) {
  // Missing pixels become an empty array and the layer is still added, because a layer's number is
  // its position in the list and skipping one would shift those after it.
  if (!pixels) pixels = std::make_shared<const std::vector<Pixel>>();
  layers_.push_back(std::make_unique<VeduvezVehicleWear>(renderer, std::move(pixels), zone, &Profile()));
}

std::vector<Pixel>* VeduvezVehicleHealth::EditablePixels(VeduvezVehicleWear& wear) {
  // Edit must come before Pixels: AddLayer receives the pixels as a shared const array, and
  // writing through the cast below is valid only on the layer's own copy.
  wear.Edit();
  // The layer hands its edited copy out read-only; the copy itself is the layer's own mutable array.
  return const_cast<std::vector<Pixel>*>(wear.Pixels());
}

// ---------------------------------------------------------------- set-up

void VeduvezVehicleHealth::Initialize(VeduvezBody* body, VeduvezObjectWorld* world) {
  // A second call does nothing, since the owner is already set.
  if (!body || owner_.Get()) return;
  owner_ = engine::Ref<VeduvezBody>(body);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  // The links are made before the check below, so a body lacking a vehicle, catalog or chassis
  // still gets this component, with default modules and no layers. Calling again will not complete
  // the set-up.
  body->SetVehicleHealth(engine::Ref<VeduvezVehicleHealth>(this));
  VeduvezVehicle* vehicle = Vehicle();
  VeduvezObjectCatalog* catalog = world ? world->Catalog() : nullptr;
  VeduvezPart* chassis = Chassis();
  if (!vehicle || !catalog || !chassis) return;
  const VeduvezVehicleProfile& profile = Profile();
  const int key = profile.SpriteArtKey();
  const int n = WheelCount();

  if (IsTank()) {
    InitializeTank();
  } else {
    for (ModuleState& m : modules_) m = ModuleState{};
    const float s = profile.StructureShare();
    // Values follow the field order of ModuleState: health, critical limit, impact cap,
    // resistance, breakaway, tread. Infinite hull health cannot be used up by finite damage; the
    // battle hull is counted separately in warHullDamage_.
    modules_[Hull] = {Infinity, 0, T::MaxImpact, T::HullResistance, 0, 0};
    // Wheel slots beyond the vehicle's count are marked destroyed rather than removed, so door,
    // glass and engine stay at 4, 5 and 6. With two wheels, slot 3 is the filler.
    for (int i = 1; i <= 3; ++i) {
      if (i <= n) modules_[static_cast<size_t>(i)] = {T::WheelHealth, T::WheelCritical, T::MaxImpact, T::WheelResistance,
                                                      T::WheelBreakaway, T::TreadReserve};
      else modules_[static_cast<size_t>(i)].Destroyed = true;
    }
    // The structure share scales the health of door, glass and engine, but not their critical
    // limits, resistances or breakaway values.
    modules_[Door] = {T::DoorHealth * s, T::DoorCritical, T::MaxImpact, T::DoorResistance, T::DoorBreakaway, 0};
    modules_[Glass] = {T::GlassHealth * s, 0, T::MaxImpact, T::GlassResistance, 0, 0};
    modules_[Engine] = {T::EngineHealth * s, T::EngineCritical, T::MaxImpact, T::EngineResistance, 0, 0};

    // From here the order of additions is a contract with DoorClosedLayer and the other layer
    // getters. With two wheels: chassis 0, wheels 1 and 2, closed door 3, open door 4, engine 5,
    // glass 6, cabin 7, sill 8.
    AddLayer(chassis->Renderer.Get(), catalog->VehicleWearPixels(Layer::Chassis, key),
             VeduvezVehicleWearZones::ChassisPlates);
    for (int i = 1; i <= n; ++i) {
      VeduvezPart* wheel = PartAt(i);
      // A wheel without a part still takes up its layer number, with no renderer.
      AddLayer(wheel ? wheel->Renderer.Get() : nullptr, catalog->VehicleWearPixels(Layer::Wheel, key),
               VeduvezVehicleWearZones::TireRubber);
      if (wheel) wheel->VehiclePartIndex = i;
    }
    chassis->VehiclePartIndex = 0;
    if (chassis->Shapes)
      for (const auto& s2 : *chassis->Shapes) hullBoxes_.push_back(s2);

    AddLayer(vehicle->DoorRenderer(), catalog->VehicleWearPixels(Layer::DoorClosed, key),
             VeduvezVehicleWearZones::DoorPlate);
    // This renderer stays hidden; it gives the open door its own wear layer, whose sprite
    // RefreshDoor shows through the closed door's renderer.
    engine::SpriteRenderer* open =
        GeneratedLayer("Worn open door", catalog->VehicleSprite(Layer::DoorOpen, key), {0, 0}, 6);
    AddLayer(open, catalog->VehicleWearPixels(Layer::DoorOpen, key), VeduvezVehicleWearZones::DoorPlate);

    // Engine bay and window need positive sizes: AddGenerated adds no layer otherwise, and the
    // later layers would move down by one.
    const int ew = profile.EngineWidth(), eh = profile.EngineHeight();
    AddGenerated("Power pack", PaintEngineBay(ew, eh), ew, eh, profile.EnginePosition(), 1,
                 VeduvezVehicleWearZones::EngineBay);
    const engine::Rect window = profile.DriverWindow();
    AddGenerated("Vehicle glass", profile.PaintGlass(), static_cast<int>(window.width),
                 static_cast<int>(window.height), profile.LocalPoint(window.center()), 7,
                 VeduvezVehicleWearZones::DoorPlate);

    AddLayer(vehicle->CabinRendererComponent(), catalog->VehicleWearPixels(Layer::Cabin, key),
             VeduvezVehicleWearZones::ChassisPlates);
    // The sill is found by its object name. If the lookup fails, the layer is added without a
    // renderer.
    engine::SceneObject* sill = chassis->OwnerPtr()->Find("Cabin sill");
    AddLayer(sill ? sill->GetComponent<engine::SpriteRenderer>() : nullptr,
             catalog->VehicleWearPixels(Layer::CabinFront, key), VeduvezVehicleWearZones::ChassisPlates);
    // Runs once the layers exist, because RefreshDoor returns early with fewer than n + 5 of them.
    // It also records the starting door state.
    RefreshDoor();
  }
  InitializeArmor();
}

engine::SpriteRenderer* VeduvezVehicleHealth::GeneratedLayer(const std::string& label,
                                                             std::shared_ptr<engine::Sprite> sprite, Vec2 local,
                                                             int order) {
  // Only the hidden child object is made here; the caller must register the wear layer itself.
  engine::SceneObject* chassis = ChassisObject();
  if (!chassis) return nullptr;
  engine::SceneObject* obj = engine::SceneObject::Create(label, chassis);
  obj->SetLocalPosition(local);
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(std::move(sprite));
  r->SetSortingOrder(order);
  r->SetEnabled(false);
  return r;
}

void VeduvezVehicleHealth::AddGenerated(const std::string& label, const std::vector<Pixel>& pixels, int width,
                                        int height, Vec2 local, int order, VeduvezVehicleWearZones zone) {
  engine::SceneObject* chassis = ChassisObject();
  if (!chassis || width <= 0 || height <= 0) return;
  auto texture = PixelLandscape::Texture(pixels, width, height, "Vehicle module " + label);
  // The pivot is the centre, so the local position marks the middle of the picture.
  auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                       {0.5f, 0.5f}, static_cast<float>(Profile().PixelsPerUnit()), label);
  ownedSprites_.push_back(sprite);
  engine::SceneObject* obj = engine::SceneObject::Create(label, chassis);
  obj->SetLocalPosition(local);
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSortingOrder(order);
  // The pixels are copied into a shared array, so the caller's vector may go away afterwards.
  AddLayer(r, std::make_shared<const std::vector<Pixel>>(pixels), zone);
}

// ---------------------------------------------------------------- queries

float VeduvezVehicleHealth::WarHullReserve() const {
  const VeduvezVehicleProfile& p = Profile();
  if (p.IsJetFighter()) return 190;
  if (p.IsHoverShip()) return 210;
  if (p.IsGunship()) return 360;
  if (p.IsCombatHelicopter()) return 180;
  // Kinds without a war reserve also get this value, so HasWarHullReserve has to be asked first.
  return ArmoredHullReserve;
}

bool VeduvezVehicleHealth::HasWarHullReserve() const { return Profile().IsArmored() || Profile().IsCombatAircraft(); }

float VeduvezVehicleHealth::BattleHealthRatio() const {
  if (released_ || totalLoss_ || !owner_.Get() || !Vehicle()) return 0;
  float a = 1;
  // Tank hull counts from 225 up to 900: 900 gives 1, 450 gives a third, and 225 or less gives 0.
  if (IsTank()) a = engine::mathf::Clamp01((modules_[Hull].Health - 225) / 675);
  else if (HasWarHullReserve()) a = 1 - warHullDamage_ / WarHullReserve();
  const float e = IsTank() ? TankEngineHealth : Profile().StructureShare() * T::EngineHealth;
  // The floor on the divisor prevents a division by zero when the full engine health is zero.
  const float b = modules_[Engine].Health / std::max(e, 0.001f);
  const float r = std::min(a, b);
  if (!std::isfinite(r) || r < 0) return 0;
  return std::min(r, 1.0f);
}

float VeduvezVehicleHealth::BattleCondition() const {
  float sum = 0;
  // Skipping non-finite values leaves out the infinite hull, which would otherwise swamp the sum.
  // Healths of 80 and -5 add 0.8 and 0.
  for (const ModuleState& m : modules_)
    if (std::isfinite(m.Health)) sum += std::max(m.Health, 0.0f) * 0.01f;
  return sum;
}

bool VeduvezVehicleHealth::GlassShattered() const { return !IsTank() && modules_[Glass].Destroyed; }
bool VeduvezVehicleHealth::EngineDead() const { return modules_[Engine].Destroyed; }

bool VeduvezVehicleHealth::EngineSmoking() const {
  if (EngineDead()) return false;
  // The tank's limit of 144 is 40 percent of its 360 engine health. A dead engine has already
  // returned false above.
  const float limit = IsTank() ? 144.0f : Profile().StructureShare() * T::EngineHealth * T::EngineSmokeHealthRatio;
  return modules_[Engine].Health < limit;
}

Vec2 VeduvezVehicleHealth::EnginePoint() const {
  // The tank goes first because its layers are numbered differently, so EngineLayer would not name
  // its engine.
  if (IsTank()) return TankPoint(TankEngineRect.center());
  if (const VeduvezVehicleWear* w = Wear(EngineLayer()))
    if (const engine::SpriteRenderer* r = w->Renderer()) return r->Owner().Position().xy();
  return ChassisPoint(Profile().VisibleRect().center());
}

bool VeduvezVehicleHealth::WheelDetached(int wheel) const {
  if (wheel < 1 || wheel > WheelCount()) return false;
  // Tank wheels 1 to 7 are modules 8 to 14; other vehicles use the wheel number itself. The range
  // check below matters because the list starts with only seven slots.
  const int m = IsTank() ? wheel + 7 : wheel;
  return m < ModuleCount() && modules_[static_cast<size_t>(m)].Destroyed;
}

bool VeduvezVehicleHealth::TreadLost(int wheel) const {
  return !IsTank() && wheel >= 1 && wheel <= WheelCount() && modules_[static_cast<size_t>(wheel)].Bare;
}

bool VeduvezVehicleHealth::IsDetachedIndex(int index) const {
  // A negative index counts as detached, while the chassis index 0 never does.
  return index < 0 || index == DoorDebris || WheelDetached(index);
}

bool VeduvezVehicleHealth::IsDetached(const VeduvezPart& part) const {
  return &part == doorDebris_.Get() || IsDetachedIndex(part.VehiclePartIndex);
}

VeduvezPart* VeduvezVehicleHealth::DragPart(VeduvezPart& part) const {
  // A loose piece is dragged by itself; an attached one stands for the whole vehicle, so the
  // chassis is dragged.
  if (IsDetached(part)) return &part;
  VeduvezPart* c = Chassis();
  return c ? c : &part;
}

bool VeduvezVehicleHealth::InvalidModule(int module) const {
  // On a two-wheeled vehicle module 3 is invalid although its slot exists. DoorDebris and the tank
  // modules above 6 are rejected too.
  return module < 0 || module > 6 || (module >= 1 && module <= 3 && module > WheelCount());
}

int VeduvezVehicleHealth::ModuleOfLayer(int layer) const {
  const int n = WheelCount();
  // With two wheels, layers 3 and 4 are the door, 5 the engine and 6 the glass; 0, 7 and 8 fall
  // through to the hull, as do negative surfaces, and 9 upward is the door debris.
  if (layer >= 1 && layer <= n) return layer;
  if (layer == n + 1 || layer == n + 2) return Door;
  if (layer == n + 4) return Glass;
  if (layer == n + 3) return Engine;
  if (layer < n + 7) return Hull;
  return DoorDebris;
}

int VeduvezVehicleHealth::LayerForModule(int module) const {
  const VeduvezVehicle* v = Vehicle();
  switch (module) {
    case 1: case 2: case 3: return module;
    // Not a full inverse of ModuleOfLayer: the door yields whichever of its two layers is showing,
    // and the hull yields only the chassis, never cabin or sill.
    case Door: return v && v->DoorIsOpen() ? DoorOpenLayer() : DoorClosedLayer();
    case Glass: return GlassLayer();
    case Engine: return EngineLayer();
    case DoorDebris: return DebrisLayer();
    default: return HullLayer;
  }
}

// ---------------------------------------------------------------- door

void VeduvezVehicleHealth::RefreshDoor() {
  const int n = WheelCount();
  if (hullFragmented_ || IsTank() || released_ || LayerCount() < n + 5) return;
  VeduvezVehicle* v = Vehicle();
  if (!v) return;
  const bool open = v->DoorIsOpen();
  // Rebuilt colliders depend on the door's pixels, so opening or closing it makes them stale.
  // Before the first rebuild there is nothing to renew.
  if (structureRebuilt_ && open != wasDoorOpen_) structureDirty_ = true;
  wasDoorOpen_ = open;
  VeduvezVehicleWear* closed = Wear(DoorClosedLayer());
  VeduvezVehicleWear* opened = Wear(DoorOpenLayer());
  VeduvezVehicleWear* glass = Wear(GlassLayer());
  // One renderer draws both door states by swapping in the worn sprite of the current one.
  if (engine::SpriteRenderer* door = closed ? closed->Renderer() : nullptr) {
    door->SetEnabled(!doorRemoved_);
    if (open && opened) door->SetSprite(opened->CurrentSprite());
    else door->SetSprite(closed->CurrentSprite());
  }
  if (engine::SpriteRenderer* hidden = opened ? opened->Renderer() : nullptr) {
    hidden->SetEnabled(false);
    hidden->SetSprite(opened->CurrentSprite());
  }
  if (engine::SpriteRenderer* g = glass ? glass->Renderer() : nullptr)
    g->SetEnabled(!open && !doorRemoved_ && !GlassShattered());
}

// ---------------------------------------------------------------- callbacks

void VeduvezVehicleHealth::Queue(Pending p) { pending_.push_back(p); }

void VeduvezVehicleHealth::RunPending() {
  // While damage work is in progress the queue is left untouched, and a later step or frame picks
  // it up.
  if (pending_.empty() || InsideWork()) return;
  std::vector<Pending> work;
  // Swapping the queue out lets a handler queue more work without disturbing this loop; such work
  // waits for the next call.
  work.swap(pending_);
  for (const Pending& p : work) {
    // Once the vehicle is released or its hull broken up, the rest of this batch is dropped, not
    // put back.
    if (released_ || hullFragmented_) break;
    switch (p.What) {
      case Pending::Kind::Wheel: DetachWheel(p.Wheel, p.Direction); break;
      case Pending::Kind::Door: DetachDoor(p.Direction); break;
      case Pending::Kind::CookOff: CookOffNow(p.Point); break;
      case Pending::Kind::TotalLossOfLastWheel: LoseLastWheel(p.Point); break;
      case Pending::Kind::Detonation: Detonate(p.Point); break;
      case Pending::Kind::TankWheel: SeverTankWheel(p.Wheel, p.Direction); break;
      case Pending::Kind::TankTrack: BreakTankTrackNow(p.Point); break;
      case Pending::Kind::TankWreck: WreckTankNow(p.Point); break;
    }
  }
}

void VeduvezVehicleHealth::FixedUpdate() { RunPending(); }

void VeduvezVehicleHealth::Update() {
  // Queued severing and cook-offs come before Tick, so the timed work sees their results in the
  // same frame.
  RunPending();
  Tick(engine::Time::deltaTime());
}

void VeduvezVehicleHealth::LateUpdate() { FlushVisuals(); }

void VeduvezVehicleHealth::OnDestroy() { ReleaseResources(); }
