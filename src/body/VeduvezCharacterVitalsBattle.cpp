// What the person controller, the vehicles and the war mode ask the vitals,
// and the grace windows they may open.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCharacterVitalsLinked.h"

namespace mf = engine::mathf;

float VeduvezCharacterVitals::PostureGain(int index) const {
  if (isDead_ || index < 0 || index >= PartCount()) return 0;
  const VeduvezPartHealth& p = parts_[index];
  int assisted = -1;
  return GainOf(p, !p.Vanished && !p.Necrotic && LinkedNow()[static_cast<size_t>(index)] == 1, assisted);
}

bool VeduvezCharacterVitals::PostureGainAtMost(int index, float ceiling) const {
  if (isDead_ || index < 0 || index >= PartCount()) return 0.0f <= ceiling;
  const VeduvezPartHealth& p = parts_[index];
  int unassisted = 0;
  const float g = GainOf(p, !p.Vanished && !p.Necrotic && LinkedNow()[static_cast<size_t>(index)] == 1, unassisted);
  // The combatant is asked only when its floor would put the gain on the other side of the ceiling.
  if (!BattleFloorApplies(g) || (g <= ceiling) == (kBattlePostureFloor <= ceiling)) return g <= ceiling;
  return (BattleAssisted() ? kBattlePostureFloor : g) <= ceiling;
}

bool VeduvezCharacterVitals::PostureGainsAbove(std::span<const int> indices, float ceiling) const {
  // PostureGainAtMost's own tests, part by part in the order given.
  if (isDead_) return indices.empty() || !(0.0f <= ceiling);
  const std::vector<uint8_t>& linked = LinkedNow();
  // GainOf's share of the core is every part's: worked out once (asking the combatant below changes
  // nothing of the vitals).
  const float coreShare = mf::Clamp01(core_ / tuning_->CoreCapacity);
  const int count = PartCount();
  for (const int index : indices) {
    if (index < 0 || index >= count) {
      if (0.0f <= ceiling) return false;
      continue;
    }
    const VeduvezPartHealth& p = parts_[index];
    // GainOf with the combatant not asked: the share of a living, linked part.
    const bool live = !p.Vanished && !p.Necrotic && linked[static_cast<size_t>(index)] == 1;
    const float g = live ? p.DurabilityRatio() * coreShare : 0.0f;
    if (!BattleFloorApplies(g) || (g <= ceiling) == (kBattlePostureFloor <= ceiling)) {
      if (g <= ceiling) return false;
      continue;
    }
    if ((BattleAssisted() ? kBattlePostureFloor : g) <= ceiling) return false;
  }
  return true;
}

void VeduvezCharacterVitals::PostureGains(std::vector<float>& gains, uint32_t unused) const {
  const size_t count = parts_.size();
  gains.assign(count, 0.0f);
  if (isDead_) return;
  const std::vector<uint8_t>& linked = LinkedNow();
  const size_t known = std::min(count, linked.size());
  // GainOf's share of the core, worked out once: writing the gains changes nothing it reads.
  const float coreShare = mf::Clamp01(core_ / tuning_->CoreCapacity);
  float* out = gains.data();
  int assisted = -1;  // the combatant is asked once, by the first part that needs it
  for (size_t i = 0; i < known; ++i) {
    if (i < 32 && ((unused >> i) & 1u) != 0) continue;
    const VeduvezPartHealth& p = parts_[i];
    if (p.Vanished || p.Necrotic || linked[i] != 1) continue;
    float g = p.DurabilityRatio() * coreShare;
    if (BattleFloorApplies(g)) {
      if (assisted < 0) assisted = BattleAssisted() ? 1 : 0;
      if (assisted == 1) g = kBattlePostureFloor;
    }
    out[i] = g;
  }
}

float VeduvezCharacterVitals::GainOf(const VeduvezPartHealth& p, bool linked, int& assisted) const {
  if (p.Vanished || p.Necrotic || !linked) return 0;
  float g = p.DurabilityRatio() * mf::Clamp01(core_ / tuning_->CoreCapacity);
  // The combatant is asked last: a whole person's gain is past the floor already.
  if (BattleFloorApplies(g)) {
    if (assisted < 0) assisted = BattleAssisted() ? 1 : 0;
    if (assisted == 1) g = kBattlePostureFloor;
  }
  return g;
}

bool VeduvezCharacterVitals::BattleFloorApplies(float gain) const {
  return gain > 0.03f && gain < kBattlePostureFloor && !isUnconscious_;
}

bool VeduvezCharacterVitals::HasStandingLegs() const {
  if (PartCount() < 3) return false;
  // The links are read once for the whole walk down the legs.
  const std::vector<uint8_t>& links = LinkedNow();
  if (standingKnown_) return standing_;
  standing_ = StandsNow(links);
  standingKnown_ = true;
  return standing_;
}

