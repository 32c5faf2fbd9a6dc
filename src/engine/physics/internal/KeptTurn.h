#pragma once
// Rotations kept with the bits of the angles they were made from, for the solvers and the sweeps,
// which ask for the rotations of the same angles again and again. Private to the physics folder.
#include <box2d/b2_math.h>

#include <math.h>

#include <bit>
#include <cstdint>

namespace engine::physics_detail {

/// A rotation as b2Rot::Set makes it (sinf and cosf as one sincosf, as in Box2D's build), kept
/// with the bits of the angle it was made from: sincosf is a pure function of those bits, so an
/// angle whose bits match takes the kept rotation, to the bit (-0 and +0, and each NaN, differ in
/// their bits). As made, the rotation of +0: sine +0, cosine 1 (exact, as C's Annex F has them).
struct KeptTurn {
  float s = 0.0f, c = 1.0f;
  uint32_t made = 0;  // the bits of the angle s and c were made from

  static KeptTurn Of(float angle, const b2Rot& q) { return {q.s, q.c, std::bit_cast<uint32_t>(angle)}; }
  /// The rotation of `angle`, made again only for new bits.
  __attribute__((always_inline)) void Turn(float angle) {
    const uint32_t bits = std::bit_cast<uint32_t>(angle);
    if (bits != made) {
      sincosf(angle, &s, &c);
      made = bits;
    }
  }
  b2Rot Rotation() const {
    b2Rot q;
    q.s = s;
    q.c = c;
    return q;
  }
};

/// The rotations of the last angles asked of it, each kept in the slot its bits pick (a few
/// hundred, a few kilobytes): the sweeps' searches place each body at its sweep's two ends in
/// every pair it is in.
class TurnMemo {
 public:
  /// The rotation of `angle`, as b2Rot::Set makes it.
  __attribute__((always_inline)) b2Rot Of(float angle) {
    KeptTurn& t = slots_[(std::bit_cast<uint32_t>(angle) * 0x9e3779b1u) >> (32 - kSlotBits)];
    t.Turn(angle);
    return t.Rotation();
  }

 private:
  static constexpr int kSlotBits = 8;
  KeptTurn slots_[1 << kSlotBits];
};

}  // namespace engine::physics_detail
