#pragma once
// The catalog drawer of the sandbox and the small HUD around it: the "Open
// objects" button, the framed drawer with heading, placed-object counter, a
// horizontally scrolling strip of twelve category tabs and a two-column grid
// of pooled object cards; the placement drag's cancel zone and guide line; the
// one status line of the sandbox (ShowStatus) and the population warning; the
// control panels of selected things; and the first-use help of war-mode items.
// It reads no input beyond its buttons and tab strip: the gesture machine asks
// which card lies under a pointer, scrolls it, selects cards and opens it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "scene/VeduvezControlPanels.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Font;
class Image;
class RectTransform;
class ScrollView;
class Sprite;
class Text;
}  // namespace engine
class VeduvezButton;
class VeduvezCatalogGraphic;
class VeduvezObjectCatalog;
class VeduvezObjectDefinition;
class VeduvezObjectWorld;

/// The drawer; canvas units (the safe area is 360 units tall), screen points in pixels with y up.
class VeduvezObjectPanel : public engine::Component {
 public:
  /// One grid cell of the current tab.
  struct CardPosition {
    int Index = -1;
    int Row = 0;
    int Column = 0;
    bool Wide = false;
  };

  static constexpr float TouchSize = 48;
  static constexpr int TabCount = 12;
  static constexpr const char* FirstUseHelpKeyPrefix = "Veduvez.WarModeHelp.";
  static constexpr int FirstUseHelpVersion = 1;
  static constexpr const char* AttackTargetPrompt = "请选择一个存活的人物目标";
  static constexpr const char* PopulationMessage = "人口超标 场景超过10人则不再克隆";

  const char* TypeName() const override { return "VeduvezObjectPanel"; }

  void Initialize(VeduvezObjectWorld* objects, std::shared_ptr<engine::Font> uiFont);
  void RefreshLayout();
  void ApplyLayout(engine::Rect area, engine::Vec2 display);
  static float DrawerWidth(float safeWidth);

  // Drawer.
  void SetOpen(bool open);
  void SetCategory(int category);
  void RefreshCatalog();
  void OpenCharacters(const std::string& packId);
  void OpenObjectCategory(int desired, const std::string& objectId);
  void Select(int index);
  void ScrollBy(float logicalDelta);
  static bool InCategory(const VeduvezObjectDefinition& definition, int category);
  static bool UsesHeadPreview(int index);
  static const std::array<int, TabCount>& TabCategoryOrder();
  static const std::array<std::string, TabCount>& CategoryNames();
  /// The usage hint shown when a card is selected, or empty.
  /// The selected card's hint (an explosive's comes from the world's slot).
  std::string SelectionHint(int index) const;

  // Hit tests (screen pixels, y up).
  int CardAt(engine::Vec2 screen) const;
  bool OverViewport(engine::Vec2 screen) const;
  bool OverDrawer(engine::Vec2 screen) const;
  bool OverCancel(engine::Vec2 screen) const;
  engine::Vec2 CardScreenCenter(int index) const;
  float UnitPixels() const;
  static bool Contains(const engine::RectTransform* rect, engine::Vec2 screen);

  // Placement feedback.
  void SetDragging(bool value);
  void ShowGuide(engine::Vec2 finger, engine::Vec2 target, bool touch);

  // Status.
  void ShowStatus(const std::string& message);
  static engine::RectTransform* AddHintBackdrop(engine::Text* label);

  // First-use help of war-mode items.
  bool TryShowFirstUseHelp(int index);
  static bool TryGetFirstUseHelp(int index, std::string& title, std::string& body);
  bool IsFirstUseHelpOpen() const;
  void CancelFirstUseHelp();
  void CloseFirstUseHelp(bool markSeen);
  void SetFirstUseHelpDismissed(std::function<void()> callback) { firstUseHelpDismissed_ = std::move(callback); }

  // Control panels: the weapon strip, the armour strip and the vehicle controls of their subsystems, and the
  // person controls.
  void SetControlPanels(VeduvezPointerPanel* weapons, VeduvezPointerPanel* armor, VeduvezPointerPanel* drive,
                        VeduvezPersonPanel* characters);
  VeduvezPointerPanel* Weapons() const { return weapons_.Get(); }
  const std::shared_ptr<engine::Font>& Font() const { return font_; }
  VeduvezPointerPanel* Armor() const { return armor_.Get(); }
  VeduvezPointerPanel* Drive() const { return drive_.Get(); }
  VeduvezPersonPanel* Characters() const { return characters_.Get(); }

