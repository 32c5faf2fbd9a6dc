// The step's passes over every contact walk an array of the list kept from one pass to the next:
// wherever its key says it holds, the list must be the contacts made since, then it.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/ContactOrder.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::physics_detail::ContactOrder;
using engine::physics_detail::ContactsEnded;
using engine::physics_detail::LibraryPairing;
using engine::physics_detail::ListContacts;
using engine::physics_detail::ReplayContacts;

/// Whether the world's list ends with the order, the contacts before it not in it.
::testing::AssertionResult ListEndsWith(b2World& w, const ContactOrder& order) {
  std::vector<b2Contact*> list;
  for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) list.push_back(c);
  const std::vector<b2Contact*>& kept = order.contacts;
  if (list.size() < kept.size())
    return ::testing::AssertionFailure() << "the list has " << list.size() << " contacts, the order " << kept.size();
  const auto tail = list.end() - static_cast<std::ptrdiff_t>(kept.size());
  if (!std::equal(kept.begin(), kept.end(), tail)) return ::testing::AssertionFailure() << "the order is not the list's end";
  for (auto c = list.begin(); c != tail; ++c)
    if (std::find(kept.begin(), kept.end(), *c) != kept.end())
      return ::testing::AssertionFailure() << "a contact before the order is in it";
  return ::testing::AssertionSuccess();
}

TEST_F(PhysicsFixture, KeptContactOrderIsTheListsWhileItsKeyHolds) {
  if (!engine::physics_detail::ContactOrderKept()) GTEST_SKIP() << "Box2D's own code ends contacts here: no order is kept";
  StaticBox({0, 0}, {14, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 72; ++i) {
    BoxCollider* c = DynamicBox({-6.0f + 0.5f * static_cast<float>(i % 24), 0.9f + 0.45f * static_cast<float>(i / 24)},
                                {0.3f + 0.03f * static_cast<float>(i % 4), 0.3f}, i % 3);
    boxes.push_back(&c->Owner());
  }
  Physics::IgnoreLayerCollision(1, 2, true);
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  const b2ContactManager& manager = native.GetContactManager();
  int held = 0, moved = 0;
  // Between frames the order's key must see every contact ended (a body destroyed or taken out of
  // the simulation) and nothing else may change the list but contacts made at its head.
  auto check = [&](const char* when) {
    const auto* impl = dynamic_cast<const PhysicsWorld::Impl*>(manager.m_contactFilter);
    ASSERT_NE(impl, nullptr);
    const ContactOrder& order = impl->contactOrder;
    if (!order.Holds(ContactsEnded(manager))) {
      ++moved;
      return;
    }
    ++held;
    ASSERT_TRUE(ListEndsWith(native, order)) << when;
  };
  for (int f = 0; f < 90 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    const auto at = [&](int i) { return boxes[static_cast<size_t>(i) % boxes.size()]; };
    if (f % 10 == 3) {
      Destroy(at(5 * f));
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(5 * f) % boxes.size()));
    }
    if (f % 10 == 6) at(f)->GetComponent<RigidBody>()->SetSimulated(false);
    if (f % 10 == 9) at(f - 3)->GetComponent<RigidBody>()->SetSimulated(true);
    if (f % 7 == 2) at(3 * f)->SetLayer((at(3 * f)->Layer() + 1) % 3);  // refiltered: its pairs may end in the step
    if (f % 8 == 5) boxes.push_back(&DynamicBox({-4.0f + 0.4f * static_cast<float>(f % 20), 5.0f}, {0.3f, 0.3f})->Owner());
    if (f % 6 == 1) at(2 * f)->SetPosition(Vec2{-5.0f + 0.12f * static_cast<float>(f), 3.0f});
    check("before the step");
    Frames(1);
    check("after the frame");
  }
  EXPECT_GT(held, 0);
  EXPECT_GT(moved, 0);
  Physics::IgnoreLayerCollision(1, 2, false);
}

// An order listed before a frame is brought up to date by the world's log of the contacts made and
// ended in it: it must then be the whole list, in its order, whatever the frame made and ended (a
// freed contact's memory taken by a new one too), for our pairing and for Box2D's own (whose AddPair
// ours wraps).
struct LoggedPairing {
  const char* name;
  bool library;
  int every;  // frames between listings: over two, contacts made in one frame end in the next
};
class ContactsLogged : public PhysicsFixture, public ::testing::WithParamInterface<LoggedPairing> {};

