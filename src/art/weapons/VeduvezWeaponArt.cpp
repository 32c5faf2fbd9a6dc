#include "art/weapons/VeduvezWeaponArt.h"

#include <cstring>
#include <vector>

#include "art/weapons/VeduvezPistolArt.h"

std::span<const VeduvezItemSprite> VeduvezWeaponArt::All() {
  static const std::vector<VeduvezItemSprite> all = {
      VeduvezPistolArt::Contract("pistol"),
  };
  return all;
}

const VeduvezItemSprite* VeduvezWeaponArt::For(const std::string& id) {
  for (const VeduvezItemSprite& art : All())
    if (id == art.Id) return &art;
  return nullptr;
}
