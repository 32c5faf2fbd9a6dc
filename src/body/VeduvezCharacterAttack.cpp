/*
 * Turns the attack's state into player texts, testing pause, running, cooldown and readiness in
 * that order, so the first match wins.
 */
#include "body/VeduvezCharacterAttack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

std::string VeduvezCharacterAttack::ControlStatus() const {
  if (engine::Time::timeScale() <= 0) return "已暂停";
  if (IsBusy()) return "释放中";
  // Rounded up, so 1.2 seconds shows as 2. Infinity is capped at 1000000, and NaN fails the test
  // and falls through.
  const float cooldown = CooldownRemaining();
  // A broken clock must not reach the integer conversion.
  if (cooldown > 0) return "冷却 " + std::to_string(static_cast<int>(std::ceil(std::min(cooldown, 1e6f)))) + " 秒";
  if (CanStart()) return "就绪";
  return "不可用";
}

std::string VeduvezCharacterAttack::AvailabilityMessage() const {
  const std::string prefix = std::string(ActionName) + " · ";
  if (engine::Time::timeScale() <= 0) return prefix + "恢复时间后可使用";
  if (IsBusy()) return prefix + Status();
  if (CooldownRemaining() > 0) return prefix + ControlStatus();
  if (CanStart()) return prefix + "点击按钮，再选择存活人物目标";
  return prefix + "人物当前无法发动，请检查身体与行动状态";
}
