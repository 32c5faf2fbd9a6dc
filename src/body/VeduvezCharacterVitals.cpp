/*
 * Keeps the health of a jointed figure: injuries lower durability, open wounds, mark the skin and
 * build up trauma, which can sever or vanish pieces and end in death. Injure is the main entry; it
 * changes the piece first, then evaluates death, then raises its event. Which pieces still hang on
 * the root decides whose blood counts and whether the head is attached, so that answer is cached
 * and recomputed after links change. Painting is queued and worked off in LateUpdate under a
 * stroke budget per frame. Events run handlers in the middle of these methods, so state is read
 * again after them.
 */
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCharacterVitalsLinked.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezSkinPainter.h"
#include "common/VeduvezBody.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using engine::Vec2;
namespace mf = engine::mathf;

// ---------------------------------------------------------------------------
// Set-up and callbacks

void VeduvezCharacterVitals::Update() {
  float dt = engine::Time::deltaTime();
  Tick(dt);
  TickBleedingVisuals(dt);
}

// Contacts are flushed before the links are ticked, and the flush's answer about grace is handed
// on. When that answer no longer holds, -1 is passed instead of 0 or 1. The piece list is a reused
// member, cleared at the end so that no raw pointer is kept for the next step.
void VeduvezCharacterVitals::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // The grace asked by the flush serves the links too while nothing in between called out.
  bool graced = false;
  const bool graceHolds = FlushContacts(engine::Time::fixedTime(), dt, graced);
  // The pieces' bodies and links are looked up once for the tearing and the straps: nothing in the
  // step replaces them, and a destroyed one is freed only after the frame.
  std::vector<StepPiece>& pieces = stepPieces_;
  GatherStepPieces(pieces);
  TickLinks(dt, pieces, graceHolds ? int(graced) : -1);
  for (const StepPiece& piece : pieces)
    if (piece.Link) piece.Link->TendStrap(piece.Body, dt);
  pieces.clear();
}

void VeduvezCharacterVitals::GatherStepPieces(std::vector<StepPiece>& pieces) const {
  // As BodyOf and Link would answer for each index, with the owner and its bodies read once.
  const BodyList* bodies = owner_.Get() ? &BodiesNow() : nullptr;
  // The owner's body list may be shorter than the piece list, or absent. Pieces beyond its end get
  // a null body but still get their link.
  const int listed = bodies ? static_cast<int>(bodies->size()) : 0;
  pieces.resize(static_cast<size_t>(PartCount()));
  for (int i = 0; i < PartCount(); ++i) {
    const StepPiece piece{i < listed ? (*bodies)[static_cast<size_t>(i)].Get() : nullptr, Link(i)};
    pieces[static_cast<size_t>(i)] = piece;
    // The links' pass reads each link and body first: asked for here (TickLinks).
    if (piece.Link) __builtin_prefetch(&piece.Link->Parent);  // the line of all it reads
    if (piece.Body) piece.Body->AskForReads();
  }
}

void VeduvezCharacterVitals::LateUpdate() { FlushVisuals(); }

void VeduvezCharacterVitals::OnDestroy() { ReleaseResources(); }

// ---------------------------------------------------------------------------
// Injury

