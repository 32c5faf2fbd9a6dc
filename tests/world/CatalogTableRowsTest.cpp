// Every built-in catalog row, checked field by field against the table it was written from.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "world/VeduvezObjectCatalog.h"

namespace {

using C = VeduvezObjectCategory;
using Catalog = VeduvezObjectCatalog;

// How ExpectRow checks a row's size. kFixed compares the first two size columns as they stand, and
// kArt derives units from pixels. kDesign only asks for a finite, positive size, and kLayout
// compares with the character layout. A new kind needs its own case in ExpectRow, or the size of
// its rows goes unchecked.
enum class Size { kFixed, kArt, kDesign, kLayout };

/// A grip column: absent, taken from the melee profile, or a fixed pixel.
struct Grip {
  // The member has no default, so build a Grip through None(), Profile() or At(), which each set
  // it.
  enum Kind { kNone, kProfile, kAt } kind;
  // Read for kAt only. The zeros in the other two kinds are filler, not an expected grip at pixel
  // 0, 0.
  float x = 0, y = 0;
};
// Demands that the optional is empty, so a grip at any pixel fails, even one at 0, 0.
Grip None() { return {Grip::kNone}; }
// Accepts an empty optional as well as a finite pixel. Whether a grip must be there is settled at
// the end of ExpectRow, by size kind and category.
Grip Profile() { return {Grip::kProfile}; }
// The position is in art pixels and is compared without scaling, unlike the size. The knife's grip
// stays at 17, 16.5 although its 104 pixel width becomes about 2.17 units.
Grip At(float x, float y) { return {Grip::kAt, x, y}; }

// One expected catalog row. Rows are aggregate-initialized by position, so a field added or moved
// here shifts the meaning of the columns in kRows and of the row that PeopleOfTheFamilies builds.
struct Row {
  // The position in the built-in catalog, used directly as a subscript. ExpectRow doesn't check
  // its range, so the tests assert the catalog's size first.
  int index;
  const char* id;
  const char* name;
  C category;
  Size sizeKind;
  // How many columns count depends on sizeKind: kFixed reads the first two, kArt reads all four,
  // kDesign and kLayout read none and leave them zero.
  double size[4];  // width, height, pixels per unit, extra scale
  // Any negative value selects the layout's mass. In these tables the rows with -1 are the same
  // ones that use kLayout, so both checks need a character layout.
  double mass;     // -1: the layout's total mass
  // The main grip is compared with GripPixel and the second one with SupportGripPixel.
  Grip grip, support;
};

// Covers indices 0 to 76 and 154 to 160, 84 rows. The gap from 77 to 153 is filled by the 77 rows
// of kPeople, which together makes the 161 the tests assert. A new built-in row needs an entry in
// one of the two tables and a new total in both tests.
const Row kRows[] = {
      {0, "vonnel_person", "Vonnel人", C::Character, Size::kFixed, {1.3333334, 5, 1, 1}, 5.2, None(), None()},
      {1, "knife", "小刀", C::MeleeWeapon, Size::kArt, {104, 24, 48, 1}, 0.6, At(17, 16.5), None()},
      {2, "machine_gun", "冲锋枪", C::RangedWeapon, Size::kArt, {120, 60, 64, 1}, 1.5, At(49, 21), At(88, 37)},
      {3, "crate", "木箱", C::Item, Size::kFixed, {1.5, 1.5, 1, 1}, 2.0, None(), None()},
      {4, "astronaut", "宇航员", C::Character, Size::kLayout, {0, 0, 0, 0}, -1, None(), None()},
      {5, "armored_car", "装甲车", C::WarVehicle, Size::kArt, {896, 416, 40, 1}, 120.0, None(), None()},
      {6, "c4", "C4炸药", C::Explosive, Size::kArt, {56, 40, 48, 1}, 0.8, At(32, 13), None()},
      {7, "revival_syringe", "复活针", C::Item, Size::kArt, {66, 22, 48, 1}, 0.15, None(), None()},
      {8, "automatic_rifle", "自动步枪", C::RangedWeapon, Size::kArt, {152, 56, 48, 1}, 1.8, At(52, 23), At(101, 38)},
      {9, "medieval_helmet", "中世纪头盔", C::Wearable, Size::kArt, {75, 83, 48, 1}, 1.0, None(), None()},
      {10, "medieval_armor", "中世纪铠甲", C::Wearable, Size::kArt, {84, 204, 48, 1}, 3.0, None(), None()},
      {11, "thunder_armor", "vu战甲", C::Wearable, Size::kArt, {108, 274, 48, 1}, 4.5, None(), None()},
      {12, "jeep", "吉普车", C::Vehicle, Size::kArt, {672, 352, 40, 1}, 64.0, None(), None()},
      {13, "supercar", "轿车", C::Vehicle, Size::kArt, {432, 124, 24, 1}, 44.0, None(), None()},
      {14, "white_supercar", "超级跑车", C::Vehicle, Size::kArt, {432, 104, 24, 1}, 44.0, None(), None()},
      {15, "jelly_person", "果冻人", C::Character, Size::kLayout, {0, 0, 0, 0}, -1, None(), None()},
      {16, "shotgun", "霰弹枪", C::RangedWeapon, Size::kArt, {168, 40, 48, 1}, 1.8, At(48, 32), At(108, 28)},
      {17, "helicopter", "直升机", C::Vehicle, Size::kArt, {896, 424, 40, 1}, 70.0, None(), None()},
      {18, "bread_bus", "面包巴士", C::Vehicle, Size::kArt, {744, 420, 40, 1}, 76.0, None(), None()},
      {19, "pistol", "手枪", C::RangedWeapon, Size::kArt, {68, 52, 48, 0.8}, 0.9, At(23, 27), None()},
      {20, "zephrion", "Zephrion", C::MeleeWeapon, Size::kArt, {160, 28, 48, 1}, 0.7, At(22, 19.5), None()},
      {21, "war_beacon", "战争信标", C::Item, Size::kArt, {88, 136, 48, 1}, 6.0, None(), None()},
      {22, "nuclear_bomb", "核弹", C::Explosive, Size::kArt, {136, 68, 48, 1}, 8.0, None(), None()},
      {23, "sword", "剑", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.4, Profile(), Profile()},
      {24, "spear", "长矛", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.8, Profile(), Profile()},
      {25, "machete", "砍刀", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.2, Profile(), Profile()},
      {26, "circular_saw", "圆锯", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 2.0, Profile(), Profile()},
      {27, "flame_staff", "火焰法杖", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.8, Profile(), Profile()},
      {28, "frost_staff", "冰冻法杖", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.8, Profile(), Profile()},
      {29, "baseball_bat", "球棒", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.0, Profile(), Profile()},
      {30, "heavy_hammer", "重型锤子", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 4.5, Profile(), Profile()},
      {31, "axe", "斧", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 2.0, Profile(), Profile()},
      {32, "short_baton", "短棍", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 0.7, Profile(), Profile()},
      {33, "hammer_axe", "锤斧", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 3.2, Profile(), Profile()},
      {34, "wooden_club", "棍棒", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 1.4, Profile(), Profile()},
      {35, "tennis_racket", "网球拍", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 0.6, Profile(), Profile()},
      {36, "revolver", "左轮手枪", C::RangedWeapon, Size::kArt, {80, 56, 48, 0.8}, 1.0, At(20, 25), None()},
      {37, "flamethrower", "喷火器", C::RangedWeapon, Size::kArt, {144, 68, 48, 1}, 3.0, At(56, 30), At(87, 33)},
      {38, "rocket_launcher", "火箭发射器", C::RangedWeapon, Size::kArt, {168, 68, 48, 1}, 3.5, At(80, 24), At(116, 28)},
      {39, "sniper_rifle", "狙击步枪", C::RangedWeapon, Size::kArt, {200, 64, 48, 1}, 2.2, At(57, 27), At(124, 40)},
      {40, "fire_extinguisher", "灭火器", C::Item, Size::kArt, {52, 88, 48, 1}, 2.0, At(33, 86), None()},
      {41, "water_gun", "水枪", C::Item, Size::kArt, {104, 68, 48, 1}, 0.6, At(24, 25), None()},
      {42, "laser_gun", "激光枪", C::RangedWeapon, Size::kArt, {120, 60, 48, 1}, 1.2, At(33, 26), None()},
      {43, "short_shotgun", "短管霰弹枪", C::RangedWeapon, Size::kArt, {104, 48, 48, 1}, 1.3, At(25, 25), At(81, 33)},
      {44, "prototype_gun", "原型枪", C::RangedWeapon, Size::kArt, {136, 76, 48, 1}, 1.6, At(34, 26), At(77, 30)},
      {45, "grenade_launcher", "榴弹发射器", C::RangedWeapon, Size::kArt, {144, 76, 48, 1}, 2.6, At(47, 32), At(120, 35)},
      {46, "directional_bomb", "门罗炸弹", C::Explosive, Size::kArt, {96, 68, 48, 1}, 3.0, None(), None()},
      {47, "landmine", "地雷", C::Explosive, Size::kArt, {80, 36, 48, 1}, 1.5, None(), None()},
      {48, "incendiary_bottle", "燃烧瓶", C::Explosive, Size::kArt, {40, 78, 48, 1}, 0.7, At(28, 43), None()},
      {49, "firework", "烟花", C::Explosive, Size::kArt, {40, 96, 48, 1}, 0.5, None(), None()},
      {50, "sticky_bomb", "黏性炸弹", C::Explosive, Size::kArt, {72, 52, 48, 1}, 1.0, At(40, 32), None()},
      {51, "fuel_barrel", "燃料桶", C::Explosive, Size::kArt, {68, 94, 48, 1}, 5.0, None(), None()},
      {52, "fragmentation_grenade", "破片手雷", C::Explosive, Size::kArt, {52, 76, 48, 1}, 0.6, At(32, 44), None()},
      {53, "flash_grenade", "闪光手雷", C::Explosive, Size::kArt, {50, 76, 48, 1}, 0.5, At(31, 44), None()},
      {54, "turret", "炮塔", C::RangedWeapon, Size::kArt, {136, 100, 48, 1}, 8.0, None(), None()},
      {55, "smoke_grenade", "烟雾弹", C::Explosive, Size::kArt, {52, 84, 48, 1}, 0.5, At(32, 48), None()},
      {56, "scooter", "踏板车", C::Item, Size::kArt, {198, 164, 48, 1}, 12.0, None(), None()},
      {57, "truck", "卡车", C::Vehicle, Size::kArt, {736, 356, 40, 1}, 80.0, None(), None()},
      {58, "metal_rod", "金属杆", C::Item, Size::kDesign, {0, 0, 0, 0}, 1.6, Profile(), Profile()},
      {59, "brick_wall", "砖墙", C::Item, Size::kDesign, {0, 0, 0, 0}, 12.0, Profile(), Profile()},
      {60, "apple", "苹果", C::Item, Size::kDesign, {0, 0, 0, 0}, 0.2, Profile(), Profile()},
      {61, "cake", "蛋糕", C::Item, Size::kArt, {88, 68, 48, 1}, 1.0, None(), None()},
      {62, "building_beam", "梁", C::Item, Size::kDesign, {0, 0, 0, 0}, 10.0, Profile(), Profile()},
      {63, "short_building_beam", "短梁", C::Item, Size::kDesign, {0, 0, 0, 0}, 10.0, Profile(), Profile()},
      {64, "tea_box", "茶盒", C::Item, Size::kDesign, {0, 0, 0, 0}, 0.35, Profile(), Profile()},
      {65, "wooden_barrel", "木桶", C::Item, Size::kDesign, {0, 0, 0, 0}, 4.0, Profile(), Profile()},
      {66, "brick", "砖块", C::Item, Size::kDesign, {0, 0, 0, 0}, 0.6, Profile(), Profile()},
      {67, "table", "桌子", C::Item, Size::kDesign, {0, 0, 0, 0}, 8.0, Profile(), Profile()},
      {68, "pumpkin", "南瓜", C::Item, Size::kDesign, {0, 0, 0, 0}, 2.0, Profile(), Profile()},
      {69, "corn", "玉米", C::Item, Size::kDesign, {0, 0, 0, 0}, 0.35, Profile(), Profile()},
      {70, "gift", "礼物", C::Item, Size::kDesign, {0, 0, 0, 0}, 0.8, Profile(), Profile()},
      {71, "wooden_plank", "木板条", C::Item, Size::kDesign, {0, 0, 0, 0}, 1.2, Profile(), Profile()},
      {72, "chair", "椅子", C::Item, Size::kDesign, {0, 0, 0, 0}, 3.0, Profile(), Profile()},
      {73, "future_cloning_machine", "未来克隆机", C::Item, Size::kDesign, {0, 0, 0, 0}, 24.0, Profile(), Profile()},
      {74, "automatic_weapon_vending_machine", "全自动武器贩卖机", C::Item, Size::kDesign, {0, 0, 0, 0}, 32.0, Profile(), Profile()},
      {75, "foot_glider", "脚踏飞行器", C::Vehicle, Size::kArt, {180, 64, 48, 1}, 5.0, None(), None()},
      {76, "heavy_tank", "重型坦克", C::WarVehicle, Size::kArt, {1344, 576, 40, 1}, 180.0, None(), None()},
      {154, "combat_helicopter_vehicle", "战斗直升机", C::WarVehicle, Size::kArt, {896, 424, 40, 1}, 82.0, None(), None()},
      {155, "gunship_vehicle", "炮艇", C::WarVehicle, Size::kArt, {1248, 528, 40, 1}, 160.0, None(), None()},
      {156, "ostrivel", "Ostrivel", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 2.4, Profile(), Profile()},
      {157, "gatling_gun", "加特林机枪", C::RangedWeapon, Size::kArt, {212, 92, 64, 1}, 4.2, At(47, 33), At(108, 31)},
      {158, "kaltheris", "Kaltheris", C::MeleeWeapon, Size::kDesign, {0, 0, 0, 0}, 2.8, Profile(), Profile()},
      {159, "hover_ship_vehicle", "悬浮飞船", C::WarVehicle, Size::kArt, {1056, 480, 40, 1}, 94.0, None(), None()},
      {160, "jet_fighter_vehicle", "喷气战斗机", C::WarVehicle, Size::kArt, {1264, 528, 40, 1}, 90.0, None(), None()},
};

// Holds only what differs between the people. Category, size kind, mass and grips are the same for
// all of them and are filled in by the test that walks kPeople.
struct PersonRow {
  int index;
  const char* id;
  const char* name;
};

// The indices run without a gap from 77 to 153. A person inserted in the middle of the catalog
// moves each later row, so the indices after it change here, and so do those from 154 on in kRows.
const PersonRow kPeople[] = {
      {77, "camera_person_black", "黑衣监控人"},
      {78, "camera_person_white", "白衣监控人"},
      {79, "camera_person_ember", "赤焰监控人"},
      {80, "camera_person_violet", "紫晶监控人"},
      {81, "camera_person_crimson", "赤甲监控人"},
      {82, "camera_person_azure", "蓝能监控人"},
      {83, "stick_warrior", "红盔战士"},
      {84, "stick_mage", "紫盔战士"},
      {85, "stick_spartan", "斯巴达战士"},
      {86, "stick_skull", "头骨面罩战士"},
      {87, "pirate_tamsel", "Tamsel"},
      {88, "pirate_kerrow", "Kerrow"},
      {89, "pirate_ystrel", "Ystrel"},
      {90, "pirate_brannoc", "Brannoc"},
      {91, "pirate_veddrin", "Veddrin"},
      {92, "pirate_plimmet", "Plimmet"},
      {93, "warlord_dravos", "Dravos"},
      {94, "warlord_selkor", "Selkor"},
      {95, "warlord_hollifax", "Hollifax"},
      {96, "warlord_quessor", "Quessor"},
      {97, "warlord_tobrec", "Tobrec"},
      {98, "warlord_ilvane", "Ilvane"},
      {99, "warlord_marrok", "Marrok"},
      {100, "ninja_pellan", "Pellan"},
      {101, "ninja_ozzerin", "Ozzerin"},
      {102, "ninja_tiwen", "Tiwen"},
      {103, "ninja_dunmere", "Dunmere"},
      {104, "ninja_solvik", "Solvik"},
      {105, "ninja_ruvane", "Ruvane"},
      {106, "quorreth_kestrin", "Kestrin"},
      {107, "quorreth_tolvar", "Tolvar"},
      {108, "quorreth_vessik", "Vessik"},
      {109, "quorreth_nerrith", "Nerrith"},
      {110, "quorreth_ombrel", "Ombrel"},
      {111, "quorreth_garruth", "Garruth"},
      {112, "slayer_preslin", "Preslin"},
      {113, "slayer_aulwen", "Aulwen"},
      {114, "slayer_hobrine", "Hobrine"},
      {115, "slayer_drummet", "Drummet"},
      {116, "slayer_sarvek", "Sarvek"},
      {117, "slayer_lettrel", "Lettrel"},
      {118, "wistral_varnel", "Varnel"},
      {119, "wistral_teppra", "Teppra"},
      {120, "wistral_wynstrel", "Wynstrel"},
      {121, "wistral_hadrow", "Hadrow"},
      {122, "wistral_okkalin", "Okkalin"},
      {123, "wistral_fenstral", "Fenstral"},
      {124, "hunter_tavvo", "Tavvo"},
      {125, "hunter_zerrin", "Zerrin"},
      {126, "hunter_sallowen", "Sallowen"},
      {127, "hunter_mostrel", "Mostrel"},
      {128, "hunter_quevin", "Quevin"},
      {129, "hunter_darrak", "Darrak"},
      {130, "tennarow_velspar", "Velspar"},
      {131, "tennarow_thessan", "Thessan"},
      {132, "tennarow_brombel", "Brombel"},
      {133, "tennarow_calvenn", "Calvenn"},
      {134, "tennarow_lorreck", "Lorreck"},
      {135, "tennarow_anvrel", "Anvrel"},
      {136, "kelmorrow_tollivan", "Tollivan"},
      {137, "kelmorrow_ruskel", "Ruskel"},
      {138, "kelmorrow_pavrin", "Pavrin"},
      {139, "kelmorrow_nolvar", "Nolvar"},
      {140, "kelmorrow_jostrel", "Jostrel"},
      {141, "kelmorrow_bodrin", "Bodrin"},
      {142, "kalverin_ostreval", "Ostreval"},
      {143, "kalverin_carrad", "Carrad"},
      {144, "kalverin_tennaven", "Tennaven"},
      {145, "kalverin_ferrovane", "Ferrovane"},
      {146, "kalverin_galdren", "Galdren"},
      {147, "kalverin_quarrin", "Quarrin"},
      {148, "orrenfell_korvath", "Korvath"},
      {149, "orrenfell_stromhal", "Stromhal"},
      {150, "orrenfell_brenvik", "Brenvik"},
      {151, "orrenfell_mavrok", "Mavrok"},
      {152, "orrenfell_selvira", "Selvira"},
      {153, "orrenfell_darrowin", "Darrowin"},
};

// Checks one optional grip pixel against its table cell. It returns void because ASSERT_TRUE
// leaves the function with a plain return. A missing grip therefore ends this check alone, and
// ExpectRow goes on with the rest of the row.
void ExpectGrip(const std::optional<engine::Vec2>& actual, const Grip& expected, const std::string& what) {
  switch (expected.kind) {
    case Grip::kNone: EXPECT_FALSE(actual.has_value()) << what; break;
    case Grip::kAt:
      // Must be an ASSERT: the lines below dereference the optional, which is undefined when it is
      // empty.
      ASSERT_TRUE(actual.has_value()) << what;
      EXPECT_FLOAT_EQ(actual->x, expected.x) << what;
      EXPECT_FLOAT_EQ(actual->y, expected.y) << what;
      break;
    case Grip::kProfile:  // the melee profile decides; any grip it gives is a finite pixel
      // An empty optional passes here without a check.
      if (actual) {
        EXPECT_TRUE(std::isfinite(actual->x) && std::isfinite(actual->y)) << what;
      }
      break;
  }
}

// Compares one catalog row with its expected values. A failed ASSERT returns from this function
// only, so the calling loop still checks the remaining rows, while the later checks of this row
// are skipped.
void ExpectRow(const Row& e) {
  const VeduvezObjectDefinition& r = Catalog::BuiltInDefinitions()[e.index];
  // Added to the failure messages because the loops run many rows through the same lines. The
  // first person reads "77 camera_person_black".
  const std::string what = std::to_string(e.index) + " " + e.id;
  // Ties the index to its object. If the catalog order shifts by one, this fails for the shifted
  // rows and tells a wrong order from a wrong value.
  EXPECT_EQ(r.Id, e.id) << what;
  EXPECT_EQ(r.Name, e.name) << what;
  EXPECT_EQ(r.Category, e.category) << what;
  // Looked up for each row, weapons and crates included, and always as a character. The result is
  // tested before use in the two branches that need it. Row 0 is a character too, but its fixed
  // size and its mass of 5.2 come from the table.
  const auto& layout = Catalog::CharacterLayoutFor(e.id, C::Character);
  switch (e.sizeKind) {
    case Size::kFixed:
      EXPECT_FLOAT_EQ(r.Size.x, static_cast<float>(e.size[0])) << what;
      EXPECT_FLOAT_EQ(r.Size.y, static_cast<float>(e.size[1])) << what;
      break;
    case Size::kArt:
      // Pixels / pixels per unit * extra scale, worked out in double and rounded to float once.
      // The pistol: 68 / 48 * 0.8 = 1.1333 wide and 52 / 48 * 0.8 = 0.8667 high. Only kArt rows
      // get here, so the zero columns of other rows never become a divisor.
      EXPECT_FLOAT_EQ(r.Size.x, static_cast<float>(e.size[0] / e.size[2] * e.size[3])) << what;
      EXPECT_FLOAT_EQ(r.Size.y, static_cast<float>(e.size[1] / e.size[2] * e.size[3])) << what;
      break;
    case Size::kDesign:
      // The table holds no numbers for designs, so this catches only a size that is zero,
      // negative, infinite or NaN. A design that changes to another positive size still passes.
      EXPECT_TRUE(std::isfinite(r.Size.x) && r.Size.x > 0 && std::isfinite(r.Size.y) && r.Size.y > 0) << what;
      break;
    case Size::kLayout:
      ASSERT_TRUE(layout) << what;
      // Compares the row with the layout and not with a number, so a change made to both goes
      // unnoticed here.
      EXPECT_EQ(r.Size, layout->Size()) << what;
      break;
  }
  // Separate from the size switch, so a row could pair a fixed size with the layout's mass, or the
  // other way round.
  if (e.mass < 0) {
    ASSERT_TRUE(layout) << what;
    EXPECT_FLOAT_EQ(r.Mass, layout->TotalMass) << what;
  } else {
    EXPECT_FLOAT_EQ(r.Mass, static_cast<float>(e.mass)) << what;
  }
  ExpectGrip(r.GripPixel, e.grip, what + " grip");
  ExpectGrip(r.SupportGripPixel, e.support, what + " second grip");
  // Every melee design has a melee profile and so a grip; the prop designs have none.
  if (e.sizeKind == Size::kDesign) {
    // Tightens what Profile() lets through. The sword must have a grip, while the apple, a design
    // of category Item, must have none.
    EXPECT_EQ(r.GripPixel.has_value(), e.category == C::MeleeWeapon) << what;
    // A melee design may have a second grip or not, so its presence is checked for the other
    // designs only.
    if (e.category != C::MeleeWeapon) {
      EXPECT_FALSE(r.SupportGripPixel.has_value()) << what;
    }
  }
}

// The size is asserted before the loop because the rows subscript the catalog up to index 160.
// With a shorter catalog the test stops here instead of reading past the end.
TEST(CatalogTableRows, EveryListedRowMatches) {
  ASSERT_EQ(Catalog::BuiltInDefinitions().size(), 161u);
  for (const Row& e : kRows) ExpectRow(e);
  // The jelly person's layout is the Vonnel sheet's size.
  EXPECT_FLOAT_EQ(Catalog::BuiltInDefinitions()[15].Size.x, 1.3333334f);
  // The loop compared this row only with its own layout. These two numbers, equal to the size in
  // row 0, pin the layout itself.
  EXPECT_FLOAT_EQ(Catalog::BuiltInDefinitions()[15].Size.y, 5);
}

// Repeats the size check of the test above, since either test can be run alone and this one
// subscripts up to 153.
TEST(CatalogTableRows, PeopleOfTheFamilies) {
  ASSERT_EQ(Catalog::BuiltInDefinitions().size(), 161u);
  // Each person is widened to a full Row: an empty size, which kLayout doesn't read, a mass of -1
  // for the layout's total, and no grips. A person without a character layout fails at the ASSERT
  // on the layout.
  for (const PersonRow& e : kPeople)
    ExpectRow({e.index, e.id, e.name, C::Character, Size::kLayout, {}, -1, None(), None()});
}

}  // namespace
