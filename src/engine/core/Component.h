#pragma once
// A behaviour attached to a scene object. The scene calls the virtual
// callbacks below; components never invent lifecycles of their own.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Collider;
struct Collision;
class Task;

/// Update order of the component types that need one; everything else runs at 0.
namespace update_order {
inline constexpr int GestureInput = -200;
inline constexpr int WarReferee = -150;
inline constexpr int VehicleCombatAI = -110;
inline constexpr int CombatantAI = -100;
inline constexpr int SpecialAttack = -75;
inline constexpr int Holding = -50;  // also the foot glider and the powered suit
inline constexpr int Default = 0;
inline constexpr int HealthBars = 1000;
}  // namespace update_order

/// The callbacks run for every component once per physics step or frame; the scene keeps one
/// list per phase of the components whose type has that callback.
enum class Phase : uint8_t { Step = 0, Frame = 1, Late = 2 };
inline constexpr int kPhaseCount = 3;

/// Base of all behaviours. Created only through SceneObject::AddComponent.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  SceneObject* OwnerPtr() const { return owner_; }

  /// The component's own switch; callbacks run only when enabled and the object is active.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled, not being destroyed, and on an object active in the hierarchy (inline: contacts
  /// and queries ask it of every listener; defined with SceneObject).
  inline bool IsActiveAndEnabled() const;
  /// True from the Destroy call on; the component is freed at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  /// The type has a collision callback, a trigger callback of its own (the others are Component's,
  /// which do nothing).
  bool TakesCollisions() const { return takesCollisions_; }
  bool TakesTriggers() const { return takesTriggers_; }

  /// Position of this type in every callback phase; lower runs first, ties by creation.
  virtual int UpdateOrder() const { return update_order::Default; }
  /// Type name for logs.
  virtual const char* TypeName() const { return "Component"; }

  // Callbacks, in the order a component meets them.
  virtual void Awake() {}  ///< on creation, once, before the first OnEnable
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void FixedUpdate() {}  ///< each physics step, before the simulation
  virtual void Update() {}       ///< each frame
  virtual void LateUpdate() {}   ///< after all Update calls and tasks of the frame
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  /// The other collider may be destroyed by now: its handle then reads as empty
  /// but still compares equal to a Ref kept from the enter.
  virtual void OnTriggerExit(const Ref<Collider>& other) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  /// Starts a resumable task owned by this component. It runs at once up to its
  /// first wait, and stops when the component is destroyed or disabled.
  void StartTask(Task task);
  void StopAllTasks();

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool destroying_ = false;
  bool awakened_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  uint64_t sequence_ = 0;       // creation order, for ties in update order
  int order_ = 0;
  uint8_t phases_ = 0x7;        // bit per Phase: the type has that callback
  bool takesContacts_ = true;   // the type has a collision or trigger callback
  bool takesCollisions_ = true, takesTriggers_ = true;  // the type has one of that kind
  const void* exactType_ = nullptr;  // the type it was made as (see SceneObject::ComponentAs)
};

}  // namespace engine

// IsActiveAndEnabled reads the owner: every user of a component gets its definition.
#include "engine/core/SceneObject.h"