VeduvezInjuryOutcome VeduvezCharacterVitals::Injure(int index, VeduvezInjurySpec spec) {
  VeduvezInjuryOutcome outcome;
  if (BattleRules().Friendly(spec.Faction, Owner())) return outcome;
  // A refused injury returns the untouched outcome and raises no event. The same holds for
  // friendly fire above and for amounts that are not finite or not positive below.
  if (index < 0 || index >= PartCount() || parts_[index].Vanished) return outcome;
  if (!VeduvezInjuryMath::Finite(spec.Amount) || !VeduvezInjuryMath::Finite(spec.Point) ||
      !VeduvezInjuryMath::Finite(spec.Direction) || !(spec.Amount > 0))
    return outcome;

  const VeduvezCharacterTuning& t = *tuning_;
  VeduvezPartHealth& part = parts_[index];

  // A special attack is enlarged before protection filters it, so plates work on the raised
  // amount. The flag is kept because it also changes how much of the damage reaches the core.
  bool boosted = false;
  if (spec.SpecialAttack && BattleRules().Fighting(spec.Faction)) {
    spec.Amount = BattleRules().SpecialAttackDamage(spec.Amount, spec.Faction);
    if (spec.SurfaceDose > 0) spec.SurfaceDose = BattleRules().SpecialAttackDamage(spec.SurfaceDose, spec.Faction);
    boosted = true;
  }

  // Plates filter blows and contacts; a projectile hit is not filtered here.
  if (!spec.Projectile) FilterThroughProtection(index, spec);

  bool edged = spec.Edged && !spec.Projectile && !part.Equipment() &&
               (spec.Kind == VeduvezInjuryKind::Stab || spec.Kind == VeduvezInjuryKind::Cut);

  // Edged blows soften the piece's own scale toward 1. A limb at 0.34 with a blend of 0.7 gets
  // 0.34 + 0.66 * 0.7 = 0.802, so a cut of 20 at CutScale 0.5 removes 20 * 0.802 * 0.5 = 8.02
  // durability.
  float scale = t.PartScale(index);
  if (edged) {
    float b = mf::Clamp01(t.EdgeRegionBlend);
    scale = scale + (1 - scale) * b;
  }
  float scaled = scale * spec.Amount * t.KindMultiplier(spec.Kind);
  part.Durability = std::max(0.0f, part.Durability - scaled);
  ForgetStanding();
  ++injuries_;

  if (!part.Equipment()) {
    // With the default scales a puncture of 100 to the head removes 60 durability and 60 * 0.25 =
    // 15 core. Blunt and blast hits pass on CoreBluntShare, and boosted ones the full amount.
    // Elsewhere the core suffers just from boosted hits, and then only if the piece is still
    // joined to the body.
    if (index == 0) {
      float share = boosted ? 1.0f
                    : (spec.Kind == VeduvezInjuryKind::Blunt || spec.Kind == VeduvezInjuryKind::Blast)
                        ? t.CoreBluntShare
                        : t.CoreSharpShare;
      core_ = std::max(0.0f, core_ - scaled * share);
    } else if (boosted && IsLinkedToBody(index)) {
      core_ = std::max(0.0f, core_ - scaled);
    }
  }

  if (edged)
    AccumulateEdgeInjury(index, spec);
  else
    OpenWoundsByKind(index, spec, scaled);

  ShowWoundImpact(index, spec, scaled);
  ApplyPainBurst(index);
  if (!edged) PaintSkin(index, spec);
  // This may vanish the piece on the spot, which is why Vanished is tested afterwards and before
  // durability. With the defaults a single blow needs about 16000 / 22 = 727 scaled damage for
  // that. The edged path has already recorded its own skin patch, so PaintSkin is left out for it
  // above.
  AddTrauma(index, scaled * t.TraumaPerDamage);

  outcome.Changed = true;
  outcome.Absorbed = scaled;
  if (part.Vanished) {
    outcome.Vanished = true;
  } else if (part.Durability <= 0) {
    // Losing the last durability kills at once when it is the head. Another piece stays in place
    // and turns necrotic.
    if (index == 0)
      Kill(VeduvezDeathCause::HeadDestroyed);
    else
      part.Necrotic = true;
    ForgetStanding();
  }
  // Death is evaluated before Died is filled in, so handlers of PartInjured see an outcome that
  // already includes a death caused by this blow.
  EvaluateDeath();
  outcome.Died = isDead_;
  PartInjured.Raise(index, spec, outcome);
  return outcome;
}

void VeduvezCharacterVitals::PaintSkin(int index, const VeduvezInjurySpec& spec) {
  VeduvezSkinPainter* skin = Skin(index);
  if (!skin) return;
  const VeduvezCharacterTuning& t = *tuning_;
  // A strength that is not finite counts as 1. A missing surface dose falls back to the amount
  // times the kind's factor, without the piece's scale, so the mark on the skin does not depend on
  // which piece was hit.
  float w = std::isfinite(spec.Strength) ? mf::Clamp(spec.Strength, 0.0f, 1.5f) : 1.0f;
  float dose = (std::isfinite(spec.SurfaceDose) && spec.SurfaceDose > 0) ? spec.SurfaceDose
                                                                        : spec.Amount * t.KindMultiplier(spec.Kind);
  if (spec.Projectile) {
    float distance = std::isfinite(spec.PassageDistance) ? std::max(spec.PassageDistance, 0.0f) : 0.0f;
    Vec2 d = spec.Direction.Normalized();
    skin->RecordPassage(spec.Point, spec.Point + d * distance, w * dose);
  } else {
    skin->Paint(spec.Kind, spec.Point, w * dose, spec.Direction);
  }
}

