/*
 * Builds a complete person inside a running engine, so that a test can hurt it, step time and read
 * the result. Constructing a PersonRig starts the engine, lays the ground, and makes the pieces,
 * hinges, body, world and vitals in that order, since each stage uses the ones before it. The
 * vitals reach their surroundings through RigWorld, which looks up an effects component on its own
 * scene object; CountingEffects can be that component and records the calls it gets. Time moves
 * only when a test calls Frames or Seconds.
 */
#pragma once
// A person built by hand for the vitals' tests: the default 13-piece skeleton
// with flat-coloured pieces, rigid bodies, boxes and hinges, standing on a
// static ground, with its vitals initialised on the hand-made layout.
#include <functional>
#include <memory>
#include <vector>

#include "body/VeduvezBodyServices.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezSkinPainter.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace vitals_test {

/// Indices of the rig's pieces, in the skeleton's order.
namespace pieces {
// These numbers must match the row order in TestLayout, because the rig's part list, the layout's
// pieces and the vitals are all indexed by them.
constexpr int kHead = 0, kChest = 1, kPelvis = 2, kFarUpperArm = 3, kFarForearm = 4, kNearUpperArm = 5,
              kNearForearm = 6, kFarThigh = 7, kFarShin = 8, kFarFoot = 9, kNearThigh = 10, kNearShin = 11,
              kNearFoot = 12;
}  // namespace pieces

/// The default skeleton's rows, painted in two flat colours (a darker rim).
inline std::shared_ptr<const VeduvezCharacterLayout> TestLayout() {
  // Built on the first call and then shared by every rig in the process, which is why it is const.
  static const std::shared_ptr<const VeduvezCharacterLayout> layout = [] {
    using P = VeduvezCharacterLayout::Piece;
    // The number after each rectangle is the row of the parent piece, -1 for the chest, which has
    // none. A parent may come after its child: the head is row 0 and hangs on row 1.
    std::vector<P> pieces{
        P("Head", 6, 194, 46, 46, 1, 29, 194, 0.64f, -38, 38, 2, 12),
        P("Chest", 8, 140, 42, 54, -1, 0, 0, 1.24f, 0, 0, 0, 5),
        P("Pelvis", 10, 102, 38, 40, 1, 29, 142, 0.84f, -24, 24, 7, 6),
        P("Far upper arm", 0, 146, 14, 42, 1, 7, 188, 0.18f, -150, 150, 1, 0),
        P("Far forearm", 1, 110, 12, 38, 3, 7, 148, 0.16f, -8, 135, 1, 1),
        P("Near upper arm", 44, 146, 14, 42, 1, 51, 188, 0.18f, -150, 150, 1, 10),
        P("Near forearm", 45, 110, 12, 38, 5, 51, 148, 0.16f, -8, 135, 1, 11),
        P("Far thigh", 10, 58, 18, 48, 2, 19, 106, 0.45f, -32, 105, 8, 2),
        P("Far shin", 11, 14, 16, 46, 7, 19, 60, 0.29f, -128, 3, 6, 3),
        P("Far foot", 10, 0, 34, 14, 8, 19, 14, 0.16f, -38, 26, 4, 4),
        P("Near thigh", 30, 58, 18, 48, 2, 39, 106, 0.45f, -32, 105, 8, 7),
        P("Near shin", 31, 14, 16, 46, 10, 39, 60, 0.29f, -128, 3, 6, 8),
        P("Near foot", 30, 0, 34, 14, 11, 39, 14, 0.16f, -38, 26, 4, 9),
    };
    // The painter keeps its own copy of the rows, since a reference to this local vector would
    // dangle once the initialiser has returned.
    std::vector<P> copy = pieces;
    auto paint = [copy](int index) {
      const auto& r = copy[index].Rect;
      std::vector<Pixel> px(static_cast<size_t>(r.width) * r.height);
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
          bool rim = x == 0 || y == 0 || x == r.width - 1 || y == r.height - 1;
          px[y * r.width + x] = rim ? Pixel(40, 40, 60, 255) : Pixel(230, 200, 170, 255);
        }
      return px;
    };
    // The 48 is the pixels per unit that Build also uses for its boxes and sprites; change them
    // together or art and colliders no longer fit.
    return std::make_shared<const VeduvezCharacterLayout>(64, 240, 48, pieces, paint);
  }();
  return layout;
}

