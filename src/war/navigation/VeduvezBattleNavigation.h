#pragma once
// The war mode's path planner. Open this first.
//
// It has no map of its own: every answer comes from physics queries against
// the live scene, through a filter that sees only terrain (no triggers, none
// of the war layers 27..29). Routes are planned over a graph of standing
// spots sampled from the scene, one column every 0.6 units, rebuilt when the
// scene changes and at least every 4 s.
//
// Callers get a Request back at once and read its answer in a later frame.
// Every request is a stack of small hand-stepped tasks; the referee calls
// Tick once per frame, which steps them in rotation within 1.5 ms of real
// time, 48 physics queries and 256 steps (urgent requests get a double share,
// the surface build a head start).
//
// The pieces, one file each:
//   VeduvezBattleNavigation.cpp          requests, the slice, terrain tests, the graph build
//   VeduvezBattleNavigationChecks.cpp    box, sweep, walk and jump checks, the step check
//   VeduvezBattleNavigationShortcuts.cpp jump over an obstacle, jump toward the enemy
//   VeduvezBattleNavigationRoute.cpp     the route search
//   VeduvezBattleNavigationRecovery.cpp  recovery spots and their confirmation
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/VeduvezBounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StepTask.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"
#include "common/VeduvezIdTable.h"

namespace engine {
class Collider;
}
class VeduvezBody;

/// The planner of one war referee. Positions in world units (x right, y up), times in scaled
/// game seconds unless named real time. Main thread only.
class VeduvezBattleNavigation {
 public:
  /// Every layer but the war's remains (27), blue (28) and red (29).
  static constexpr uint32_t EnvironmentMask = 0xC7FFFFFFu;
  static constexpr int BufferSize = 256;
  static constexpr int StepsPerFrame = 256;
  static constexpr int ColumnCount = 212;  ///< floor(127 / 0.6) + 1 sampling columns

  /// One move of a route: a walk along the ground or a ballistic jump, feet to feet.
  struct Step {
    engine::Vec2 From{};
    engine::Vec2 Point{};
    bool Jump = false;
    /// The landing need not stand on supporting ground (only the jump toward an enemy).
    bool AllowUnsupportedLanding = false;
    /// Top of a jump's arc above From.y; 0 for a walk.
    float Apex = 0;
  };

  /// What a route must reach; filled by the caller.
  struct AttackGoal {
    engine::Vec2 Point{};         ///< the point to attack (fleeing: to get away from)
    engine::Vec2 OriginOffset{};  ///< feet to the attacking or seeing point
    engine::Vec2 Avoid{};         ///< feet position to keep 0.6 away from while repositioning
    engine::Vec2 SightOrigin{};   ///< the fighter's present sight origin
    float Range = 0;
    float MinimumRange = 0;
    float PreferredRange = 0;
    bool Reposition = false;
    bool PreferJump = false;

    /// In range from feet + OriginOffset, and away from Avoid when repositioning.
    bool Accepts(engine::Vec2 feet) const;
  };

  /// The result cell of one check: whether it passed and the move it proved.
  struct Check {
    bool Clear = false;
    VeduvezBattleNavigation::Step Step;
  };

  /// What a paused task hands back: nothing, or a sub-task that must run to its end first.
  struct Yield;
  using Task = engine::StepTask<Yield>;
  struct Yield {
    mutable std::shared_ptr<Task> Sub;
  };
  using CheckCell = std::shared_ptr<Check>;
  /// Obstacle colliders (instance ids) a jump's swept box overlaps at take-off.
  using TakeOffSet = std::shared_ptr<const std::unordered_set<uint32_t>>;

  /// One question put to the planner; callers keep it and read it in later frames.
  class Request {
   public:
    bool Done = false;
    bool Found = false;
    /// No answer was given (cancelled by the caller, by Clear, or the fighter is gone); only with Done.
    bool Canceled = false;
    /// A route that was found with no steps: the fighter already stands where the goal is met.
    /// That is an arrival, not a failed route.
    bool Arrived = false;
    std::vector<VeduvezBattleNavigation::Step> Steps;
    /// A step request's step as given; a recovery's spot (From the centre, Point the feet).
    VeduvezBattleNavigation::Step CheckedStep;
    engine::Vec2 RecoveryOrigin{};
    engine::Ref<VeduvezBody> Body;
    engine::Ref<VeduvezBody> Enemy;
    bool Urgent = false;
    bool SurfaceBuild = false;
    float StartedAt = 0;

