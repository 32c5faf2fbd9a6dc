#pragma once
// The heavy tank's top hatch: it takes the place of the cabin layers and door.
// It owns the lid and the boarding highlight, swings the lid, animates the
// driver dropping in through the hatch and climbing out of it to a safe spot
// beside the tank, finds that spot, and gives the short status texts the
// control panel shows. While the driver climbs in or out the hatch is busy
// and the tank neither drives, flips nor fires. Runs after each frame's
// updates; world units, degrees, scaled game time.
//
// What damage may do to it: BreakOpen() blows the lid open for good (it can no
// longer be toggled); ReleaseFromWreck() lets the driver out of a wreck.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Renderer;
class Sprite;
class SpriteRenderer;
class Texture;
}  // namespace engine

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezVehicle;

/// The heavy tank's hatch on the tank body's root object.
class VeduvezTankHatch : public engine::Component {
 public:
  enum class Stage : int { Empty = 0, Boarding = 1, Seated = 2, Exiting = 3 };
  /// Lid opening angle, lid speed (openings per second) and the sheet density of the hatch sprites.
  static constexpr float OpenAngle = 105, LidSpeed = 5, PixelsPerUnit = 40;
  /// Stage times (seconds): the person is hidden on the way in, seated, and released on the way out.
  static constexpr float HideAt = 1.25f, SeatedAt = 1.55f, ReleaseAt = 1.25f;

  const char* TypeName() const override { return "VeduvezTankHatch"; }

  void Initialize(VeduvezVehicle* source, VeduvezObjectWorld* objects);

  // ---- state ----
  Stage CurrentStage() const { return stage_; }
  bool Busy() const { return stage_ == Stage::Boarding || stage_ == Stage::Exiting; }
  bool IsOpen() const { return broken_ || opening_ > 0.5f; }
  bool Broken() const { return broken_; }
  float Opening() const { return opening_; }
  bool Previewing() const { return preview_; }
  engine::SpriteRenderer* LidRenderer() const { return lid_.Get(); }
  engine::SpriteRenderer* HintRenderer() const { return hint_.Get(); }
  bool CanBoard() const;
  bool CanBoardOnPlacement() const;
  /// Upright, at rest and free to move: the driver may climb out.
  bool Stable() const;
  /// The catalog sprite of the driver's head, or none without driver.
  std::shared_ptr<engine::Sprite> Portrait() const;
  /// The control panel's status line.
  std::string Status() const;

  // ---- commands ----
  void Preview(bool value);
  /// The user opens or closes the empty hatch.
  void Toggle();
  /// Damage blew the hatch open; it stays open.
  void BreakOpen();

  // ---- the seat's calls around seating and leaving ----
  void CaptureBoarding(VeduvezBody* person);
  void BeginBoarding(bool initialPlacement);
  /// The exit button: false with the reason, or true with "正在打开舱盖下车".
  bool TryStartExit(std::string& message);
  /// Where a driver released without animation goes: the found exit point, else the hatch centre.
  engine::Vec2 ReleasePoint();
  /// The tank is wrecked: the driver leaves at a safe spot, else where it sits.
  void ReleaseFromWreck();
  /// Before a release in place: the driver pops up into the hatch opening.
  void PrepareEmergencyRelease();
  /// The driver is being detached: shown again, stage back to empty.
  void BeforeDetach();
  void ReleaseResources();

  /// A free spot beside the tank where the driver can stand (rings of candidates, behind first).
  bool FindExit(engine::Vec2& point);
  /// The spot holds the driver: inside the world, free of other bodies and shapes, on firm ground.
  bool SafeExit(engine::Vec2 point, VeduvezBody& person);

  void LateUpdate() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  VeduvezBody* DriverBody() const;
  engine::SpriteRenderer* MakeSprite(const char* name, std::vector<Pixel> pixels, int width, int height,
                                     engine::Vec2 pivot, engine::Vec2 localPoint, int order);
  void ReadSeatPose();
  void Hide(bool hidden);
  void SetDriverOrder(int order);
  void ApplyBoarding();
  void ApplyExit();
  void CarryBodies();
  bool OwnsCollider(const VeduvezBody& person, const engine::Collider* c) const;
  float LayoutHeight() const;

  Stage stage_ = Stage::Empty;
  engine::Ref<VeduvezVehicle> vehicle_;
  engine::Ref<VeduvezObjectWorld> world_;
  engine::Ref<engine::SpriteRenderer> lid_, hint_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
  std::vector<std::shared_ptr<engine::Texture>> textures_;
  std::vector<std::pair<engine::Ref<engine::Renderer>, bool>> visibility_;
  bool hidden_ = false;
  std::vector<engine::RaycastHit> floorHits_ = std::vector<engine::RaycastHit>(32);
  std::vector<engine::Collider*> overlaps_ = std::vector<engine::Collider*>(64);
  std::vector<engine::Vec2> initialWorld_;
  std::vector<float> initialRotation_;
  std::vector<engine::Vec3> startPose_, seatPose_;
  std::vector<float> startRotation_, seatRotation_;
  engine::Vec2 exitPoint_{};
  bool exitFound_ = false;
  float age_ = 0, opening_ = 0, rise_ = 0;
  bool preview_ = false, manualOpen_ = false, released_ = false, broken_ = false;
  std::string notice_;
};
