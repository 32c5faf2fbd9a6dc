#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::test {
namespace {

class Fields : public UiFixture {
 protected:
  void Build(TextLineType type, int limit) {
    es = MakeEventSystem();
    RectTransform* c = MakeCanvas("C", 0);
    Image* bg = MakeImage("Character Name", c, {0.5f, 0.5f}, {0, 0}, {240, 48});
    RectTransform* vp = CreateUiObject("Input Text Viewport", bg->GetRectTransform());
    vp->Stretch({12, 4}, {-12, -4});
    vp->Owner().AddComponent<RectMask>();
    value = CreateUiObject("Value", vp)->Owner().AddComponent<Text>();
    value->GetRectTransform()->Stretch();
    hint = CreateUiObject("Hint", vp)->Owner().AddComponent<Text>();
    hint->GetRectTransform()->Stretch();
    hint->SetText("请输入人物名称");
    field = bg->Owner().AddComponent<TextField>();
    field->SetTextComponent(value);
    field->SetPlaceholder(hint);
    field->lineType = type;
    field->SetCharacterLimit(limit);
    field->OnValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit().AddListener([this](const std::string& s) { ended.push_back(s); });
    Canvas::ForceUpdateCanvases();
  }
  void Type(std::string text, std::string composition, std::vector<Key> keys = {}) {
    frame_ = UiInputFrame{};
    frame_.mousePosition = {1, 1};
    frame_.text = std::move(text);
    frame_.composition = std::move(composition);
    frame_.keysDown = std::move(keys);
    engine_.RunFrame(1.0 / 60.0);
  }
  EventSystem* es = nullptr;
  TextField* field = nullptr;
  Text* value = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(Fields, TakesComposedCjkInputWithinItsLimit) {
  Build(TextLineType::SingleLine, 4);
  EXPECT_TRUE(hint->Enabled());
  // A click focuses the field.
  Frame(Center(field->Owner().GetComponent<RectTransform>()), true);
  Frame(Center(field->Owner().GetComponent<RectTransform>()), false, true);
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(es->CurrentSelected(), field->OwnerPtr());

  // While the IME composes, the composition shows but the value does not change.
  Type("", "ren");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(value->GetText(), "ren");
  EXPECT_FALSE(hint->Enabled());
  EXPECT_TRUE(changes.empty());
  Type("人物", "");
  EXPECT_EQ(field->GetText(), "人物");
  EXPECT_EQ(value->GetText(), "人物");
  EXPECT_EQ(changes, (std::vector<std::string>{"人物"}));
  // Composition goes in at the caret.
  Type("", "ming", {Key::Home});
  EXPECT_EQ(value->GetText(), "ming人物");
  Type("名字", "");
  EXPECT_EQ(field->GetText(), "名字人物");
  Type("", "", {Key::End});

  // The limit counts UTF-16 units: a fifth character is refused.
  Type("甲", "");
  EXPECT_EQ(field->GetText(), "名字人物");
  Type("", "", {Key::Backspace});
  EXPECT_EQ(field->GetText(), "名字人");
  Type("\xF0\x9F\x98\x80", "");  // needs two units; only one is left
  EXPECT_EQ(field->GetText(), "名字人");
  // Arrows move the caret while focused, not the selection.
  Type("", "", {Key::Left, Key::Left});
  EXPECT_EQ(field->CaretPosition(), 1);
  EXPECT_EQ(es->CurrentSelected(), field->OwnerPtr());
  Type("", "", {Key::Delete});
  EXPECT_EQ(field->GetText(), "名人");

  // Enter ends a single line; the value stays and the end-edit event carries it.
  Type("", "", {Key::Enter});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"名人"}));
  Type("x", "");
  EXPECT_EQ(field->GetText(), "名人");
  // The caret was laid out on the text and is gone with the focus.
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(hint->Enabled());
}

TEST_F(Fields, MultiLineTakesNewlinesAndSetTextObeysTheLimit) {
  Build(TextLineType::MultiLineNewline, 0);
  field->Select();
  ASSERT_TRUE(field->IsFocused());
  Type("第一行", "");
  Type("", "", {Key::Enter});
  Type("第二行", "");
  EXPECT_EQ(field->GetText(), "第一行\n第二行");
  EXPECT_TRUE(field->IsFocused());
  // Escape belongs to the screen; stopping the typing keeps what was typed.
  Type("", "", {Key::Escape});
  EXPECT_TRUE(field->IsFocused());
  field->DeactivateInputField();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->GetText(), "第一行\n第二行");
  EXPECT_EQ(ended.size(), 1u);

  field->SetCharacterLimit(2);
  EXPECT_EQ(field->GetText(), "第一");
  field->lineType = TextLineType::SingleLine;
  field->SetText("a\nb");
  EXPECT_EQ(field->GetText(), "ab");
}

}  // namespace
}  // namespace engine::test
