#pragma once
// The frame: once per rendered frame (the engine's Render hook) the module
// clears the target with the main camera's background, collects the triangles
// of every visible renderer into one draw list, sorts it once, and hands it to
// the device in batches (consecutive items with the same texture, blend mode
// and clip become one SDL_RenderGeometry call). Sprites wholly outside the
// view are left out before their triangles are made. On a software target the
// batches are drawn by SoftwareRasterizer instead (continuing from the last
// frame's picture where the leading batches repeat): its bands draw straight
// into a headless target's surface, or into the locked frame texture that is
// then copied onto the target in one call. Overlays (UI canvases) follow
// in their own order. Without a camera the world is not drawn and the frame
// keeps the application's clear colour; without a drawing target nothing is drawn.
// Engine-internal: game code uses the renderer components, not this module.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

class Renderer;

/// Counts of the last drawn frame.
struct RenderStats {
  int items = 0;      ///< draw items (renderers and overlay pieces)
  int drawCalls = 0;  ///< device geometry calls
  int vertices = 0;   ///< vertices handed to the device
  int uploads = 0;    ///< texture uploads
  int culled = 0;     ///< renderers skipped for lying wholly outside the view
  int reusedDraws = 0;  ///< software path: batches taken over from the last frame's picture
  int trailingDraws = 0;  ///< software path: last batches drawn only where what lay under them changed
  // Wall-clock milliseconds of the frame's stages.
  double buildMs = 0;   ///< draw lists built, sorted and batched
  double sortMs = 0;    ///< of buildMs: the world's draw list sorted
  double rasterMs = 0;  ///< software path: the batches drawn into the picture
  double rasterCpuMs = 0;  ///< software path: processor time of that, summed over the raster bands
  double uploadMs = 0;  ///< software path: the picture copied onto the target
};

/// Builds and draws each frame's draw list into the current window.
class RenderModule : public EngineModule {
 public:
  explicit RenderModule(Engine& engine);
  ~RenderModule() override;
  /// Drawing runs after every module that moves things.
  int ModuleOrder() const override { return 1000; }
  void Render() override;

  /// Draws one frame into the current window now (what Render does).
  void DrawFrame();
  /// Registers an overlay drawn after the world each frame; a second add is ignored.
  void AddOverlay(OverlayDrawer* overlay);
  void RemoveOverlay(OverlayDrawer* overlay);

  const RenderStats& LastStats() const { return stats_; }
  /// The module of the current engine (made on first use); nullptr without an engine.
  static RenderModule* Current();

 private:
  /// The device's renderer and its textures.
  struct Device;
  struct DeviceTexture;
  DeviceTexture* Resolve(const Texture* texture);
  void Submit(const DrawList& list);
  void DropDeviceTextures(bool destroy);

  void BuildWorld();

  std::vector<OverlayDrawer*> overlays_;
  DrawList world_;
  // This frame's visible renderers in last frame's drawn order, those not drawn
  // then after them, and the renderer of each world item (all within the frame).
  uint64_t frame_ = 0;
  uint32_t ranked_ = 0;  // renderers drawn last frame
  std::vector<Renderer*> inOrder_;
  std::vector<Renderer*> unranked_;
  std::vector<Renderer*> itemRenderers_;
  DrawList overlay_;
  // One batch being handed over: its items' used vertices and indices; for a device, gathered copies.
  std::vector<SoftwareRasterizer::Piece> batchPieces_;
  std::vector<int> batchIndices_;
  std::vector<DrawVertex> batchVertices_;
  std::unique_ptr<Device> device_;  // the renderer the device textures belong to, and those textures
  bool software_ = false;           // frames are drawn by raster_ and copied over in one piece
  SoftwareRasterizer raster_;
  int frameWidth_ = 0, frameHeight_ = 0;
  // The headless target's stamp when the last frame was drawn straight into
  // it (0 when it was not): while it stands, the target holds that frame.
  uint64_t heldStamp_ = 0;
  RenderStats stats_;
};

}  // namespace engine
