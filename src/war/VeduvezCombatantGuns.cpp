// Gun combat on the ground and the powered suit's missiles: hold a firing
// position inside the stop range, walk on beyond the resume range (the gap
// between the two keeps the fighter from dithering), and shoot only when the
// bore is on the aim and the line of fire is clear.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/Time.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "war/VeduvezWarCombatant.h"
#include "weapons/VeduvezGun.h"

using engine::Vec2;
using S = VeduvezBattleSettings;

namespace {
// Used twice: Face does not turn for a point this near in x, and a shot may still go at a point
// this far behind the facing.
constexpr float FacingTolerance = 0.18f;
constexpr float AlignmentDegrees = 7;
constexpr float MuzzleLead = 0.08f;
// Squared distance, so the clearance around the breech is 0.1 units.
constexpr float BreechClearanceSquared = 0.01f;
}  // namespace

// Takes 85% of the effective range but no more than the cap of the gun's class; the shotgun flag
// is tested before the pistol flag. An effective range of 10 gives 8.5, or the cap if that is
// lower. A NaN or infinite range falls back to the cap.
float VeduvezWarCombatant::GunRange(const VeduvezGun& gun) {
  const float cap = gun.IsShotgun ? S::ShotgunRange : gun.IsPistol ? S::PistolRange : S::RifleRange;
  const float range = gun.EffectiveRange() * 0.85f;
  return std::isfinite(range) ? std::min(range, cap) : cap;
}

// Zero without a launcher. Otherwise 85% of the missile range, at most 12: a range of 10 gives
// 8.5, while 20 would give 17 and is cut to 12.
float VeduvezWarCombatant::ArmorRange() const {
  if (!HasArmorLauncher()) return 0;
  const float range = Owner()->ThunderArmor()->MissileRange() * 0.85f;
  return std::isfinite(range) ? std::min(range, 12.0f) : 12.0f;
}

// Turns only when x is clearly to one side. From 3.0, a point at 3.1 changes nothing and one at
// 3.3 turns the fighter right, so an enemy almost straight above or below does not make it flip
// back and forth.
void VeduvezWarCombatant::Face(float x) {
  VeduvezBody* owner = Owner();
  VeduvezVonnelPerson* person = owner ? owner->Person() : nullptr;
  if (!person || !std::isfinite(x)) return;
  const float from = OwnerPosition().x;
  if (std::abs(x - from) <= FacingTolerance) return;
  const bool right = x > from;
  if (right != person->FacingRight()) person->Flip();
}

// A null gun means the suit's missiles, measured from their launch point. The owner and its person
// must exist; both are used here without a test.
void VeduvezWarCombatant::TickGroundGunCombat(VeduvezGun* gun, Vec2 point, float range, float minimum, Vec2 muzzle,
                                              float dt) {
  VeduvezBody* owner = Owner();
  VeduvezVonnelPerson* person = owner->Person();
  VeduvezBody* target = target_.Get();
  const Vec2 position = OwnerPosition();
  const VeduvezThunderArmor* suit = owner->ThunderArmor();
  const Vec2 origin = gun ? muzzle : suit ? suit->LaunchPoint() : position;
  // The muzzle's line first: when it is closed the shot is blocked and the planner looks from the
  // muzzle, whatever the owner's line would say, so that line is cast only behind a clear muzzle.
  const bool d = Visible(origin, point, target);
  // When the shot starts at the body position the two lines are the same, so the second cast is
  // skipped.
  const bool a = d && (origin == position || Visible(position, point, target));
  const bool blocked = !(a && d);
  if (blocked && !shotBlocked_) {
    // The line of fire just closed: plan a new firing position at once, unless a jump is under way.
    const bool jumpStep = cursor_ < static_cast<int>(route_.size()) && route_[static_cast<size_t>(cursor_)].Jump;
    if (!jumpStep) {
      CancelPlanning();
      ClearRoute();
      nextRoute_ = 0;
    }
  }
  shotBlocked_ = blocked;
  const float h = (point - position).Length();
  // Both limits keep at least the margin above the minimum range. With a large minimum they become
  // equal and the gap between them vanishes.
  const float stop = std::max(minimum + S::GunSpacingMargin, range * S::GunStopRangeRatio);
  const float resume = std::max(minimum + S::GunSpacingMargin, range * S::GunResumeRangeRatio);

  if (h < minimum) {
    holdingFiringPosition_ = false;
    if (!repositioning_) {
      RecoverAttack();
      return;
    }
  } else {
    // Between stop and resume the flag keeps its former value: a fighter that was holding stays,
    // one that was walking goes on until stop.
    if (h > resume || blocked || repositioning_) holdingFiringPosition_ = false;
    else if (h <= stop) holdingFiringPosition_ = true;
  }
  const VeduvezCharacterVitals* vitals = owner->Vitals();
  // A fighter without standing legs cannot close in, so it holds anywhere within range with a
  // clear line, even beyond resume.
  if (!repositioning_ && vitals && !vitals->HasStandingLegs() && minimum <= h && h <= range && !blocked)
    holdingFiringPosition_ = true;

  // Facing and target are noted before Face and MoveTo, which may change them. If either differs
  // afterwards, the shot waits for a later tick.
  const bool facingRight = person->FacingRight();
  const engine::Ref<VeduvezBody> aimedAt = target_;

  if (holdingFiringPosition_) {
    CancelPlanning();
    StopWalking();
    ClearRoute();
    Face(point.x);
    SetState(BattleState::Attacking, gun && gun->Overheated ? "枪械冷却" : "瞄准射击");
  } else {
    SetState(BattleState::Approaching, "向敌人推进");
    // With the muzzle's line open, the planner looks from the body; with it closed, from the
    // muzzle, so it seeks a spot that clears the line that failed.
    const Vec2 sight = d ? position : origin;
    MoveTo(point, target, stop, minimum + S::GunSpacingMargin, Vec2{}, false, false, dt, &sight);
  }

  VeduvezBody* now = target_.Get();
  if (now && now == aimedAt.Get() && Enemy(now) && !person->NavigationJumpActive() && !recoveryWanted_ &&
      person->FacingRight() == facingRight && (point.x - position.x) * person->FacingSign() >= -FacingTolerance &&
      minimum <= h && h <= range && !blocked) {
    Shoot(gun, point);
    if (person->IsWalking())
      SetState(BattleState::Approaching, gun && gun->Overheated ? "推进中冷却枪械" : "推进射击");
    ObserveAttack(gun, dt);
  } else {
    PauseAttacks();
  }
}

