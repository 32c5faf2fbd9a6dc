/*
 * Builds a menu of buttons, a slider, a toggle and a scrolling list in code, plays timed mouse
 * events against it for 75 frames, then checks the controls' state and a few pixels of the last
 * frame. Small helpers create labels and buttons and place them by their top-left corner. One
 * canvas unit equals one pixel here, so layout, script and pixel checks share the same
 * coordinates, and moving a control means changing the script and the checks too. Listeners carry
 * each control's change into a local counter or a label while the frames run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/core/Png.h"
#include "engine/ui/Ui.h"
#include "support/PixelPng.h"

namespace engine {
namespace {

using testsupport::PixelAtFromTop;

// Takes 0xRRGGBB and divides each byte by 255, so 0x345B60 gives 52/255, 91/255 and 96/255. Bits
// above the low 24 are masked away; opacity comes only from the second argument.
constexpr Color Hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Sets no rectangle, so the caller must place or stretch the result. Raycasts are off so that a
// caption lying over a button is not itself a target for the pointer.
Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size, Color color) {
  RectTransform* rt = CreateUiObject(name, parent);
  Text* t = rt->Owner().AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetRaycastTarget(false);
  t->SetAlignment(TextAnchor::MiddleLeft);
  return t;
}

// Takes y as a distance down from the parent's top edge and negates it, because canvas y grows
// upwards. Anchor and pivot are both the top-left corner, so x and y locate that corner and not
// the centre.
RectTransform* TopLeft(RectTransform* rt, float x, float y, float w, float h) {
  rt->Place({0, 1}, {0, 1}, {x, -y}, {w, h});
  return rt;
}

Button* MakeButton(RectTransform* parent, const std::string& caption, float x, float y) {
  RectTransform* rt = TopLeft(CreateUiObject(caption, parent), x, y, 180, 44);
  Image* face = rt->Owner().AddComponent<Image>();
  face->SetColor(Hex(0x345B60));
  rt->Owner().AddComponent<Outline>()->SetEffectColor(Hex(0x87B5A6));
  Button* b = rt->Owner().AddComponent<Button>();
  ColorBlock colors;
  // These colours multiply the face colour, so factors above 1 brighten it: green 0x5B is 91, and
  // 91 * 1.35 is about 123. The last pixel check of the test depends on this.
  colors.highlightedColor = {1.35f, 1.35f, 1.2f, 1};
  colors.pressedColor = {0.7f, 0.75f, 0.8f, 1};
  colors.selectedColor = {1.15f, 1.15f, 1.1f, 1};
  colors.fadeDuration = 0.08f;
  b->SetColors(colors);
  Text* t = Label(rt, "Label", caption, 18, Hex(0xFFF5DC));
  t->GetRectTransform()->Stretch({12, 0}, {-12, 0});
  t->SetStyle(FontStyle::Bold);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->Owner().AddComponent<Shadow>()->SetEffectDistance({0, -1});
  return b;
}

// A whole screen of controls, driven by an input script through the input
// layer, drawn by the render module's software target and written as a PNG.
TEST(UiScreenshot, ControlsDrivenByInputScript) {
  std::string err;
  auto window = Window::Create(true, 640, 360, "ui", err);
  ASSERT_TRUE(window) << err;
  {
    // The inner scope destroys the engine before the window declared outside it.
    Engine engine;
    InputSystem& input = engine.GetModule<InputSystem>();
    input.SetScreenSize(640, 360);

    RectTransform* canvas = CreateUiObject("Screen Canvas");
    canvas->Owner().AddComponent<Canvas>();
    auto* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    scaler->scaleMode = UiScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    // Matching height alone gives 360 / 360 = 1 as the scale, which keeps canvas units equal to
    // pixels.
    scaler->matchWidthOrHeight = 1;
    canvas->Owner().AddComponent<GraphicRaycaster>();
    SceneObject::Create("Event System")->AddComponent<EventSystem>();

    // Made first among the canvas's children, so it draws behind all the others.
    RectTransform* bg = CreateUiObject("Backdrop", canvas);
    bg->Stretch();
    bg->Owner().AddComponent<Image>()->SetColor(Hex(0x14222B));
    bg->Owner().GetComponent<Image>()->SetRaycastTarget(false);

    Text* title = Label(canvas, "Title", "界面工具包 · 无头截图测试", 22, Hex(0xFFF5DC));
    TopLeft(title->GetRectTransform(), 16, 10, 420, 36);
    title->SetStyle(FontStyle::Bold);
    auto* ts = title->Owner().AddComponent<Shadow>();
    ts->SetEffectColor({0, 0, 0, 0.85f});
    ts->SetEffectDistance({1, -1});

    Button* start = MakeButton(canvas, "开始游戏", 16, 60);
    MakeButton(canvas, "选项", 16, 112);
    MakeButton(canvas, "退出游戏", 16, 164);
    int clicks = 0;
    Text* count = Label(canvas, "Count", "点击次数：0", 16, Hex(0xA9D7BE));
    TopLeft(count->GetRectTransform(), 16, 212, 220, 24);
    // Captures locals by reference, so they have to stay alive for as long as frames can raise the
    // event.
    start->OnClick().AddListener([&] {
      ++clicks;
      count->SetText("点击次数：" + std::to_string(clicks));
    });

    // Slider: track, fill and handle.
    RectTransform* sr = TopLeft(CreateUiObject("Master Volume", canvas), 16, 260, 220, 20);
    Image* track = sr->Owner().AddComponent<Image>();
    track->SetColor(Hex(0x061018));
    RectTransform* fillArea = CreateUiObject("Fill Area", sr);
    fillArea->Stretch({3, 6}, {-3, -6});
    RectTransform* fill = CreateUiObject("Fill", fillArea);
    fill->SetSizeDelta({0, 0});
    fill->Owner().AddComponent<Image>()->SetColor(Hex(0xEDB66E));
    RectTransform* handleArea = CreateUiObject("Handle Area", sr);
    // The inset of 6 is half the handle's width of 12. The handle's centre travels from 22 to 230,
    // and its edges reach 16 and 236, exactly the ends of the track.
    handleArea->Stretch({6, 0}, {-6, 0});
    RectTransform* handle = CreateUiObject("Handle", handleArea);
    handle->SetSizeDelta({12, 6});
    handle->Owner().AddComponent<Image>()->SetColor(Hex(0xFFF5DC));
    Slider* slider = sr->Owner().AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The tint goes to the handle, not to the track image that shares the slider's object.
    slider->SetTargetGraphic(handle->Owner().GetComponent<Image>());
    slider->SetRange(0, 100);
    slider->SetWholeNumbers(true);
    slider->SetValue(50);
    Text* volume = Label(canvas, "Volume Value", "音量 50%", 16, Hex(0xEDB66E));
    TopLeft(volume->GetRectTransform(), 16, 232, 220, 24);
    // Added after the value is set to 50, so the label's first text is written by hand and must
    // agree with that value.
    slider->OnValueChanged().AddListener([&](float v) { volume->SetText("音量 " + std::to_string(static_cast<int>(v)) + "%"); });

    // Toggle with a check mark.
    RectTransform* tr = TopLeft(CreateUiObject("Mute Switch", canvas), 16, 300, 28, 28);
    tr->Owner().AddComponent<Image>()->SetColor(Hex(0x08141E));
    RectTransform* light = CreateUiObject("Switch Light", tr);
    light->Stretch({5, 5}, {-5, -5});
    Image* lightImage = light->Owner().AddComponent<Image>();
    lightImage->SetColor(Hex(0x72D6B1));
    Toggle* toggle = tr->Owner().AddComponent<Toggle>();
    // With no transition the light switches at once, without a fade.
    toggle->toggleTransition = ToggleTransition::None;
    toggle->SetCheckGraphic(lightImage);
    Text* mute = Label(canvas, "Mute Label", "静音：关闭", 16, Hex(0xEDF0E1));
    TopLeft(mute->GetRectTransform(), 52, 300, 180, 28);
    toggle->OnValueChanged().AddListener([&](bool on) { mute->SetText(on ? "静音：开启" : "静音：关闭"); });

    // Scroll view: clipped viewport, laid-out content and a scroll bar.
    RectTransform* vp = TopLeft(CreateUiObject("Map List", canvas), 260, 60, 350, 240);
    vp->Owner().AddComponent<Image>()->SetColor(Hex(0x0C1D28));
    vp->Owner().AddComponent<RectMask>();
    RectTransform* content = CreateUiObject("Map Cards", vp);
    // Anchored along the viewport's top edge with a top pivot, the content takes the viewport's
    // width and grows downwards. Its anchored y is then the distance scrolled.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* group = content->Owner().AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 8, 8};
    group->spacing = 6;
    group->childForceExpandHeight = false;
    content->Owner().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 1; i <= 12; ++i) {
      RectTransform* row = CreateUiObject("Row " + std::to_string(i), content);
      Image* plate = row->Owner().AddComponent<Image>();
      plate->SetColor(i % 2 ? Hex(0x203642) : Hex(0x294E55));
      Text* t = Label(row, "Text", "第 " + std::to_string(i) + " 行 · 浮空群岛、沙漠与雪原地图", 15, Hex(0xEDF0E1));
      t->GetRectTransform()->Stretch({10, 0}, {-10, 0});
      // Rows are as tall as a wrapped line plus margins.
      auto* rowGroup = row->Owner().AddComponent<VerticalLayoutGroup>();
      rowGroup->padding = {10, 10, 6, 6};
    }
    ScrollView* scroll = vp->Owner().AddComponent<ScrollView>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->movementType = ScrollMovement::Clamped;
    scroll->scrollSensitivity = 36;
    // A sibling of the viewport, not a child, since at x = 614 it lies beyond the mask's right
    // edge at 610.
    RectTransform* rail = TopLeft(CreateUiObject("Scroll Rail", canvas), 614, 60, 8, 240);
    rail->Owner().AddComponent<Image>()->SetColor(Hex(0x07121B));
    RectTransform* thumb = CreateUiObject("Scroll Thumb", rail);
    thumb->SetSizeDelta({0, 0});
    thumb->Owner().AddComponent<Image>()->SetColor(Hex(0x698E99));
    Scrollbar* bar = rail->Owner().AddComponent<Scrollbar>();
    bar->SetHandleRect(thumb);
    scroll->SetVerticalScrollbar(bar);

    Canvas::ForceUpdateCanvases();

    // Times are in seconds, and steps of 0.05 are three frames apart, so a press and its release
    // fall in different frames. Positions count from the top-left: 106, 82 is the centre of the
    // first button, which covers 16 to 196 by 60 to 104.
    const char* script =
        "# hover, then click the first button twice\n"
        "0.05 mouse_move 106 82\n"
        "0.10 mouse_down left\n"
        "0.15 mouse_up left\n"
        "0.20 mouse_down left\n"
        "0.25 mouse_up left\n"
        "# switch the toggle on\n"
        "0.30 mouse_move 30 314\n"
        "0.35 mouse_down left\n"
        "0.40 mouse_up left\n"
        "# drag the slider handle from the middle to the right\n"
        "0.45 mouse_move 126 270\n"
        "0.50 mouse_down left\n"
        "0.55 mouse_move 170 270\n"
        "0.60 mouse_move 186 270\n"
        "0.65 mouse_up left\n"
        "# wheel the list down\n"
        "0.70 mouse_move 430 180\n"
        "0.75 wheel -2\n"
        "0.80 wheel -1\n"
        "# rest over the second button\n"
        "0.90 mouse_move 106 134\n";
    InputScript is;
    ASSERT_TRUE(InputScript::Parse(script, is, err)) << err;
    double t = 0;
    // 75 frames cover 1.25 seconds. The last event is at 0.90, which leaves the 0.08 second hover
    // fade time to finish.
    for (int frame = 0; frame < 75; ++frame) {
      // Events due by t go in before the frame runs, so that frame can act on them.
      is.ReplayInto(input, t);
      window->Clear({0, 0, 0, 255});
      engine.RunFrame(1.0 / 60.0);
      t += 1.0 / 60.0;
    }

    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(slider->Value(), 79);  // grabbed at its centre, the handle follows to (186 - 22) / 208 of its area
    // Three wheel steps at a sensitivity of 36 make 108. Clamped movement allows this only while
    // the content is at least 108 taller than the 240 viewport.
    EXPECT_NEAR(content->AnchoredPosition().y, 108, 1e-3f);
    EXPECT_LT(bar->Value(), 1.0f);

    PixelImage shot;
    ASSERT_TRUE(window->Capture(shot));
    // The picture is written before the pixel checks, so it is there to look at when one of them
    // fails.
    std::filesystem::create_directories(VARROWICK_TEST_OUTPUT_DIR);
    std::string path = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/ui_controls_screen.png";
    ASSERT_TRUE(WritePngFile(path, shot, &err)) << err;

    // The check mark shows in its colour; the list is clipped to its viewport.
    EXPECT_EQ(PixelAtFromTop(shot, 30, 314), (Color32{0x72, 0xD6, 0xB1, 255}));
    // The viewport ends at y = 60 + 240 = 300, so four pixels below it the backdrop must show,
    // although the rows run on further.
    EXPECT_EQ(PixelAtFromTop(shot, 400, 304), (Color32{0x14, 0x22, 0x2B, 255}));
    // The backdrop around the title shows; ink of the CJK title differs from it.
    int inked = 0;
    // Scans 284 x 28 pixels inside the title's rectangle. Shadow pixels count as well as glyphs,
    // as anything unlike the backdrop does.
    for (int x = 16; x < 300; ++x)
      for (int y = 14; y < 42; ++y)
        if (!(PixelAtFromTop(shot, x, y) == Color32{0x14, 0x22, 0x2B, 255})) ++inked;
    EXPECT_GT(inked, 300);
    // The hovered second button is lit above its normal face colour.
    Color32 hovered = PixelAtFromTop(shot, 30, 120);
    // 0x5B is the green of the untinted face. The sampled point lies near the button's left edge,
    // clear of the centred caption.
    EXPECT_GT(hovered.g, 0x5B);
  }
}

}  // namespace
}  // namespace engine
