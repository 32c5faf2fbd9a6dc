// Every built fighter side by side (portraits over their capes), written for a
// look, and the reviewed hashes of every painted piece family.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SkinTestSupport.h"
#include "art/skins/VeduvezSkins.h"
#include "support/Golden.h"

namespace {

using Roster = VeduvezSkins::Roster;

std::vector<Roster> AllRosters() {
  std::vector<Roster> all;
  for (int r = 0; r <= static_cast<int>(Roster::Tennarow); ++r) all.push_back(static_cast<Roster>(r));
  return all;
}

TEST(SkinSheet, ContactSheetAndGoldenHashesOfEveryFighter) {
  std::map<std::string, uint64_t> hashes;
  // Each portrait is scaled to 128 pixels of height at a common pixels-per-unit, so sizes compare.
  constexpr int CellW = 80, CellH = 160, Columns = 13;
  std::vector<std::pair<Roster, std::string>> fighters;
  for (Roster r : AllRosters())
    for (const auto& id : VeduvezSkins::Ids(r)) fighters.emplace_back(r, id);
  ASSERT_FALSE(fighters.empty());
  const int rows = (static_cast<int>(fighters.size()) + Columns - 1) / Columns;
  const int W = CellW * Columns, H = CellH * rows;
  std::vector<Pixel> sheet(static_cast<size_t>(W) * H, Pixel(236, 232, 222, 255));
  for (size_t n = 0; n < fighters.size(); ++n) {
    const auto& [roster, id] = fighters[n];
    const auto& layout = *VeduvezSkins::Layout(roster, id);
    const std::vector<Pixel> portrait = VeduvezSkins::Portrait(roster, id);
    ASSERT_EQ(portrait.size(), static_cast<size_t>(layout.Width) * layout.Height) << id;
    hashes[id + ".portrait"] = testsupport::PixelHash(portrait);
    if (const auto cape = VeduvezSkins::CapeOf(roster, id)) hashes[id + ".cape"] = testsupport::PixelHash(cape->Pixels);
    // 28 sheet pixels per world unit in the picture.
    const float k = 28.0f / static_cast<float>(layout.PixelsPerUnit);
    const int ox = static_cast<int>(n % Columns) * CellW, oy = static_cast<int>(rows - 1 - n / Columns) * CellH;
    for (int y = 0; y < CellH - 4; ++y)
      for (int x = 0; x < CellW; ++x) {
        const int sx = static_cast<int>((static_cast<float>(x) - CellW / 2.0f) / k + layout.Width / 2.0f);
        const int sy = static_cast<int>(static_cast<float>(y) / k);
        if (sx < 0 || sy < 0 || sx >= layout.Width || sy >= layout.Height) continue;
        const Pixel p = portrait[static_cast<size_t>(sy) * layout.Width + sx];
        Pixel& dst = sheet[static_cast<size_t>(oy + 4 + y) * W + ox + x];
        dst = PixelLandscape::Over(p, dst);
      }
  }
  testsupport::WritePixelsPng(skintest::OutputPath("contact_sheet.png"), sheet, W, H, 2);
  testsupport::ExpectGolden("art_skins/fighters.txt", hashes);
}

}  // namespace