    /// Older than its limit (4 s urgent, 12 s otherwise); never for a surface build.
    bool Expired() const;
    void Cancel() {
      Canceled = true;
      Done = true;
    }

   private:
    friend class VeduvezBattleNavigation;
    std::vector<std::shared_ptr<Task>> Work;
  };
  using RequestPtr = std::shared_ptr<Request>;

  /// One standing spot: a point on top of a supporting surface.
  struct Surface {
    engine::Vec2 Point{};
    engine::Ref<engine::Collider> Collider;
  };
  /// A remembered move check between two standing spots.
  struct CachedEdge {
    bool Open = false;
    VeduvezBattleNavigation::Step Step;
  };
  /// (clearance width, clearance height, gravity), each times 1000 to the nearest integer.
  using EdgeKey = std::tuple<int, int, int>;
  /// The standing spots of one scene revision; replaced whole by the next build.
  struct Graph {
    float BuiltAt = 0;
    int32_t Revision = 0;
    std::vector<Surface> Surfaces;
    std::unordered_map<int32_t, std::vector<int>> Columns;
    /// From-node index in the high 32 bits, to-node index in the low.
    std::map<EdgeKey, std::unordered_map<uint64_t, CachedEdge>> Edges;
  };

  VeduvezBattleNavigation();
  ~VeduvezBattleNavigation();
  VeduvezBattleNavigation(const VeduvezBattleNavigation&) = delete;
  VeduvezBattleNavigation& operator=(const VeduvezBattleNavigation&) = delete;

  // ---- questions ----
  /// A route toward a spot that meets the goal (flee: at least 9 from Point), or to the
  /// reachable spot that comes nearest; answered in a later frame.
  RequestPtr RequestRoute(VeduvezBody* body, VeduvezBody* enemy, const AttackGoal& goal, bool flee);
  /// Whether the step can be taken now (urgent).
  RequestPtr RequestStep(VeduvezBody* body, const Step& step);
  /// A free standing spot near the fighter (urgent); direction is the side to try first.
  RequestPtr RequestRecovery(VeduvezBody* body, float direction, bool preferShift);
  /// Immediate, under a small per-frame allowance: false when refused this frame (try again
  /// later); else true with clear telling whether the spot is still free, supported and reachable.
  bool TryConfirmRecovery(VeduvezBody* body, engine::Vec2 feet, bool& clear);

  // ---- upkeep ----
  /// One planning slice; at most once per frame, nothing while the time scale is 0.
  void Tick();
  /// Cancels and drops every request, the graph and the build under way.
  void Clear();
  /// The scene's terrain changed: the graph counts as stale from now on.
  void InvalidateSurfaces() { ++revision_; }
  /// A step check failed on the current graph: rebuild before the next route (once per graph).
  void ReportTraversalFailure();