// Blunt, burn and frost injuries open no wound. With the defaults a blast below 12 scaled damage
// opens none either, one from 12 opens an ordinary wound and one from 18 a severe one. Severe
// wounds get a clot time of 0. Cuts that took the edged path do not come through here.
void VeduvezCharacterVitals::OpenWoundsByKind(int index, const VeduvezInjurySpec& spec, float scaled) {
  const VeduvezCharacterTuning& t = *tuning_;
  if (parts_[index].Equipment()) return;
  bool severe = false;
  float rate = 0, clot = 0;
  switch (spec.Kind) {
    case VeduvezInjuryKind::Puncture:
    case VeduvezInjuryKind::Stab:
      severe = scaled >= t.SevereWoundAmount;
      break;
    case VeduvezInjuryKind::Blast:
      if (scaled < t.BlastWoundAmount) return;
      severe = scaled >= 1.5f * t.BlastWoundAmount;
      break;
    case VeduvezInjuryKind::Cut:
      MergeWound(index, spec.Point, false, false, t.WoundRate * 0.7f, t.CutClotSeconds, -spec.Direction, 0.07f);
      return;
    default:
      return;
  }
  rate = severe ? t.SevereWoundRate : t.WoundRate;
  clot = severe ? 0.0f : t.WoundClotSeconds;
  MergeWound(index, spec.Point, severe, false, rate, clot, -spec.Direction, 0.07f);
}

// Edged blows landing close together deepen one wound instead of opening several. The merge radius
// is twice the span within 0.07 to 0.45, so the fallback span of 0.18 merges within 0.36.
void VeduvezCharacterVitals::AccumulateEdgeInjury(int index, const VeduvezInjurySpec& spec) {
  const VeduvezCharacterTuning& t = *tuning_;
  bool cut = spec.Kind == VeduvezInjuryKind::Cut;
  Vec2 p = VeduvezInjuryMath::Finite(spec.EdgeLocalPoint) ? ToWorld(index, spec.EdgeLocalPoint) : spec.Point;
  float span = std::isfinite(spec.EdgeSpan) ? std::max(spec.EdgeSpan, 0.025f) : 0.18f;
  float mergeRadius = mf::Clamp(2 * span, 0.07f, 0.45f);
  VeduvezOpenWound* w = MergeWound(index, p, false, false, t.WoundRate, cut ? t.CutClotSeconds : t.WoundClotSeconds,
                                   -spec.Direction, mergeRadius);
  // The old load and reach are copied before the wound is overwritten, because the painter is
  // given both the earlier and the new state of the patch.
  float earlierLoad = w ? w->EdgeLoad : 0.0f;
  float earlierReach = w ? w->EdgeReach : 0.0f;
  // A cut of 50 adds 50 * 0.7 = 35 load. That passes the default bleed threshold of 34, so the
  // wound turns severe with a rate of 1.3 * (1 + 0.35 * 35 / 92), about 1.47. The load stops
  // growing at 520.
  float load = std::min(earlierLoad + spec.Amount * (cut ? 0.7f : 1.0f), 520.0f);
  float depth = std::isfinite(spec.EdgeDepth) ? std::max(spec.EdgeDepth, 0.0f) : 0.0f;
  // Reach does not shrink, since the earlier value is a lower bound. At span 0.18, load 37 and no
  // depth it is 0.18 * (0.42 + 0.38 * 0.5) = 0.11. Load stops adding to it at 74, and depth at 2.2
  // spans.
  float reach = std::max(earlierReach, span * (0.42f + 0.38f * std::min(load / 74, 1.0f)) +
                                           0.44f * std::min(depth, 2.2f * span));
  float aspect = cut ? 0.42f : 0.78f;

  Vec2 strokePoint = p, strokeAxis = spec.Direction, anchor = p;
  float strokeAspect = aspect;
  if (w) {
    anchor = earlierLoad > 0 ? ToWorld(index, w->Local) : p;
    // The first edged blow fixes the axis and aspect in the piece's own frame. Later blows reuse
    // them, so the patch grows along its first direction. If no wound could be opened, the patch
    // is still recorded at the point of the blow.
    if (earlierLoad <= 0) {
      w->EdgeAxis = VectorToLocal(index, spec.Direction);
      w->EdgeAspect = aspect;
    }
    w->EdgeLoad = load;
    w->EdgeReach = reach;
    w->Age = 0;
    w->Severe = w->Severe || load >= std::max(t.EdgeBleedThreshold, 1.0f);
    if (w->Severe) {
      w->Clot = 0;
      w->Rate = std::max(w->Rate, t.SevereWoundRate * (1 + 0.35f * mf::Clamp01(load / 92)));
    }
    strokePoint = ToWorld(index, w->Local);
    strokeAxis = VectorToWorld(index, w->EdgeAxis);
    strokeAspect = w->EdgeAspect;
  }
  if (VeduvezSkinPainter* skin = Skin(index))
    skin->RecordEdgePatch(strokePoint, strokeAxis, earlierLoad, load, earlierReach, reach, strokeAspect, anchor);
}

