/*
 * Starts a piece's health record at its tuned maxima, gives its blood ratio, and works out the
 * current rate of an open wound.
 */
#include "body/VeduvezPartHealth.h"

#include <algorithm>

// Durability's floor of 1 keeps DurabilityRatio from dividing by zero.
VeduvezPartHealth::VeduvezPartHealth(int index, const VeduvezCharacterTuning::PartRow& row)
    : maxDurability_(std::max(row.Durability, 1.0f)),
      maxBlood_(row.Blood > 0 ? row.Blood : 0.0f),
      equipment_(row.Equipment),
      index_(index) {
  Durability = maxDurability_;
  Blood = maxBlood_;
}

float VeduvezPartHealth::BloodRatio() const {
  if (maxBlood_ <= 0) return 0;
  return engine::mathf::Clamp01(Blood / maxBlood_);
}

float VeduvezOpenWound::ActiveRate(const VeduvezCharacterTuning& tuning) const {
  if (!Severe && Clot <= 0) return 0;
  if (!Stump) return Rate;
  float t = engine::mathf::Clamp01(Age / std::max(tuning.StumpSettleSeconds, 0.1f));
  // A stump can only slow: Rate 8 with settled rate 2 gives 5 halfway.
  float target = std::min(Rate, tuning.StumpSettledRate);
  return Rate + (target - Rate) * t;
}

// Two lines a piece: the hot one and the rest.
static_assert(alignof(VeduvezPartHealth) == 64 && sizeof(VeduvezPartHealth) == 128);
