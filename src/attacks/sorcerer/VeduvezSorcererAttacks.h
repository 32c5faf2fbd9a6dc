#pragma once
// The six sorcerer fighters' attacks, by catalog id, on a world's attack service.
class VeduvezObjectWorld;

namespace VeduvezSorcererAttacks {

/// Installs the special attacks (when not yet there) and registers the sorcerer fighters' attacks.
void Install(VeduvezObjectWorld& world);

}  // namespace VeduvezSorcererAttacks