// Adds to a wound within mergeRadius or opens a new one. The result is null for equipment, a
// vanished piece, or a full list with nothing to displace. The pointer leads into the piece's
// wound vector, so it must not be kept across another call that may add or erase wounds.
VeduvezOpenWound* VeduvezCharacterVitals::MergeWound(int index, Vec2 worldPoint, bool severe, bool stump, float rate,
                                                     float clot, Vec2 outward, float mergeRadius) {
  if (index < 0 || index >= PartCount()) return nullptr;
  VeduvezPartHealth& part = parts_[index];
  if (part.Equipment() || part.Vanished) return nullptr;
  const VeduvezCharacterTuning& t = *tuning_;
  if (stump) {
    severe = true;
    rate = t.StumpWoundRate;
  }
  // Wounds are stored in the piece's own frame so that they move with it.
  Vec2 local = ToLocal(index, worldPoint);
  // Without a usable direction the jet points away from the piece's centre, or straight down when
  // the wound lies on that centre.
  if (outward.SqrLength() < 0.00001f) {
    outward = worldPoint - PiecePosition(index);
    if (outward.SqrLength() < 0.00001f) outward = {0, -1};
  }
  Vec2 axis = VectorToLocal(index, outward.Normalized()).Normalized();
  float jet = stump ? 2.5f : (severe ? 1.15f : 0.65f);

  auto& wounds = part.MutableWounds();
  for (auto& w : wounds) {
    // Merging does not weaken a wound: the higher rate wins, and severe and stump marks stay set.
    // A severe wound has its clot time held at 0, while an ordinary one keeps the longer of the
    // two times. The first wound in range is taken, not the nearest.
    if ((w.Local - local).Length() <= mergeRadius) {
      w.Rate = std::max(w.Rate, rate);
      w.Severe = w.Severe || severe;
      w.Stump = w.Stump || stump;
      w.Clot = w.Severe ? 0.0f : std::max(w.Clot, clot);
      if (stump) w.Age = std::min(w.Age, 0.0f);
      w.OutflowAxis = axis;
      w.JetRemaining = std::max(w.JetRemaining, jet);
      w.VisualCredit = std::max(w.VisualCredit, 1.0f);
      return &w;
    }
  }
  if (static_cast<int>(wounds.size()) >= std::max(t.WoundCapPerPart, 0)) {
    // At the cap the slowest wound that is not severe makes room. If there is none, the new wound
    // is dropped, which also covers a cap of zero. One wound at most is erased per call, hence the
    // second size check.
    int weakest = -1;
    for (int i = 0; i < static_cast<int>(wounds.size()); ++i)
      if (!wounds[i].Severe && (weakest < 0 || wounds[i].Rate < wounds[weakest].Rate)) weakest = i;
    if (weakest < 0) return nullptr;
    wounds.erase(wounds.begin() + weakest);
    if (static_cast<int>(wounds.size()) >= std::max(t.WoundCapPerPart, 0)) return nullptr;
  }
  VeduvezOpenWound w;
  w.Local = local;
  w.Rate = rate;
  w.Severe = severe;
  w.Stump = stump;
  w.Clot = clot;
  w.OutflowAxis = axis;
  w.JetRemaining = jet;
  w.VisualCredit = 1;
  wounds.push_back(w);
  return &wounds.back();
}

void VeduvezCharacterVitals::AddWound(int index, Vec2 worldPoint, bool severe, bool stump, float rate, float clot,
                                      Vec2 outward) {
  MergeWound(index, worldPoint, severe, stump, rate, clot, outward, 0.07f);
}

void VeduvezCharacterVitals::ShowWoundImpact(int index, const VeduvezInjurySpec& spec, float scaled) {
  // The blow's own terms first: finding the effects service is a search of the world's components, and
  // a heap's crushing blows (blunt) never spray.
  VeduvezPartHealth& part = parts_[index];
  if (part.Equipment() || scaled <= 0 || part.Blood <= 0) return;
  if (spec.Kind == VeduvezInjuryKind::Blunt || spec.Kind == VeduvezInjuryKind::Burn ||
      spec.Kind == VeduvezInjuryKind::Frost)
    return;
  if (spec.Kind == VeduvezInjuryKind::Blast && scaled < tuning_->BlastWoundAmount) return;
  if (!HasEffects()) return;
  float dose = (std::isfinite(spec.SurfaceDose) && spec.SurfaceDose > 0) ? spec.SurfaceDose : spec.Amount;
  float c = std::isfinite(spec.Strength) ? mf::Clamp01(spec.Strength) : 1.0f;
  // Doses of hits that have not sprayed yet add up, to at most 96, while place and direction come
  // from the latest hit. Edged hits wait until the sum reaches 4.2: three of 1.5 at full strength
  // give 4.5, so the third one tries to spray, if nothing cleared the dose in between.
  part.SprayDose = std::min(part.SprayDose + dose * c, 96.0f);
  part.SprayLocalPoint = (spec.Edged && VeduvezInjuryMath::Finite(spec.EdgeLocalPoint)) ? spec.EdgeLocalPoint
                                                                                       : ToLocal(index, spec.Point);
  part.SprayLocalDirection = VectorToLocal(index, spec.Direction);
  part.SprayWide = spec.Kind == VeduvezInjuryKind::Blast;
  part.SprayPendingLeft = 0.34f;
  part.SprayFromEdge = spec.Edged;
  if (!(spec.Edged && part.SprayDose < 4.2f)) TryWoundSpray(index);
}

