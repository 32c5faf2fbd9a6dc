// Grab and drop: a drag on an object pulls one of its pieces with a spring each
// physics step; letting go leaves the object its velocity, which is the throw.
// While dragging, the machine keeps looking for what a release would do.
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezPick.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "scene/VeduvezObjectInteraction.h"
#include "scene/VeduvezObjectPanel.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using G = VeduvezObjectInteraction::Gesture;

namespace {

const VeduvezObjectDefinition* RowOf(const VeduvezBody* body) {
  return body ? VeduvezObjectCatalog::Row(body->DefinitionIndex) : nullptr;
}

}  // namespace

Vec2 VeduvezObjectInteraction::BoundedGrabPoint() const {
  return {engine::mathf::Clamp(grabTarget_.x, -63.8f, 63.8f), engine::mathf::Clamp(grabTarget_.y, 0.15f, 23.8f)};
}

void VeduvezObjectInteraction::StartGrab(const VeduvezPick& pick, Vec2 screen) {
  StartGrabAt(pick.Part.Get(), pick.Point, screen);
}

void VeduvezObjectInteraction::StartGrabAt(VeduvezPart* picked, Vec2 contact, Vec2 screen) {
  holdCandidate_.Reset();
  pulledOutOf_.Reset();
  VeduvezBody* body = picked ? picked->Owner.Get() : nullptr;
  if (!picked || !body) {
    Cancel();
    return;
  }
  services_->PrepareForDrag(*body);
  services_->DismountGlider(*body);
  Vec2 pointer = ToWorld(screen);
  if (body->GripPoint() && services_->IsHeld(*body)) {
    contact = picked->ClosestPoint(pointer);
    services_->ReleaseFromHand(*body);
    ShowStatus("已取下 · 拖到空闲手边可再次握持");
  }
  VeduvezPart* piece = picked;
  if (body->Vehicle()) piece = services_->DragPart(*picked);
  if (!piece) piece = picked;
  grabbed_ = piece;
  body->SetIsBeingDragged(true);
  body->SetDraggedPartIndex(piece->CharacterPartIndex);
  RefreshGrabOwnership();
  state_ = G::Grab;
  SetUIOwnership();
  grabTarget_ = pointer;
  if (body->Vehicle() && piece == body->Primary()) services_->SetVehicleGrabbed(*body, true);
  grip_ = services_->CreateGrab(*piece, contact);
  UpdateBoarding(screen);
  if (grip_) grip_->Aim(BoundedGrabPoint());
  services_->SetHighlight(*piece, true);
}

void VeduvezObjectInteraction::FixedUpdate() {
  if (state_ != G::Grab) return;
  if (!grip_ || !grip_->IsUsable()) {
    Cancel();
    return;
  }
  RefreshGrabOwnership();
  UpdateBoarding(current_);
  if (grip_) grip_->Step(BoundedGrabPoint());
}

void VeduvezObjectInteraction::RefreshGrabOwnership() {
  VeduvezPart* piece = grabbed_.Get();
  VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
  if (!body || !body->Person() || piece->CharacterPartIndex < 0) return;
  bool linked = services_->IsLinkedToBody(*piece);
  body->SetIsBeingDragged(linked);
  if (linked != grabbedPerson_) {
    grabbedPerson_ = linked;
    services_->SetPersonGrabbed(*body, linked);
  }
}

void VeduvezObjectInteraction::EndGrab() {
  if (grip_) {
    grip_->Dispose();
    grip_.reset();
  }
  VeduvezPart* piece = grabbed_.Get();
  if (piece) {
    if (VeduvezBody* body = piece->Owner.Get()) {
      services_->SetPickupRecipient(*body, nullptr);
      body->SetIsBeingDragged(false);
      body->SetDraggedPartIndex(-1);
      if (body->Vehicle() && piece == body->Primary()) services_->SetVehicleGrabbed(*body, false);
      if (grabbedPerson_) services_->SetPersonGrabbed(*body, false);
    }
    services_->SetHighlight(*piece, false);
  }
  grabbed_.Reset();
  grabbedPerson_ = false;
}

void VeduvezObjectInteraction::SetSeatCandidate(VeduvezBody* vehicle) {
  if (seatCandidate_.Get() != vehicle) {
    if (VeduvezBody* old = seatCandidate_.Get()) {
      services_->PreviewBoarding(*old, false);
      services_->EndBoardingProtection(*old);
    }
    seatCandidate_ = vehicle;
    if (vehicle) services_->PreviewBoarding(*vehicle, true);
  }
  // A person dragged over the candidate passes through it while the drag lasts.
  VeduvezPart* piece = grabbed_.Get();
  if (VeduvezBody* person = piece ? piece->Owner.Get() : nullptr; vehicle && person && person->Person())
    services_->ProtectBoarding(*vehicle, *person);
}

