// The frame step of the vitals: bleeding and clotting, necrosis, trauma decay,
// armed sprays, oxygen, fainting and waking, fire, frost and food.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCharacterVitalsLinked.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezSkinPainter.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
namespace mf = engine::mathf;

namespace {
// Frozen tissue neither ages its wounds nor clots nor bleeds.
float Thaw(float frostRemaining) {
  float f = mf::Clamp01(frostRemaining / 0.85f);
  return 1 - (3 * f * f - 2 * f * f * f);
}

/// A bleeding piece's factor of every wound's flow, its motion by its thaw by its supply (WoundFlow's
/// product, in its order, less the wound's rate): asked once for all the piece's wounds.
float FlowFactor(const VeduvezPartHealth& part, float motion) {
  const float supply = std::sqrt(mf::Clamp01(1.4f * part.BloodRatio()));
  return motion * Thaw(part.FrostRemaining) * supply;
}

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

/// Whether the frame's pass leaves the piece exactly as it is: nothing armed, no trauma, and no wounds,
/// blood in it and no necrosis (or a piece of equipment), with the trauma's decay not negative.
/// Every value it tests is one the pass would write +0 over, so only +0 counts (all bits clear).
bool Settled(const VeduvezPartHealth& part) {
  if ((Bits(part.SprayHold) | Bits(part.SprayPendingLeft) | Bits(part.SprayDose) | Bits(part.Trauma)) != 0)
    return false;
  return part.Equipment() || (part.Wounds().empty() && part.Blood > 0 && !part.Necrotic);
}

/// Whether the elements' pass leaves the piece as it is: no frost, no fire.
bool ElementsSettled(const VeduvezPartHealth& part) {
  return (Bits(part.FrostRemaining) | Bits(part.BurnRemaining) | Bits(part.BurnClock)) == 0;
}
}  // namespace

