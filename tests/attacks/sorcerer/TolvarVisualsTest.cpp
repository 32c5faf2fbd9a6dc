// The summoner's effects: the mesh canvas's shapes, the burst recipes and their
// rings, the frame update (sorting, fading trails, frozen time), clearing and
// release, the afterimages of a real fighter, the beasts' placement, and
// headless pictures of every figure, checked by exact pixels and golden hashes.
#include "attacks/sorcerer/VeduvezTolvarVisuals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "attacks/AttackFixture.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

using engine::Color;
using engine::Vec2;
using Visuals = VeduvezTolvarVisuals;
using Canvas = VeduvezTolvarVisuals::Canvas;

namespace {

struct TolvarVisuals : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  void Frame() { engine.RunFrame(1.0 / 60.0); }
};

/// A canvas alone on a free object, drawn with the default material.
struct CanvasTest : TolvarVisuals {
  engine::SceneObject* root = engine::SceneObject::Create("Canvas root");
  Canvas canvas{root, engine::Material::Default(), 0, 5, "Test canvas"};
  size_t Vertices() const { return canvas.Vertices().size(); }
};

}  // namespace

// ---------------------------------------------------------------- the canvas

TEST_F(CanvasTest, ShapesAppendIndependentTrianglesOfTheirSize) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    size_t vertices;
  };
  const Color k = Visuals::Blue;
  const std::vector<Case> cases = {
      {"triangle", [&](Canvas& c) { c.Triangle({0, 0}, {1, 0}, {0, 1}, k); }, 3},
      {"quad", [&](Canvas& c) { c.Quad({0, 0}, {1, 0}, {1, 1}, {0, 1}, k); }, 6},
      {"ellipse", [&](Canvas& c) { c.Ellipse({0, 0}, {1, 0.5f}, k, 20, true); }, 96},
      {"halo", [&](Canvas& c) { c.Halo({0, 0}, {1, 1}, k); }, 192},
      {"line", [&](Canvas& c) { c.Line({0, 0}, {1, 0}, 0.1f, k); }, 6},
      {"line shorter than 0.001", [&](Canvas& c) { c.Line({0, 0}, {0.0009f, 0}, 0.1f, k); }, 0},
      {"ribbon", [&](Canvas& c) { c.Ribbon({0, 0}, {1, 1}, {2, 0}, 0.1f, k); }, 120},
      {"arc", [&](Canvas& c) { c.Arc({0, 0}, {1, 1}, 0, 0, 180, 0.1f, k, 0.1f); }, 288},
      {"feather", [&](Canvas& c) { c.Feather({0, 0}, {1, 0}, 0.2f, k, k); }, 18},
      // Zero length: the four triangles fold to a point, the shaft is dropped, nothing fails.
      {"feather of zero length", [&](Canvas& c) { c.Feather({1, 1}, {1, 1}, 0.2f, k, k); }, 12},
      {"bolt", [&](Canvas& c) { c.Bolt({0, 0}, {2, 0}, 0.05f, 1, 3); }, 162},
      {"bolt of zero length", [&](Canvas& c) { c.Bolt({1, 1}, {1, 1}, 0.05f, 1, 3); }, 0},
      {"non-finite corner", [&](Canvas& c) { c.Triangle({NAN, 0}, {1, 0}, {0, 1}, k); }, 0},
      {"transparent at 8 bits", [&](Canvas& c) { c.Triangle({0, 0}, {1, 0}, {0, 1}, Visuals::Tint(k, 0.0019f)); }, 0},
      {"faint but shown", [&](Canvas& c) { c.Triangle({0, 0}, {1, 0}, {0, 1}, Visuals::Tint(k, 0.0021f)); }, 3},
  };
  for (const Case& c : cases) {
    canvas.Begin();
    c.draw(canvas);
    EXPECT_EQ(Vertices(), c.vertices) << c.name;
    ASSERT_EQ(canvas.Indices().size(), Vertices()) << c.name;
    for (size_t i = 0; i < canvas.Indices().size(); ++i) EXPECT_EQ(canvas.Indices()[i], i) << c.name;
  }
}

