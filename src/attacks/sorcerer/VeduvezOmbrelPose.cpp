// The spirit summoner's body through its attack: a coil and preload over the
// seal, the push-off and arc of the leap, the open, wind-up and release of the
// cast, the hover while the spirit acts with a jolt at every tear, the fall,
// the landing and the settle back to the straight pose.
#include <cmath>

#include "attacks/sorcerer/VeduvezOmbrelAttack.h"
#include "common/VeduvezBody.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

namespace {
// Callers pass values below 0 and above 1, such as (0.16 - 0.4) / 0.1 at the start of the settle,
// and count on the ends being held there.
float P(float x) { return engine::mathf::SmoothStep01(x); }
float L(float a, float b, float t) { return VeduvezPoseDriver::Blend(a, b, t); }
}  // namespace

// Each row is one pose, with one target angle per body piece. The rows are picked by the number
// behind Pose, so a new pose must take the same place in both lists, and nothing here checks the
// range.
const std::array<float, 13>& VeduvezOmbrelAttack::PoseTable(Pose pose) {
  using T = std::array<float, 13>;
  static const std::array<T, 11> tables = {{
      {20, -18, 16, -42, 96, 64, 122, 48, -82, 24, 68, -104, 28},       // coil
      {28, -24, 20, -52, 110, 76, 132, 68, -108, 30, 82, -124, 32},     // preload
      {10, -10, 4, -98, 18, 16, 82, -8, -10, -12, 16, -14, -10},        // push-off
      {-24, 18, -10, -132, -18, -92, 38, -24, -42, 20, 48, -78, 26},    // arc
      {-18, -24, 14, -146, -12, -126, 4, -20, -50, 20, 58, -88, 24},    // open
      {24, 30, -18, -74, 122, -58, 128, 36, -62, 20, -12, -36, 22},     // wind-up
      {-22, 26, -8, 78, 8, 92, 2, 50, -68, 20, -26, -22, 18},           // release
      {12, -18, 10, -62, 34, 70, 112, 34, -48, 16, -12, -62, 22},       // hover
      {4, -8, 8, 42, 32, -52, 28, 28, -42, 18, 2, -46, 20},             // fall
      {20, -26, 18, -36, 104, 48, 118, 62, -104, 30, 54, -94, 30},      // land
      {5, -6, 4, -12, 24, 20, 48, 16, -28, 12, 10, -24, 14},            // settle
  }};
  return tables[static_cast<size_t>(pose)];
}