  // Views.
  bool IsOpen() const { return isOpen_; }
  int Category() const { return category_; }
  int SelectedIndex() const { return selected_; }
  float ScrollOffset() const { return scroll_; }
  float ContentHeight() const { return contentHeight_; }
  bool Dragging() const { return dragging_; }
  const std::vector<CardPosition>& Positions() const { return positions_; }
  engine::RectTransform* SafeRect() const { return safe_.Get(); }
  engine::RectTransform* DrawerRect() const { return drawer_.Get(); }
  engine::RectTransform* ViewportRect() const { return viewport_.Get(); }
  engine::RectTransform* CancelRect() const { return cancel_.Get(); }
  engine::RectTransform* StatusRect() const { return statusRect_.Get(); }
  engine::RectTransform* PopulationWarningRect() const { return populationWarning_.Get(); }
  engine::RectTransform* OpenButtonRect() const;
  engine::Text* StatusText() const { return status_.Get(); }
  engine::Text* CountText() const { return count_.Get(); }
  bool StatusShown() const;
  VeduvezObjectCatalog* PreviewCatalog() const;
  VeduvezObjectWorld* World() const { return world_.Get(); }
  const std::vector<engine::Ref<VeduvezButton>>& Tabs() const { return tabs_; }
  int CardSlotCount() const { return static_cast<int>(cards_.size()); }
  engine::RectTransform* CardSlot(int k) const { return cards_[static_cast<size_t>(k)].Get(); }
  int CardSlotIndex(int k) const { return cardIndices_[static_cast<size_t>(k)]; }
  engine::RectTransform* FirstUseHelpCard() const { return firstUseHelpCard_.Get(); }
  int FirstUseHelpIndex() const { return firstUseHelpIndex_; }

  void Update() override;

 private:
  engine::RectTransform* MakeRect(const std::string& name, engine::RectTransform* parent);
  VeduvezCatalogGraphic* Artwork(const std::string& name, engine::RectTransform* parent, int part, bool hit);
  engine::Text* MakeLabel(const std::string& text, engine::RectTransform* parent, int size);
  engine::Image* MakePanel(const std::string& name, engine::RectTransform* parent, engine::Color32 colour);
  VeduvezButton* MakeButton(const std::string& name, const std::string& caption, engine::RectTransform* parent,
                            int part, std::function<void()> action, VeduvezCatalogGraphic** art);
  static void PlaceTopLeft(engine::RectTransform* r, float x, float y, float w, float h);
  void RevealCategory();
  void LayoutCards(float width);
  void RefreshVisibleCards();
  void AddCard();
  void LayoutIcon(size_t slot);
  void UpdatePreviews();
  void LayoutStatus(float width);
  void KeepStatusClearOfPanels();
  void BuildPopulationWarning();
  static void ConfigureSingleLine(engine::Text* t);
  static constexpr engine::Color32 PaperText{255, 245, 220, 255};
  void BuildFirstUseHelp();
  void LayoutFirstUseHelp(float width);
  int CountInCategory(int category) const;
  float SafeWidth() const;

  engine::Ref<engine::RectTransform> canvasRect_, safe_, drawer_, viewport_, content_, cancel_, statusRect_,
      connector_, scrollTrack_, scrollThumb_, categoryViewport_, categoryContent_, populationWarning_, heading_,
      countRect_, footer_, emblem_, closeRect_;
  engine::Ref<engine::RectTransform> firstUseHelpRoot_, firstUseHelpCard_, firstUseHelpIconWell_, firstUseHelpIcon_,
      firstUseHelpDivider_, firstUseHelpConfirm_, firstUseHelpClose_, firstUseHelpAccent_, firstUseHelpEyebrow_,
      firstUseHelpTitleRect_, firstUseHelpBodyRect_;
  engine::Ref<engine::Text> firstUseHelpTitle_, firstUseHelpBody_;
  engine::Ref<engine::Image> firstUseHelpIconImage_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasScaler> scaler_;
  engine::Ref<engine::ScrollView> categoryScroll_;
  std::shared_ptr<engine::Font> font_;
  engine::Ref<VeduvezObjectWorld> world_;
  engine::Ref<VeduvezButton> openButton_;
  std::vector<engine::Ref<engine::RectTransform>> cards_;
  std::vector<engine::Ref<VeduvezCatalogGraphic>> cardArt_;
  std::vector<engine::Ref<engine::Image>> cardIcons_;
  std::vector<engine::Ref<engine::Text>> cardNames_;
  std::vector<int> cardIndices_;
  std::vector<CardPosition> positions_;
  std::vector<engine::Ref<VeduvezButton>> tabs_;
  std::vector<engine::Ref<VeduvezCatalogGraphic>> tabArt_;
  std::vector<engine::Ref<engine::Text>> tabLabels_;
  engine::Ref<engine::Text> status_, count_;
  engine::Ref<VeduvezPointerPanel> weapons_, armor_, drive_;
  engine::Ref<VeduvezPersonPanel> characters_;
  std::function<void()> firstUseHelpDismissed_;
  float gridWidth_ = 0;
  int displayedCount_ = -1;
  float scroll_ = 0;
  float contentHeight_ = 0;
  double statusUntil_ = 0;
  double populationWarningUntil_ = 0;
  int selected_ = -1;
  engine::Vec2 lastScreen_{-1, -1};
  engine::Rect lastSafe_{};
  bool dragging_ = false;
  bool isOpen_ = false;
  int category_ = 0;
  int firstUseHelpIndex_ = -1;
  bool initialized_ = false;
};