TEST_F(CanvasTest, SoftEllipseFadesToItsRimAndTurns) {
  canvas.Ellipse({1, 2}, {2, 1}, Visuals::Violet, 90, true);
  const auto& v = canvas.Vertices();
  const auto& c = canvas.Colors();
  // Triangle 0: centre, then the first rim point (rx, 0) turned by 90 degrees, then the next.
  EXPECT_FLOAT_EQ(v[0].x, 1);
  EXPECT_FLOAT_EQ(v[0].y, 2);
  EXPECT_NEAR(v[1].x, 1, 1e-5f);
  EXPECT_NEAR(v[1].y, 4, 1e-5f);
  EXPECT_EQ(c[0], Visuals::Violet);
  EXPECT_FLOAT_EQ(c[1].a, 0);
  EXPECT_FLOAT_EQ(c[2].a, 0);
  canvas.Begin();
  canvas.Ellipse({0, 0}, {1, 1}, Visuals::Violet, 0, false);
  EXPECT_EQ(canvas.Colors()[2], Visuals::Violet);
}

TEST_F(CanvasTest, RibbonIsThinAtItsEndsAndBoltsRepeatTheirSeed) {
  canvas.Ribbon({0, 0}, {1, 0}, {2, 0}, 1, Visuals::Ice);
  auto width = [&](int line) {  // a line's quad spans its width at its first corner pair
    const auto& v = canvas.Vertices();
    return std::fabs(v[static_cast<size_t>(6 * line + 1)].y - v[static_cast<size_t>(6 * line)].y);
  };
  EXPECT_LT(width(0), 0.25f);
  EXPECT_GT(width(9), 0.99f);
  EXPECT_LT(width(19), 0.25f);
  EXPECT_FLOAT_EQ(canvas.Colors().back().a, 1);  // the end is fully opaque
  EXPECT_NEAR(canvas.Colors().front().a, 0.43f, 1e-5f);
  canvas.Begin();
  canvas.Bolt({0, 0}, {2, 1}, 0.05f, 1, 17);
  const auto first = canvas.Vertices();
  canvas.Begin();
  canvas.Bolt({0, 0}, {2, 1}, 0.05f, 1, 17);
  EXPECT_EQ(canvas.Vertices(), first);
  canvas.Begin();
  canvas.Bolt({0, 0}, {2, 1}, 0.05f, 1, 18);
  EXPECT_NE(canvas.Vertices(), first);
}

TEST_F(CanvasTest, AnEmptyEndHidesAndDrawingAgainShows) {
  engine::MeshRenderer* r = canvas.Renderer();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Enabled());  // made hidden
  EXPECT_EQ(r->SortingOrder(), 5);
  canvas.Begin();
  canvas.Line({0, 0}, {1, 0}, 0.1f, Visuals::Ice);
  canvas.End();
  EXPECT_TRUE(r->Enabled());
  EXPECT_EQ(canvas.GetMesh()->Vertices().size(), 6u);
  EXPECT_EQ(canvas.GetMesh()->UVs()[3], Vec2(0.5f, 0.5f));
  canvas.Begin();
  canvas.End();
  EXPECT_FALSE(r->Enabled());
  EXPECT_TRUE(canvas.GetMesh()->Vertices().empty());
  canvas.Begin();
  canvas.Triangle({0, 0}, {1, 0}, {0, 1}, Visuals::Ice);
  canvas.End();
  EXPECT_TRUE(r->Enabled());
  canvas.Release();
  canvas.Release();  // twice is harmless
  EXPECT_FALSE(canvas.GetMesh());
}

