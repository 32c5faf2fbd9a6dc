// The blade volley effects: the five painted sprites, the spear and its trail,
// the crescents of each cut, ordinary and final impacts, echoes beneath the
// fighter, repeatable sprays, the rings overwriting their oldest entries, time
// standing still, and Clear and Release.
#include <functional>
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezVessikVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezVessikVisuals;

// Each painting is checked twice: a hash of all its pixels against the golden file shows that
// something changed, and the table of single pixels below shows which sprite and which spot. The
// PNG is for looking at and no check reads it.
TEST(VessikArt, SpritesByTheirFormulas) {
  std::map<std::string, uint64_t> hashes;
  const char* names[] = {"glow", "ring", "flare", "shard", "spear"};
  std::vector<std::vector<Pixel>> px;
  for (int kind = 0; kind < 5; ++kind) {
    px.push_back(V::Paint(kind));
    // 4096 fits both shapes, 64 x 64 and 32 x 128, so this count cannot tell a wrong width; the
    // pixel table can, because it indexes by width.
    ASSERT_EQ(px.back().size(), 4096u);
    hashes[std::string("vessik_") + names[kind]] = testsupport::PixelHash(px.back());
    const int w = kind == 4 ? 32 : 64, h = kind == 4 ? 128 : 64;
    testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/vessik_" + names[kind] + ".png",
                                OnDark(px.back()), w, h, 4);
  }
  struct Case {
    int kind, x, y;
    Pixel expected;
  };
  // Colour is compared even where alpha is 0, so the two kinds of empty pixel are not
  // interchangeable: the spear's is all zero, the other sprites' stays white.
  const Pixel clearWhite(255, 255, 255, 0), clear(0, 0, 0, 0);
  for (const Case& c : {
           Case{0, 31, 31, Pixel(255, 255, 255, 254)}, Case{0, 50, 31, Pixel(255, 255, 255, 29)},
           // the wavy ring's crest at 0.75 and its faint inner ring at 0.55
           Case{1, 56, 31, Pixel(255, 255, 255, 231)}, Case{1, 49, 31, Pixel(255, 255, 255, 39)},
           Case{1, 31, 31, clearWhite}, Case{2, 31, 31, Pixel(255, 255, 255, 255)}, Case{2, 48, 48, clearWhite},
           // the slanted sliver: opaque on its axis, clear above its point and below its base
           Case{3, 31, 31, Pixel(255, 255, 255, 255)}, Case{3, 31, 8, Pixel(255, 255, 255, 255)},
           Case{3, 31, 60, clearWhite}, Case{3, 31, 5, clearWhite},
           // the spear: banded shaft, guard, the blade's ridge, inner band and soft edge
           Case{4, 15, 0, Pixel(122, 122, 122, 255)}, Case{4, 15, 2, Pixel(51, 51, 51, 255)}, Case{4, 13, 0, clear},
           Case{4, 8, 25, Pixel(230, 230, 230, 255)}, Case{4, 9, 25, Pixel(133, 133, 133, 255)}, Case{4, 7, 25, clear},
           Case{4, 15, 29, Pixel(143, 143, 143, 255)}, Case{4, 11, 29, Pixel(199, 199, 199, 255)},
           Case{4, 10, 29, Pixel(255, 255, 255, 153)}, Case{4, 9, 29, clear}, Case{4, 15, 127, Pixel(255, 255, 255, 191)}}) {
    const int w = c.kind == 4 ? 32 : 64;
    // Rows lie one after another, so the index is y * w + x: the spear's pixel (15, 127) is 127 *
    // 32 + 15 = 4079, inside the 4096.
    const Pixel& p = px[static_cast<size_t>(c.kind)][static_cast<size_t>(c.y * w + c.x)];
    EXPECT_TRUE(p.r == c.expected.r && p.g == c.expected.g && p.b == c.expected.b && p.a == c.expected.a)
        << names[c.kind] << " " << c.x << "," << c.y << ": " << int(p.r) << " " << int(p.a);
  }
  testsupport::ExpectGolden("attacks/vessik.txt", hashes);
}