// The dose is spent when the effect reports that it was shown. Otherwise it stays pending for a
// later attempt, for instance while SprayHold is still running. A bloodless or deeply frosted
// piece drops its dose instead.
void VeduvezCharacterVitals::TryWoundSpray(int index) {
  VeduvezPartHealth& part = parts_[index];
  if (!(part.SprayPendingLeft > 0) || !(part.SprayDose > 0)) return;
  if (part.SprayDose < 4.2f && part.SprayFromEdge) return;
  if (part.SprayHold > 0 || !HasEffects()) return;
  if (part.Blood <= 0 || part.FrostRemaining >= 0.85f) {
    part.SprayDose = 0;
    part.SprayPendingLeft = 0;
    return;
  }
  if (ShowInjurySpray(index, part.SprayWide, ToWorld(index, part.SprayLocalPoint),
                      VectorToWorld(index, part.SprayLocalDirection), part.SprayDose)) {
    part.SprayPendingLeft = 0;
    part.SprayHold = 0.115f;
    part.SprayDose = 0;
  }
}

void VeduvezCharacterVitals::AddTrauma(int index, float amount) {
  if (!(amount > 0) || index < 0 || index >= PartCount() || parts_[index].Vanished) return;
  VeduvezPartHealth& part = parts_[index];
  part.Trauma += amount;
  // Vanish raises events and evaluates death, so callers must read the piece's state again after
  // adding trauma.
  if (part.Trauma >= tuning_->TraumaCap) Vanish(index);
}

std::vector<int> VeduvezCharacterVitals::Neighbors(int index) const {
  std::vector<int> result;
  if (index < 0 || index >= PartCount()) return result;
  int p = parents_[index];
  if (p >= 0 && p < PartCount() && !parts_[p].Vanished) result.push_back(p);
  for (int c : children_[index]) result.push_back(c);
  return result;
}

// ---------------------------------------------------------------------------
// Severing, vanishing and death

void VeduvezCharacterVitals::Sever(int index) {
  // The root has no parent to be cut from. A link that is already severed is left alone, so a
  // second call adds no wounds and raises no event.
  if (index < 0 || index >= PartCount() || index == rootIndex_) return;
  VeduvezLimbLink* link = Link(index);
  if (!link || LinkSevered(index)) return;
  // The parent and the pivot are read while the joint still exists, since everything below needs
  // them after it is broken.
  int parent = LinkParent(index);
  Vec2 pivot = PivotWorld(index);
  BreakLinkJoints(index);
  ++severedLinks_;

  // This points from the parent to the piece, so the piece's stump jets along the reverse and the
  // parent's along it. The rate of 0 passed below does not matter, because MergeWound puts
  // StumpWoundRate in its place for stumps.
  Vec2 outward = parent >= 0 ? (PiecePosition(index) - PiecePosition(parent)).Normalized() : Vec2{};
  MergeWound(index, pivot, true, true, 0, 0, -outward, 0.07f);
  if (parent >= 0) MergeWound(parent, pivot, true, true, 0, 0, outward, 0.07f);
  if (VeduvezSkinPainter* s = Skin(index)) s->PaintStump(pivot);
  if (parent >= 0)
    if (VeduvezSkinPainter* s = Skin(parent)) s->PaintStump(pivot);

  if (HasEffects()) {
    int sprayer = -1;
    Vec2 direction = outward;
    const VeduvezPartHealth& self = parts_[index];
    if (!self.Equipment()) {
      // The severed piece sprays if it has blood left, otherwise the parent does, in the opposite
      // direction. The hold is reset to 0 so that a recent spray does not delay this one.
      if (self.Blood > 0) {
        sprayer = index;
      } else if (parent >= 0 && parts_[parent].Blood > 0) {
        sprayer = parent;
        direction = -outward;
      }
    }
    if (sprayer >= 0) {
      VeduvezPartHealth& s = parts_[sprayer];
      s.SprayDose = std::max(s.SprayDose, 86.0f);
      s.SprayLocalPoint = ToLocal(sprayer, pivot);
      s.SprayLocalDirection = VectorToLocal(sprayer, direction);
      s.SprayWide = true;
      s.SprayFromEdge = false;
      s.SprayPendingLeft = 0.34f;
      s.SprayHold = 0;
      TryWoundSpray(sprayer);
    }
  }
  // Collisions are refreshed before handlers run, and death is evaluated after them. PartSevered
  // therefore arrives before a Died that this cut causes.
  RefreshSelfCollision();
  PartSevered.Raise(index);
  EvaluateDeath();
}

