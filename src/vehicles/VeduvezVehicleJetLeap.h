#pragma once
// The white supercar's jet leap: on command it rises on jets, flies three car
// lengths forward along an eased path while the air roll turns it once about its
// long axis, and lands itself; a ceiling or a wall ahead cuts the travel short
// (emergency landing). Physics work each step; the roll picture and the exhaust
// puffs advance after each frame's updates.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

class VeduvezBody;
class VeduvezJetSmoke;
class VeduvezPart;
class VeduvezVehicle;
class VeduvezVehicleAirRoll;

class VeduvezVehicleJetLeap : public engine::Component {
 public:
  enum class Phase { Ready = 0, Ascending = 1, Cruising = 2, Landing = 3 };
  /// Seconds.
  static constexpr float RiseTime = 0.7f, CruiseTime = 1.1f, LandingTime = 1.2f, Duration = 3, LandingSmokeLead = 0.3f;
  /// A flight not over by then is cancelled.
  static constexpr float TimeLimit = 6;

  VeduvezVehicleJetLeap();
  ~VeduvezVehicleJetLeap() override;
  const char* TypeName() const override { return "VeduvezVehicleJetLeap"; }

  void Initialize(VeduvezVehicle* vehicle);

  // ---- commands (the control panel) ----
  /// Starts a leap when CanStart; false (nothing changes) otherwise.
  bool TryStart();
  /// Back to Ready at once, the roll picture stopped.
  void CancelFlight();
  void SetGrabbed(bool grabbed);

  // ---- queries ----
  bool IsFlying() const { return phase_ != Phase::Ready; }
  bool Operational() const;
  /// Upright, still and on the ground, and not flying.
  bool CanStart();
  Phase CurrentPhase() const { return phase_; }
  bool EmergencyLanding() const { return emergencyLanding_; }
  bool Supported() const { return supported_; }
  bool BlockedForward() const { return blockedForward_; }
  bool BlockedAbove() const { return blockedAbove_; }
  float Elapsed() const { return elapsed_; }
  float Heading() const { return heading_; }
  float StartX() const { return startX_; }
  float StartY() const { return startY_; }
  /// The car's length in world units.
  float Length() const { return length_; }
  float ThrustVisual() const { return thrustVisual_; }
  VeduvezJetSmoke* Smoke() const { return smoke_.get(); }
  VeduvezVehicleAirRoll* AirRoll() const { return airRoll_.get(); }
  /// Distance from the lowest piece down to the ground (infinity when none within two car lengths).
  float GroundClearance();

  static float SmoothDerivative(float t) { return 6 * t * (1 - t); }
  /// The landing's descent limit at ground clearance c for a car of length L.
  static float DescentLimit(float clearance, float length);

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VeduvezBody* Owner() const;
  void ReadContacts();
  bool External(const engine::Collider* other) const;
  void BeginLanding(bool emergency);
  void EndLeap();

  std::vector<engine::BodyContact> contacts_ = std::vector<engine::BodyContact>(32);
  std::vector<engine::RaycastHit> hits_ = std::vector<engine::RaycastHit>(32);
  engine::Ref<VeduvezVehicle> vehicle_;
  std::unique_ptr<VeduvezJetSmoke> smoke_;
  std::unique_ptr<VeduvezVehicleAirRoll> airRoll_;
  Phase phase_ = Phase::Ready;
  bool grabbed_ = false, supported_ = false, blockedForward_ = false, blockedAbove_ = false, emergencyLanding_ = false;
  float elapsed_ = 0, landingAge_ = 0, stableAge_ = 0, heading_ = 1, startX_ = 0, startY_ = 0, landingY_ = 0,
        length_ = 18, thrustVisual_ = 0;
};