  // ---- terrain tests and helpers ----
  /// Whether nothing but the body's own pieces (or non-terrain) blocks the line; not budgeted.
  bool Visible(engine::Vec2 from, engine::Vec2 to, VeduvezBody* ignored);
  /// Terrain for the planner: walls, ground, items, crates, vehicles; never people, held or worn things.
  bool IsObstacle(const engine::Collider* collider);
  /// An obstacle that stands still (static, or slower than 0.3 u/s and 10 deg/s).
  bool IsStable(engine::Collider* collider);
  /// Ground under the point (a stable, nearly flat surface within 0.16); count charges one query.
  bool IsSupported(engine::Vec2 point, bool count);
  /// The box standing on feet fits inside the world box.
  static bool Inside(engine::Vec2 feet, engine::Vec2 size);
  /// The feet position of a person: its support, else the chest less its standing offset.
  static engine::Vec2 FootPoint(VeduvezBody& body);
  /// The clearance box (width, height) of the body's catalog row.
  static engine::Vec2 Clearance(const VeduvezBody& body);
  /// The fighter's catalog height.
  static float Height(const VeduvezBody& body);
  /// Gravity scale times the world's downward gravity (positive).
  static float Gravity(const VeduvezBody& body);
  /// Where the upright fighter's chest is relative to its feet.
  static engine::Vec2 StandingOffset(const VeduvezBody& body);
  /// The ballistic take-off toward `to` with its arc's top `apex` above `from`.
  static bool LaunchVelocity(engine::Vec2 from, engine::Vec2 to, float apex, float g, engine::Vec2& velocity,
                             float& duration);
  /// Of what the line from `from` along `way` (unit) for `distance` meets, the obstacle whose box lies
  /// ahead of `feet` (toward the sign of `direction`) with its near face nearest and within `span`, of
  /// equals the first in the line's hit list: it replaces `obstacle` and `gap` when nearer than `gap`.
  /// False, with both untouched, when the line's hit list would come back full. Not budgeted.
  bool LineObstacle(engine::Vec2 from, engine::Vec2 way, float distance, engine::Vec2 feet, float direction,
                    float span, engine::Ref<engine::Collider>& obstacle, float& gap);
  /// The collider's box, grown over the whole vehicle when it belongs to one.
  static VeduvezBounds ObstacleBounds(engine::Collider& collider);
  /// No obstacle on the straight line between the two points.
  bool RecoveryCorridor(engine::Vec2 from, engine::Vec2 to);
  bool RecoveryStillClear(VeduvezBody* body, engine::Vec2 feet);

  // ---- resumable checks (each writes its cell and finishes) ----
  Task ClearBox(engine::Vec2 feet, engine::Vec2 size, CheckCell cell);
  Task CastSegment(engine::Vec2 from, engine::Vec2 to, engine::Vec2 size, CheckCell cell, TakeOffSet takeOff);
  Task ClearSegment(engine::Vec2 from, engine::Vec2 to, engine::Vec2 size, CheckCell cell);
  Task Walkable(engine::Vec2 from, engine::Vec2 to, engine::Vec2 size, CheckCell cell);
  Task Arc(engine::Vec2 from, engine::Vec2 to, engine::Vec2 size, float apex, float g, CheckCell cell);
  Task Jump(engine::Vec2 from, engine::Vec2 to, engine::Vec2 size, float h, float g, float minimumApex,
            CheckCell cell, bool allowUnsupportedLanding);
  Task Transition(engine::Vec2 from, engine::Vec2 to, engine::Vec2 size, float h, float g, CheckCell cell);

  /// Starts a surface build unless one is under way or the graph is current and younger than 4 s.
  void EnsureGraph();

  /// Runs a task and the sub-tasks it hands over to their end, outside any budget; the steps
  /// it took. For tests and tools.
  static int RunToEnd(Task task);

  // ---- state, read by the war, tests and benchmarks ----
  const std::shared_ptr<Graph>& CurrentGraph() const { return graph_; }
  bool Building() const { return static_cast<bool>(building_); }
  int32_t Revision() const { return revision_; }
  const std::vector<RequestPtr>& Requests() const { return requests_; }
  int Cursor() const { return cursor_; }
  /// Queries charged in this frame, the recovery confirmations' included.
  int UsedQueries() const;
  int QueriesThisFrame() const { return queries_; }
  int StepsThisFrame() const { return advances_; }
  /// Real time of the last slice and the longest one since the last reset, in seconds.
  double LastSliceSeconds() const { return lastSliceSeconds_; }
  double WorstSliceSeconds() const { return worstSliceSeconds_; }
  void ResetWorstSlice() { worstSliceSeconds_ = 0; }
  /// The slice's real-time budget (PlanningMilliseconds); tests that count work lift it.
  void SetPlanningSeconds(double seconds) { planningSeconds_ = seconds; }

  /// Whether another step may run in this slice.
  bool HasBudget() const;

 private:
  static Yield Pause() { return {}; }
  static Yield Hand(Task task) { return {std::make_shared<Task>(std::move(task))}; }

