/*
 * Answers per-kind questions from one table that is built on first use: the plain getters pick a
 * row by ArtKey through K, and each row joins hand-set numbers with constants of the kind's art
 * class. Rows keep positions in sheet pixels, and LocalPoint converts them to chassis units on
 * request. Seats, window masks and glass go through a switch on ArtKey to the art classes instead,
 * and layers are painted through ArtSheet. The row order in Kinds, the order in All and the case
 * labels all have to agree on the same key.
 */
#include "vehicles/VeduvezVehicleProfile.h"

#include <algorithm>
#include <cmath>

#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/aircraft/VeduvezCombatHelicopterArt.h"
#include "art/aircraft/VeduvezGunshipArt.h"
#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/aircraft/VeduvezHoverShipArt.h"
#include "art/aircraft/VeduvezJetFighterArt.h"
#include "art/ground_vehicles/VeduvezBreadBusArt.h"
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezJeepArt.h"
#include "art/ground_vehicles/VeduvezSupercarArt.h"
#include "art/ground_vehicles/VeduvezTruckArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"
#include "world/VeduvezObjectCatalog.h"

using engine::Rect;
using engine::Vec2;

namespace {

using Car = VeduvezArmoredCarArt;
using Heli = VeduvezHelicopterArt;

// Per-kind numbers and the geometry read from the kind's art class.
struct Kind {
  // The zero defaults stand for a row that was never filled; Sheet or AircraftSheet overwrites
  // this line, and Numbers the figures below.
  int ppu = 40, width = 0, height = 0, wheelDiameter = 0, hub = 0;
  float mass = 0, wheelMass = 0, doorMass = 0, structure = 0, forward = 0, reverse = 0;
  float frequency = 0, damping = 0;
  int wearCell = 0;
  float wearScale = 1;
  int engineW = 0, engineH = 0;  // 0 x 0: the size of the art's engine bay
  Rect visible, door, openLeaf, window, engineBay;
  std::vector<Vec2> wheels;
  std::vector<Rect> shapes;
  // The last two are still sheet pixels; CenterOfMass and EnginePosition pass them through
  // LocalPoint, so do not store chassis units here.
  Vec2 farWheelOffset, centreOfMassPixel, enginePixel;
};

// N is deduced from the art class's array, so kinds with different wheel counts share the same
// Kind layout.
template <size_t N>
std::vector<Vec2> Points(const std::array<Vec2, N>& a) { return {a.begin(), a.end()}; }



// The geometry every layered art class publishes under the same names.
template <class A>
void Geometry(Kind& k) {
  // The names are resolved at compile time, so an art class lacking one of them cannot use this
  // template; the heavy tank, which takes its door from HatchRect, is filled by hand for that
  // reason.
  k.visible = A::VisibleRect;
  k.door = A::DoorRect;
  k.openLeaf = A::OpenLeafRect;
  k.window = A::DriverWindow;
  k.wheels = Points(A::WheelCenters);
  k.shapes = A::Shapes();
}

// An aircraft's sheet and geometry, read from its art class.
template <class A>
Kind AircraftSheet() {
  // Starts from a fresh Kind and returns it whole. Assigning the result replaces everything in the
  // row, so Numbers has to run after it, or the masses and speeds would fall back to zero.
  Kind k;
  k.ppu = A::PixelsPerUnit;
  k.width = A::Width;
  k.height = A::Height;
  k.wheelDiameter = A::WheelDiameter;
  k.hub = A::HubRadius;
  Geometry<A>(k);
  k.engineBay = A::EngineBayRect;
  k.farWheelOffset = A::FarWheelOffset;
  k.centreOfMassPixel = A::CenterOfMass;
  // The engine sits at the middle of the bay, even where Numbers later gives the engine a size
  // that differs from the bay's.
  k.enginePixel = A::EngineBayRect.center();
  return k;
}

void Sheet(Kind& k, int ppu, int width, int height, int wheelDiameter, int hub) {
  k.ppu = ppu;
  k.width = width;
  k.height = height;
  k.wheelDiameter = wheelDiameter;
  k.hub = hub;
}

// Purely positional: neighbouring floats can be swapped without a compile error, so check the
// order mass, wheel, door, structure, forward, reverse, frequency, damping when editing a call. An
// engine size of 0, 0 hands the size over to engineBay.
void Numbers(Kind& k, float mass, float wheelMass, float door, float structure, float forward, float reverse,
             float frequency, float damping, int wearCell, float wearScale, int engineW, int engineH) {
  k.mass = mass;
  k.wheelMass = wheelMass;
  k.doorMass = door;
  k.structure = structure;
  k.forward = forward;
  k.reverse = reverse;
  k.frequency = frequency;
  k.damping = damping;
  k.wearCell = wearCell;
  k.wearScale = wearScale;
  k.engineW = engineW;
  k.engineH = engineH;
}

// A function-local static: the lambda runs once, on the first call, and the rows never change
// afterwards. That lets getters return references into them.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = [] {
    // Sized up front so that the rows can be filled by index; the position in this vector is the
    // ArtKey.
    std::vector<Kind> v(12);
    {  // 0 armoured car
      Kind& k = v[0];
      Sheet(k, Car::PixelsPerUnit, Car::Width, Car::Height, Car::WheelDiameter, Car::HubRadius);
      Numbers(k, 120, 4, 6, 1, 42, 16, 4.2f, 0.55f, 24, 1, 128, 48);
      Geometry<Car>(k);
      k.farWheelOffset = Car::FarWheelOffset;
      k.centreOfMassPixel = Car::DesignPoint(114, 42);
      k.enginePixel = Car::DesignPoint(45, 58);
    }
    {  // 1 jeep
      using A = VeduvezJeepArt;
      Kind& k = v[1];
      Sheet(k, 40, A::Width, A::Height, A::WheelDiameter, A::HubRadius);
      Numbers(k, 64, 4, 3, 0.6f, 42, 16, 3.6f, 0.55f, 24, 1, 128, 48);
      Geometry<A>(k);
      // The jeep borrows the armoured car's far wheel offset and its DesignPoint mapping, so a
      // change to either in the car's art class also moves the jeep's far wheels, centre of mass
      // and engine.
      k.farWheelOffset = Car::FarWheelOffset;
      k.centreOfMassPixel = Car::DesignPoint(94, 42);
      k.enginePixel = Car::DesignPoint(151, 56);
    }
    {  // 2 supercar
      using A = VeduvezSupercarArt;
      Kind& k = v[2];
      Sheet(k, A::PixelsPerUnit, A::Width, A::Height, A::WheelDiameter, A::HubRadius);
      // This row sets no engineBay, so the explicit 80 x 16 is needed; with zeros here EngineWidth
      // and EngineHeight would both answer 0.
      Numbers(k, 44, 1.8f, 2, 0.42f, 42, 16, 5.8f, 0.8f, 8, 0.5f, 80, 16);
      Geometry<A>(k);
      k.farWheelOffset = {3, 2};
      k.centreOfMassPixel = {224, 42};
      k.enginePixel = {103, 83};
    }
    {  // 3 white supercar
      using A = VeduvezWhiteSupercarArt;
      Kind& k = v[3];
      Sheet(k, A::PixelsPerUnit, A::Width, A::Height, A::WheelDiameter, A::HubRadius);
      // The closing zeros make the engine take its size from the engineBay assigned below.
      Numbers(k, 44, 1.8f, 2, 0.42f, 42, 16, 5.8f, 0.8f, 8, 0.5f, 0, 0);
      Geometry<A>(k);
      k.engineBay = A::EngineBayRect;
      k.farWheelOffset = A::FarWheelOffset;
      k.centreOfMassPixel = {224, 36};
      k.enginePixel = A::EngineBayRect.center();
    }
    {  // 4 helicopter
      Kind& k = v[4];
      k = AircraftSheet<Heli>();
      Numbers(k, 70, 3, 4, 0.7f, 42, 16, 4, 0.55f, 24, 1, 64, 80);
    }
    {  // 5 bread bus
      using A = VeduvezBreadBusArt;
      Kind& k = v[5];
      Sheet(k, A::PixelsPerUnit, A::Width, A::Height, A::WheelDiameter, A::HubRadius);
      Numbers(k, 76, 3, 4, 0.65f, 42, 16, 4.6f, 0.85f, 12, 1, 0, 0);
      Geometry<A>(k);
      k.engineBay = A::EngineBayRect;
      k.farWheelOffset = A::FarWheelOffset;
      k.centreOfMassPixel = A::CenterOfMass;
      k.enginePixel = A::EngineBayRect.center();
    }
    {  // 6 truck
      using A = VeduvezTruckArt;
      Kind& k = v[6];
      Sheet(k, A::PixelsPerUnit, A::Width, A::Height, A::WheelDiameter, A::HubRadius);
      Numbers(k, 80, 3.5f, 4, 0.8f, 42, 16, 4, 0.85f, 24, 1, 0, 0);
      Geometry<A>(k);
      k.engineBay = A::EngineBayRect;
      k.farWheelOffset = A::FarWheelOffset;
      k.centreOfMassPixel = A::CenterOfMass;
      k.enginePixel = A::EngineBayRect.center();
    }
    {  // 7 heavy tank
      using A = VeduvezHeavyTankArt;
      Kind& k = v[7];
      Sheet(k, A::PixelsPerUnit, A::Width, A::Height, A::WheelDiameter, A::HubRadius);
      Numbers(k, 180, 6, 6, 1, 22, 9, 7, 1, 24, 1.5f, 128, 48);
      k.visible = A::VisibleRect;
      // The hatch serves as both closed door and open leaf. With equal rectangles MapDoorPixel
      // returns a point inside the hatch unchanged, up to rounding.
      k.door = A::HatchRect;
      k.openLeaf = A::HatchRect;
      k.window = Car::DriverWindow;
      k.wheels = Points(A::WheelCenters);
      k.shapes = A::Shapes();
      k.farWheelOffset = {0, 0};
      k.centreOfMassPixel = A::CenterOfMass;
      k.enginePixel = Car::DesignPoint(45, 58);
    }
    v[8] = AircraftSheet<VeduvezCombatHelicopterArt>();
    Numbers(v[8], 82, 3.5f, 4.5f, 0.8f, 42, 16, 4, 0.55f, 24, 1, 64, 80);
    v[9] = AircraftSheet<VeduvezGunshipArt>();
    Numbers(v[9], 160, 5, 7, 1.4f, 22, 12, 4, 0.55f, 24, 1, 192, 96);
    v[10] = AircraftSheet<VeduvezHoverShipArt>();
    Numbers(v[10], 94, 2.5f, 4, 0.95f, 30, 16, 4, 0.55f, 24, 1, 144, 144);
    v[11] = AircraftSheet<VeduvezJetFighterArt>();
    Numbers(v[11], 90, 2.8f, 3.5f, 0.85f, 36, 14, 4, 0.55f, 24, 1, 176, 80);
    return v;
  }();
  return kinds;
}

