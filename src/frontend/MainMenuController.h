#pragma once
// The main menu, the first screen ("SampleScene"). The controller builds
// everything in code: the cover, the title block, four large menu buttons and
// the community button, a hint line, and four overlays that stay hidden until
// opened (options, privacy, community, and the workshop when one is installed).
// Every action except quitting waits for a stored privacy consent; without one
// the privacy panel opens in consent mode as soon as the menu is built.
//
// Start-up (see FrontEndStartup.h): the audio settings and the consent are
// reset and restored before this screen loads, and the kept objects "Veduvez
// Settings" and "Veduvez Analytics" outlive every screen.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Font;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
class MainMenuButton;
class MainMenuCommunityPanel;
class MainMenuOptionsPanel;
class VeduvezPrivacyPanel;

/// What the menu needs of an overlay that a later subsystem builds (the workshop).
class MainMenuOverlayPanel {
 public:
  virtual ~MainMenuOverlayPanel() = default;
  virtual void Open() = 0;
  virtual bool IsOpen() const = 0;
};

/// The main-menu controller; sizes in canvas units of a 1920 x 1080 canvas matched half by width, half by height.
class MainMenuController : public engine::Component {
 public:
  static constexpr int SelectionSceneBuildIndex = 1;
  static constexpr float MenuButtonScale = 1.5f, MenuButtonWidth = 735, MenuButtonHeight = 132, MenuButtonGap = 18;
  static constexpr const char* DefaultHint = "随心搭建，自由探索。";

  /// Builds the workshop overlay on `overlay` (with the menu font and the close callback) and
  /// returns its component, which must also be a MainMenuOverlayPanel. The workshop fills this slot.
  using WorkshopFactory = std::function<engine::Component*(engine::SceneObject& overlay, std::shared_ptr<engine::Font>,
                                                           std::function<void()> onClosed)>;
  static void SetWorkshopFactory(WorkshopFactory factory);
  /// Puts one controller into the current scene (what the "SampleScene" screen holds).
  static MainMenuController* CreateScreen();

  /// The menu's layout for a safe area of W x H canvas units.
  struct LayoutFigures {
    float s = 1, u = 1, x = 0, top = 0, blockHeight = 0;
    bool narrow = false;
    int eyebrowSize = 16, titleSize = 30, subtitleSize = 14, hintSize = 12;
  };
  static LayoutFigures ComputeLayout(float W, float H, int buttonCount = 4);

  const char* TypeName() const override { return "MainMenuController"; }
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { ReleaseMenu(); }

  void StartGame();
  void OpenWorkshop();
  void OpenOptions();
  void OpenCommunity();
  void OpenPrivacy();
  static void QuitGame();
  void ShowPlaceholder(const std::string& feature);
  /// The next screen could not start loading: buttons back, "重新开始" and a failure hint.
  void ShowLoadingFailure();

  bool Loading() const { return loading_; }
  bool AnyOverlayOpen() const;
  MainMenuButton* StartButton() const;
  MainMenuButton* MenuButtonAt(int index) const;
  MainMenuButton* CommunityButton() const;
  MainMenuOptionsPanel* OptionsPanel() const { return optionsPanel_.Get(); }
  VeduvezPrivacyPanel* PrivacyPanel() const { return privacyPanel_.Get(); }
  MainMenuCommunityPanel* CommunityPanel() const { return communityPanel_.Get(); }
  engine::Text* Status() const { return status_.Get(); }
  engine::CanvasGroup* MenuInteraction() const { return menuInteraction_.Get(); }
  const LayoutFigures& Figures() const { return figures_; }

 private:
  void BuildMenu();
  void ReleaseMenu();
  void UpdateLayout();
  engine::Text* CreateText(const char* name, const char* text, engine::Color colour, bool bold);
  engine::RectTransform* CreateRule(const char* name, engine::Color colour);
  MainMenuButton* CreateButton(const char* name, const char* label, int symbol, bool primary, bool placeholder);
  void SetMenuBlocked(bool blocked);
  void SelectButton(MainMenuButton* button);
  bool OverlayRefuses() const;
  void CloseOptions();
  void CloseCommunity();
  void CloseWorkshop();
  void ClosePrivacy();
  MainMenuOverlayPanel* Workshop() const;
  // (the loading task reports a failure through ShowLoadingFailure)

  std::array<engine::Ref<MainMenuButton>, 4> menuButtons_;
  engine::Ref<engine::RectTransform> canvasRect_, contentRect_, accentRect_, dividerRect_;
  engine::Ref<engine::CanvasGroup> menuInteraction_;
  engine::Ref<MainMenuOptionsPanel> optionsPanel_;
  engine::Ref<VeduvezPrivacyPanel> privacyPanel_;
  engine::Ref<MainMenuCommunityPanel> communityPanel_;
  engine::Ref<engine::Component> workshopPanel_;
  engine::Ref<MainMenuButton> communityButton_;
  engine::Ref<engine::Text> firstTitle_, secondTitle_, subtitle_, status_;
  std::shared_ptr<engine::Font> menuFont_;
  bool returnToOptions_ = false;
  bool loading_ = false;
  bool menuInitialized_ = false;
  bool laidOutOnce_ = false;
  engine::Vec2 lastCanvasSize_;
  engine::Rect lastSafeArea_;
  double hintUntil_ = 0;
  LayoutFigures figures_;
};
