/*
 * Holds the one table that ties catalog ids to the single-sprite painters and looks entries up in
 * it. Each painter type supplies its entry through Contract, called with the id it is listed
 * under. All builds the table on its first call and hands out a view of it, and For searches that
 * same view, so the pointers it returns point into the table. A new painter needs its include and
 * its row here, or For returns null for its id.
 */
#include "art/weapons/VeduvezWeaponArt.h"

#include <vector>

#include "art/weapons/VeduvezAutomaticRifleArt.h"
#include "art/weapons/VeduvezC4Art.h"
#include "art/weapons/VeduvezCakeArt.h"
#include "art/weapons/VeduvezDirectionalBombArt.h"
#include "art/weapons/VeduvezFireExtinguisherArt.h"
#include "art/weapons/VeduvezFireworkItemArt.h"
#include "art/weapons/VeduvezFlamethrowerArt.h"
#include "art/weapons/VeduvezFlashGrenadeArt.h"
#include "art/weapons/VeduvezFragmentationGrenadeArt.h"
#include "art/weapons/VeduvezFuelBarrelArt.h"
#include "art/weapons/VeduvezGatlingArt.h"
#include "art/weapons/VeduvezGrenadeLauncherArt.h"
#include "art/weapons/VeduvezGunArt.h"
#include "art/weapons/VeduvezIncendiaryBottleArt.h"
#include "art/weapons/VeduvezLandmineArt.h"
#include "art/weapons/VeduvezLaserGunArt.h"
#include "art/weapons/VeduvezNuclearBombArt.h"
#include "art/weapons/VeduvezPistolArt.h"
#include "art/weapons/VeduvezPrototypeGunArt.h"
#include "art/weapons/VeduvezRevivalSyringeArt.h"
#include "art/weapons/VeduvezRevolverArt.h"
#include "art/weapons/VeduvezRocketLauncherArt.h"
#include "art/weapons/VeduvezShortShotgunArt.h"
#include "art/weapons/VeduvezShotgunArt.h"
#include "art/weapons/VeduvezSmokeGrenadeArt.h"
#include "art/weapons/VeduvezSniperRifleArt.h"
#include "art/weapons/VeduvezStickyBombArt.h"
#include "art/weapons/VeduvezTurretArt.h"
#include "art/weapons/VeduvezWarBeaconArt.h"
#include "art/weapons/VeduvezWaterGunArt.h"

std::span<const VeduvezItemSprite> VeduvezWeaponArt::All() {
  // Built once on first use, in the catalog's row order.
  static const std::vector<VeduvezItemSprite> all = {
      VeduvezGunArt::Contract("machine_gun"),
      VeduvezC4Art::Contract("c4"),
      VeduvezRevivalSyringeArt::Contract("revival_syringe"),
      VeduvezAutomaticRifleArt::Contract("automatic_rifle"),
      VeduvezShotgunArt::Contract("shotgun"),
      VeduvezPistolArt::Contract("pistol"),
      VeduvezWarBeaconArt::Contract("war_beacon"),
      VeduvezNuclearBombArt::Contract("nuclear_bomb"),
      VeduvezRevolverArt::Contract("revolver"),
      VeduvezFlamethrowerArt::Contract("flamethrower"),
      VeduvezRocketLauncherArt::Contract("rocket_launcher"),
      VeduvezSniperRifleArt::Contract("sniper_rifle"),
      VeduvezFireExtinguisherArt::Contract("fire_extinguisher"),
      VeduvezWaterGunArt::Contract("water_gun"),
      VeduvezLaserGunArt::Contract("laser_gun"),
      VeduvezShortShotgunArt::Contract("short_shotgun"),
      VeduvezPrototypeGunArt::Contract("prototype_gun"),
      VeduvezGrenadeLauncherArt::Contract("grenade_launcher"),
      VeduvezDirectionalBombArt::Contract("directional_bomb"),
      VeduvezLandmineArt::Contract("landmine"),
      VeduvezIncendiaryBottleArt::Contract("incendiary_bottle"),
      VeduvezFireworkItemArt::Contract("firework"),
      VeduvezStickyBombArt::Contract("sticky_bomb"),
      VeduvezFuelBarrelArt::Contract("fuel_barrel"),
      VeduvezFragmentationGrenadeArt::Contract("fragmentation_grenade"),
      VeduvezFlashGrenadeArt::Contract("flash_grenade"),
      VeduvezTurretArt::Contract("turret"),
      VeduvezSmokeGrenadeArt::Contract("smoke_grenade"),
      VeduvezCakeArt::Contract("cake"),
      VeduvezGatlingArt::Contract("gatling_gun"),
  };
  // The vector is static and is not changed after it is built, so the span and pointers into it
  // stay valid until the program ends. The language makes the first build safe even when two
  // threads arrive together.
  return all;
}

const VeduvezItemSprite* VeduvezWeaponArt::For(const std::string& id) {
  // The loop variable has to be a reference: with a copy, the returned address would point to a
  // local that is gone. The search is linear and case-sensitive, and if an id were listed twice
  // the earlier row would win.
  for (const VeduvezItemSprite& art : All())
    if (id == art.Id) return &art;
  return nullptr;
}