TEST_P(ContactsLogged, AnOrderBroughtUpToDateByTheLogIsTheWholeList) {
  if (!engine::physics_detail::ContactOrderKept()) GTEST_SKIP() << "Box2D's own code ends contacts here: no order is kept";
  StaticBox({0, 0}, {16, 1});
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 36; ++i)
    boxes.push_back(&DynamicBox({-6.0f + 0.55f * static_cast<float>(i % 12), 0.9f + 0.5f * static_cast<float>(i / 12)},
                                {0.4f, 0.4f})->Owner());
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  const b2ContactManager& manager = native.GetContactManager();
  ContactOrder order;
  SceneObject* passing = nullptr;
  int made = 0, ended = 0;
  for (int f = 0; f < 90 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    const auto at = [&](int i) { return boxes[static_cast<size_t>(i) % boxes.size()]; };
    if (f % 9 == 4) {  // its contacts end, and a new box's may take their memory
      Destroy(at(7 * f));
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(7 * f) % boxes.size()));
    }
    if (f % 3 == 0)
      boxes.push_back(&DynamicBox({-6.0f + 0.37f * static_cast<float>(f % 30), 2.6f + 0.05f * static_cast<float>(f % 4)}, {0.3f, 0.3f})->Owner());
    if (passing) {  // made in the heap a frame ago
      Destroy(passing);
      passing = nullptr;
    } else if (f % 4 == 1) {
      passing = &DynamicBox({-5.5f + 0.45f * static_cast<float>(f % 24), 1.2f}, {0.5f, 0.5f})->Owner();
    }
    if (f % 10 == 6) at(f)->GetComponent<RigidBody>()->SetSimulated(false);
    if (f % 10 == 9) at(f - 3)->GetComponent<RigidBody>()->SetSimulated(true);
    if (f % 7 == 2) at(2 * f)->SetPosition(Vec2{-5.0f + 0.12f * static_cast<float>(f), 3.0f});
    {
      std::optional<LibraryPairing> own;
      if (GetParam().library) own.emplace();
      Frames(1);
    }
    if (f % GetParam().every != 0) continue;
    std::vector<b2Contact*> list;
    for (b2Contact* c = native.GetContactList(); c; c = c->GetNext()) list.push_back(c);
    if (order.listed) {
      std::vector<b2Contact*> replayed = order.contacts, fresh;
      ASSERT_TRUE(ReplayContacts(manager, order.events, order.ended, replayed, fresh)) << "a frame's events are in the log";
      ASSERT_EQ(replayed, list);
      const uint64_t ends = ContactsEnded(manager) - order.ended;
      if (engine::physics_detail::ContactEvents(manager) - order.events > ends) ++made;
      if (ends > 0) ++ended;
    }
    ListContacts(order, native.GetContactList(), manager);
    ASSERT_EQ(order.contacts, list);
    order.Listed(ContactsEnded(manager), engine::physics_detail::ContactEvents(manager));
  }
  EXPECT_GT(made, 0) << "no frame made contacts";
  EXPECT_GT(ended, 0) << "no frame ended contacts";
}

INSTANTIATE_TEST_SUITE_P(Pairings, ContactsLogged,
                         ::testing::Values(LoggedPairing{"ours", false, 1}, LoggedPairing{"Box2Ds", true, 1},
                                           LoggedPairing{"oursEveryOther", false, 2}, LoggedPairing{"Box2DsEveryOther", true, 2}),
                         [](const ::testing::TestParamInfo<LoggedPairing>& p) { return std::string(p.param.name); });

// Putting the list back after the step lists the touching contacts from the flags seen at the
// parking and the contacts whose flag an update turned since (the sweeps' events): each frame every
// shot must be told of a collision with just the colliders its touching contacts meet.
struct FastScene {
  const char* name;
  bool stack;  // the shots hit a resting stack, not a bare wall
  float speed;
};
class TouchingAfterTheStep : public PhysicsFixture, public ::testing::WithParamInterface<FastScene> {};

TEST_P(TouchingAfterTheStep, IsWhatEveryFlagSays) {
  if (!engine::physics_detail::ContactOrderKept()) GTEST_SKIP() << "Box2D's own code updates contacts here";
  const engine::physics_detail::TouchingTurns& turns = engine::physics_detail::TouchingTurnsHere();
  StaticBox({0, 0}, {30, 1});
  StaticBox({8, 3}, {0.5f, 5});
  if (GetParam().stack)
    for (int i = 0; i < 12; ++i)
      DynamicBox({6.5f - 0.45f * static_cast<float>(i % 2), 0.8f + 0.5f * static_cast<float>(i / 2)}, {0.4f, 0.4f});
  std::vector<std::pair<Collider*, ContactLog*>> shots;
  for (int i = 0; i < 8; ++i) {
    BoxCollider* shot = DynamicBox({-6.0f, 1.0f + 0.6f * static_cast<float>(i)}, {0.15f, 0.15f});
    auto* body = shot->Owner().GetComponent<RigidBody>();
    body->SetContinuous(true);
    body->SetVelocity({GetParam().speed * (1.0f + 0.1f * static_cast<float>(i)), 0.0f});
    shots.push_back({shot, shot->Owner().AddComponent<ContactLog>()});
  }
  b2World& native = PhysicsWorld::Impl::WorldOf(world);
  bool answered = false;
  for (int f = 0; f < 60 && !HasFailure(); ++f) {
    SCOPED_TRACE(f);
    for (auto& [shot, log] : shots) log->entries.clear();
    Frames(1);
    if (turns.answered && !turns.turned.empty()) answered = true;
    for (auto& [shot, log] : shots) {
      std::vector<Collider*> told, touching;
      for (const ContactLog::Entry& e : log->entries)
        if (e.kind == 'E' || e.kind == 'S') told.push_back(e.other);
      for (b2Contact* c = native.GetContactList(); c; c = c->GetNext()) {
        Collider* a = engine::physics_detail::ColliderOf(c->GetFixtureA());
        Collider* b = engine::physics_detail::ColliderOf(c->GetFixtureB());
        if (c->IsTouching() && (a == shot || b == shot)) touching.push_back(a == shot ? b : a);
      }
      for (auto* v : {&told, &touching}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
      }
      EXPECT_EQ(told, touching);
    }
  }
  EXPECT_TRUE(answered) << "no frame's pass went by contacts turned after the parking";
}

INSTANTIATE_TEST_SUITE_P(Shots, TouchingAfterTheStep,
                         ::testing::Values(FastScene{"intoAWall", false, 120.0f}, FastScene{"intoAStack", true, 90.0f}),
                         [](const ::testing::TestParamInfo<FastScene>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace physics_test
