// Requests, the per-frame slice, the terrain tests and the graph build.
#include "war/navigation/VeduvezBattleNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezJumpBallistics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectCatalog.h"

using engine::Vec2;
using Settings = VeduvezBattleSettings;

bool VeduvezBattleNavigation::AttackGoal::Accepts(Vec2 feet) const {
  const float d = (feet + OriginOffset - Point).Length();
  if (!(d >= MinimumRange && d <= Range)) return false;
  return !Reposition || (feet - Avoid).SqrLength() >= 0.36f;
}

bool VeduvezBattleNavigation::Request::Expired() const {
  if (SurfaceBuild) return false;
  return engine::Time::time() - StartedAt >= (Urgent ? Settings::StepTimeout : Settings::RouteTimeout);
}

VeduvezBattleNavigation::VeduvezBattleNavigation() : planningSeconds_(Settings::PlanningMilliseconds / 1000.0) {}

VeduvezBattleNavigation::~VeduvezBattleNavigation() { Clear(); }

// ---- requests ----

VeduvezBattleNavigation::RequestPtr VeduvezBattleNavigation::NewRequest(bool urgent) {
  auto request = std::make_shared<Request>();
  request->Urgent = urgent;
  request->StartedAt = static_cast<float>(engine::Time::time());
  requests_.push_back(request);
  return request;
}

VeduvezBattleNavigation::RequestPtr VeduvezBattleNavigation::RequestRoute(VeduvezBody* body, VeduvezBody* enemy,
                                                                          const AttackGoal& goal, bool flee) {
  RequestPtr request = NewRequest(false);
  request->Body = body;
  request->Enemy = enemy;
  request->Work.push_back(std::make_shared<Task>(RouteSearch(request.get(), goal, flee)));
  return request;
}

VeduvezBattleNavigation::RequestPtr VeduvezBattleNavigation::RequestStep(VeduvezBody* body, const Step& step) {
  RequestPtr request = NewRequest(true);
  request->Body = body;
  request->CheckedStep = step;
  request->Work.push_back(std::make_shared<Task>(CheckTraversal(request.get())));
  return request;
}

VeduvezBattleNavigation::RequestPtr VeduvezBattleNavigation::RequestRecovery(VeduvezBody* body, float direction,
                                                                             bool preferShift) {
  RequestPtr request = NewRequest(true);
  request->Body = body;
  if (body)
    if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) request->RecoveryOrigin = rb->Position();
  request->Work.push_back(std::make_shared<Task>(Recover(request.get(), direction, preferShift)));
  return request;
}

void VeduvezBattleNavigation::ReportTraversalFailure() {
  if (graph_ && graph_->Revision == revision_) ++revision_;
}

void VeduvezBattleNavigation::Clear() {
  for (const RequestPtr& request : requests_) {
    request->Cancel();
    Dispose(*request);
  }
  requests_.clear();
  colliderOwners_.Clear();
  boxAnswers_.clear();
  boxIds_.clear();
  supportAnswers_.clear();
  graph_.reset();
  building_.reset();
  ++revision_;
  cursor_ = 0;
}

// ---- the slice ----

int VeduvezBattleNavigation::UsedQueries() const {
  // The slice's count belongs to the frame it ran in.
  const int64_t frame = engine::Time::frameCount();
  return (lastFrame_ == frame ? queries_ : 0) + (recoveryFrame_ == frame ? recoveryQueries_ : 0);
}

bool VeduvezBattleNavigation::WithinCounts() const {
  return UsedQueries() <= Settings::NavigationQueriesPerFrame - 1 && advances_ <= StepsPerFrame - 1;
}

bool VeduvezBattleNavigation::HasBudget() const {
  return WithinCounts() && FitsBefore(engine::Time::realtimeSinceStartup());
}

void VeduvezBattleNavigation::Dispose(Request& request) {
  // Top down, so no sub-task outlives the task waiting for it.
  while (!request.Work.empty()) request.Work.pop_back();
}

