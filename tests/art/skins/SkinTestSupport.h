#pragma once
// Shared checks of the roster tests: layout tables and pictures written for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "support/PixelPng.h"

namespace skintest {

/// One expected piece: rect and pivot in sheet pixels.
struct PieceRow {
  int index;
  VeduvezIntRect rect;
  int px, py;
};

inline void ExpectPieces(const VeduvezCharacterLayout& layout, const std::vector<PieceRow>& rows, const char* what) {
  for (const PieceRow& row : rows) {
    const auto& p = layout.Pieces[row.index];
    EXPECT_EQ(p.Rect, row.rect) << what << " piece " << row.index;
    EXPECT_EQ(p.Pivot, engine::Vec2(static_cast<float>(row.px), static_cast<float>(row.py)))
        << what << " piece " << row.index;
  }
}

/// Every piece lies inside the sheet, paints exactly its rect, and the default joints are kept.
inline void ExpectSound(const VeduvezCharacterLayout& layout, const char* what) {
  const auto& base = VeduvezCharacterLayout::VonnelPerson()->Pieces;
  ASSERT_EQ(layout.Pieces.size(), 13u) << what;
  for (int i = 0; i < 13; ++i) {
    const auto& p = layout.Pieces[i];
    EXPECT_GE(p.Rect.x, 0) << what << " " << i;
    EXPECT_GE(p.Rect.y, 0) << what << " " << i;
    EXPECT_LE(p.Rect.x + p.Rect.width, layout.Width) << what << " " << i;
    EXPECT_LE(p.Rect.y + p.Rect.height, layout.Height) << what << " " << i;
    EXPECT_EQ(p.Parent, base[i].Parent);
    EXPECT_EQ(p.Order, base[i].Order);
    EXPECT_EQ(p.Min, base[i].Min);
    EXPECT_EQ(p.Max, base[i].Max);
    EXPECT_EQ(layout.PaintPiece(i).size(), static_cast<size_t>(p.Rect.width) * p.Rect.height) << what << " " << i;
  }
}

/// Pixel (c, r) of a w-wide array.
inline Pixel At(const std::vector<Pixel>& px, int w, int c, int r) { return px[static_cast<size_t>(r) * w + c]; }

inline std::string OutputPath(const std::string& name) {
  return std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_skins/" + name;
}

}  // namespace skintest
