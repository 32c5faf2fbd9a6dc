#pragma once
// The targets a test battle of the vehicles answers, for worlds without the war mode: sides by
// an armed vehicle's AI or a person's battle origin (VeduvezVehicleBattle::Combatant), a person
// aimed at by its chest and a vehicle by its chassis, a vehicle's condition by its drive.
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "support/FakeWar.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"

namespace test_war {

/// Fills the four target answers of `answers` for the vehicles' battle `battle`.
inline void AnswerVehicleTargets(Answers& answers, const VeduvezVehicleBattle& battle) {
  const VeduvezVehicleBattle* b = &battle;
  answers.Enemy = [b](const VeduvezBody* body, const VeduvezBattleFaction& f) {
    if (!body || body->IsDestroying() || !b->Fighting(f)) return false;
    if (const VeduvezVehicle* v = body->Vehicle())
      if (const VeduvezVehicleCombat* ai = v->Combat()) return ai->Occupied() && ai->Team() != f.Team;
    if (!body->Person() || (body->SeatedIn() && body->SeatedIn()->Combat())) return false;
    int team = -1;
    bool counts = false;
    return b->Combatant(*body, team, counts) && counts && team != f.Team;
  };
  answers.AimPoint = [](const VeduvezBody& body, engine::Vec2) {
    if (body.Person() && body.Parts() && body.Parts()->size() > 1)
      if (const VeduvezPart* chest = (*body.Parts())[1].Get()) return chest->OwnerPtr()->Position().xy();
    return VeduvezWarReferee::PrimaryPoint(body);
  };
  answers.Condition = [](const VeduvezBody* body) {
    const VeduvezVehicle* v = body ? body->Vehicle() : nullptr;
    return v ? v->Damage.Condition() : 0.0f;
  };
  answers.Represents = [](const VeduvezBody* body, const VeduvezBody* target) {
    return body && target && (body == target || (body->SeatedIn() && body->SeatedIn()->OwnerBody() == target));
  };
}

}  // namespace test_war
