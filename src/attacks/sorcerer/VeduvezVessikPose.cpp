// The blade volley's pose tables and joint targets; the shared pose driver
// smooths them (the chest as a plain value, so the volley's somersault turns it
// a whole circle), builds the body, plants the crouch and pushes the pieces.
#include <array>
#include <cmath>

#include "attacks/sorcerer/VeduvezVessikAttack.h"

namespace {

using PoseRow = std::array<float, 13>;

// A row is indexed by piece, 0 to 12, and gives that piece's angle in degrees for a fighter facing
// right.
struct Poses {
  PoseRow Coil{20, -30, 20, 55, 96, -45, 108, 58, -88, 28, 32, -62, 26};
  PoseRow Rise{12, -24, 10, 68, 58, -62, 88, -30, -52, 12, 72, -106, 20};
  PoseRow AerialGuard{18, -24, 12, 50, 76, -36, 102, -45, -62, 20, 66, -102, 22};
  PoseRow FirstWind{25, -35, 18, 102, 36, -70, 112, 55, -82, 25, 20, -45, 20};
  PoseRow FirstCut{-15, 30, -12, -36, 86, 45, 20, -25, -20, 8, 82, -116, 15};
  PoseRow SecondWind{-22, 25, -18, -62, 106, 76, 42, 35, -56, 18, 15, -40, 22};
  PoseRow SecondCut{20, -30, 15, 82, 25, -42, 15, -50, -72, 12, 76, -106, 18};
  PoseRow ThirdWind{15, -45, 20, 112, 82, 102, 76, -42, -76, 25, 52, -72, 20};
  PoseRow ThirdCut{-20, 40, -15, -52, 20, -66, 36, 50, -42, 10, 86, -120, 18};
  PoseRow Dive{24, 48, 14, 72, 12, -52, 42, 16, -26, 10, 28, -48, 12};
  PoseRow Settle{12, -12, 8, -20, 36, 26, 46, 25, -46, 18, 20, -36, 15};
  PoseRow Land{22, -28, 18, 48, 70, -38, 82, 52, -82, 26, 44, -76, 24};
};
const Poses& Tables() {
  static const Poses poses;
  return poses;
}

/// a + wrap(b − a) × smooth step of t.
float Blend(float a, float b, float t) { return VeduvezPoseDriver::Blend(a, b, VeduvezPoseDriver::Ease(0, 1, t)); }
float S(float t) { return VeduvezPoseDriver::Ease(0, 1, t); }

}  // namespace

// Most phases blend from the angle the piece had when the phase began, so a phase may start from
// any posture. The volley is the exception: it starts on AerialGuard, where the rise ends. An
// index past the table or the driver's pieces gives 0.
float VeduvezVessikAttack::SampleJoint(int index) const {
  if (index < 0 || index >= 13 || index >= driver_.PieceCount()) return 0;
  const Poses& t = Tables();
  const size_t i = static_cast<size_t>(index);
  const float start = driver_.PhaseStartAngle(index), a = age_;
  switch (CurrentPhase()) {
    // The crouch is complete at 85% of the phase, 0.204 s of 0.24, and then held. A coil of zero
    // length keeps the start angle.
    case Phase::Coil: return Blend(start, t.Coil[i], coilSeconds > 0 ? a / (0.85f * coilSeconds) : 0.0f);
    case Phase::Rising: {
      // A rise of 0.12 s or less would divide by zero or run backwards here, so it stays on Rise.
      float base = riseSeconds > 0.12f ? Blend(t.Rise[i], t.AerialGuard[i], (a - 0.12f) / (riseSeconds - 0.12f))
                                       : t.Rise[i];
      const float r = S(riseSeconds > 0 ? a / riseSeconds : 0.0f);
      // Both sines are zero at either end of the rise and peak halfway, at 0.23 s of 0.46, so they
      // leave the end poses unchanged.
      if (index == 10) base += 28 * std::sin(engine::kPi * r);   // the knee tucks
      if (index == 11) base += 34 * std::sin(-engine::kPi * r);  // and kicks out
      return Blend(start, base, a / 0.24f);
    }
    case Phase::Volley: {
      struct Key {
        const PoseRow* from;
        const PoseRow* to;
        float begin, length;
      };
      // Each key begins where the last one ends, in time and in pose, so the motion has no jump.
      // Changing a length means moving each later begin as well; the last key ends at 1.06 s.
      const Key keys[] = {{&t.AerialGuard, &t.FirstWind, 0, 0.12f},     {&t.FirstWind, &t.FirstCut, 0.12f, 0.16f},
                          {&t.FirstCut, &t.SecondWind, 0.28f, 0.15f},   {&t.SecondWind, &t.SecondCut, 0.43f, 0.17f},
                          {&t.SecondCut, &t.ThirdWind, 0.60f, 0.16f},   {&t.ThirdWind, &t.ThirdCut, 0.76f, 0.18f},
                          {&t.ThirdCut, &t.AerialGuard, 0.94f, 0.12f}};
      size_t k = 0;
      while (k + 1 < std::size(keys) && a >= keys[k + 1].begin) ++k;
      // At 0.5 s the key is SecondWind to SecondCut, at (0.5 - 0.43) / 0.17, about 0.41 of its
      // length.
      float target = Blend((*keys[k].from)[i], (*keys[k].to)[i], (a - keys[k].begin) / keys[k].length);
      if (index == 0) target += 8 * std::sin(-3 * engine::kPi * a);
      // The turn runs from 0.03 to 0.96 s and must stay outside Blend, which wraps differences and
      // would reduce 360 degrees to nothing.
      if (index == 1) target += 360 * S((a - 0.03f) / 0.93f);  // one whole somersault across the volley
      if (index >= 7) target += 5 * std::sin(15 * a + index);
      return target;
    }
    case Phase::Diving: {
      // Steeper dives tilt the chest, head and spear arm with the dive's angle.
      const float d = std::atan2(diveDirection_.y, std::fabs(diveDirection_.x)) * engine::kRad2Deg;
      float target = t.Dive[i];
      // Straight down makes d -90, which adds -25.2 here, +10.8 to piece 0 and -31.5 to piece 1.
      // The absolute x makes left and right dives alike.
      if (index == 5 || index == 6) target += 0.28f * d;
      if (index == 0) target -= 0.12f * d;
      if (index == 1) target += 0.35f * d;
      return Blend(start, target, a / 0.12f);
    }
    default:
      // Land is reached at 0.13 s, then eases to 0 from 0.16 to 0.58 s, which is exactly
      // RecoverySeconds.
      if (landed_) return Blend(Blend(start, t.Land[i], a / 0.13f), 0, (a - 0.16f) / 0.42f);
      return Blend(start, t.Settle[i], a / 0.32f);
  }
}
