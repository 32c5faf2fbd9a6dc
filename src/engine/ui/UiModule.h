#pragma once
// The UI's part in the main loop: keeps every canvas laid out for the current
// screen size (a layout pass before the frame's updates, and again before
// drawing when anything changed) and knows the screen's canvases and event
// systems. Canvases draw themselves through the render module's overlay hook,
// in ascending sorting order after the world.
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Canvas;
class EventSystem;
class Selectable;

/// Engine module of the UI; created on first use.
class UiModule : public EngineModule {
 public:
  explicit UiModule(Engine&) {}
  /// Before the render module (1000), after input (-1000).
  int ModuleOrder() const override { return 900; }
  void BeforeUpdate() override { UpdateCanvases(); }
  void Render() override { UpdateCanvases(); }

  /// The module of the current engine (made on first use); nullptr without an engine.
  static UiModule* Current();

  /// Screen size, scalers, rectangles and layout groups of every canvas, now.
  void UpdateCanvases();
  /// Runs UpdateCanvases unless it already ran this frame with the same screen size.
  void EnsureLayout();
  /// Screen size (pixels) at the last layout pass.
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  /// Counts screen size changes seen by the layout pass.
  int ResizeCount() const { return resizes_; }

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  /// Enabled canvases in the order they were enabled.
  const std::vector<Canvas*>& Canvases() const { return canvases_; }
  /// Drawing canvases (roots and those sorting on their own), top first: the raycast order.
  std::vector<Canvas*> CanvasesTopFirst() const;

  /// Enabled controls, for automatic navigation.
  std::vector<Selectable*>& Selectables() { return selectables_; }

  void Register(EventSystem* e);
  void Unregister(EventSystem* e);
  /// The most recently enabled event system, or nullptr.
  EventSystem* CurrentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }

 private:
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::vector<Selectable*> selectables_;
  int width_ = 0, height_ = 0;
  int resizes_ = 0;
  int64_t lastFrame_ = -1;
};

}  // namespace engine
