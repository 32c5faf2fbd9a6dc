// Contact callbacks and collision rules: layers, pair ignoring and their
// read-back, re-filtering live contacts, mirrored shapes keeping identity.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using Contacts = PhysicsFixture;

TEST_F(Contacts, EnterStayExitReachBothSidesAfterTheStep) {
  BoxCollider* ground = StaticBox({0, -0.5f}, {10, 1});
  // A compound body: the box sits on a child object without its own body.
  SceneObject* root = SceneObject::Create("body");
  root->SetPosition(Vec2{0, 2});
  RigidBody* rb = root->AddComponent<RigidBody>();
  SceneObject* child = SceneObject::Create("piece", root);
  auto* box = child->AddComponent<BoxCollider>();
  rb->SetVelocity({0, -6});
  auto* groundLog = ground->Owner().AddComponent<ContactLog>();
  auto* pieceLog = child->AddComponent<ContactLog>();
  auto* bodyLog = root->AddComponent<ContactLog>();
  ASSERT_EQ(box->AttachedRigidBody(), rb);

  for (int i = 0; i < 40 && groundLog->Count('E') == 0; ++i) Frames(1);
  ASSERT_EQ(groundLog->Count('E'), 1);
  ASSERT_EQ(pieceLog->Count('E'), 1);
  ASSERT_EQ(bodyLog->Count('E'), 1);
  const Collision& mine = pieceLog->entries.back().record;
  EXPECT_EQ(mine.collider, box);
  EXPECT_EQ(mine.otherCollider, ground);
  EXPECT_EQ(mine.rigidBody, rb);
  EXPECT_EQ(mine.otherRigidBody, nullptr);
  EXPECT_NEAR(mine.normal.y, 1.0f, 1e-4f);  // from the ground toward the box
  EXPECT_LT(mine.relativeVelocity.y, -5.0f);  // the approach, before the solver stopped it
  ASSERT_GE(mine.pointCount, 1);
  EXPECT_GT(mine.TotalNormalImpulse(), 0.0f);
  EXPECT_GT(-Vec2::Dot(mine.points[0].relativeVelocity, mine.normal), 5.0f);  // approach speed
  const Collision& theirs = groundLog->entries.back().record;
  EXPECT_NEAR(theirs.normal.y, -1.0f, 1e-4f);
  EXPECT_GT(theirs.relativeVelocity.y, 5.0f);

  Frames(3);
  EXPECT_GE(pieceLog->Count('S'), 3);
  EXPECT_EQ(pieceLog->Count('X'), 0);
  rb->SetPosition({0, 5});
  Frames(1);
  EXPECT_EQ(pieceLog->Count('X'), 1);
  EXPECT_EQ(groundLog->Count('X'), 1);
  // An exit has no contact left to tell of, though the steps before told of one.
  for (const ContactLog* log : {pieceLog, groundLog}) {
    ASSERT_EQ(log->entries.back().kind, 'X');
    const Collision& gone = log->entries.back().record;
    EXPECT_EQ(gone.pointCount, 0);
    EXPECT_EQ(gone.normal.x, 0.0f);
    EXPECT_EQ(gone.normal.y, 0.0f);
    EXPECT_EQ(gone.relativeVelocity.x, 0.0f);
    EXPECT_EQ(gone.relativeVelocity.y, 0.0f);
  }
}

TEST_F(Contacts, TheVelocityBeforeTheStepOutlivesTheSolverStoppingTheBody) {
  StaticBox({0, -0.5f}, {10, 1});
  BoxCollider* box = DynamicBox({0, 2}, {1, 1});
  RigidBody* rb = box->AttachedRigidBody();
  rb->SetGravityScale(0);
  rb->SetLinearDrag(0);
  rb->SetAngularDrag(0);
  rb->SetVelocity({0, -6});
  rb->SetAngularVelocity(90);
  auto* log = box->Owner().AddComponent<ContactLog>();
  for (int i = 0; i < 40 && log->Count('E') == 0; ++i) Frames(1);
  ASSERT_EQ(log->Count('E'), 1);
  // Heard after the step: the solver has stopped the fall, the motion it came in with is still there.
  const Vec2 c = rb->WorldCenterOfMass();
  EXPECT_GT(rb->Velocity().y, -3.0f);
  EXPECT_NEAR(rb->GetPointVelocityBeforeStep(c).y, -6.0f, 0.3f);
  const Vec2 spin = rb->GetPointVelocityBeforeStep(c + Vec2(1, 0)) - rb->GetPointVelocityBeforeStep(c - Vec2(1, 0));
  EXPECT_NEAR(spin.y, 2 * 90 * kDeg2Rad, 1e-3f);
  EXPECT_NEAR(spin.x, 0, 1e-3f);
  // A body not stepped yet answers with its velocity now.
  BoxCollider* fresh = DynamicBox({5, 4}, {1, 1});
  fresh->AttachedRigidBody()->SetVelocity({2, 0});
  EXPECT_NEAR(fresh->AttachedRigidBody()->GetPointVelocityBeforeStep({5, 4}).x, 2.0f, 1e-4f);
}

TEST_F(Contacts, ContactsBegunInSweepEventsReportTheSpeedEachCameInAt) {
  // A row of boxes resting on the floor, each struck in the same step by a swept box flying at
  // its own speed (many sweep events, each with its own records of the speeds before it): every
  // pair's first report carries its own striker's speed, not the one the solver left.
  StaticBox({0, -0.5f}, {60, 1});
  struct Pair {
    RigidBody* striker;
    ContactLog* log;
    float speed;
  };
  std::vector<Pair> pairs;
  for (int i = 0; i < 12; ++i) {
    const float x = -24.0f + 4.0f * static_cast<float>(i);
    DynamicBox({x, 0.1f}, {0.2f, 0.2f});
    BoxCollider* striker = DynamicBox({x - 0.4f, 0.15f}, {0.1f, 0.1f});
    RigidBody* body = striker->AttachedRigidBody();
    body->SetGravityScale(0);
    body->SetContinuous(true);
    pairs.push_back({body, striker->Owner().AddComponent<ContactLog>(), 30.0f + 2.0f * static_cast<float>(i)});
  }
  Frames(3);  // the row settles on the floor
  for (const Pair& p : pairs) p.striker->SetVelocity({p.speed, 0});
  Frames(1);
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.speed);
    ASSERT_EQ(p.log->Count('E'), 1);
    const Collision& hit = p.log->entries.back().record;
    EXPECT_NEAR(hit.relativeVelocity.x, p.speed, 0.5f);
    EXPECT_LT(p.striker->Velocity().x, p.speed - 5.0f);  // the solver did slow it
    EXPECT_GT(hit.TotalNormalImpulse(), 0.0f);  // kept only in the sweep event's own records
  }
}

