#pragma once
// The menu's twilight picture, "Veduvez Twilight Atelier", painted pixel by
// pixel: a graded evening sky with moon, stars, clouds and birds; four mountain
// ranges in haze; a sea of clouds; far floating islands; in front the large
// island with its workshop (the island scene); a dark foreground of reeds and a
// branch; and a colour grade. The same width always gives the same picture.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "common/SeededRandom.h"
#include "engine/core/Math.h"

/// Static painter of the menu picture; colours are 0xRRGGBB numbers, row 0 at the bottom.
class MainMenuPixelArt {
 public:
  static constexpr uint32_t Ink = 0x122B38;
  static constexpr uint32_t Cream = 0xFFE6B2;
  /// A colour per drawing-coordinate pixel.
  using Material = std::function<uint32_t(int x, int y)>;

  /// The canvas: pixels, where drawing point (0, 0) lands, canvas pixels per drawing unit.
  class Painter {
   public:
    Painter(int width, int height);
    const int Width, Height;
    std::vector<engine::Color32> Pixels;
    int OriginX = 0, OriginY = 0;
    float Scale = 1;

    void Rect(float x, float y, float w, float h, uint32_t colour);
    void Dot(float x, float y, uint32_t colour) { Rect(x, y, 1, 1, colour); }
    void Ellipse(int cx, int cy, int rx, int ry, uint32_t colour);
    void Disc(int cx, int cy, int rx, int ry, const Material& material);
    void Line(int x0, int y0, int x1, int y1, uint32_t colour, int thickness);
    void Path(uint32_t colour, int thickness, std::initializer_list<int> points);
    void Fill(const Material* material, uint32_t colour, const std::vector<float>& points);
    void Polygon(uint32_t colour, std::initializer_list<float> points) { Fill(nullptr, colour, points); }
    void Surface(const Material& material, std::initializer_list<float> points) { Fill(&material, 0, points); }
    void Glow(float cx, float cy, float rx, float ry, uint32_t colour, float opacity);
    void Blend(float x, float y, uint32_t colour, float alpha);
    int Next(int min, int max) { return random_.Next(min, max); }

   private:
    void Put(int px, int py, uint32_t colour);
    void BlendPixel(int px, int py, uint32_t colour, float t);
    SeededRandom random_;
  };

  /// The whole picture at that size.
  static std::vector<engine::Color32> Paint(int width, int height);
  /// Where the island scene goes on a canvas of that width (also read by the ambient graphic).
  static void Composition(int width, int& x, int& y, float& scale);

  // Colour and noise functions.
  static int R(float v);
  static uint32_t Mix(uint32_t a, uint32_t b, float t);
  static uint32_t Ramp(const std::vector<uint32_t>& palette, float v);
  static float Quantize(float v, int x, int y, int steps);
  static float FloorDiv(float v, float d);
  static float Hash(int x, int y, int seed);
  static float Noise(float x, float y, float cell, int seed);
  static uint32_t WoodMaterial(int x, int y);
  static uint32_t RoofMaterial(int x, int y);
  static const std::vector<uint32_t>& Rock();
  static const std::vector<uint32_t>& Leaves();
  static const std::vector<uint32_t>& Timber();
  static const std::vector<uint32_t>& Roof();

  // The island scene's pieces, in drawing coordinates around the island's centre.
  static int IslandBottom(int x);

 private:
  static void Sky(Painter& p);
  static void Cloud(Painter& p, int cx, int cy, int rx, int ry, int seed, uint32_t dark, uint32_t light, float opacity);
  static void Mountains(Painter& p);
  static void CloudSea(Painter& p);
  static void FarIslands(Painter& p);
  static void Foreground(Painter& p);
  static void Grade(Painter& p, bool tall);
  static void Island(Painter& p);
  static void Tree(Painter& p);
  static void SuspensionBridge(Painter& p);
  static void Workshop(Painter& p);
  static void Observatory(Painter& p);
  static void Terrace(Painter& p);
  static void Waterfall(Painter& p);
  static void Garden(Painter& p);
  static void Lighting(Painter& p);
  static void Foliage(Painter& p, int cx, int cy, int rx, int ry, int seed, float exposure);
  static void Beam(Painter& p, int x, int y, int w, int h);
  static void Window(Painter& p, int x, int y, int w, int h);
  static void Door(Painter& p, int x, int y);
  static void Chimney(Painter& p);
  static void Crate(Painter& p, int x, int y, int size);
  static void Barrel(Painter& p, int x, int y);
  static void Figure(Painter& p, int x, int y);
  static void Lantern(Painter& p, int x, int y);
};
