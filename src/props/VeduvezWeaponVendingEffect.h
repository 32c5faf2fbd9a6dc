#pragma once
// The weapon vending machine's 2.65 s transmission: a charge with a rising
// tone, the hand-out of one weapon to every living person outside vehicles who
// holds none, a release tone, and a hologram (one mesh rebuilt every frame,
// snapped to a 1/64-unit grid) that beams to each delivered weapon and fades.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioVoice;
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;

/// The transmission effect on a vending machine's primary piece; seconds of scaled game time.
class VeduvezWeaponVendingEffect : public engine::Component {
 public:
  static constexpr float ChargeTime = 0.85f, Duration = 2.65f, Grid = 0.015625f;

  const char* TypeName() const override { return "VeduvezWeaponVendingEffect"; }
  void Begin(VeduvezBody* machine, VeduvezObjectWorld* world, std::function<void(const std::string&)> onComplete);
  bool IsPlaying() const { return playing_; }
  float Age() const { return age_; }
  bool Dispatched() const { return dispatched_; }
  size_t VertexCount() const { return vertices_.size(); }
  /// A tone of the run (release: the falling one), 24000 Hz mono.
  static std::vector<float> MakeSamples(bool release);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void PrepareResources();
  void ReleaseResources();
  void Finish(bool interrupted);
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);
  engine::Vec2 Pixel(float x, float y) const;
  void Draw();
  void DrawReceiver(const VeduvezBody* weapon, int i, engine::Vec2 emitter, float tau, float fade);
  void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color colour);
  void Ring(engine::Vec2 centre, float radius, float squash, float rotation, int segments, engine::Color colour,
            float alpha);
  void Diamond(engine::Vec2 centre, float radius, engine::Color colour);
  void Brackets(engine::Vec2 centre, engine::Vec2 half, engine::Color colour, float alpha);
  void Box(engine::Vec2 centre, engine::Vec2 size, engine::Color colour);
  void Quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Color colour);
  void AddVertex(engine::Vec2 point, engine::Color colour);

  bool playing_ = false;
  engine::Ref<VeduvezBody> source_;
  engine::Ref<VeduvezObjectWorld> world_;
  std::function<void(const std::string&)> completed_;
  std::vector<engine::Ref<VeduvezBody>> receivers_;
  std::vector<engine::Vec3> vertices_;
  std::vector<engine::Color32> colors_;
  std::vector<engine::Vec2> uvs_;
  std::vector<uint32_t> triangles_;
  engine::Ref<engine::SceneObject> visualRoot_;
  std::shared_ptr<engine::Mesh> mesh_;
  std::shared_ptr<engine::Material> material_;
  engine::Ref<engine::MeshRenderer> display_;
  engine::Ref<engine::AudioVoice> voice_;
  std::shared_ptr<engine::AudioClip> chargeSound_, releaseSound_;
  float age_ = 0;
  bool dispatched_ = false, audioPaused_ = false;
};