// Clamping keeps the lookup inside the table: key -1 reads row 0 and key 15 reads row 11.
const Kind& K(int artKey) { return Kinds()[static_cast<size_t>(std::clamp(artKey, 0, 11))]; }

// Ground art is asked first and aircraft art only when that has no sheet. The result can still be
// null, so callers test it.
const VeduvezVehicleArtSheet* ArtSheet(int artKey) {
  const VeduvezVehicleArtSheet* ground = VeduvezGroundVehicleArt::ForArtKey(artKey);
  return ground ? ground : VeduvezAircraftArt::ForArtKey(artKey);
}

}  // namespace

const std::vector<const VeduvezVehicleProfile*>& VeduvezVehicleProfile::All() {
  // Each entry's position must equal its key, since the named accessors and ForId index by
  // position. The vector is const and static, so the pointers taken below stay valid.
  static const std::vector<VeduvezVehicleProfile> profiles = {
      {0, "armored_car"},       {1, "jeep"},       {2, "supercar"},
      {3, "white_supercar"},    {4, "helicopter"}, {5, "bread_bus"},
      {6, "truck"},             {7, "heavy_tank"}, {8, "combat_helicopter_vehicle"},
      {9, "gunship_vehicle"},   {10, "hover_ship_vehicle"}, {11, "jet_fighter_vehicle"}};
  static const std::vector<const VeduvezVehicleProfile*> all = [] {
    std::vector<const VeduvezVehicleProfile*> v;
    for (const auto& p : profiles) v.push_back(&p);
    return v;
  }();
  return all;
}