bool VeduvezObjectInteraction::GearConflictAt(int row, Vec2 screen) {
  if (!services_->IsGear(row) || !InView(screen)) return false;
  VeduvezBody* person = services_->GearRecipient(row, ToWorld(screen), true);
  return person && services_->GearConflict(*person, row);
}

void VeduvezObjectInteraction::UpdateBoarding(Vec2 screen) {
  VeduvezPart* piece = grabbed_.Get();
  VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
  holdCandidate_.Reset();
  gliderCandidate_.Reset();
  if (!body) return;
  VeduvezObjectPanel* panel = panel_.Get();
  const VeduvezObjectDefinition* row = RowOf(body);
  const bool inView = InView(screen);
  const bool usable = inView && !(panel && panel->OverCancel(screen));
  Vec2 pointer = ToWorld(screen);
  if (row && row->Id == "revival_syringe") {
    SetSeatCandidate(nullptr);
    gearCandidate_.Reset();
    ShowStatus("复活针 · 仅可拖拽使用 · 接触人物即可自动注射");
  } else if (body->Item()) {
    SetSeatCandidate(nullptr);
    gearCandidate_.Reset();
    ShowStatus(services_->Hint(*body));
  } else if (body->GripPoint()) {
    SetSeatCandidate(nullptr);
    gearCandidate_.Reset();
    if (usable) holdCandidate_ = services_->GripRecipient(*body, pointer);
    services_->SetPickupRecipient(*body, holdCandidate_.Get());
    if (holdCandidate_.Get()) ShowStatus("松手握持");
    else if (row && row->SupportGripPixel) ShowStatus("拖到人物手边 · 需要双手空闲");
    else ShowStatus("拖到人物空闲手边可握持");
  } else if (body->ProtectiveGear()) {
    SetSeatCandidate(nullptr);
    gearCandidate_ = inView ? services_->GearRecipient(body->DefinitionIndex, pointer, false) : nullptr;
    if (services_->GearFitted(*body)) ShowStatus(services_->FitMessage(*body));
    else if (gearCandidate_.Get()) ShowStatus("松手穿戴护具");
    else if (GearConflictAt(body->DefinitionIndex, screen)) ShowStatus("人物已有护具或正在组装 · 无法重叠穿戴");
    else if (row && row->Id == "medieval_helmet") ShowStatus("拖到人物头部可穿戴");
    else ShowStatus("拖到人物胸部可穿戴");
  } else {
    gearCandidate_.Reset();
    const bool person = body->Person() && piece->CharacterPartIndex >= 0 && services_->IsLinkedToBody(*piece);
    if (usable && person) gliderCandidate_ = services_->GliderTarget(body, pointer, std::nullopt);
    // Stepping onto the glider is no blow: contact damage waits for the boarding moment.
    if (gliderCandidate_.Get())
      if (VeduvezCharacterVitals* vitals = body->Vitals()) vitals->ProtectBoardingTransition();
    const bool hadSeat = seatCandidate_.Get() != nullptr;
    SetSeatCandidate(usable && person && !gliderCandidate_.Get() ? services_->BoardingTarget(*piece, pointer) : nullptr);
    if (gliderCandidate_.Get()) {
      ShowStatus("松手站上飞行器并起飞 · 保留手持武器");
    } else if (VeduvezBody* seat = seatCandidate_.Get()) {
      if (seat == pulledOutOf_.Get()) ShowStatus("已拉出驾驶员 · 松手放回驾驶位");
      else ShowStatus(services_->HasHatch(*seat) ? "松手从顶部舱盖进入坦克" : "松手进入驾驶位");
    } else if (person && usable) {
      VeduvezBody* door = services_->DoorAt(pointer, 1, false);
      if (door && services_->HasDriver(*door)) ShowStatus("驾驶位已有人");
      else if (door && services_->HasHatch(*door) && !services_->HatchCanBoard(*door))
        ShowStatus(engine::Time::timeScale() <= 0 ? "恢复时间后可乘坐坦克" : "请先停稳坦克再乘坐");
      else if (hadSeat) ShowStatus(pulledOutOf_.Get() ? "已拉出驾驶员" : "已取消入座");
      if (!seatCandidate_.Get()) pulledOutOf_.Reset();  // out of its seat's reach: an ordinary drag from now on
    }
  }
}