// The mesh takes every vertex's colour in 8 bits, through runs of one colour and the changes between them
// (a soft fan's centre and rim, lines of two tints, a triangle of three).
TEST_F(CanvasTest, TheMeshTakesEachVertexColourInEightBits) {
  canvas.Begin();
  canvas.Ellipse({0, 0}, {1, 0.5f}, Visuals::Violet, 10, true);
  canvas.Line({0, 0}, {1, 0}, 0.1f, Visuals::Ice);
  canvas.Line({1, 0}, {2, 1}, 0.1f, Visuals::Tint(Visuals::Ice, 0.3f));
  canvas.Triangle({0, 0}, {1, 0}, {0, 1}, Visuals::Blue, Visuals::Violet, Visuals::Tint(Visuals::Blue, 0.51f));
  canvas.End();
  const std::vector<engine::Color32>& drawn = canvas.GetMesh()->Colors();
  ASSERT_EQ(drawn.size(), canvas.Colors().size());
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], engine::ToColor32(canvas.Colors()[i])) << i;
}

// ---------------------------------------------------------------- events, pools, frame

TEST_F(TolvarVisuals, BurstsEmitTheirPulseAndMotes) {
  struct Case {
    const char* name;
    std::function<void(Visuals&)> event;
    int pulses, motes, kind;
  };
  const std::vector<Case> cases = {
      {"take-off", [](Visuals& v) { v.Takeoff({0, 0}, 1); }, 1, 22, 2},
      {"landing", [](Visuals& v) { v.Land({0, 0}, -1); }, 1, 18, 3},
      {"winged beast released", [](Visuals& v) { v.ReleaseBird({0, 2}, {1, 0}); }, 1, 16, 4},
      {"hound released", [](Visuals& v) { v.ReleaseHound({0, 0}, 1); }, 1, 18, 5},
      {"thunder", [](Visuals& v) { v.Impact({3, 1}, {1, 0}, true); }, 1, 42 + 9, 0},
      {"bite", [](Visuals& v) { v.Impact({3, 1}, {1, 0}, false); }, 1, 24 + 9, 1},
      {"dissolve", [](Visuals& v) { v.Dissolve({3, 1}, {1, 0}, false); }, 0, 18, -1},
  };
  for (const Case& c : cases) {
    Visuals v(nullptr);
    c.event(v);
    EXPECT_TRUE(v.Built()) << c.name;
    EXPECT_TRUE(v.Animating()) << c.name;
    EXPECT_EQ(v.ActivePulses(), c.pulses) << c.name;
    EXPECT_EQ(v.ActiveMotes(), c.motes) << c.name;
    if (c.pulses) {
      EXPECT_EQ(v.PulseAt(0)->Kind, c.kind) << c.name;
    }
    // Every mote drew its own number; the pulse's seed took one too.
    EXPECT_EQ(v.Sequence(), c.motes + c.pulses) << c.name;
  }
  // The recipes' colours and softness: every 4th take-off shard violet, landing dust soft, the
  // winged beast's dissolve blue every 4th and the hound's all ink.
  Visuals v(nullptr);
  v.Takeoff({0, 0}, 1);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(v.MoteAt(i)->Color == Visuals::Violet, i % 4 == 0) << i;
  v.Clear();
  v.Land({0, 0}, 1);
  for (int i = 22; i < 40; ++i) {
    EXPECT_TRUE(v.MoteAt(i)->Soft);
    EXPECT_EQ(v.MoteAt(i)->Velocity.x > 0, (i - 22) % 2 == 1) << i;  // odd motes to the right
  }
  v.Dissolve({0, 0}, {1, 0}, true);
  for (int i = 40; i < 58; ++i) EXPECT_EQ(v.MoteAt(i)->Color, Visuals::Ink);
}

TEST_F(TolvarVisuals, RingsOverwriteTheOldestSlots) {
  Visuals v(nullptr);
  for (int i = 0; i < 3; ++i) v.Impact({0, 0}, {1, 0}, true);  // 3 x 51 motes into 144
  EXPECT_EQ(v.ActiveMotes(), Visuals::MoteLimit);
  EXPECT_EQ(v.MoteCursor(), 3 * 51 - Visuals::MoteLimit);
  for (int i = 0; i < 10; ++i) v.Takeoff({0, 0}, 1);  // 3 + 10 pulses into 8
  EXPECT_EQ(v.ActivePulses(), Visuals::PulseLimit);
  EXPECT_EQ(v.PulseCursor(), 5);
  v.Tick(0.016f);
  EXPECT_TRUE(v.Front()->Renderer()->Enabled());
}