// One standing fighter with its own effects object, driven directly by the tests without running
// an attack. The effects advance only when a test calls Tick, so the times in the tests are exact.
struct SpearWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"quorreth_velloq"});
    person = Stand(0, "quorreth_vessik");
    ASSERT_NE(person, nullptr);
    Frames(10);
    fx = std::make_unique<V>(*person);
  }
  // Releases the effects while the fighter still stands, before the fixture's members are
  // destroyed. The check is needed because GoogleTest runs TearDown even when the assertion in
  // SetUp has failed, and then fx was never made.
  void TearDown() override {
    if (fx) fx->Release();
  }
  static bool On(const attack_fx::Stroke& s) { return s.Visible(); }
  static Vec2 Node(const attack_fx::Stroke& s, int i) { return s.Core.Get()->GetPosition(i).xy(); }
};

TEST_F(SpearWorld, TheSpearRunsFromGripToTipAndItsTrailTakesOnlyMovingTips) {
  fx->ShowWeapon({0, 2}, {0, 3.4f}, 1);
  fx->Tick(0.02f);
  engine::SpriteRenderer* spear = fx->Spear();
  ASSERT_TRUE(spear->Enabled());
  EXPECT_NEAR(spear->Owner().Rotation(), 0, 1e-3f);  // straight up: angle 90 less 90
  EXPECT_NEAR(spear->Owner().LossyScale().y, 1, 1e-4f);
  EXPECT_EQ(fx->WeaponCount(), 1);
  // The trail has a single node so far, which makes no line, so it stays hidden although the spear
  // shows.
  EXPECT_FALSE(On(fx->WeaponTrail()));
  // A tip that moves less than 0.025 adds nothing; one that moves more adds a node.
  for (float dx : {0.01f, 0.02f, 0.2f, 0.4f}) {
    fx->ShowWeapon({0, 2}, {dx, 3.4f}, 1);
    fx->Tick(0.02f);
  }
  // The first node at x 0 plus the tips at 0.2 and 0.4. The tips at 0.01 and 0.02 are both within
  // 0.025 of that first node and are dropped.
  EXPECT_EQ(fx->WeaponCount(), 3);
  ASSERT_TRUE(On(fx->WeaponTrail()));
  // Node 0 is the newest tip, so the trail runs backwards in time from the spear.
  EXPECT_NEAR(Node(fx->WeaponTrail(), 0).x, 0.4f, 1e-5f);
  // Grip and tip closer than 0.01: the spear and its trail are hidden for the frame and the trail forgotten.
  fx->ShowWeapon({0, 2}, {0.005f, 2}, 1);
  fx->Tick(0.02f);
  EXPECT_FALSE(spear->Enabled() || fx->Shimmer()->Enabled() || On(fx->WeaponTrail()));
  EXPECT_EQ(fx->WeaponCount(), 0);
}

TEST_F(SpearWorld, EachCutShowsItsCrescentsAndTheThirdTwoCrossedOnesWithAThickerWake) {
  struct Case {
    int index;
    bool second;
    float width, wake, topShift;
  };
  for (const Case& c : {Case{0, false, 0.047f, 0.04f, 0.2f}, Case{1, false, 0.047f, 0.04f, -0.2f},
                        Case{2, true, 0.065f, 0.065f, 0.2f}}) {
    // Cut i owns blades 2i and 2i + 1 and wake i, so cut 2 uses blades 4 and 5. The strokes are
    // read after a Tick, which redraws the shown cuts.
    fx->ShowCut(c.index, {2, 3}, {1, 0});
    fx->Tick(0.02f);
    const auto& first = fx->CutBlade(2 * c.index);
    ASSERT_TRUE(On(first)) << c.index;
    EXPECT_EQ(first.Core.Get()->PositionCount(), 21);
    EXPECT_FLOAT_EQ(first.Core.Get()->WidthMultiplier(), c.width);
    // Of the 21 nodes, 10 is the middle one: the cut's x of 2 plus the bow of 0.28 along its
    // direction (1, 0).
    EXPECT_NEAR(Node(first, 10).x, 2.28f, 1e-4f);  // bowed 0.28 forward at its middle
    EXPECT_NEAR(Node(first, 20).y - Node(first, 0).y, 1.56f, 1e-4f);
    // The lean changes side from cut to cut: the top node is at x 2.2 for cuts 0 and 2 and at 1.8
    // for cut 1.
    EXPECT_NEAR(Node(first, 20).x, 2 + c.topShift, 1e-4f) << c.index;
    EXPECT_EQ(On(fx->CutBlade(2 * c.index + 1)), c.second) << c.index;
    EXPECT_FLOAT_EQ(fx->CutWake(c.index).Core.Get()->WidthMultiplier(), c.wake);
    fx->HideCut(c.index);
    // No Tick comes in between: hiding must take effect at once, not on the next frame.
    EXPECT_FALSE(On(first) || On(fx->CutWake(c.index)));
  }
}

