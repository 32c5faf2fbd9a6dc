/*
 * Builds layered vehicles out of separate rigid pieces and connects the vehicle services to a
 * world. CreateVehicle lays out the chassis and wheels, hands the finished part list to the body,
 * and only then adds the vehicle behaviour, its cabin, its damage model and its weapons, since
 * each later stage reads what the earlier ones set. Install adds the battle and the operations
 * object to the world and fills the slots through which person code reaches gliders and seated
 * drivers. It needs the prop hooks to be in place first.
 */
#include "vehicles/VeduvezVehicles.h"

#include <cmath>
#include <memory>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezPersonHooks.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezJetSmoke.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "vehicles/VeduvezVehicle.h"
#include "props/VeduvezPropHooks.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VeduvezVehicleOperations.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using Layer = VeduvezArmoredCarArt::Layer;

namespace {

// Makes a child object with sprite, rigid body and part, but no collider: the caller adds the
// shapes, because the chassis uses boxes and a wheel a circle.
VeduvezPart* NewPiece(VeduvezBody& body, const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec2 at,
                      float mass, int order, int vehicleIndex) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, &body.Owner());
  obj->SetLocalPosition(engine::Vec3(at, 0));
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSortingOrder(order);
  auto* rb = obj->AddComponent<engine::RigidBody>();
  rb->SetUseAutoMass(false);
  // A mass that is not finite or not above zero becomes 0.01. The chassis mass is a difference, so
  // a total of 10 with four wheels of 3 would give -2 and end up here.
  rb->SetMass(std::isfinite(mass) && mass > 0 ? mass : 0.01f);
  rb->SetInterpolation(engine::Interpolation::Interpolate);
  rb->SetContinuous(true);
  auto* part = obj->AddComponent<VeduvezPart>();
  part->Owner = engine::Ref<VeduvezBody>(&body);
  part->Renderer = engine::Ref<engine::SpriteRenderer>(renderer);
  part->RigidBody = engine::Ref<engine::RigidBody>(rb);
  part->VehiclePartIndex = vehicleIndex;
  return part;
}

/// The weapon (two on the gunship) and the combat AI of an armed kind.
void Arm(VeduvezObjectWorld& world, VeduvezBody& body, VeduvezVehicle& vehicle) {
  auto* first = body.Owner().AddComponent<VeduvezVehicleWeapon>();
  first->Initialize(&vehicle, &world, false);
  // Stays null for everything but the gunship, so SetArmament then receives an empty second
  // reference.
  VeduvezVehicleWeapon* second = nullptr;
  if (vehicle.Profile().IsGunship()) {
    second = body.Owner().AddComponent<VeduvezVehicleWeapon>();
    second->Initialize(&vehicle, &world, true);
  }
  auto* combat = body.Owner().AddComponent<VeduvezVehicleCombat>();
  VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(&world);
  combat->Initialize(&vehicle, battle);
  // The vehicle gets its weapons and combat AI before the battle is joined, so a battle already
  // running finds it armed.
  vehicle.SetArmament(engine::Ref<VeduvezVehicleWeapon>(first), engine::Ref<VeduvezVehicleWeapon>(second),
                      engine::Ref<VeduvezVehicleCombat>(combat));
  // Placed while a battle runs: it joins its side at once.
  if (battle) battle->JoinIfRunning(*combat);
}

}  // namespace

