#pragma once
// The procedural landscape painter: four parallax layers, a ground strip and a
// preview picture for each map theme. Every scene is a fixed sequence of
// drawing operations on a Painter seeded from (theme, layer), so the same
// request always yields the same pixels. Row 0 is the bottom of each picture;
// columns wrap so every canvas tiles left to right.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "common/SeededRandom.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
}

/// The landscape painter of the three map themes, in the pixel kit's namespace.
namespace PixelLandscape {

using LandscapePixel = Pixel;

inline constexpr int Width = 768;         ///< layer canvas width in pixels
inline constexpr int Height = 768;        ///< layer canvas height in pixels
inline constexpr int PixelsPerUnit = 24;  ///< texture pixels per world unit
inline constexpr float TileWidth = 32.0f; ///< world width of one layer tile
inline constexpr float Bottom = -12.0f;   ///< world y of a resting layer's bottom row
inline constexpr int LayerCount = 4;      ///< sky plus three scenery layers
inline constexpr int GroundHeight = 96;   ///< ground strip height in pixels
inline constexpr int PreviewWidth = 384;
inline constexpr int PreviewHeight = 216;
/// Parallax depth of layers 0..3 (0 moves with the camera, 1 is fixed to the world).
inline constexpr std::array<float, 4> Depths{0.0f, 0.16f, 0.38f, 0.68f};

/// A wrapping, row-clipping pixel canvas with its own seeded generator.
class Painter {
 public:
  Painter(int width, int height, int seed);

  const int width;
  const int height;
  std::vector<LandscapePixel> Pixels;

  int Next(int min, int max) { return random_.Next(min, max); }
  int Wrap(int x) const {
    int m = x % width;
    return m < 0 ? m + width : m;
  }
  void Rect(int x, int y, int w, int h, LandscapePixel c);
  void Dot(int x, int y, LandscapePixel c);
  LandscapePixel At(int x, int y) const;
  void Blend(int x, int y, LandscapePixel c);
  void Circle(int cx, int cy, int r, LandscapePixel c);
  void Polygon(LandscapePixel c, std::initializer_list<int> xy);
  void Line(int x0, int y0, int x1, int y1, LandscapePixel c, int thickness);
  int Threshold(int x, int y) const;

 private:
  SeededRandom random_;
};

// Entry points.
std::vector<LandscapePixel> Paint(int theme, int layer);
std::vector<LandscapePixel> Ground(int theme);
int GroundWidth(int theme);
/// The 384 x 216 preview pixels (world window x -16..16, y -2..16 at half resolution).
std::vector<LandscapePixel> PreviewPixels(int theme);
/// The preview as a texture named after the theme; the caller releases it.
std::shared_ptr<engine::Texture> Preview(int theme);

// Palette.
inline constexpr uint32_t Moss = 0x64896B, Grass = 0x95B57D, GrassLight = 0xC9D49A, GrassSun = 0xE3E0A6;
inline constexpr uint32_t LeafDeep = 0x34605A, LeafDark = 0x3F7167, LeafMid = 0x598B71, LeafLight = 0x83AA7C,
                          LeafSun = 0xB2C88C, LeafGlow = 0xD8E0A2;
const std::vector<LandscapePixel>& StoneRamp();
const std::vector<LandscapePixel>& FoliageRamp();
const std::vector<LandscapePixel>& TurfRamp();
const std::vector<LandscapePixel>& EarthRamp();
const std::vector<LandscapePixel>& BedrockRamp();

// Colour and dithering helpers.
LandscapePixel Alpha(uint32_t rgb, uint8_t a);
LandscapePixel WithAlpha(LandscapePixel c, uint8_t a);
uint8_t DitherChannel(const Painter& p, int x, int y, float v);
LandscapePixel DitherMix(const Painter& p, int x, int y, LandscapePixel a, LandscapePixel b, float t);
void BlendToward(Painter& p, int x, int y, LandscapePixel target, float amount);
void BlendFaded(Painter& p, int x, int y, LandscapePixel c, float scale);
void Ridge(Painter& p, int baseline, float amplitude, LandscapePixel c, float frequency, float phase);
int RidgeTop(int baseline, float amplitude, float frequency, float phase, int x);
void Ruin(Painter& p, int x, int y, int w, int h);
void Crane(Painter& p, int x, int y, int h);

// Floating-islands art (theme 0).
void IslandSky(Painter& p);
void Islands(Painter& p, int layer);
std::vector<LandscapePixel> IslandGround();
float ArtHash(int x, int y, int seed);
float ArtNoise(float x, float y, int seed);
float SoilNoise(float x, float y, int cellWidth, int cellHeight, int seed);
int MossBottom(int x);
std::vector<LandscapePixel> AtmosphericPalette(const std::vector<LandscapePixel>& colours, float haze);
std::vector<LandscapePixel> CloudPalette(LandscapePixel shade, LandscapePixel body, LandscapePixel light);
LandscapePixel CloudTone(const Painter& p, int x, int y, const std::vector<LandscapePixel>& palette,
                                float light);
void Ellipse(Painter& p, int x, int y, int rx, int ry, LandscapePixel c);
void SoftEllipse(Painter& p, int cx, int cy, int rx, int ry, LandscapePixel c);
void Glow(Painter& p, int cx, int cy, int radius, LandscapePixel warm, float strength);
void SculptedCloud(Painter& p, int x, int y, int w, int h, uint32_t shade, uint32_t body, uint32_t light);
void CloudWisp(Painter& p, int x, int y, int w, LandscapePixel c);
void CloudSea(Painter& p);
void OrganicIsland(Painter& p, int x, int y, int w, int h, float haze);
void GardenIsland(Painter& p, int x, int y, int w, int h, bool hero);
void DistantIsland(Painter& p, int x, int y, int w, int h);
void GhostIsland(Painter& p, int x, int y, int w, int h);
void Shard(Painter& p, int x, int y, int w, int h);
void Waterfall(Painter& p, int x, int top, int length, int width, float strength);
void HangingVine(Painter& p, int x, int y, int length);
void GardenTree(Painter& p, int x, int y, int h, int radius, float haze);
void TreeBranch(Painter& p, engine::Vec2 start, engine::Vec2 control, engine::Vec2 end, float width,
                       const std::vector<LandscapePixel>& bark);
void LeafBough(Painter& p, int x, int y, int rx, int ry, int seed, const std::vector<LandscapePixel>& colours,
                      float exposure, bool detail);
void LightShaft(Painter& p, int x, int yBottom, int yTop, int width, int lean);
void Bird(Painter& p, int x, int y, int size, LandscapePixel c);
void ForegroundRidge(Painter& p, int baseline, float amplitude, LandscapePixel deep, LandscapePixel light,
                            float frequency, float phase);
void Pine(Painter& p, int x, int y, int h, LandscapePixel c);
void MeadowRock(Painter& p, int x, int y, int w, int h);
void Fern(Painter& p, int x, int y, int h);
void BuriedStone(Painter& p, int x, int y, int rx, int ry, int seed);
void SoilRoot(Painter& p, engine::Vec2 start, engine::Vec2 control, engine::Vec2 end, int width);

}  // namespace PixelLandscape
