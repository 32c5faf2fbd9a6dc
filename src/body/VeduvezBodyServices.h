#pragma once
// What the vitals, their skin painters and the healing injector need of the
// world they live in: the live bodies, the catalog's damage art and layouts,
// the effects service, the battle rules and the war referee. The scene's object world
// implements it; a person built without a world gets plain art, no effects and
// the rules of peace.
#include <memory>
#include <utility>
#include <vector>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezDamageArt.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezInjuryEffects;
class VeduvezWarReferee;

/// The world as the body library sees it; catalog rows by index, pieces by person index.
class VeduvezBodyServices : public engine::Component {
 public:
  /// The live bodies, back to front.
  virtual const std::vector<engine::Ref<VeduvezBody>>& Bodies() const = 0;
  /// The layout of person row `character`, or null for any other row.
  virtual std::shared_ptr<const VeduvezCharacterLayout> PersonLayout(int character) const = 0;
  /// The cached damage art of piece `index` of person row `character`, or null.
  virtual std::shared_ptr<const VeduvezDamageArt::Piece> PieceDamageArt(int character, int index) = 0;
  /// Starts painting the damage art of person row `character` ahead of its first wounds; nothing by default.
  virtual void PaintDamageArtAhead(int /*character*/) {}
  /// The least brightness of the dead tint of a person of row `character` (0: the tuning's alone).
  virtual float DeadBrightnessFloor(int character) const = 0;
  /// The effects service that shows sprays, drops and bursts, or null. A component of the world's
  /// scene: the answer may be kept while the scene's structure stays the same.
  virtual VeduvezInjuryEffects* InjuryEffects() const = 0;

  /// Friend or foe in this world, as its war referee answers.
  VeduvezBattleRules& BattleRules() { return battleRules_; }
  const VeduvezBattleRules& BattleRules() const { return battleRules_; }
  /// The world's war referee, or none (peace).
  VeduvezWarReferee* War() const { return battleRules_.Referee(); }
  /// Links the war mode's referee; the battle rules answer through it from then on.
  void SetWar(engine::Ref<VeduvezWarReferee> war) { battleRules_.SetReferee(std::move(war)); }

 private:
  VeduvezBattleRules battleRules_;
};
