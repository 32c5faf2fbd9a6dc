#pragma once
// Puts the war mode into a world: the referee on the world's object (linked as
// the world's War, so the battle rules answer through it), a combatant for
// every person, the war beacon's behaviour on every beacon, and the planner's
// surface refresh whenever props, wrecks or removals change the terrain.
class VeduvezObjectWorld;

namespace VeduvezWarMode {

/// Call once per world, after the vehicle damage is installed; a second call does nothing.
void Install(VeduvezObjectWorld& world);

}  // namespace VeduvezWarMode