void VeduvezCharacterVitals::Tick(float dt) {
  if (!std::isfinite(dt) || dt <= 0 || parts_.empty()) return;
  const VeduvezCharacterTuning& t = *tuning_;
  TickRestoration(dt);
  TickMeleeElements(dt);

  float total = 0;
  // Nearly every piece of a battle is settled; the decay must not make trauma out of none.
  const bool traumaStays = !(t.TraumaDecay * dt < 0);
  // The fainting line rests on the tuning alone: each piece is measured against it as the pass leaves
  // it, as BloodShareClearlyAbove(line) would measure it after the pass, unless a spray (a call out) or
  // a necrosis spread may have changed a piece already passed.
  const float line = std::max(BattleBloodFloor(), t.DownBloodShare);
  const float clear = line + 1e-3f;
  bool clearlyAbove = line < 1, measured = true;
  auto measure = [&](const VeduvezPartHealth& p) {
    if (!p.Equipment() && !(p.Blood >= clear * p.MaxBlood())) clearlyAbove = false;
  };
  for (int i = 0; i < PartCount(); ++i) {
    VeduvezPartHealth& part = parts_[i];
    if (part.Vanished) continue;
    if (traumaStays && Settled(part)) {
      measure(part);
      continue;
    }
    part.SprayHold = std::max(0.0f, part.SprayHold - dt);
    // Nearly every piece has no spray armed: its first test, asked here, spares the call.
    if (part.SprayPendingLeft > 0 && part.SprayDose > 0) {
      TryWoundSpray(i);
      measured = false;
    }
    part.SprayPendingLeft = std::max(0.0f, part.SprayPendingLeft - dt);
    if (part.SprayPendingLeft <= 0) part.SprayDose = 0;
    part.Trauma = std::max(0.0f, part.Trauma - t.TraumaDecay * dt);
    if (part.Equipment()) continue;

    float pieceFlow = 0;
    // A piece without open wounds neither bleeds nor clots: its pose and links are not read.
    const bool wounded = !part.Wounds().empty();
    float thaw = wounded ? Thaw(part.FrostRemaining) : 0.0f;
    // As Simulated(i) and Velocity(i), with the piece's body looked up once.
    const engine::RigidBody* rb = wounded ? BodyOf(i) : nullptr;
    float m = rb && rb->Simulated() ? std::min(rb->Velocity().Length() / 6, 1.0f) : 0.0f;
    const float motion = 1 + 0.3f * m;  // the piece's motion, as WoundFlow reads it, for each of its wounds
    float woundTime = dt * thaw;
    float clotTime = woundTime * (1 - 0.4f * m);
    bool linked = wounded && LinkedNow()[static_cast<size_t>(i)] == 1;
    // WoundFlow(i, w, motion) for each wound: only the wounds change in this loop, so the piece's share
    // of it is the same for all of them.
    const bool bleeds = part.Blood > 0;
    const float factor = wounded && bleeds ? FlowFactor(part, motion) : 0.0f;
    for (auto& w : part.MutableWounds()) {
      w.Age += woundTime;
      w.JetRemaining = std::max(0.0f, w.JetRemaining - woundTime);
      if (w.Clot > 0) {
        w.Clot = std::max(0.0f, w.Clot - clotTime);
        if (w.Clot == 0) w.Rate = 0;
      }
      float flow = 0;
      if (linked || w.Stump) {
        flow = bleeds && w.Open() ? factor * w.ActiveRate(*tuning_) : 0.0f;
        if (flow > 0)
          w.VisualCredit = std::min(w.VisualCredit + flow * dt * (w.JetRemaining > 0 ? 22.0f : 10.0f), 2.8f);
        else
          w.VisualCredit = 0;
      } else {
        w.VisualCredit = 0;
      }
      pieceFlow += flow;
    }
    part.Blood = std::max(0.0f, part.Blood - pieceFlow * dt);
    if (linked) total += pieceFlow;

    if (part.Blood <= 0) {
      // Only the turn to necrotic moves the standing answer: a necrotic piece's durability is not read.
      if (!part.Necrotic) ForgetStanding();
      part.Necrotic = true;
      part.Durability = std::max(0.0f, part.Durability - t.NecrosisDurabilityPerSecond * dt);
    } else if (part.Necrotic) {
      part.NecrosisSpread -= dt;
      if (part.NecrosisSpread <= 0) {
        part.NecrosisSpread = t.NecrosisSpreadSeconds;
        if (engine::Random::Value() < t.NecrosisSpreadChance) {
          measured = false;
          for (int n : Neighbors(i)) {
            VeduvezPartHealth& other = parts_[n];
            if (!other.Equipment() && other.Blood > 0) other.Blood *= t.NecrosisSpreadKeep;
          }
        }
      }
    }
    measure(part);
  }
  bleedTotal_ = total;
  if (isDead_) return;

  if (submerged_) {
    oxygen_ = std::max(0.0f, oxygen_ - t.OxygenDrain * dt);
    if (oxygen_ <= 0) core_ = std::max(0.0f, core_ - t.OxygenCoreDrain * dt);
  } else {
    oxygen_ = std::min(t.OxygenCapacity, oxygen_ + t.OxygenRecover * dt);
  }

  if (isUnconscious_) {
    if (BloodShareClearlyAbove(t.RiseBloodShare) || BloodShare() > t.RiseBloodShare) {
      downRecovery_ += dt;
      if (downRecovery_ >= t.DownRecoverSeconds) {
        isUnconscious_ = false;
        downRecovery_ = 0;
        NotifyControllerUnconscious(false);
      }
    } else {
      downRecovery_ = 0;
    }
  } else {
    // Clearly above the higher of the two lines is clearly above either: the battle is not asked then.
    if (measured ? clearlyAbove : BloodShareClearlyAbove(line)) {
      // Nothing changed since: the death test need not walk the pieces for a line no higher.
      EvaluateDeath(line);
      return;
    }
    float threshold = BattleAssisted() ? BattleBloodFloor() : t.DownBloodShare;
    if (!BloodShareClearlyAbove(threshold) && BloodShare() < threshold) {
      isUnconscious_ = true;
      downRecovery_ = 0;
      NotifyControllerUnconscious(true);
    }
  }
  EvaluateDeath();
}

