// Drawer placement: a card dragged out of the drawer shows a half-transparent
// ghost that follows the pointer; the status line says what a release will do,
// and the release spawns the object through the world.
#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "scene/VeduvezObjectInteraction.h"
#include "scene/VeduvezObjectPanel.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Color;
using engine::Vec2;
using G = VeduvezObjectInteraction::Gesture;
using Drop = VeduvezDropResult;

namespace {

const VeduvezObjectDefinition* Row(int index) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(index)];
}

}  // namespace

void VeduvezObjectInteraction::StartPlacement() {
  VeduvezObjectPanel* panel = panel_.Get();
  VeduvezObjectWorld* world = world_.Get();
  const VeduvezObjectDefinition* row = Row(objectIndex_);
  if (!panel || !world || !row) {
    Cancel();
    return;
  }
  panel->Select(objectIndex_);
  restoreDrawer_ = panel->IsOpen();
  state_ = G::Placement;
  SetUIOwnership();
  panel->SetOpen(false);
  panel->SetDragging(true);

  engine::SceneObject* root = engine::SceneObject::Create("Placement preview", OwnerPtr());
  ghost_ = root;
  VeduvezObjectCatalog* catalog = world->Catalog();
  std::shared_ptr<engine::Sprite> sprite = catalog ? catalog->Sprite(objectIndex_) : nullptr;
  const bool jelly = row->Id == "jelly_person";
  float ppu = sprite ? sprite->PixelsPerUnit() : 100;
  outlines_.clear();
  std::vector<engine::SceneObject*> pieces;
  if (!jelly) {
    const Vec2 offsets[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (Vec2 o : offsets) {
      engine::SceneObject* outline = engine::SceneObject::Create("Placement outline", root);
      outline->SetLocalPosition(o / ppu);
      auto* r = outline->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(sprite);
      r->SetSortingOrder(29998);
      outlines_.push_back(r);
      pieces.push_back(outline);
    }
  }
  engine::SceneObject* ghost = engine::SceneObject::Create("Ghost", root);
  auto* image = ghost->AddComponent<engine::SpriteRenderer>();
  image->SetSprite(sprite);
  image->SetSortingOrder(29999);
  image->SetColor(jelly ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.65f});
  ghostImage_ = image;
  pieces.push_back(ghost);
  if (sprite) {
    if (row->Character()) {
      // The picture is cropped from the whole sheet: put the sheet's centre on the root.
      engine::Rect rect = sprite->TextureRect();
      const engine::Texture* tex = sprite->GetTexture().get();
      float tw = tex ? static_cast<float>(tex->Width()) : rect.width;
      float th = tex ? static_cast<float>(tex->Height()) : rect.height;
      Vec2 shift{(rect.x + rect.width / 2 - tw / 2) / ppu, (rect.y + rect.height / 2 - th / 2) / ppu};
      for (engine::SceneObject* p : pieces) p->SetLocalPosition(p->LocalPosition().xy() + shift);
    } else {
      Vec2 bounds = sprite->BoundsSize();
      if (bounds.x > 0 && bounds.y > 0) root->SetLocalScale({row->Size.x / bounds.x, row->Size.y / bounds.y});
    }
  }
}

std::string VeduvezObjectInteraction::PlacementHint(const PlacementHintState& s) {
  if (s.overCancel) return "松手取消";
  if (!s.valid) return "请拖到游戏区域";
  if (!s.handsFree) return "人物当前无法握持 · 松手取消放置";
  if (s.holdCandidate) return "松手握持";
  if (s.gearCandidate) return "松手穿戴护具";
  if (s.gearConflict) return "人物已有护具 · 松手仅放置物品";
  if (s.gliderCandidate) return "松手站上飞行器并起飞";
  if (s.seatCandidate) return s.seatHatch ? "松手从顶部舱盖进入坦克" : "松手进入驾驶位";
  return "松手放置";
}

