#include "body/VeduvezBattleRules.h"

#include <utility>

bool VeduvezBattleFaction::Fighting() const { return VeduvezBattleRules::Fighting(*this); }

VeduvezBattleRules::Hooks& VeduvezBattleRules::Installed() {
  static Hooks hooks;
  return hooks;
}

void VeduvezBattleRules::Install(Hooks hooks) { Installed() = std::move(hooks); }

bool VeduvezBattleRules::Fighting(const VeduvezBattleFaction& faction) {
  if (!faction.HasSide()) return false;
  auto& h = Installed();
  return h.Fighting ? h.Fighting(faction) : false;
}

bool VeduvezBattleRules::Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) {
  if (!faction.HasSide() || !body) return false;
  auto& h = Installed();
  return h.Friendly ? h.Friendly(faction, body) : false;
}

float VeduvezBattleRules::SpecialAttackDamage(float amount, const VeduvezBattleFaction& faction) {
  return Fighting(faction) ? amount * 8.0f : amount;
}

bool VeduvezBattleRules::IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) {
  if (!source || !receiver) return false;
  auto& h = Installed();
  return h.IgnoreContact ? h.IgnoreContact(source, receiver) : false;
}