TEST_F(Contacts, ManyPairsAreHeardInTheOrderOfTheirColliders) {
  // Stacks of two crates on a long floor: past a few hundred pairs the step orders them by their
  // colliders' ids packed into words (spread here over a dozen bits by unused objects in between),
  // sorted by comparisons or, for a longer list, by radix passes: both are run. A U-shaped crate
  // touches the floor through two of its pieces, so its pair comes twice, and the whole step's
  // pairs are then put in order another way.
  struct OrderLog : Component {
    std::vector<std::pair<uint32_t, uint32_t>>* heard = nullptr;
    std::vector<Collision>* records = nullptr;
    void OnCollisionStay(const Collision& c) override {
      const uint32_t a = c.collider->InstanceId(), b = c.otherCollider->InstanceId();
      heard->push_back({std::min(a, b), std::max(a, b)});
      records->push_back(c);
    }
  };
  struct KeptRadixFrom {
    size_t was = engine::physics_detail::RadixSortFrom();
    ~KeptRadixFrom() { engine::physics_detail::RadixSortFrom() = was; }
  } kept;
  for (const auto& [twoPieces, from] : {std::pair{false, kept.was}, std::pair{false, size_t{256}},
                                        std::pair{true, kept.was}, std::pair{true, size_t{256}}}) {
    SCOPED_TRACE(twoPieces);
    SCOPED_TRACE(from);
    engine::physics_detail::RadixSortFrom() = from;
    SceneObject* scene = SceneObject::Create("scene");
    BoxCollider* floor = StaticBox({0, -0.5f}, {800, 1});
    floor->Owner().SetParent(scene);
    std::vector<std::pair<uint32_t, uint32_t>> heard;
    std::vector<Collision> records;
    constexpr int kStacks = 180;
    for (int i = 0; i < kStacks; ++i) {
      const float x = -360.0f + 4.0f * static_cast<float>(i);
      for (int k = 0; k < 12; ++k) SceneObject::Create("spacer", scene);
      BoxCollider* lower = DynamicBox({x, 0.25f}, {0.5f, 0.5f});
      BoxCollider* upper = DynamicBox({x, 0.75f}, {0.4f, 0.5f});
      lower->Owner().SetParent(scene);
      upper->Owner().SetParent(scene);
      auto* log = lower->Owner().AddComponent<OrderLog>();
      log->heard = &heard;
      log->records = &records;
    }
    if (twoPieces) {
      SceneObject* u = SceneObject::Create("u", scene);
      u->SetPosition(Vec2{2.0f, 0.5f});  // between two stacks
      u->AddComponent<RigidBody>();
      u->AddComponent<PolygonCollider>()->SetPoints(
          {{-1, -0.5f}, {-0.6f, -0.5f}, {-0.6f, 0.2f}, {0.6f, 0.2f}, {0.6f, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}});
      auto* log = u->AddComponent<OrderLog>();
      log->heard = &heard;
      log->records = &records;
    }
    Frames(10);
    heard.clear();
    records.clear();
    Frames(1);
    ASSERT_GE(heard.size(), 2u * kStacks);
    for (size_t i = 1; i < heard.size(); ++i) ASSERT_LT(heard[i - 1], heard[i]) << i;
    // Each pair's record is its own: a floor pair's points lie under its crate, and past its count
    // there is nothing of the U's four points heard before it.
    int most = 0;
    for (const Collision& c : records) {
      ASSERT_GE(c.pointCount, 1);
      most = std::max(most, c.pointCount);
      const Vec2 at = c.collider->Owner().Position().xy();
      for (int p = 0; p < c.pointCount; ++p) EXPECT_LT(std::fabs(c.points[p].point.x - at.x), 1.05f);
      for (int p = c.pointCount; p < Collision::kMaxPoints; ++p) {
        EXPECT_EQ(c.points[p].point, Vec2{});
        EXPECT_EQ(c.points[p].normalImpulse, 0.0f);
        EXPECT_EQ(c.points[p].separation, 0.0f);
        EXPECT_EQ(c.points[p].relativeVelocity, Vec2{});
      }
    }
    EXPECT_EQ(most, twoPieces ? Collision::kMaxPoints : 2);
    engine::Destroy(scene);
    Frames(1);
  }
}

TEST_F(Contacts, AnEnterNobodyHeardIsFollowedByNoExit) {
  // The crate is marked for destruction before its first step: its contact with the ground begins
  // in that step, but neither side hears the enter, so neither may hear an exit.
  BoxCollider* ground = StaticBox({0, -0.5f}, {10, 1});
  BoxCollider* crate = DynamicBox({0, 0.49f}, {1, 1});
  auto* groundLog = ground->Owner().AddComponent<ContactLog>();
  engine::Destroy(crate);
  Frames(3);
  EXPECT_EQ(groundLog->Count('E'), 0);
  EXPECT_EQ(groundLog->Count('X'), 0);
  // A crate that stays heard as usual.
  BoxCollider* kept = DynamicBox({3, 0.49f}, {1, 1});
  Frames(2);
  EXPECT_EQ(groundLog->Count('E'), 1);
  engine::Destroy(kept);
  Frames(2);
  EXPECT_EQ(groundLog->Count('X'), 1);
}

TEST_F(Contacts, BodyReadsItsCurrentContactPointsFromItsOwnSide) {
  BoxCollider* ground = StaticBox({0, -0.5f}, {10, 1}, 3);
  BoxCollider* crate = DynamicBox({0, 0.6f}, {1, 1});
  BoxCollider* zone = StaticBox({0, 0.5f}, {3, 3});
  zone->SetTrigger(true);
  Frames(30);
  RigidBody* rb = crate->AttachedRigidBody();
  std::array<BodyContact, 8> out;
  ASSERT_EQ(rb->GetContacts(out), 2);  // the two bottom corners; the trigger brings none
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(out[i].collider, crate);
    EXPECT_EQ(out[i].otherCollider, ground);
    EXPECT_EQ(out[i].otherRigidBody, nullptr);
    EXPECT_NEAR(out[i].normal.y, 1, 1e-4f);  // from the ground toward the crate
    EXPECT_NEAR(out[i].point.y, 0, 0.02f);
    EXPECT_NEAR(std::fabs(out[i].point.x), 0.5f, 0.02f);
    EXPECT_GT(out[i].normalImpulse, 0);
  }
  // The ground's own body is static: it has none; the filter reads the other's layer; a short buffer keeps what fits.
  EXPECT_EQ(rb->GetContacts(out, QueryFilter::Solid(~(1u << 3))), 0);
  EXPECT_EQ(rb->GetContacts(std::span<BodyContact>(out.data(), 1)), 1);
  // Seen from a dynamic partner the normal turns round.
  BoxCollider* lid = DynamicBox({0, 1.6f}, {0.6f, 0.6f});
  Frames(30);
  int n = lid->AttachedRigidBody()->GetContacts(out);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out[0].otherRigidBody, rb);
  EXPECT_NEAR(out[0].normal.y, 1, 1e-4f);
  n = rb->GetContacts(out);
  int fromLid = 0;
  for (int i = 0; i < n; ++i)
    if (out[i].otherCollider == lid) {
      ++fromLid;
      EXPECT_NEAR(out[i].normal.y, -1, 1e-4f);
    }
  EXPECT_EQ(fromLid, 2);
}