TEST_F(TolvarVisuals, SortingFollowsTheOwnerAndFrozenTimeFreezes) {
  Visuals v(nullptr);  // no sorting group: the owner order is 10
  v.Cast({0, 0}, {0.5f, 1.5f}, {-0.9f, 3}, 1, 2, 0.5f);
  v.Tick(0.016f);
  EXPECT_EQ(v.Back()->Renderer()->SortingOrder(), 8);
  EXPECT_EQ(v.BirdMesh()->Renderer()->SortingOrder(), 9);
  EXPECT_TRUE(v.BirdMesh()->Renderer()->Enabled());  // forming at the roost
  EXPECT_EQ(v.HoundMesh()->Renderer()->SortingOrder(), Visuals::HoundOrder);
  EXPECT_EQ(v.Front()->Renderer()->SortingOrder(), Visuals::FrontOrder);
  const float clock = v.Clock();
  const int motes = v.ActiveMotes();
  v.Tick(-1);
  v.Tick(0);
  EXPECT_FLOAT_EQ(v.Clock(), clock);
  EXPECT_EQ(v.ActiveMotes(), motes);
  v.HideCast();
  v.Tick(0.016f);
  EXPECT_EQ(v.BirdMesh()->Renderer()->SortingOrder(), Visuals::BirdOrder);
  EXPECT_FALSE(v.BirdMesh()->Renderer()->Enabled());
  // The pool fades at 2.5 per second once the cast is over, then the object rests.
  EXPECT_NEAR(v.GroundFade(), 1 - 2.5f * 0.016f, 1e-5f);
  for (int i = 0; i < 120; ++i) v.Tick(0.02f);
  EXPECT_FLOAT_EQ(v.GroundFade(), 0);
  EXPECT_FALSE(v.Animating());
  EXPECT_FALSE(v.Back()->Renderer()->Enabled());
}

TEST_F(TolvarVisuals, CastStagesSetThePoolStrengthAndDustFalls) {
  struct Case {
    int stage;
    float progress, fade;
  };
  for (Case c : {Case{0, 0, 0.2f}, Case{0, 0.5f, 0.6f}, Case{0, 3, 1}, Case{1, 0, 1}, Case{2, 0.1f, 1}}) {
    Visuals v(nullptr);
    v.Cast({0, 0}, {0, 1}, {0, 2}, 1, c.stage, c.progress);
    EXPECT_FLOAT_EQ(v.GroundFade(), c.fade) << c.stage << " " << c.progress;
  }
  Visuals v(nullptr);
  v.Cast({0, 0}, {0, 1}, {0, 2}, 1, 0, 0.2f);
  v.Tick(0.04f);
  EXPECT_EQ(v.ActiveMotes(), 0);
  v.Tick(0.04f);  // 0.08 s: one dust mote, and at most one per frame
  EXPECT_EQ(v.ActiveMotes(), 1);
  // Born on the floor line and moved by one frame of its rise.
  EXPECT_GE(v.MoteAt(0)->Point.y, 0.06f + 1.5f * 0.04f * 0.9f);
  EXPECT_LE(v.MoteAt(0)->Point.y, 0.06f + 4.0f * 0.04f);
  EXPECT_LE(std::fabs(v.MoteAt(0)->Point.x), 1.5f);
  v.Tick(0.2f);
  EXPECT_EQ(v.ActiveMotes(), 2);
}

