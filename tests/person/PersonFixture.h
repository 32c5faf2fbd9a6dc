/*
 * Gives the person tests a small physics world and the objects to put in it. A test holds a
 * GroundWorld, whose engine runs the simulation, then calls the Make functions for a person, crate
 * or wall and advances time with Step. The Make functions return raw pointers into the scene,
 * through which a test reads positions and angles or acts on single pieces. Pieces are addressed
 * by their index in the character layout throughout.
 */
#pragma once
// A person ragdoll built straight from a character layout the way the person
// assembly builds it (piece bodies, hinges from the pivots and limits, own
// collisions ignored), with the controller on the root, plus a flat ground.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

namespace person_fixture {

// The four vectors share the layout's piece index. hinges[i] is null for a piece without a parent,
// and vitals stays null unless it was asked for.
struct TestPerson {
  engine::SceneObject* root = nullptr;
  VeduvezBody* body = nullptr;
  VeduvezVonnelPerson* person = nullptr;
  VeduvezCharacterVitals* vitals = nullptr;
  std::vector<VeduvezPart*> parts;
  std::vector<engine::RigidBody*> bodies;
  std::vector<engine::HingeJoint*> hinges;
  std::vector<engine::Collider*> colliders;
};

/// A person whose sheet bottom rests on `ground` when it stands upright, with vitals when asked.
inline TestPerson MakePerson(engine::Vec2 ground, const std::string& name = "Person", bool withVitals = false,
                             std::shared_ptr<const VeduvezCharacterLayout> layout = VeduvezCharacterLayout::VonnelPerson()) {
  TestPerson t;
  const VeduvezCharacterLayout& L = *layout;
  const engine::Vec2 origin = ground + engine::Vec2(0, L.Size().y * 0.5f);
  t.root = engine::SceneObject::Create(name);
  t.root->SetPosition(origin);
  t.body = t.root->AddComponent<VeduvezBody>();
  auto parts = std::make_shared<VeduvezBody::PartList>();
  const int n = static_cast<int>(L.Pieces.size());
  for (int i = 0; i < n; ++i) {
    const auto& p = L.Pieces[static_cast<size_t>(i)];
    engine::SceneObject* obj = engine::SceneObject::Create(p.Name, t.root);
    obj->SetPosition(origin + L.Center(i));
    engine::RigidBody* rb = obj->AddComponent<engine::RigidBody>();
    const float ppu = static_cast<float>(L.PixelsPerUnit);
    const engine::Vec2 size{p.Rect.width / ppu, p.Rect.height / ppu};
    engine::Collider* c = nullptr;
    // Piece 0, the head, is round; half the shorter side as radius keeps the circle inside the
    // piece's rectangle.
    if (i == 0) {
      auto* circle = obj->AddComponent<engine::CircleCollider>();
      circle->SetRadius(std::min(size.x, size.y) * 0.5f);
      c = circle;
    } else {
      auto* box = obj->AddComponent<engine::BoxCollider>();
      box->SetSize(size);
      c = box;
    }
    // Automatic mass is switched off first, so that the layout's mass is the one that counts.
    rb->SetUseAutoMass(false);
    rb->SetMass(p.Mass);
    t.bodies.push_back(rb);
    t.colliders.push_back(c);
    auto* part = obj->AddComponent<VeduvezPart>();
    part->Owner = engine::Ref<VeduvezBody>(t.body);
    part->RigidBody = engine::Ref<engine::RigidBody>(rb);
    part->Collider = engine::Ref<engine::Collider>(c);
    part->CharacterPartIndex = i;
    t.parts.push_back(part);
    parts->emplace_back(part);
  }
  t.hinges.assign(static_cast<size_t>(n), nullptr);
  // Hinges are made in a second pass, when every body exists, so a parent may come at any index in
  // the layout.
  for (int i = 0; i < n; ++i) {
    const auto& p = L.Pieces[static_cast<size_t>(i)];
    if (p.Parent < 0) continue;
    auto* h = t.bodies[static_cast<size_t>(i)]->Owner().AddComponent<engine::HingeJoint>();
    h->SetConnectedBody(t.bodies[static_cast<size_t>(p.Parent)]);
    // Automatic anchoring is turned off before the connected anchor is set, so that it does not
    // replace the value given below.
    h->SetAutoConfigureConnectedAnchor(false);
    h->SetAnchor(L.LocalPivot(i) - L.Center(i));
    // Both anchors name the same pivot, each measured from its own body's centre. With a pivot at
    // (0, 1), a child centre at (0, 0.5) and a parent centre at (0, 1.5), they are (0, 0.5) and
    // (0, -0.5).
    h->SetConnectedAnchor(L.LocalPivot(i) - L.Center(p.Parent));
    h->SetEnableCollision(false);
    h->SetUseLimits(true);
    // The sign of the angle is reversed, so the bounds swap places to keep the lower one first:
    // -10 to 40 becomes -40 to 10.
    h->SetLimits(-p.Max, -p.Min);
    h->SetMotorSpeed(0);
    h->SetMaxMotorTorque(p.Torque);
    h->SetUseMotor(false);
    t.hinges[static_cast<size_t>(i)] = h;
  }
  // The hinges switch off collision only between joined pieces, so this covers all pairs, each
  // once: 13 pieces make 78 pairs.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      engine::Physics::IgnoreCollision(*t.colliders[static_cast<size_t>(a)], *t.colliders[static_cast<size_t>(b)]);
  t.person = t.root->AddComponent<VeduvezVonnelPerson>();
  // The body receives its parts and its person before the person is initialized with that body.
  t.body->Configure(parts, 1, engine::Ref<VeduvezVonnelPerson>(t.person));
  t.person->Initialize(t.body, t.hinges, layout);
  if (withVitals) {
    t.vitals = t.root->AddComponent<VeduvezCharacterVitals>();
    t.body->SetVitals(engine::Ref<VeduvezCharacterVitals>(t.vitals));
    t.vitals->Initialize(t.body, nullptr, nullptr, 0, layout);
    t.vitals->SetPersonResponder(t.person, t.person);
  }
  return t;
}

/// A single-piece box object of the given mass with its entity record.
inline VeduvezPart* MakeCrate(engine::Vec2 center, engine::Vec2 size, float mass, const std::string& name = "Crate") {
  engine::SceneObject* root = engine::SceneObject::Create(name);
  root->SetPosition(center);
  auto* body = root->AddComponent<VeduvezBody>();
  engine::SceneObject* obj = engine::SceneObject::Create(name + " piece", root);
  obj->SetPosition(center);
  auto* rb = obj->AddComponent<engine::RigidBody>();
  auto* box = obj->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  rb->SetUseAutoMass(false);
  rb->SetMass(mass);
  auto* part = obj->AddComponent<VeduvezPart>();
  part->Owner = engine::Ref<VeduvezBody>(body);
  part->RigidBody = engine::Ref<engine::RigidBody>(rb);
  part->Collider = engine::Ref<engine::Collider>(box);
  auto parts = std::make_shared<VeduvezBody::PartList>();
  parts->emplace_back(part);
  body->Configure(parts, 0);
  // The piece is returned, not the root; the entity record is reached through its Owner.
  return part;
}

/// A static ground slab whose top is at y = 0 from x −70 to 70.
inline engine::SceneObject* MakeGround() {
  engine::SceneObject* g = engine::SceneObject::Create("Ground");
  g->SetPosition(engine::Vec2{0, -1});
  g->AddComponent<engine::BoxCollider>()->SetSize({140, 2});
  return g;
}

/// A static wall of full size `size` centred at `center`.
inline engine::SceneObject* MakeWall(engine::Vec2 center, engine::Vec2 size) {
  engine::SceneObject* w = engine::SceneObject::Create("Wall");
  w->SetPosition(center);
  w->AddComponent<engine::BoxCollider>()->SetSize(size);
  return w;
}

/// An engine with flat ground, stepped one physics step (0.02 s) per frame.
struct GroundWorld {
  // Members are built in declaration order, so the engine must stay above ground, whose
  // initializer already creates a scene object.
  engine::Engine eng{engine::EngineConfig{0.02f, 7}};
  engine::SceneObject* ground = MakeGround();
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) eng.RunFrame(0.02);
  }
};

/// The worst tilt of head, chest and pelvis, degrees.
inline float MaxTilt(const TestPerson& t) {
  float worst = 0;
  for (int i : {0, 1, 2})
    worst = std::max(worst, std::fabs(VeduvezPersonSprings::WrapAngle(t.bodies[static_cast<size_t>(i)]->Rotation())));
  return worst;
}

}  // namespace person_fixture
