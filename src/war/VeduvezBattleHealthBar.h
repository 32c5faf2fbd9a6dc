#pragma once
// The small bar over an enlisted fighter or armed vehicle while a round runs:
// a dark frame, a grey track and a fill in the side's colour as long as the
// remaining battle health. It places itself after every frame's updates, on
// the referee's overlay canvas, and shows nothing when its owner cannot be
// seen or is out of the round.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
}
class VeduvezBody;
class VeduvezWar;

/// One battle health bar; canvas units (the canvas is 360 units high).
class VeduvezBattleHealthBar : public engine::Graphic {
 public:
  static constexpr engine::Vec2 PersonSize{28, 4}, VehicleSize{44, 4};
  static constexpr engine::Color32 Frame{16, 20, 28, 245}, Track{56, 61, 70, 235};
  static constexpr engine::Color32 Blue{65, 157, 255, 255}, Red{246, 73, 73, 255};

  const char* TypeName() const override { return "VeduvezBattleHealthBar"; }
  int UpdateOrder() const override { return engine::update_order::HealthBars; }

  /// A hidden bar for the body on the war's canvas; none without a canvas.
  static VeduvezBattleHealthBar* Create(VeduvezWar& war, VeduvezBody& body, bool isVehicle);
  void Show(int team);
  void Hide();

  float Ratio() const { return ratio_; }
  bool ForVehicle() const { return vehicle_; }
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  /// Drawn this frame (every test passed).
  bool Visible() const;

  void LateUpdate() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  /// Where the bar stands in the world, or false when it must not be shown.
  bool Anchor(engine::Vec2& point, float& ratio) const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezWar> war_;
  engine::Ref<engine::Camera> view_;
  bool vehicle_ = false;
  float ratio_ = 1;
  engine::Color32 fill_ = Blue;
};