TEST_F(TolvarVisuals, TrailsSampleFadeOverAFifthOfASecondAndOnlyTheWingedBeastCrackles) {
  Visuals v(nullptr);
  v.ReleaseBird({0, 3}, {1, 0});
  v.ReleaseHound({0, 0}, 1);
  for (int i = 0; i < 40; ++i) {
    v.Summon(false, {0.2f * i, 3}, {1, 0}, i / 40.0f);
    v.Summon(true, {0.2f * i, 0}, {1, 0}, i / 40.0f);
    v.Tick(0.02f);
  }
  EXPECT_EQ(v.BirdTrail().Count, Visuals::TrailLength);
  EXPECT_EQ(v.BirdTrail().Points[0], Vec2(7.8f, 3));
  // The same history drawn for each beast alone: the winged beast adds two bolts of 27 lines.
  v.Clear();
  v.Summon(false, {0, 3}, {1, 0}, 0.5f);
  v.Tick(0.02f);
  const size_t bird = v.Front()->Vertices().size();
  v.Clear();
  v.Summon(true, {0, 3}, {1, 0}, 0.5f);
  v.Tick(0.02f);
  const size_t hound = v.Front()->Vertices().size();
  EXPECT_EQ(bird - hound, 2u * 27 * 6);
  v.HideSummon(true);
  EXPECT_FALSE(v.HoundMesh()->Renderer()->Enabled());
  for (int i = 0; i < 9; ++i) v.Tick(0.02f);
  EXPECT_NEAR(v.HoundTrail().Fade, 0.1f, 1e-4f);
  EXPECT_EQ(v.HoundTrail().Count, 1);
  v.Tick(0.02f);
  v.Tick(0.02f);
  EXPECT_FLOAT_EQ(v.HoundTrail().Fade, 0);
  EXPECT_EQ(v.HoundTrail().Count, 0);
}

TEST_F(TolvarVisuals, LandingPoolIsFortyPercentOfTakeoffAndLastFramesFade) {
  Visuals pools(nullptr);
  pools.Takeoff({0, 0}, 1);  // builds the canvases
  auto poolAlpha = [&](int kind) {
    Visuals::Pulse p;
    p.Kind = kind;
    p.Size = 2.4f;
    p.Life = 0.5f;
    p.Age = 0.1f;
    p.Active = true;
    pools.Back()->Begin();
    pools.DrawPulse(p);
    return pools.Back()->Colors().front().a;  // the pool halo's centre
  };
  EXPECT_NEAR(poolAlpha(3), 0.4f * poolAlpha(2), 1e-6f);
  // Late in its life a pulse is at nearly full size and nearly gone; a triangle that would show nothing at
  // 8 bits is not drawn at all.
  Visuals v(nullptr);
  v.Impact({0, 0}, {1, 0}, false);
  v.Tick(0.4f);
  ASSERT_TRUE(v.PulseAt(0)->Active);
  float reach = 0, alpha = 0;
  for (size_t i = 0; i < 96; ++i) {  // the outer halo ellipse
    reach = std::max(reach, v.Front()->Vertices()[i].x);
    alpha = std::max(alpha, v.Front()->Colors()[i].a);
  }
  const float base = 1 - 0.4f / 0.48f;
  EXPECT_NEAR(reach, 1.6f * (0.12f + 1.13f * (1 - base * base * base)), 1e-4f);
  EXPECT_LT(alpha, 0.01f);
  const size_t drawn = v.Front()->Vertices().size();
  v.Tick(0.075f);  // 0.475 s: the halo's alpha is below half a step of 8 bits
  ASSERT_TRUE(v.PulseAt(0)->Active);
  EXPECT_LT(v.Front()->Vertices().size(), drawn);
  const auto& colours = v.Front()->Colors();
  for (size_t t = 0; t + 2 < colours.size(); t += 3)
    EXPECT_GT(std::max({colours[t].a, colours[t + 1].a, colours[t + 2].a}) * 255, 0.5f) << "an invisible triangle";
  v.Tick(0.01f);
  EXPECT_FALSE(v.PulseAt(0)->Active);
}