float VeduvezCharacterVitals::WoundFlow(int index, const VeduvezOpenWound& wound) const {
  const VeduvezPartHealth& part = parts_[index];
  if (part.Blood <= 0 || !wound.Open()) return 0;
  return WoundFlow(index, wound, Simulated(index) ? 1 + 0.3f * std::min(Velocity(index).Length() / 6, 1.0f) : 1.0f);
}

float VeduvezCharacterVitals::WoundFlow(int index, const VeduvezOpenWound& wound, float motion) const {
  const VeduvezPartHealth& part = parts_[index];
  if (part.Blood <= 0 || !wound.Open()) return 0;
  return FlowFactor(part, motion) * wound.ActiveRate(*tuning_);
}

void VeduvezCharacterVitals::TickBleedingVisuals(float dt) {
  if (!HasEffects() || !std::isfinite(dt) || dt <= 0) return;
  bloodClock_ += dt;
  if (bloodClock_ < 0.045f) return;
  bloodClock_ = std::fmod(bloodClock_, 0.045f);
  int pieces = PartCount();
  int most = 0;
  for (auto& p : parts_) most = std::max(most, static_cast<int>(p.Wounds().size()));
  int slots = pieces * most;
  if (slots <= 0) return;
  int drops = 0;
  for (int visit = 0; visit < slots; ++visit) {
    nextBleedingSlot_ = (nextBleedingSlot_ + 1) % slots;
    int s = nextBleedingSlot_;
    int piece = s % pieces, woundIndex = s / pieces;
    VeduvezPartHealth& part = parts_[piece];
    if (part.Vanished || woundIndex >= static_cast<int>(part.Wounds().size())) continue;
    VeduvezOpenWound& w = part.MutableWounds()[woundIndex];
    if (!w.Open() || w.VisualCredit < 1) continue;
    if (!w.Stump && !IsLinkedToBody(piece)) continue;
    float flow = WoundFlow(piece, w);
    if (flow <= 0) continue;
    if (!ShowWoundLeak(piece, w, flow)) {
      // Try this slot first on the next tick.
      nextBleedingSlot_ = (s - 1 + slots) % slots;
      return;
    }
    w.VisualCredit -= 1;
    if (++drops >= 8) return;
  }
}

void VeduvezCharacterVitals::TickMeleeElements(float dt) {
  frostVisualDelay_ = std::max(0.0f, frostVisualDelay_ - dt);
  for (int i = 0; i < PartCount(); ++i) {
    VeduvezPartHealth& part = parts_[i];
    if (ElementsSettled(part)) continue;
    if (part.Vanished || part.Equipment()) {
      part.FrostRemaining = 0;
      part.BurnRemaining = 0;
      part.BurnClock = 0;
      continue;
    }
    part.FrostRemaining = std::max(0.0f, part.FrostRemaining - dt);
    if (part.FrostRemaining > 0 && frostVisualDelay_ <= 0 && Simulated(i)) {
      ShowMeleeElement(PiecePosition(i), false);
      frostVisualDelay_ = 0.4f;
    }
    // A piece that is not burning has nothing a friendly fire could put out.
    const bool burning = part.BurnRemaining != 0 || part.BurnClock != 0;
    if (submerged_ || (burning && BattleRules().Friendly(part.BurnFaction, Owner()))) {
      part.BurnRemaining = 0;
      part.BurnClock = 0;
      continue;
    }
    if (part.BurnRemaining > 0 && Simulated(i)) {
      float step = std::min(dt, part.BurnRemaining);
      part.BurnRemaining -= step;
      part.BurnClock += step;
      if (part.BurnClock >= 0.25f || part.BurnRemaining <= 0) {
        Vec2 point = ToWorld(i, part.BurnLocalPoint);
        VeduvezInjurySpec spec(VeduvezInjuryKind::Burn, part.BurnClock * 8, point, {0, 1}, 1);
        spec.Faction = part.BurnFaction;
        spec.SpecialAttack = part.BurnFromSpecialAttack;
        part.BurnClock = 0;
        Injure(i, spec);
        ShowMeleeElement(point, true);
      }
    }
  }
}