void VeduvezCharacterVitals::Vanish(int index) {
  if (index < 0 || index >= PartCount() || parts_[index].Vanished) return;
  // Sever raises events whose handlers may change the figure, so the loop walks a copy of the
  // child list and tests each child again. Children go first, while this piece is still there to
  // receive its stump wounds.
  for (int c : std::vector<int>(children_[index]))
    if (!parts_[c].Vanished && Link(c) && !LinkSevered(c)) Sever(c);
  if (parts_[index].Vanished) return;  // a handler may have destroyed it meanwhile

  Vec2 position = PiecePosition(index);
  if (Link(index) && !LinkSevered(index)) {
    int parent = LinkParent(index);
    if (parent >= 0) {
      MergeWound(parent, position, true, true, 0, 0, {}, 0.07f);
      if (VeduvezSkinPainter* s = Skin(parent)) s->PaintStump(position);
    }
    BreakLinkJoints(index);
  }
  VeduvezPartHealth& part = parts_[index];
  // From here on MergeWound refuses the piece, so no wound can return once the list is cleared.
  // The cached links are dropped as well, because anything hanging on a vanished piece no longer
  // reaches the root.
  SetVanished(index, true);
  ForgetLinked();
  ForgetStanding();
  RetireProtection(index);
  part.MutableWounds().clear();
  ++vanishedParts_;
  SetPiecePresent(index, false, false);
  ShowPartBurst(index, position);
  RefreshSelfCollision();
  PartVanished.Raise(index);
  EvaluateDeath();
}

// NaN means that nothing is known about the blood share. Comparisons with it are false, so the
// blood check is not skipped. A caller that knows the share is above 0.35 can pass that and spare
// the check against 0.18.
void VeduvezCharacterVitals::EvaluateDeath() { EvaluateDeath(std::numeric_limits<float>::quiet_NaN()); }

void VeduvezCharacterVitals::EvaluateDeath(float clearlyAbove) {
  if (isDead_ || parts_.empty()) return;
  // Clearly above one line is clearly above any lower one (blood capacities are never negative); a
  // line below zero is left to the walk.
  const float exsanguination = tuning_->ExsanguinationShare;
  const bool bloodClear = exsanguination >= 0 && exsanguination <= clearlyAbove;
  // The order decides which cause is reported when several apply: a destroyed head comes before an
  // empty core, and both before a detached head. Blood comes last because its exact share needs a
  // sum over the pieces.
  if (parts_[0].Durability <= 0)
    Kill(VeduvezDeathCause::HeadDestroyed);
  else if (core_ <= 0)
    Kill(VeduvezDeathCause::CoreDepleted);
  else if (!IsLinkedToBody(0))
    Kill(VeduvezDeathCause::HeadDetached);
  else if (!bloodClear && !BloodShareClearlyAbove(exsanguination) && BloodShare() < exsanguination)
    Kill(VeduvezDeathCause::Exsanguination);
}

void VeduvezCharacterVitals::Kill(VeduvezDeathCause cause) {
  if (isDead_) return;
  // Set before anything is notified, so a handler that causes another death check or Kill returns
  // at once. Any restoration under way is cancelled here too.
  isDead_ = true;
  repairBatch_ = 0;
  restorationLeft_ = 0;
  cause_ = cause;
  NotifyControllerDeath();
  for (auto& s : skins_)
    if (VeduvezSkinPainter* p = s.Get()) p->SetDead(true);
  Died.Raise(cause);
  NotifyWarOfDeath();
}

// ---------------------------------------------------------------------------
// Connectivity

int VeduvezCharacterVitals::LinkParent(int index) const {
  if (index < 0 || index >= PartCount() || !Link(index)) return -1;
  return LinkParentIndex(index);
}

bool VeduvezCharacterVitals::IsLinkedToBody(int index) const {
  if (index < 0 || index >= PartCount()) return false;
  return LinkedNow()[static_cast<size_t>(index)] == 1;
}