TEST_F(Contacts, ExitReachesTheSurvivorWhenTheOtherSideIsDestroyed) {
  // Each row: the watched collider is a trigger zone or solid ground; the
  // visitor goes by destroying its collider or its whole object.
  struct Case {
    bool trigger;
    bool wholeObject;
  };
  for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.trigger ? "trigger" : "solid") + (c.wholeObject ? ", object" : ", collider"));
    const float x = 20.0f * (c.trigger * 2 + c.wholeObject);
    BoxCollider* watched = StaticBox({x, -0.5f}, {4, 1});
    watched->SetTrigger(c.trigger);
    auto* log = watched->Owner().AddComponent<ContactLog>();
    BoxCollider* visitor = DynamicBox({x, c.trigger ? -0.4f : 0.3f}, {0.5f, 0.5f});
    if (c.trigger) visitor->AttachedRigidBody()->SetGravityScale(0);
    Frames(5);
    ASSERT_EQ(log->Count(c.trigger ? 'e' : 'E'), 1);
    Ref<Collider> kept(visitor);
    if (c.wholeObject) Destroy(&visitor->Owner());
    else Destroy(visitor);
    Frames(3);
    ASSERT_EQ(log->Count(c.trigger ? 'x' : 'X'), 1);
    const auto& exit = log->entries.back();
    EXPECT_EQ(exit.other, nullptr);  // gone: it reads as empty
    if (c.trigger) {
      EXPECT_TRUE(log->exitHandles.back() == kept);  // and still compares with the handle kept at the enter
    } else {
      EXPECT_TRUE(exit.record.otherHandle == kept);
      EXPECT_EQ(exit.record.collider, watched);
      EXPECT_EQ(exit.record.otherRigidBody, nullptr);
    }
  }
}

// Contact events go to the components whose type takes them, in the order they were added,
// however the type came by its callback.
struct StepOnly : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
struct InheritedLog : ContactLog {};
struct HiddenStay : Component {
  int stays = 0;

 protected:
  void OnCollisionStay(const Collision&) override { ++stays; }
};
struct ExitOnly : Component {
  int exits = 0;
  void OnTriggerExit(const Ref<Collider>&) override { ++exits; }
};
/// Adds a second log to its object on its first stay: the new one hears that same stay.
struct Recruiter : Component {
  ContactLog* recruit = nullptr;
  void OnCollisionStay(const Collision&) override {
    if (!recruit) recruit = Owner().AddComponent<ContactLog>();
  }
};

TEST_F(Contacts, EventsGoOnlyToTheComponentsThatTakeThemInTheirOrder) {
  StaticBox({0, -0.5f}, {10, 1});
  BoxCollider* box = DynamicBox({0, 0.25f}, {0.5f, 0.5f});
  SceneObject& o = box->Owner();
  auto* step = o.AddComponent<StepOnly>();
  auto* first = o.AddComponent<ContactLog>();
  auto* inherited = o.AddComponent<InheritedLog>();
  auto* hidden = o.AddComponent<HiddenStay>();
  auto* exitOnly = o.AddComponent<ExitOnly>();
  auto* recruiter = o.AddComponent<Recruiter>();
  const std::vector<Component*> expected{first, inherited, hidden, exitOnly, recruiter};
  EXPECT_EQ(o.ContactListeners(), expected);  // not the body, the collider or the step-only one

  Frames(3);
  EXPECT_GT(step->steps, 0);
  EXPECT_EQ(first->Count('E'), 1);
  EXPECT_EQ(inherited->Count('E'), 1);
  EXPECT_GE(hidden->stays, 1);
  ASSERT_NE(recruiter->recruit, nullptr);
  EXPECT_EQ(recruiter->recruit->Count('E'), 0);
  EXPECT_EQ(recruiter->recruit->Count('S'), first->Count('S'));  // the stay that made it, and every one since
  EXPECT_EQ(o.ContactListeners().back(), recruiter->recruit);

  // A destroyed listener hears nothing more and leaves the list at the end of its frame.
  Destroy(inherited);
  const int staysBefore = first->Count('S');
  Frames(1);
  EXPECT_EQ(first->Count('S'), staysBefore + 1);
  const std::vector<Component*> left{first, hidden, exitOnly, recruiter, recruiter->recruit};
  EXPECT_EQ(o.ContactListeners(), left);
}

// The report takes an object's first listener from beside its list: after any change to the list
// the ones heard are those it holds, enabled, and no other. Each row changes the listeners of a box
// resting on the ground between frames.
TEST_F(Contacts, TheListenersHeardFollowEveryChangeToTheList) {
  enum class Change { AddToNone, DestroyFirst, DestroyOnlyThenAdd, DestroyFirstAndAdd, DisableFirst };
  struct Case {
    const char* name;
    int start;  // logs on the box before the change
    Change change;
  };
  const Case cases[] = {
      {"a first listener added mid-contact", 0, Change::AddToNone},
      {"the first of two destroyed", 2, Change::DestroyFirst},
      {"the only one destroyed, then one added", 1, Change::DestroyOnlyThenAdd},
      {"the first of two destroyed and one added in the same frame", 2, Change::DestroyFirstAndAdd},
      {"the first of two disabled", 2, Change::DisableFirst},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 20;
    StaticBox({x, -0.5f}, {4, 1});
    SceneObject& o = DynamicBox({x, 0.25f}, {0.5f, 0.5f})->Owner();
    std::vector<ContactLog*> logs;
    for (int k = 0; k < c.start; ++k) logs.push_back(o.AddComponent<ContactLog>());
    Frames(3);
    for (const ContactLog* log : logs) ASSERT_EQ(log->Count('E'), 1);
    std::vector<ContactLog*> hearing, silent;  // destroyed ones are freed: not read again
    switch (c.change) {
      case Change::AddToNone:
        hearing = {o.AddComponent<ContactLog>()};
        break;
      case Change::DestroyFirst:
        Destroy(logs[0]);
        hearing = {logs[1]};
        break;
      case Change::DestroyOnlyThenAdd:
        Destroy(logs[0]);
        Frames(1);
        EXPECT_EQ(o.FirstContactListener(), nullptr);
        hearing = {o.AddComponent<ContactLog>()};
        break;
      case Change::DestroyFirstAndAdd:
        Destroy(logs[0]);
        hearing = {logs[1], o.AddComponent<ContactLog>()};
        break;
      case Change::DisableFirst:
        logs[0]->SetEnabled(false);
        hearing = {logs[1]};
        silent = {logs[0]};
        break;
    }
    std::vector<int> heardBefore, silentBefore;
    for (const ContactLog* log : hearing) heardBefore.push_back(log->Count('S'));
    for (const ContactLog* log : silent) silentBefore.push_back(log->Count('S'));
    Frames(3);
    for (size_t k = 0; k < hearing.size(); ++k) EXPECT_EQ(hearing[k]->Count('S'), heardBefore[k] + 3) << k;
    for (size_t k = 0; k < silent.size(); ++k) EXPECT_EQ(silent[k]->Count('S'), silentBefore[k]) << k;
    const std::vector<Component*> held(hearing.begin(), hearing.end());
    if (c.change != Change::DisableFirst) {
      EXPECT_EQ(o.ContactListeners(), held);
    }
  }
}

