#pragma once
// The community card: an invitation to the makers' QQ chat group with its
// number in large type, a button that opens the group through its deep link,
// one that copies the number, and one that closes the card.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Font;
class RectTransform;
class Selectable;
class Text;
}  // namespace engine

/// Community overlay on the object "Community Overlay"; the card is a 720 x 500 design scaled as a whole.
class MainMenuCommunityPanel : public engine::Component {
 public:
  /// The makers' chat group; configuration of the release, not of the player.
  static constexpr const char* GroupNumber = "712046385";
  static constexpr const char* MobileGroupUrl =
      "mqqapi://card/show_pslcard?src_type=internal&version=1&uin=712046385&card_type=group&source=qrcode";
  static constexpr const char* DefaultHint = "需先安装 QQ 并登录。若无法跳转，可复制群号，在 QQ 中搜索群号申请加入。";

  const char* TypeName() const override { return "MainMenuCommunityPanel"; }
  void Initialize(std::shared_ptr<engine::Font> sharedFont, std::function<void()> onClosed);
  void Open();
  void Close();
  bool IsOpen() const;
  void OpenQQ();
  void CopyGroupNumber();
  void Update() override;

  /// Uniform scale of the card for a safe area of that size in canvas units.
  static float CardScale(float safeWidth, float safeHeight);

  engine::Text* Hint() const { return hint_.Get(); }
  engine::RectTransform* Card() const { return card_.Get(); }
  engine::Button* JoinButton() const { return joinButton_.Get(); }
  engine::Button* CopyButton() const { return copyButton_.Get(); }
  engine::Button* CloseButton() const { return closeButton_.Get(); }

 private:
  engine::Text* Label(const char* name, const char* text, int size, engine::Color colour);
  engine::Button* CreateButton(const char* name, const char* caption, std::function<void()> onClick);
  void Layout();

  engine::Ref<engine::RectTransform> root_, safe_, card_;
  engine::Ref<engine::Text> heading_, introduction_, groupLabel_, groupNumber_, hint_;
  engine::Ref<engine::Button> joinButton_, copyButton_, closeButton_;
  std::vector<engine::Ref<engine::Selectable>> navigation_;
  std::shared_ptr<engine::Font> font_;
  std::function<void()> closed_;
  engine::Vec2 previousSize_;
  engine::Rect previousSafeArea_;
  bool initialized_ = false;
};
