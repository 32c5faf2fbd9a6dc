#pragma once
// The hook for drawing over the world (UI canvases). An overlay registers with
// the render module; each frame, after the world, the module calls every
// registered overlay in ascending OverlayOrder (ties by registration order)
// with one DrawList whose transform maps screen pixels with y up from the
// bottom-left (as Input reports them) into the device. Items are drawn in the
// order they are added, not sorted; DrawList::SetClip (screen pixels) clips
// the items begun after it, which is how masks are drawn. Textures handed to
// the list must stay alive until the frame is drawn (the end of Render).
namespace engine {

class DrawList;

/// Something drawn on top of the world each frame, in screen pixels.
class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  /// Lower draws first (a canvas's sorting order).
  virtual int OverlayOrder() const = 0;
  /// Adds this frame's items; the list's transform is already screen-to-device.
  virtual void DrawOverlay(DrawList& list) = 0;
};

}  // namespace engine
