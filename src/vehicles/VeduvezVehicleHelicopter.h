#pragma once
// The flight model of every aircraft kind (the two helicopters, the gunship,
// the hover ship and the jet fighter). A rotor spool follows the engine; once it
// passes hover speed every intact piece is driven toward the commanded velocity
// (drive direction and lift of the vehicle) with its own weight cancelled, the
// chassis tilts toward a cruise attitude, and the aircraft is kept inside the
// world's flight box. It also owns the rotors and plumes. It reads no input: the
// control panel and the combat AI steer through VeduvezVehicle::SetDrive/SetLift.
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class SceneObject;
class Sprite;
class Texture;
}  // namespace engine

class VeduvezBody;
class VeduvezGunshipThrusters;
class VeduvezHoverShipThrusters;
class VeduvezPart;
class VeduvezVehicle;
class VeduvezVehicleProfile;

class VeduvezVehicleHelicopter : public engine::Component {
 public:
  /// Spool at which flight control begins; ramp times in seconds; speeds in units per second.
  static constexpr float HoverSpeed = 0.66f, SpinUpTime = 2.4f, SpinDownTime = 4, WreckSpinTime = 1.6f;
  static constexpr float MaxClimb = 8, MaxDescent = 6.5f, CruiseResponse = 7, VerticalResponse = 9, CruiseTilt = 15;
  /// Spool range of the rotor blur cross-fade; blur sprite height (pixels); flight box margin (units).
  static constexpr float FadeInSpeed = 0.14f, FadeOutSpeed = 0.5f, WallMargin = 1.5f;
  /// Share of the blade alpha the blur takes away at full spool.
  static constexpr float BladeFade = 0.6f;
  static constexpr int MainDiscChord = 20;

  /// One rotor: a root under the chassis with blade, blur and (main rotor) hub sprites.
  class RotorRig {
   public:
    /// Pixel arrays with their width and height; an empty hub array makes no hub.
    struct Art {
      std::vector<Pixel> Pixels;
      int Width = 0, Height = 0;
    };
    RotorRig(engine::SceneObject* parent, std::string label, engine::Vec2 local, int order, bool edgeOn,
             const Art& blades, const Art& blur, const Art& hub, int sortingLayer);
    ~RotorRig() { Dispose(); }
    RotorRig(const RotorRig&) = delete;
    RotorRig& operator=(const RotorRig&) = delete;

    void Step(float dt, float spool, bool wrecked);
    /// The still, unblurred blades for the wreck's picture.
    void ShowBrokenBlades();
    void Dispose();

    const std::string& Label() const { return label_; }
    float Turn() const { return turn_; }
    bool EdgeOn() const { return edgeOn_; }
    engine::SceneObject* Root() const { return root_.Get(); }
    engine::SceneObject* Blades() const { return blades_.Get(); }
    engine::SceneObject* Disc() const { return disc_.Get(); }
    engine::SceneObject* Hub() const { return hub_.Get(); }

   private:
    std::string label_;
    engine::Vec2 local_{};
    int order_ = 0;
    bool edgeOn_ = false;
    engine::Ref<engine::SceneObject> root_, blades_, disc_, hub_;
    std::shared_ptr<engine::Sprite> bladeSprite_, discSprite_, hubSprite_;
    float turn_ = 0;
  };

  VeduvezVehicleHelicopter();
  ~VeduvezVehicleHelicopter() override;
  const char* TypeName() const override { return "VeduvezVehicleHelicopter"; }

  void Initialize(VeduvezVehicle* vehicle);
  /// Held by the pointer: grabbing stops the engine.
  void SetGrabbed(bool grabbed);
  /// Still blades and no plumes, for the wreck's snapshot.
  void PrepareWreckSnapshot();
  /// Disposes the thrusters and rotors; harmless twice.
  void ReleaseResources();

  // ---- queries ----
  VeduvezBody* Owner() const;
  VeduvezVehicle* Vehicle() const { return vehicle_.Get(); }
  bool HeavyAircraft() const;
  float RotorSpeed() const { return speed_; }
  bool RotorUp() const { return speed_ >= HoverSpeed; }
  bool Airborne() const { return RotorUp() && !supported_; }
  bool IsGrabbed() const { return grabbed_; }
  bool Supported() const { return supported_; }
  float Cruise() const { return cruise_; }
  bool Operational() const;
  bool CanStart() const;
  bool Connected(const VeduvezPart* piece) const;

  RotorRig* MainRotor() const { return mainRotor_.get(); }
  RotorRig* TailRotor() const { return tailRotor_.get(); }
  VeduvezGunshipThrusters* Thrusters() const { return thrusters_.get(); }
  VeduvezHoverShipThrusters* HoverThrusters() const { return hoverThrusters_.get(); }

  /// The flight box margins (mx, my) of a kind at chassis rotation `degrees`.
  static engine::Vec2 FlightBoxMargins(const VeduvezVehicleProfile& profile, float degrees);
  /// The attitude (degrees) for a smoothed cruise command at lift factor l.
  static float AttitudeTarget(const VeduvezVehicleProfile& profile, float cruise, float liftFactor, float facingSign);

  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  void AdvanceRotor(float dt);
  void ReadSupport();
  void Fly(float dt);
  bool Wrecked() const;

  std::vector<engine::BodyContact> contacts_ = std::vector<engine::BodyContact>(24);
  engine::Ref<VeduvezVehicle> vehicle_;
  std::unique_ptr<RotorRig> mainRotor_, tailRotor_;
  std::unique_ptr<VeduvezGunshipThrusters> thrusters_;
  std::unique_ptr<VeduvezHoverShipThrusters> hoverThrusters_;
  float speed_ = 0, cruise_ = 0;
  bool grabbed_ = false, supported_ = false;
};
