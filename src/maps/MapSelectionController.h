#pragma once
// The map-selection screen ("GameScene"): three cards with painted previews of
// the map themes, a back button to the main menu and an enter button that loads
// the sandbox. The whole screen is built in code when the controller is created;
// every card click stores the choice at once.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "maps/MapSelectionLayout.h"

namespace engine {
class Button;
class Font;
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

/// Builds and runs the map-selection screen; sizes are canvas units of its 1920 x 1080 canvas.
class MapSelectionController : public engine::Component {
 public:
  /// One theme's card and its parts.
  struct MapCard {
    engine::Ref<engine::RectTransform> Rect, PreviewRect, TitleRect, NumberRect, BadgeRect;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> Badge;
    std::array<engine::Ref<engine::Image>, 4> Edges;
  };

  /// The front end's shared font and large menu button (the app fills this slot; without it
  /// the engine's default font and flat buttons stand in).
  struct FrontEndHooks {
    std::function<std::shared_ptr<engine::Font>()> createFont;
    /// Makes `rect` a menu button with the play (primary) or back symbol, wired to its content
    /// node and label; returns the button.
    std::function<engine::Button*(engine::RectTransform* rect, engine::RectTransform* content, engine::Text* label,
                                  bool primary)>
        makeButton;
    /// Lays out a button made by makeButton at that scale.
    std::function<void(engine::Button*, float scale)> layoutButton;
  };
  static void SetFrontEndHooks(FrontEndHooks hooks);

  /// Builds the screen on a fresh object (what the "GameScene" screen holds).
  static MapSelectionController* CreateScreen();

  void SelectMap(int index);
  void EnterMap();
  /// Loads the main menu.
  static void ReturnToMenu();
  void UpdateLayout();

  int SelectedMap() const { return selectedMap_; }
  bool Entering() const { return entering_; }
  const MapCard& Card(int index) const { return cards_[index]; }
  engine::Button* EnterButton() const { return enterButton_.Get(); }
  engine::Button* BackButton() const { return backButton_.Get(); }
  engine::Text* Footer() const { return footer_.Get(); }
  engine::Text* EnterLabel() const { return enterLabel_.Get(); }
  engine::ScrollView* Scroll() const { return scrollRect_.Get(); }
  engine::RectTransform* Content() const { return contentRect_.Get(); }
  engine::RectTransform* Viewport() const { return viewportRect_.Get(); }
  const MapSelectionLayout& LastLayout() const { return layout_; }

  /// The content offset that keeps a card [top, bottom] (distance below the content's top) in view.
  static float ScrollToShow(float top, float bottom, float scroll, float viewportHeight, float contentHeight);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  const char* TypeName() const override { return "MapSelectionController"; }

 private:
  engine::RectTransform* CreateActionButton(bool primary);
  void CreateCard(int index);
  engine::Text* CreateText(engine::RectTransform* parent, const std::string& name, const std::string& content,
                           int size, engine::Color32 colour);
  void LayoutCard(MapCard& card, bool portrait, float cardHeight);
  void EnsureFocusedCardVisible();

  std::array<MapCard, 3> cards_;
  engine::Ref<engine::RectTransform> canvasRect_, titleRect_, titleAccentRect_, backRect_, footerRect_, enterRect_;
  engine::Ref<engine::RectTransform> viewportRect_, contentRect_;
  engine::Ref<engine::ScrollView> scrollRect_;
  engine::Ref<engine::Button> backButton_, enterButton_;
  engine::Ref<engine::Text> backLabel_, enterLabel_;
  engine::Ref<engine::Text> title_, footer_;
  engine::Ref<engine::SceneObject> lastFocusedCard_;
  std::shared_ptr<engine::Font> font_;
  engine::Vec2 lastCanvasSize_{-1, -1};
  MapSelectionLayout layout_;
  int selectedMap_ = 0;
  bool entering_ = false;
  bool started_ = false;
};
