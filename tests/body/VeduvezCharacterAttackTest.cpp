/*
 * Sets an attack's busy flag, startability and cooldown together with the global time scale, and
 * checks the button and status texts against a table. The rows also show which condition wins when
 * several hold.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/FakeWar.h"

namespace {

// The button and status-line texts every special attack shares, by the attack's state.
TEST(CharacterAttack, ButtonAndStatusTextsFollowTheState) {
  engine::Engine engine;
  auto* attack = engine::SceneObject::Create("Fighter")->AddComponent<test_war::Attack>();
  struct Case {
    const char* name;
    float scale;
    bool busy, startable;
    float cooldown;
    const char* button;
    const char* status;
  };
  // The first row is paused, busy and cooling down at once, and the pause text wins. A cooldown of
  // 1.2 rounds up to 2 while 2 stays 2; a NaN cooldown shows no countdown and reads as
  // unavailable.
  const Case cases[] = {
      {"paused before anything else", 0, true, true, 1, "已暂停", "特殊攻击 · 恢复时间后可使用"},
      {"busy", 1, true, false, 0, "释放中", "特殊攻击 · 冲刺中"},
      {"cooldown rounds up", 1, false, false, 1.2f, "冷却 2 秒", "特殊攻击 · 冷却 2 秒"},
      {"whole seconds stay", 1, false, false, 2, "冷却 2 秒", "特殊攻击 · 冷却 2 秒"},
      {"ready", 1, false, true, 0, "就绪", "特殊攻击 · 点击按钮，再选择存活人物目标"},
      {"cannot act", 1, false, false, 0, "不可用", "特殊攻击 · 人物当前无法发动，请检查身体与行动状态"},
      {"broken clock", 1, false, false, std::numeric_limits<float>::quiet_NaN(), "不可用",
       "特殊攻击 · 人物当前无法发动，请检查身体与行动状态"},
  };
  attack->Phase = "冲刺中";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.scale);
    attack->Busy = c.busy;
    attack->Startable = c.startable;
    attack->Cooldown = c.cooldown;
    EXPECT_EQ(attack->ControlStatus(), c.button);
    EXPECT_EQ(attack->AvailabilityMessage(), c.status);
  }
  // The time scale does not belong to the attack, so it is put back for whatever runs next in this
  // process.
  engine::Time::SetTimeScale(1);
  attack->Busy = true;
  EXPECT_TRUE(attack->SuppressesCollisionDamage());
  EXPECT_EQ(attack->DisplayName(), "特殊攻击");
  EXPECT_FLOAT_EQ(attack->BattleRange(), 12);
}

}  // namespace