// Each writes down the run it hears every stay in; a quiet one says so, a loud one does not (and
// says another is quiet, which must not count for its own).
struct RunLog : Component {
  bool quiet = false;
  const Component* other = nullptr;
  std::vector<uint64_t> runs;
  std::vector<uint64_t> others;  // what the other listener's run reads meanwhile: none
  void Note() {
    runs.push_back(ContactReport::RunHeardBy(this));
    others.push_back(ContactReport::RunHeardBy(other));
    ContactReport::Quiet(quiet ? this : other);
  }
  void OnCollisionStay(const Collision&) override { Note(); }
  void OnTriggerStay(Collider&) override { Note(); }
};
// Loud listeners of one kind of event only.
struct CollisionsOnly : Component {
  int stays = 0;
  void OnCollisionStay(const Collision&) override { ++stays; }
};
struct TriggersOnly : Component {
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(Contacts, AReportsRunLastsThroughQuietCallbacksAndEndsAfterAnyOther) {
  // A box rests on the ground, or floats in a trigger zone: each step it hears one stay. Its
  // listeners, in order: quiet, quiet, a loud one of the other kind of event only (not called, so it
  // ends nothing), loud, quiet. Each of the first three is in the run of the one before; the one after
  // the loud one is in a new run, and so is the first of every step. Whoever is heard, another
  // listener reads no run, nor does anyone outside the report.
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger);
    const float x = trigger ? 50.0f : 0.0f;
    BoxCollider* ground = StaticBox({x, -0.5f}, {10, 1});
    ground->SetTrigger(trigger);
    BoxCollider* box = DynamicBox({x, trigger ? -0.5f : 0.25f}, {0.5f, 0.5f});
    if (trigger) box->AttachedRigidBody()->SetGravityScale(0);
    SceneObject& o = box->Owner();
    auto* q1 = o.AddComponent<RunLog>();
    auto* q2 = o.AddComponent<RunLog>();
    Component* otherKind = trigger ? static_cast<Component*>(o.AddComponent<CollisionsOnly>())
                                   : static_cast<Component*>(o.AddComponent<TriggersOnly>());
    auto* loud = o.AddComponent<RunLog>();
    auto* q3 = o.AddComponent<RunLog>();
    q1->quiet = q2->quiet = q3->quiet = true;
    q1->other = q2;
    q2->other = q1;
    loud->other = q1;
    q3->other = loud;
    Frames(4);
    EXPECT_EQ(ContactReport::RunHeardBy(q1), 0u);
    ASSERT_GE(q1->runs.size(), 3u);
    if (trigger) {
      EXPECT_EQ(static_cast<CollisionsOnly*>(otherKind)->stays, 0);
    } else {
      EXPECT_EQ(static_cast<TriggersOnly*>(otherKind)->stays, 0);
    }
    for (const RunLog* log : {q2, loud, q3}) ASSERT_EQ(log->runs.size(), q1->runs.size());
    std::vector<uint64_t> seen;
    for (size_t i = 0; i < q1->runs.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NE(q1->runs[i], 0u);
      EXPECT_EQ(q2->runs[i], q1->runs[i]);
      EXPECT_EQ(loud->runs[i], q1->runs[i]);
      EXPECT_NE(q3->runs[i], loud->runs[i]);
      EXPECT_NE(q3->runs[i], 0u);
      for (const RunLog* log : {q1, q2, loud, q3}) EXPECT_EQ(log->others[i], 0u);
      for (uint64_t r : {q1->runs[i], q3->runs[i]}) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), r), 0);
        seen.push_back(r);
      }
    }
  }
}

TEST_F(Contacts, TriggersReportEnterStayExit) {
  BoxCollider* zone = StaticBox({0, 0}, {2, 2});
  zone->SetTrigger(true);
  auto* log = zone->Owner().AddComponent<ContactLog>();
  CircleCollider* ball = Circle({0, 3}, 0.25f, true);
  ball->AttachedRigidBody()->SetGravityScale(0);
  ball->AttachedRigidBody()->SetVelocity({0, -10});
  Frames(40);
  EXPECT_EQ(log->Count('e'), 1);
  EXPECT_GT(log->Count('s'), 5);
  EXPECT_EQ(log->Count('x'), 1);
  EXPECT_EQ(log->entries.front().other, ball);
  EXPECT_LT(ball->AttachedRigidBody()->Position().y, -1.5f);  // passed through
}

TEST_F(Contacts, LayerRuleDropsLiveContactAtTheNextStepAndComesBack) {
  BoxCollider* a = DynamicBox({0, 0.5f}, {1, 1}, 28);
  BoxCollider* b = StaticBox({0, -0.5f}, {4, 1}, 28);
  Frames(5);
  ASSERT_TRUE(a->IsTouching(*b));
  auto* log = a->Owner().AddComponent<ContactLog>();
  ASSERT_FALSE(Physics::GetIgnoreLayerCollision(28, 28));
  Physics::IgnoreLayerCollision(28, 28, true);
  Frames(1);
  EXPECT_FALSE(a->IsTouching(*b));
  EXPECT_EQ(log->Count('X'), 1);
  Physics::IgnoreLayerCollision(28, 28, false);
  a->AttachedRigidBody()->SetPosition({0, 0.5f});
  Frames(2);
  EXPECT_TRUE(a->IsTouching(*b));
  EXPECT_EQ(log->Count('E'), 1);
  // Moving the box to another layer that 28 ignores re-filters too; moving it
  // to the layer it already has changes nothing.
  Physics::IgnoreLayerCollision(5, 28, true);
  a->Owner().SetLayer(28);
  Frames(1);
  EXPECT_TRUE(a->IsTouching(*b));
  a->Owner().SetLayer(5);
  Frames(1);
  EXPECT_FALSE(a->IsTouching(*b));
}

