#pragma once
// Painted pictures laid side by side for looking at them: each enlarged to fill
// a 200-pixel cell on a dark checker, eight to a row.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/PixelPng.h"

namespace testsupport {

struct Picture {
  std::string name;
  int w, h;
  std::vector<engine::Color32> px;
};

inline Picture Of(const std::string& name, const std::shared_ptr<engine::Sprite>& s) {
  const auto& t = *s->GetTexture();
  return {name, t.Width(), t.Height(), t.Pixels()};
}

/// All pictures side by side on a dark checker, each enlarged as far as its cell allows, rows of 8.
inline void WriteSheet(const std::vector<Picture>& pictures, const std::string& path) {
  const int cell = 200, cols = 8, rows = int(pictures.size() + cols - 1) / cols;
  std::vector<engine::Color32> sheet(size_t(cell) * cols * cell * rows);
  for (int y = 0; y < cell * rows; ++y)
    for (int x = 0; x < cell * cols; ++x)
      sheet[size_t(y) * cell * cols + x] =
          ((x / 8 + y / 8) % 2) ? engine::Color32(40, 44, 52, 255) : engine::Color32(58, 62, 72, 255);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const int scale = std::max(1, std::min(cell / p.w, cell / p.h));
    const int ox = int(i % cols) * cell, oy = int(i / cols) * cell;
    for (int y = 0; y < p.h * scale; ++y)
      for (int x = 0; x < p.w * scale; ++x) {
        const engine::Color32 s = p.px[size_t(y / scale) * p.w + x / scale];
        engine::Color32& d = sheet[size_t(oy + y) * cell * cols + ox + x];
        d = engine::BlendOver(s, d);
      }
  }
  WritePixelsPng(path, sheet, cell * cols, cell * rows);
}

}  // namespace testsupport
