/*
 * Edits a UTF-8 string at a caret counted in code points and mirrors it into a Text. Selection or
 * a left click activates the field, and OnUpdateSelected then applies each frame's keys, typed
 * text and IME composition. Changes to the value or caret end in Refresh, which pushes the shown
 * string, the placeholder state and the caret redraw. The composition is only displayed, never
 * stored in text_. The caret's place is read back from the Text's layout, so the text must be
 * refreshed before the caret or IME rectangle is computed.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// Cuts code points off the end until the UTF-16 length fits the limit.
void FitLimit(std::vector<char32_t>& cps, int limit) {
  // Whole code points are removed, so a surrogate pair is never split: two emoji take 4 units, and
  // a limit of 3 leaves one.
  if (limit <= 0) return;
  while (!cps.empty() && utf8::Utf16Length(cps) > static_cast<size_t>(limit)) cps.pop_back();
}
}  // namespace

void TextField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

// Disabling a focused field ends the edit like any other exit, so the end-edit event is raised.
void TextField::OnDisable() {
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

void TextField::SetTextComponent(Text* t) {
  textComponent_.Reset(t);
  Refresh();
}

void TextField::SetPlaceholder(Graphic* g) {
  placeholder_.Reset(g);
  Refresh();
}

// Running the current value through Set again cuts it to the new limit and notifies listeners if
// it got shorter.
void TextField::SetCharacterLimit(int n) {
  limit_ = std::max(0, n);
  Set(text_, true);
}

void TextField::SetCaretPosition(int p) {
  int n = static_cast<int>(utf8::Decode(text_).size());
  caret_ = std::clamp(p, 0, n);
  // Restarting the blink puts the caret in its visible half at once.
  blinkStart_ = Time::unscaledTime();
  Refresh();
}

// The stored value and the display are updated before the event, so listeners see the new state.
// An unchanged value raises no event but still refreshes, as the caret may have been pulled in.
void TextField::Set(const std::string& t, bool notify) {
  std::vector<char32_t> cps = utf8::Decode(t);
  if (lineType == TextLineType::SingleLine)
    cps.erase(std::remove_if(cps.begin(), cps.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }), cps.end());
  FitLimit(cps, limit_);
  std::string v = utf8::Encode(cps);
  caret_ = std::min(caret_, static_cast<int>(cps.size()));
  if (v == text_) {
    Refresh();
    return;
  }
  text_ = v;
  Refresh();
  if (notify) onValueChanged_.Invoke(text_);
}

// Does nothing when already focused, so a click that both selects and activates the field starts
// typing once. The caret goes to the end of the value.
void TextField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = static_cast<int>(utf8::Decode(text_).size());
  blinkStart_ = Time::unscaledTime();
  composition_.clear();
  if (!caretGraphic_.Get())
    if (Text* t = textComponent_.Get()) {
      // The caret graphic is made on first use. It shares the text's pivot and stretches over it,
      // so a rectangle in the text's local units can be drawn unchanged.
      RectTransform* rt = CreateUiObject("Caret", t->GetRectTransform());
      rt->SetPivot(t->GetRectTransform()->Pivot());
      rt->Stretch();
      TextCaret* c = rt->Owner().AddComponent<TextCaret>();
      c->SetRaycastTarget(false);
      c->SetField(this);
      caretGraphic_.Reset(c);
    }
  SDL_StartTextInput();
  UpdateImeRect();
  Refresh();
}

// Unfinished composition is dropped, not committed. The focus flag is cleared before the event, so
// a listener that calls back in, or a later deselect, does not raise end-edit twice.
void TextField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  SDL_StopTextInput();
  Refresh();
  onEndEdit_.Invoke(text_);
}

void TextField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void TextField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void TextField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

// Inserts what is allowed at caret_, which must lie within the value, and raises one event for the
// whole batch. It leaves refreshing to the caller.
void TextField::Insert(const std::string& typed) {
  std::vector<char32_t> cps = utf8::Decode(text_);
  std::vector<char32_t> add = utf8::Decode(typed);
  bool changed = false;
  for (char32_t c : add) {
    if (c == U'\r') c = U'\n';
    if (c == U'\n' && lineType == TextLineType::SingleLine) continue;
    if (c < 0x20 && c != U'\n') continue;
    if (c == 0x7F) continue;
    // Stops at the first code point that does not fit: with limit 5 and four units used, an emoji
    // needs two, so it and the rest are dropped.
    if (limit_ > 0 && utf8::Utf16Length(cps) + utf8::Utf16Units(c) > static_cast<size_t>(limit_)) break;
    cps.insert(cps.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  if (!changed) return;
  text_ = utf8::Encode(cps);
  onValueChanged_.Invoke(text_);
}

void TextField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  const UiInputFrame* in = EventSystem::Current() ? &EventSystem::Current()->CurrentInput() : nullptr;
  if (!in) return;
  std::vector<char32_t> cps = utf8::Decode(text_);
  int n = static_cast<int>(cps.size());
  caret_ = std::clamp(caret_, 0, n);
  bool moved = false;
  std::string before = text_;
  // Keys edit a decoded copy, so several deletions in one frame raise a single event. Typed text
  // is inserted afterwards, at the caret the keys left behind.
  for (Key k : in->keysDown) {
    switch (k) {
      case Key::Backspace:
        // While a composition is open, deletion keys belong to the IME and must not touch the
        // value.
        if (composition_.empty() && caret_ > 0) {
          cps.erase(cps.begin() + caret_ - 1);
          --caret_;
        }
        break;
      case Key::Delete:
        if (composition_.empty() && caret_ < static_cast<int>(cps.size())) cps.erase(cps.begin() + caret_);
        break;
      case Key::Left:
        caret_ = std::max(0, caret_ - 1);
        moved = true;
        break;
      case Key::Right:
        caret_ = std::min(static_cast<int>(cps.size()), caret_ + 1);
        moved = true;
        break;
      case Key::Home:
        caret_ = 0;
        moved = true;
        break;
      case Key::End:
        caret_ = static_cast<int>(cps.size());
        moved = true;
        break;
      default: break;
    }
  }
  std::string edited = utf8::Encode(cps);
  if (edited != text_) {
    text_ = edited;
    onValueChanged_.Invoke(text_);
  }
  if (!in->text.empty()) Insert(in->text);
  composition_ = in->composition;
  if (moved || text_ != before) blinkStart_ = Time::unscaledTime();
  bool enter = in->KeyDown(Key::Enter);
  // Adds the line break only if the typed text did not already bring one, which would double it.
  if (enter && lineType == TextLineType::MultiLineNewline && in->text.find('\n') == std::string::npos &&
      in->text.find('\r') == std::string::npos && composition_.empty())
    Insert("\n");
  Refresh();
  UpdateImeRect();
  e.Use();
  // Enter ends a single line. Escape is the screen's: it decides whether it stops the typing.
  if (enter && lineType == TextLineType::SingleLine && composition_.empty()) DeactivateInputField();
}

void TextField::Update() {
  Selectable::Update();
  if (TextCaret* c = caretGraphic_.Get()) {
    bool on = false;
    if (focused_) {
      // A rate of 0.85 gives a period of about 1.18 s, with the caret shown for the first 0.59 s.
      // A rate of 0 or less keeps it lit.
      double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
      double t = Time::unscaledTime() - blinkStart_;
      on = period <= 0 || std::fmod(t, period) < period * 0.5;
    }
    c->SetAlpha(on ? 1.0f : 0.0f);
  }
}

void TextField::Refresh() {
  std::vector<char32_t> cps = utf8::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  if (Text* t = textComponent_.Get()) {
    std::string shown = text_;
    if (focused_ && !composition_.empty())
      shown = utf8::Encode(cps, 0, caret_) + composition_ + utf8::Encode(cps, caret_, cps.size());
    t->SetText(shown);
  }
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty() && composition_.empty());
  if (TextCaret* c = caretGraphic_.Get()) c->SetVerticesDirty();
}

// Fails when there is no text component or its layout has no carets. The composition counts
// towards the index: caret 2 with three composed code points reads entry 5, clamped because a
// layout may hold fewer entries.
bool TextField::CaretRect(Rect& out) {
  Text* t = textComponent_.Get();
  if (!t) return false;
  const TextLayout& l = t->Layout();
  if (l.carets.empty()) return false;
  int index = caret_ + (focused_ ? static_cast<int>(utf8::Decode(composition_).size()) : 0);
  index = std::clamp(index, 0, static_cast<int>(l.carets.size()) - 1);
  Vec2 c = l.carets[static_cast<size_t>(index)];
  Rect r = t->GetPixelAdjustedRect();
  float h = l.lineHeight > 0 ? l.lineHeight : static_cast<float>(t->FontSize());
  out = {r.x + c.x, r.yMax() - c.y - h, caretWidth, h};
  return true;
}

void TextField::UpdateImeRect() {
  Text* t = textComponent_.Get();
  Rect r;
  if (!t || !CaretRect(r)) return;
  Vec2 p = t->Owner().TransformPoint({r.x, r.y});
  // SDL measures y down from the top of the window, so the value is turned over: height 720 and y
  // 100 give 620.
  SDL_Rect ime{static_cast<int>(p.x), UiScreen::Height() - static_cast<int>(p.y), 1, static_cast<int>(r.height)};
  SDL_SetTextInputRect(&ime);
}

void TextCaret::OnPopulateMesh(VertexHelper& vh) {
  TextField* f = field_.Get();
  Rect r;
  if (!f || !f->CaretRect(r)) return;
  vh.AddRect(r, ToColor32(f->caretColor));
}

}  // namespace engine