TEST_F(Contacts, PairIgnoreReadBackRestoresExactlyWhatWasFound) {
  BoxCollider* a = DynamicBox({0, 0.5f}, {1, 1});
  BoxCollider* b = StaticBox({0, -0.5f}, {4, 1});
  for (bool found : {false, true}) {
    SCOPED_TRACE(found ? "found ignored" : "found colliding");
    Physics::IgnoreCollision(*a, *b, found);
    a->AttachedRigidBody()->SetPosition({0, 0.5f});
    a->AttachedRigidBody()->SetVelocity({});
    Frames(2);
    ASSERT_EQ(a->IsTouching(*b), !found);
    // A lease: remember, ignore, hand back.
    bool was = Physics::GetIgnoreCollision(*a, *b);
    EXPECT_EQ(was, found);
    Physics::IgnoreCollision(*a, *b, true);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*b, *a));
    Frames(1);
    EXPECT_FALSE(a->IsTouching(*b));
    Physics::IgnoreCollision(*a, *b, was);
    EXPECT_EQ(Physics::GetIgnoreCollision(*a, *b), found);
    a->AttachedRigidBody()->SetPosition({0, 0.5f});
    Frames(2);
    EXPECT_EQ(a->IsTouching(*b), !found);
  }
}

TEST_F(Contacts, PairRulesAnswerAsMadeAndLiftedThroughChurn) {
  // A clique of colliders with more partners each than a rule list is scanned for (the set is
  // asked) and a few with short lists; rules made and lifted at random, colliders destroyed and
  // made anew in their place. Every pair, both ways, answers as the rules made so far.
  constexpr int kClique = 36, kCount = 44;
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < kCount; ++i) boxes.push_back(StaticBox({3.0f * i, 0}, {1, 1}));
  std::set<std::pair<int, int>> ignored;
  auto rule = [&](int a, int b, bool ignore) {
    Physics::IgnoreCollision(*boxes[a], *boxes[b], ignore);
    if (ignore) {
      ignored.insert({std::min(a, b), std::max(a, b)});
    } else {
      ignored.erase({std::min(a, b), std::max(a, b)});
    }
  };
  for (int a = 0; a < kClique; ++a)
    for (int b = a + 1; b < kClique; ++b) rule(a, b, true);
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> any(0, kCount - 1);
  for (int change = 0; change < 300; ++change) {
    const int a = any(rng), b = any(rng);
    if (rng() % 8 == 0) {
      engine::Destroy(&boxes[a]->Owner());
      Frames(1);
      std::erase_if(ignored, [&](const std::pair<int, int>& p) { return p.first == a || p.second == a; });
      boxes[a] = StaticBox({3.0f * a, 0}, {1, 1});
    } else if (a != b) {
      rule(a, b, rng() % 3 != 0);
    }
    for (int x = 0; x < kCount; ++x)
      for (int y = x + 1; y < kCount; ++y) {
        const bool want = ignored.count({x, y}) == 1;
        ASSERT_EQ(Physics::GetIgnoreCollision(*boxes[x], *boxes[y]), want) << "change " << change << ": " << x << ", " << y;
        ASSERT_EQ(Physics::GetIgnoreCollision(*boxes[y], *boxes[x]), want) << "change " << change << ": " << y << ", " << x;
      }
  }
}

TEST_F(Contacts, ACollidersLostPairRuleIsPastTheLiftCountItWasAssertedAt) {
  // Who asserted a pair at count N may skip it while neither side's mark passes N.
  BoxCollider* a = StaticBox({0, 0}, {1, 1});
  BoxCollider* b = StaticBox({3, 0}, {1, 1});
  BoxCollider* c = StaticBox({6, 0}, {1, 1});
  BoxCollider* d = StaticBox({9, 0}, {1, 1});
  Physics::IgnoreCollision(*a, *b, true);
  Physics::IgnoreCollision(*c, *d, true);
  const uint64_t asserted = Physics::LiftedPairCount();
  for (BoxCollider* x : {a, b, c, d}) EXPECT_LE(x->PairRuleLostAt(), asserted);
  Physics::IgnoreCollision(*a, *c, false);  // no rule: nothing lost
  Physics::IgnoreCollision(*a, *b, true);   // already held
  for (BoxCollider* x : {a, b, c, d}) EXPECT_LE(x->PairRuleLostAt(), asserted);
  Physics::IgnoreCollision(*a, *b, false);
  EXPECT_GT(Physics::LiftedPairCount(), asserted);
  EXPECT_GT(a->PairRuleLostAt(), asserted);
  EXPECT_GT(b->PairRuleLostAt(), asserted);
  EXPECT_LE(c->PairRuleLostAt(), asserted);
  // A destroyed partner's rules go uncounted, yet the survivor's mark passes the count.
  const uint64_t before = Physics::LiftedPairCount();
  engine::Destroy(&d->Owner());
  Frames(1);
  EXPECT_EQ(Physics::LiftedPairCount(), before);
  EXPECT_GT(c->PairRuleLostAt(), before);
  EXPECT_FALSE(Physics::GetIgnoreCollision(*c, *a));
}

TEST_F(Contacts, MirroredCollidersKeepIdentityAndRules) {
  SceneObject* o = SceneObject::Create("mirrored");
  o->SetPosition(Vec2{0, 3});
  RigidBody* rb = o->AddComponent<RigidBody>();
  rb->SetGravityScale(0);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetOffset({0.5f, 0});
  box->SetSize({1, 0.5f});
  BoxCollider* other = StaticBox({-0.5f, 3}, {0.5f, 0.5f});
  Physics::IgnoreCollision(*box, *other, true);
  const uint32_t id = box->InstanceId();
  EXPECT_NEAR(box->Bounds().center().x, 0.5f, 1e-4f);

  o->SetLocalScale({-1, 1});
  Frames(1);
  EXPECT_EQ(box->InstanceId(), id);
  EXPECT_EQ(o->GetComponent<BoxCollider>(), box);
  EXPECT_NEAR(box->Bounds().center().x, -0.5f, 1e-4f);
  EXPECT_TRUE(Physics::GetIgnoreCollision(*box, *other));
  EXPECT_FALSE(box->IsTouching(*other));  // overlapping now, but the rule holds
  std::array<Collider*, 4> found;
  EXPECT_EQ(Physics::OverlapPoint({-0.9f, 3}, QueryFilter::All(), found), 1);
  EXPECT_EQ(found[0], box);
}