void VeduvezCharacterVitals::ApplyMeleeElement(int index, bool fire, Vec2 point, const VeduvezBattleFaction& faction,
                                               float burnSeconds, bool specialAttack) {
  if (!IsActiveAndEnabled() || index < 0 || index >= PartCount()) return;
  VeduvezPartHealth& part = parts_[index];
  if (part.Vanished || part.Equipment() || !VeduvezInjuryMath::Finite(point)) return;
  if (BattleRules().Friendly(faction, Owner())) return;
  if (!fire) {
    part.BurnRemaining = 0;
    part.BurnFromSpecialAttack = false;
    part.FrostRemaining = 4;
    return;
  }
  part.FrostRemaining = 0;
  if (submerged_) return;
  part.BurnRemaining = std::isfinite(burnSeconds) ? mf::Clamp(burnSeconds, 0.0f, 30.0f) : 3.0f;
  part.BurnLocalPoint = ToLocal(index, point);
  part.BurnFaction = faction;
  part.BurnFromSpecialAttack = specialAttack;
}

void VeduvezCharacterVitals::Extinguish(int index) {
  if (index < 0 || index >= PartCount()) return;
  VeduvezPartHealth& part = parts_[index];
  part.BurnRemaining = 0;
  part.BurnFaction = {};
  part.BurnFromSpecialAttack = false;
}

void VeduvezCharacterVitals::BurnInVehicle(const std::function<bool(int index)>& carriesPart) {
  if (isDead_ || !Owner() || !carriesPart) return;
  for (int i = 0; i < PartCount(); ++i) {
    VeduvezPartHealth& part = parts_[i];
    if (part.Vanished || part.Equipment() || !PartAt(i) || !carriesPart(i)) continue;
    part.FrostRemaining = 0;
    part.BurnRemaining = 6;
    part.BurnClock = 0;
    part.BurnFaction = {};
    part.BurnFromSpecialAttack = false;
    part.BurnLocalPoint = {};
    part.Durability *= 0.25f;
    ForgetStanding();
    Vec2 at = PiecePosition(i);
    if (VeduvezSkinPainter* skin = Skin(i)) skin->Paint(VeduvezInjuryKind::Burn, at, 60, {0, 1});
    ShowMeleeElement(at, true);
    ++injuries_;
  }
  core_ = 0;
  Kill(VeduvezDeathCause::CoreDepleted);
}

bool VeduvezCharacterVitals::CanEat() const {
  if (!IsActiveAndEnabled() || isDead_ || isUnconscious_ || parts_.empty() || core_ <= 0) return false;
  const VeduvezPartHealth& head = parts_[0];
  return head.Durability > 0 && !head.Vanished && !head.Necrotic && IsLinkedToBody(0);
}

bool VeduvezCharacterVitals::ReceiveNutrition(float share) {
  if (!CanEat() || !std::isfinite(share) || share <= 0) return false;
  const VeduvezCharacterTuning& t = *tuning_;
  share = std::min(share, 0.25f);
  core_ = std::min(t.CoreCapacity, core_ + share * t.CoreCapacity);
  for (int i = 0; i < PartCount(); ++i) {
    VeduvezPartHealth& p = parts_[i];
    if (p.Equipment() || p.Vanished || p.Necrotic || !IsLinkedToBody(i)) continue;
    p.Durability = std::min(p.MaxDurability(), p.Durability + 0.3f * share * p.MaxDurability());
    ForgetStanding();
    p.Blood = std::min(p.MaxBlood(), p.Blood + 0.15f * share * p.MaxBlood());
    p.Trauma = std::max(0.0f, p.Trauma - 0.2f * share * t.TraumaCap);
    if (VeduvezSkinPainter* s = Skin(i)) s->QueueSurfaceRepair(0.3f * share);
  }
  return true;
}

float VeduvezCharacterVitals::MeleeActionSpeed() const {
  float most = 0;
  for (int i = 0; i < PartCount(); ++i) {
    const VeduvezPartHealth& p = parts_[i];
    if (p.Vanished || p.Equipment() || LinkedNow()[static_cast<size_t>(i)] != 1) continue;
    most = std::max(most, p.FrostRemaining);
  }
  return 1 - 0.6f * mf::Clamp01(most / 2);
}