void VeduvezObjectInteraction::ReleaseGrab(Vec2 screen) {
  UpdateBoarding(screen);
  VeduvezPart* piece = grabbed_.Get();
  engine::Ref<VeduvezBody> dragged = piece ? piece->Owner : engine::Ref<VeduvezBody>();
  engine::Ref<VeduvezBody> seat = seatCandidate_, glider = gliderCandidate_, wearer = gearCandidate_,
                           hands = holdCandidate_;
  VeduvezBody* body = dragged.Get();
  bool fits = false;
  if (body && body->ProtectiveGear() && wearer.Get() && wearer.Get()->Parts() && body->Primary()) {
    const auto& parts = *wearer.Get()->Parts();
    const VeduvezObjectDefinition* row = RowOf(body);
    size_t index = row && row->Id == "medieval_helmet" ? 0 : 1;
    if (index < parts.size())
      if (VeduvezPart* target = parts[index].Get(); target && target->OwnerPtr()) {
        Vec2 at = target->OwnerPtr()->Position().xy();
        fits = (body->Primary()->ClosestPoint(at) - at).Length() < 0.75f;
      }
  }
  EndGrab();
  SetSeatCandidate(nullptr);
  gearCandidate_.Reset();
  holdCandidate_.Reset();
  gliderCandidate_.Reset();
  if (!body) return;
  VeduvezObjectPanel* panel = panel_.Get();
  bool fed = false;
  if (body->Item() && InView(screen) && !(panel && panel->OverCancel(screen)))
    fed = services_->TryFeed(*body, ToWorld(screen));
  if (fed) {
    ShowStatus("已喂食");
  } else if (hands.Get() && body->GripPoint() && services_->TryHold(*hands.Get(), *body)) {
    if (body->Gun() && panel)
      if (VeduvezPointerPanel* w = panel->Weapons()) {
        w->CancelPointer();
        w->SelectBody(body);
      }
    ShowStatus(HoldingMessage(body, services_.get()));
  }
  if (fits && wearer.Get() && services_->TryFitGear(*body, *wearer.Get())) ShowStatus(services_->FitMessage(*body));
  if (VeduvezBody* vehicle = seat.Get()) {
    if (services_->TrySeat(*body, *vehicle)) {
      bool hatch = services_->HasHatch(*vehicle);
      if (hatch && panel)
        if (VeduvezPointerPanel* d = panel->Drive()) d->SelectBody(vehicle);
      ShowStatus(hatch ? "正在进入坦克 · 选中坦克可查看乘员" : "已进入驾驶位 · 点车门可打开");
    } else {
      ShowStatus("无法入座 · 请停稳载具并确认驾驶位空闲");
    }
  }
  if (VeduvezBody* g = glider.Get())
    ShowStatus(services_->TryBoardGlider(*body, *g) ? "已登乘飞行器 · 正在起飞，可继续手持武器" : "无法登乘 · 已放开人物");
}

std::string VeduvezObjectInteraction::HoldingMessage(VeduvezBody* body, VeduvezInteractionServices* services) {
  const VeduvezObjectDefinition* row = RowOf(body);
  if (!body || !row) return "已握持 · 拖动物品可取下";
  if (body->Gun())
    return std::string(row->SupportGripPixel ? "已双手持枪" : "已单手持枪") + " · 按住射击，拖出准星瞄准";
  if (body->Explosive()) return "已握持 · " + (services ? services->Hint(*body) : std::string());
  if (row->Id == "knife") return "已握持小刀 · 拖动人物挥刺，拖刀可取下";
  if (row->Id == "zephrion") return "已握持Zephrion · 拖动人物挥砍，拖剑可取下";
  if (row->Category == VeduvezObjectCategory::MeleeWeapon) return MeleeMessage(body, true);
  return "已握持 · 拖动物品可取下";
}

std::string VeduvezObjectInteraction::MeleeMessage(VeduvezBody* body, bool held) {
  const VeduvezObjectDefinition* row = RowOf(body);
  return row ? MeleeMessageFor(row->Id, row->Name, held) : MeleeMessageFor("", "", held);
}

std::string VeduvezObjectInteraction::MeleeMessageFor(const std::string& id, const std::string& name, bool held) {
  std::string effect = "挥动命中可造成伤害";
  if (id == "ostrivel") effect = "链条自动运转，剑刃接触可持续锯切";
  else if (id == "kaltheris") effect = "挥砍造成切割伤害，伤到人物时附加冰霜减速";
  else if (id == "circular_saw") effect = "锯齿接触可持续切割";
  else if (id == "flame_staff") effect = "杖头接触可点燃目标";
  else if (id == "frost_staff") effect = "杖头接触可冰冻减速";
  else if (id == "spear") effect = "矛头前刺可造成穿刺伤";
  return std::string(held ? "已握持" : "已放置") + name + " · " + effect +
         (held ? "，拖动物品可取下" : "，拖到手边可握持");
}
