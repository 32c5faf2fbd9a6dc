#include "world/VeduvezPlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/PixelObjectPainter.h"

namespace {

struct HandheldRow {
  const char* id;
  VeduvezObjectCategory category;
  float mass;
  int boxW, boxH;  // opaque box of the painted design, pixels
  float widthScale;
  float gx, gy, sx, sy;  // grips from the melee profile; negative when none
};

const HandheldRow* FindHandheld(const std::string& id) {
  using C = VeduvezObjectCategory;
  static const HandheldRow rows[] = {
      {"sword", C::MeleeWeapon, 1.4f, 136, 38, 1, 24, 32, -1, -1},
      {"spear", C::MeleeWeapon, 1.8f, 184, 34, 1, 44, 29, 94, 29},
      {"machete", C::MeleeWeapon, 1.2f, 116, 32, 1, 23, 42, -1, -1},
      {"circular_saw", C::MeleeWeapon, 2, 103, 81, 1, 40, 82, 84, 75},
      {"ostrivel", C::MeleeWeapon, 2.4f, 184, 64, 1, 25, 36, -1, -1},
      {"kaltheris", C::MeleeWeapon, 2.8f, 216, 88, 1, 23, 48, 43, 48},
      {"flame_staff", C::MeleeWeapon, 1.8f, 152, 60, 1, 35, 40, -1, -1},
      {"frost_staff", C::MeleeWeapon, 1.8f, 150, 60, 1, 35, 40, -1, -1},
      {"baseball_bat", C::MeleeWeapon, 1, 118, 30, 1, 27, 25, -1, -1},
      {"heavy_hammer", C::MeleeWeapon, 4.5f, 122, 64, 1, 28, 40, 66, 40},
      {"axe", C::MeleeWeapon, 2, 111, 58, 1, 27, 47, -1, -1},
      {"short_baton", C::MeleeWeapon, 0.7f, 168, 22, 1, 26, 21, -1, -1},
      {"hammer_axe", C::MeleeWeapon, 3.2f, 128, 68, 1, 28, 40, 66, 40},
      {"wooden_club", C::MeleeWeapon, 1.4f, 120, 42, 1, 27, 33, -1, -1},
      {"tennis_racket", C::MeleeWeapon, 0.6f, 120, 59, 1, 24, 40, -1, -1},
      {"metal_rod", C::Item, 1.6f, 168, 16, 1, -1, -1, -1, -1},
      {"brick_wall", C::Item, 12, 120, 84, 1, -1, -1, -1, -1},
      {"apple", C::Item, 0.2f, 34, 38, 1, -1, -1, -1, -1},
      {"building_beam", C::Item, 10, 240, 28, 2, -1, -1, -1, -1},
      {"short_building_beam", C::Item, 10, 240, 28, 1, -1, -1, -1, -1},
      {"tea_box", C::Item, 0.35f, 52, 70, 1, -1, -1, -1, -1},
      {"wooden_barrel", C::Item, 4, 75, 97, 1, -1, -1, -1, -1},
      {"brick", C::Item, 0.6f, 33, 16, 1, -1, -1, -1, -1},
      {"table", C::Item, 8, 136, 75, 1, -1, -1, -1, -1},
      {"pumpkin", C::Item, 2, 69, 62, 1, -1, -1, -1, -1},
      {"corn", C::Item, 0.35f, 55, 95, 1, -1, -1, -1, -1},
      {"gift", C::Item, 0.8f, 68, 70, 1, -1, -1, -1, -1},
      {"wooden_plank", C::Item, 1.2f, 160, 21, 1, -1, -1, -1, -1},
      {"chair", C::Item, 3, 73, 113, 1, -1, -1, -1, -1},
      {"future_cloning_machine", C::Item, 24, 203, 272, 1, -1, -1, -1, -1},
      {"automatic_weapon_vending_machine", C::Item, 32, 232, 304, 1, -1, -1, -1, -1},
  };
  for (const auto& r : rows)
    if (id == r.id) return &r;
  return nullptr;
}

uint32_t CategoryColour(VeduvezObjectCategory c) {
  switch (c) {
    case VeduvezObjectCategory::Character: return 0x608B9C;
    case VeduvezObjectCategory::MeleeWeapon: return 0xA8B4B8;
    case VeduvezObjectCategory::RangedWeapon: return 0x53646B;
    case VeduvezObjectCategory::Wearable: return 0x9FA8AD;
    case VeduvezObjectCategory::Explosive: return 0xB9584A;
    case VeduvezObjectCategory::Vehicle: return 0x5E8A6E;
    case VeduvezObjectCategory::WarVehicle: return 0x6B7453;
    default: return 0xA17B55;
  }
}

}  // namespace

VeduvezObjectDefinition VeduvezPlaceholderArt::HandheldDefinition(const std::string& id, const std::string& name) {
  const HandheldRow* r = FindHandheld(id);
  if (!r) return VeduvezObjectDefinition(id, name, VeduvezObjectCategory::Item, {1, 1}, 1);
  std::optional<engine::Vec2> grip, support;
  if (r->gx >= 0) grip = engine::Vec2(r->gx, r->gy);
  if (r->sx >= 0) support = engine::Vec2(r->sx, r->sy);
  return VeduvezObjectDefinition(id, name, r->category,
                                 {static_cast<float>(r->boxW) / 48.0f * r->widthScale, static_cast<float>(r->boxH) / 48.0f},
                                 r->mass, grip, support);
}

bool VeduvezPlaceholderArt::IsHandheld(const std::string& id) { return FindHandheld(id) != nullptr; }

bool VeduvezPlaceholderArt::AwaitsArt(const VeduvezObjectDefinition& row) {
  if (IsHandheld(row.Id) || row.Category == VeduvezObjectCategory::Vehicle ||
      row.Category == VeduvezObjectCategory::WarVehicle)
    return true;
  // The knife and zephrion wait for hand-held art, the armour for person art, the scooter for ground vehicles.
  for (const char* id : {"knife", "zephrion", "medieval_helmet", "medieval_armor", "thunder_armor", "scooter"})
    if (row.Id == id) return true;
  return false;
}

std::vector<Pixel> VeduvezPlaceholderArt::Paint(const VeduvezObjectDefinition& row, float pixelsPerUnit, int& width,
                                                int& height) {
  const float ppu = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 48;
  auto side = [&](float units) {
    const float px = std::isfinite(units) ? std::round(units * ppu) : 1;
    return std::clamp(static_cast<int>(px), 1, 2048);
  };
  const int w = side(row.Size.x), h = side(row.Size.y);
  width = w + 4;
  height = h + 4;
  PixelObjectPainter p(width, height);
  const uint32_t colour = CategoryColour(row.Category);
  const int cut = std::clamp(std::min(w, h) / 6, 0, 6);
  p.Chamfer(2, 2, w, h, cut, 0x293F49);
  p.Chamfer(3, 3, w - 2, h - 2, std::max(cut - 1, 0), colour);
  p.R(4, h, w - 4, 1, 0xD0DFCF);
  // A diagonal stripe marks the picture as a stand-in.
  for (int i = 0; i < std::min(w, h); ++i) p.R(2 + i * w / std::max(std::min(w, h), 1), 2 + i * h / std::max(std::min(w, h), 1), 2, 1, 0xE7B654);
  return p.Take();
}
