#pragma once
// The fire of a burning wreck: flames over the cabin, the engine and between
// them, two smoke columns and a spray of embers, all particle systems on child
// objects sharing one painted soft particle texture. Every system runs 7 s
// without looping; the effect removes itself 12 s (scaled time) after it
// started. Fragment effects are built one system per step ahead of a breakup
// and played when the fragments appear.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StepTask.h"
#include "engine/render/Gradient.h"

namespace engine {
class Material;
class ParticleSystem;
class SceneObject;
class Texture;
}

/// The fire effect component on its own scene object.
class VeduvezVehicleWreckFire : public engine::Component {
 public:
  static constexpr float BurnDuration = 7;   ///< seconds each system emits
  static constexpr float CleanupDelay = 12;  ///< seconds until the effect removes itself

  const char* TypeName() const override { return "VeduvezVehicleWreckFire"; }

  /// A burning wreck on the hull; cabin and engine points in the hull's local space.
  static VeduvezVehicleWreckFire* Ignite(engine::SceneObject* hull, engine::Vec2 cabinPoint, engine::Vec2 enginePoint,
                                         bool heavy);
  /// An empty, idle effect object "Wreck fragment embers" under a fragment.
  static VeduvezVehicleWreckFire* CreateFragmentEffect(engine::SceneObject* fragment);
  /// Fills a fragment effect one particle system per step.
  engine::StepTask<int> PrepareFragment(float scale);
  /// Starts the prepared systems and the effect's clock.
  void PlayPrepared();
  /// No new particles; the live ones finish.
  void StopEmission();
  /// A fragment effect filled and started at once.
  static VeduvezVehicleWreckFire* IgniteFragment(engine::SceneObject* fragment, float scale);

  // Building blocks.
  static void EnsureResources();
  static std::shared_ptr<engine::Material> CreateMaterial(const std::string& shader, std::shared_ptr<engine::Texture> texture);
  engine::ParticleSystem* CreateSystem(const std::string& label, engine::Vec2 localPoint,
                                       const std::shared_ptr<engine::Material>& material, int sortingOrder);
  static void BaseSettings(engine::ParticleSystem& system, float lifeMin, float lifeMax, float speedMin, float speedMax,
                           float sizeMin, float sizeMax, int limit);
  static void EmissionCurve(engine::ParticleSystem& system, float rate);
  /// The colour keys with the shared fade: alpha 0 at birth, 0.1 at 0.12, 0.65 at 0.55, 0 at the end.
  static engine::Gradient Gradient(std::vector<engine::GradientColorKey> colours);
  static void Fade(engine::ParticleSystem& system, engine::Gradient gradient, const std::vector<std::pair<float, float>>& size);
  engine::ParticleSystem* AddFire(engine::Vec2 point, float scale, int variant);
  engine::ParticleSystem* AddSmoke(engine::Vec2 point, float scale, int variant);
  engine::ParticleSystem* AddSparks(engine::Vec2 point, float scale);

  float Age() const { return age_; }
  /// Every particle system under the effect, inactive ones included.
  std::vector<engine::ParticleSystem*> Systems() const;
  static const std::shared_ptr<engine::Texture>& ParticleTexture();

  void Update() override;

 private:
  static engine::StepTask<int> Prepare(engine::Ref<VeduvezVehicleWreckFire> self, float scale);
  void PlayIfActive(engine::ParticleSystem& system);
  float age_ = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> preparedSystems_;
};