  RequestPtr NewRequest(bool urgent);
  /// The frame's query and step counts still allow a step.
  bool WithinCounts() const;
  /// A step started at real time `now` may run: the longest step lately still fits before the deadline.
  bool FitsBefore(double now) const { return now + stepReserve_ < deadline_; }
  void Advance(Request& request, int allowance);
  static void Dispose(Request& request);
  void Charge(int queries) { queries_ += queries; }
  VeduvezBody* OwnerOf(const engine::Collider& collider);
  /// The obstacles a box check's box overlaps: a span of boxIds_ (instance ids in the query's order),
  /// or a full list (Full, no ids), which every check reads as blocked.
  struct BoxObstacles {
    bool Full = false;
    size_t First = 0, Count = 0;
  };
  /// The overlap query of the box standing on feet (lifted as the checks lift it), its obstacles judged
  /// as the checks judge them. With `judgeFull` only whether it is clear: Count 0, or 1 when an
  /// obstacle or a full list takes it (no ids). Inside a slice the answer is kept
  /// by feet and size: nothing moves in a slice, and the colliders' owners it found stay known.
  BoxObstacles ObstaclesInBox(engine::Vec2 feet, engine::Vec2 size, bool judgeFull);
  /// The nearest obstacle ahead among the first `count` hits.
  void FindForwardObstacle(int count, engine::Vec2 feet, float direction, float span,
                           engine::Ref<engine::Collider>& obstacle, float& gap);

  /// Whether the k-th of a walk's n + 1 evenly spaced samples from `from` to `to` is supported (IsSupported,
  /// one query charged). Inside a slice the support rays of the samples the walk may still reach in it are
  /// cast together and their hits kept for the slice: the scene cannot change between two of its steps.
  bool WalkSupported(uint64_t walk, engine::Vec2 from, engine::Vec2 to, int k, int n);
  /// The k-th of n + 1 evenly spaced points from `from` to `to`.
  static engine::Vec2 WalkSample(engine::Vec2 from, engine::Vec2 to, int k, int n);

  Task BuildSurfaces();
  Task CheckTraversal(Request* request);
  Task RouteSearch(Request* request, AttackGoal goal, bool flee);
  Task JumpOverObstacle(Request* request, AttackGoal goal, engine::Vec2 feet, engine::Vec2 size, float h, float g);
  Task JumpTowardEnemy(Request* request, AttackGoal goal, engine::Vec2 feet, engine::Vec2 size, float h, float g);
  Task Recover(Request* request, float direction, bool preferShift);

  /// Support rays cast ahead for one walk in the current slice: per sample from First on, the colliders
  /// whose hit IsSupported would take if they are stable, in its order (Candidates up to Ends[i]).
  struct SupportRun {
    uint64_t Walk = 0;  ///< 0: free
    int First = 0;
    std::vector<int> Ends;
    std::vector<engine::Collider*> Candidates;
  };

  std::vector<RequestPtr> requests_;
  std::vector<SupportRun> supportRuns_;  ///< all free (Walk 0, no colliders) outside a slice
  std::vector<engine::RaycastHit> runHits_;
  /// The box answers of the current slice (none outside it) and their obstacles' ids.
  struct BoxAnswer {
    engine::Vec2 Feet, Size;
    BoxObstacles Found;
    bool TakenOnly = false;  ///< a box check's: Count 1 when taken, 0 when clear, and no ids
  };
  std::vector<BoxAnswer> boxAnswers_;
  std::vector<uint32_t> boxIds_;
  /// The support answers of the current slice (none outside it), by point.
  std::vector<std::pair<engine::Vec2, bool>> supportAnswers_;
  uint64_t walks_ = 0;
  bool inSlice_ = false;
  /// Steps left in the request's present turn, this one included.
  int turnLeft_ = 0;
  VeduvezIdTable<engine::Ref<VeduvezBody>> colliderOwners_;  ///< by collider instance id
  std::array<engine::RaycastHit, BufferSize> hits_{};
  std::array<engine::Collider*, BufferSize> overlaps_{};
  engine::QueryFilter filter_{EnvironmentMask, false};
  std::shared_ptr<Graph> graph_;
  RequestPtr building_;
  int32_t revision_ = 0;
  int cursor_ = 0;
  int64_t lastFrame_ = -1;
  int queries_ = 0;
  int advances_ = 0;
  int64_t recoveryFrame_ = -1;
  int recoveryQueries_ = 0;
  double deadline_ = 0;
  double planningSeconds_;
  /// Real time kept back at the end of a slice for the step that would start there.
  double stepReserve_ = 0;
  double longestStep_ = 0;
  double lastSliceSeconds_ = 0;
  double worstSliceSeconds_ = 0;
};