void VeduvezCharacterVitals::LinkedToBody(std::vector<uint8_t>& linked) const { linked = LinkedNow(); }
const std::vector<uint8_t>& VeduvezCharacterVitals::LinkedToBody() const { return LinkedNow(); }

uint64_t VeduvezCharacterVitals::NextLinkState() {
  // One counter serves all persons, so two of them do not receive the same state number. The first
  // number given out is 1, which leaves 0 free.
  static uint64_t last = 0;
  return ++last;
}

const std::vector<uint8_t>& VeduvezCharacterVitals::RelinkNow() const {
  const engine::SceneObject* object = OwnerPtr();
  // Most relinks (any structure change in the scene) find the same answers: the link state moves only
  // when they differ.
  linkedBefore_.assign(linked_.begin(), linked_.end());
  ComputeLinked(linked_);
  if (linked_ != linkedBefore_) MoveLinkState();
  // The scene's structure version and the joint change count are stored as the marks this answer
  // belongs to. Without an owner there is no scene to compare with, so the answer is not marked as
  // known.
  linkedScene_ = object ? object->GetScene().StructureVersion() : 0;
  linkedJoints_ = VeduvezLimbLink::JointChanges();
  linkedKnown_ = object != nullptr;
  return linked_;
}

// Climbs from each piece toward the root and writes the result to the whole path. With root 0 and
// the chain 1 -> 2 -> 0, piece 1 settles itself and piece 2 as linked, and piece 2 is then
// answered from its own entry without a climb.
void VeduvezCharacterVitals::ComputeLinked(std::vector<uint8_t>& linked) const {
  // Parts share their chain toward the root: settle each link once, children from parents.
  constexpr uint8_t kUnknown = 2, kOnPath = 3;
  const int n = PartCount();
  linked.assign(static_cast<size_t>(n), kUnknown);
  std::vector<int>& path = linkPath_;
  for (int i = 0; i < n; ++i) {
    path.clear();
    int current = i;
    uint8_t result = 0;
    for (;;) {
      if (current == rootIndex_) {
        result = 1;
        break;
      }
      const uint8_t known = linked[static_cast<size_t>(current)];
      if (known == 0 || known == 1) {
        result = known;
        break;
      }
      const VeduvezLimbLink* link = known == kOnPath ? nullptr : Link(current);  // a loop never reaches the root
      // Leaves the result at 0 for the path climbed so far. The piece whose link failed is not on
      // that path; unless the climb began with it, it stays unknown until the outer loop reaches
      // it.
      if (!link || link->Broken()) break;
      linked[static_cast<size_t>(current)] = kOnPath;
      path.push_back(current);
      const int parent = link->Parent;
      if (parent < 0 || parent >= n || parts_[parent].Vanished) break;
      current = parent;
    }
    for (int p : path) linked[static_cast<size_t>(p)] = result;
    // A part whose own link is broken is on no path: it is settled here too.
    linked[static_cast<size_t>(i)] = result;
  }
}

bool VeduvezCharacterVitals::SameGroup(int a, int b) {
  int n = PartCount();
  if (a < 0 || b < 0 || a >= n || b >= n) return false;
  if (parts_[a].Vanished || parts_[b].Vanished) return false;
  if (a == b) return true;
  // The search runs over unbroken links in both directions, up to the parent and down to the
  // children, so two pieces of the same torn-off limb count as one group. The visited marks and
  // the queue are members reused between calls, so one search must finish before another starts.
  std::fill(groupVisited_.begin(), groupVisited_.end(), false);
  groupQueue_.clear();
  groupQueue_.push_back(a);
  groupVisited_[a] = true;
  while (!groupQueue_.empty()) {
    int c = groupQueue_.front();
    groupQueue_.pop_front();
    if (c == b) return true;
    if (Link(c) && !LinkBroken(c)) {
      int p = LinkParentIndex(c);
      if (p >= 0 && p < n && !parts_[p].Vanished && !groupVisited_[p]) {
        groupVisited_[p] = true;
        groupQueue_.push_back(p);
      }
    }
    for (int child : children_[c]) {
      if (groupVisited_[child] || !Link(child) || LinkBroken(child)) continue;
      groupVisited_[child] = true;
      groupQueue_.push_back(child);
    }
  }
  return false;
}

