#pragma once

/// What an injury did; all zero when it was refused.
struct VeduvezInjuryOutcome {
  float Absorbed = 0;     ///< damage after kind and piece scaling
  bool Changed = false;   ///< accepted and applied
  bool Severed = false;   ///< never set by the injury path
  bool Vanished = false;  ///< the piece was destroyed by this injury
  bool Died = false;      ///< the person is dead afterwards (also when it was before)

  bool operator==(const VeduvezInjuryOutcome&) const = default;
};
