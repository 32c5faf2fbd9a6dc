#pragma once
// A single- or multi-line text field: shows its value in a Text (or the
// placeholder while empty), takes typed text and IME composition while
// focused, and draws a blinking caret. Focus comes with selection; Enter ends a
// single line; Escape is left to the screen (DeactivateInputField stops typing).
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class TextCaret;

/// What Enter does: finish editing, or start a new line.
enum class TextLineType { SingleLine, MultiLineNewline };

/// Editable text; the value is UTF-8, the character limit counts UTF-16 units (0: none).
class TextField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
 public:
  const char* TypeName() const override { return "TextField"; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const std::string& GetText() const { return text_; }
  /// Sets the value (cut to the limit) and raises the value-changed event when it changed.
  void SetText(const std::string& t) { Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t);
  /// Shown while the value and the composition are empty.
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* g);
  int CharacterLimit() const { return limit_; }
  void SetCharacterLimit(int n);
  TextLineType lineType = TextLineType::SingleLine;
  float caretBlinkRate = 0.85f;  ///< blinks per second
  float caretWidth = 1;          ///< canvas units
  Color caretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  /// Caret place in code points from the start of the value.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  /// The IME composition shown at the caret while typing.
  const std::string& Composition() const { return composition_; }

  UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
  UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;

  /// Caret rectangle in the text's local units (for drawing).
  bool CaretRect(Rect& out);

 private:
  void Set(const std::string& t, bool notify);
  void Insert(const std::string& typed);
  void Refresh();
  void UpdateImeRect();
  std::string text_;
  std::string composition_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<TextCaret> caretGraphic_;
  int limit_ = 0;
  int caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
  UiEvent<const std::string&> onValueChanged_;
  UiEvent<const std::string&> onEndEdit_;
};

/// The caret of a text field, drawn as a thin quad over the field's text.
class TextCaret : public Graphic {
 public:
  const char* TypeName() const override { return "TextCaret"; }
  void SetField(TextField* f) { field_.Reset(f); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<TextField> field_;
};

}  // namespace engine
