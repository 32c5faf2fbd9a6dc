// Armour panels of the armoured car and the heavy tank.
#include "vehicles/damage/VeduvezVehicleHealth.h"

using engine::Vec2;

bool VeduvezVehicleHealth::IsArmorSurface(int layer) const { return layer < -1 && -layer - 2 < ArmorCount(); }

float VeduvezVehicleHealth::FallShare(const ArmorPanel& panel) {
  using D = VeduvezVehicleArmorArt::Detail;
  const D style = panel.Art ? panel.Art->Style : D::Plate;
  return style == D::Fender ? FenderPanelFallShare : style == D::Equipment ? EquipmentPanelFallShare : PanelFallShare;
}

int VeduvezVehicleHealth::CountArmorPixels(const VeduvezVehicleWear& wear) {
  int n = 0;
  for (const Pixel& p : wear.Material()) n += p.a != 0 ? 1 : 0;
  return n;
}

void VeduvezVehicleHealth::InitializeArmor() {}
int VeduvezVehicleHealth::ArmorModule(Vec2 point) const { return IsTank() ? TankHullModule(point) : Hull; }
bool VeduvezVehicleHealth::TraceArmor(Vec2, Vec2, float, VeduvezHit&, bool found, const KeySet*) { return found; }
bool VeduvezVehicleHealth::ClosestArmorPoint(const ArmorPanel&, Vec2 origin, Vec2& point) const {
  point = origin;
  return false;
}
int VeduvezVehicleHealth::ArmorContact(Vec2) const { return HullLayer; }
void VeduvezVehicleHealth::MarkArmor(int, Vec2, Vec2, float, bool) {}
void VeduvezVehicleHealth::TearArmor(ArmorPanel&, Vec2, int) {}
void VeduvezVehicleHealth::DetachArmor(ArmorPanel&, Vec2) {}
void VeduvezVehicleHealth::ShedGuttedArmor() {}
void VeduvezVehicleHealth::ReleaseArmorFragment(int) {}
void VeduvezVehicleHealth::PressureArmor(Vec2, Vec2, float, std::optional<Vec2>, float) {}
void VeduvezVehicleHealth::TickArmor(float) {}
void VeduvezVehicleHealth::FlushArmor() {}
void VeduvezVehicleHealth::ScorchArmor() {}
void VeduvezVehicleHealth::AddArmorOccupancy(std::vector<bool>&, int, int, int) const {}
void VeduvezVehicleHealth::ReleaseArmor() {}
std::shared_ptr<engine::Sprite> VeduvezVehicleHealth::CreateArmorSprite(const std::string&, const std::vector<Pixel>&,
                                                                       int, int, engine::Rect, Vec2) {
  return nullptr;
}