void VeduvezWarCombatant::Shoot(VeduvezGun* gun, Vec2 point) {
  VeduvezBody* owner = Owner();
  VeduvezHolding* hands = owner ? owner->Holding() : nullptr;
  if (hands) hands->ClearBattleSwing();
  // Done before the null test below, so a call without a gun also stops the attack of the gun
  // driven before.
  if (gun != drivenGun_.Get()) {
    StopAttacks();
    drivenGun_ = engine::Ref<VeduvezGun>(gun);
  }
  if (!gun || gun->ManualControl() || !point.IsFinite()) return;
  const VeduvezVonnelPerson* person = owner->Person();
  if (person && gun->FacingRight != person->FacingRight()) gun->Flip();
  gun->SetAimPoint(point);
  if (hands) hands->StabilizeBattleAim(gun->Owner.Get());
  bool aligned;
  // A point this close to the breech gives no dependable direction, so it counts as not aligned.
  if ((point - gun->Breech()).SqrLength() <= BreechClearanceSquared) {
    aligned = false;
  } else {
    const Vec2 bore = gun->Direction(), aim = gun->AimDirection;
    const float lengths = bore.Length() * aim.Length();
    if (lengths < 1e-15f) {
      // No angle can be taken from a zero vector. If the bore is the zero one, the muzzle test
      // below still refuses the shot.
      aligned = true;
    } else {
      // Rounding can push the cosine past 1, where acos gives NaN and the comparison would fail. A
      // cosine of 0.995 is about 5.7 degrees and passes; 0.99 is about 8.1 and does not.
      const float cosine = std::clamp(Vec2::Dot(bore, aim) / lengths, -1.0f, 1.0f);
      aligned = std::acos(cosine) * 57.29578f <= AlignmentDegrees;
    }
  }
  // The point must also lie ahead of the muzzle along the bore, so a gun reaching past its enemy
  // holds fire.
  const bool fire = aligned && Vec2::Dot(point - gun->Muzzle(), gun->Direction()) > MuzzleLead &&
                    Visible(gun->Muzzle(), point, target_.Get());
  // Called with false too, so the trigger is released as soon as a condition fails.
  gun->SetBattleTrigger(fire, engine::Time::time());
}

void VeduvezWarCombatant::DriveArmorAttack() {
  VeduvezBody* owner = Owner();
  VeduvezThunderArmor* suit = owner ? owner->ThunderArmor() : nullptr;
  if (!suit || suit->ManualControl()) return;
  VeduvezVonnelPerson* person = owner->Person();
  VeduvezBody* target = target_.Get();
  // The battle state counts as well: while the fighter is Recovering, the launcher is stopped
  // along with its trigger.
  const bool fires = Assisted() && !routed_ && (!UsesSpecialAttack() || FlightControlled()) && suit->CanAttack() &&
                     Enemy(target) && !owner->IsBlinded() && person && person->StaggerRemaining() <= 0 &&
                     !person->NavigationJumpActive() && !recoveryWanted_ &&
                     (state_ == BattleState::Approaching || state_ == BattleState::Attacking) && !SmokeBetween(target);
  if (!fires) {
    suit->StopBattleAttack();
    return;
  }
  const Vec2 aim = AttackPoint();
  // Compares with the full missile range, while ArmorRange keeps to 85% of it or less, so a target
  // drifting slightly outward can still be fired at.
  const bool trigger = suit->MissileRange() >= (suit->LaunchPoint() - aim).Length() && Visible(OwnerPosition(), aim, target);
  suit->SetBattleTrigger(trigger, aim);
}