float VeduvezCharacterVitals::BloodShare() const {
  // Asked after every injury: the links are read once for all pieces rather than once per piece and level.
  const std::vector<uint8_t>& linked = LinkedNow();
  float blood = 0, capacity = 0;
  for (int i = 0; i < PartCount(); ++i) {
    const VeduvezPartHealth& p = parts_[i];
    // A detached piece leaves both sums, so losing a limb does not by itself count as losing its
    // blood. Pieces with 35 of 70 and 95 of 95 give 130 / 165, about 0.79. Without any joined
    // flesh the share is 1, which rules out death by blood loss.
    if (p.Equipment() || p.Vanished || linked[static_cast<size_t>(i)] != 1) continue;
    blood += p.Blood;
    capacity += p.MaxBlood();
  }
  return capacity > 0 ? blood / capacity : 1.0f;
}

bool VeduvezCharacterVitals::BloodShareClearlyAbove(float line) const {
  // The joined pieces' share is a ratio of sums, never below the least ratio of its pieces: when every
  // piece is clear of the line (by more than rounding), so is the share, and the links need not be
  // walked. A person without joined flesh has the share 1.
  if (!(line < 1)) return false;
  const float clear = line + 1e-3f;
  for (const VeduvezPartHealth& p : parts_) {
    if (p.Equipment() || p.Vanished) continue;
    // For a line of 0.18 a piece holding 70 must have at least 0.181 * 70 = 12.67. A false result
    // does not mean that the share is below the line, just that the exact sum has to be taken.
    if (!(p.Blood >= clear * p.MaxBlood())) return false;
  }
  return true;
}

void VeduvezCharacterVitals::SetHighlight(int index, bool value) {
  if (VeduvezSkinPainter* s = Skin(index)) s->SetHighlight(value);
}

VeduvezSkinPainter* VeduvezCharacterVitals::Skin(int index) const {
  if (index < 0 || index >= static_cast<int>(skins_.size())) return nullptr;
  return skins_[index].Get();
}

VeduvezLimbLink* VeduvezCharacterVitals::Link(int index) const {
  if (index < 0 || index >= static_cast<int>(links_.size())) return nullptr;
  return links_[index].Get();
}

// ---------------------------------------------------------------------------
// Stroke budget and release

void VeduvezCharacterVitals::FlushVisuals() {
  if (skins_.empty()) return;
  int64_t frame = engine::Time::frameCount();
  // Strokes are counted per frame, not per call. With a limit of 6, a second call in a frame that
  // has already painted 4 may paint 2 more.
  if (frame != skinFrame_) {
    skinFrame_ = frame;
    skinStrokesThisFrame_ = 0;
  }
  if (skinsIdle_) return;
  int budget = std::max(tuning_->PaintOpsPerFrame, 1) - skinStrokesThisFrame_;
  int n = static_cast<int>(skins_.size());
  // Each painted stroke starts a fresh pass, so the cursor rests just past
  // the last painter that had work and the next frame starts there.
  int idleVisits = 0;
  while (budget > 0 && idleVisits < n) {
    VeduvezSkinPainter* s = skins_[nextSkin_].Get();
    nextSkin_ = (nextSkin_ + 1) % n;
    if (s && s->HasStrokes() && s->ProcessStroke()) {
      ++skinStrokesThisFrame_;
      --budget;
      idleVisits = 0;
    } else {
      // A full round of n visits without a painted stroke ends the loop, even if budget remains.
      ++idleVisits;
    }
  }
  // The queue counter is read before the flushes and compared after them, so a stroke queued
  // meanwhile keeps the painters from being marked idle. Dirty painters are flushed whatever the
  // budget. One attached to other vitals also prevents the idle mark, so the painters go on being
  // checked.
  const uint32_t queued = skinStrokesQueued_;
  bool idle = true;
  for (auto& s : skins_)
    if (VeduvezSkinPainter* p = s.Get()) {
      if (p->Dirty()) p->Flush();
      if (p->HasStrokes() || p->Dirty() || p->AttachedVitals() != this) idle = false;
    }
  skinsIdle_ = idle && skinStrokesQueued_ == queued;
}

// Pending repair is dropped before the painters are released, and the queued contacts and
// cooldowns go with it, so no work is left for a person being destroyed.
void VeduvezCharacterVitals::ReleaseResources() {
  repairBatch_ = 0;
  restorationLeft_ = 0;
  for (auto& s : skins_)
    if (VeduvezSkinPainter* p = s.Get()) p->Release();
  ClearContactQueues();
  cooldowns_.clear();
}

void VeduvezCharacterVitals::ClearContactQueues() {
  pendingContacts_.clear();
  pendingOrder_.clear();
  ClearCrushImpulses();
  // The marks are read with the same index as the energies, so both lists must have equal length.
  // Entries without a mark are skipped.
  for (size_t i = 0; i < crushEnergy_.size(); ++i)
    if (crushEnergyHas_[i]) ClearCrushEnergy(i);
}