TEST_F(Contacts, MaterialsMixAndCanBeShared) {
  auto ice = PhysicsMaterial::Make("ice", 0, 0);
  BoxCollider* ground = StaticBox({0, -0.5f}, {40, 1});
  ground->SetSharedMaterial(ice);
  BoxCollider* box = DynamicBox({0, 0.5f}, {1, 1});
  box->SetSharedMaterial(ice);
  Frames(2);
  box->AttachedRigidBody()->SetVelocity({5, 0});
  Frames(10);
  EXPECT_NEAR(box->AttachedRigidBody()->Velocity().x, 5.0f, 0.05f);
  ice->SetFriction(1.0f);  // every holder picks it up
  Frames(50);
  EXPECT_NEAR(box->AttachedRigidBody()->Velocity().x, 0.0f, 0.05f);
  PhysicsMaterial copy = *ice;
  copy.SetFriction(0.2f);
  EXPECT_EQ(ice->Friction(), 1.0f);
  Frames(1);
  *ice = PhysicsMaterial("ice again", 0, 0);  // and an assignment
  box->AttachedRigidBody()->SetVelocity({5, 0});
  Frames(10);
  EXPECT_NEAR(box->AttachedRigidBody()->Velocity().x, 5.0f, 0.05f);
  ice->SetBounciness(0.9f);  // and a bounce, dropped from a metre up
  box->AttachedRigidBody()->SetVelocity({0, 0});
  box->AttachedRigidBody()->SetPosition({box->AttachedRigidBody()->Position().x, 1.5f});
  float up = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    up = std::max(up, box->AttachedRigidBody()->Velocity().y);
  }
  EXPECT_GT(up, 2.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Contacts, SlowBodiesFarApartStillMeetAndSinkInNoDeeperThanOneStep) {
  // Pairs of slow bodies too far apart to meet soon stay out of the simulation until one has
  // moved: whatever way a body comes near another later, their contact is there before they touch.
  enum class Way { Glide, StartLater, Teleport, Spin, Shove };
  struct Case {
    const char* what;
    Way way;
    Vec2 otherAt;  // the mover starts at the origin
    float closing;  // metres a step at which they meet: as deep as they may sink in at first
  };
  const Case cases[] = {
      {"both glide toward each other", Way::Glide, {1.9f, 0}, 0.08f},
      {"the mover sets off after resting", Way::StartLater, {1.4f, 0}, 0.1f},
      {"the mover is put right beside the other", Way::Teleport, {2.4f, 0}, 0.01f},
      {"a long plank spins into it", Way::Spin, {0.9f, 0.7f}, 0.084f},
      {"the mover is shoved by an impulse", Way::Shove, {1.6f, 0}, 0.13f},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec2 size = c.way == Way::Spin ? Vec2{2.4f, 0.1f} : Vec2{0.4f, 0.4f};
    BoxCollider* mover = DynamicBox({0, 0}, size);
    BoxCollider* other = DynamicBox(c.otherAt, {0.4f, 0.4f});
    RigidBody* m = mover->AttachedRigidBody();
    RigidBody* o = other->AttachedRigidBody();
    auto* log = other->Owner().AddComponent<ContactLog>();
    Frames(2);  // their first pairing
    switch (c.way) {
      case Way::Glide:
        m->SetVelocity({2, 0});
        o->SetVelocity({-2, 0});
        break;
      case Way::StartLater:
        Frames(20);
        m->SetVelocity({5, 0});
        break;
      case Way::Teleport:
        Frames(5);
        m->SetPosition(o->Position() - Vec2{0.39f, 0});
        break;
      case Way::Spin:
        m->SetAngularVelocity(200);
        break;
      case Way::Shove:
        Frames(5);
        m->AddForce({6.5f * m->Mass(), 0}, ForceMode::Impulse);
        break;
    }
    float deepest = 0;
    for (int i = 0; i < 60 && log->Count('E') == 0; ++i) {
      Frames(1);
      deepest = std::min(deepest, mover->Distance(*other).distance);
    }
    EXPECT_EQ(log->Count('E'), 1);
    EXPECT_GT(deepest, -c.closing - 0.01f);
    Frames(3);
    EXPECT_GT(mover->Distance(*other).distance, -0.02f);
    Destroy(&mover->Owner());
    Destroy(&other->Owner());
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Contacts, ASlowBodyStillMeetsANearPairItLeftOutAfterMovingOnFromAFarOne) {
  // A slow body keeps a far pair out until it has moved its share of the room between them.
  // Having crept on since an earlier far pair set its budget, it is offered a new pair whose
  // share is less than it has moved already: that pair must still come back before it can be
  // reached, or a body that then speeds up sinks in before Box2D offers it again (once its box
  // leaves the box its earlier speed enlarged).
  struct Case {
    const char* what;
    float fast;  // m/s for two steps first, which enlarges its broad-phase box ahead
    int creep;   // steps at 0.1 m/s after the far pair is left out
    float gap;   // to the near box, when it comes
    float rush;  // m/s toward it after
  };
  const Case cases[] = {
      {"flung, crept past the near pair's share, rushes at it", 5.0f, 40, 0.25f, 3.0f},
      {"flung, crept past it by more, hurries at it", 5.0f, 44, 0.26f, 2.0f},
      {"thrown, crept past it, rushes at it", 3.0f, 40, 0.25f, 3.0f},
      {"flung, crept to just within the near pair's share", 5.0f, 30, 0.25f, 3.0f},
  };
  Physics::SetGravity({0, 0});
  constexpr float kHalf = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* mover = DynamicBox({0, 0}, {2 * kHalf, 2 * kHalf});
    RigidBody* m = mover->AttachedRigidBody();
    Frames(2);
    m->SetVelocity({c.fast, 0});
    Frames(2);
    m->SetVelocity({0.1f, 0});
    BoxCollider* beside = DynamicBox({m->Position().x + 2 * kHalf + 0.4f, 2 * kHalf + 0.1f}, {2 * kHalf, 2 * kHalf});
    Frames(1);
    Frames(c.creep);
    BoxCollider* ahead = DynamicBox({m->Position().x + 2 * kHalf + c.gap, 0}, {2 * kHalf, 2 * kHalf});
    auto* log = ahead->Owner().AddComponent<ContactLog>();
    Frames(1);
    m->SetVelocity({c.rush, 0});
    float deepest = 0;
    for (int i = 0; i < 100 && log->Count('E') == 0; ++i) {
      Frames(1);
      deepest = std::min(deepest, mover->Distance(*ahead).distance);
    }
    EXPECT_EQ(log->Count('E'), 1);
    EXPECT_GT(deepest, -0.02f);
    EXPECT_FALSE(mover->IsTouching(*beside));
    for (Collider* o : {static_cast<Collider*>(mover), static_cast<Collider*>(beside), static_cast<Collider*>(ahead)})
      Destroy(&o->Owner());
    Frames(1);
  }
}

