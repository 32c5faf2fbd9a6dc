#pragma once
// The options overlay: a full-screen console with a header and back button, a
// scrolling area with the sound card (master volume, mute) and the help card
// (controls, privacy policy), and a footer that tells whether the settings are
// saved. Every change goes straight to VeduvezSettings; the panel stores nothing.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Font;
class Image;
class RectTransform;
class ScrollView;
class Selectable;
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

/// Options overlay on the node "Options Overlay"; positions in design units (see Pixels).
class MainMenuOptionsPanel : public engine::Component {
 public:
  static constexpr uint32_t Ink = 0xEDF0E1, Soft = 0xBED1DA, Warm = 0xEDB66E, Green = 0x72D6B1;
  /// The save lamp while the settings could not be written.
  static constexpr uint32_t Alarm = 0xEE8F80;

  const char* TypeName() const override { return "MainMenuOptionsPanel"; }
  void Initialize(std::shared_ptr<engine::Font> menuFont, std::function<void()> onClosed,
                  std::function<void()> onPrivacy);
  bool IsOpen() const;
  void Open();
  void Close();

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  /// Screen pixels of v design units: unit × v, halves to even.
  int Pixels(float v) const;
  /// The unit of a safe area of that many pixels: clamp(min(A, B) / 900, 0.7, 2.4).
  static float UnitFor(float safeWidth, float safeHeight);

  // What tests and the menu read.
  float LayoutUnit() const { return layoutUnit_; }
  bool TwoColumns() const { return twoColumns_; }
  bool ScrollingOn() const { return scrollingOn_; }
  engine::Slider* VolumeSlider() const { return volumeSlider_.Get(); }
  engine::Toggle* MuteToggle() const { return muteToggle_.Get(); }
  engine::Button* BackButton() const { return backButton_.Get(); }
  engine::Button* ResetButton() const { return resetButton_.Get(); }
  engine::Button* PrivacyButton() const { return privacyButton_.Get(); }
  engine::Text* VolumeValue() const { return volumeValue_.Get(); }
  engine::Text* OutputHint() const { return outputHint_.Get(); }
  engine::Text* MuteValue() const { return muteValue_.Get(); }
  engine::Text* SaveStatus() const { return saveStatus_.Get(); }
  engine::Text* ScrollHint() const { return scrollHint_.Get(); }
  engine::Text* Subtitle() const { return subtitleText_.Get(); }
  engine::Text* Serial() const { return serialText_.Get(); }
  engine::Image* OutputLamp() const { return outputLamp_.Get(); }
  engine::Image* SaveLamp() const { return saveLampImage_.Get(); }
  engine::RectTransform* Content() const { return content_.Get(); }
  engine::RectTransform* Viewport() const { return viewport_.Get(); }
  const std::vector<engine::Ref<engine::Selectable>>& Navigation() const { return navigation_; }

 private:
  engine::RectTransform* Rect(const char* name, engine::RectTransform* parent);
  engine::RectTransform* Surface(const char* name, engine::RectTransform* parent, int style);
  engine::Text* Label(const char* name, const char* text, engine::RectTransform* parent, int size, uint32_t colour);
  engine::Image* Bar(const char* name, engine::RectTransform* parent, uint32_t colour);
  engine::Button* CreateButton(const char* name, const char* caption, engine::RectTransform* parent);
  void Place(engine::RectTransform* node, float x, float y, float width, float height) const;
  float PlaceText(engine::Text* text, float x, float y, float width, float minimumHeight) const;
  void SetScrollPosition(float y);
  void BuildScrollbar();
  void BuildAudio();
  void CreateSlider(engine::RectTransform* parent);
  void CreateMuteSwitch(engine::RectTransform* parent);
  void BuildHelp();
  void SyncControls();
  void RefreshAudioText();
  void Layout();
  float LayoutAudio(float width);
  float LayoutHelp(float width);
  void SelectRelative(int step);

  engine::Ref<engine::RectTransform> root_, safe_, plate_, viewport_, content_, audioCard_, helpCard_;
  engine::Ref<engine::RectTransform> heading_, subtitle_, serial_, divider_, footerRule_, saveLamp_, scrollBarRect_;
  engine::Ref<engine::Text> volumeValue_, outputHint_, muteValue_, saveStatus_, scrollHint_;
  engine::Ref<engine::Text> audioTitle_, audioDescription_, volumeLabel_, volumeEnds_, muteLabel_, muteDescription_,
      audioNote_, helpTitle_, helpDescription_, subtitleText_, serialText_;
  engine::Ref<engine::Text> helpLabels_[4], helpDetails_[4];
  engine::Ref<engine::Slider> volumeSlider_;
  engine::Ref<engine::Toggle> muteToggle_;
  engine::Ref<engine::Image> outputLamp_, saveLampImage_, switchLight_;
  engine::Ref<engine::RectTransform> muteIndicatorWell_, sliderTrack_, handleArea_, handle_, muteStateRect_;
  std::vector<engine::Ref<engine::RectTransform>> ticks_;
  engine::Ref<engine::Button> backButton_, resetButton_, privacyButton_;
  engine::Ref<engine::ScrollView> scroll_;
  std::vector<engine::Ref<engine::Selectable>> navigation_;
  std::vector<std::pair<engine::Ref<engine::Text>, int>> textSizes_;
  float layoutUnit_ = 1;
  std::shared_ptr<engine::Font> font_;
  std::function<void()> closed_;
  engine::Vec2 previousSize_;
  engine::Rect previousSafeArea_;
  engine::Ref<engine::SceneObject> previousFocus_;
  double restoredUntil_ = 0;
  bool initialized_ = false;
  bool twoColumns_ = false;
  bool scrollingOn_ = false;
};