// Returns false before anything is added to the body, so a refused row can still be built as
// something else.
bool VeduvezVehicles::CreateVehicle(VeduvezObjectWorld& world, VeduvezBody& body) {
  VeduvezObjectCatalog* catalog = world.Catalog();
  if (!catalog) return false;
  const VeduvezVehicleProfile& profile = VeduvezVehicleProfile::For(body.DefinitionIndex);
  // Rows of the vehicle categories that are no layered kind (the foot glider, the scooter) stay single pieces.
  const auto& rows = VeduvezObjectCatalog::Definitions();
  // The index is range-checked before it is used on the rows. Comparing the Ids then rejects a row
  // for which the lookup gave the profile of another kind.
  if (body.DefinitionIndex < 0 || body.DefinitionIndex >= static_cast<int>(rows.size()) ||
      rows[static_cast<size_t>(body.DefinitionIndex)].Id != profile.Id)
    return false;
  if (profile.RaisesRotationLimit()) world.RaiseRotationLimit(profile.WheelSpeedLimit());
  const int key = profile.SpriteArtKey();
  const float ppu = static_cast<float>(profile.PixelsPerUnit());
  const int wheels = profile.WheelCount();
  auto parts = std::make_shared<VeduvezBody::PartList>();

  // The profile's mass covers the whole vehicle, so the wheels are taken off here: 1000 with four
  // wheels of 25 leaves 900 for the chassis. Sorting order 2 against the wheels' 1 draws it over
  // them.
  VeduvezPart* chassis = NewPiece(body, "Vehicle chassis", catalog->VehicleSprite(Layer::Chassis, key), {0, 0},
                                  profile.Mass() - profile.WheelMass() * static_cast<float>(wheels), 2, 0);
  std::vector<engine::Ref<engine::Collider>> shapes;
  for (const engine::Rect& r : profile.Shapes()) {
    auto* box = chassis->OwnerPtr()->AddComponent<engine::BoxCollider>();
    // Shape rectangles are in sheet pixels; at 32 pixels per unit a 64 pixel wide box becomes 2
    // units.
    box->SetSize({r.width / ppu, r.height / ppu});
    box->SetOffset(profile.LocalPoint(r.center()));
    box->SetSharedMaterial(world.ArmorMaterial());
    shapes.emplace_back(box);
  }
  if (!shapes.empty()) chassis->Collider = shapes.front();
  chassis->Shapes = shapes;
  chassis->RigidBody->SetCenterOfMass(profile.CenterOfMass());
  parts->emplace_back(chassis);

  auto wheelSprite = catalog->VehicleSprite(Layer::Wheel, key);
  // Counts from 1 because part 0 is the chassis, while centres and object names count from 0: part
  // 1 is "Wheel axle 0" at the first centre.
  for (int i = 1; i <= wheels; ++i) {
    VeduvezPart* wheel = NewPiece(body, "Wheel axle " + std::to_string(i - 1), wheelSprite,
                                  profile.LocalPoint(profile.WheelCenters()[static_cast<size_t>(i - 1)]), profile.WheelMass(), 1, i);
    auto* circle = wheel->OwnerPtr()->AddComponent<engine::CircleCollider>();
    // Half the sprite's width keeps the collider in line with the drawn wheel; the profile's
    // radius serves only when there is no sprite.
    circle->SetRadius(wheelSprite ? wheelSprite->BoundsSize().x / 2 : profile.WheelRadius());
    circle->SetSharedMaterial(world.RubberMaterial());
    wheel->Collider = engine::Ref<engine::Collider>(circle);
    wheel->RigidBody->SetAngularDrag(0.025f);
    parts->emplace_back(wheel);
  }
  body.Configure(parts, 0);
  // The body must know its vehicle before SetUpDamage runs, because the damage set-up gives up on
  // a body without one.
  auto* vehicle = body.Owner().AddComponent<VeduvezVehicle>();
  body.SetVehicle(engine::Ref<VeduvezVehicle>(vehicle));
  vehicle->Initialize(&body, profile.HasFarWheelFaces() ? catalog->VehicleSprite(Layer::FarWheel, key) : nullptr);
  vehicle->InitializeCabin(&world);
  if (const VeduvezVehicleOperations* ops = VeduvezVehicleOperations::Of(world)) ops->SetUpDamage(body);
  if (profile.HasWeapon()) Arm(world, body, *vehicle);
  return true;
}

void VeduvezVehicles::Install(VeduvezObjectWorld& world) {
  // The battle component doubles as the mark that this world is done, so a second call changes
  // nothing.
  if (VeduvezVehicleBattle::Of(&world)) return;
  if (!VeduvezRequireInstalled(VeduvezPropHooks::Of(world) != nullptr, "The vehicles", "the props")) return;
  world.Owner().AddComponent<VeduvezVehicleBattle>()->Initialize(&world);
  world.SetVehicles(std::make_unique<VeduvezVehicleOperations>(world));
  world.PersonHooks().GliderControllingFlight = [](const VeduvezBody& person) {
    // Both sides must agree: the person refers to the glider and the glider names that person as
    // its rider.
    const VeduvezFootGlider* g = person.RidingGlider();
    return g && g->Rider() == &person && g->ControllingFlight();
  };
  world.PersonHooks().DismountGlider = [](VeduvezBody& person) {
    if (VeduvezFootGlider* g = person.RidingGlider()) g->Dismount();
  };
  // A plate fitted to or taken off a seated driver changes the vehicle's mass.
  world.PersonHooks().AdjustPassengerMass = [](VeduvezBody& person, float change, VeduvezPart& part) {
    if (VeduvezVehicle* v = person.SeatedIn()) v->AdjustPassengerMass(change, &part);
  };
  InstallControlPanelSlot(world);
}
