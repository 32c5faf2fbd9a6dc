#pragma once
// The root of the sandbox screen ("VeduvezScene"). On creation it reads the
// stored map theme and builds everything else in code, in a fixed order: the
// camera, the parallax backdrop with the ground, the HUD (menu, store, quick
// battle and custom battlefield buttons, battle status line, menu and prompt
// overlays), the object world, the custom-battlefield colouring, the drawer,
// the content-pack store and last the gesture input. It is the one place
// where Escape is routed and the screen is left.
#include <functional>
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
class Sprite;
class SpriteRenderer;
class Text;
class Texture;
}  // namespace engine
class VeduvezBody;
class VeduvezButton;
class VeduvezCameraController;
class VeduvezObjectInteraction;
class VeduvezObjectPanel;
class VeduvezObjectWorld;
class ZavozUzozuzor;

/// The world-space colouring of the two deployment halves shown while the custom battlefield is open.
class VeduvezCustomBattlefield : public engine::Component {
 public:
  static constexpr engine::Color32 BlueField{77, 149, 194, 84};
  static constexpr engine::Color32 RedField{205, 91, 93, 84};
  static constexpr engine::Color32 BlueGround{83, 165, 190, 144};
  static constexpr engine::Color32 RedGround{218, 103, 96, 144};

  const char* TypeName() const override { return "VeduvezCustomBattlefield"; }
  void Initialize();
  void SetVisible(bool visible);
  void ReleaseResources();
  void OnDestroy() override { ReleaseResources(); }
  bool Initialized() const { return initialized_; }
  const std::vector<engine::Ref<engine::SpriteRenderer>>& Renderers() const { return renderers_; }

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
  std::vector<std::shared_ptr<engine::Texture>> textures_;
  bool initialized_ = false;
};

/// The sandbox screen's controller; HUD sizes in canvas units of the 640 x 360 height-matched canvas.
class VeduvezSceneController : public engine::Component {
 public:
  /// Puts one controller into the current scene (what the "VeduvezScene" screen holds). The object world
  /// comes first and `install` fills its slots (war referee, store, control panels) before the HUD, the
  /// drawer and the store are built from them.
  static VeduvezSceneController* CreateScreen(const std::function<void(VeduvezObjectWorld&)>& install = {});

  const char* TypeName() const override { return "VeduvezSceneController"; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override { ReleaseResources(); }

  void Initialize(int theme);
  void SetMenuOpen(bool open);
  void SetQuickBattleOpen(bool open);
  void SetCustomBattlefieldOpen(bool open);
  void RunMenuEntry(int entry);
  void LeaveTo(const std::string& scene);
  void ClearScene();
  void QuitGame();
  void OpenModStore();
  void ConfirmQuickBattle();
  void ConfirmCustomBattlefield();
  engine::Text* Label(const std::string& name, const std::string& content, int size,
                      engine::RectTransform* parent = nullptr);
  static void Place(engine::RectTransform* rect, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                    engine::Vec2 size);
  void UpdateLayout();
  void ReleaseResources();
  /// Shows a custom-battlefield warning for 4 s of unscaled time.
  void ShowCustomBattlefieldWarning(const std::string& text);

  // Published links.
  VeduvezCameraController* CameraControls() const { return cameraControls_.Get(); }
  ZavozUzozuzor* Background() const { return background_.Get(); }
  VeduvezObjectWorld* Objects() const { return objects_.Get(); }
  VeduvezObjectPanel* ObjectPanel() const { return objectPanel_.Get(); }
  engine::Component* ModStore() const { return modStore_.Get(); }
  VeduvezObjectInteraction* ObjectInput() const { return objectInput_.Get(); }

  bool Initialized() const { return initialized_; }
  bool Leaving() const { return leaving_; }
  bool MenuOpen() const { return menuOpen_; }
  bool QuickBattleOpen() const;
  bool CustomBattlefieldOpen() const { return customBattlefieldOpen_; }
  bool CustomBattlefieldWarningShown() const;
  std::string CustomBattlefieldWarningText() const;
  bool StoreOpen() const;
  float SafeWidth() const { return safeWidth_; }
  engine::RectTransform* SafeArea() const { return safeArea_.Get(); }
  /// The "Mod商店" button's rectangle.
  engine::RectTransform* StoreButtonRect() const { return storeRect_.Get(); }
  engine::RectTransform* StatusBackdrop() const { return statusBackdrop_.Get(); }
  VeduvezButton* MenuButton() const { return menuButton_.Get(); }
  VeduvezButton* CustomBattlefieldButton() const { return customButton_.Get(); }
  VeduvezCustomBattlefield* Field() const { return field_.Get(); }
  /// Applies the layout for a canvas of `safeWidth` x 360 units (what UpdateLayout does after measuring).
  void ApplyLayout(float safeWidth);

 private:
  void BuildUI();
  void BuildMenu();
  void BuildQuickBattlePrompt();
  void BuildCustomBattlefieldPrompt();
  engine::RectTransform* Overlay(const std::string& name, int order, engine::Color32 dimmer, bool hasDimmer,
                                 std::function<void()> onDimmerClick);
  static void Band(engine::RectTransform* rect, float top, float height, float left, float right);
  engine::Image* Plate(const std::string& name, engine::RectTransform* parent, engine::Color32 colour);

  engine::Ref<VeduvezCameraController> cameraControls_;
  engine::Ref<ZavozUzozuzor> background_;
  engine::Ref<VeduvezObjectWorld> objects_;
  engine::Ref<VeduvezObjectPanel> objectPanel_;
  engine::Ref<engine::Component> modStore_;
  engine::Ref<VeduvezObjectInteraction> objectInput_;
  bool initialized_ = false;
  bool leaving_ = false;
  bool menuOpen_ = false;
  bool customBattlefieldOpen_ = false;
  engine::Ref<engine::RectTransform> canvasRect_, safeArea_, menuRect_, storeRect_, quickRect_, customRect_;
  engine::Ref<engine::RectTransform> menuRoot_, quickRoot_, quickPanel_, quickConfirm_, quickCancel_;
  engine::Ref<engine::RectTransform> customRoot_, customSign_, customStart_, customHint_, customWarning_;
  engine::Ref<engine::Text> customWarningText_;
  double customWarningUntil_ = 0;
  engine::Ref<engine::Text> battleStatus_;
  engine::Ref<engine::RectTransform> statusBackdrop_;
  engine::Ref<VeduvezButton> menuButton_, customButton_;
  engine::Ref<VeduvezCustomBattlefield> field_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::CanvasScaler> scaler_;
  std::shared_ptr<engine::Font> font_;
  std::function<void(std::shared_ptr<engine::Font>&)> releaseFont_;
  engine::Vec2 lastCanvasSize_{-1, -1};
  engine::Rect lastSafeArea_{};
  float safeWidth_ = 640;
  std::string shownStatus_;
};
