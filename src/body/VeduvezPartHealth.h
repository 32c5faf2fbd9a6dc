#pragma once
#include <vector>

#include "common/VeduvezBattleFaction.h"
#include "body/VeduvezCharacterTuning.h"
#include "body/VeduvezOpenWound.h"
#include "engine/core/Math.h"

/// The health record of one person piece: durability and blood units, times in seconds, points piece-local.
/// Every step's passes over a person's pieces (bleeding, elements, tearing, gains, standing legs,
/// contacts) read the fields of the first line only: each record starts a cache line and keeps those
/// fields there, so a pass over the pieces reads one line a piece instead of two or three.
class alignas(64) VeduvezPartHealth {
 public:
  VeduvezPartHealth(int index, const VeduvezCharacterTuning::PartRow& row);

  int Index() const { return index_; }
  float MaxDurability() const { return maxDurability_; }
  float MaxBlood() const { return maxBlood_; }
  bool Equipment() const { return equipment_; }
  const std::vector<VeduvezOpenWound>& Wounds() const { return wounds_; }
  std::vector<VeduvezOpenWound>& MutableWounds() { return wounds_; }

  /// 0 when necrotic or vanished, else durability over its maximum.
  float DurabilityRatio() const {
    if (Necrotic || Vanished) return 0;
    return engine::mathf::Clamp01(Durability / maxDurability_);
  }
  /// 0 without blood capacity, else blood over its maximum.
  float BloodRatio() const;

  // The first line: what the step's passes read.
  float Durability = 0;
  float Blood = 0;
  float Trauma = 0;
  float SprayHold = 0;
  float SprayDose = 0;
  float SprayPendingLeft = 0;
  float BurnRemaining = 0;
  float BurnClock = 0;
  float FrostRemaining = 0;

 private:
  float maxDurability_;
  float maxBlood_;

 public:
  bool Necrotic = false;
  bool Vanished = false;

 private:
  bool equipment_;
  std::vector<VeduvezOpenWound> wounds_;

 public:
  // The rest, read only where a piece is hurt, burning or spraying.
  float NecrosisSpread = 0;
  engine::Vec2 SprayLocalPoint;
  engine::Vec2 SprayLocalDirection;
  bool SprayWide = false;
  bool SprayFromEdge = false;
  engine::Vec2 BurnLocalPoint;
  VeduvezBattleFaction BurnFaction;
  bool BurnFromSpecialAttack = false;

 private:
  int index_;
};