/// The world of a rig: its one body, no catalog art, rules a test may install, and the effects
/// a test adds to its object (none by default), found as the game's world finds them.
class RigWorld : public VeduvezBodyServices {
 public:
  // A test that adds a second person must append it to this list itself; Build enters only the
  // rig's own body.
  const std::vector<engine::Ref<VeduvezBody>>& Bodies() const override { return bodies; }
  // Null here because Build hands the layout straight to the vitals in Initialize.
  std::shared_ptr<const VeduvezCharacterLayout> PersonLayout(int) const override { return nullptr; }
  std::shared_ptr<const VeduvezDamageArt::Piece> PieceDamageArt(int, int) override { return nullptr; }
  float DeadBrightnessFloor(int) const override { return 0; }
  // Looked up afresh on each call, so effects may be added after the rig is built. They belong on
  // the world's object, not on the person's root.
  VeduvezInjuryEffects* InjuryEffects() const override { return Owner().GetComponent<VeduvezInjuryEffects>(); }
  std::vector<engine::Ref<VeduvezBody>> bodies;
};

/// One hand-built person and the engine it lives in.
class PersonRig {
 public:
  /// Gravity in m/s^2 (0: nothing moves unless a test pushes it); `lying` puts the person on its back.
  explicit PersonRig(float gravity = 0, engine::Vec2 origin = {0, 2.6f}, bool lying = false,
                     std::shared_ptr<const VeduvezCharacterTuning> tuning = nullptr,
                     std::function<void(engine::SceneObject& root)> beforeVitals = nullptr) {
    tuning_ = std::move(tuning);
    beforeVitals_ = std::move(beforeVitals);
    engine::EngineConfig config;
    // A fixed seed, so that the engine's random draws repeat from run to run.
    config.randomSeed = 1234;
    // The engine must exist before the physics world is touched or a scene object is created.
    engine_ = std::make_unique<engine::Engine>(config);
    // The parameter is a downward strength: 9.81 becomes (0, -9.81).
    engine::PhysicsWorld::Current().SetGravity({0, -gravity});
    layout = TestLayout();
    MakeGround();
    Build(origin, lying);
  }

