#pragma once
// The six ninja fighters' attacks, by catalog id, on a world's attack service.
class VeduvezObjectWorld;

namespace VeduvezNinjaAttacks {

/// Installs the special attacks (when not yet there) and registers the ninja fighters' attacks.
void Install(VeduvezObjectWorld& world);

}  // namespace VeduvezNinjaAttacks