TEST_F(TolvarVisuals, ClearHidesAndReleaseRebuildsOnTheNextShow) {
  Visuals v(nullptr);
  v.Cast({0, 0}, {0, 1}, {0, 2}, 1, 2, 0.5f);
  v.Impact({0, 0}, {1, 0}, true);
  v.Summon(true, {1, 0}, {1, 0}, 0.5f);
  v.Tick(0.02f);
  v.Clear();
  EXPECT_FALSE(v.Casting());
  EXPECT_FALSE(v.Animating());
  EXPECT_EQ(v.ActiveMotes() + v.ActivePulses(), 0);
  for (Canvas* c : {v.Back(), v.Front(), v.BirdMesh(), v.HoundMesh()}) EXPECT_FALSE(c->Renderer()->Enabled());
  for (int round = 0; round < 2; ++round) {
    v.Release();
    v.Release();
    Frame();
    EXPECT_FALSE(v.Built());
    EXPECT_FALSE(v.Back());
    v.Tick(0.02f);  // nothing to tick
    v.Takeoff({0, 0}, 1);
    ASSERT_TRUE(v.Built());
    v.Tick(0.02f);
    EXPECT_TRUE(v.Back()->Renderer()->Enabled());
    EXPECT_TRUE(v.Back()->Object()->IsChildOf(v.Root()));
  }
}

// ---------------------------------------------------------------- the beasts' placement

TEST_F(TolvarVisuals, BeastsKeepTheirNoseOnThePointAndMirrorRatherThanTurnOver) {
  Visuals v(nullptr);
  v.Takeoff({0, 0}, 1);  // builds the canvases
  struct Case {
    Vec2 direction;
    bool mirrored;
  };
  for (Case c : {Case{{1, 0}, false}, Case{{0.6f, -0.8f}, false}, Case{{-1, 0}, true}, Case{{-0.6f, -0.8f}, true}}) {
    for (float nose : {1.07f, 1.42f}) {
      Visuals::PoseBeast(*v.HoundMesh(), {3, 2}, c.direction, 1.15f, nose);
      engine::SceneObject* obj = v.HoundMesh()->Object();
      const Vec2 tip = obj->TransformPoint({nose, 0});
      EXPECT_NEAR(tip.x, 3, 1e-4f);
      EXPECT_NEAR(tip.y, 2, 1e-4f);
      EXPECT_EQ(obj->LocalScale().x < 0, c.mirrored);
      // Up in the figure stays up in the world.
      EXPECT_GT(obj->TransformPoint({0, 1}).y, obj->TransformPoint({0, 0}).y);
    }
  }
}

TEST_F(TolvarVisuals, TheFormingWingedBeastGrowsInAndTheHoundFadesIn) {
  Visuals v(nullptr);
  v.Takeoff({0, 0}, 1);
  auto maxAlpha = [](const Canvas& c) {
    float a = 0;
    for (const Color& k : c.Colors()) a = std::max(a, k.a);
    return a;
  };
  struct Case {
    float reveal, scale, alpha;
  };
  for (Case c : {Case{0, 0.38f, 0}, Case{1 / 3.0f, 0.38f + 0.97f * (7 / 27.0f), 1}, Case{1, 1.35f, 1}}) {
    v.DrawBird({0, 2}, {1, 0}, 0, c.reveal, false);
    EXPECT_NEAR(v.BirdMesh()->Object()->LocalScale().y, c.scale, 1e-5f) << c.reveal;
    EXPECT_NEAR(maxAlpha(*v.BirdMesh()), c.alpha, 1e-5f) << c.reveal;
  }
  v.DrawHound({0, 0}, {1, 0}, 0);
  EXPECT_FLOAT_EQ(maxAlpha(*v.HoundMesh()), 0);
  v.DrawHound({0, 0}, {1, 0}, 0.13f);
  EXPECT_FLOAT_EQ(maxAlpha(*v.HoundMesh()), 1);
  // The near wing crackles at full opacity only, the far wing (at most 0.68) never.
  auto wing = [&](float side, float opacity) {
    v.BirdMesh()->Begin();
    v.BirdWing(side, 1, 0, opacity);
    return v.BirdMesh()->Vertices().size();
  };
  EXPECT_EQ(wing(1, 1) - wing(1, 0.8f), 27u * 6);
  EXPECT_EQ(wing(-1, 0.68f), wing(1, 0.8f));
}