bool VeduvezCharacterVitals::StandsNow(const std::vector<uint8_t>& links) const {
  auto linked = [&](int i) { return i >= 0 && static_cast<size_t>(i) < links.size() && links[static_cast<size_t>(i)] == 1; };
  if (!linked(2) || parts_[2].Necrotic) return false;
  // Each leg down its first children, as laid out with them: a walk that reaches no foot within its
  // bound never stands, and one stands when every piece on it holds.
  for (const LegWalk& walk : legWalks_) {
    if (!walk.foot) continue;
    bool stands = true;
    for (int k = walk.begin; k < walk.end; ++k) {
      const int current = legSteps_[static_cast<size_t>(k)];
      const VeduvezPartHealth& p = parts_[current];
      if (p.Vanished || !(p.DurabilityRatio() > 0.25f) || !linked(current)) {
        stands = false;
        break;
      }
    }
    if (stands) return true;
  }
  return false;
}

bool VeduvezCharacterVitals::HasIntactSeatArea() const {
  return PartCount() >= 3 && !parts_[2].Vanished && IsLinkedToBody(2);
}

float VeduvezCharacterVitals::BattleHealthRatio() const {
  if (isDead_ || !tuning_ || parts_.empty() || links_.empty()) return 0;
  float allDurability = 0, allBlood = 0, durabilityLeft = 0, bloodLeft = 0;
  for (int i = 0; i < PartCount(); ++i) {
    const VeduvezPartHealth& p = parts_[i];
    if (p.Equipment()) continue;
    allDurability += p.MaxDurability();
    allBlood += p.MaxBlood();
    if (!p.Vanished && IsLinkedToBody(i)) {
      durabilityLeft += p.MaxDurability() * p.DurabilityRatio();
      bloodLeft += p.MaxBlood() * p.BloodRatio();
    }
  }
  if (allDurability <= 0) return 0;
  float core = mf::Clamp01(core_ / std::max(tuning_->CoreCapacity, 0.001f));
  float blood = allBlood <= 0 ? 1.0f : mf::Clamp01(bloodLeft / allBlood);
  float tissue = mf::Clamp01(durabilityLeft / allDurability);
  float r = tissue * core * blood;
  if (!std::isfinite(r) || r < 0) return 0;
  return std::min(r, 1.0f);
}

float VeduvezCharacterVitals::BattleBloodFloor() const {
  return std::max(1.2f * tuning_->ExsanguinationShare, 0.65f * tuning_->DownBloodShare);
}

bool VeduvezCharacterVitals::CanBattleRecover() const {
  if (isDead_ || parts_.empty()) return false;
  if (!(core_ > 0.06f * tuning_->CoreCapacity) || !(oxygen_ > 0)) return false;
  if (!(BloodShare() > BattleBloodFloor())) return false;
  if (rootIndex_ < 0 || parts_[rootIndex_].Necrotic || parts_[rootIndex_].Vanished) return false;
  return !parts_[0].Vanished && IsLinkedToBody(0);
}

bool VeduvezCharacterVitals::TryBattleWake() {
  if (!BattleAssisted() || !CanBattleRecover()) return false;
  isUnconscious_ = false;
  downRecovery_ = 0;
  NotifyControllerUnconscious(false);
  return true;
}

bool VeduvezCharacterVitals::SeverelyInjuredForBattleCleanup() const {
  if (isDead_) return true;
  if (parts_.empty() || !tuning_) return false;
  const VeduvezCharacterTuning& t = *tuning_;
  if (core_ <= 0.4f * t.CoreCapacity || BloodShare() <= 0.45f) return true;
  float all = 0, left = 0;
  int weak = 0, lost = 0;
  for (int i = 0; i < PartCount(); ++i) {
    const VeduvezPartHealth& p = parts_[i];
    if (p.Equipment()) continue;
    all += p.MaxDurability();
    if (p.Vanished || !IsLinkedToBody(i)) {
      ++lost;
      continue;
    }
    float r = p.DurabilityRatio();
    if (r <= 0.35f) ++weak;
    left += r * p.MaxDurability();
    if (r <= 0.4f && (i == 0 || i == rootIndex_)) return true;
  }
  return weak > 2 || lost >= 2 || (all > 0 && left / all <= 0.55f);
}

void VeduvezCharacterVitals::RetireBattleRemains(std::vector<VeduvezPart*>& list) {
  list.clear();
  std::vector<int> indices;
  for (int i = 0; i < PartCount(); ++i)
    if (!parts_[i].Vanished && !IsLinkedToBody(i) && PartAt(i)) {
      list.push_back(PartAt(i));
      indices.push_back(i);
    }
  for (int i : indices) {
    SetPiecePresent(i, false, true);
    if (Link(i)) BreakLinkJoints(i);
    VeduvezPartHealth& p = parts_[i];
    SetVanished(i, true);
    ForgetLinked();
    ForgetStanding();
    p.MutableWounds().clear();
    p.FrostRemaining = 0;
    p.BurnRemaining = 0;
    ++vanishedParts_;
    RetireProtection(i);
  }
  for (int i : indices) PartVanished.Raise(i);
}

void VeduvezCharacterVitals::SetBattleSeparationGrace(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) {
    battleSeparationGraceUntil_ = Now() + seconds;
    ClearContactQueues();
  } else {
    battleSeparationGraceUntil_ = 0;
  }
}

void VeduvezCharacterVitals::ProtectBoardingTransition() {
  boardingPhysicsGraceUntil_ = Now() + std::max(2 * FixedStep(), 0.08f);
  ClearContactQueues();
  for (int i = 0; i < PartCount(); ++i)
    if (Link(i) && !LinkSevered(i)) ResetLinkOverload(i);
}
