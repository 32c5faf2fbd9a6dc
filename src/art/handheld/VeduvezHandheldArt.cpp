/*
 * Turns a static table of designs into a registry that is painted once and then only read. The
 * first call to TryGet, Definition or Ids builds it: Designs walks Rows, and each Design runs its
 * row's painter, keeps the pixels and measures them to fill its catalog record. Later calls read
 * the same table, so the pointers and references handed out stay valid until static objects are
 * destroyed at exit. Sprite stands apart, with its own two-entry list.
 */
#include "art/handheld/VeduvezHandheldArt.h"

#include <stdexcept>

#include "art/handheld/HandheldPainters.h"
#include "art/handheld/VeduvezKaltherisArt.h"
#include "art/handheld/VeduvezKnifeArt.h"
#include "art/handheld/VeduvezOstrivelArt.h"
#include "art/handheld/VeduvezZephrionArt.h"

namespace {

using C = VeduvezObjectCategory;

// The worldWidthScale field stretches just the recorded width, not the picture: building_beam and
// short_building_beam share one painter and canvas, and their recorded widths differ by a factor
// of 2.
struct Row {
  const char* id;
  const char* name;
  int width, height;
  float mass;
  void (*draw)(PixelObjectPainter&);
  float worldWidthScale;
  C category;
  // Where the hands take a melee design, in canvas pixels; negative when there is no such grip.
  float gx, gy, sx, sy;
};

// The design table, in catalog order. The grips are the melee profiles' grip and support points:
// the weapons read them from these records, so both sides share one set of numbers.
const std::vector<Row>& Rows() {
  using namespace handheld;
  static const std::vector<Row> rows = {
      {"sword", "剑", 144, 64, 1.4f, SteelSword, 1, C::MeleeWeapon, 24, 32, -1, -1},
      {"spear", "长矛", 192, 48, 1.8f, Spear, 1, C::MeleeWeapon, 44, 29, 94, 29},
      {"machete", "砍刀", 128, 64, 1.2f, Machete, 1, C::MeleeWeapon, 23, 42, -1, -1},
      {"circular_saw", "圆锯", 112, 96, 2, CircularSaw, 1, C::MeleeWeapon, 40, 82, 84, 75},
      {"ostrivel", "Ostrivel", 192, 72, 2.4f, VeduvezOstrivelArt::Draw, 1, C::MeleeWeapon, 25, 36, -1, -1},
      {"kaltheris", "Kaltheris", 224, 96, 2.8f, VeduvezKaltherisArt::Draw, 1, C::MeleeWeapon, 23, 48, 43, 48},
      {"flame_staff", "火焰法杖", 160, 80, 1.8f, FlameStaff, 1, C::MeleeWeapon, 35, 40, -1, -1},
      {"frost_staff", "冰冻法杖", 160, 80, 1.8f, FrostStaff, 1, C::MeleeWeapon, 35, 40, -1, -1},
      {"baseball_bat", "球棒", 128, 48, 1, BaseballBat, 1, C::MeleeWeapon, 27, 25, -1, -1},
      {"heavy_hammer", "重型锤子", 128, 80, 4.5f, HeavyHammer, 1, C::MeleeWeapon, 28, 40, 66, 40},
      {"axe", "斧", 128, 80, 2, Axe, 1, C::MeleeWeapon, 27, 47, -1, -1},
      {"short_baton", "短棍", 176, 40, 0.7f, ShortBaton, 1, C::MeleeWeapon, 26, 21, -1, -1},
      {"hammer_axe", "锤斧", 136, 80, 3.2f, HammerAxe, 1, C::MeleeWeapon, 28, 40, 66, 40},
      {"wooden_club", "棍棒", 128, 64, 1.4f, WoodenClub, 1, C::MeleeWeapon, 27, 33, -1, -1},
      {"tennis_racket", "网球拍", 128, 80, 0.6f, TennisRacket, 1, C::MeleeWeapon, 24, 40, -1, -1},
      {"metal_rod", "金属杆", 176, 40, 1.6f, MetalRod, 1, C::Item, -1, -1, -1, -1},
      {"brick_wall", "砖墙", 128, 96, 12, BrickWall, 1, C::Item, -1, -1, -1, -1},
      {"apple", "苹果", 48, 48, 0.2f, Apple, 1, C::Item, -1, -1, -1, -1},
      {"building_beam", "梁", 248, 48, 10, BuildingBeam, 2, C::Item, -1, -1, -1, -1},
      {"short_building_beam", "短梁", 248, 48, 10, BuildingBeam, 1, C::Item, -1, -1, -1, -1},
      {"tea_box", "茶盒", 64, 80, 0.35f, TeaBox, 1, C::Item, -1, -1, -1, -1},
      {"wooden_barrel", "木桶", 96, 112, 4, WoodenBarrel, 1, C::Item, -1, -1, -1, -1},
      {"brick", "砖块", 48, 32, 0.6f, Brick, 1, C::Item, -1, -1, -1, -1},
      {"table", "桌子", 144, 104, 8, WoodenTable, 1, C::Item, -1, -1, -1, -1},
      {"pumpkin", "南瓜", 80, 72, 2, Pumpkin, 1, C::Item, -1, -1, -1, -1},
      {"corn", "玉米", 72, 104, 0.35f, Corn, 1, C::Item, -1, -1, -1, -1},
      {"gift", "礼物", 80, 80, 0.8f, Gift, 1, C::Item, -1, -1, -1, -1},
      {"wooden_plank", "木板条", 176, 48, 1.2f, WoodenPlank, 1, C::Item, -1, -1, -1, -1},
      {"chair", "椅子", 96, 124, 3, WoodenChair, 1, C::Item, -1, -1, -1, -1},
      {"future_cloning_machine", "未来克隆机", 224, 288, 24, FutureCloningMachine, 1, C::Item, -1, -1, -1, -1},
      {"automatic_weapon_vending_machine", "全自动武器贩卖机", 256, 320, 32, WeaponVendingMachine, 1, C::Item,
       -1, -1, -1, -1},
  };
  return rows;
}

const Row* FindRow(const std::string& id) {
  for (const Row& r : Rows())
    if (id == r.id) return &r;
  return nullptr;
}

}  // namespace

