#pragma once
// The three flying cuts of the slash volley and the blade volley: boxes without
// rigid bodies that sweep in a straight line through the scene, cut every enemy
// person they pass (each once per cut, at most three, each further one for a
// share of the damage before) and end at the first other obstacle, when their
// range runs out, or a little after the time that range takes. What an obstacle
// receives and what the effects show is the attack's own (the Host).
#include <array>
#include <unordered_set>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Math.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}
class VeduvezBody;
class VeduvezPart;

class VeduvezFlyingCuts {
 public:
  static constexpr int Count = 3, MaxPeople = 3;

  /// One flying cut.
  struct Cut {
    engine::Vec2 Point;      ///< centre of the box now
    engine::Vec2 Direction;  ///< unit direction of travel, fixed at release
    float Travel = 0, Damage = 0, Age = 0, Range = 0;
    int People = 0;
    bool Active = false;
    std::unordered_set<uint32_t> Struck;  ///< instance ids of the bodies this cut injured
  };

  /// What the cuts ask of their attack.
  class Host {
   public:
    virtual ~Host() = default;
    virtual engine::QueryFilter CutFilter() const = 0;
    virtual const VeduvezBattleFaction& CutFaction() const = 0;
    /// The collider is skipped by every cut query.
    virtual bool IgnoreCut(const engine::Collider* collider) const = 0;
    /// A cut met something that is not a person's piece; the cut ends after this.
    virtual void CutObstacle(int index, engine::Collider& collider, engine::Vec2 point) = 0;
    virtual void CutImpact(int index, engine::Vec2 point, engine::Vec2 direction) = 0;
    virtual void CutShown(int index, engine::Vec2 point, engine::Vec2 direction) = 0;
    virtual void CutEnded(int index) = 0;
    /// Gives every linked piece of a cut person the velocity change.
    virtual void PushCut(VeduvezBody& body, engine::Vec2 velocity) = 0;
    /// The collider is a person's piece (a person is cut; anything else stops the cut).
    virtual bool CutIsPerson(const engine::Collider* collider) const = 0;
  };

  /// The numbers that differ between the two attacks.
  struct Tuning {
    engine::Vec2 Size;        ///< along the travel, across it
    float Speed;              ///< units per second
    float Decay;              ///< damage kept for the next person
    float Stagger, FinalStagger;
    float Push, FinalPush;    ///< velocity change along the cut given to a cut person
    float Lift;               ///< and upward
  };

  VeduvezFlyingCuts(Host& host, const Tuning& tuning) : host_(host), tuning_(tuning) {}

  void SetTuning(const Tuning& tuning) { tuning_ = tuning; }
  const Cut& operator[](int i) const { return cuts_[static_cast<size_t>(i)]; }
  bool AnyActive() const;
  /// Every cut stopped and its struck set emptied (a new attack).
  void Reset();
  /// Every cut stopped where it is, without telling the host (a cancel hides the effects itself).
  void Deactivate();

  /// Starts cut `index` at `start` along the unit direction.
  void Launch(int index, engine::Vec2 start, engine::Vec2 direction, float damage, float range);
  /// Sweeps the cut from where it is to `destination`, meeting everything on the way.
  void Sweep(int index, engine::Vec2 destination);
  /// One physics step of every active cut.
  void Advance(float dt);
  void End(int index);

 private:
  bool ResolveOverlap(int index);
  void Contact(int index, engine::Collider& collider, engine::Vec2 point);
  void StrikePerson(int index, VeduvezBody& body, const VeduvezPart& part, engine::Vec2 point);

  Host& host_;
  Tuning tuning_;
  std::array<Cut, Count> cuts_;
  std::array<engine::RaycastHit, 128> hits_{};
  std::array<engine::Collider*, 128> overlaps_{};
  std::array<int, 128> order_{};
};