void VeduvezBattleNavigation::Advance(Request& request, int allowance) {
  // The clock read that ends a step is the budget test's for the next one and that step's start.
  double now = 0;
  for (int i = 0; i < allowance; ++i) {
    if (request.Done || !WithinCounts()) return;
    if (i == 0) now = engine::Time::realtimeSinceStartup();
    if (!FitsBefore(now)) return;
    ++advances_;
    // Nothing its steps do moves the clock or the fighter, so what the turn's first step found holds for the rest.
    if (i == 0 && !request.SurfaceBuild) {
      if (request.Expired()) {
        request.Done = true;
        request.Found = false;
        return;
      }
      VeduvezBody* body = request.Body.Get();
      VeduvezVonnelPerson* person = body ? body->Person() : nullptr;
      if (!body || !body->OwnerPtr() || !body->Owner().ActiveInHierarchy() || !person || person->IsDead()) {
        request.Cancel();
        return;
      }
    }
    if (request.Work.empty()) {
      request.Done = true;
      return;
    }
    // Work is left alone while its top runs, so the task needs no reference of its own.
    Task* top = request.Work.back().get();
    turnLeft_ = allowance - i;
    const double began = now;
    const bool paused = top->Advance();
    now = engine::Time::realtimeSinceStartup();
    longestStep_ = std::max(longestStep_, now - began);
    if (paused) {
      if (std::shared_ptr<Task> sub = std::move(top->Value().Sub)) request.Work.push_back(std::move(sub));
    } else {
      request.Work.pop_back();
      if (request.Work.empty()) request.Done = true;
    }
  }
}

void VeduvezBattleNavigation::Tick() {
  const int64_t frame = engine::Time::frameCount();
  if (lastFrame_ == frame || !(engine::Time::timeScale() > 0)) return;
  const double start = engine::Time::realtimeSinceStartup();
  lastFrame_ = frame;
  queries_ = 0;
  advances_ = 0;
  deadline_ = start + planningSeconds_;
  inSlice_ = true;
  if (building_ && !building_->Done) {
    RequestPtr build = building_;  // the build may finish and drop `building_`
    Advance(*build, 24);
  }
  while (!requests_.empty() && HasBudget()) {
    if (cursor_ >= static_cast<int>(requests_.size())) cursor_ = 0;
    RequestPtr request = requests_[static_cast<size_t>(cursor_)];
    if (!request->Done) {
      Advance(*request, request->SurfaceBuild ? 6 : request->Urgent ? 12 : 6);
      if (!request->Done) {
        ++cursor_;
        continue;
      }
    }
    Dispose(*request);
    requests_.erase(requests_.begin() + cursor_);
  }
  inSlice_ = false;
  boxAnswers_.clear();
  boxIds_.clear();
  supportAnswers_.clear();
  for (SupportRun& run : supportRuns_) {
    run.Walk = 0;
    run.Ends.clear();
    run.Candidates.clear();
  }
  lastSliceSeconds_ = engine::Time::realtimeSinceStartup() - start;
  if (lastSliceSeconds_ > worstSliceSeconds_) worstSliceSeconds_ = lastSliceSeconds_;
  // The reserve follows the heaviest recent step down slowly, and never takes more than half
  // the slice, so one step slowed by the machine cannot starve the planning.
  stepReserve_ = std::min(std::max(longestStep_, stepReserve_ * 0.95), planningSeconds_ / 2);
  longestStep_ = 0;
}

int VeduvezBattleNavigation::RunToEnd(Task task) {
  std::vector<std::shared_ptr<Task>> stack{std::make_shared<Task>(std::move(task))};
  int steps = 0;
  while (!stack.empty()) {
    ++steps;
    std::shared_ptr<Task> top = stack.back();
    if (top->Advance()) {
      if (std::shared_ptr<Task> sub = std::move(top->Value().Sub)) stack.push_back(std::move(sub));
    } else {
      stack.pop_back();
    }
  }
  return steps;
}

// ---- terrain tests ----

VeduvezBody* VeduvezBattleNavigation::OwnerOf(const engine::Collider& collider) {
  const uint32_t id = collider.InstanceId();
  if (const engine::Ref<VeduvezBody>* kept = colliderOwners_.Find(id)) return kept->Get();
  VeduvezBody* owner = nullptr;
  if (VeduvezPart* part = collider.GetComponent<VeduvezPart>()) owner = part->Owner.Get();
  else owner = collider.Owner().GetComponentInParent<VeduvezBody>(true);
  colliderOwners_.Insert(id, engine::Ref<VeduvezBody>(owner));
  return owner;
}

