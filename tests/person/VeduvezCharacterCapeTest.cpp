// The cape follows the chest: placed from the artwork rectangle, shown only while
// the chest is drawn and present, in the chest's colour.
#include <gtest/gtest.h>

#include "SandboxWorld.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezCharacterCape.h"

namespace {

using CapeFixture = person_test::SandboxWorld;

TEST_F(CapeFixture, FollowsTheChestsVisibilityAndColour) {
  auto texture = engine::Texture::Create(4, 4, std::vector<engine::Color32>(16, engine::Color32(200, 40, 40)));
  auto sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 48);
  auto* cape = person->Owner().AddComponent<VeduvezCharacterCape>();
  const auto& layout = *VeduvezCharacterLayout::VonnelPerson();
  cape->Initialize(person, sprite, layout);
  engine::SpriteRenderer* cloth = cape->Cloth();
  ASSERT_TRUE(cloth);
  // (0, 64, 33, 132) against the chest (8, 140, 42, 54): centre offset (-12.5, -37) pixels.
  EXPECT_EQ(cloth->OwnerPtr()->LocalPosition().xy(), engine::Vec2(-12.5f / 48, -37.0f / 48));
  EXPECT_EQ(cloth->SortingOrder(), -4);
  EXPECT_TRUE(cloth->Enabled());
  Piece(1)->Renderer->SetColor({0.5f, 0.6f, 0.7f, 1});
  Frames(1);
  EXPECT_EQ(cloth->GetColor(), engine::Color(0.5f, 0.6f, 0.7f, 1));
  Piece(1)->Renderer->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(cloth->Enabled());
  Piece(1)->Renderer->SetEnabled(true);
  person->Vitals()->Vanish(1);
  Frames(1);
  EXPECT_FALSE(cloth->Enabled());
}

}  // namespace