TEST_F(SpearWorld, AFinalImpactCrossesTwoScarsWithTwentyFourShardsAndAnOrdinaryOneLeavesOneWithTen) {
  struct Case {
    bool final;
    int scars, shards;
  };
  for (const Case& c : {Case{false, 1, 10}, Case{true, 2, 24}}) {
    // Empties the pools and sets the cursors back to 0. Without it the ordinary impact's scar
    // would still count in the second case, giving 3 instead of 2, and slots 0 and 1 would not be
    // the final impact's pair.
    fx->Clear();
    fx->Impact({3, 3}, {1, 0}, c.final);
    EXPECT_EQ(fx->ActiveMarks(), c.scars);
    EXPECT_EQ(fx->ActiveParticles(), c.shards);
    EXPECT_EQ(fx->ActivePulses(), 1);
    if (c.final) {
      // The two scars cross: one leans forward, the other back.
      const Vec2 a = fx->MarkAt(0)->Axis, b = fx->MarkAt(1)->Axis;
      EXPECT_GT(a.x, 0);
      EXPECT_LT(b.x, 0);
    }
  }
}

// The spray is computed from the number of emissions so far, not from a shared random source, so
// two effects objects with the same history throw identical shards.
TEST_F(SpearWorld, TheSameEmissionCountRepeatsTheSameSpray) {
  V other(*person);
  fx->Impact({3, 3}, {1, 0}, true);
  other.Impact({3, 3}, {1, 0}, true);
  for (int k = 0; k < 24; ++k) {
    const Vec2 a = fx->ParticleAt(k)->Velocity, b = other.ParticleAt(k)->Velocity;
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
  }
  other.Impact({3, 3}, {1, 0}, true);  // the counter has moved on: another spray
  // Slot 24 holds the first shard of the second impact and slot 0 that of the first. The calls had
  // equal arguments, so only the advanced counter can make them differ.
  EXPECT_NE(other.ParticleAt(24)->Velocity.x, fx->ParticleAt(0)->Velocity.x);
  // The fixture releases only its own fx, so this second object has to be released by hand.
  other.Release();
}

TEST_F(SpearWorld, EchoesLieFiveOrdersBeneathTheFighterAndFade) {
  fx->ShowBodyMotion(true, 0.02f);
  fx->ShowBodyMotion(true, 0.02f);  // within 0.075 s: no second echo
  ASSERT_EQ(fx->ActiveGhosts(), 1);
  // Both start beyond any real order, so the first piece replaces them. If no echo piece were
  // enabled, highestEcho would keep its start value and the comparison below would fail.
  int lowest = 1 << 30, highestEcho = -(1 << 30);
  for (const auto& ref : *person->Parts()) lowest = std::min(lowest, ref.Get()->Renderer.Get()->SortingOrder());
  for (const auto& piece : fx->GhostAt(0)->Pieces)
    if (piece.Get()->Enabled()) highestEcho = std::max(highestEcho, piece.Get()->SortingOrder());
  // The echo's topmost piece is compared with the fighter's lowest, so the whole echo lies behind
  // the whole body, with no piece slipping between two body parts.
  EXPECT_EQ(highestEcho, lowest - 5);
  for (int f = 0; f < 15; ++f) fx->Tick(0.02f);
  EXPECT_EQ(fx->ActiveGhosts(), 0);
  // A faded ghost keeps its slot and its pieces for reuse; only the renderers are switched off,
  // which is why GhostAt(0) can still be read here.
  for (const auto& piece : fx->GhostAt(0)->Pieces) EXPECT_FALSE(piece.Get()->Enabled());
}