void VeduvezObjectInteraction::UpdatePlacement(Vec2 screen) {
  VeduvezObjectPanel* panel = panel_.Get();
  VeduvezObjectWorld* world = world_.Get();
  const VeduvezObjectDefinition* row = Row(objectIndex_);
  engine::Camera* cam = view_.Get();
  if (!panel || !world || !row || !cam) return;
  float unit = std::max(panel->UnitPixels(), 0.01f);
  Vec2 lifted = touchInput_ ? screen + Vec2{0, TouchLift * unit} : screen;
  placement_ = VeduvezObjectWorld::PlacementPoint(objectIndex_, ToWorld(lifted));
  Vec2 pointer = ToWorld(screen);
  engine::Rect pixels = cam->PixelRect();
  const bool overCancel = panel->OverCancel(screen);
  const bool inArea = pixels.Contains(screen) && !overCancel && !OverUI(screen);
  VeduvezBody* door = nullptr;
  if (inArea && row->Character()) {
    gliderCandidate_ = services_->GliderTarget(nullptr, pointer, placement_);
    door = services_->DoorAt(pointer, 0.2f, false);
    if (!door) door = services_->DoorAt(placement_, 0.2f, false);
  } else {
    gliderCandidate_.Reset();
  }
  const bool seatFree = door && !gliderCandidate_.Get() && !services_->HasDriver(*door) &&
                        (!services_->HasHatch(*door) || services_->HatchCanBoard(*door));
  SetSeatCandidate(seatFree ? door : nullptr);
  gearCandidate_.Reset();
  if (inArea && services_->IsGear(objectIndex_)) {
    gearCandidate_ = services_->GearRecipient(objectIndex_, pointer, false);
    if (!gearCandidate_.Get()) gearCandidate_ = services_->GearRecipient(objectIndex_, placement_, false);
  }
  valid_ = inArea && world->CanPlace(objectIndex_, placement_);
  holdCandidate_.Reset();
  if (valid_ && !services_->IsFood(objectIndex_) && row->GripPixel)
    holdCandidate_ = services_->CatalogGripRecipient(objectIndex_, pointer, placement_);
  const bool handsFree =
      !holdCandidate_.Get() || services_->HasFreeHand(*holdCandidate_.Get(), row->SupportGripPixel.has_value());
  if (engine::SceneObject* ghost = ghost_.Get()) ghost->SetPosition(engine::Vec3{placement_, 0});
  const bool ok = valid_ && handsFree;
  if (!outlines_.empty()) {
    for (auto& ref : outlines_)
      if (engine::SpriteRenderer* r = ref.Get()) r->SetColor(ok ? Color{0.53f, 0.94f, 0.72f, 0.85f} : Color{1, 0.34f, 0.32f, 0.85f});
  } else if (engine::SpriteRenderer* image = ghostImage_.Get()) {
    image->SetColor(ok ? Color{1, 1, 1, 1} : Color{1, 0.45f, 0.45f, 1});
  }
  panel->ShowGuide(screen, cam->WorldToScreenPoint(engine::Vec3{placement_, 0}).xy(), touchInput_);
  PlacementHintState s;
  s.overCancel = overCancel;
  s.valid = valid_;
  s.handsFree = handsFree;
  s.holdCandidate = holdCandidate_.Get() != nullptr;
  s.gearCandidate = gearCandidate_.Get() != nullptr;
  s.gearConflict = !s.gearCandidate && GearConflictAt(objectIndex_, screen);
  s.gliderCandidate = gliderCandidate_.Get() != nullptr;
  s.seatCandidate = seatCandidate_.Get() != nullptr;
  s.seatHatch = s.seatCandidate && services_->HasHatch(*seatCandidate_.Get());
  ShowStatus(PlacementHint(s));
}

std::string VeduvezObjectInteraction::PlacementStatus(const PlacementResult& r) {
  using C = VeduvezObjectCategory;
  if (!r.spawned) return r.hadHoldCandidate ? "人物当前无法握持 · 已取消放置" : "";
  if (r.fed) return "已喂食";
  if (r.held) return r.holdingMessage;
  if (r.equip == Drop::Done) return r.fitMessage;
  // A failed fitting, boarding or seating placed the object anyway: say that it failed.
  if (r.equip == Drop::Failed) return "护具无法穿戴 · 已放置物品，未穿戴";
  if (r.board == Drop::Done) return "已登乘飞行器 · 正在起飞，可继续手持武器";
  if (r.board == Drop::Failed) return "无法登乘 · 人物已放置在原处";
  if (r.seat == Drop::Failed) return "无法入座 · 请停稳载具并确认驾驶位空闲";
  if (r.gliderBody) return r.gliderHasRider ? "飞行器已配备驾驶员 · 正在起飞" : "拖人物到飞行器上方或附近 · 松手登乘起飞";
  if (r.category == C::WarVehicle && r.warVehicleWithDriver) return "战争载具已配备驾驶员";
  if (r.gearConflict) return "人物已有护具 · 已放置物品，未穿戴";
  if (r.id == "thunder_armor") return "vu战甲已放置 · 拖到人物胸部组装";
  if (r.gearRow) return "已添加护具 · 拖到人物头部或胸部穿戴";
  if (r.seat == Drop::Done) return r.seatHatch ? "正在进入坦克 · 选中坦克可查看乘员" : "已进入驾驶位 · 点车门可打开";
  if (r.id == "knife") return "小刀已放置 · 刀尖前刺、刀刃挥切，拖到手边可握持";
  if (r.category == C::MeleeWeapon) return r.meleeMessage;
  if (r.id == "revival_syringe") return "复活针已放置 · 拖动针筒接触人物即可自动注射";
  if (r.id == "crate") return "木箱已放置 · 可堆叠，受击开裂、重摔破碎，近距离爆炸可点燃";
  if (r.hasItem && !r.itemHint.empty()) return r.itemHint;
  if (r.hasExplosive && !r.explosiveHint.empty()) return r.explosiveHint;
  if (r.id == "war_beacon") return "战争信标已放置 · 点按发射，礼花爆炸后左右人物开战 · 使用一次后消失";
  return "已添加 · 按住对象可移动";
}

