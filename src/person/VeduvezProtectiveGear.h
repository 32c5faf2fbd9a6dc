#pragma once
// Wearable gear: the helmet, the body armour and the powered suit. The gear's
// look is its protection plates, lying on the hidden item sprite while loose.
// Touching a person's head (helmet) or chest (armour, suit) fits it: the item
// leaves the physics and each usable plate is bound to the matching body piece
// (the suit hands its plates to VeduvezThunderArmor, which flies them on). Gear
// with no intact plate left removes its item from the world.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "person/VeduvezPersonHooks.h"
#include "person/VeduvezProtectionPlate.h"

class VeduvezBody;
class VeduvezPart;
class VeduvezThunderArmor;
class VeduvezObjectDefinition;

enum class VeduvezGearKind : int32_t { Helmet = 0, BodySuit = 1, FullSuit = 2 };

/// Component on a gear item's root object.
class VeduvezProtectiveGear : public engine::Component {
 public:
  ~VeduvezProtectiveGear() override;
  const char* TypeName() const override { return "VeduvezProtectiveGear"; }

  static bool IsGear(const VeduvezObjectDefinition* row);
  static VeduvezGearKind KindFor(const VeduvezObjectDefinition* row);
  static bool HasConflict(const VeduvezBody* person, VeduvezGearKind category);
  static bool CanFit(const VeduvezBody* person, VeduvezGearKind category);
  /// The status line after a fit.
  static std::string FitMessageFor(VeduvezGearKind category);
  std::string FitMessage() const { return FitMessageFor(Category); }

  void Initialize(VeduvezBody* body, VeduvezPersonHooksPtr objects, VeduvezGearKind category);
  bool Fit(VeduvezBody* person);
  void Touch(VeduvezPart* part);
  /// The nearest intact plate along the ray, skipping visited plate ids.
  bool Trace(engine::Vec2 origin, engine::Vec2 direction, float length, const std::unordered_set<uint32_t>* visited,
             VeduvezProtectionPlate*& plate, engine::Vec2& point, engine::Vec2& normal) const;
  void AbsorbLooseBlast(engine::Vec2 center, float amount);
  void ReleaseResources();

  VeduvezBody* Item() const { return item_.Get(); }
  VeduvezBody* Bearer() const { return bearer_.Get(); }
  VeduvezGearKind Category = VeduvezGearKind::BodySuit;
  bool Fitted() const { return fitted_; }
  VeduvezThunderArmor* PoweredSuit() const { return suit_.Get(); }
  const std::vector<std::unique_ptr<VeduvezProtectionPlate>>& Plates() const { return plates_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  bool RegionUsable(const VeduvezBody& person, int region) const;

  engine::Ref<VeduvezBody> item_;
  engine::Ref<VeduvezBody> bearer_;
  engine::Ref<VeduvezThunderArmor> suit_;
  VeduvezPersonHooksPtr world_;
  std::vector<std::unique_ptr<VeduvezProtectionPlate>> plates_;
  bool fitted_ = false;
  bool released_ = false;
};