TEST_F(Contacts, AFarPairLeftOutComesBackWhicheverBodySpeedsUpFirst) {
  // Two slow boxes whose pair is left out for being far apart: whichever of them then rushes at
  // the other, its offer must bring the pair back before they meet. The mover keeps the box its
  // early speed enlarged, so Box2D alone would offer the pair only once it had sunk deep in.
  struct Case {
    const char* what;
    bool moverFirst;  // the mover was made before the other (Box2D's pair then names it first)
    float rush;       // m/s
  };
  const Case cases[] = {
      {"the older box rushes", true, 3.0f},
      {"the newer box rushes", false, 3.0f},
  };
  Physics::SetGravity({0, 0});
  constexpr float kSide = 0.4f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* other = c.moverFirst ? nullptr : DynamicBox({-20, 0}, {kSide, kSide});
    BoxCollider* mover = DynamicBox({0, 0}, {kSide, kSide});
    if (!other) other = DynamicBox({-20, 0}, {kSide, kSide});
    RigidBody* m = mover->AttachedRigidBody();
    Frames(2);
    m->SetVelocity({5, 0});
    Frames(2);  // its box now reaches far ahead
    m->SetVelocity({0.1f, 0});
    Frames(1);
    other->AttachedRigidBody()->SetPosition({m->Position().x + kSide + 0.32f, 0});
    Frames(1);
    EXPECT_GE(world.LastStepFigures().pairsLeftOut, 1);
    auto* log = other->Owner().AddComponent<ContactLog>();
    m->SetVelocity({c.rush, 0});
    float deepest = 0;
    for (int i = 0; i < 100 && log->Count('E') == 0; ++i) {
      Frames(1);
      deepest = std::min(deepest, mover->Distance(*other).distance);
    }
    EXPECT_EQ(log->Count('E'), 1);
    EXPECT_GT(deepest, -0.02f);
    Destroy(&mover->Owner());
    Destroy(&other->Owner());
    Frames(1);
  }
}

TEST_F(Contacts, AFarContactAnOversizedBoxKeptEndsAndTheTwoStillMeet) {
  // A box flies at another and stops short: its broad-phase box, grown by its flight, still
  // reaches into the other's (Box2D cuts it back only once 0.4 m too big), so Box2D keeps their
  // contact though the two are 0.24 m apart, and would pair them again only once the box had
  // crept 0.07 m into the other. That contact ends once the box is slow; whichever way the two
  // then close in, the pair must come back before they meet.
  struct Case {
    const char* what;
    Vec2 mover, other;  // velocities after the stop, m/s
  };
  const Case cases[] = {
      {"it creeps back", {0.5f, 0}, {0, 0}},
      {"it creeps back askew", {0.5f, 0.2f}, {0, 0}},
      {"it rushes back", {3.0f, 0}, {0, 0}},
      {"the other creeps at it", {0, 0}, {-0.5f, 0}},
      {"both close in", {1.0f, 0}, {-1.0f, 0}},
  };
  Physics::SetGravity({0, 0});
  constexpr float kSide = 0.4f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* mover = DynamicBox({0, 0}, {kSide, kSide});
    BoxCollider* other = DynamicBox({0.82f, 0}, {kSide, kSide});
    RigidBody* m = mover->AttachedRigidBody();
    RigidBody* o = other->AttachedRigidBody();
    Frames(2);
    EXPECT_EQ(world.LastStepFigures().contacts, 0);
    m->SetVelocity({4.5f, 0});
    Frames(2);  // 0.09 m a step: the pair is offered and kept, 0.24 m apart
    ASSERT_EQ(world.LastStepFigures().contacts, 1);
    m->SetVelocity({0, 0});
    Frames(1);
    EXPECT_EQ(world.LastStepFigures().contacts, 0);
    EXPECT_GT(mover->Distance(*other).distance, 0.23f);
    auto* log = other->Owner().AddComponent<ContactLog>();
    m->SetVelocity(c.mover);
    o->SetVelocity(c.other);
    float deepest = 0;
    for (int i = 0; i < 100 && log->Count('E') == 0; ++i) {
      Frames(1);
      deepest = std::min(deepest, mover->Distance(*other).distance);
    }
    EXPECT_EQ(log->Count('E'), 1);
    EXPECT_GT(deepest, -0.02f * std::fabs(c.mover.x - c.other.x) - 0.01f);
    Destroy(&mover->Owner());
    Destroy(&other->Owner());
    Frames(1);
  }
}

/// Boxes strewn apart with no gravity, four shot through them and stopped dead (their broad-phase
/// boxes, grown by the flight, keep far contacts), while others are put down elsewhere now and
/// then (the step pairs at its start, and leaves pairs out, before its collide pass). Per frame:
/// the step's figures and every body's pose to the bit, the far contacts tested on the collide
/// pass's way or in a walk of their own before the step.
std::string StoppedShotsFrames(bool walked) {
  Engine engine{EngineConfig{0.02f, 1}};
  Physics::SetGravity({0, 0});
  std::vector<RigidBody*> bodies;
  auto box = [&](Vec2 at, float side) {
    SceneObject* o = SceneObject::Create("box");
    o->SetPosition(at);
    o->SetRotation(static_cast<float>((bodies.size() * 29) % 90));
    bodies.push_back(o->AddComponent<RigidBody>());
    o->AddComponent<BoxCollider>()->SetSize({side, side});
    return bodies.back();
  };
  for (int i = 0; i < 48; ++i)
    box({0.75f * static_cast<float>(i % 8), 0.75f * static_cast<float>(i / 8)}, 0.3f + 0.02f * static_cast<float>(i % 3));
  std::vector<RigidBody*> shots;
  for (int k = 0; k < 4; ++k) shots.push_back(box({-1.5f, 0.4f + 1.1f * static_cast<float>(k)}, 0.25f));
  std::string frames;
  for (int f = 0; f < 100; ++f) {
    if (f % 30 == 2)
      for (size_t k = 0; k < shots.size(); ++k) shots[k]->SetVelocity({9.0f, k % 2 ? 1.5f : -1.0f});
    if (f % 30 == 12)
      for (RigidBody* s : shots) s->SetVelocity({0, 0});
    if (f % 7 == 3) {
      RigidBody* moved = bodies[(f * 11) % 48];
      moved->SetPosition(moved->Position() + Vec2{0.2f, -0.15f});
    }
    {
      std::optional<physics_detail::FarContactsWalked> apart;
      if (walked) apart.emplace();
      engine.RunFrame(0.02);
    }
    const PhysicsWorld::StepFigures& s = PhysicsWorld::Current().LastStepFigures();
    frames += std::to_string(s.contacts) + " " + std::to_string(s.touching) + " " + std::to_string(s.pairsOffered) + " " +
              std::to_string(s.pairsLeftOut) + ":";
    for (RigidBody* b : bodies) {
      const float pose[3] = {b->Position().x, b->Position().y, b->Rotation()};
      uint32_t bits[3];
      std::memcpy(bits, pose, sizeof bits);
      for (uint32_t x : bits) frames += " " + std::to_string(x);
    }
    frames += "\n";
  }
  return frames;
}