bool VeduvezBattleNavigation::IsObstacle(const engine::Collider* collider) {
  if (!collider || !collider->IsActiveAndEnabled() || collider->IsTrigger()) return false;
  VeduvezBody* owner = OwnerOf(*collider);
  if (!owner) return true;
  if (owner->Person()) return false;
  if (VeduvezGripPoint* grip = owner->GripPoint(); grip && grip->IsHeld()) return false;
  if (VeduvezProtectiveGear* gear = owner->ProtectiveGear(); gear && gear->Fitted()) return false;
  return true;
}

bool VeduvezBattleNavigation::IsStable(engine::Collider* collider) {
  if (!IsObstacle(collider)) return false;
  engine::RigidBody* rb = collider->AttachedRigidBody();
  if (!rb || rb->Type() == engine::BodyType::Static) return true;
  return rb->Velocity().SqrLength() < 0.09f && std::fabs(rb->AngularVelocity()) < 10.0f;
}

bool VeduvezBattleNavigation::IsSupported(Vec2 point, bool count) {
  if (count) Charge(1);
  if (!point.IsFinite()) return false;
  // Nothing moves in a slice, so a point asked again there (a landing tried from several take-offs)
  // gets the first answer, and the owners its colliders needed are noted already.
  if (!inSlice_) supportAnswers_.clear();
  for (const auto& [at, supported] : supportAnswers_)
    if (at == point) return supported;
  bool supported = false;
  const int n = engine::Physics::Raycast(point + Vec2(0, 0.2f), Vec2(0, -1), 0.35f, filter_, hits_);
  for (int i = 0; i < n && !supported; ++i) {
    const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
    supported = h.fraction > 0 && h.normal.y > 0.85f && std::fabs(h.point.y - point.y) < 0.16f && IsStable(h.collider);
  }
  if (inSlice_) supportAnswers_.emplace_back(point, supported);
  return supported;
}

VeduvezBattleNavigation::BoxObstacles VeduvezBattleNavigation::ObstaclesInBox(Vec2 feet, Vec2 size, bool judgeFull) {
  if (!inSlice_) {
    boxAnswers_.clear();
    boxIds_.clear();
  }
  for (const BoxAnswer& kept : boxAnswers_)
    if (kept.Feet == feet && kept.Size == size && (judgeFull || !kept.TakenOnly)) return kept.Found;
  if (judgeFull) {
    // A box check reads only whether the box is clear, so the query stops at the first obstacle. Its
    // small box walks the tree, by the filter's layers, for less than the few layers' list costs to scan.
    BoxObstacles found;
    found.First = boxIds_.size();
    found.Count = engine::PhysicsWorld::Current().OverlapBoxTaken(
                      feet + Vec2(0, size.y / 2 + 0.08f), size, 0, filter_,
                      [this](const engine::Collider& c) { return IsObstacle(&c); }, BufferSize)
                      ? 1
                      : 0;
    if (inSlice_) boxAnswers_.push_back({feet, size, found, true});
    return found;
  }
  // Only whether the list is full and which obstacles it holds are read (as a set), never their order;
  // the tree's walk finds them for less than the few layers' list, as for the box check.
  const int n =
      engine::PhysicsWorld::Current().OverlapBox(feet + Vec2(0, size.y / 2 + 0.08f), size, 0, filter_, overlaps_);
  BoxObstacles found;
  found.Full = n >= BufferSize;
  found.First = boxIds_.size();
  if (found.Full) return found;  // a full list is not kept
  for (int i = 0; i < n; ++i)
    if (engine::Collider* c = overlaps_[static_cast<size_t>(i)]; IsObstacle(c)) boxIds_.push_back(c->InstanceId());
  found.Count = boxIds_.size() - found.First;
  if (inSlice_) boxAnswers_.push_back({feet, size, found});
  return found;
}

Vec2 VeduvezBattleNavigation::WalkSample(Vec2 from, Vec2 to, int k, int n) {
  const float t = std::clamp(static_cast<float>(k) / static_cast<float>(n), 0.0f, 1.0f);
  return from + (to - from) * t;
}

