#pragma once
// What runs before the first screen, in two load-time phases.
class VeduvezObjectWorld;

namespace frontend_startup {

/// Hangs the front end's font and menu button on the map selection's hook slots.
void InstallHooks();
/// Fills the sandbox world's font slots (before its controller builds the HUD).
void InstallScreenSlots(VeduvezObjectWorld& world);

/// When the app's subsystems register: the audio settings and the consent forget their state.
void OnSubsystemRegistration();
/// Before the first screen loads: the stored audio settings reach the listener, and the kept
/// objects "Veduvez Settings" and "Veduvez Analytics" are created once.
void BeforeFirstScreen();

}  // namespace frontend_startup
