#pragma once
// The design-unit raster every roster paints its pieces on. The rosters differ
// only in a few knobs, so one canvas takes them as a family record: the scale,
// the ink, the thinnest line, whether details keep to painted pixels, how the
// shaded fills turn position into a ramp step, and the far-side factors.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "art/skins/VeduvezSkinLayout.h"
#include "common/PixelLandscape.h"

/// How a shaded fill picks a ramp step: t = Base + U u + V v (+ a highlight band around u = BandAt).
struct VeduvezSkinShading {
  float Base = 0.16f, U = 0.35f, V = 0.43f;
  float Band = 0, BandAt = 0.65f;
  float SpanFloor = 1;     ///< the smallest span u and v divide by
  bool ClampUV = false;    ///< u and v kept in 0..1
  bool ClampT = false;     ///< t kept in 0..1
  bool Dithered = false;   ///< steps = trunc(t (n - 1)), one pixel in four raised past 0.83
  float RimLit = 0.78f;    ///< a rim pixel brighter than this takes ramp[RimLitStep]
  int RimLitStep = 1;
  float RimMid = 2;        ///< ... brighter than this ramp[RimMidStep]; else ink
  int RimMidStep = 0;
  bool PerInterval = false;  ///< steps = trunc(t (n - 1)) without the dither
};

/// The knobs of one roster's canvas.
struct VeduvezSkinFamily {
  int Scale = 2;
  uint32_t Ink = 0x1C2035;
  float LineMin = 0.4f;      ///< smallest half-width of a line, design units
  float LineSample = 0.5f;   ///< where in a pixel a line is tested (0.5 the centre, 0 its corner)
  bool Bresenham = false;    ///< lines walk design cells instead of capsules
  bool ClipR = false, ClipPoly = false, ClipLine = false;  ///< details only recolour painted pixels
  bool RampedShapes = false; ///< a flat Shape or Oval shades like a Panel of one colour
  VeduvezSkinShading Shading;
  float RecedeR = 0.81f, RecedeG = 0.84f, RecedeB = 0.93f;
};

/// The pixels a shape covers, and the box of the canvas outside which none lies.
struct VeduvezSkinMask {
  std::vector<bool> bits;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
};

/// One piece's raster; row 0 at the bottom, all transparent at first.
class VeduvezSkinCanvas {
 public:
  using Points = std::initializer_list<int>;
  using Ramp = std::vector<uint32_t>;

  VeduvezSkinCanvas(const VeduvezSkinFamily& family, int width, int height, VeduvezSkinOffset offset = {});

  const VeduvezSkinFamily& family;
  const int width;
  const int height;
  const VeduvezSkinOffset offset;
  std::vector<Pixel> Pixels;

  /// The design point a pixel column or row stands for.
  float LocalX(int c) const;
  float LocalY(int r) const;
  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < width && r < height; }
  /// One pixel, clipped.
  void Dot(int c, int r, uint32_t rgb);
  void R(int x, int y, int w, int h, uint32_t rgb);
  void Clear(int x, int y, int w, int h);
  void Line(float x0, float y0, float x1, float y1, float thickness, uint32_t rgb);
  void Line(float x0, float y0, float x1, float y1, uint32_t rgb) { Line(x0, y0, x1, y1, 1, rgb); }
  void Poly(uint32_t rgb, Points points);
  void Shape(uint32_t rgb, Points points);
  void Oval(uint32_t rgb, float left, float bottom, float w, float h);
  void Panel(const Ramp& ramp, Points points);
  void Oval(const Ramp& ramp, float left, float bottom, float w, float h);
  /// A two-tone fill: ink rim, the shadow over the back `share` of the polygon's width, the fill elsewhere.
  void TwoTone(uint32_t fill, uint32_t shadow, Points points, float share = 0.28f);
  /// Outlines a mask in ink, fills the rest with rgb.
  void InkShape(const VeduvezSkinMask& mask, uint32_t rgb);
  /// Shades a mask with the family's rule over the box (left, bottom, w, h).
  void Shade(const VeduvezSkinMask& mask, const Ramp& ramp, float left, float bottom, float w, float h);
  /// The pixels whose design points lie inside the polygon / ellipse.
  VeduvezSkinMask Mask(Points points) const;
  VeduvezSkinMask OvalMask(float left, float bottom, float w, float h) const;
  /// A mask pixel on the rim: at the canvas border or one design unit from the mask's edge.
  bool Edge(const VeduvezSkinMask& mask, int c, int r) const;
  void Recede();

  static bool Contains(float x, float y, const int* points, int count);
  static bool Contains(float x, float y, Points points) {
    return Contains(x, y, points.begin(), static_cast<int>(points.size()));
  }

 private:
  struct Span {
    int c0, c1, r0, r1;
  };
  Span Cover(float x, float y, float w, float h) const;
  void Paint(int c, int r, uint32_t rgb, bool clipped);
};