bool VeduvezBattleNavigation::WalkSupported(uint64_t walk, Vec2 from, Vec2 to, int k, int n) {
  if (!inSlice_) return IsSupported(WalkSample(from, to, k, n), true);
  Charge(1);
  auto run = std::find_if(supportRuns_.begin(), supportRuns_.end(), [&](const SupportRun& r) {
    return r.Walk == walk && k >= r.First && k - r.First < static_cast<int>(r.Ends.size());
  });
  if (run == supportRuns_.end()) {
    // The samples this turn and the slice's queries can still reach; one beyond them is only a ray wasted.
    constexpr int kLongestRun = 12;
    const int queriesLeft = 1 + std::max(0, Settings::NavigationQueriesPerFrame - UsedQueries());
    const int count = std::max(1, std::min({n - k + 1, turnLeft_, queriesLeft, kLongestRun}));
    std::array<Vec2, kLongestRun> points{}, origins{};
    std::array<int, kLongestRun> counts{};
    for (int i = 0; i < count; ++i) {
      points[static_cast<size_t>(i)] = WalkSample(from, to, k + i, n);
      origins[static_cast<size_t>(i)] = points[static_cast<size_t>(i)] + Vec2(0, 0.2f);
    }
    // Each ray's list is the one IsSupported's Raycast would get: the same start, way, length and room.
    if (runHits_.empty()) runHits_.resize(static_cast<size_t>(kLongestRun) * BufferSize);
    const auto everyCollider = [](const engine::Collider&) { return true; };
    const size_t rays = static_cast<size_t>(count);
    engine::PhysicsWorld::Current().ParallelRaycasts(std::span<const Vec2>(origins.data(), rays), Vec2(0, -1), 0.35f,
                                                     filter_, everyCollider,
                                                     std::span<engine::RaycastHit>(runHits_.data(), rays * BufferSize),
                                                     std::span<int>(counts.data(), rays));
    // This walk's spent run, or a free one, is filled again: their lists keep their room.
    run = std::find_if(supportRuns_.begin(), supportRuns_.end(), [&](const SupportRun& r) { return r.Walk == walk; });
    if (run == supportRuns_.end())
      run = std::find_if(supportRuns_.begin(), supportRuns_.end(), [](const SupportRun& r) { return r.Walk == 0; });
    if (run == supportRuns_.end()) run = supportRuns_.emplace(supportRuns_.end());
    SupportRun& added = *run;
    added.Walk = walk;
    added.First = k;
    added.Ends.clear();
    added.Candidates.clear();
    for (int i = 0; i < count; ++i) {
      const Vec2 point = points[static_cast<size_t>(i)];
      if (point.IsFinite())
        for (int j = 0; j < counts[static_cast<size_t>(i)]; ++j) {
          const engine::RaycastHit& h = runHits_[static_cast<size_t>(i) * BufferSize + static_cast<size_t>(j)];
          if (h.fraction > 0 && h.normal.y > 0.85f && std::fabs(h.point.y - point.y) < 0.16f)
            added.Candidates.push_back(h.collider);
        }
      added.Ends.push_back(static_cast<int>(added.Candidates.size()));
    }
  }
  const int i = k - run->First;
  const int begin = i == 0 ? 0 : run->Ends[static_cast<size_t>(i - 1)];
  for (int c = begin; c < run->Ends[static_cast<size_t>(i)]; ++c)
    if (IsStable(run->Candidates[static_cast<size_t>(c)])) return true;
  return false;
}

bool VeduvezBattleNavigation::Inside(Vec2 feet, Vec2 size) {
  return feet.x - size.x / 2 >= -64.0f && feet.x + size.x / 2 <= 64.0f && feet.y + size.y + 0.08f <= 24.0f;
}

