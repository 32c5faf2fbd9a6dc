#pragma once
// The UI canvas toolkit, the header a newcomer opens first.
//
// A screen's interface is a tree of scene objects under a Canvas (screen-space
// overlay). Every UI object has a RectTransform: anchors in its parent's
// rectangle, a pivot, an anchored position and a size delta, in canvas units;
// the root canvas's rectangle is the screen divided by the scale factor that
// its CanvasScaler picks (constant pixel size, or scaled with the screen size
// against a reference resolution, matched to width, height or between).
//
// Drawing: each Graphic (Image, RawImage, Text, or any subclass that fills its
// own mesh in OnPopulateMesh) keeps a mesh that is rebuilt only when marked
// dirty or resized. Canvases draw through the render module's overlay hook
// after the world, in ascending sorting order, back to front in tree order;
// RectMask clips, CanvasGroup fades; MeshEffects (Shadow, Outline) change meshes.
//
// Input: the screen's EventSystem reads pointers and keys each frame (from the
// input layer, or injected frames in tests), raycasts the canvases that carry
// a GraphicRaycaster top-down, and delivers enter, exit, down, up, click and
// drag events to components implementing the handler interfaces (EventTrigger
// forwards them to callbacks); it keeps the current selection and turns arrow
// keys, Enter and Escape into move, submit and cancel events. Controls derive from Selectable: Button, Toggle, Slider,
// Scrollbar, TextField; ScrollView moves a content rectangle in a viewport.
//
// Text: Text lays out UTF-8 with SDL_ttf through one glyph cache per font,
// pixel size and weight (Font::Default is the packaged CJK font); sizes are
// canvas units, glyphs are rasterised at the canvas's pixel scale. Line breaks
// fall at spaces and between CJK characters (never before closing punctuation).
//
// Layout: the UiModule runs a layout pass before every frame's updates (and
// before drawing): screen size, scalers, rectangles, then VerticalLayoutGroup
// and ContentSizeFitter. Canvas::ForceUpdateCanvases runs it at once, and
// LayoutRebuilder::ForceRebuildLayoutImmediate redoes one subtree.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/VerticalLayoutGroup.h"
