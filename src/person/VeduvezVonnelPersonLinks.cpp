// The controller's reads of the entity record and its neighbours. Every link
// that is absent is neutral: full posture gain, standing legs, nothing
// controlling an arm, nobody blinded.
#include "person/VeduvezVonnelPerson.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

bool VeduvezVonnelPerson::BattleAssisted() const { return false; }

VeduvezCharacterVitals* VeduvezVonnelPerson::Vitals() const { return nullptr; }

bool VeduvezVonnelPerson::PartLinked(int index) const { return BodyAt(index) != nullptr; }

float VeduvezVonnelPerson::PostureGain(int index) const { return 1.0f; }

bool VeduvezVonnelPerson::HasStandingLegs() const { return true; }

bool VeduvezVonnelPerson::Blinded() const { return false; }

bool VeduvezVonnelPerson::InVehicle() const { return false; }

bool VeduvezVonnelPerson::ArmControlled(int index) const { return false; }

float VeduvezVonnelPerson::ActionSpeed() const { return 1.0f; }

void VeduvezVonnelPerson::MirrorLinks() {}