  void MakeGround() {
    engine::SceneObject* g = engine::SceneObject::Create("Ground");
    // The box is one unit high and centred at -0.5, so its upper face lies at y = 0. With no rigid
    // body added, it stays put.
    g->SetPosition(engine::Vec2{0, -0.5f});
    g->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
    auto tex = engine::Texture::Create(4, 4, std::vector<Pixel>(16, Pixel(96, 120, 70, 255)));
    textures.push_back(tex);
    auto* drawer = g->AddComponent<engine::SpriteRenderer>();
    // Four pixels at 4 per unit make a sprite of one unit, the same as the box, so the scale below
    // stretches both to 200 by 1.
    drawer->SetSprite(engine::Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    g->SetLocalScale({200, 1});
  }

  void Build(engine::Vec2 origin, bool lying) {
    root = engine::SceneObject::Create("Person");
    root->SetPosition(origin);
    // Turned before the pieces exist; they are placed in local coordinates and take on the turn.
    if (lying) root->SetRotation(-90);
    body = root->AddComponent<VeduvezBody>();
    auto parts = std::make_shared<VeduvezBody::PartList>();
    const int n = static_cast<int>(layout->Pieces.size());
    std::vector<engine::RigidBody*> bodies;
    for (int i = 0; i < n; ++i) {
      const auto& piece = layout->Pieces[i];
      engine::SceneObject* o = engine::SceneObject::Create(piece.Name, root);
      o->SetLocalPosition(layout->Center(i));
      auto* rb = o->AddComponent<engine::RigidBody>();
      // Automatic mass is off so that the layout's own masses hold; they add up to 5.2 for the
      // whole person.
      rb->SetUseAutoMass(false);
      rb->SetMass(piece.Mass);
      rb->SetAngularDrag(0.6f);
      rb->SetContinuous(true);
      auto* box = o->AddComponent<engine::BoxCollider>();
      // Pixels to units: the chest's 42 by 54 gives a box of 0.875 by 1.125.
      box->SetSize({piece.Rect.width / 48.0f, piece.Rect.height / 48.0f});
      auto* drawer = o->AddComponent<engine::SpriteRenderer>();
      // Leaves three free sorting slots between neighbouring pieces: the chest gets 20, the pelvis
      // 24, and the head is frontmost at 48.
      drawer->SetSortingOrder(4 * piece.Order);
      auto tex = engine::Texture::Create(piece.Rect.width, piece.Rect.height, layout->PaintPiece(i));
      textures.push_back(tex);
      drawer->SetSprite(engine::Sprite::Create(
          tex, {0, 0, static_cast<float>(piece.Rect.width), static_cast<float>(piece.Rect.height)}, {0.5f, 0.5f}, 48));
      auto* part = o->AddComponent<VeduvezPart>();
      part->Owner = body;
      part->RigidBody = rb;
      part->Collider = box;
      part->Renderer = drawer;
      part->CharacterPartIndex = i;
      parts->push_back(part);
      bodies.push_back(rb);
    }
    // A second pass, because the hinge needs the parent's rigid body, and the head's parent is
    // made after the head.
    for (int i = 0; i < n; ++i) {
      const auto& piece = layout->Pieces[i];
      if (piece.Parent < 0) continue;
      engine::SceneObject& o = *(*parts)[i]->OwnerPtr();
      auto* hinge = o.AddComponent<engine::HingeJoint>();
      engine::Vec2 p = layout->LocalPivot(i);
      hinge->SetAutoConfigureConnectedAnchor(false);
      hinge->SetConnectedBody(bodies[piece.Parent]);
      // Both anchors are the same pivot seen from the two piece centres, so the joint starts
      // closed. Automatic anchoring is off above to keep these values.
      hinge->SetAnchor(p - layout->Center(i));
      hinge->SetConnectedAnchor(p - layout->Center(piece.Parent));
      hinge->SetEnableCollision(false);
      // The hinge counts angles the opposite way from the layout, so the limits are negated and
      // must also change places: a forearm's -8 to 135 becomes -135 to 8.
      hinge->SetLimits(-piece.Max, -piece.Min);
      hinge->SetUseLimits(true);
      hinge->SetMaxMotorTorque(piece.Torque);
    }
    auto& physics = engine::PhysicsWorld::Current();
    // Switches off contact for all 78 pairs. The hinge setting above speaks only for jointed
    // pairs, while a hand, for one, also overlaps the thigh's space.
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        physics.IgnoreCollision(*(*parts)[i]->Collider.Get(), *(*parts)[j]->Collider.Get(), true);
    body->Configure(parts, 1);
    // The hook sees a configured body with all its parts, but vitals and world are still null at
    // this point.
    if (beforeVitals_) beforeVitals_(*root);
    vitals = root->AddComponent<VeduvezCharacterVitals>();
    body->SetVitals(vitals);
    world = engine::SceneObject::Create("World")->AddComponent<RigWorld>();
    world->bodies.emplace_back(body);
    // Comes last: the body already knows its vitals, and the world already lists the body. A null
    // tuning is passed on as it is.
    vitals->Initialize(body, world, tuning_, -1, layout);
  }

  // Unchecked: i must be 0 to 12.
  VeduvezPart* Part(int i) const { return (*body->Parts())[i].Get(); }
  engine::SceneObject& Piece(int i) const { return *Part(i)->OwnerPtr(); }
  engine::RigidBody* Rigid(int i) const { return Part(i)->RigidBody.Get(); }
  engine::Vec2 Position(int i) const { return Piece(i).Position().xy(); }
  engine::Engine& Engine() { return *engine_; }

  /// Runs frames of 1/60 s (each one or more physics steps).
  void Frames(int count) {
    for (int k = 0; k < count; ++k) engine_->RunFrame(1.0 / 60.0);
  }
  /// Runs the given seconds of game time in frames of 1/60 s.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  std::shared_ptr<const VeduvezCharacterLayout> layout;
  engine::SceneObject* root = nullptr;
  VeduvezBody* body = nullptr;
  VeduvezCharacterVitals* vitals = nullptr;
  /// The person's world: link a test referee to it with test_war::Install(*world, ...).
  RigWorld* world = nullptr;
  // Holds a reference to each texture the rig makes for as long as the rig lives.
  std::vector<std::shared_ptr<engine::Texture>> textures;

 private:
  std::shared_ptr<const VeduvezCharacterTuning> tuning_;
  std::function<void(engine::SceneObject& root)> beforeVitals_;
  // Declared last and so destroyed first: the engine shuts down while the textures and layout
  // still exist. The raw pointers above must not be used after that.
  std::unique_ptr<engine::Engine> engine_;
};

/// Effects that always accept and count what they were asked to show.
class CountingEffects : public VeduvezInjuryEffects {
 public:
  bool ShowInjurySpray(VeduvezPart*, bool wide, engine::Vec2, engine::Vec2, float energy, engine::Color) override {
    // Counted before the answer is given, so a refused spray still shows in the total.
    ++sprays;
    lastWide = wide;
    lastEnergy = energy;
    return accept;
  }
  bool ShowWoundLeak(VeduvezPart*, const VeduvezOpenWound&, float, engine::Color) override {
    ++leaks;
    return accept;
  }
  void ShowBoneSnap(engine::Vec2) override { ++snaps; }
  void ShowPartBurst(VeduvezSkinPainter*, engine::Vec2) override { ++bursts; }
  void ShowMeleeElement(engine::Vec2, bool fire) override { fire ? ++fires : ++frosts; }
  void ShowContactSoak(engine::Collider*, VeduvezPart*, engine::Vec2, engine::Vec2, engine::Color, float) override {
    ++soaks;
  }
  void ShowRecoveryPulse(engine::Vec2) override { ++pulses; }
  // Set to false to make sprays and leaks report refusal; the other effects return nothing.
  bool accept = true;
  int sprays = 0, leaks = 0, snaps = 0, bursts = 0, fires = 0, frosts = 0, soaks = 0, pulses = 0;
  bool lastWide = false;
  float lastEnergy = 0;
};

}  // namespace vitals_test
