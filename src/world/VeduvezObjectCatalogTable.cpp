// The 161 built-in catalog rows, in their fixed order (the row index is the kind key).
#include <cmath>

#include "art/handheld/VeduvezHandheldArt.h"
#include "art/handheld/VeduvezKnifeArt.h"
#include "art/handheld/VeduvezZephrionArt.h"
#include "art/person/VeduvezMedievalArt.h"
#include "art/person/VeduvezThunderArmorArt.h"
#include "art/person/VeduvezVonnelPersonArt.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using C = VeduvezObjectCategory;
using engine::Vec2;
using Grip = std::optional<Vec2>;

/// World size of an art class: its visible rectangle in pixels over its pixels per unit.
Vec2 Art(float w, float h, float ppu, float scale = 1.0f) { return {w / ppu * scale, h / ppu * scale}; }

}  // namespace

// Rows are appended in the order written, so a call's position is its index. The 77 single calls
// up to heavy_tank fill rows 0 to 76, the families table fills 77 to 153, and the seven calls
// after the loop fill 154 to 160. Inserting or removing a row in the middle shifts the index of
// each row behind it.
std::vector<VeduvezObjectDefinition> VeduvezObjectCatalog::BuildBuiltInRows() {
  std::vector<VeduvezObjectDefinition> rows;
  // 77 + 77 + 7 rows make 161. The number only sets capacity, so the vector does not reallocate
  // while it fills; a different row count would still build and would not be reported here.
  rows.reserve(161);
  // Both grips are optional and given in sprite pixels, not world units. CreateSinglePiece adds a
  // VeduvezGripPoint only to a row that has a grip pixel, and the support pixel stands for a
  // second hold on the same piece.
  auto add = [&](const char* id, const char* name, C category, Vec2 size, float mass, Grip grip = std::nullopt,
                 Grip support = std::nullopt) { rows.emplace_back(id, name, category, size, mass, grip, support); };
  // Hand-held designs: the record painted with the design (its name is the table's too).
  auto design = [&](const char* id, const char*) { rows.push_back(VeduvezHandheldArt::Definition(id)); };
  // Skin people: their layouts give size and mass.
  auto person = [&](const char* id, const char* name) {
    // The lookup goes by id because the row is not in the vector yet. The layout is read straight
    // away, so an id passed to this helper must already have a character layout.
    const auto& layout = VeduvezObjectCatalog::CharacterLayoutFor(id, VeduvezObjectCategory::Character);
    add(id, name, C::Character, layout->Size(), layout->TotalMass);
  };

  // Row 0 is a Character that does not go through the person helper: its size comes from its art
  // class and its mass of 5.2 is written by hand, so a change to a layout does not reach this row.
  add("vonnel_person", "Vonnel人", C::Character, VeduvezVonnelPersonArt::Size(), 5.2f);
  add("knife", "小刀", C::MeleeWeapon, VeduvezKnifeArt::Size(), 0.6f, VeduvezKnifeArt::GripPixel);
  // Pixels per unit decide the size as much as the pixels do: 120 by 60 at 64 gives 1.875 by
  // 0.9375 units, while the laser_gun row has the same pixels at 48 and comes out at 2.5 by 1.25.
  add("machine_gun", "冲锋枪", C::RangedWeapon, Art(120, 60, 64), 1.5f, Vec2(49, 21), Vec2(88, 37));
  add("crate", "木箱", C::Item, {1.5f, 1.5f}, 2);
  person("astronaut", "宇航员");
  // The WarVehicle category matters beyond sorting: SpawnWarVehicleFromCatalog refuses rows of
  // another category, and it supplies a driver along with the vehicle. The size here is 896 / 40 =
  // 22.4 by 416 / 40 = 10.4 units.
  add("armored_car", "装甲车", C::WarVehicle, Art(896, 416, 40), 120);
  add("c4", "C4炸药", C::Explosive, Art(56, 40, 48), 0.8f, Vec2(32, 13));
  // CreateSinglePiece compares this id as text to attach the recovery injector, so renaming it
  // here alone would leave a plain item.
  add("revival_syringe", "复活针", C::Item, Art(66, 22, 48), 0.15f);
  add("automatic_rifle", "自动步枪", C::RangedWeapon, Art(152, 56, 48), 1.8f, Vec2(52, 23), Vec2(101, 38));
  add("medieval_helmet", "中世纪头盔", C::Wearable, VeduvezMedievalHelmetArt::Size(), 1);
  add("medieval_armor", "中世纪铠甲", C::Wearable, VeduvezMedievalArmorArt::Size(), 3);
  add("thunder_armor", "vu战甲", C::Wearable, VeduvezThunderArmorArt::Size(), 4.5f);
  add("jeep", "吉普车", C::Vehicle, Art(672, 352, 40), 64);
  add("supercar", "轿车", C::Vehicle, Art(432, 124, 24), 44);
  add("white_supercar", "超级跑车", C::Vehicle, Art(432, 104, 24), 44);
  // DeadBrightnessFloor looks for this exact id to return 0.94 instead of 0, so the id has to stay
  // the same in both places.
  person("jelly_person", "果冻人");
  add("shotgun", "霰弹枪", C::RangedWeapon, Art(168, 40, 48), 1.8f, Vec2(48, 32), Vec2(108, 28));
  add("helicopter", "直升机", C::Vehicle, Art(896, 424, 40), 70);
  add("bread_bus", "面包巴士", C::Vehicle, Art(744, 420, 40), 76);
  // The last Art argument shrinks the world size after the pixel division: 68 / 48 * 0.8 is about
  // 1.13 wide and 52 / 48 * 0.8 about 0.87 high. The grip stays in unscaled sprite pixels.
  add("pistol", "手枪", C::RangedWeapon, Art(68, 52, 48, 0.8f), 0.9f, Vec2(23, 27));
  add("zephrion", "Zephrion", C::MeleeWeapon, VeduvezZephrionArt::Size(), 0.7f, VeduvezZephrionArt::GripPixel);
  add("war_beacon", "战争信标", C::Item, Art(88, 136, 48), 6);
  add("nuclear_bomb", "核弹", C::Explosive, Art(136, 68, 48), 8);
  // The helper leaves its second parameter unnamed, so the name typed in a design row is for
  // reading only. Changing it here has no effect; the record returned by
  // VeduvezHandheldArt::Definition decides.
  design("sword", "剑");
  design("spear", "长矛");
  design("machete", "砍刀");
  design("circular_saw", "圆锯");
  design("flame_staff", "火焰法杖");
  design("frost_staff", "冰冻法杖");
  design("baseball_bat", "球棒");
  design("heavy_hammer", "重型锤子");
  design("axe", "斧");
  design("short_baton", "短棍");
  design("hammer_axe", "锤斧");
  design("wooden_club", "棍棒");
  design("tennis_racket", "网球拍");
  add("revolver", "左轮手枪", C::RangedWeapon, Art(80, 56, 48, 0.8f), 1, Vec2(20, 25));
  add("flamethrower", "喷火器", C::RangedWeapon, Art(144, 68, 48), 3, Vec2(56, 30), Vec2(87, 33));
  add("rocket_launcher", "火箭发射器", C::RangedWeapon, Art(168, 68, 48), 3.5f, Vec2(80, 24), Vec2(116, 28));
  add("sniper_rifle", "狙击步枪", C::RangedWeapon, Art(200, 64, 48), 2.2f, Vec2(57, 27), Vec2(124, 40));
  add("fire_extinguisher", "灭火器", C::Item, Art(52, 88, 48), 2, Vec2(33, 86));
  add("water_gun", "水枪", C::Item, Art(104, 68, 48), 0.6f, Vec2(24, 25));
  add("laser_gun", "激光枪", C::RangedWeapon, Art(120, 60, 48), 1.2f, Vec2(33, 26));
  add("short_shotgun", "短管霰弹枪", C::RangedWeapon, Art(104, 48, 48), 1.3f, Vec2(25, 25), Vec2(81, 33));
  add("prototype_gun", "原型枪", C::RangedWeapon, Art(136, 76, 48), 1.6f, Vec2(34, 26), Vec2(77, 30));
  add("grenade_launcher", "榴弹发射器", C::RangedWeapon, Art(144, 76, 48), 2.6f, Vec2(47, 32), Vec2(120, 35));
  add("directional_bomb", "门罗炸弹", C::Explosive, Art(96, 68, 48), 3);
  add("landmine", "地雷", C::Explosive, Art(80, 36, 48), 1.5f);
  // The grip is the middle of the 40 by 78 rectangle, moved by its offset of (8, 4): 8 + 20 = 28
  // and 4 + 39 = 43. The sticky bomb and the grenades below use the same form, for example (32,
  // 44) for fragmentation_grenade. The 2.0f keeps the halves in floating point.
  add("incendiary_bottle", "燃烧瓶", C::Explosive, Art(40, 78, 48), 0.7f, Vec2(8 + 40 / 2.0f, 4 + 78 / 2.0f));
  add("firework", "烟花", C::Explosive, Art(40, 96, 48), 0.5f);
  add("sticky_bomb", "黏性炸弹", C::Explosive, Art(72, 52, 48), 1, Vec2(4 + 72 / 2.0f, 6 + 52 / 2.0f));
  add("fuel_barrel", "燃料桶", C::Explosive, Art(68, 94, 48), 5);
  add("fragmentation_grenade", "破片手雷", C::Explosive, Art(52, 76, 48), 0.6f, Vec2(6 + 52 / 2.0f, 6 + 76 / 2.0f));
  add("flash_grenade", "闪光手雷", C::Explosive, Art(50, 76, 48), 0.5f, Vec2(6 + 50 / 2.0f, 6 + 76 / 2.0f));
  // A RangedWeapon without a grip pixel: it gets no grip point when spawned, unlike the guns
  // above.
  add("turret", "炮塔", C::RangedWeapon, Art(136, 100, 48), 8);
  add("smoke_grenade", "烟雾弹", C::Explosive, Art(52, 84, 48), 0.5f, Vec2(6 + 52 / 2.0f, 6 + 84 / 2.0f));
  // Being an Item, this row is built by CreateSinglePiece directly and is never offered to
  // CreateVehicle.
  add("scooter", "踏板车", C::Item, Art(198, 164, 48), 12);
  add("truck", "卡车", C::Vehicle, Art(736, 356, 40), 80);
  design("metal_rod", "金属杆");
  design("brick_wall", "砖墙");
  design("apple", "苹果");
  add("cake", "蛋糕", C::Item, Art(88, 68, 48), 1);
  design("building_beam", "梁");
  design("short_building_beam", "短梁");
  design("tea_box", "茶盒");
  design("wooden_barrel", "木桶");
  design("brick", "砖块");
  design("table", "桌子");
  design("pumpkin", "南瓜");
  design("corn", "玉米");
  design("gift", "礼物");
  design("wooden_plank", "木板条");
  design("chair", "椅子");
  design("future_cloning_machine", "未来克隆机");
  design("automatic_weapon_vending_machine", "全自动武器贩卖机");
  // This id is also matched as text in CreateSinglePiece, which turns the finished piece into a
  // glider.
  add("foot_glider", "脚踏飞行器", C::Vehicle, Art(180, 64, 48), 5);
  add("heavy_tank", "重型坦克", C::WarVehicle, Art(1344, 576, 40), 180);

  // Rows 77 to 153: the people of the content-pack families.
  static const char* const families[][2] = {
      {"camera_person_black", "黑衣监控人"}, {"camera_person_white", "白衣监控人"},
      {"camera_person_ember", "赤焰监控人"}, {"camera_person_violet", "紫晶监控人"},
      {"camera_person_crimson", "赤甲监控人"}, {"camera_person_azure", "蓝能监控人"},
      {"stick_warrior", "红盔战士"}, {"stick_mage", "紫盔战士"}, {"stick_spartan", "斯巴达战士"},
      {"stick_skull", "头骨面罩战士"},
      {"pirate_tamsel", "Tamsel"}, {"pirate_kerrow", "Kerrow"}, {"pirate_ystrel", "Ystrel"},
      {"pirate_brannoc", "Brannoc"}, {"pirate_veddrin", "Veddrin"}, {"pirate_plimmet", "Plimmet"},
      {"warlord_dravos", "Dravos"}, {"warlord_selkor", "Selkor"}, {"warlord_hollifax", "Hollifax"},
      {"warlord_quessor", "Quessor"}, {"warlord_tobrec", "Tobrec"}, {"warlord_ilvane", "Ilvane"},
      {"warlord_marrok", "Marrok"},
      {"ninja_pellan", "Pellan"}, {"ninja_ozzerin", "Ozzerin"}, {"ninja_tiwen", "Tiwen"},
      {"ninja_dunmere", "Dunmere"}, {"ninja_solvik", "Solvik"}, {"ninja_ruvane", "Ruvane"},
      {"quorreth_kestrin", "Kestrin"}, {"quorreth_tolvar", "Tolvar"}, {"quorreth_vessik", "Vessik"},
      {"quorreth_nerrith", "Nerrith"}, {"quorreth_ombrel", "Ombrel"}, {"quorreth_garruth", "Garruth"},
      {"slayer_preslin", "Preslin"}, {"slayer_aulwen", "Aulwen"}, {"slayer_hobrine", "Hobrine"},
      {"slayer_drummet", "Drummet"}, {"slayer_sarvek", "Sarvek"}, {"slayer_lettrel", "Lettrel"},
      {"wistral_varnel", "Varnel"}, {"wistral_teppra", "Teppra"}, {"wistral_wynstrel", "Wynstrel"},
      {"wistral_hadrow", "Hadrow"}, {"wistral_okkalin", "Okkalin"}, {"wistral_fenstral", "Fenstral"},
      {"hunter_tavvo", "Tavvo"}, {"hunter_zerrin", "Zerrin"}, {"hunter_sallowen", "Sallowen"},
      {"hunter_mostrel", "Mostrel"}, {"hunter_quevin", "Quevin"}, {"hunter_darrak", "Darrak"},
      {"tennarow_velspar", "Velspar"}, {"tennarow_thessan", "Thessan"}, {"tennarow_brombel", "Brombel"},
      {"tennarow_calvenn", "Calvenn"}, {"tennarow_lorreck", "Lorreck"}, {"tennarow_anvrel", "Anvrel"},
      {"kelmorrow_tollivan", "Tollivan"}, {"kelmorrow_ruskel", "Ruskel"}, {"kelmorrow_pavrin", "Pavrin"},
      {"kelmorrow_nolvar", "Nolvar"}, {"kelmorrow_jostrel", "Jostrel"}, {"kelmorrow_bodrin", "Bodrin"},
      {"kalverin_ostreval", "Ostreval"}, {"kalverin_carrad", "Carrad"}, {"kalverin_tennaven", "Tennaven"},
      {"kalverin_ferrovane", "Ferrovane"}, {"kalverin_galdren", "Galdren"}, {"kalverin_quarrin", "Quarrin"},
      {"orrenfell_korvath", "Korvath"}, {"orrenfell_stromhal", "Stromhal"}, {"orrenfell_brenvik", "Brenvik"},
      {"orrenfell_mavrok", "Mavrok"}, {"orrenfell_selvira", "Selvira"}, {"orrenfell_darrowin", "Darrowin"},
  };
  // Entry n of the table becomes row 77 + n, so camera_person_black is 77, stick_warrior (n = 6)
  // is 83 and orrenfell_darrowin (n = 76) is 153. Reordering the table therefore renumbers people.
  for (const auto& f : families) person(f[0], f[1]);

  // Row 154, the first after the people. It has the same 22.4 by 10.6 size as the helicopter row
  // but more mass, 82 against 70, and the war category.
  add("combat_helicopter_vehicle", "战斗直升机", C::WarVehicle, Art(896, 424, 40), 82);
  add("gunship_vehicle", "炮艇", C::WarVehicle, Art(1248, 528, 40), 160);
  design("ostrivel", "Ostrivel");
  add("gatling_gun", "加特林机枪", C::RangedWeapon, Art(212, 92, 64), 4.2f, Vec2(47, 33), Vec2(108, 31));
  design("kaltheris", "Kaltheris");
  add("hover_ship_vehicle", "悬浮飞船", C::WarVehicle, Art(1056, 480, 40), 94);
  add("jet_fighter_vehicle", "喷气战斗机", C::WarVehicle, Art(1264, 528, 40), 90);
  return rows;
}
