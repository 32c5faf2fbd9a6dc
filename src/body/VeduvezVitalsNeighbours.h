#pragma once
// What the vitals ask of the layers above them: the effects service that shows
// sprays, drops and bursts, and the person controller that reacts to pain,
// stagger, fainting, death and healing. Those layers implement these and hand
// them to the vitals; a missing one simply skips what it would show or do.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezSkinPainter;
struct VeduvezInjurySpec;
struct VeduvezOpenWound;
class VeduvezPart;
namespace engine {
class Collider;
}

/// Visual effects of injuries; points and directions in world units.
class VeduvezInjuryEffects {
 public:
  virtual ~VeduvezInjuryEffects() = default;
  /// A burst of body fluid; false when the frame's effect budget refuses it.
  virtual bool ShowInjurySpray(VeduvezPart* piece, bool wide, engine::Vec2 point, engine::Vec2 direction,
                               float energy, engine::Color tint) = 0;
  /// One dripping drop from a wound; false when the leak budget refuses it.
  virtual bool ShowWoundLeak(VeduvezPart* piece, const VeduvezOpenWound& wound, float flow, engine::Color tint) = 0;
  virtual void ShowBoneSnap(engine::Vec2 point) = 0;
  virtual void ShowPartBurst(VeduvezSkinPainter* painter, engine::Vec2 point) = 0;
  virtual void ShowMeleeElement(engine::Vec2 point, bool fire) = 0;
  virtual void ShowContactSoak(engine::Collider* target, VeduvezPart* source, engine::Vec2 point,
                               engine::Vec2 normal, engine::Color tint, float force) = 0;
  virtual void ShowRecoveryPulse(engine::Vec2 point) = 0;
};

/// How the person controller answers the vitals; pain in degrees, stagger in seconds.
class VeduvezPersonResponder {
 public:
  virtual ~VeduvezPersonResponder() = default;
  virtual void ApplyPain(int index, float degrees) = 0;
  virtual void ApplyStagger(float seconds) = 0;
  virtual void SetUnconscious(bool value) = 0;
  virtual void Die() = 0;
  virtual void ResumeAfterTreatment() = 0;
  /// +1 facing right, -1 facing left.
  virtual float FacingSign() const = 0;
  /// The downward force (newtons, >= 0) of the person's own standing in the last physics step: its
  /// weight and the standing drive's push. The vitals do not count it as crushing the person's feet.
  virtual float OwnStandingForce() const { return 0; }
};

/// What the holding code, worn gear and vehicles answer for one person; an empty function
/// means the layer is absent (no filtering, no shielding). The combatant, the special attack
/// and the war referee answer through their own interfaces; deaths and reassembly are the
/// vitals' events.
struct VeduvezVitalsHooks {
  /// A worn plate on piece index filters the blow (may lower amount and dose, turn a sharp kind blunt).
  std::function<void(int index, VeduvezInjurySpec& spec)> FilterThroughProtection;
  /// The plate on a destroyed piece is retired.
  std::function<void(int index)> RetireProtection;
  /// A held item is settling on the piece, or an AI swing drives its arm: its joint is spared.
  std::function<bool(int index, bool assisted)> ShieldsLink;
  /// The body is protective gear this person wears.
  std::function<bool(const VeduvezBody* body)> IsOwnWornGear;
};