void VeduvezObjectInteraction::ReleasePlacement(Vec2 screen) {
  UpdatePlacement(screen);
  VeduvezObjectPanel* panel = panel_.Get();
  VeduvezObjectWorld* world = world_.Get();
  const VeduvezObjectDefinition* row = Row(objectIndex_);
  PlacementResult r;
  r.hadHoldCandidate = holdCandidate_.Get() != nullptr;
  VeduvezBody* body = nullptr;
  engine::Ref<VeduvezBody> seat = seatCandidate_;
  if (valid_ && world && row) {
    if (VeduvezBody* hands = holdCandidate_.Get()) {
      body = services_->SpawnHeldFromCatalog(*world, objectIndex_, *hands);
    } else {
      if (VeduvezBody* glider = gliderCandidate_.Get()) {
        body = world->Spawn(objectIndex_, placement_);
        if (body) r.board = services_->TryBoardGlider(*body, *glider) ? Drop::Done : Drop::Failed;
      } else if (VeduvezBody* wearer = gearCandidate_.Get()) {
        body = services_->SpawnEquipped(*world, objectIndex_, *wearer);
        r.equip = body ? Drop::Done : Drop::Failed;
      } else if (VeduvezBody* vehicle = seat.Get()) {
        body = services_->SpawnDriver(*world, objectIndex_, *vehicle);
        r.seat = body ? Drop::Done : Drop::Failed;
        r.seatHatch = services_->HasHatch(*vehicle);
      }
      if (!body) {
        body = row->Category == VeduvezObjectCategory::WarVehicle
                   ? world->SpawnWarVehicleFromCatalog(objectIndex_, placement_)
                   : world->Spawn(objectIndex_, placement_);
      }
    }
  }
  if (body) {
    if (body->Item()) r.fed = services_->TryFeed(*body, ToWorld(screen));
    if (!r.fed) {
      r.held = body->GripPoint() && services_->IsHeld(*body);
      if (r.held && body->Gun() && panel)
        if (VeduvezPointerPanel* w = panel->Weapons()) {
          w->CancelPointer();
          w->SelectBody(body);
        }
    }
  }
  holdCandidate_.Reset();
  gearCandidate_.Reset();
  gliderCandidate_.Reset();
  SetSeatCandidate(nullptr);
  ClearGhost();
  if (panel) {
    panel->SetDragging(false);
    if (!body && restoreDrawer_) panel->SetOpen(true);
  }
  if (r.seat == Drop::Done && r.seatHatch && panel)
    if (VeduvezPointerPanel* d = panel->Drive()) d->SelectBody(seat.Get());
  r.spawned = body != nullptr;
  if (body && row) {
    r.holdingMessage = r.held ? HoldingMessage(body, services_.get()) : "";
    r.fitMessage = r.equip == Drop::Done ? services_->FitMessage(*body) : "";
    r.gliderBody = body->FootGlider() != nullptr;
    r.warVehicleWithDriver = row->Category == VeduvezObjectCategory::WarVehicle && body->Vehicle() &&
                             services_->HasDriver(*body);
    r.gearConflict = GearConflictAt(objectIndex_, screen);
    r.gearRow = services_->IsGear(objectIndex_);
    r.id = row->Id;
    r.category = row->Category;
    r.meleeMessage = MeleeMessage(body, false);
    r.hasItem = body->Item() != nullptr;
    r.hasExplosive = body->Explosive() != nullptr;
    r.itemHint = r.hasItem ? services_->Hint(*body) : "";
    r.explosiveHint = r.hasExplosive ? services_->Hint(*body) : "";
  }
  ShowStatus(PlacementStatus(r));
}

void VeduvezObjectInteraction::ClearGhost() {
  if (engine::SceneObject* ghost = ghost_.Get()) {
    ghost->SetActive(false);
    engine::Release(ghost_);
  }
  ghost_.Reset();
  ghostImage_.Reset();
  outlines_.clear();
}
