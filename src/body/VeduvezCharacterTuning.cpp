/*
 * Holds the default piece rows and picks the factors that scale an injury by its kind and by the
 * piece it hits. Defaults hands all callers one shared read-only record, while a separately
 * constructed record can carry other values.
 */
#include "body/VeduvezCharacterTuning.h"

#include <algorithm>

VeduvezCharacterTuning::VeduvezCharacterTuning()
    : Parts{
          {60, 70, false},  // head
          {75, 95, false},  // chest
          {80, 95, false},  // pelvis
          {70, 85, false},  // far upper arm
          {60, 85, false},  // far forearm
          {70, 85, false},  // near upper arm
          {60, 85, false},  // near forearm
          {70, 85, false},  // far thigh
          {60, 85, false},  // far shin
          {45, 60, false},  // far foot
          {70, 85, false},  // near thigh
          {60, 85, false},  // near shin
          {45, 60, false},  // near foot
          {120, 0, true},   // worn equipment and any later piece
      } {}

const std::shared_ptr<const VeduvezCharacterTuning>& VeduvezCharacterTuning::Defaults() {
  static const std::shared_ptr<const VeduvezCharacterTuning> shared = std::make_shared<VeduvezCharacterTuning>();
  return shared;
}

// Punctures and kinds without a case of their own take PunctureScale. The burn and frost factors
// are fixed here, so changing the record's fields does not move them.
float VeduvezCharacterTuning::KindMultiplier(VeduvezInjuryKind kind) const {
  switch (kind) {
    case VeduvezInjuryKind::Stab: return StabScale;
    case VeduvezInjuryKind::Cut: return CutScale;
    case VeduvezInjuryKind::Blunt: return BluntScale;
    case VeduvezInjuryKind::Blast: return BlastScale;
    case VeduvezInjuryKind::Burn: return 0.8f;
    case VeduvezInjuryKind::Frost: return 0.65f;
    default: return PunctureScale;
  }
}

// The Equipment flag is tested first, so a row marked as equipment takes EquipmentScale even at
// index 0, 1 or 2.
float VeduvezCharacterTuning::PartScale(int index) const {
  if (index >= 0 && index < static_cast<int>(Parts.size()) && Parts[index].Equipment) return EquipmentScale;
  switch (index) {
    case 0: return HeadScale;
    case 1: return ChestScale;
    case 2: return TorsoScale;
    default: return LimbScale;
  }
}

VeduvezCharacterTuning::PartRow VeduvezCharacterTuning::RowFor(int index) const {
  // Without rows the upper bound below would be -1, and std::clamp requires it not to be less than
  // the lower one.
  if (Parts.empty()) return {};
  int row = std::clamp(index, 0, static_cast<int>(Parts.size()) - 1);
  return Parts[row];
}
