#pragma once
// The six pirate-crew fighters' attacks, by catalog id, on a world's attack service.
class VeduvezObjectWorld;

namespace VeduvezPirateAttacks {

/// Installs the special attacks (when not yet there) and registers the pirate-crew fighters' attacks.
void Install(VeduvezObjectWorld& world);

}  // namespace VeduvezPirateAttacks
