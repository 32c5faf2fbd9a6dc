// Fuzzes workshop gun settings read from JSON: validation, anchors, world size and the derived profile.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/JsonRecord.h"
#include "workshop/VeduvezWorkshopWeapon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // The first four bytes choose the player picture's size (0 means the template's art).
  const VeduvezWorkshopWeapon::PictureSize picture{data[0] | (data[1] & 0x07) << 8, data[2] | (data[3] & 0x07) << 8};
  VeduvezWorkshopWeaponSettings s;
  if (!engine::JsonRecord::Read(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4), s)) return 0;
  if (!VeduvezWorkshopWeapon::Validate(&s).Ok()) return 0;
  (void)VeduvezWorkshopWeapon::AnchorPoints(s, picture);
  (void)VeduvezWorkshopWeapon::WorldSize(s, picture);
  (void)VeduvezWorkshopWeapon::Profile(s, picture);
  (void)VeduvezWorkshopWeapon::InitializeAnchors(s, picture);
  return 0;
}