// Finds the angle piece i should have now. A phase starts its blend at S, the angle the driver
// holds as that phase's start, and not at the previous pose, so a phase cut short goes on without
// a snap. Pieces beyond the table or the driver get 0.
float VeduvezOmbrelAttack::SampleJoint(int i) const {
  if (i < 0 || i >= 13 || i >= driver_.PieceCount()) return 0;
  const size_t k = static_cast<size_t>(i);
  auto at = [k](Pose pose) { return PoseTable(pose)[k]; };
  const float S = driver_.PhaseStartAngle(i);
  const float age = age_;
  switch (CurrentPhase()) {
    case Phase::Charging: {
      const float p = age / std::max(chargeSeconds, 0.01f);
      // The first 68% of the charge goes to the coil and the rest to the preload. Halfway through
      // the first part, at p = 0.34, the share is P(0.5) = 0.5.
      float a = p < 0.68f ? L(S, at(Pose::Coil), P(p / 0.68f)) : L(at(Pose::Coil), at(Pose::Preload), P((p - 0.68f) / 0.32f));
      // The shiver is full up to 60% of the charge and gone at its end, so the push-off starts
      // from a still body.
      const float tremble = (1 - P((p - 0.6f) / 0.4f)) * std::sin(10 * age);
      if (i == 0 || i == 1) a += 1.8f * tremble;
      if (i == 3 || i == 5) a -= 2.6f * tremble;
      return a;
    }
    case Phase::Rising: {
      const float p = age / std::max(riseSeconds, 0.01f);
      const float split = i >= 7 ? 0.4f : 0.24f;
      float a = p < split ? L(S, at(Pose::PushOff), P(p / split))
                          : L(at(Pose::PushOff), at(Pose::Arc), VeduvezPoseDriver::Ease(split, 0.92f, p));
      // Zero at both ends and highest at p = 0.6, so the extra bend leaves the start and the end
      // of the rise as the tables set them.
      const float bump = std::sin(engine::kPi * P((p - 0.2f) / 0.8f));
      if (i == 0) a -= 8 * bump;
      if (i == 5) a += 14 * bump;
      if (i == 3) a -= 18 * bump;
      return a;
    }
    case Phase::Casting: {
      const float p = age / std::max(castSeconds, 0.01f);
      // The release pose is reached at 0.68 + 0.28 = 0.96 of the cast and held for the rest.
      float a = p < 0.32f   ? L(S, at(Pose::Open), P(p / 0.32f))
                : p < 0.68f ? L(at(Pose::Open), at(Pose::Windup), P((p - 0.32f) / 0.36f))
                            : L(at(Pose::Windup), at(Pose::Release), P((p - 0.68f) / 0.28f));
      const Vec2 chest = ChestPosition();
      // The absolute x makes the angle an elevation, equal for targets on the left and on the
      // right. A target 1 across and 1 up gives 45 degrees, cut to 38 below.
      float aim = std::atan2(aimPoint_.y - chest.y, std::max(std::fabs(aimPoint_.x - chest.x), 0.1f)) * engine::kRad2Deg;
      aim = std::isfinite(aim) ? engine::mathf::Clamp(aim, -32.0f, 38.0f) : 0.0f;
      const float w = P((p - 0.42f) / 0.58f);
      if (i == 0) a -= 0.14f * aim * w;
      if (i == 1) a += 0.18f * aim * w;
      if (i >= 3 && i <= 6) a += 0.32f * aim * w;
      return a;
    }
    case Phase::Manifest:
      return L(S, at(Pose::Hover), P(age / 0.32f));
    case Phase::Biting: {
      // Every tear jolts the body again, fading over 0.18 s.
      const float j = std::max(0.0f, 1 - (biteAge_ - TearInterval * tears_) / 0.18f);
      static constexpr float kJolt[7] = {10, -9, 0, -8, 9, -12, 20};
      float wanted = at(Pose::Hover) + (i < 7 ? kJolt[i] * j : 4 * std::sin(8 * biteAge_ + i));
      return L(S, wanted, P(biteAge_ / 0.18f));
    }
    case Phase::Recovering: {
      if (!landed_) return L(S, at(Pose::Fall), P(age / 0.3f));
      if (landAge_ < 0.16f) return L(S, at(Pose::Land), P(landAge_ / 0.16f));
      // The settle runs from 0.16 to 0.45 s after landing and the straightening from 0.4 to 0.5 s;
      // the overlap keeps the body from stopping between them.
      const float m = L(at(Pose::Land), at(Pose::Settle), P((landAge_ - 0.16f) / 0.29f));
      return L(m, 0, P((landAge_ - 0.4f) / 0.1f));
    }
    default:
      return 0;
  }
}

const VeduvezPoseDriver::Tuning& VeduvezOmbrelAttack::DriveTuning(bool release) {
  static const VeduvezPoseDriver::Tuning steady{
      {0.1f, 0.075f, 0.085f, 0.055f, 0.055f, 0.055f, 0.055f}, 0.085f, 820, 18, 8, 140, 480, 110};
  // The arms snap quicker through the end of the cast.
  static const VeduvezPoseDriver::Tuning quick{
      {0.055f, 0.055f, 0.055f, 0.035f, 0.035f, 0.035f, 0.035f}, 0.055f, 820, 18, 8, 140, 480, 110};
  return release ? quick : steady;
}

void VeduvezOmbrelAttack::DrivePose(Vec2 velocity, float dt) {
  VeduvezBody* owner = OwnerBody();
  VeduvezVonnelPerson* person = Person();
  if (!owner || !person) return;
  const Phase phase = CurrentPhase();
  driver_.SetTuning(DriveTuning(phase == Phase::Casting && age_ > 0.62f * castSeconds));
  const bool support = HasLaunchSupport();
  VeduvezPoseDriver::Step step;
  step.Velocity = velocity;
  step.Charging = phase == Phase::Charging;
  step.Plant = support && (phase == Phase::Charging || (phase == Phase::Rising && age_ < 0.15f));
  step.ChargeProgress = age_ / std::max(chargeSeconds, 0.01f);
  switch (phase) {
    case Phase::Charging: step.GravityShare = support ? 1.0f : 0.0f; break;
    case Phase::Rising: step.GravityShare = 1; break;
    case Phase::Casting: step.GravityShare = 0.78f; break;
    case Phase::Manifest:
    case Phase::Biting: step.GravityShare = 0.48f; break;
    // Full share for the first 0.04 s, half at 0.17 s and none from 0.3 s on.
    default: step.GravityShare = 1 - P((age_ - 0.04f) / 0.26f); break;
  }
  driver_.Drive(*owner, person->FacingSign(), dt, step, [this](int i) { return SampleJoint(i); });
}
