/*
 * Checks the status texts shown after a drop and the hint texts shown during a drag, as pure
 * functions of plain result and hint structs. No engine, scene or world is started, so each
 * outcome is set by hand in the struct's fields. The drop cases start from a fresh or copied
 * result and change only what the case is about, while the drag hints build up on one shared
 * struct. Expected texts are compared in full, so any change of wording has to be made here too.
 */
#include <gtest/gtest.h>

#include "scene/VeduvezObjectInteraction.h"

namespace {

using Result = VeduvezObjectInteraction::PlacementResult;
using Hint = VeduvezObjectInteraction::PlacementHintState;
using Drop = VeduvezDropResult;

TEST(PlacementStatus, FailedFittingBoardingAndSeatingAreNotReportedAsSuccess) {
  // Each call returns a new result with no seat or board outcome, so a field set for one case
  // can't leak into another.
  auto person = [] {
    Result r;
    r.spawned = true;
    r.id = "vonnel_person";
    r.category = VeduvezObjectCategory::Character;
    return r;
  };
  struct Case {
    const char* what;
    Result r;
    const char* expected;
  };
  Result seated = person(), seatFailed = person(), tank = person(), boarded = person(), boardFailed = person();
  seated.seat = Drop::Done;
  tank.seat = Drop::Done;
  tank.seatHatch = true;
  seatFailed.seat = Drop::Failed;
  boarded.board = Drop::Done;
  boardFailed.board = Drop::Failed;
  Result gear;
  gear.spawned = true;
  gear.id = "medieval_helmet";
  gear.category = VeduvezObjectCategory::Wearable;
  gear.gearRow = true;
  // Copied before equip is set, so gear itself stays the loose case, neither fitted nor refused,
  // and gets the drag-to-wear tip.
  Result fitted = gear, fitFailed = gear;
  fitted.equip = Drop::Done;
  fitted.fitMessage = "护具已穿戴 · 受到攻击会逐渐破损";
  fitFailed.equip = Drop::Failed;
  Result nothing, refusedHands;
  // Spawned stays unset here too; this flag alone turns the empty text into the cancelled message.
  refusedHands.hadHoldCandidate = true;
  const Case cases[] = {
      {"plain person", person(), "已添加 · 按住对象可移动"},
      {"seated", seated, "已进入驾驶位 · 点车门可打开"},
      {"seated in a tank", tank, "正在进入坦克 · 选中坦克可查看乘员"},
      {"seat refused", seatFailed, "无法入座 · 请停稳载具并确认驾驶位空闲"},
      {"boarded", boarded, "已登乘飞行器 · 正在起飞，可继续手持武器"},
      {"boarding refused", boardFailed, "无法登乘 · 人物已放置在原处"},
      {"gear fitted", fitted, "护具已穿戴 · 受到攻击会逐渐破损"},
      {"gear fitting refused", fitFailed, "护具无法穿戴 · 已放置物品，未穿戴"},
      {"gear placed loose", gear, "已添加护具 · 拖到人物头部或胸部穿戴"},
      {"nothing spawned", nothing, ""},
      {"hands refused", refusedHands, "人物当前无法握持 · 已取消放置"},
  };
  for (const Case& c : cases) EXPECT_EQ(VeduvezObjectInteraction::PlacementStatus(c.r), c.expected) << c.what;

  Result knife;
  knife.spawned = true;
  knife.id = "knife";
  knife.category = VeduvezObjectCategory::MeleeWeapon;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementStatus(knife), "小刀已放置 · 刀尖前刺、刀刃挥切，拖到手边可握持");
  Result fed = knife;
  // Feeding outranks the melee text: the same knife result now reports only the feeding.
  fed.fed = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementStatus(fed), "已喂食");
}

TEST(PlacementStatus, DragHintsInOrder) {
  // The flags pile up and are not reset, so each new text proves that the latest change outranks
  // all those before it. Reordering the steps would change what is proved.
  Hint s;
  s.valid = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "松手放置");
  s.seatCandidate = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "松手进入驾驶位");
  s.seatHatch = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "松手从顶部舱盖进入坦克");
  s.gliderCandidate = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "松手站上飞行器并起飞");
  s.holdCandidate = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "松手握持");
  s.handsFree = false;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "人物当前无法握持 · 松手取消放置");
  s.valid = false;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "请拖到游戏区域");
  // The cancel area wins even while valid is false.
  s.overCancel = true;
  EXPECT_EQ(VeduvezObjectInteraction::PlacementHint(s), "松手取消");
}

TEST(PlacementStatus, MeleeMessages) {
  // The last argument picks between the placed text (false) and the held text (true).
  EXPECT_EQ(VeduvezObjectInteraction::MeleeMessageFor("spear", "长矛", false),
            "已放置长矛 · 矛头前刺可造成穿刺伤，拖到手边可握持");
  EXPECT_EQ(VeduvezObjectInteraction::MeleeMessageFor("axe", "斧头", true), "已握持斧头 · 挥动命中可造成伤害，拖动物品可取下");
}

}  // namespace