TEST_F(SpearWorld, FullRingsOverwriteTheirOldestEntries) {
  struct Case {
    const char* pool;
    int limit;
    std::function<void()> emit;
    std::function<int()> active, cursor;
    int emitted;
  };
  // Impacts of ten shards each; landings of nine scars; three swings per pair of releases.
  for (const Case& c :
       {Case{"motes", 128, [&] { fx->Impact({0, 3}, {1, 0}, false); }, [&] { return fx->ActiveParticles(); },
             [&] { return fx->ParticleCursor(); }, 10},
        Case{"scars", 40, [&] { fx->Land({0, 0}); }, [&] { return fx->ActiveMarks(); },
             [&] { return fx->MarkCursor(); }, 9},
        Case{"swings", 10, [&] { fx->ReleaseSlash(2, {0, 3}, {1, 3}, {1, 0}, 1); }, [&] { return fx->ActiveSwings(); },
             [&] { return fx->SwingCursor(); }, 2}}) {
    // The cursor check relies on starting from 0, which Clear provides.
    fx->Clear();
    int total = 0;
    // The loop goes on at total == limit so that each ring really wraps. Swings come in twos and
    // would otherwise stop at exactly 10 with nothing overwritten.
    while (total <= c.limit) {
      c.emit();
      total += c.emitted;
    }
    EXPECT_EQ(c.active(), c.limit) << c.pool;
    // Motes reach 130 of 128 and leave the cursor at 2, scars 45 of 40 leave it at 5, swings 12 of
    // 10 at 2. No Tick runs, so nothing expires and the pool stays full.
    EXPECT_EQ(c.cursor(), total % c.limit) << c.pool;
  }
}

TEST_F(SpearWorld, WithTimeStillNothingAgesButTheControlledEffectsAreRedrawn) {
  fx->Tick(0.02f);
  EXPECT_FALSE(fx->Prepared());  // nothing before the first show
  fx->ShowWeapon({0, 2}, {0, 3.4f}, 0.72f);
  fx->ShowAerial({0, 2.5f}, 1, 1);
  fx->ShowCut(0, {1, 3}, {1, 0});
  fx->ReleaseSlash(0, {0, 3}, {1, 3}, {1, 0}, 1);
  fx->Tick(0.05f);
  const int particles = fx->ActiveParticles();
  const float age = fx->ParticleAt(0)->Age;
  const float clock = fx->Clock();
  // The effects were shown once, before these frames. A Tick of 0 must redraw them from the stored
  // state without moving the clock or aging a particle.
  for (int f = 0; f < 20; ++f) fx->Tick(0);
  EXPECT_EQ(fx->ActiveParticles(), particles);
  EXPECT_FLOAT_EQ(fx->ParticleAt(0)->Age, age);
  EXPECT_FLOAT_EQ(fx->Clock(), clock);
  EXPECT_EQ(fx->ActiveSwings(), 1);
  EXPECT_TRUE(fx->Spear()->Enabled() && fx->AerialHalo()->Enabled() && On(fx->Orbit(0)) && On(fx->Orbit(1)) &&
              On(fx->CutBlade(0)));
}

TEST_F(SpearWorld, HideControlLetsEmissionsFinishAndClearAndReleaseEndEverything) {
  fx->ShowWeapon({0, 2}, {0, 3.4f}, 1);
  fx->ShowAerial({0, 2.5f}, 1, 1);
  fx->ShowCut(1, {1, 3}, {1, 0});
  fx->Takeoff({0, 0});
  fx->ShowBodyMotion(true, 0.02f);
  fx->Tick(0.02f);
  fx->HideControl();
  // Blade 2 is the first blade of cut 1, the one shown above.
  EXPECT_FALSE(fx->Spear()->Enabled() || fx->AerialHalo()->Enabled() || On(fx->Orbit(0)) || On(fx->CutBlade(2)));
  EXPECT_GT(fx->ActiveParticles(), 0);
  EXPECT_EQ(fx->ActiveMarks(), 7);  // the take-off's fan of scars goes on
  fx->Clear();
  EXPECT_EQ(fx->ActiveParticles() + fx->ActivePulses() + fx->ActiveGhosts() + fx->ActiveMarks() + fx->ActiveSwings(), 0);
  EXPECT_EQ(fx->ParticleCursor() + fx->MarkCursor() + fx->SwingCursor(), 0);
  // Clear only empties and hides, so the built objects stay ready; Release gives them up, may be
  // called twice, and the next effect builds them again.
  EXPECT_TRUE(fx->Prepared());
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  fx->BeginDive({0, 3}, {1, -1});
  EXPECT_TRUE(fx->Prepared());
  // All 18 come from the dive's start alone: nothing emitted before the release survives into the
  // rebuilt pool.
  EXPECT_EQ(fx->ActiveParticles(), 18);
}

}  // namespace
}  // namespace attack_test
