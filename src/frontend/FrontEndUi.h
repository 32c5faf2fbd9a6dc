#pragma once
// Small layout and navigation helpers shared by the front end's overlays.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class EventSystem;
class RectTransform;
class Selectable;
}  // namespace engine

namespace frontend_ui {

/// Opaque colour from 0xRRGGBB.
engine::Color Hex(uint32_t rgb);
/// Colour from 8-bit channels.
engine::Color Rgba(int r, int g, int b, int a = 255);

/// Anchors of a node fitted to the screen's safe area.
struct SafeFit {
  engine::Vec2 anchorMin{0, 0}, anchorMax{1, 1};
};
/// The safe area divided by the screen size; the whole screen when either is empty.
SafeFit SafeAnchors(engine::Rect safeArea, float screenWidth, float screenHeight);
/// Fits `node` to the current screen's safe area (offsets 0) and returns the anchors.
SafeFit FitSafeArea(engine::RectTransform& node);

/// Top-left placement: anchors and pivot at the parent's top-left, position (x, -top), size (w, h).
void PlaceTopLeft(engine::RectTransform* node, float x, float top, float width, float height);

/// Explicit links: up to the previous, down to the next, wrapping; left and right none.
void LinkVertically(const std::vector<engine::Ref<engine::Selectable>>& order);
/// Explicit links: up and left to the previous, down and right to the next, wrapping.
void LinkInCycle(const std::vector<engine::Ref<engine::Selectable>>& order);
/// Tab and Shift+Tab: the next (step 1) or previous (step -1) of the selected entry,
/// wrapping; with none of them selected, the first (step 1) or the last (step -1).
void SelectInCycle(engine::EventSystem& events, const std::vector<engine::Ref<engine::Selectable>>& order, int step);

}  // namespace frontend_ui

namespace frontend_ui {
/// Quits the app after the current frame.
void QuitApp();
}  // namespace frontend_ui

#include <memory>
#include <string>

namespace engine {
class Font;
class SceneObject;
class Text;
}  // namespace engine

namespace frontend_ui {
/// A label: the font, size and colour, wrapping across, cut off below, no rich text, no pointer hits.
engine::Text* NewText(engine::RectTransform* parent, const char* name, std::shared_ptr<engine::Font> font,
                      const std::string& text, int size, engine::Color colour, int alignment);

/// How an overlay's canvas scales.
enum class OverlayScale { Expand1280x720, PixelPerfect };
/// Makes `node` an overlay root: its layout rectangle, a canvas of that sorting order and scale,
/// a pointer-hit tester and a full-screen background image.
engine::RectTransform* MakeOverlayRoot(engine::SceneObject& node, int sortingOrder, OverlayScale scale,
                                       engine::Color background);
}  // namespace frontend_ui

namespace engine {
class ScrollView;
}

namespace frontend_ui {
/// Makes `viewport` a clipped, clamped, vertical-only scroll view of itself over an image of that colour.
engine::ScrollView* MakeVerticalScroll(engine::RectTransform* viewport, engine::Color image, float sensitivity);
}  // namespace frontend_ui
