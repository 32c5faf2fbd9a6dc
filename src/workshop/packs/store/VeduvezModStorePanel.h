#pragma once
// The content-pack store: a full-screen overlay of the sandbox listing the 20
// built-in content packs in four category tabs, as pooled cards with a painted
// cover, live previews of the pack's objects, a short text and two buttons that
// install, switch on and off, and remove a pack through the pack registry. After
// a change the drawer recounts its tabs; installing a vehicle or weapon pack, and
// enabling any pack, closes the store and opens the drawer at the new content.
//
// The store is shown exactly while its component is enabled: the sandbox opens it
// by enabling it, Escape closes it by disabling it, and nothing runs while hidden.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Font;
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine
class VeduvezButton;
class VeduvezModStoreGraphic;
class VeduvezObjectCatalog;
class VeduvezObjectPanel;
class VeduvezObjectWorld;
class VeduvezSceneController;

/// The store overlay; layout in canvas units of a safe area 360 units high.
class VeduvezModStorePanel : public engine::Component {
 public:
  /// One store entry.
  struct ModDefinition {
    std::string Name, Author, Description, Version, Size, Id;
    int Category = 0;  ///< index into CategoryNames
    int Art = 0;       ///< cover design and accent of the card
  };

  /// One reusable card of the list.
  struct ModCard {
    engine::Ref<engine::RectTransform> Root, Cover, Tag;
    engine::Ref<VeduvezModStoreGraphic> CardArt, CoverArt, TagArt;
    engine::Ref<engine::Text> Name, Author, Description, TagText;
    engine::Ref<VeduvezButton> Action, Remove;
    int Index = -1;  ///< entry of Mods shown; -1 when none
    int PreviewCount = 0;
    std::vector<engine::Ref<engine::Image>> Previews;
    std::vector<int> PreviewIndices;
  };

  static constexpr int CategoryCount = 4;
  static constexpr double HintSeconds = 3.5;
  static const std::array<std::string, CategoryCount>& CategoryNames();
  /// The 20 entries in card order.
  static const std::vector<ModDefinition>& Mods();
  /// The catalog ids a pack's cover previews, in slot order.
  static std::vector<std::string> PreviewIds(const std::string& packId);

  /// Fills the sandbox's store slot: the store is built on "Mod Store" at every sandbox start.
  static void Install(VeduvezObjectWorld& world);

  VeduvezModStorePanel();
  ~VeduvezModStorePanel() override;
  const char* TypeName() const override { return "VeduvezModStorePanel"; }
  /// Once only: remembers the font and the drawer (which may be absent) and hides the store.
  void Initialize(std::shared_ptr<engine::Font> sharedFont, VeduvezObjectPanel* objects);
  void Open();
  void Close() { SetEnabled(false); }
  bool IsOpen() const { return initialized_ && IsActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // The cards' actions and the tabs (what their buttons call).
  void Download(int entry);
  void Uninstall(int entry);
  void SetCategory(int value);
  void ShowHint(const std::string& message);

  // Views.
  bool Built() const { return built_; }
  int Category() const { return category_; }
  int Columns() const { return columns_; }
  float CardWidth() const { return cardWidth_; }
  float WindowWidth() const { return windowWidth_; }
  const std::vector<int>& VisibleMods() const { return visibleMods_; }
  const std::vector<ModCard>& Cards() const { return cards_; }
  engine::RectTransform* Frame() const { return frame_.Get(); }
  engine::RectTransform* Viewport() const { return viewport_.Get(); }
  engine::RectTransform* Content() const { return content_.Get(); }
  engine::RectTransform* ScrollTrack() const { return scrollTrack_.Get(); }
  engine::RectTransform* ScrollThumb() const { return scrollThumb_.Get(); }
  engine::RectTransform* Toast() const { return toast_.Get(); }
  engine::RectTransform* CloseRect() const { return closeRect_.Get(); }
  engine::RectTransform* Backdrop() const { return backdrop_.Get(); }
  engine::ScrollView* Scroll() const { return scroll_.Get(); }
  const std::vector<engine::Ref<VeduvezButton>>& Tabs() const { return tabs_; }
  bool ToastShown() const;
  std::string ToastText() const;
  std::string FooterText() const;
  bool OwnsPreviewCatalog() const { return ownCatalog_ != nullptr; }
  /// The catalog the previews come from: the drawer's, else the store's own.
  VeduvezObjectCatalog* PreviewCatalog();

 private:
  void Show();
  void EnsureBuilt();
  void BuildCanvas();
  void BuildWindow();
  ModCard BuildCard();
  void BindCard(ModCard& card, int index);
  void RefreshCardState(ModCard& card);
  void RefreshInstallState();
  void ClearPreviews(ModCard& card);
  void Preview(ModCard& card, const std::string& id);
  void Layout();
  void LayoutContent();
  void RefreshVisibleCards();
  void UpdateScrollThumb();
  void UpdatePreviews();
  /// After a change: the drawer recounts, the cards follow the registry.
  void Changed();
  void OpenDrawerAt(const ModDefinition& entry, bool withStatus);
  engine::Text* Label(const std::string& name, engine::RectTransform* parent, int size, uint32_t rgb);
  VeduvezModStoreGraphic* Art(const std::string& name, engine::RectTransform* parent, int part, int variant,
                              bool hit);
  float ScrollOffset() const;

  engine::Ref<engine::RectTransform> root_, safe_, frame_, closeRect_, viewport_, content_, scrollTrack_, scrollThumb_,
      toast_, backdrop_;
  engine::Ref<engine::Text> toastText_, footer_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasScaler> scaler_;
  engine::Ref<engine::ScrollView> scroll_;
  std::vector<engine::Ref<VeduvezButton>> tabs_;
  std::vector<ModCard> cards_;
  std::vector<int> visibleMods_;
  std::shared_ptr<engine::Font> font_;
  engine::Ref<VeduvezObjectPanel> objectPanel_;
  std::unique_ptr<VeduvezObjectCatalog> ownCatalog_;
  int columns_ = 0;
  float cardWidth_ = 0;
  float windowWidth_ = 0;
  bool built_ = false;
  bool initialized_ = false;
  engine::Vec2 previousSize_{-1, -1};
  engine::Rect previousSafeArea_{};
  double toastUntil_ = 0;
  int category_ = 0;
};
