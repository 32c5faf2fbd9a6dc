#pragma once
// Puts the special attacks into a world: every new person whose catalog id has
// an attack gets that attack's component, linked as VeduvezBody::SpecialAttack
// and initialised with the person's layout. The fighter families (ninja,
// sorcerer, pirate) each register their own table of ids on the same service.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class VeduvezBody;
class VeduvezCharacterAttackBase;
class VeduvezCharacterLayout;
class VeduvezObjectWorld;

/// The world's table of fighters' attacks; one component on the world's object.
class VeduvezAttackService : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezAttackService"; }
  /// Adds the attack component to a new person and initialises it (owner and layout set by then).
  using Factory = std::function<VeduvezCharacterAttackBase*(VeduvezBody& person,
                                                            std::shared_ptr<const VeduvezCharacterLayout> layout)>;

  static VeduvezAttackService* Of(const VeduvezObjectWorld& world);
  /// The fighter with this catalog id gets the factory's attack; a second registration replaces the first.
  void Register(const std::string& id, Factory factory) { factories_[id] = std::move(factory); }
  bool Has(const std::string& id) const { return factories_.count(id) != 0; }
  /// The catalog ids of every fighter with an attack, sorted.
  std::vector<std::string> Ids() const;
  /// Gives the person its attack when its row has one (the world's person hook).
  void Equip(VeduvezObjectWorld& world, VeduvezBody& person) const;

 private:
  std::unordered_map<std::string, Factory> factories_;
};

namespace VeduvezAttacks {

/// Adds the service and the person hook; after the vehicle damage model. A second call does nothing.
VeduvezAttackService* Install(VeduvezObjectWorld& world);

/// Runs `add` on the person's object and links what it made as the person's special attack.
VeduvezCharacterAttackBase* Attach(VeduvezBody& person,
                                   const std::function<VeduvezCharacterAttackBase*(engine::SceneObject&)>& add);

/// The usual factory: adds T, sets its owner and world, links it and calls T::Initialize(person, layout).
template <class T>
VeduvezAttackService::Factory Make() {
  return [](VeduvezBody& person, std::shared_ptr<const VeduvezCharacterLayout> layout) -> VeduvezCharacterAttackBase* {
    return Attach(person, [&](engine::SceneObject& o) -> VeduvezCharacterAttackBase* {
      T* attack = o.AddComponent<T>();
      attack->SetOwnerBody(&person);
      attack->Initialize(person, layout);
      return attack;
    });
  };
}

}  // namespace VeduvezAttacks
