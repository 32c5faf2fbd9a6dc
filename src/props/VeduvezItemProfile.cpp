/*
 * Maps a prop id to the values and flags that VeduvezItem and VeduvezItemDurability act on. For is
 * the lookup, and it builds a fresh profile on each call, using Anchor and Food for the two common
 * patterns. An unknown id gives an empty optional, which callers must test for.
 */
#include "props/VeduvezItemProfile.h"

namespace {
using S = VeduvezSurfaceKind;

// With burn left at 0 the prop can't catch fire, and without shapes it keeps its single collider.
VeduvezItemProfile Anchor(S surface, float durability, const char* hint, float burn = 0,
                          std::vector<VeduvezIntRect> shapes = {}) {
  VeduvezItemProfile p;
  p.Surface = surface;
  p.Durability = durability;
  p.Hint = hint;
  p.BurnSeconds = burn;
  p.CanAnchor = true;
  p.Shapes = std::move(shapes);
  return p;
}
}  // namespace

// Openable isn't set, so TryFeed accepts food without a tap first.
VeduvezItemProfile VeduvezItemProfile::Food(const std::string& name, float durability, float nutrition) {
  VeduvezItemProfile p;
  p.Surface = S::Generic;
  p.Durability = durability;
  p.Hint = name + " · 从目录或场景拖到清醒人物身上即可喂食，恢复少量体力和轻伤";
  p.BurnSeconds = 12;
  p.Nutrition = nutrition;
  return p;
}

std::optional<VeduvezItemProfile> VeduvezItemProfile::For(const std::string& id) {
  // Stone ignores impacts up to 20, so a single impact of 92 breaks a brick: (92 - 20) * 1.4 =
  // 100.8.
  if (id == "brick") return Anchor(S::Stone, 100, "砖块 · 可堆叠或投掷，点按固定或解除固定");
  if (id == "brick_wall") return Anchor(S::Stone, 540, "砖墙 · 可堆叠、挡弹，点按固定或解除固定");
  if (id == "metal_rod") return Anchor(S::Metal, 220, "金属杆 · 可撞击、支撑，点按固定或解除固定");
  if (id == "building_beam") return Anchor(S::Metal, 620, "梁 · 可搭建平台，点按固定或解除固定");
  if (id == "short_building_beam") return Anchor(S::Metal, 400, "短梁 · 可搭建平台，点按固定或解除固定");
  if (id == "wooden_plank") return Anchor(S::Wood, 130, "木板条 · 可搭建、燃烧和折断，点按固定或解除固定", 14);
  // The tabletop comes first and takes over the existing box. The legs are stacked boxes on both
  // sides, leaving columns 33 to 106 open below row 54 for things to pass through.
  if (id == "table")
    return Anchor(S::Wood, 260, "桌子 · 桌面可承重、桌下可穿过，点按固定或解除固定", 22,
                  {{4, 68, 136, 12}, {25, 54, 87, 14}, {15, 5, 11, 22}, {17, 27, 12, 22}, {19, 49, 14, 22},
                   {112, 5, 11, 22}, {109, 27, 12, 22}, {106, 49, 14, 22}});
  // The seat is first; the last three boxes step up and lean left to form the back.
  if (id == "chair")
    return Anchor(S::Wood, 160, "椅子 · 椅面可支撑人物，点按固定或解除固定", 17,
                  {{21, 50, 66, 10}, {27, 41, 49, 13}, {23, 24, 55, 7}, {18, 5, 8, 23}, {21, 28, 10, 24},
                   {75, 5, 8, 23}, {72, 28, 10, 26}, {23, 57, 9, 20}, {20, 77, 10, 20}, {14, 97, 14, 21}});
  VeduvezItemProfile p;
  if (id == "wooden_barrel") {
    p.Surface = S::Wood;
    p.Durability = 250;
    p.BurnSeconds = 24;
    p.Hint = "木桶 · 可推动、堆叠，受击破碎，也可被点燃";
    return p;
  }
  if (id == "gift") {
    p.Surface = S::Fabric;
    p.Durability = 45;
    p.BurnSeconds = 8;
    p.Gift = true;
    p.Hint = "礼物 · 点按拆开获得一件补给，摔碎或烧毁会损失内容物";
    return p;
  }
  // Nutrition together with Openable makes feeding wait until a tap has opened the box.
  if (id == "tea_box") {
    p.Surface = S::Metal;
    p.Durability = 65;
    p.Nutrition = 0.06f;
    p.Openable = true;
    p.Hint = "茶盒 · 点按打开，再拖到清醒人物身上即可饮用";
    return p;
  }
  if (id == "apple") return Food("苹果", 24, 0.07f);
  if (id == "corn") return Food("玉米", 28, 0.1f);
  if (id == "cake") return Food("蛋糕", 38, 0.22f);
  if (id == "pumpkin") return Food("南瓜", 65, 0.16f);
  // Both machines carry no anchor flag, so a tap runs them and can't fix them in place.
  if (id == "future_cloning_machine") {
    p.Surface = S::Metal;
    p.Durability = 620;
    p.CloningMachine = true;
    p.Hint = "未来克隆机 · 点按随机克隆10人，存活人数超过10人时停止克隆";
    return p;
  }
  if (id == "automatic_weapon_vending_machine") {
    p.Surface = S::Metal;
    p.Durability = 620;
    p.WeaponVendingMachine = true;
    p.Hint = "全自动武器贩卖机 · 点按充能，为载具外未握持武器的存活人物各传送一件随机武器，无法持握时放在身旁";
    return p;
  }
  return std::nullopt;
}
