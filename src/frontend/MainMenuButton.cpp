/*
 * Eases three values between 0 and 1 toward targets set by the selection state and passes them on
 * to the graphic, text colours and content position. DoStateTransition picks the targets, Update
 * moves the values, and ApplyAppearance is the one place that writes them out. Configure has to
 * run first: until graphic, label and content are all present, ApplyAppearance does nothing.
 */
#include "frontend/MainMenuButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuButtonGraphic.h"

using engine::Color32;
using engine::Vec2;

namespace {
// The minimum keeps text readable on small layouts: 28 units at scale 0.4 round to 11, so the
// label gets 14.
int FontSize(float size, int minimum) { return std::max(minimum, engine::mathf::RoundToInt(size)); }

// Clamped first because converting an out-of-range float to an 8-bit integer is undefined.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

engine::Color Mix(Color32 a, Color32 b, float t) {
  t = engine::mathf::Clamp01(t);
  return engine::ToColor(Color32{Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t),
                                 Byte(a.b + (b.b - a.b) * t), 255});
}

constexpr Color32 kGrey{124, 148, 157, 255};

// Linear, not exponential: at rate 8 a full 0 to 1 change takes 1/8 second, at rate 14 about 0.07.
// A negative dt counts as no time.
float Step(float current, float target, float rate, float dt) {
  return engine::mathf::MoveTowards(current, target, rate * std::max(0.0f, dt));
}
}  // namespace

void MainMenuButton::Configure(MainMenuButtonGraphic* graphic, engine::RectTransform* textContent, engine::Text* label,
                               engine::Text* statusBadge, bool isPrimary) {
  artwork_ = graphic;
  content_ = textContent;
  label_ = label;
  badge_ = statusBadge;
  primary_ = isPrimary;
  SetLayout(1);
  EvaluateAndTransition(true);
}

// Needs Configure to have stored label and content. The caption goes under the content node so
// that it shifts with the label on a press; the final SetLayout switches to the two-line
// arrangement at the current unit.
void MainMenuButton::ConfigureCommunity(engine::Text* caption) {
  communityCaption_ = caption;
  if (caption && content_.Get()) caption->GetRectTransform()->SetParent(content_.Get());
  if (engine::Text* l = label_.Get()) l->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  if (caption) caption->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  SetLayout(unit_);
}

void MainMenuButton::SetLayout(float u) {
  // A NaN or infinite unit is ignored and the last layout stays.
  if (!std::isfinite(u)) return;
  unit_ = u;
  if (MainMenuButtonGraphic* g = artwork_.Get()) g->SetScale(u);
  engine::Text* label = label_.Get();
  if (label) {
    engine::RectTransform* r = label->GetRectTransform();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({74 * u, 0});
    // The wider right margin leaves room for the badge: at u = 0.5 the label ends 88.5 from the
    // right edge with one, 26 without.
    r->SetOffsetMax({-(badge_.Get() ? 177 : 52) * u, 0});
    label->SetFontSize(FontSize(28 * u, 14));
  }
  if (engine::Text* caption = communityCaption_.Get()) {
    // Replaces the single-line placement just made: label above the middle line, caption below it.
    if (label) {
      engine::RectTransform* r = label->GetRectTransform();
      r->SetAnchors({0, 0.5f}, {1, 0.5f});
      r->SetOffsetMin({102 * u, -4 * u});
      r->SetOffsetMax({-64 * u, 52 * u});
      label->SetFontSize(FontSize(34 * u, 16));
    }
    engine::RectTransform* c = caption->GetRectTransform();
    c->SetAnchors({0, 0.5f}, {1, 0.5f});
    c->SetOffsetMin({104 * u, -43 * u});
    c->SetOffsetMax({-64 * u, -3 * u});
    caption->SetFontSize(FontSize(20 * u, 12));
  }
  if (engine::Text* badge = badge_.Get()) {
    engine::RectTransform* r = badge->GetRectTransform();
    r->Place({1, 0.5f}, {1, 0.5f}, {-23 * u, 3.5f * u}, {140 * u, 34 * u});
    badge->SetFontSize(FontSize(16 * u, 10));
  }
  ApplyAppearance();
}

void MainMenuButton::DoStateTransition(engine::SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  using S = engine::SelectionState;
  // Only targets change here, so a state change halfway through an animation continues from the
  // current values.
  targetFocus_ = (state == S::Highlighted || state == S::Pressed || state == S::Selected) ? 1.0f : 0.0f;
  targetPress_ = state == S::Pressed ? 1.0f : 0.0f;
  targetAvailability_ = 1;
  if (instant) {
    focus_ = targetFocus_;
    press_ = targetPress_;
    availability_ = targetAvailability_;
    ApplyAppearance();
  }
}

void MainMenuButton::Update() {
  engine::Button::Update();
  // At rest nothing is rebuilt. The exact comparison relies on MoveTowards ending on the target
  // itself.
  if (focus_ == targetFocus_ && press_ == targetPress_ && availability_ == targetAvailability_) return;
  const float dt = engine::Time::unscaledDeltaTime();
  focus_ = Step(focus_, targetFocus_, FocusRate, dt);
  press_ = Step(press_, targetPress_, PressRate, dt);
  availability_ = Step(availability_, targetAvailability_, AvailabilityRate, dt);
  ApplyAppearance();
}

void MainMenuButton::ApplyAppearance() {
  MainMenuButtonGraphic* g = artwork_.Get();
  engine::Text* label = label_.Get();
  engine::RectTransform* content = content_.Get();
  if (!g || !label || !content) return;
  g->focus = focus_;
  g->press = press_;
  g->availability = availability_;
  g->SetVerticesDirty();
  // Drops the text by 2 units at full press, from -1.5 to -3.5, the same travel as the face in
  // MainMenuButtonGraphic::ButtonMesh.
  content->SetAnchoredPosition({0, unit_ * (-1.5f - 2 * press_)});
  const float f = engine::mathf::Clamp01(focus_);
  const bool community = communityCaption_.Get() != nullptr;
  Color32 a{220, 231, 229, 255}, b{255, 243, 215, 255};
  if (primary_) a = {40, 42, 40, 255}, b = {26, 34, 35, 255};
  // Comes after the primary colours so that a community button overrides them.
  if (community) a = {241, 253, 249, 255}, b = {255, 245, 216, 255};
  const engine::Color base = Mix(a, b, f);
  label->SetColor(Mix(engine::ToColor32(base), kGrey, 0.72f * (1 - availability_)));
  if (engine::Text* caption = communityCaption_.Get()) {
    const Color32 c{Byte(184 + 37 * f), Byte(225 + 22 * f), Byte(228 + 14 * f), 255};
    caption->SetColor(Mix(c, kGrey, 1 - availability_));
  }
  if (engine::Text* badge = badge_.Get())
    badge->SetColor(engine::ToColor(Color32{Byte(163 + 57 * f), Byte(192 + 40 * f), Byte(202 + 24 * f), 255}));
}
