/*
 * Paints the preview and layer sheets of seven ground vehicles, the extra sheets that some of them
 * have, the tank track and the scooter, and hashes their pixels. The hashes gather in one map,
 * which is compared with a stored golden list at the very end. The same Picture lists feed both
 * the hashing and the contact sheets, so what a person sees on a board is what was hashed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezScooterArt.h"
#include "art/ground_vehicles/VeduvezTankTrackArt.h"
#include "art/ground_vehicles/VeduvezBreadBusArt.h"
#include "art/ground_vehicles/VeduvezSupercarArt.h"
#include "art/ground_vehicles/VeduvezTruckArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"
#include "support/Golden.h"
#include "VehicleSheets.h"

namespace {

using L = VeduvezArmoredCarArt;
using vehicletest::Picture;

// Every sheet of every ground vehicle, hashed; each kind's sheets are also laid out on a contact sheet.
TEST(VehicleGolden, EverySheetMatchesItsReviewedHash) {
  std::map<std::string, uint64_t> hashes;
  // Key 4 is skipped because ForArtKey has no sheet for it and returns null, while the loop uses s
  // without a check.
  for (int key : {0, 1, 2, 3, 5, 6, 7}) {
    const VeduvezVehicleArtSheet* s = VeduvezGroundVehicleArt::ForArtKey(key);
    std::vector<Picture> pictures;
    pictures.push_back({"preview", s->Paint(), s->Width, s->Height});
    for (int layer = 0; layer < L::LayerCount; ++layer)
      pictures.push_back({L::LayerName(layer), s->PaintLayer(static_cast<L::Layer>(layer)), s->LayerWidth(layer), s->LayerHeight(layer)});
    // The size passed here must be the painted one: WriteContactSheet reads the pixels by p.width
    // and p.height, so a wrong width would shear the picture and too large a size would read past
    // its end.
    auto add = [&](const char* name, std::vector<Pixel> px, int w, int h) { pictures.push_back({name, std::move(px), w, h}); };
    if (key == 0) {
      add("weapon", L::PaintWeapon(), L::Width, L::Height);
      add("bare", L::PaintBareChassis(), L::Width, L::Height);
    }
    if (key == 7) {
      using T = VeduvezHeavyTankArt;
      add("weapon", T::PaintWeapon(), T::Width, T::Height);
      add("bare", T::PaintBareChassis(), T::Width, T::Height);
      add("hatch", T::PaintHatchLeaf(), T::HatchWidth, T::HatchHeight);
      add("hatch_hint", T::PaintHatchHint(), 176, 144);
      add("sprocket", T::PaintSprocket(), T::SprocketDiameter, T::SprocketDiameter);
    }
    if (key == 6) add("glass", VeduvezTruckArt::PaintGlass(), 120, 74);
    if (key == 5) add("glass", VeduvezBreadBusArt::PaintGlass(), 140, 111);
    if (key == 2) add("glass", VeduvezSupercarArt::PaintGlass(), 125, 28);
    if (key == 3) add("glass", VeduvezWhiteSupercarArt::PaintGlass(), 98, 17);
    // The map key joins vehicle and sheet, as in "jeep.preview". Names within one vehicle must
    // differ, or a later hash would replace an earlier one and that sheet would go unchecked.
    for (const Picture& p : pictures) hashes[std::string(s->Id) + "." + p.name] = testsupport::PixelHash(p.pixels);
    vehicletest::WriteContactSheet(std::string(s->Id) + ".png", pictures, 3);
  }
  using K = VeduvezTankTrackArt;
  const std::vector<Picture> track = {{"shoes", K::PaintShoes(), 128, 32},
                                      {"backing_far", K::PaintBacking(true), K::Width, K::Height},
                                      {"links_far", K::PaintLinks(true), K::Width, K::Height},
                                      {"backing_near", K::PaintBacking(false), K::Width, K::Height},
                                      {"links_near", K::PaintLinks(false), K::Width, K::Height}};
  for (const Picture& p : track) hashes["track." + p.name] = testsupport::PixelHash(p.pixels);
  vehicletest::WriteContactSheet("track.png", track, 1);
  const auto scooter = VeduvezScooterArt::Paint();
  hashes["scooter"] = testsupport::PixelHash(scooter);
  vehicletest::WriteContactSheet("scooter.png", {{"scooter", scooter, 224, 176}}, 1);
  testsupport::ExpectGolden("art_ground_vehicles/sheets.txt", hashes);
}

}  // namespace
