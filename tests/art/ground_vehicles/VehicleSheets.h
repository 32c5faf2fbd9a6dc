#pragma once
// Helpers of the vehicle art tests: pixel reads, opaque counts and a contact
// sheet that lays a vehicle's layers out on a grey board for looking at them.
#include <algorithm>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "support/PixelPng.h"

namespace vehicletest {

inline Pixel At(const std::vector<Pixel>& sheet, int width, int x, int y) {
  return sheet[static_cast<size_t>(y) * width + x];
}

inline int Opaque(const std::vector<Pixel>& sheet) {
  int n = 0;
  for (const Pixel& p : sheet) n += p.a != 0;
  return n;
}

struct Picture {
  std::string name;
  std::vector<Pixel> pixels;
  int width, height;
};

/// Writes the pictures in a grid of `columns` cells of the largest picture's size, each on a grey board.
inline void WriteContactSheet(const std::string& file, const std::vector<Picture>& pictures, int columns) {
  int cw = 0, ch = 0;
  for (const Picture& p : pictures) {
    cw = std::max(cw, p.width + 8);
    ch = std::max(ch, p.height + 8);
  }
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const int W = cw * columns, H = ch * rows;
  std::vector<Pixel> board(static_cast<size_t>(W) * H, Pixel(40, 44, 52, 255));
  for (size_t k = 0; k < pictures.size(); ++k) {
    const Picture& p = pictures[k];
    const int ox = static_cast<int>(k % columns) * cw + 4, oy = (rows - 1 - static_cast<int>(k / columns)) * ch + 4;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        Pixel& d = board[static_cast<size_t>(oy + y) * W + ox + x];
        d = Pixel(120, 128, 136, 255);
        d = PixelLandscape::Over(p.pixels[static_cast<size_t>(y) * p.width + x], d);
      }
  }
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_ground_vehicles/" + file, board, W, H);
}

}  // namespace vehicletest
