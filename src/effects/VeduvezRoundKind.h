#pragma once
// The families of rounds a ranged weapon fires.
#include <cstdint>

/// Round family. Sprayers: Flame, Water, Foam; utility (harmless, reaches allies): Water, Foam;
/// special fire (resolved at once, no flying round): Laser and the sprayers; the rest fly.
enum class VeduvezRoundKind : int32_t {
  Bullet = 0,
  Rocket = 1,
  Grenade = 2,
  Laser = 3,
  Plasma = 4,
  Flame = 5,
  Water = 6,
  Foam = 7,
  CannonShell = 8,
};

inline bool IsSprayerRound(VeduvezRoundKind k) {
  return k == VeduvezRoundKind::Flame || k == VeduvezRoundKind::Water || k == VeduvezRoundKind::Foam;
}
inline bool IsUtilityRound(VeduvezRoundKind k) { return k == VeduvezRoundKind::Water || k == VeduvezRoundKind::Foam; }
inline bool IsSpecialFireRound(VeduvezRoundKind k) { return k == VeduvezRoundKind::Laser || IsSprayerRound(k); }