// The collide pass tests the far contacts on its way: the same contacts asked again, the same
// pairs left out, the same motion as a walk of them before the step.
TEST(FarContacts, TestedOnTheCollidePassAsInAWalkBeforeTheStep) {
  const std::string walked = StoppedShotsFrames(true);
  const std::string passed = StoppedShotsFrames(false);
  size_t at = 0, line = 0;
  int leftOut = 0;
  for (size_t next; (next = walked.find('\n', at)) != std::string::npos; at = next + 1, ++line) {
    const std::string frame = walked.substr(at, next - at);
    ASSERT_EQ(frame, passed.substr(at, next - at)) << "frame " << line;
    int figures[4] = {};
    std::sscanf(frame.c_str(), "%d %d %d %d", &figures[0], &figures[1], &figures[2], &figures[3]);
    leftOut += figures[3];
  }
  EXPECT_EQ(walked.size(), passed.size());
  EXPECT_EQ(line, 100u);
  EXPECT_GT(leftOut, 50);  // far pairs were left out, again and again
}

TEST_F(Contacts, TheStepFiguresCountWhatTheStepHandled) {
  // A box resting on the ground, a swept box striking a plank in one step, one asleep far off.
  Physics::SetGravity({0, -9.81f});
  StaticBox({0, -0.5f}, {40, 1});
  DynamicBox({-10, 0.25f}, {0.5f, 0.5f});
  BoxCollider* fast = DynamicBox({0, 3}, {0.2f, 0.2f});
  RigidBody* f = fast->AttachedRigidBody();
  f->SetContinuous(true);
  f->SetGravityScale(0);
  RigidBody* plank = DynamicBox({0.8f, 3}, {0.05f, 2.0f})->AttachedRigidBody();
  plank->SetContinuous(true);
  plank->SetGravityScale(0);
  BoxCollider* sleeper = DynamicBox({15, 0.25f}, {0.5f, 0.5f});
  Frames(40);  // the resting boxes settle
  sleeper->AttachedRigidBody()->Sleep();
  const uint32_t before = world.LastStepFigures().serial;
  f->SetVelocity({40, 0});  // 0.8 m a step: it meets the plank inside the next step
  Frames(1);
  const PhysicsWorld::StepFigures& s = world.LastStepFigures();
  EXPECT_EQ(s.serial, before + 1);
  EXPECT_GE(s.sweepEvents, 1);
  EXPECT_GE(s.bullets, 1);
  EXPECT_LT(s.awake, 4);  // the sleeper is not counted
  EXPECT_GE(s.awake, 1);  // the fast box is
  EXPECT_GE(s.touching, 2);  // the resting box on the ground, the struck plank
  EXPECT_GE(s.contacts, s.touching);
  EXPECT_GE(s.pairsOffered, s.pairsLeftOut);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(Contacts, AGunOfManyShapesInAHeapStillMeetsWhatFliesAtItOrWhatItFliesAt) {
  // A body of a dozen shapes lying between rows of small boxes (a gun in a heap) has hundreds
  // of contacts, and a fast body's broad-phase box reaches four steps of its travel ahead:
  // whatever pairs are kept out of Box2D for it, the two still meet face to face.
  enum class Flies { BarAtIt, ItAtPlank };
  struct Case {
    const char* what;
    Flies flies;
    float speed;  // metres a second; a step is 0.02 s
    float from;   // where the bar or the plank starts
  };
  // Box2D keeps a moving shape's box until the box lags 0.4 m behind it: a slow flight covers
  // that in steps that offer no pairs again.
  const Case cases[] = {
      {"a thin bar at its end, 0.1 m a step", Flies::BarAtIt, 5, -1.1f},
      {"a thin bar at its end, 0.1 m a step, from farther", Flies::BarAtIt, 5, -1.2f},
      {"a thin bar at its end, 0.1 m a step, from farther still", Flies::BarAtIt, 5, -1.3f},
      {"it at a thin plank, 0.1 m a step", Flies::ItAtPlank, 5, -1.1f},
      {"it at a thin plank, 0.1 m a step, from farther", Flies::ItAtPlank, 5, -1.2f},
      {"a thin bar at its end, 0.35 m a step", Flies::BarAtIt, 17.5f, -1.4f},
      {"it at a thin plank, 0.35 m a step", Flies::ItAtPlank, 17.5f, -1.26f},
      {"a thin bar at its end, 0.3 m a step", Flies::BarAtIt, 15, -1.5f},
      {"a thin bar at its end, 1.2 m a step", Flies::BarAtIt, 60, -4},
      {"it at a thin plank, 1 m a step", Flies::ItAtPlank, 50, -4},
  };
  Physics::SetGravity({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* first = DynamicBox({0, 0}, {0.1f, 0.06f});
    RigidBody* gun = first->AttachedRigidBody();
    gun->SetContinuous(true);
    first->SetOffset({-0.55f, 0});
    for (int i = 1; i < 12; ++i) {
      auto* box = first->Owner().AddComponent<BoxCollider>();
      box->SetSize({0.1f, 0.06f});
      box->SetOffset({-0.55f + 0.1f * static_cast<float>(i), 0});
    }
    std::vector<SceneObject*> heap;
    for (float y : {-0.16f, -0.08f, 0.08f, 0.16f})
      for (int i = 0; i < 12; ++i) heap.push_back(&DynamicBox({-0.55f + 0.1f * static_cast<float>(i), y}, {0.09f, 0.05f})->Owner());
    Frames(2);
    ASSERT_GT(world.LastStepFigures().contacts, 2 * 128);
    BoxCollider* target = c.flies == Flies::BarAtIt ? DynamicBox({c.from, 0}, {0.3f, 0.02f}) : DynamicBox({c.from, 0}, {0.02f, 1.0f});
    RigidBody* t = target->AttachedRigidBody();
    t->SetContinuous(true);
    auto* log = target->Owner().AddComponent<ContactLog>();
    if (c.flies == Flies::BarAtIt) t->SetVelocity({c.speed, 0});
    else gun->SetVelocity({-c.speed, 0});
    for (int i = 0; i < 40 && log->Count('E') == 0; ++i) Frames(1);
    EXPECT_EQ(log->Count('E'), 1);
    // Neither went into the other deeper than a skin: the bar's front end against the gun's
    // left end, the gun's left end against the plank.
    const float gunLeft = gun->Position().x - 0.6f;
    if (c.flies == Flies::BarAtIt) EXPECT_LT(t->Position().x + 0.15f, gunLeft + 0.05f);
    else EXPECT_GT(gunLeft, t->Position().x - 0.01f - 0.05f);
    Destroy(&target->Owner());
    Destroy(&first->Owner());
    for (SceneObject* o : heap) Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace physics_test
