#include <gtest/gtest.h>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

TEST(VeduvezBody, BlindedUntilComparesWithTheGameClockAsAFloat) {
  engine::Engine engine;
  auto* body = engine::SceneObject::Create("b")->AddComponent<VeduvezBody>();
  // 0.1 s is no exact float: a mark taken from the clock must still read as "now", not later.
  engine.RunFrame(0.1);
  const float now = static_cast<float>(engine::Time::time());
  ASSERT_NE(static_cast<double>(now), engine::Time::time());
  body->SetBlindedUntil(now);
  EXPECT_FALSE(body->IsBlinded());
  body->SetBlindedUntil(now + 0.01f);
  EXPECT_TRUE(body->IsBlinded());
}

}  // namespace
