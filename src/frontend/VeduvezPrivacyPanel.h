#pragma once
// The privacy overlay: the full policy text in a scrolling card. In consent
// mode (no consent stored for the current text) it offers only "decline and
// quit" and "accept and continue"; once consent exists it is a read-only page
// with one "back" button.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Font;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

/// Privacy overlay on the object "Privacy Overlay"; sizes in canvas units of a 1280 x 720 expand canvas.
class VeduvezPrivacyPanel : public engine::Component {
 public:
  static constexpr const char* UnreadableText = "隐私政策暂时无法读取，请退出后重试。";

  const char* TypeName() const override { return "VeduvezPrivacyPanel"; }
  void Initialize(std::shared_ptr<engine::Font> sharedFont, std::function<void()> onClosed);
  /// Consent mode when asked for or when no consent is stored; read-only otherwise.
  void Open(bool requestConsent);
  bool IsOpen() const;
  bool RequiresConsent() const { return requiresConsent_; }
  void Accept();
  void Decline();
  void Close();
  void Update() override;

  engine::Button* AcceptButton() const { return accept_.Get(); }
  engine::Button* DeclineButton() const { return decline_.Get(); }
  engine::Button* CloseButton() const { return close_.Get(); }
  engine::Text* Heading() const { return heading_.Get(); }
  engine::Text* Body() const { return body_.Get(); }
  engine::RectTransform* Card() const { return card_.Get(); }
  engine::RectTransform* Viewport() const { return viewport_.Get(); }
  engine::RectTransform* Introduction() const;

 private:
  engine::RectTransform* Rect(const char* name, engine::RectTransform* parent);
  engine::Text* Label(const char* name, const char* text, engine::RectTransform* parent, int size,
                      engine::Color colour);
  engine::Button* Button(const char* name, const char* caption, engine::RectTransform* parent,
                         std::function<void()> onClick);
  void Layout();

  engine::Ref<engine::RectTransform> root_, safe_, card_, viewport_, content_, actions_;
  engine::Ref<engine::Text> heading_, introduction_, body_;
  engine::Ref<engine::Button> accept_, decline_, close_;
  engine::Ref<engine::ScrollView> scroll_;
  std::shared_ptr<engine::Font> font_;
  std::function<void()> closed_;
  bool requiresConsent_ = false;
  bool initialized_ = false;
  engine::Vec2 previousSize_;
  engine::Rect previousSafeArea_;
};