// ---------------------------------------------------------------- afterimages of a real fighter

struct TolvarEchoes : attack_test::AttackWorld {};

TEST_F(TolvarEchoes, EchoesCopyTheBodyBehindItAndFade) {
  VeduvezBody* fighter = Stand(0);
  Frames(2);
  auto* group = fighter->Owner().GetComponent<engine::SortingGroup>();
  ASSERT_TRUE(group);
  Visuals v(fighter);
  EXPECT_EQ(v.OwnerOrder(), group->SortingOrder());
  Piece(*fighter, 3)->Renderer->SetEnabled(false);
  v.Afterimage();
  const Visuals::Echo* e = v.EchoAt(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Group->SortingOrder(), group->SortingOrder() - 1);
  ASSERT_EQ(e->Pieces.size(), fighter->Parts()->size());
  for (size_t i = 0; i < e->Pieces.size(); ++i) {
    const engine::SpriteRenderer* echo = e->Pieces[i].Get();
    const engine::SpriteRenderer* source = Piece(*fighter, static_cast<int>(i))->Renderer.Get();
    EXPECT_EQ(echo->Enabled(), i != 3) << i;
    if (i == 3) continue;
    EXPECT_EQ(echo->GetSprite(), source->GetSprite());
    // The body's own layering, shifted as one inside the echo's group.
    EXPECT_EQ(echo->SortingOrder() - e->Pieces[0]->SortingOrder(),
              source->SortingOrder() - Piece(*fighter, 0)->Renderer->SortingOrder());
    EXPECT_NEAR((echo->Owner().Position().xy() - source->Owner().Position().xy()).Length(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(echo->GetColor().a, 0.2f);
  }
  v.Tick(0.135f);
  EXPECT_NEAR(e->Pieces[0]->GetColor().a, 0.2f * 0.25f, 1e-5f);
  v.Tick(0.14f);
  EXPECT_FALSE(e->Active);
  EXPECT_FALSE(e->Pieces[0]->Enabled());
  // Four slots, reused; their groups were made with the first: a group added mid-attack would send every
  // renderer in the scene looking for its groups again.
  const uint64_t groups = engine::SortingGroup::Added();
  for (int i = 0; i < 5; ++i) v.Afterimage();
  EXPECT_EQ(engine::SortingGroup::Added(), groups);
  EXPECT_EQ(v.EchoCursor(), 2);
  EXPECT_EQ(v.ActiveEchoes(), 4);
  v.Release();
}

// ---------------------------------------------------------------- pictures

namespace {

constexpr int kSide = 200;
constexpr float kHalf = 3;  // the view is 6 units tall

engine::Color32 Background() { return {20, 24, 40, 255}; }

/// Draws one scene of the effects into a small headless picture.
class Picture {
 public:
  Picture() {
    std::string err;
    window_ = engine::Window::Create(true, kSide, kSide, "tolvar", err);
    EXPECT_TRUE(window_) << err;
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* obj = engine::SceneObject::Create("Main Camera");
    obj->SetPosition(engine::Vec3{0, 0, -10});
    camera_ = obj->AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(kHalf);
    camera_->SetBackgroundColor({20 / 255.0f, 24 / 255.0f, 40 / 255.0f, 1});
  }
  ~Picture() {
    engine_.reset();
    window_.reset();
  }
  engine::PixelImage Shot(const std::string& name) {
    engine_->RunFrame(1.0 / 60.0);
    engine::PixelImage img;
    EXPECT_TRUE(window_->Capture(img));
    const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "attacks" / "tolvar";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(engine::WritePngFile((dir / (name + ".png")).string(), img));
    return img;
  }
  /// The pixel under a world point.
  engine::Color32 At(const engine::PixelImage& img, Vec2 world) const {
    const engine::Vec3 p = camera_->WorldToScreenPoint(engine::Vec3{world, 0});
    return testsupport::PixelAt(img, static_cast<int>(p.x), static_cast<int>(p.y));
  }

 private:
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Camera* camera_ = nullptr;
};

std::vector<engine::Color32> Pixels(const engine::PixelImage& img) {
  std::vector<engine::Color32> out(static_cast<size_t>(img.width) * img.height);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {img.rgba[4 * i], img.rgba[4 * i + 1], img.rgba[4 * i + 2], img.rgba[4 * i + 3]};
  return out;
}

engine::Color32 Over(Color c, engine::Color32 under = Background()) { return engine::BlendOver(engine::ToColor32(c), under); }

}  // namespace

TEST(TolvarPictures, BeastsSealAndBursts) {
  Picture picture;
  std::map<std::string, uint64_t> hashes;
  Visuals v(nullptr);
  auto take = [&](const std::string& name) {
    const engine::PixelImage img = picture.Shot(name);
    hashes[name] = testsupport::PixelHash(Pixels(img));
    return img;
  };
  // The winged beast in its dive, heading down and to the right.
  v.Takeoff({0, -10}, 1);  // builds the canvases, off the picture
  v.Clear();
  v.SetClock(0.3f);
  v.DrawBird({1.8f, -1.2f}, Vec2(0.8f, -0.6f), 0.5f, 1, true);
  {
    const engine::PixelImage img = take("winged-beast-diving");
    // The eye's bright stroke over the dark head; the beak tip at the beast's point.
    const engine::Color32 eye = picture.At(img, v.BirdMesh()->Object()->TransformPoint({0.6f, 0.105f}));
    EXPECT_GT(eye.b, 200);
    EXPECT_EQ(picture.At(img, {-2.8f, -2.8f}), Background());
  }
  v.BirdMesh()->Hide();
  // The hound at the top of its leap, heading left (mirrored): its nose on the point.
  v.DrawHound({-1.6f, 0}, {-1, 0}, 0.5f);
  {
    const engine::PixelImage img = take("hound-leaping-left");
    const Vec2 nose = v.HoundMesh()->Object()->TransformPoint({1.38f, 0.29f});
    EXPECT_LT(nose.x, -1.6f + 0.1f);
    // The nose, ink over the slate muzzle; the body, ink over its violet rim.
    EXPECT_EQ(picture.At(img, nose), Over(Visuals::Ink, Over(Color(0.12f, 0.15f, 0.25f, 1))));
    EXPECT_EQ(picture.At(img, v.HoundMesh()->Object()->TransformPoint({-0.2f, -0.1f})),
              Over(Visuals::Ink, Over(Visuals::Violet)));
  }
  v.HoundMesh()->Hide();
  // The seal: the shadow pool, tendrils, the hand seal and the winged beast forming behind.
  v.Clear();
  v.SetClock(0.4f);
  v.Cast({0.5f, -2.6f}, {2.1f, -0.6f}, {0.9f, 1.0f}, 1, 2, 0.8f);
  v.Tick(1e-4f);
  {
    const engine::PixelImage img = take("seal-forming");
    // The dark pool's edge, hard ink at full strength, just inside its rim and clear of the arcs.
    EXPECT_EQ(picture.At(img, {1.8f, -2.6f}), picture.At(img, {-0.8f, -2.6f}));
  }
  // A thunder strike and a bite a moment after they landed.
  v.Clear();
  v.Impact({-1, 0.8f}, Vec2(0.8f, -0.6f), true);
  v.Impact({1.2f, -1.2f}, {1, 0}, false);
  v.Tick(0.08f);
  take("thunder-and-bite");
  // Take-off and the hound's release on the ground.
  v.Clear();
  v.Takeoff({-1.2f, -1.8f}, 1);
  v.ReleaseHound({1.2f, -1.8f}, 1);
  v.Tick(0.12f);
  take("takeoff-and-release");
  testsupport::ExpectGolden("attacks/tolvar_visuals.txt", hashes);
}
