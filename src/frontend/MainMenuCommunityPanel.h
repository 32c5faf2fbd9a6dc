#pragma once
// The community card: an invitation to the makers' QQ chat group with its
// number in large type, a button that opens the group through its deep link,
// one that copies the number, and one that closes the card. The group is the
// release's configuration (the resource "VeduvezCommunity"); without one the card
// says so and offers nothing to join or copy, so no player is sent to a group
// nobody here controls.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
  /// The makers' chat group: its number (digits) and the deep link the join button opens.
  struct Group {
    std::string GroupNumber;
    std::string MobileGroupUrl;
    template <class Self, class Visit>
    static void JsonFields(Self& self, Visit& v) {
      v("GroupNumber", self.GroupNumber);
      v("MobileGroupUrl", self.MobileGroupUrl);
    }
  };
  /// The resource path of the configuration, a JSON object {GroupNumber, MobileGroupUrl}.
  static constexpr const char* ConfigurationResource = "VeduvezCommunity";
  static constexpr const char* DefaultHint = "需先安装 QQ 并登录。若无法跳转，可复制群号，在 QQ 中搜索群号申请加入。";
  /// What the card says without a configured group.
  static constexpr const char* NoGroupNumber = "暂未开放";
  static constexpr const char* NoGroupHint = "这个版本还没有配置交流群，暂时无法加入或复制群号。";

  /// The group in a configuration file: none when the file is missing or unusable
  /// (the number must be 5 to 12 digits and the link a non-empty single line).
  static std::optional<Group> ReadGroup(const std::filesystem::path& file);
  /// The group of this release, read from the resource; a test may put one in its place.
  static std::optional<Group> ConfiguredGroup();
  static void SetGroupForTesting(std::optional<Group> group);
  /// The group the card shows (none: not configured).
  const std::optional<Group>& ShownGroup() const { return group_; }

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
  engine::Text* GroupNumberText() const { return groupNumber_.Get(); }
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
  std::optional<Group> group_;
  engine::Vec2 previousSize_;
  engine::Rect previousSafeArea_;
  bool initialized_ = false;
};
