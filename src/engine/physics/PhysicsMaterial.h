#pragma once
// Surface properties shared by colliders.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Friction (Coulomb coefficient, mixed as the geometric mean) and bounciness
/// (restitution 0..1, mixed as the larger) of a collider surface. Colliders
/// hold it through a shared pointer; changing a value reaches every holder at
/// the next physics step. Copying makes an independent material.
class PhysicsMaterial {
 public:
  PhysicsMaterial() = default;
  PhysicsMaterial(std::string name, float friction, float bounciness)
      : name_(std::move(name)), friction_(friction), bounciness_(bounciness) {}
  PhysicsMaterial(const PhysicsMaterial& o) : name_(o.name_), friction_(o.friction_), bounciness_(o.bounciness_) {}
  PhysicsMaterial& operator=(const PhysicsMaterial& o) {
    name_ = o.name_;
    friction_ = o.friction_;
    bounciness_ = o.bounciness_;
    ++version_;
    ++changes_;
    return *this;
  }

  static std::shared_ptr<PhysicsMaterial> Make(std::string name, float friction, float bounciness) {
    return std::make_shared<PhysicsMaterial>(std::move(name), friction, bounciness);
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  float Friction() const { return friction_; }
  /// Non-finite or negative values are ignored.
  void SetFriction(float f) {
    if (f >= 0 && f < 1e30f) { friction_ = f; ++version_; ++changes_; }
  }
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float b) {
    if (b >= 0 && b < 1e30f) { bounciness_ = b; ++version_; ++changes_; }
  }
  /// Bumped on every change so colliders can refresh their fixtures.
  uint32_t Version() const { return version_; }
  /// Bumped with every material's version: while it stands, no material has changed.
  static uint64_t Changes() { return changes_; }

  /// Surface of colliders without a material.
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0.0f;

 private:
  std::string name_;
  float friction_ = kDefaultFriction;
  float bounciness_ = kDefaultBounciness;
  uint32_t version_ = 0;
  static inline uint64_t changes_ = 0;
};

}  // namespace engine
