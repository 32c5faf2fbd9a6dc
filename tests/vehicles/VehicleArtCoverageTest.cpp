// Every vehicle and aircraft against its own art: each collider has painted body
// under it, and the body the player sees at rest (chassis, cabin, closed door,
// cabin front and near wheels) is one piece, with nothing floating free of the
// hull. The colliders drawn over the art are written for looking at
// (build/debug/test-output/vehicles/colliders_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Png.h"
#include "vehicles/VeduvezVehicleProfile.h"

namespace {

using L = VeduvezArmoredCarArt::Layer;
using P = VeduvezVehicleProfile;

// The body at rest as its sprites lie on the sheet: cabin, chassis, near wheels (unless left out), closed
// door, cabin front.
std::vector<Pixel> RestingBody(const P& p, bool wheels = true) {
  const int w = p.Width(), h = p.Height();
  std::vector<Pixel> sheet(static_cast<size_t>(w) * h, Pixel(0, 0, 0, 0));
  auto lay = [&](const std::vector<Pixel>& px, int pw, int ph, int ox, int oy) {
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) {
        const int sx = ox + x, sy = oy + y;
        const Pixel c = px[static_cast<size_t>(y) * pw + x];
        if (sx >= 0 && sx < w && sy >= 0 && sy < h && c.a > 0)
          sheet[static_cast<size_t>(sy) * w + sx] = PixelLandscape::Over(c, sheet[static_cast<size_t>(sy) * w + sx]);
      }
  };
  auto layer = [&](L l) {
    const std::vector<Pixel> px = p.PaintLayer(l);
    if (px.size() == sheet.size()) lay(px, w, h, 0, 0);
  };
  layer(L::Cabin);
  layer(L::Chassis);
  const std::vector<Pixel> wheel = p.PaintLayer(L::Wheel);
  const int d = p.WheelDiameter();
  if (wheels && d > 0 && wheel.size() == static_cast<size_t>(d) * d)
    for (const engine::Vec2 c : p.WheelCenters()) lay(wheel, d, d, static_cast<int>(c.x) - d / 2, static_cast<int>(c.y) - d / 2);
  layer(L::DoorClosed);
  layer(L::CabinFront);
  return sheet;
}

struct Piece {
  int size = 0, xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
};

// The 8-connected pieces of the opaque pixels, largest first.
std::vector<Piece> Pieces(const std::vector<bool>& opaque, int w, int h) {
  std::vector<int> label(opaque.size(), -1), stack;
  std::vector<Piece> sizes;
  for (size_t start = 0; start < opaque.size(); ++start) {
    if (!opaque[start] || label[start] >= 0) continue;
    const int id = static_cast<int>(sizes.size());
    Piece n;
    stack.assign(1, static_cast<int>(start));
    label[start] = id;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      ++n.size;
      n.xMin = std::min(n.xMin, x);
      n.xMax = std::max(n.xMax, x);
      n.yMin = std::min(n.yMin, y);
      n.yMax = std::max(n.yMax, y);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
          const int j = ny * w + nx;
          if (opaque[static_cast<size_t>(j)] && label[static_cast<size_t>(j)] < 0) {
            label[static_cast<size_t>(j)] = id;
            stack.push_back(j);
          }
        }
    }
    sizes.push_back(n);
  }
  std::sort(sizes.begin(), sizes.end(), [](const Piece& a, const Piece& b) { return a.size > b.size; });
  return sizes;
}

TEST(VehicleArtCoverage, EveryColliderHasArtUnderItAndNothingFloatsFreeOfTheHull) {
  const auto dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "vehicles";
  std::filesystem::create_directories(dir);
  for (const P* p : P::All()) {
    SCOPED_TRACE(p->Id);
    const int w = p->Width(), h = p->Height();
    std::vector<Pixel> picture = RestingBody(*p);
    std::vector<bool> body(picture.size());
    for (size_t i = 0; i < picture.size(); ++i) body[i] = picture[i].a > 0;
    // One piece: a bolt under a nose or fittings over a roof would each be a piece of their own. The
    // wheels turn in their wells apart from the hull, so they are left out here.
    const std::vector<Pixel> hull = RestingBody(*p, false);
    std::vector<bool> hullOpaque(hull.size());
    for (size_t i = 0; i < hull.size(); ++i) hullOpaque[i] = hull[i].a > 0;
    const std::vector<Piece> pieces = Pieces(hullOpaque, w, h);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.size(), 1u);
    for (size_t k = 1; k < pieces.size(); ++k)
      ADD_FAILURE() << "a piece of " << pieces[k].size << " pixels floats free at sheet x " << pieces[k].xMin << ".."
                    << pieces[k].xMax << ", y " << pieces[k].yMin << ".." << pieces[k].yMax;
    // Each collider rectangle has the body's paint over at least a third of it (an invisible ledge has none).
    for (size_t k = 0; k < p->Shapes().size(); ++k) {
      const engine::Rect r = p->Shapes()[k];
      int inside = 0, covered = 0;
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
          if (x < 0 || x >= w || y < 0 || y >= h) continue;
          ++inside;
          covered += body[static_cast<size_t>(y) * w + x];
          const bool edge = y == static_cast<int>(r.y) || y == static_cast<int>(r.yMax()) - 1 ||
                            x == static_cast<int>(r.x) || x == static_cast<int>(r.xMax()) - 1;
          if (edge) picture[static_cast<size_t>(y) * w + x] = Pixel(230, 40, 40, 255);
        }
      ASSERT_GT(inside, 0) << "collider " << k;
      EXPECT_GE(static_cast<float>(covered) / static_cast<float>(inside), 0.35f) << "collider " << k;
    }
    engine::PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(picture.size() * 4);
    for (int y = 0; y < h; ++y)  // the picture keeps the sheet's rows (the writer puts row 0 at the bottom)
      for (int x = 0; x < w; ++x) {
        const Pixel c = picture[static_cast<size_t>(y) * w + x];
        uint8_t* o = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
        o[0] = c.r;
        o[1] = c.g;
        o[2] = c.b;
        o[3] = c.a;
      }
    EXPECT_TRUE(engine::WritePngFile((dir / ("colliders_" + p->Id + ".png")).string(), img));
  }
}

}  // namespace
