#include "person/VeduvezPersonHooks.h"

#include "body/VeduvezBodyServices.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezObjectDefinition.h"

const std::string& VeduvezPersonHooks::IdOf(const VeduvezBody& body) const {
  static const std::string none;
  const VeduvezObjectDefinition* row = Row ? Row(body.DefinitionIndex) : nullptr;
  return row ? row->Id : none;
}

VeduvezObjectCategory VeduvezPersonHooks::CategoryOf(const VeduvezBody& body) const {
  const VeduvezObjectDefinition* row = Row ? Row(body.DefinitionIndex) : nullptr;
  return row ? row->Category : static_cast<VeduvezObjectCategory>(0);
}

VeduvezWarReferee* VeduvezPersonHooks::War() const {
  const VeduvezBodyServices* world = World.Get();
  return world ? world->War() : nullptr;
}

const VeduvezBattleRules& VeduvezPersonHooks::Rules() const {
  const VeduvezBodyServices* world = World.Get();
  return world ? world->BattleRules() : VeduvezBattleRules::Peace();
}
