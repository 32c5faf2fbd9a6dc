/*
 * Puts a complete thirteen-piece person under blows, cuts, bleeding, fire, frost, food and
 * restoration, and compares the records with numbers worked out by hand. The tests build a
 * PersonRig, act on its vitals directly and read the state back; where time matters they run
 * frames or seconds on the rig, or call Tick or TickLinks with a chosen step. Kept answers, such
 * as the linked list and the standing legs, are asked before and after a change so that a stale
 * one shows. Some tests write Blood or Durability through const_cast, which goes around EditState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "body/VeduvezBattleRules.h"
#include "body/VitalsRig.h"
#include "support/FakeWar.h"

using engine::Vec2;
using vitals_test::CountingEffects;
using vitals_test::PersonRig;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
using namespace vitals_test::pieces;

// A blow at the piece's position as it is now, pushing along +x. The point is read when the spec
// is built, so a spec built before the rig moves keeps the old place.
VeduvezInjurySpec At(PersonRig& rig, int index, VeduvezInjuryKind kind, float amount) {
  return VeduvezInjurySpec(kind, amount, rig.Position(index), {1, 0}, 1);
}
}  // namespace

TEST(CharacterVitals, InitialRecords) {
  PersonRig rig;
  auto& v = *rig.vitals;
  EXPECT_EQ(v.PartCount(), 13);
  EXPECT_EQ(v.RootIndex(), kChest);
  EXPECT_FLOAT_EQ(v.Core(), 900);
  EXPECT_FLOAT_EQ(v.Oxygen(), 100);
  EXPECT_FLOAT_EQ(v.BloodShare(), 1);
  for (int i = 0; i < 13; ++i) {
    EXPECT_TRUE(v.IsLinkedToBody(i)) << i;
    // The chest is the root: it alone has no link, and its parent is -1, yet it still counts as
    // linked to the body.
    EXPECT_EQ(v.Link(i) != nullptr, i != kChest) << i;
    EXPECT_NE(v.Skin(i), nullptr);
  }
  EXPECT_EQ(v.LinkParent(kNearForearm), kNearUpperArm);
  EXPECT_EQ(v.LinkParent(kChest), -1);
  // Compared in order: the parent comes first, then the far thigh, then the near one.
  EXPECT_EQ(v.Neighbors(kPelvis), (std::vector<int>{kChest, kFarThigh, kNearThigh}));
}

// The one-pass link flags against the per-part walk, and the parts each case cuts off.
TEST(CharacterVitals, LinkedToBodyMatchesTheWalkOfEveryPart) {
  struct Case {
    const char* name;
    std::vector<int> severed, vanished;
    std::vector<int> cutOff;
  };
  // Cutting a piece takes everything below it along: the severed pelvis cuts off both legs, seven
  // pieces in all. A vanished piece counts as cut off itself, as well as the pieces that hung on
  // it.
  const Case cases[] = {
      {"intact", {}, {}, {}},
      {"near arm severed", {kNearUpperArm}, {}, {kNearUpperArm, kNearForearm}},
      {"pelvis severed", {kPelvis}, {}, {kPelvis, kFarThigh, kFarShin, kFarFoot, kNearThigh, kNearShin, kNearFoot}},
      {"shin and forearm severed", {kFarShin, kNearForearm}, {}, {kFarShin, kFarFoot, kNearForearm}},
      {"thigh vanished", {}, {kNearThigh}, {kNearThigh, kNearShin, kNearFoot}},
  };
  for (const Case& c : cases) {
    PersonRig rig;
    auto& v = *rig.vitals;
    for (int i : c.severed) v.Sever(i);
    for (int i : c.vanished) v.Vanish(i);
    std::vector<uint8_t> linked;
    v.LinkedToBody(linked);
    ASSERT_EQ(linked.size(), 13u) << c.name;
    for (int i = 0; i < 13; ++i) {
      // Two checks on the same flag: the one-pass list must agree with the single-part question,
      // and then with the table, so a mistake shared by both ways of asking still shows.
      EXPECT_EQ(linked[static_cast<size_t>(i)] == 1, v.IsLinkedToBody(i)) << c.name << " part " << i;
      const bool cut = std::find(c.cutOff.begin(), c.cutOff.end(), i) != c.cutOff.end();
      EXPECT_EQ(linked[static_cast<size_t>(i)], cut ? 0 : 1) << c.name << " part " << i;
    }
  }
}

namespace {
// The walk toward the root from the public records, worked out afresh at every call.
bool WalkedLinked(const VeduvezCharacterVitals& v, int index) {
  // A piece is linked while each hop finds an unbroken link and a parent that is in range and not
  // vanished: the near forearm goes through the near upper arm to the chest. The starting piece's
  // own vanishing is not asked here. The step bound ends a walk whose parents would form a loop.
  for (int steps = 0; index != v.RootIndex(); ++steps) {
    if (steps > v.PartCount()) return false;
    const VeduvezLimbLink* link = v.Link(index);
    if (!link || link->Broken()) return false;
    index = link->Parent;
    if (index < 0 || index >= v.PartCount() || v.IsVanished(index)) return false;
  }
  return true;
}

// The gains asked all at once are each part's own answer, bit for bit, and a gain compared with a
// ceiling answers as the gain itself would (the middle ceiling needs the combatant's answer).
void ExpectGainsMatchEachPart(const VeduvezCharacterVitals& v, const std::string& when) {
  // Starts with the wrong size and a stray value, so PostureGains must both resize the list and
  // overwrite what was in it.
  std::vector<float> gains{7.0f};
  v.PostureGains(gains);
  ASSERT_EQ(gains.size(), static_cast<size_t>(v.PartCount())) << when;
  for (int i = 0; i < v.PartCount(); ++i) {
    const float gain = v.PostureGain(i);
    // Compared as bits, because a float comparison would let 0 and -0 pass as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(gains[static_cast<size_t>(i)]), std::bit_cast<uint32_t>(gain))
        << when << ", part " << i;
    for (float ceiling : {0.0f, 0.08f, 0.5f, 0.8f, 1.0f})
      EXPECT_EQ(v.PostureGainAtMost(i, ceiling), gain <= ceiling) << when << ", part " << i << ", ceiling " << ceiling;
  }
  // Parts left unasked read 0 and every other part keeps its own answer, whichever part would have
  // been the first to need the combatant.
  const uint32_t unusedSets[] = {1u << kNearForearm | 1u << kNearUpperArm, 1u << kChest | 1u << kPelvis, 0x5555u, ~0u};
  // Bit i leaves part i out: 0x5555 drops the even parts and ~0u drops all of them. The first two
  // masks each drop a pair of parts that are joined to each other.
  for (const uint32_t unused : unusedSets) {
    std::vector<float> some{7.0f, 7.0f};
    v.PostureGains(some, unused);
    ASSERT_EQ(some.size(), static_cast<size_t>(v.PartCount())) << when << ", unused " << unused;
    for (int i = 0; i < v.PartCount(); ++i) {
      const float gain = ((unused >> i) & 1u) != 0 ? 0.0f : v.PostureGain(i);
      EXPECT_EQ(std::bit_cast<uint32_t>(some[static_cast<size_t>(i)]), std::bit_cast<uint32_t>(gain))
          << when << ", unused " << unused << ", part " << i;
    }
  }
  // Asked of a list, the gains are above a ceiling exactly when each part's is, at ceilings on either
  // side of each gain too, and for all the parts together.
  std::vector<int> all;
  for (int i = 0; i < v.PartCount(); ++i) {
    all.push_back(i);
    const float gain = v.PostureGain(i);
    // A gain is not above itself, but it is above the next float below. The last two ceilings
    // therefore pin the comparison to its exact boundary, also for a gain of 0, where the lower
    // one is negative.
    for (float ceiling : {0.0f, 0.08f, 0.5f, gain, std::nextafter(gain, -1.0f)}) {
      const int one[] = {i};
      EXPECT_EQ(v.PostureGainsAbove(one, ceiling), !v.PostureGainAtMost(i, ceiling))
          << when << ", part " << i << ", ceiling " << ceiling;
    }
  }
  for (float ceiling : {0.0f, 0.08f, 0.3f}) {
    // The list's answer is true only if every part is above the ceiling; a single part at or below
    // it turns the whole answer false.
    bool above = true;
    for (int i : all) above = above && !v.PostureGainAtMost(i, ceiling);
    EXPECT_EQ(v.PostureGainsAbove(all, ceiling), above) << when << ", all parts, ceiling " << ceiling;
  }
}

// Compares the gains first, then the linked list both as a copy and in place, then each part
// against the fresh walk. WalkedLinked keeps nothing between calls, so it exposes an answer that
// was kept too long.
void ExpectAnswersMatchTheWalk(const VeduvezCharacterVitals& v, const std::string& when) {
  ExpectGainsMatchEachPart(v, when);
  std::vector<uint8_t> linked;
  v.LinkedToBody(linked);
  ASSERT_EQ(linked.size(), static_cast<size_t>(v.PartCount())) << when;
  // The list read in place is the copy's.
  EXPECT_EQ(v.LinkedToBody(), linked) << when;
  for (int i = 0; i < v.PartCount(); ++i) {
    const bool walked = WalkedLinked(v, i);
    EXPECT_EQ(v.IsLinkedToBody(i), walked) << when << ", part " << i;
    EXPECT_EQ(linked[static_cast<size_t>(i)] == 1, walked) << when << ", part " << i;
    const VeduvezPartHealth& p = v.State(i);
    // A gain above 0 needs a living person and a part that is present, not necrotic and linked.
    // Vanished is asked separately because the walk looks only at the parents.
    const bool gains = !v.IsDead() && !p.Vanished && !p.Necrotic && walked;
    EXPECT_EQ(v.PostureGain(i) > 0, gains) << when << ", part " << i;
  }
}
}  // namespace

// The linked answers are kept between changes: each change below comes right after they were asked,
// within the frame or across frames, and the next answers must be those of a fresh walk.
TEST(CharacterVitals, LinkedAnswersFollowEveryChangeOfTheLinks) {
  PersonRig rig;
  auto& v = *rig.vitals;
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool cutsOff;  // the change leaves some piece not linked
  };
  // The rows run in order on one rig, each starting from what the last one left: the restoration
  // clears the first cuts, and the retiring at the end needs the pieces cut off before it.
  // Destroying the hinge leaves the arm linked until the frame ends and frees it, hence false in
  // one row and true in the next.
  const Change changes[] = {
      {"forearm severed mid-frame", [&] { v.Sever(kNearForearm); }, true},
      {"shin's joints broken on the link itself", [&] { v.Link(kFarShin)->BreakJoints(); }, true},
      {"thigh vanished", [&] { v.Vanish(kNearThigh); }, true},
      {"frames later", [&] { rig.Frames(2); }, true},
      {"everything put back", [&] { ASSERT_TRUE(v.ReceiveRestorative(kChest)); }, false},
      {"upper arm's hinge destroyed, within its frame", [&] { engine::Destroy(v.Link(kFarUpperArm)->Bone.Get()); },
       false},
      {"the hinge freed at the frame's end", [&] { rig.Frames(1); }, true},
      {"the foot's link destroyed and freed", [&] {
         engine::Destroy(v.Link(kNearFoot));
         rig.Frames(1);
       }, true},
      {"the cut-off remains retired", [&] {
         std::vector<VeduvezPart*> remains;
         v.RetireBattleRemains(remains);
         EXPECT_FALSE(remains.empty());
       }, true},
  };
  // Answers kept over the list and the vanishing hold while LinkState stays: it must move when either does.
  auto vanished = [&] {
    std::vector<bool> out;
    for (int i = 0; i < v.PartCount(); ++i) out.push_back(v.IsVanished(i));
    return out;
  };
  ExpectAnswersMatchTheWalk(v, "intact");
  for (const Change& c : changes) {
    ExpectAnswersMatchTheWalk(v, std::string("before ") + c.name);  // the answers are kept now
    const uint64_t state = v.LinkState();
    // A copy, not a reference: LinkedToBody() hands out the list in place, and the change below
    // could alter it under the comparison.
    const std::vector<uint8_t> linkedBefore = v.LinkedToBody();
    const std::vector<bool> vanishedBefore = vanished();
    c.apply();
    ExpectAnswersMatchTheWalk(v, c.name);
    // Checked in one direction only: LinkState has to move when the list or the vanishing does,
    // but it may also move when neither has changed.
    if (v.LinkedToBody() != linkedBefore || vanished() != vanishedBefore) {
      EXPECT_NE(v.LinkState(), state) << c.name;
    }
    bool cut = false;
    for (int i = 0; i < v.PartCount(); ++i) cut = cut || !v.IsLinkedToBody(i);
    // Guards the table itself: a change that failed to cut, or to put back, would otherwise pass
    // because the answers and the walk agree on the wrong state.
    EXPECT_EQ(cut, c.cutsOff) << c.name;
  }
}

// kind, amount, piece -> absorbed, durability, core, wounds (count, severe, rate, clot), necrotic, death cause.
struct InjuryCase {
  const char* name;
  VeduvezInjuryKind kind;
  float amount;
  int piece;
  float absorbed, durability, core;
  int wounds;
  bool severe;
  float rate, clot;
  bool necrotic;
  VeduvezDeathCause cause;
};

TEST(CharacterVitals, InjuryTable) {
  using K = VeduvezInjuryKind;
  using D = VeduvezDeathCause;
  // Absorbed is the amount times a factor for the kind times one for the piece: a blunt 100 on the
  // head is 100 * 0.7 * 0.6 = 42, a cut of 10 on a limb 10 * 0.5 * 0.34 = 1.7. Blasts absorbing
  // 11.22, 14.96 and 18.7 leave no wound, an ordinary one and a severe one. Durability stops at 0
  // while Absorbed keeps its full value, 95.2 on a shin of 60. In these rows the core falls only
  // for head blows: by 4.5 for the puncture, by the whole 42 or 168 for the blunt ones.
  const InjuryCase cases[] = {
      {"puncture thigh", K::Puncture, 30, kFarThigh, 10.2f, 59.8f, 900, 1, false, 0.65f, 30, false, D::None},
      {"puncture head", K::Puncture, 30, kHead, 18, 42, 895.5f, 1, true, 1.3f, 0, false, D::None},
      {"blunt head", K::Blunt, 100, kHead, 42, 18, 858, 0, false, 0, 0, false, D::None},
      {"cut limb", K::Cut, 10, kNearForearm, 1.7f, 58.3f, 900, 1, false, 0.455f, 8, false, D::None},
      {"stab chest", K::Stab, 40, kChest, 17.6f, 57.4f, 900, 1, true, 1.3f, 0, false, D::None},
      {"blast small", K::Blast, 30, kFarThigh, 11.22f, 58.78f, 900, 0, false, 0, 0, false, D::None},
      {"blast ordinary", K::Blast, 40, kFarThigh, 14.96f, 55.04f, 900, 1, false, 0.65f, 30, false, D::None},
      {"blast severe", K::Blast, 50, kFarThigh, 18.7f, 51.3f, 900, 1, true, 1.3f, 0, false, D::None},
      {"burn limb", K::Burn, 10, kNearShin, 2.72f, 57.28f, 900, 0, false, 0, 0, false, D::None},
      {"frost limb", K::Frost, 10, kNearShin, 2.21f, 57.79f, 900, 0, false, 0, 0, false, D::None},
      {"limb exhausted", K::Blunt, 400, kNearShin, 95.2f, 0, 900, 0, false, 0, 0, true, D::None},
      {"head destroyed", K::Blunt, 400, kHead, 168, 0, 732, 0, false, 0, 0, false, D::HeadDestroyed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRig rig;
    auto& v = *rig.vitals;
    VeduvezInjuryOutcome out = v.Injure(c.piece, At(rig, c.piece, c.kind, c.amount));
    EXPECT_TRUE(out.Changed);
    EXPECT_FALSE(out.Severed);
    EXPECT_FALSE(out.Vanished);
    EXPECT_NEAR(out.Absorbed, c.absorbed, 1e-3f);
    const auto& s = v.State(c.piece);
    EXPECT_NEAR(s.Durability, c.durability, 1e-3f);
    EXPECT_NEAR(v.Core(), c.core, 1e-3f);
    // Trauma grows by 22 for each point absorbed: 10.2 on the thigh makes 224.4.
    EXPECT_NEAR(s.Trauma, c.absorbed * 22, 0.05f);
    // The blow opens wounds but takes no blood by itself; blood leaves as frames run, and none has
    // run yet.
    EXPECT_FLOAT_EQ(s.Blood, s.MaxBlood());
    ASSERT_EQ(static_cast<int>(s.Wounds().size()), c.wounds);
    if (c.wounds) {
      EXPECT_EQ(s.Wounds()[0].Severe, c.severe);
      EXPECT_NEAR(s.Wounds()[0].Rate, c.rate, 1e-5f);
      EXPECT_NEAR(s.Wounds()[0].Clot, c.clot, 1e-5f);
    }
    EXPECT_EQ(s.Necrotic, c.necrotic);
    EXPECT_EQ(v.Cause(), c.cause);
    EXPECT_EQ(out.Died, c.cause != D::None);
    EXPECT_EQ(v.Injuries(), 1);
  }
}

TEST(CharacterVitals, RefusedInjuriesChangeNothing) {
  PersonRig rig;
  auto& v = *rig.vitals;
  int events = 0;
  v.PartInjured.Subscribe([&](int, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&) { ++events; });
  v.Vanish(kNearFoot);

  VeduvezBattleFaction friends{7, 1, 0};
  test_war::Install(*rig.world, {.Fighting = {},
                               .Friendly = [&](const VeduvezBattleFaction& f, const VeduvezBody* b) {
                                 // Both the side and the body must match, so the same faction with
                                 // another Team, tried at the end, is no longer a friend.
                                 return f == friends && b == rig.body;
                               },
                               .IgnoreContact = {}});
  struct Refusal {
    const char* name;
    int piece;
    VeduvezInjurySpec spec;
  };
  VeduvezInjurySpec friendly = At(rig, kChest, VeduvezInjuryKind::Puncture, 20);
  friendly.Faction = friends;
  const Refusal cases[] = {
      {"friendly faction", kChest, friendly},
      {"negative index", -1, At(rig, kChest, VeduvezInjuryKind::Puncture, 20)},
      {"index past the pieces", 13, At(rig, kChest, VeduvezInjuryKind::Puncture, 20)},
      {"vanished piece", kNearFoot, At(rig, kChest, VeduvezInjuryKind::Puncture, 20)},
      {"amount not a number", kChest, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, kNaN, {0, 2}, {1, 0}, 1)},
      {"infinite amount", kChest,
       VeduvezInjurySpec(VeduvezInjuryKind::Puncture, std::numeric_limits<float>::infinity(), {0, 2}, {1, 0}, 1)},
      {"point not a number", kChest, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 20, {kNaN, 2}, {1, 0}, 1)},
      {"direction not a number", kChest, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 20, {0, 2}, {1, kNaN}, 1)},
      {"zero amount", kChest, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 0, {0, 2}, {1, 0}, 1)},
      {"negative amount", kChest, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, -5, {0, 2}, {1, 0}, 1)},
  };
  // All rows share one rig, because a refused blow must leave nothing behind. The totals after the
  // loop therefore cover all ten rows at once: no event, no counted injury, no lost durability, no
  // wound and no waiting stroke.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezInjuryOutcome out = v.Injure(c.piece, c.spec);
    EXPECT_EQ(out, VeduvezInjuryOutcome{});
  }
  EXPECT_EQ(events, 0);
  EXPECT_EQ(v.Injuries(), 0);
  EXPECT_FLOAT_EQ(v.State(kChest).Durability, 75);
  EXPECT_TRUE(v.State(kChest).Wounds().empty());
  EXPECT_EQ(v.Skin(kChest)->PendingStrokes(), 0);
  // The same faction on a person it does not match is not friendly.
  friendly.Faction.Team = 1;
  // The same blow now lands, which shows that the first row was refused for its faction and not
  // for its amount or its place.
  EXPECT_TRUE(v.Injure(kChest, friendly).Changed);
}

TEST(CharacterVitals, BattleRulesBelongToThePersonsOwnWorld) {
  PersonRig rig;
  auto everyoneFriendly = [] {
    return test_war::Answers{
        .Fighting = {},
        .Friendly = [](const VeduvezBattleFaction&, const VeduvezBody*) { return true; },
        .IgnoreContact = {}};
  };
  // The other world gets its war first: the blow must land although that war calls everyone
  // friendly, and is refused once the same answers sit in the rig's own world.
  test_war::Install(*engine::SceneObject::Create("Other world")->AddComponent<vitals_test::RigWorld>(),
                    everyoneFriendly());
  VeduvezInjurySpec blow = At(rig, kChest, VeduvezInjuryKind::Puncture, 20);
  blow.Faction = {5, 1, 0};
  EXPECT_TRUE(rig.vitals->Injure(kChest, blow).Changed) << "another world's war spares nobody here";
  test_war::Install(*rig.world, everyoneFriendly());
  EXPECT_FALSE(rig.vitals->Injure(kChest, blow).Changed);
}

namespace {

/// The counting effects as a component of the world's object, where the game's world finds them.
class WorldEffects : public engine::Component, public CountingEffects {
 public:
  const char* TypeName() const override { return "WorldEffects"; }
};

}  // namespace

// The vitals keep the world's answer between asks: an effects service added, destroyed or replaced
// between two asks must still be the one they use.
TEST(CharacterVitals, TheWorldsEffectsAreTheOnesItHasNow) {
  PersonRig rig;
  // The first ask finds nothing, so null is the earlier answer when the service is added; holding
  // on to it would miss the new one.
  EXPECT_EQ(rig.vitals->Effects(), nullptr);
  engine::SceneObject& holder = rig.world->Owner();
  auto* first = holder.AddComponent<WorldEffects>();
  EXPECT_EQ(rig.vitals->Effects(), first) << "added after an ask";
  EXPECT_EQ(rig.vitals->Effects(), first);
  engine::Destroy(first);
  // The object is freed at the frame's end, but a destroyed service must not be handed out for the
  // rest of this frame either.
  EXPECT_EQ(rig.vitals->Effects(), nullptr) << "destroyed, before the end of the frame";
  rig.Frames(1);
  EXPECT_EQ(rig.vitals->Effects(), nullptr) << "destroyed";
  auto* second = holder.AddComponent<WorldEffects>();
  EXPECT_EQ(rig.vitals->Effects(), second) << "a new one";
  rig.vitals->Injure(kChest, At(rig, kChest, VeduvezInjuryKind::Puncture, 40));
  rig.Frames(2);
  EXPECT_GT(second->sprays, 0) << "the wound sprays through the service the world has";
}

TEST(CharacterVitals, SpecialAttackWhileFightingIsBoostedAndDrainsCore) {
  PersonRig rig;
  test_war::Install(*rig.world, {.Fighting = [](const VeduvezBattleFaction&) { return true; }, .Friendly = {},
                               .IgnoreContact = {}});
  VeduvezInjurySpec spec = At(rig, kNearForearm, VeduvezInjuryKind::Cut, 10);
  spec.SpecialAttack = true;
  spec.Faction = {3, 1, 1};
  VeduvezInjuryOutcome out = rig.vitals->Injure(kNearForearm, spec);
  // In a running war the special cut of 10 counts as 80: 80 * 0.34 * 0.5 = 13.6. The same 13.6
  // leaves the core, which the ordinary limb cut in the injury table does not touch. In peace the
  // 10 stays 10 and gives 1.7.
  EXPECT_NEAR(out.Absorbed, 80 * 0.34f * 0.5f, 1e-4f);
  EXPECT_NEAR(rig.vitals->Core(), 900 - 13.6f, 1e-3f);
  // Without a running war the same blow is ordinary.
  test_war::Peace(*rig.world);
  EXPECT_NEAR(rig.vitals->Injure(kNearForearm, spec).Absorbed, 1.7f, 1e-4f);
}

TEST(CharacterVitals, DeadPeopleStillTakeInjuries) {
  PersonRig rig;
  auto& v = *rig.vitals;
  int deaths = 0;
  v.Died.Subscribe([&](VeduvezDeathCause) { ++deaths; });
  v.Injure(kHead, At(rig, kHead, VeduvezInjuryKind::Blunt, 500));
  ASSERT_TRUE(v.IsDead());
  VeduvezInjuryOutcome out = v.Injure(kFarThigh, At(rig, kFarThigh, VeduvezInjuryKind::Puncture, 30));
  EXPECT_TRUE(out.Changed);
  // Died in the outcome says that the person is dead after the blow, not that this blow killed:
  // the Died event fires once, for the head.
  EXPECT_TRUE(out.Died);
  EXPECT_NEAR(v.State(kFarThigh).Durability, 59.8f, 1e-3f);
  EXPECT_EQ(v.State(kFarThigh).Wounds().size(), 1u);
  EXPECT_GT(v.Skin(kFarThigh)->PendingStrokes(), 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(v.Cause(), VeduvezDeathCause::HeadDestroyed);
}

TEST(CharacterVitals, WoundsMergeAndRespectTheCap) {
  PersonRig rig;
  auto& v = *rig.vitals;
  Vec2 c = rig.Position(kChest);
  auto puncture = [&](Vec2 p, float amount) {
    v.Injure(kChest, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, amount, p, {1, 0}, 1));
  };
  // The offsets are chosen around the merging distance: 0.05 sideways joins the first wound, 0.08
  // up opens a second, and 0.2 up and 0.2 down make four. Each new wound must keep its distance
  // from all the others, or it would merge and the count would fall short.
  puncture(c, 10);
  puncture(c + Vec2{0.05f, 0}, 10);
  EXPECT_EQ(v.State(kChest).Wounds().size(), 1u) << "0.05 apart merge";
  puncture(c + Vec2{0, 0.08f}, 10);
  EXPECT_EQ(v.State(kChest).Wounds().size(), 2u) << "0.08 apart stay apart";
  puncture(c + Vec2{0, 0.2f}, 10);
  puncture(c + Vec2{0, -0.2f}, 10);
  ASSERT_EQ(v.State(kChest).Wounds().size(), 4u);
  // A fifth wound replaces the weakest one: make the first one stronger by a cut nearby.
  v.AddWound(kChest, c + Vec2{0, 0.2f}, true, false, 1.3f, 0, {});
  puncture(c + Vec2{0, 0.35f}, 10);
  ASSERT_EQ(v.State(kChest).Wounds().size(), 4u);
  int severe = 0;
  for (const auto& w : v.State(kChest).Wounds()) severe += w.Severe;
  // Still one severe wound: the one strengthened at 0.2 up kept its place, and the fifth took over
  // a weaker one.
  EXPECT_EQ(severe, 1);

  // Four severe wounds: another one is dropped.
  PersonRig full;
  auto& fv = *full.vitals;
  Vec2 t = full.Position(kFarThigh);
  // Steps of 0.15 from -0.2 to 0.25 keep the four from merging. The fifth lies about 0.2 from the
  // nearest, so it would need a place of its own, and being ordinary it finds no weaker wound to
  // replace.
  for (int k = 0; k < 4; ++k) fv.AddWound(kFarThigh, t + Vec2{0, 0.15f * k - 0.2f}, true, false, 1.3f, 0, {});
  fv.AddWound(kFarThigh, t + Vec2{0.2f, 0.3f}, false, false, 0.65f, 30, {});
  ASSERT_EQ(fv.State(kFarThigh).Wounds().size(), 4u);
  for (const auto& w : fv.State(kFarThigh).Wounds()) EXPECT_TRUE(w.Severe);
}

TEST(CharacterVitals, SeveringTakesTheChildAlong) {
  PersonRig rig;
  auto& v = *rig.vitals;
  std::vector<int> severed;
  v.PartSevered.Subscribe([&](int i) { severed.push_back(i); });
  // The root has no link to cut and -1 is no piece, so neither call may raise an event. Severing
  // the same arm twice further down raises only one.
  v.Sever(kChest);
  v.Sever(-1);
  EXPECT_TRUE(severed.empty());
  v.Sever(kNearUpperArm);
  v.Sever(kNearUpperArm);
  EXPECT_EQ(severed, std::vector<int>{kNearUpperArm});
  // Only the upper arm's link is cut. The forearm keeps its own link, so it stays in the arm's
  // group while both lose the body.
  EXPECT_EQ(v.SeveredLinks(), 1);
  EXPECT_TRUE(v.SameGroup(kNearUpperArm, kNearForearm));
  EXPECT_FALSE(v.SameGroup(kNearForearm, kChest));
  EXPECT_FALSE(v.IsLinkedToBody(kNearForearm));
  EXPECT_TRUE(v.Link(kNearUpperArm)->Severed);
  // Stumps on both sides of the joint.
  ASSERT_EQ(v.State(kNearUpperArm).Wounds().size(), 1u);
  EXPECT_TRUE(v.State(kNearUpperArm).Wounds()[0].Stump);
  // The stump on the torn-off side bleeds at 2.4, faster than the 1.3 of the severe wounds in the
  // injury table.
  EXPECT_FLOAT_EQ(v.State(kNearUpperArm).Wounds()[0].Rate, 2.4f);
  ASSERT_EQ(v.State(kChest).Wounds().size(), 1u);
  EXPECT_TRUE(v.State(kChest).Wounds()[0].Stump);
  EXPECT_FALSE(v.IsDead());
  // Blood of the torn-off arm no longer counts.
  EXPECT_FLOAT_EQ(v.BloodShare(), 1);
}

TEST(CharacterVitals, VanishingPelvisSeversBothThighs) {
  PersonRig rig;
  auto& v = *rig.vitals;
  std::vector<std::string> events;
  v.PartSevered.Subscribe([&](int i) { events.push_back("severed " + std::to_string(i)); });
  v.PartVanished.Subscribe([&](int i) { events.push_back("vanished " + std::to_string(i)); });
  v.Vanish(kPelvis);
  v.Vanish(kPelvis);
  // The order is part of the rule: the thighs are cut loose before the pelvis is reported
  // vanished, so a listener to the last event finds them already severed. The second Vanish adds
  // nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"severed 7", "severed 10", "vanished 2"}));
  EXPECT_TRUE(v.IsVanished(kPelvis));
  EXPECT_EQ(v.VanishedParts(), 1);
  // Just the two thighs: the pelvis's own link is not counted as severed, although the chest is
  // left with a stump where it hung.
  EXPECT_EQ(v.SeveredLinks(), 2);
  EXPECT_TRUE(v.State(kPelvis).Wounds().empty());
  EXPECT_FALSE(rig.Rigid(kPelvis)->Simulated());
  EXPECT_TRUE(rig.Part(kPelvis)->Renderer->ForcedHidden());
  EXPECT_FALSE(rig.Part(kPelvis)->Collider->Enabled());
  ASSERT_EQ(v.State(kChest).Wounds().size(), 1u);
  EXPECT_TRUE(v.State(kChest).Wounds()[0].Stump);
}

TEST(CharacterVitals, TraumaCapBurstsThePiece) {
  PersonRig rig;
  auto& v = *rig.vitals;
  // 16000 / 22 of scaled damage on a shin (scale 0.34, blunt 0.7).
  float amount = (16000.0f / 22.0f) / (0.34f * 0.7f) + 0.01f;
  // 16000 trauma at 22 a point needs 727.3 scaled damage, so the raw blow is 727.3 / 0.238, about
  // 3055.8; the extra 0.01 keeps rounding from leaving it just short. The blow also far exceeds
  // the shin's 60 durability, but the bursting takes the place of the necrosis an exhausted limb
  // would get.
  VeduvezInjuryOutcome out = v.Injure(kFarShin, At(rig, kFarShin, VeduvezInjuryKind::Blunt, amount));
  EXPECT_TRUE(out.Vanished);
  EXPECT_TRUE(v.IsVanished(kFarShin));
  EXPECT_FALSE(v.State(kFarShin).Necrotic);
  EXPECT_TRUE(v.Link(kFarShin + 1)->Severed) << "the foot was torn off first";
}

TEST(CharacterVitals, DeathCauses) {
  {
    PersonRig rig;
    rig.vitals->Sever(kHead);
    EXPECT_TRUE(rig.vitals->IsDead());
    EXPECT_EQ(rig.vitals->Cause(), VeduvezDeathCause::HeadDetached);
  }
  {
    PersonRig rig;
    // Oxygen falls by about 6 a second, so 16 seconds leave about 4 of the 100. Once it is gone
    // the core drains, and the remaining time is enough to empty all 900. Drowning therefore ends
    // with the cause CoreDepleted.
    rig.vitals->SetSubmerged(true);
    rig.Seconds(16.0);
    EXPECT_NEAR(rig.vitals->Oxygen(), 4, 0.5f);
    EXPECT_FALSE(rig.vitals->IsDead());
    rig.Seconds(17.5);
    EXPECT_TRUE(rig.vitals->IsDead());
    EXPECT_EQ(rig.vitals->Cause(), VeduvezDeathCause::CoreDepleted);
  }
  {
    PersonRig rig;
    auto& v = *rig.vitals;
    // Open wounds everywhere until the joined blood falls below 18 %.
    for (int i = 0; i < 13; ++i)
      for (int k = 0; k < 4; ++k)
        v.AddWound(i, rig.Position(i) + Vec2{0, 0.1f * k - 0.15f}, true, false, 1.3f, 0, {});
    bool fainted = false;
    // Runs until death but with a bound on the frames, so a person who does not die fails the test
    // instead of hanging it. The faint is latched, so it counts whichever frame it showed in.
    for (int s = 0; s < 120 * 60 && !v.IsDead(); ++s) {
      rig.Frames(1);
      fainted = fainted || v.IsUnconscious();
    }
    EXPECT_TRUE(fainted);
    EXPECT_TRUE(v.IsDead());
    EXPECT_EQ(v.Cause(), VeduvezDeathCause::Exsanguination);
    EXPECT_LT(v.BloodShare(), 0.18f);
  }
}

TEST(CharacterVitals, BleedingAndClottingOverTime) {
  PersonRig rig;
  auto& v = *rig.vitals;
  v.AddWound(kFarThigh, rig.Position(kFarThigh), true, false, 1.3f, 0, {});
  v.AddWound(kNearThigh, rig.Position(kNearThigh), false, false, 0.65f, 30, {});
  rig.Seconds(10);
  // Lying on the ground the pieces barely move; the severe wound bleeds about 1.3 per second.
  EXPECT_NEAR(v.State(kFarThigh).Blood, 85 - 13, 1.0f);
  // More than the severe wound's 1.3 alone, because the ordinary wound has not clotted yet and
  // still adds to the total.
  EXPECT_GT(v.BleedTotal(), 1.3f);
  // 31 seconds in all, past the 30 of the clot: the near thigh has lost about 0.65 * 30 = 19.5 of
  // its 85, and its wound's rate has dropped to 0.
  rig.Seconds(21);
  const auto& w = v.State(kNearThigh).Wounds()[0];
  EXPECT_FLOAT_EQ(w.Clot, 0);
  EXPECT_FLOAT_EQ(w.Rate, 0);
  float clotted = v.State(kNearThigh).Blood;
  EXPECT_NEAR(clotted, 85 - 0.65f * 30, 1.5f);
  rig.Seconds(2);
  EXPECT_FLOAT_EQ(v.State(kNearThigh).Blood, clotted) << "a clotted wound bleeds no more";

  // Frost holds the bleeding and the clotting.
  PersonRig cold;
  auto& cv = *cold.vitals;
  cv.AddWound(kNearThigh, cold.Position(kNearThigh), false, false, 0.65f, 30, {});
  // The second argument chooses between fire and frost, and false is frost. It is applied before
  // any frame runs, so after 3 seconds the blood must still be at its full 85 and the clot at 30.
  cv.ApplyMeleeElement(kNearThigh, false, cold.Position(kNearThigh), {}, 0, false);
  cold.Seconds(3);
  EXPECT_FLOAT_EQ(cv.State(kNearThigh).Blood, 85);
  EXPECT_FLOAT_EQ(cv.State(kNearThigh).Wounds()[0].Clot, 30);
  EXPECT_NEAR(cv.MeleeActionSpeed(), 1 - 0.6f * 0.5f, 0.02f);
}

TEST(CharacterVitals, SeveredLimbBleedsOnlyAtItsStump) {
  PersonRig rig;
  auto& v = *rig.vitals;
  v.AddWound(kNearForearm, rig.Position(kNearForearm), true, false, 1.3f, 0, {});
  v.Sever(kNearForearm);
  float before = v.State(kNearForearm).Blood;
  rig.Seconds(1);
  float lost = before - v.State(kNearForearm).Blood;
  // Only the stump (2.4 settling) flows, not the severe wound of 1.3.
  EXPECT_GT(lost, 1.5f);
  // With both wounds flowing, about 2.4 + 1.3 = 3.7 would be lost in this second, so the upper
  // bound catches the old wound still bleeding.
  EXPECT_LT(lost, 2.6f);
}

TEST(CharacterVitals, BleedingToDeathFollowsTheShareOfTheJoinedPieces) {
  // The line is 18 % of the joined flesh's blood; a loose limb's blood counts for nothing.
  struct Case {
    const char* name;
    float rest;           // share of every piece but the far arm
    float arm;            // share of the far upper arm and forearm
    bool armSevered;
    bool dies;
  };
  // The first two rows bracket the line by 0.0005 on either side. In the third the empty arm is
  // still joined and lowers the share, but the full pieces keep it far above 0.18.
  const Case cases[] = {
      {"everything just above the line", 0.1805f, 0.1805f, false, false},
      {"everything just below the line", 0.1795f, 0.1795f, false, true},
      {"one empty limb among full ones", 1.0f, 0.0f, false, false},
      {"an empty limb that hangs loose", 0.5f, 0.0f, true, false},
      {"the joined pieces low, the loose limb full", 0.17f, 1.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRig rig;
    auto& v = *rig.vitals;
    if (c.armSevered) v.Sever(kFarUpperArm);
    ASSERT_FALSE(v.IsDead());
    for (int i = 0; i < v.PartCount(); ++i) {
      const float share = i == kFarUpperArm || i == kFarForearm ? c.arm : c.rest;
      // Set after the cut, so whatever severing did to the blood is overwritten. Each piece gets a
      // share of its own maximum, which makes the joined share equal to rest once the arm hangs
      // loose. In the last row that is 0.17, below the line however full the loose arm is.
      const_cast<VeduvezPartHealth&>(v.State(i)).Blood = v.State(i).MaxBlood() * share;
    }
    // Every blow asks whether the person died.
    v.Injure(kPelvis, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 0.01f, rig.Position(kPelvis), {0, 1}, 1));
    EXPECT_EQ(v.IsDead(), c.dies) << v.BloodShare();
    EXPECT_EQ(v.Cause(), c.dies ? VeduvezDeathCause::Exsanguination : VeduvezDeathCause::None);
  }
}

TEST(CharacterVitals, FaintingAndWaking) {
  PersonRig rig;
  auto& v = *rig.vitals;
  auto setShare = [&](float share) {
    // Every piece is set to the same share of its own maximum, so the whole body's share is that
    // number too. The write goes straight to the records; the frames run afterwards are what make
    // the vitals act on it.
    for (int i = 0; i < 13; ++i) const_cast<VeduvezPartHealth&>(v.State(i)).Blood = v.State(i).MaxBlood() * share;
  };
  setShare(0.34f);
  rig.Frames(1);
  EXPECT_TRUE(v.IsUnconscious());
  EXPECT_FALSE(v.IsDead());
  setShare(0.5499f);
  rig.Seconds(3);
  EXPECT_TRUE(v.IsUnconscious()) << "exactly at the rise share it stays down";
  setShare(0.56f);
  // The 3 seconds at 0.5499 earn nothing: at 0.56 the person is still down after 1.4 seconds and
  // up after 0.2 more, so waking takes a recovery held for between 1.4 and 1.6 seconds.
  rig.Seconds(1.4);
  EXPECT_TRUE(v.IsUnconscious());
  rig.Seconds(0.2);
  EXPECT_FALSE(v.IsUnconscious());
}

TEST(CharacterVitals, BurningAndFreezing) {
  PersonRig rig;
  auto& v = *rig.vitals;
  // Burn times are bounded: 100 becomes 30 seconds. A NaN time falls back to 3, and here it
  // replaces the 30 already running instead of keeping the longer one.
  v.ApplyMeleeElement(kChest, true, rig.Position(kChest), {}, 100, false);
  EXPECT_FLOAT_EQ(v.State(kChest).BurnRemaining, 30);
  v.ApplyMeleeElement(kChest, true, rig.Position(kChest), {}, kNaN, false);
  EXPECT_FLOAT_EQ(v.State(kChest).BurnRemaining, 3);
  rig.Seconds(1);
  // 8 raw damage per second of fire, scaled by burn (0.8) and the chest (0.55).
  EXPECT_NEAR(v.State(kChest).Durability, 75 - 8 * 0.8f * 0.55f, 0.9f);
  // The fire's damage, about 3.5 in this second, arrives as several separate injuries and not as
  // one.
  EXPECT_GE(v.Injuries(), 3);
  // Frost puts the fire out.
  v.ApplyMeleeElement(kChest, false, rig.Position(kChest), {}, 0, false);
  EXPECT_FLOAT_EQ(v.State(kChest).BurnRemaining, 0);
  EXPECT_FLOAT_EQ(v.State(kChest).FrostRemaining, 4);
  // A chest just frosted slows the action speed to 0.4. The frost lasts 4 seconds, so after 4.1
  // the speed is back at 1.
  EXPECT_NEAR(v.MeleeActionSpeed(), 0.4f, 1e-5f);
  rig.Seconds(4.1);
  EXPECT_FLOAT_EQ(v.MeleeActionSpeed(), 1);

  // A friendly fire is not taken; one that turns friendly goes out.
  VeduvezBattleFaction side{9, 1, 0};
  // The installed answer reads this by reference, so flipping it changes what the war says without
  // installing it again.
  bool friendly = true;
  test_war::Install(*rig.world, {.Fighting = {},
                               .Friendly = [&](const VeduvezBattleFaction& f, const VeduvezBody*) {
                                 return friendly && f == side;
                               },
                               .IgnoreContact = {}});
  v.ApplyMeleeElement(kPelvis, true, rig.Position(kPelvis), side, 5, false);
  EXPECT_FLOAT_EQ(v.State(kPelvis).BurnRemaining, 0);
  friendly = false;
  v.ApplyMeleeElement(kPelvis, true, rig.Position(kPelvis), side, 5, false);
  EXPECT_FLOAT_EQ(v.State(kPelvis).BurnRemaining, 5);
  friendly = true;
  // The fire was lit while the side was hostile and goes out in the first frame after the flip,
  // before it costs any of the pelvis's 80 durability.
  rig.Frames(1);
  EXPECT_FLOAT_EQ(v.State(kPelvis).BurnRemaining, 0);
  EXPECT_FLOAT_EQ(v.State(kPelvis).Durability, 80);
}

TEST(CharacterVitals, FoodRestoresAQuarterAtMost) {
  PersonRig rig;
  auto& v = *rig.vitals;
  v.Injure(kHead, At(rig, kHead, VeduvezInjuryKind::Blunt, 100));
  v.Injure(kFarThigh, At(rig, kFarThigh, VeduvezInjuryKind::Blunt, 100));
  // The core is now 858, and the thigh 70 - 23.8 = 46.2 with 523.6 trauma. One full meal gives 225
  // core, held to 900, lifts the thigh by 0.075 of its 70 to 51.45, and takes off 800 trauma, held
  // to 0.
  float core = v.Core(), thigh = v.State(kFarThigh).Durability, trauma = v.State(kFarThigh).Trauma;
  ASSERT_TRUE(v.CanEat());
  EXPECT_TRUE(v.ReceiveNutrition(1));
  EXPECT_NEAR(v.Core(), std::min(900.0f, core + 225), 1e-3f);
  EXPECT_NEAR(v.State(kFarThigh).Durability, thigh + 0.075f * 70, 1e-3f);
  EXPECT_NEAR(v.State(kFarThigh).Trauma, std::max(0.0f, trauma - 800), 1e-2f);
  EXPECT_FALSE(v.ReceiveNutrition(kNaN));
  EXPECT_FALSE(v.ReceiveNutrition(0));
}

TEST(CharacterVitals, SpraysArmAndFireThroughTheEffects) {
  PersonRig rig;
  CountingEffects fx;
  rig.vitals->SetEffects(&fx);
  auto& v = *rig.vitals;
  v.Injure(kFarThigh, At(rig, kFarThigh, VeduvezInjuryKind::Blast, 40));  // scaled ~15
  EXPECT_EQ(fx.sprays, 1);
  EXPECT_TRUE(fx.lastWide);
  v.Injure(kNearThigh, At(rig, kNearThigh, VeduvezInjuryKind::Blunt, 40));
  EXPECT_EQ(fx.sprays, 1) << "blunt blows do not spray";
  // A refused spray stays armed and is tried again in the next frame.
  fx.accept = false;
  v.Injure(kChest, At(rig, kChest, VeduvezInjuryKind::Puncture, 20));
  // sprays counts the requests, refused ones too: the second is turned down, stays armed, and its
  // repeat in the next frame makes three.
  EXPECT_EQ(fx.sprays, 2);
  fx.accept = true;
  rig.Frames(1);
  EXPECT_EQ(fx.sprays, 3);
  rig.Frames(30);
  EXPECT_GT(fx.leaks, 0) << "open wounds drip";
}

// Standing legs: the pelvis's legs each walked down to the foot. A leg stands while every piece on it
// is there, linked and above a quarter of its durability; one leg standing is enough.
TEST(CharacterVitals, StandingLegsWalkEachLegToItsFoot) {
  enum class Harm { Weaken, Sever, Vanish };
  const int nearLeg[] = {kNearThigh, kNearShin, kNearFoot};
  const int farLeg[] = {kFarThigh, kFarShin, kFarFoot};
  // Weaken puts the piece at exactly a quarter of its durability, which already fails the leg; the
  // 0.26 used at the end of the test still stands.
  auto harm = [](VeduvezCharacterVitals& v, int piece, Harm how) {
    if (how == Harm::Weaken)
      v.EditState(piece).Durability = v.State(piece).MaxDurability() * 0.25f;
    else if (how == Harm::Sever)
      v.Sever(piece);
    else
      v.Vanish(piece);
  };
  for (Harm how : {Harm::Weaken, Harm::Sever, Harm::Vanish}) {
    // One piece of one leg: the other still stands.
    for (int piece : {kNearThigh, kNearShin, kNearFoot, kFarThigh, kFarShin, kFarFoot}) {
      // Harm is not undone, so each combination gets its own rig: 6 single pieces and 9 pairs for
      // each of the three kinds of harm.
      PersonRig rig;
      harm(*rig.vitals, piece, how);
      EXPECT_TRUE(rig.vitals->HasStandingLegs()) << "piece " << piece << " harm " << int(how);
    }
    // A piece of each leg: neither stands, wherever on the leg.
    for (int a : nearLeg)
      for (int b : farLeg) {
        PersonRig rig;
        harm(*rig.vitals, a, how);
        harm(*rig.vitals, b, how);
        EXPECT_FALSE(rig.vitals->HasStandingLegs()) << "pieces " << a << ", " << b << " harm " << int(how);
      }
  }
  // Just above the line, every leg piece of both legs: still standing.
  PersonRig rig;
  for (int piece : {kNearThigh, kNearShin, kNearFoot, kFarThigh, kFarShin, kFarFoot})
    rig.vitals->EditState(piece).Durability = rig.vitals->State(piece).MaxDurability() * 0.26f;
  EXPECT_TRUE(rig.vitals->HasStandingLegs());
  // Both thighs gone: nothing is left to stand on.
  rig.vitals->Sever(kNearThigh);
  // The shins and feet keep their durability above the line but are no longer linked, and a strong
  // piece that hangs loose carries nobody.
  rig.vitals->Sever(kFarThigh);
  EXPECT_FALSE(rig.vitals->HasStandingLegs());
}

// HasStandingLegs is kept between asks: each change below, made right after it was asked, goes
// through one of the vitals' own writes of what the answer reads, and must turn the answer over.
// The near shin is worn to nothing first, so the far leg alone decides.
TEST(CharacterVitals, TheKeptStandingAnswerTurnsWithEveryWriteItReads) {
  using K = VeduvezInjuryKind;
  struct Case {
    const char* name;
    float shinShare;  // the far shin's durability share at the start
    bool necroticShin;
    float tissueFloor;  // the restoration's tissue floor
    std::function<void(PersonRig&, VeduvezCharacterVitals&)> change;
    bool standsAfter;
  };
  const float floor = VeduvezCharacterTuning{}.RestoreTissueFloor;
  // The far shin has 60 durability and must stay above 15. The first blow starts from 0.3 * 60 =
  // 18 and takes 40 * 0.7 * 0.34 = 9.52, leaving 8.48; the feeding starts just below the line, at
  // 14.4. standsAfter also fixes the answer before the change, which must be its opposite.
  const Case cases[] = {
      {"a blow", 0.3f, false, floor, [](PersonRig& r, auto& v) { v.Injure(kFarShin, At(r, kFarShin, K::Blunt, 40)); },
       false},
      {"a killing blow", 0.3f, false, floor,
       [](PersonRig& r, auto& v) { v.Injure(kFarShin, At(r, kFarShin, K::Blunt, 400)); }, false},
      {"a fracture", 0.35f, false, floor, [](PersonRig&, auto& v) { v.Fracture(kFarShin); }, false},
      {"bled dry, necrotic in the frame", 1, false, floor,
       [](PersonRig&, auto& v) {
         const_cast<VeduvezPartHealth&>(v.State(kFarShin)).Blood = 0;  // blood is not read by the answer
         v.Tick(0.02f);
       },
       false},
      {"vanished", 1, false, floor, [](PersonRig&, auto& v) { v.Vanish(kFarShin); }, false},
      {"severed", 1, false, floor, [](PersonRig&, auto& v) { v.Sever(kFarShin); }, false},
      {"the shin's hinge destroyed and freed",
       1, false, floor,
       [](PersonRig& r, auto& v) {
         // The hinge is freed only when the frame ends, so a frame has to run before the shin
         // comes off.
         engine::Destroy(v.Link(kFarShin)->Bone.Get());
         r.Frames(1);
       },
       false},
      {"burnt in a vehicle", 0.5f, false, floor,
       [](PersonRig&, auto& v) { v.BurnInVehicle([](int) { return true; }); }, false},
      {"fed", 0.24f, false, floor, [](PersonRig&, auto& v) { ASSERT_TRUE(v.ReceiveNutrition(0.25f)); }, true},
      {"restored to the floor", 0.2f, false, floor,
       [](PersonRig&, auto& v) { ASSERT_TRUE(v.ReceiveRestorative(kChest)); }, true},
      {"necrosis lifted by a restoration", 1, true, 0,
       [](PersonRig&, auto& v) { ASSERT_TRUE(v.ReceiveRestorative(kChest)); }, true},
      {"refilled by a restoration's frames", 0.2f, false, 0,
       [](PersonRig& r, auto& v) {
         ASSERT_TRUE(v.ReceiveRestorative(kChest));
         // With a tissue floor of 0 the restoration lifts nothing at once. Durability comes back
         // over the following frames, and the kept answer has to turn during them.
         ASSERT_FALSE(v.HasStandingLegs()) << "nothing lifted yet";
         r.Seconds(3);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy of the defaults, so that the changed floor stays with this row's rig and does not
    // reach the shared ones.
    auto tuning = std::make_shared<VeduvezCharacterTuning>(*VeduvezCharacterTuning::Defaults());
    tuning->RestoreTissueFloor = c.tissueFloor;
    PersonRig rig(0, {0, 2.6f}, false, tuning);
    auto& v = *rig.vitals;
    v.EditState(kNearShin).Durability = 0;  // not necrotic: a restoration without a floor leaves it so
    // Asked before the far shin is touched: with the near leg already out, this shows that the far
    // one carries the person alone.
    ASSERT_TRUE(v.HasStandingLegs());
    v.EditState(kFarShin).Durability = v.State(kFarShin).MaxDurability() * c.shinShare;
    v.EditState(kFarShin).Necrotic = c.necroticShin;
    EXPECT_EQ(v.HasStandingLegs(), !c.standsAfter) << "as set up";
    // The second ask can be answered from what the first one left. As that is the opposite of what
    // the change must lead to, an answer that is not renewed fails the last check.
    EXPECT_EQ(v.HasStandingLegs(), !c.standsAfter) << "asked again";
    c.change(rig, v);
    EXPECT_EQ(v.HasStandingLegs(), c.standsAfter);
  }
}

TEST(CharacterVitals, BattleQueries) {
  PersonRig rig;
  auto& v = *rig.vitals;
  EXPECT_FLOAT_EQ(v.PostureGain(kNearShin), 1);
  EXPECT_FLOAT_EQ(v.BattleHealthRatio(), 1);
  EXPECT_TRUE(v.HasStandingLegs());
  EXPECT_TRUE(v.HasIntactSeatArea());
  EXPECT_TRUE(v.CanBattleRecover());
  EXPECT_FALSE(v.SeverelyInjuredForBattleCleanup());
  v.Sever(kNearShin);
  EXPECT_TRUE(v.HasStandingLegs()) << "the far leg still stands";
  EXPECT_FLOAT_EQ(v.PostureGain(kNearFoot), 0);
  // 15, exactly a quarter of the shin's 60, is not above the line, so the far leg stops counting;
  // the near one was lost with its shin.
  v.EditState(kFarShin).Durability = 60 * 0.25f;
  EXPECT_FALSE(v.HasStandingLegs());
  v.Sever(kNearForearm);
  EXPECT_TRUE(v.SeverelyInjuredForBattleCleanup()) << "two lost pieces";
  std::vector<VeduvezPart*> remains;
  std::vector<int> vanished;
  v.PartVanished.Subscribe([&](int i) { vanished.push_back(i); });
  v.RetireBattleRemains(remains);
  // Only the forearm and the shin were severed; the foot goes too because it hangs on the shin and
  // is cut off with it.
  EXPECT_EQ(vanished, (std::vector<int>{kNearForearm, kNearShin, kNearFoot}));
  EXPECT_EQ(remains.size(), 3u);
  // A vanished pelvis is hidden as well, but retired remains keep being drawn while their
  // colliders go off.
  EXPECT_FALSE(rig.Part(kNearShin)->Renderer->ForcedHidden()) << "remains stay visible";
  EXPECT_FALSE(rig.Part(kNearShin)->Collider->Enabled());
}

TEST(CharacterVitals, HooksOfTheLayersAbove) {
  PersonRig rig;
  auto& v = *rig.vitals;
  test_war::Combatant* combatant = test_war::Enlist(*rig.body);
  // A reference into the combatant: each flip below changes what the vitals hear from it the next
  // time they ask.
  bool& assisted = combatant->IsAssisted;
  assisted = true;
  int killed = 0;
  VeduvezVitalsHooks hooks;
  hooks.FilterThroughProtection = [](int index, VeduvezInjurySpec& spec) {
    if (index == kChest) spec.Amount *= 0.5f;
  };
  v.SetHooks(hooks);
  v.Died.Subscribe([&](VeduvezDeathCause) { ++killed; });

  // The filter halves the chest's 20 to 10 before the piece's factor of 0.55 applies, so 5.5 is
  // absorbed. The bullet below goes past the filter and gives 11.
  EXPECT_NEAR(v.Injure(kChest, At(rig, kChest, VeduvezInjuryKind::Puncture, 20)).Absorbed, 10 * 0.55f, 1e-4f);
  VeduvezInjurySpec bullet = At(rig, kChest, VeduvezInjuryKind::Puncture, 20);
  bullet.Projectile = true;
  EXPECT_NEAR(v.Injure(kChest, bullet).Absorbed, 20 * 0.55f, 1e-4f) << "projectiles skip the plate filter";
  // An AI-driven fighter keeps a strong posture and faints only below the battle floor.
  v.Injure(kHead, At(rig, kHead, VeduvezInjuryKind::Blunt, 100));  // core 858
  // Half of the shin's 60. Unassisted, the gain is the durability share times the core share, 0.5
  // * 858 / 900 = 0.4767; assisted, it is held up at 0.8.
  const_cast<VeduvezPartHealth&>(v.State(kNearShin)).Durability = 30;
  EXPECT_FLOAT_EQ(v.PostureGain(kNearShin), 0.8f);
  ExpectGainsMatchEachPart(v, "assisted, one shin weak");
  assisted = false;
  EXPECT_NEAR(v.PostureGain(kNearShin), 0.5f * 858 / 900, 1e-5f);
  ExpectGainsMatchEachPart(v, "unassisted, one shin weak");
  assisted = true;
  // 0.3 is too little blood for a person on their own to stay awake but enough for an assisted
  // one, so the same records give both answers as the flag flips.
  for (int i = 0; i < 13; ++i) const_cast<VeduvezPartHealth&>(v.State(i)).Blood = v.State(i).MaxBlood() * 0.3f;
  rig.Frames(1);
  EXPECT_FALSE(v.IsUnconscious()) << "0.3 is above the battle floor of 0.2275";
  assisted = false;
  rig.Frames(1);
  EXPECT_TRUE(v.IsUnconscious());
  EXPECT_FALSE(v.TryBattleWake()) << "only an AI-driven fighter is woken by the war";
  assisted = true;
  EXPECT_TRUE(v.TryBattleWake());
  EXPECT_FALSE(v.IsUnconscious());
  // The only death in the test: a count of one also shows that neither the head blow nor the faint
  // raised the event earlier.
  v.Sever(kHead);
  EXPECT_EQ(killed, 1);
}

TEST(CharacterVitals, BurningToDeathInAVehicle) {
  PersonRig rig;
  auto& v = *rig.vitals;
  // The callback says which pieces the seat carries. The twelve others than the foot burn, each
  // counted as one injury, and the chest comes down to a quarter of its 75, 18.75, with 6 seconds
  // of fire left on it.
  v.BurnInVehicle([](int index) { return index != kNearFoot; });
  EXPECT_TRUE(v.IsDead());
  EXPECT_EQ(v.Cause(), VeduvezDeathCause::CoreDepleted);
  EXPECT_FLOAT_EQ(v.Core(), 0);
  EXPECT_FLOAT_EQ(v.State(kChest).Durability, 75 * 0.25f);
  EXPECT_FLOAT_EQ(v.State(kChest).BurnRemaining, 6);
  EXPECT_FLOAT_EQ(v.State(kNearFoot).Durability, 45) << "a piece the seat does not carry";
  EXPECT_EQ(v.Injuries(), 12);
  v.BurnInVehicle([](int) { return true; });
  EXPECT_EQ(v.Injuries(), 12) << "the dead do not burn again";
}

namespace {
// Records what the vitals ask of the person controller.
class RecordingResponder : public engine::Component, public VeduvezPersonResponder {
 public:
  // Calls are only appended, so the lists show what was asked, in which order and how often: a
  // later {true} means one faint and no waking.
  void ApplyPain(int index, float degrees) override { pains.push_back({index, degrees}); }
  void ApplyStagger(float seconds) override { staggers.push_back(seconds); }
  void SetUnconscious(bool value) override { unconscious.push_back(value); }
  void Die() override { ++deaths; }
  void ResumeAfterTreatment() override { ++resumes; }
  float FacingSign() const override { return 1; }
  std::vector<std::pair<int, float>> pains;
  std::vector<float> staggers;
  std::vector<bool> unconscious;
  int deaths = 0, resumes = 0;
};
}  // namespace

TEST(CharacterVitals, TheControllerOnTheRootHearsPainFaintDeathAndRevival) {
  RecordingResponder* person = nullptr;
  // The responder is put on the root through the rig's callback and is not handed to the vitals by
  // the test, so they have to find it there.
  PersonRig rig(0, {0, 2.6f}, false, nullptr,
                [&](engine::SceneObject& root) { person = root.AddComponent<RecordingResponder>(); });
  VeduvezCharacterVitals* vitals = rig.vitals;

  vitals->Injure(kPelvis, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 10, {0, 0}, {1, 0}, 1));
  ASSERT_EQ(person->pains.size(), 4u) << "the pelvis, then its parent and both thighs";
  EXPECT_EQ(person->pains[0].first, kPelvis);
  // The struck piece is turned by 8 to 22 degrees and its parent by at most 6. The turn may go
  // either way, hence the absolute values.
  EXPECT_GE(std::fabs(person->pains[0].second), 8);
  EXPECT_LE(std::fabs(person->pains[0].second), 22);
  EXPECT_EQ(person->pains[1].first, kChest);
  EXPECT_LE(std::fabs(person->pains[1].second), 6);

  // No combatant is enlisted here, so the ordinary line applies and a share of 0.3 makes the
  // person faint.
  for (int i = 0; i < 13; ++i)
    const_cast<VeduvezPartHealth&>(vitals->State(i)).Blood = vitals->State(i).MaxBlood() * 0.3f;
  rig.Frames(1);
  EXPECT_EQ(person->unconscious, std::vector<bool>{true});
  vitals->Injure(kHead, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 500, {0, 0}, {1, 0}, 1));
  EXPECT_EQ(person->deaths, 1);
  // The restoration brings the dead person back, and the controller is told once to resume.
  EXPECT_TRUE(vitals->ReceiveRestorative(kChest));
  EXPECT_EQ(person->resumes, 1);
}

TEST(CharacterVitals, StrokeBudgetResumesPastTheLastPainterWithWork) {
  auto tuning = std::make_shared<VeduvezCharacterTuning>();
  // A budget small enough to run out: further down two strokes wait on the head and two on the
  // foot, four against three.
  tuning->PaintOpsPerFrame = 3;
  PersonRig rig(false, {0, 2.6f}, false, tuning);
  auto& v = *rig.vitals;
  v.Injure(kFarUpperArm, At(rig, kFarUpperArm, VeduvezInjuryKind::Blunt, 10));
  rig.Frames(1);
  ASSERT_EQ(v.Skin(kFarUpperArm)->PendingStrokes(), 0);

  // The cursor now rests just past the upper arm, so the foot comes before the head.
  for (int k = 0; k < 2; ++k) {
    v.Injure(kHead, At(rig, kHead, VeduvezInjuryKind::Blunt, 10));
    v.Injure(kFarFoot, At(rig, kFarFoot, VeduvezInjuryKind::Blunt, 10));
  }
  // The foot's two strokes go first and one of the head's follows, leaving one there. Starting at
  // the head in every frame would leave the unfinished stroke on the foot instead.
  rig.Frames(1);
  EXPECT_EQ(v.Skin(kFarFoot)->PendingStrokes(), 0);
  EXPECT_EQ(v.Skin(kHead)->PendingStrokes(), 1);
}

TEST(CharacterVitals, ABendPastTheFractureBoundCountsOnlyForAnUnassistedFighter) {
  // Past the bound by half of it again: beyond it for a fighter on their own, within the assisted
  // fighter's twice as wide one (both pieces at rest, so only the bend differs from a calm link).
  for (const bool assisted : {false, true}) {
    SCOPED_TRACE(assisted ? "assisted" : "on their own");
    PersonRig rig;
    auto& v = *rig.vitals;
    test_war::Enlist(*rig.body)->IsAssisted = assisted;
    VeduvezLimbLink& link = *v.Link(kFarThigh);
    ASSERT_TRUE(link.Bone->UseLimits());
    const float bound = VeduvezCharacterTuning{}.FractureExcessDegrees;
    const float angle = link.Bone->JointAngle();
    // The limits are moved instead of the thigh, so the joint now sits 1.5 bounds below its lower
    // limit. The assisted bound is 2 of these wide, so only the unassisted link gathers overload
    // time.
    link.Limits = {angle + 1.5f * bound, angle + 1.5f * bound + 30};
    v.TickLinks(0.02f);
    EXPECT_FLOAT_EQ(link.OverloadSeconds, assisted ? 0.0f : 0.02f);
    link.Limits = {angle + 2.5f * bound, angle + 2.5f * bound + 30};
    // 2.5 bounds lie past both, so each link gains 0.02 in this step; the unassisted one adds it
    // to the 0.02 kept from the step before.
    v.TickLinks(0.02f);
    EXPECT_FLOAT_EQ(link.OverloadSeconds, assisted ? 0.02f : 0.04f) << "past both bounds";
  }
}

TEST(CharacterVitals, AFrameStillTicksAPieceWithOnlyOneThingLeftToTick) {
  // A fresh person is settled throughout: one thing set on the chest must still run its course.
  constexpr float dt = 0.02f;
  using Set = std::function<void(VeduvezPartHealth&)>;
  using Check = std::function<void(const VeduvezPartHealth&)>;
  struct Case {
    const char* name;
    float traumaDecay;
    Set set;
    Check check;
  };
  const float decay = VeduvezCharacterTuning{}.TraumaDecay;
  // Each row unsettles one thing and expects the result of a single step of 0.02. A decay of -10
  // raises trauma from 0 to 0.2. The last row is read as bits because -0.0 compares equal to 0, so
  // an ordinary check could not tell that the sign was cleared.
  const Case cases[] = {
      {"trauma decays", decay, [](VeduvezPartHealth& p) { p.Trauma = 1000; },
       [&](const VeduvezPartHealth& p) { EXPECT_EQ(p.Trauma, 1000 - decay * dt); }},
      {"a negative decay makes trauma out of none", -10, [](VeduvezPartHealth&) {},
       [](const VeduvezPartHealth& p) { EXPECT_EQ(p.Trauma, 0 - -10.0f * dt); }},
      {"a spray hold runs out", decay, [](VeduvezPartHealth& p) { p.SprayHold = 0.1f; },
       [](const VeduvezPartHealth& p) { EXPECT_EQ(p.SprayHold, 0.1f - dt); }},
      {"an armed spray's time runs", decay, [](VeduvezPartHealth& p) { p.SprayPendingLeft = 0.3f; },
       [](const VeduvezPartHealth& p) { EXPECT_EQ(p.SprayPendingLeft, 0.3f - dt); }},
      {"a dose without time left is dropped", decay, [](VeduvezPartHealth& p) { p.SprayDose = 5; },
       [](const VeduvezPartHealth& p) { EXPECT_EQ(p.SprayDose, 0); }},
      {"a piece without blood dies off", decay, [](VeduvezPartHealth& p) { p.Blood = 0; },
       [](const VeduvezPartHealth& p) {
         EXPECT_TRUE(p.Necrotic);
         EXPECT_LT(p.Durability, p.MaxDurability());
       }},
      {"a necrotic piece's spread clock runs", decay, [](VeduvezPartHealth& p) { p.Necrotic = true; },
       [](const VeduvezPartHealth& p) { EXPECT_EQ(p.NecrosisSpread, VeduvezCharacterTuning{}.NecrosisSpreadSeconds); }},
      {"frost thaws", decay, [](VeduvezPartHealth& p) { p.FrostRemaining = 1; },
       [](const VeduvezPartHealth& p) { EXPECT_EQ(p.FrostRemaining, 1 - dt); }},
      {"the spray hold is as negative zero settled", decay, [](VeduvezPartHealth& p) { p.SprayHold = -0.0f; },
       [](const VeduvezPartHealth& p) { EXPECT_EQ(std::bit_cast<uint32_t>(p.SprayHold), 0u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tuning = std::make_shared<VeduvezCharacterTuning>(*VeduvezCharacterTuning::Defaults());
    tuning->TraumaDecay = c.traumaDecay;
    PersonRig rig(0, {0, 2.6f}, false, tuning);
    auto& v = *rig.vitals;
    // Written around EditState, so the tick has to notice the field by itself. The same reference
    // is read by check after the step.
    VeduvezPartHealth& chest = const_cast<VeduvezPartHealth&>(v.State(kChest));
    c.set(chest);
    v.Tick(dt);
    c.check(chest);
  }
}

TEST(CharacterVitals, BleedingAcrossTheFaintingLineInOneFrameFaintsInThatFrame) {
  // Every piece just clear of the line as the frame begins and far below it once the frame has bled.
  PersonRig rig;
  auto& v = *rig.vitals;
  // The higher of the two lines, so a share 0.01 above it is clear of both the battle floor and
  // the ordinary fainting share.
  const float line = std::max(v.BattleBloodFloor(), VeduvezCharacterTuning{}.DownBloodShare);
  for (int i = 0; i < v.PartCount(); ++i) {
    auto& p = const_cast<VeduvezPartHealth&>(v.State(i));
    p.Blood = p.MaxBlood() * (line + 0.01f);
    v.AddWound(i, rig.Position(i), true, false, 1000, 0, {});
  }
  ASSERT_FALSE(v.IsUnconscious());
  // One step only. A rate of 1000 drains about 20 in 0.02 seconds, nearly a quarter of a thigh's
  // 85, so the line is crossed inside it. The faint has to be judged on the blood left after the
  // bleeding, or it would come a frame late.
  v.Tick(0.02f);
  EXPECT_LT(v.BloodShare(), line);
  EXPECT_TRUE(v.IsUnconscious());
}
