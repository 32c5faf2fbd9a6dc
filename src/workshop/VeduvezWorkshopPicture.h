#pragma once
// A workshop picture in memory: straight-alpha RGBA, row 0 at the bottom. The
// workshop works on these; whoever shows one makes its texture.
#include <string>
#include <vector>

#include "common/PixelLandscape.h"

/// One picture of the workshop (a part sheet, a prepared single picture or a portrait).
struct VeduvezWorkshopPicture {
  std::string Name;
  int Width = 0;
  int Height = 0;
  std::vector<Pixel> Pixels;  ///< Width * Height, row 0 at the bottom

  Pixel At(int x, int y) const { return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }
  bool Valid() const {
    return Width > 0 && Height > 0 && Pixels.size() == static_cast<size_t>(Width) * static_cast<size_t>(Height);
  }
};