// The map serves lookup but sorts by id, so ids keeps the catalog order separately.
struct VeduvezHandheldArt::Table {
  std::map<std::string, Design> byId;  // std::less<std::string>: exact, case-sensitive
  std::vector<std::string> ids;
};

// Members initialise in the order the header declares them, pixels_, Width, Height, then
// Definition, and the lambda depends on it: it fills pixels_ and reads both sizes. Declaring
// Definition earlier would make it use members that do not exist yet.
VeduvezHandheldArt::Design::Design(const std::string& id, const std::string& name, int width, int height, float mass,
                                   void (*draw)(PixelObjectPainter&), int pixelScale, VeduvezObjectCategory category,
                                   float worldWidthScale)
    : Width(width * pixelScale),
      Height(height * pixelScale),
      Definition([&] {
        PixelObjectPainter canvas(width, height);
        draw(canvas);
        pixels_.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), Pixel(0, 0, 0, 0));
        // The box starts inverted, so a canvas with no painted pixel ends with maxX - minX + 1 =
        // -width, which std::max later turns into size 0.
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (int i = 0; i < height; ++i)
          for (int j = 0; j < width; ++j) {
            const Pixel p = canvas.Pixels[static_cast<size_t>(i) * width + j];
            if (p.a == 0) continue;
            // A canvas pixel becomes a block: at pixelScale 2, i = 3, j = 5 fills rows 6 and 7,
            // columns 10 and 11. The box below stays in canvas pixels and is scaled at the end.
            for (int bi = 0; bi < pixelScale; ++bi)
              for (int bj = 0; bj < pixelScale; ++bj)
                pixels_[static_cast<size_t>(i * pixelScale + bi) * Width + static_cast<size_t>(j * pixelScale + bj)] = p;
            minX = std::min(minX, j);
            maxX = std::max(maxX, j);
            minY = std::min(minY, i);
            maxY = std::max(maxY, i);
          }
        // Reads Rows, not TryGet, because the registry is still being initialised while this runs,
        // and re-entering that static initialisation is undefined behaviour.
        const Row* row = FindRow(id);
        std::optional<engine::Vec2> grip, support;
        // The x coordinate alone decides whether a grip exists; a negative gx or sx leaves that
        // optional empty whatever the y is.
        if (row && row->gx >= 0) grip = engine::Vec2(row->gx, row->gy);
        if (row && row->sx >= 0) support = engine::Vec2(row->sx, row->sy);
        const float boxW = static_cast<float>(std::max(maxX - minX + 1, 0));
        const float boxH = static_cast<float>(std::max(maxY - minY + 1, 0));
        const float scale = static_cast<float>(pixelScale);
        // A painted box of 96 by 24 at pixel scale 1 and width scale 2 is recorded as 4 by 0.5
        // units; transparent margins do not count.
        return VeduvezObjectDefinition(id, name, category,
                                       {scale * boxW / 48.0f * worldWidthScale, scale * boxH / 48.0f}, mass, grip,
                                       support);
      }()) {}

const VeduvezHandheldArt::Table& VeduvezHandheldArt::Designs() {
  static const Table table = [] {
    Table t;
    for (const Row& r : Rows()) {
      // The constructor of Design is private, so the map's pair could not call it; a temporary is
      // built here, where friendship applies, and moved into the node. A repeated id would keep
      // its first design yet be listed twice in ids.
      t.byId.emplace(std::piecewise_construct, std::forward_as_tuple(r.id),
                     std::forward_as_tuple(Design(r.id, r.name, r.width, r.height, r.mass, r.draw, 1, r.category,
                                                  r.worldWidthScale)));
      t.ids.emplace_back(r.id);
    }
    return t;
  }();
  return table;
}

// On a miss, design is overwritten with null, so a pointer from an earlier lookup does not
// survive.
bool VeduvezHandheldArt::TryGet(const std::string& id, const Design*& design) {
  const auto& table = Designs().byId;
  auto it = table.find(id);
  design = it == table.end() ? nullptr : &it->second;
  return design != nullptr;
}

const VeduvezObjectDefinition& VeduvezHandheldArt::Definition(const std::string& id) {
  const Design* design = nullptr;
  if (!TryGet(id, design)) throw std::out_of_range("no hand-held design " + id);
  return design->Definition;
}

const std::vector<std::string>& VeduvezHandheldArt::Ids() { return Designs().ids; }

const VeduvezItemSprite* VeduvezHandheldArt::Sprite(const std::string& id) {
  // Built on the first call to Sprite. Neither of these two ids has a row in the table, so TryGet
  // does not find them.
  static const VeduvezItemSprite sprites[] = {VeduvezKnifeArt::Contract("knife"), VeduvezZephrionArt::Contract("zephrion")};
  for (const VeduvezItemSprite& s : sprites)
    if (id == s.Id) return &s;
  return nullptr;
}
