#pragma once
// The side behind an object or a hit. The war mode owns the meaning of a side;
// this record only carries it, so damage code can be written before a war runs.
#include <cstdint>

/// Side of a battle: the war (its instance id, 0 = none), the round and the team (0 blue, 1 red, -1 none).
struct VeduvezBattleFaction {
  uint32_t War = 0;
  int Round = 0;
  int Team = -1;

  /// Names a side at all (the default value means no side); whether its war runs is for the
  /// world's battle rules to say.
  bool HasSide() const { return War != 0 && Team >= 0; }

  bool operator==(const VeduvezBattleFaction&) const = default;
};