bool VeduvezBattleNavigation::Visible(Vec2 from, Vec2 to, VeduvezBody* ignored) {
  if (!from.IsFinite() || !to.IsFinite()) return false;  // no hits from a bad line must not read as clear
  const Vec2 delta = to - from;
  const float distance = delta.Length();
  const Vec2 direction = distance > 1e-5f ? delta / distance : Vec2{};
  // Any obstacle blocks, so the ray may stop at the first one; a line through a full buffer's
  // worth of colliders counts as blocked, as a hit list that came back full would.
  engine::SceneObject* ignoredRoot = ignored ? ignored->OwnerPtr() : nullptr;
  int seen = 0;
  auto blocks = [&](const engine::Collider& c) {
    ++seen;
    if (!IsObstacle(&c)) return false;
    if (!ignored) return true;
    if (OwnerOf(c) == ignored) return false;
    for (const engine::SceneObject* o = c.OwnerPtr(); o; o = o->Parent())
      if (o == ignoredRoot) return false;
    return true;
  };
  if (engine::Physics::RayBlocked(from, direction, distance, filter_, blocks)) return false;
  return seen < BufferSize;
}

// ---- the fighter's measures ----

namespace {
const VeduvezObjectDefinition* RowOf(const VeduvezBody& body) { return VeduvezObjectCatalog::Row(body.DefinitionIndex); }
}  // namespace

Vec2 VeduvezBattleNavigation::Clearance(const VeduvezBody& body) {
  const VeduvezObjectDefinition* row = RowOf(body);
  return row ? VeduvezJumpBallistics::Clearance(row->Size) : Vec2{};
}

float VeduvezBattleNavigation::Height(const VeduvezBody& body) {
  const VeduvezObjectDefinition* row = RowOf(body);
  return row ? row->Size.y : 0.0f;
}

float VeduvezBattleNavigation::Gravity(const VeduvezBody& body) {
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body);
  return (rb ? rb->GravityScale() : 1.0f) * -engine::Physics::Gravity().y;
}

Vec2 VeduvezBattleNavigation::StandingOffset(const VeduvezBody& body) {
  std::shared_ptr<const VeduvezCharacterLayout> layout = VeduvezObjectCatalog::CharacterLayout(body.DefinitionIndex);
  if (!layout && body.Person()) layout = body.Person()->Layout();
  return layout ? layout->StandingPosition(1, Vec2{}) : Vec2{};
}

Vec2 VeduvezBattleNavigation::FootPoint(VeduvezBody& body) {
  if (VeduvezVonnelPerson* person = body.Person()) {
    VeduvezVonnelPerson::Support support;
    if (person->TryFindSupport(support)) return support.Point;
  }
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body);
  const Vec2 chest = rb ? rb->Position() : body.Owner().Position().xy();
  return chest - StandingOffset(body);
}

// ---- the graph ----

void VeduvezBattleNavigation::EnsureGraph() {
  if (building_ && !building_->Done) return;
  if (graph_ && graph_->Revision == revision_ && engine::Time::time() - graph_->BuiltAt < Settings::SurfaceRefresh)
    return;
  RequestPtr request = NewRequest(false);
  request->SurfaceBuild = true;
  request->Work.push_back(std::make_shared<Task>(BuildSurfaces()));
  building_ = request;
}

VeduvezBattleNavigation::Task VeduvezBattleNavigation::BuildSurfaces() {
  auto graph = std::make_shared<Graph>();
  graph->Revision = revision_;
  for (int c = 0; c < ColumnCount; ++c) {
    Charge(1);
    const Vec2 top(Settings::NavigationSpacing * static_cast<float>(c) - 63.5f, 24.0f);
    const int n = engine::Physics::Raycast(top, Vec2(0, -1), 25.0f, filter_, hits_);
    for (int i = 0; i < n; ++i) {
      const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
      if (!(h.fraction > 0) || h.normal.y < 0.85f || !IsStable(h.collider)) continue;
      std::vector<int>& column = graph->Columns[c];
      bool known = false;
      for (int node : column) known = known || std::fabs(graph->Surfaces[static_cast<size_t>(node)].Point.y - h.point.y) < 0.1f;
      if (known) continue;
      column.push_back(static_cast<int>(graph->Surfaces.size()));
      graph->Surfaces.push_back({h.point, h.collider});
    }
    if (graph->Columns.count(c) && graph->Columns[c].empty()) graph->Columns.erase(c);
    co_yield Pause();
  }
  graph->BuiltAt = static_cast<float>(engine::Time::time());
  graph_ = std::move(graph);
  building_.reset();
  colliderOwners_.Clear();
  // A kept box or support answer stands for a query whose colliders' owners are known; now they are not.
  boxAnswers_.clear();
  boxIds_.clear();
  supportAnswers_.clear();
}