const VeduvezVehicleProfile& VeduvezVehicleProfile::Armored() { return *All()[0]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::Jeep() { return *All()[1]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::Supercar() { return *All()[2]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::WhiteSupercar() { return *All()[3]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::Helicopter() { return *All()[4]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::BreadBus() { return *All()[5]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::Truck() { return *All()[6]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::HeavyTank() { return *All()[7]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::CombatHelicopter() { return *All()[8]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::Gunship() { return *All()[9]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::HoverShip() { return *All()[10]; }
const VeduvezVehicleProfile& VeduvezVehicleProfile::JetFighter() { return *All()[11]; }

// Key 0 is left out of the search because Armored is the answer when nothing matches.
const VeduvezVehicleProfile& VeduvezVehicleProfile::ForId(const std::string& id) {
  for (int key : {11, 10, 9, 7, 8, 6, 5, 4, 3, 2, 1})
    if (All()[static_cast<size_t>(key)]->Id == id) return *All()[static_cast<size_t>(key)];
  return Armored();
}

const VeduvezVehicleProfile& VeduvezVehicleProfile::For(int definition) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  // The index is checked before the cast to size_t, where a negative value would turn into a huge
  // one.
  if (definition < 0 || definition >= static_cast<int>(rows.size())) return Armored();
  return ForId(rows[static_cast<size_t>(definition)].Id);
}

int VeduvezVehicleProfile::PixelsPerUnit() const { return K(ArtKey).ppu; }
int VeduvezVehicleProfile::Width() const { return K(ArtKey).width; }
int VeduvezVehicleProfile::Height() const { return K(ArtKey).height; }
int VeduvezVehicleProfile::WheelDiameter() const { return K(ArtKey).wheelDiameter; }
int VeduvezVehicleProfile::HubRadius() const { return K(ArtKey).hub; }
// A kind without a sheet is painted as the helicopter, while the geometry getters keep reading its
// own row.
int VeduvezVehicleProfile::SpriteArtKey() const { return ArtSheet(ArtKey) ? ArtKey : Helicopter().ArtKey; }

float VeduvezVehicleProfile::Mass() const { return K(ArtKey).mass; }
float VeduvezVehicleProfile::WheelMass() const { return K(ArtKey).wheelMass; }
float VeduvezVehicleProfile::DoorMass() const { return K(ArtKey).doorMass; }
float VeduvezVehicleProfile::StructureShare() const { return K(ArtKey).structure; }
float VeduvezVehicleProfile::ForwardSpeed() const { return K(ArtKey).forward; }
float VeduvezVehicleProfile::ReverseSpeed() const { return K(ArtKey).reverse; }

// Scales the supercar's 390 by mass, wheel radius and inverse wheel count, so that torque times
// wheels over radius, per unit of Mass, matches the supercar. For the truck the mass step gives
// 390 * 80 / 44, about 709, before the other two factors. Changing the supercar's mass or wheels
// therefore shifts every kind that reaches this formula.
float VeduvezVehicleProfile::WheelTorque() const {
  if (IsHeavyTank()) return 650;
  if (UsesSportsChassis()) return 390;
  const VeduvezVehicleProfile& s = Supercar();
  float t = 390.0f * (Mass() / s.Mass());
  t *= WheelRadius() / s.WheelRadius();
  // The max avoids dividing by zero for a kind with no wheels.
  t *= static_cast<float>(s.WheelCount()) / static_cast<float>(std::max(1, WheelCount()));
  return t;
}

float VeduvezVehicleProfile::WheelSpeedLimit() const {
  if (IsHeavyTank()) return 900;
  if (UsesSportsChassis()) return 1900;
  // Keeps the rim speed equal to the supercar's: a wheel of twice the radius may turn only half as
  // fast, at 950.
  return 1900.0f * Supercar().WheelRadius() / WheelRadius();
}

float VeduvezVehicleProfile::SuspensionFrequency() const { return K(ArtKey).frequency; }
float VeduvezVehicleProfile::SuspensionDamping() const { return K(ArtKey).damping; }
int VeduvezVehicleProfile::WearCell() const { return K(ArtKey).wearCell; }
float VeduvezVehicleProfile::WearPixelScale() const { return K(ArtKey).wearScale; }
int VeduvezVehicleProfile::EngineWidth() const {
  const Kind& k = K(ArtKey);
  // An explicit size wins, as with the supercar's 80; otherwise the bay width is used with its
  // fraction cut off.
  return k.engineW > 0 ? k.engineW : static_cast<int>(k.engineBay.width);
}
int VeduvezVehicleProfile::EngineHeight() const {
  const Kind& k = K(ArtKey);
  return k.engineH > 0 ? k.engineH : static_cast<int>(k.engineBay.height);
}

Rect VeduvezVehicleProfile::VisibleRect() const { return K(ArtKey).visible; }
// Refers into the static table, so the reference may be kept; the rectangle getters return copies.
const std::vector<Vec2>& VeduvezVehicleProfile::WheelCenters() const { return K(ArtKey).wheels; }
const std::vector<Rect>& VeduvezVehicleProfile::Shapes() const { return K(ArtKey).shapes; }
Rect VeduvezVehicleProfile::DoorRect() const { return K(ArtKey).door; }
Rect VeduvezVehicleProfile::OpenLeafRect() const { return K(ArtKey).openLeaf; }
Rect VeduvezVehicleProfile::DriverWindow() const { return K(ArtKey).window; }
Vec2 VeduvezVehicleProfile::FarWheelOffset() const { return K(ArtKey).farWheelOffset; }
Vec2 VeduvezVehicleProfile::CenterOfMass() const { return LocalPoint(K(ArtKey).centreOfMassPixel); }
Vec2 VeduvezVehicleProfile::EnginePosition() const { return LocalPoint(K(ArtKey).enginePixel); }

// Subtracts the centre of VisibleRect, then divides by the scale. With a rectangle starting at x
// 10, 200 wide and 40 pixels per unit, the centre is 110 and pixel 150 becomes 1.0.
Vec2 VeduvezVehicleProfile::LocalPoint(Vec2 pixel) const {
  const Rect v = VisibleRect();
  const float ppu = static_cast<float>(PixelsPerUnit());
  return {(pixel.x - (v.x + v.width * 0.5f)) / ppu, (pixel.y - (v.y + v.height * 0.5f)) / ppu};
}

// Cases that return get a finished point from their art class. The others only choose a cushion
// pixel and go on to the shared step below, which lifts the pelvis centre above it.
Vec2 VeduvezVehicleProfile::SeatPoint(const VeduvezCharacterLayout& layout) const {
  Vec2 cushion;
  switch (ArtKey) {
    case 0: return Car::SeatPoint(layout);
    case 1: cushion = Car::DesignPoint(96, 51.75f); break;
    case 2: cushion = VeduvezSupercarArt::SeatCushion; break;
    case 3: cushion = VeduvezWhiteSupercarArt::SeatCushion; break;
    case 5: cushion = VeduvezBreadBusArt::SeatCushion; break;
    case 6: cushion = VeduvezTruckArt::SeatCushion; break;
    case 7: cushion = VeduvezHeavyTankArt::SeatCushion; break;
    case 8: return VeduvezCombatHelicopterArt::SeatPoint(layout);
    case 9: return VeduvezGunshipArt::SeatPoint(layout);
    case 10: return VeduvezHoverShipArt::SeatPoint(layout);
    case 11: return VeduvezJetFighterArt::SeatPoint(layout);
    default: return Heli::SeatPoint(layout);
  }
  // Piece 2 supplies the pelvis height; a layout with fewer pieces gives 0 and seats the driver
  // right at the cushion point.
  const float pelvis = layout.Pieces.size() > 2 ? static_cast<float>(layout.Pieces[2].Rect.height) : 0.0f;
  const float ppu = layout.PixelsPerUnit > 0 ? static_cast<float>(layout.PixelsPerUnit) : 1.0f;
  // Half the pelvis height in units is added: 16 pixels at 40 per unit raise the seat by 0.2. The
  // scale is the character's, not the vehicle's.
  return LocalPoint(cushion) + Vec2(0, pelvis / (ppu * 2));
}

// Kinds 0 and 7 count the whole window rectangle as glass; the rest ask their art class pixel by
// pixel.
bool VeduvezVehicleProfile::IsDriverWindowPixel(Vec2 p) const {
  switch (ArtKey) {
    case 0:
    case 7: return DriverWindow().Contains(p);
    case 1: return VeduvezJeepArt::IsDriverWindowPixel(p.x, p.y);
    case 2: return VeduvezSupercarArt::IsDriverWindowPixel(p.x, p.y);
    case 3: return VeduvezWhiteSupercarArt::IsDriverWindowPixel(p.x, p.y);
    case 5: return VeduvezBreadBusArt::IsDriverWindowPixel(p.x, p.y);
    case 6: return VeduvezTruckArt::IsDriverWindowPixel(p.x, p.y);
    case 8: return VeduvezCombatHelicopterArt::IsDriverWindowPixel(p);
    case 9: return VeduvezGunshipArt::IsDriverWindowPixel(p);
    case 10: return VeduvezHoverShipArt::IsDriverWindowPixel(p);
    case 11: return VeduvezJetFighterArt::IsDriverWindowPixel(p);
    default: return Heli::IsDriverWindowPixel(p);
  }
}

std::vector<Pixel> VeduvezVehicleProfile::PaintLayer(VeduvezArmoredCarArt::Layer layer) const {
  const VeduvezVehicleArtSheet* sheet = ArtSheet(SpriteArtKey());
  // Yields an empty vector when there is no sheet or its painter is unset, so check the size
  // before indexing.
  return sheet && sheet->PaintLayer ? sheet->PaintLayer(layer) : std::vector<Pixel>{};
}

Rect VeduvezVehicleProfile::LayerRect(VeduvezArmoredCarArt::Layer layer) const {
  // The white supercar's open door has its own sprite rectangle; every other layer shares
  // VisibleRect.
  if (IsWhiteSupercar() && layer == VeduvezArmoredCarArt::DoorOpen) return VeduvezWhiteSupercarArt::OpenSpriteRect;
  return VisibleRect();
}

// Carries a point over by its relative place in the rectangle: with a source at x 100, 40 wide,
// and a target at x 20, 10 wide, pixel 130 lies at 0.75 and lands on 27.5. Points outside are
// clamped to the edge, so mapping there and back does not restore them. The white supercar uses
// its art class's own mapping.
Vec2 VeduvezVehicleProfile::MapDoorPixel(Vec2 pixel, bool fromOpen) const {
  if (IsWhiteSupercar())
    return fromOpen ? VeduvezWhiteSupercarArt::ClosedDoorPoint(pixel) : VeduvezWhiteSupercarArt::OpenDoorPoint(pixel);
  const Rect src = fromOpen ? OpenLeafRect() : DoorRect();
  const Rect dst = fromOpen ? DoorRect() : OpenLeafRect();
  // A source without width maps to the target's lower edge instead of dividing by zero.
  const float u = src.width > 0 ? std::clamp((pixel.x - src.x) / src.width, 0.0f, 1.0f) : 0.0f;
  const float v = src.height > 0 ? std::clamp((pixel.y - src.y) / src.height, 0.0f, 1.0f) : 0.0f;
  return {dst.x + dst.width * u, dst.y + dst.height * v};
}

std::vector<Pixel> VeduvezVehicleProfile::PaintGlass() const {
  switch (ArtKey) {
    case 2: return VeduvezSupercarArt::PaintGlass();
    case 3: return VeduvezWhiteSupercarArt::PaintGlass();
    case 5: return VeduvezBreadBusArt::PaintGlass();
    case 6: return VeduvezTruckArt::PaintGlass();
    case 4: return Heli::PaintGlass();
    case 8: return VeduvezCombatHelicopterArt::PaintGlass();
    case 9: return VeduvezGunshipArt::PaintGlass();
    case 10: return VeduvezHoverShipArt::PaintGlass();
    case 11: return VeduvezJetFighterArt::PaintGlass();
    // Kinds 0, 1 and 7 end up here and get the uniform tint below, cut to shape by
    // IsDriverWindowPixel.
    default: break;
  }
  const Rect w = DriverWindow();
  const int width = static_cast<int>(w.width), height = static_cast<int>(w.height);
  // Negative sizes are raised to 0 before the cast, giving an empty result. Pixels outside the
  // window keep the default Pixel value.
  std::vector<Pixel> pixels(static_cast<size_t>(std::max(0, width) * std::max(0, height)));
  // The half added to each coordinate tests pixel centres, which keeps samples off the rectangle's
  // edges. Row i counts up from w.y, so the output starts with the bottom row.
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j)
      if (IsDriverWindowPixel({w.x + static_cast<float>(j) + 0.5f, w.y + static_cast<float>(i) + 0.5f}))
        pixels[static_cast<size_t>(i * width + j)] = Pixel(104, 176, 191, 40);
  return pixels;
}
