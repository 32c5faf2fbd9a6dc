/*
 * Paints the weapon art into a list of named pictures, then uses that one list twice: to lay out
 * contact sheets for the eye and to check a hash of each picture against a golden file. The sheets
 * are written before the hashes are compared, so a mismatch still leaves images to look at. Names
 * tie the two together, since they key the golden entries.
 */
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "art/weapons/VeduvezCrateArt.h"
#include "art/weapons/VeduvezFireworkArt.h"
#include "art/weapons/VeduvezWeaponArt.h"

namespace {

struct Picture {
  std::string name;
  std::vector<Pixel> pixels;
  int width, height;
};

/// Every painted picture of the folder, clean and damaged crate and debris included.
std::vector<Picture> Pictures() {
  std::vector<Picture> all;
  for (const VeduvezItemSprite& art : VeduvezWeaponArt::All()) all.push_back({art.Id, art.Paint(), art.Width, art.Height});
  auto crate = VeduvezCrateArt::Paint();
  all.push_back({"crate", crate, 40, 40});
  // Damage builds up on copies: two strike marks, then the stage, then char on top of that result.
  // The steps paint over the same pixels, so changing their order or arguments can change the
  // golden hashes.
  auto hurt = crate;
  VeduvezCrateArt::ApplyStrikeMark(hurt, {14, 16}, 0.8f, 11);
  VeduvezCrateArt::ApplyStrikeMark(hurt, {27, 24}, 0.3f, 11);
  VeduvezCrateArt::ApplyDamageStage(hurt, 2, 11);
  all.push_back({"crate_damaged", hurt, 40, 40});
  auto burning = hurt;
  VeduvezCrateArt::ApplyChar(burning, 0.6f, 11);
  all.push_back({"crate_burning", burning, 40, 40});
  for (int i = 0; i < VeduvezCrateArt::PlankCount; ++i)
    for (bool burnt : {false, true})
      all.push_back({"crate_plank_" + std::to_string(i) + (burnt ? "_burnt" : ""), VeduvezCrateArt::PaintPlank(i, burnt),
                     VeduvezCrateArt::PlankWidth[i], VeduvezCrateArt::PlankHeight[i]});
  using F = VeduvezFireworkArt;
  all.push_back({"firework_rocket", F::PaintRocket(), 48, 80});
  for (int frame = 0; frame < 4; ++frame)
    all.push_back({"firework_flame_" + std::to_string(frame), F::PaintFlame(frame), 32, 64});
  all.push_back({"firework_jet_core", F::PaintJetCore(), 16, 48});
  all.push_back({"firework_streak", F::PaintStreak(), 32, 8});
  all.push_back({"firework_star", F::PaintStar(), 11, 11});
  all.push_back({"firework_flash", F::PaintFlash(), 64, 64});
  all.push_back({"firework_ring", F::PaintRing(), 96, 96});
  all.push_back({"firework_smoke", F::PaintSmoke(), 32, 32});
  return all;
}

/// Lays pictures out on shelves of pages (at most pageW x pageH pixels, on a light checker so
/// that clear pixels show) and writes each page enlarged three times.
void WriteSheets(const std::vector<Picture>& pictures) {
  const int pageW = 420, pageH = 250, gap = 6;
  std::vector<std::vector<Pixel>> pages;
  int x = gap, y = gap, shelf = 0;
  auto newPage = [&] {
    pages.emplace_back(static_cast<size_t>(pageW) * pageH);
    for (int j = 0; j < pageH; ++j)
      for (int i = 0; i < pageW; ++i)
        pages.back()[static_cast<size_t>(j) * pageW + i] =
            ((i / 4 + j / 4) % 2) ? Pixel(214, 214, 206, 255) : Pixel(236, 236, 228, 255);
    x = y = gap;
    shelf = 0;
  };
  newPage();
  for (const Picture& pic : pictures) {
    // Wraps to a new shelf when the picture would cross the right edge: at x = 330 a 96 wide ring
    // would end at 426, past 420, so it starts again at x = 6.
    if (x + pic.width > pageW) {
      x = gap;
      y += shelf + gap;
      shelf = 0;
    }
    // Tested after the wrap, because only then is y final. A new page also resets x and the shelf
    // height.
    if (y + pic.height > pageH) newPage();
    for (int j = 0; j < pic.height && j < pageH; ++j)
      for (int i = 0; i < pic.width && i < pageW; ++i) {
        // A 40 high picture at y = 6 puts its top row, j = 39, on page row 243 and its bottom row
        // on 204.
        const Pixel p = pic.pixels[static_cast<size_t>(j) * pic.width + i];
        // Row 0 of a picture is its bottom: shelves fill the page from the top down.
        if (p.a) pages.back()[static_cast<size_t>(pageH - 1 - y - (pic.height - 1 - j)) * pageW + x + i] = p;
      }
    x += pic.width + gap;
    shelf = std::max(shelf, pic.height);
  }
  for (size_t k = 0; k < pages.size(); ++k)
    testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_weapons/contact_sheet_" +
                                    std::to_string(k) + ".png",
                                pages[k], pageW, pageH, 3);
}

// Contact sheets of every picture, and a reviewed golden hash of each.
TEST(WeaponArtSheet, ContactSheetAndGoldenHashes) {
  const std::vector<Picture> pictures = Pictures();
  WriteSheets(pictures);
  std::map<std::string, uint64_t> hashes;
  // Names must be unique, or a later picture would replace an earlier hash. Only the pixels are
  // hashed, not width and height.
  for (const Picture& pic : pictures) hashes[pic.name] = testsupport::PixelHash(pic.pixels);
  testsupport::ExpectGolden("art_weapons/sprites.txt", hashes);
}

}  // namespace
