/*
 * Moves a driver through the roof hatch of a tank and animates the lid. The vehicle owns the
 * driver link; this code works from stage_ and age_, which LateUpdate advances before it poses the
 * carried pieces. For a boarding, CaptureBoarding records where the person stands, the vehicle
 * puts them in the seat pose, and BeginBoarding then blends from the first pose to the second. An
 * exit runs from TryStartExit through ApplyExit, which tests the landing spot again before it
 * hands the driver back to the vehicle. Piece poses are kept in arrays indexed like the person's
 * Parts, and BeforeDetach empties them.
 */
#include "vehicles/VeduvezTankHatch.h"

#include <algorithm>
#include <cmath>

#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezVehicle.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using engine::Vec3;
using Art = VeduvezHeavyTankArt;
using engine::mathf::SmoothStep01;

namespace {

// Rays and overlaps see every solid shape, on every layer.
constexpr engine::QueryFilter Solids = engine::QueryFilter::Solid();

}  // namespace

// vehicle_ must be set before MakeSprite runs, because MakeSprite looks up the chassis through it.
// Without a chassis the lid and hint stay null, which the later methods test for.
void VeduvezTankHatch::Initialize(VeduvezVehicle* source, VeduvezObjectWorld* objects) {
  vehicle_ = engine::Ref<VeduvezVehicle>(source);
  world_ = engine::Ref<VeduvezObjectWorld>(objects);
  VeduvezBody* tank = source ? source->OwnerBody() : nullptr;
  VeduvezPart* chassis = tank ? tank->Primary() : nullptr;
  if (!chassis) return;
  // The chassis takes order 5 so that a driver can be drawn below it at 4 when inside, or at 6
  // when climbing out, still under the lid at 7 and the hint at 9.
  if (auto* r = chassis->Renderer.Get()) r->SetSortingOrder(5);
  const VeduvezVehicleProfile& profile = source->Profile();
  // The pivot {0, 0} puts the corner of the lid image on the hinge point, so a plain local
  // rotation swings the lid about its hinge.
  lid_ = engine::Ref<engine::SpriteRenderer>(MakeSprite("Tank hatch lid", Art::PaintHatchLeaf(), Art::HatchWidth,
                                                         Art::HatchHeight, {0, 0}, profile.LocalPoint(Art::HatchHinge), 7));
  const engine::Rect rect = Art::HatchRect;
  const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  hint_ = engine::Ref<engine::SpriteRenderer>(MakeSprite("Tank boarding highlight", Art::PaintHatchHint(), w, h,
                                                          {rect.width / 2, rect.height / 2}, profile.LocalPoint(rect.center()), 9));
  if (auto* hint = hint_.Get()) hint->SetEnabled(false);
}

// Makes a child of the chassis, so the sprite follows the tank without further code. The texture
// and sprite are also kept in textures_ and sprites_ until ReleaseResources frees them.
engine::SpriteRenderer* VeduvezTankHatch::MakeSprite(const char* name, std::vector<Pixel> pixels, int width, int height,
                                                     Vec2 pivot, Vec2 localPoint, int order) {
  VeduvezBody* tank = vehicle_.Get() ? vehicle_->OwnerBody() : nullptr;
  VeduvezPart* chassis = tank ? tank->Primary() : nullptr;
  if (!chassis) return nullptr;
  auto texture = PixelLandscape::Texture(pixels, width, height, name);
  auto sprite = engine::Sprite::CreatePixelPivot(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                                 pivot, PixelsPerUnit, name);
  textures_.push_back(texture);
  sprites_.push_back(sprite);
  engine::SceneObject* obj = engine::SceneObject::Create(name, chassis->OwnerPtr());
  obj->SetLocalPosition(localPoint);
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetSortingOrder(order);
  // Sorting orders compare within one layer, so the new sprite takes over the layer of the
  // chassis.
  if (const engine::SpriteRenderer* own = chassis->Renderer.Get()) r->SetSortingLayer(own->SortingLayer());
  return r;
}

// Asks the vehicle on each call instead of keeping a copy, so a driver who leaves by another route
// shows up here as null at once.
VeduvezBody* VeduvezTankHatch::DriverBody() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v ? v->Driver() : nullptr;
}

// ---------------------------------------------------------------- queries

bool VeduvezTankHatch::Stable() const {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* tank = v ? v->OwnerBody() : nullptr;
  const VeduvezPart* chassis = tank ? tank->Primary() : nullptr;
  const engine::RigidBody* rb = chassis ? chassis->RigidBody.Get() : nullptr;
  // A dragged, unsimulated or non-dynamic tank counts as unstable whatever its speed.
  if (!rb || tank->IsBeingDragged() || !rb->Simulated() || !rb->IsDynamic()) return false;
  // The dot product is the cosine of the tilt: 0.7 allows a lean of about 45 degrees to either
  // side.
  if (Vec2::Dot(chassis->OwnerPtr()->Up(), {0, 1}) <= 0.7f) return false;
  // Squared speed is compared with 2.5 * 2.5 = 6.25, which saves a square root.
  return rb->Velocity().SqrLength() < 6.25f && std::fabs(rb->AngularVelocity()) < 20;
}

// The looser test, for a person put straight into the tank: it ignores motion and a stopped clock,
// which CanBoard adds on top.
bool VeduvezTankHatch::CanBoardOnPlacement() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return !released_ && v && v->OwnerBody() && !Busy() && !DriverBody() && v->Damage.Boardable();
}

bool VeduvezTankHatch::CanBoard() const {
  return CanBoardOnPlacement() && Stable() && engine::Time::timeScale() > 0;
}

std::shared_ptr<engine::Sprite> VeduvezTankHatch::Portrait() const {
  const VeduvezBody* d = DriverBody();
  VeduvezObjectWorld* w = world_.Get();
  VeduvezObjectCatalog* catalog = w ? w->Catalog() : nullptr;
  return d && catalog ? catalog->PartSprite(d->DefinitionIndex, 0) : nullptr;
}

// A running transition hides any notice, and a notice hides the plain seated or empty text, so a
// refused exit stays readable until notice_ is cleared.
std::string VeduvezTankHatch::Status() const {
  if (stage_ == Stage::Boarding) return "正在进入驾驶位";
  if (stage_ == Stage::Exiting) return "正在下车";
  if (!notice_.empty()) return notice_;
  return DriverBody() ? "驾驶员已入座" : "拖人物到顶部舱盖乘坐";
}

// ---------------------------------------------------------------- commands

void VeduvezTankHatch::Preview(bool value) {
  // A request to show the highlight is dropped when boarding is not possible, so preview_ also
  // cannot hold the lid open for a tank that would refuse the person.
  preview_ = value && CanBoard();
  if (auto* hint = hint_.Get()) hint->SetEnabled(preview_);
}

void VeduvezTankHatch::Toggle() {
  if (broken_ || Busy() || DriverBody()) return;
  manualOpen_ = !manualOpen_;
}

// Sets both the lid angle and opening_ at once, so there is no swing. LateUpdate then keeps the
// target at 1 while broken_ is set.
void VeduvezTankHatch::BreakOpen() {
  broken_ = true;
  opening_ = 1;
  if (auto* lid = lid_.Get()) lid->Owner().SetLocalRotation(OpenAngle);
  Preview(false);
}

// ---------------------------------------------------------------- boarding

void VeduvezTankHatch::CaptureBoarding(VeduvezBody* person) {
  if (!person || !person->Parts()) return;
  if (VeduvezCharacterVitals* v = person->Vitals()) v->ProtectBoardingTransition();
  const size_t n = person->Parts()->size();
  initialWorld_.assign(n, Vec2{});
  initialRotation_.assign(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (const VeduvezPart* p = (*person->Parts())[i].Get()) {
      initialWorld_[i] = p->OwnerPtr()->Position().xy();
      initialRotation_[i] = p->OwnerPtr()->Rotation();
    }
}

float VeduvezTankHatch::LayoutHeight() const {
  const VeduvezBody* d = DriverBody();
  const VeduvezVonnelPerson* person = d ? d->Person() : nullptr;
  return person && person->Layout() ? person->Layout()->Size().y : 0.0f;
}

// Reads the current local poses as the seat pose, so it must run while the driver is really seated
// and before any blend moves a piece.
void VeduvezTankHatch::ReadSeatPose() {
  VeduvezBody* d = DriverBody();
  if (!d) return;
  const size_t n = d->Parts()->size();
  seatPose_.assign(n, Vec3{});
  seatRotation_.assign(n, 0);
  for (size_t i = 0; i < n; ++i)
    if (const VeduvezPart* p = (*d->Parts())[i].Get()) {
      seatPose_[i] = p->OwnerPtr()->LocalPosition();
      seatRotation_[i] = p->OwnerPtr()->LocalRotation();
    }
  // The height the pieces clear the seat by: cushion to hinge, turned from pixels to units, plus
  // 0.45 of the body height. A layout 2 units tall adds 0.9.
  rise_ = (Art::HatchHinge.y - Art::SeatCushion.y) / PixelsPerUnit + 0.45f * LayoutHeight();
}

void VeduvezTankHatch::SetDriverOrder(int order) {
  if (VeduvezBody* d = DriverBody())
    if (auto* g = d->Owner().GetComponent<engine::SortingGroup>()) g->SetSortingOrder(order);
}

// Each entry pairs a renderer with the hidden flag it had before boarding. A piece that was
// already hidden has own = true and so stays hidden after Hide(false).
void VeduvezTankHatch::Hide(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  for (auto& [ref, own] : visibility_)
    if (engine::Renderer* r = ref.Get()) r->SetForcedHidden(hidden || own);
}

void VeduvezTankHatch::BeginBoarding(bool initialPlacement) {
  VeduvezBody* d = DriverBody();
  VeduvezVehicle* v = vehicle_.Get();
  if (!d || !v) return;
  v->StopEngine();
  preview_ = manualOpen_ = false;
  if (auto* hint = hint_.Get()) hint->SetEnabled(false);
  age_ = 0;
  stage_ = Stage::Boarding;
  notice_.clear();
  // Comes before the pieces are put back at their start pose, while they still stand where the
  // vehicle seated them.
  ReadSeatPose();
  engine::SceneObject& root = d->Owner();
  const size_t n = d->Parts()->size();
  startPose_.assign(n, Vec3{});
  startRotation_.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const VeduvezPart* p = (*d->Parts())[i].Get();
    if (!p) continue;
    // Pieces without a captured pose start from where they are now.
    const bool recorded = i < initialWorld_.size();
    const Vec2 world = recorded ? initialWorld_[i] : p->OwnerPtr()->Position().xy();
    const float rotation = recorded ? initialRotation_[i] : p->OwnerPtr()->Rotation();
    engine::SceneObject* parent = p->OwnerPtr()->Parent();
    // Start poses are stored in the parent's space, so the climb follows a tank that moves
    // meanwhile. A piece at 90 degrees under a parent at 30 gets a local start of 60.
    const Vec2 local = parent ? parent->InverseTransformPoint(world) : world;
    startPose_[i] = Vec3(local, seatPose_[i].z);
    startRotation_[i] = rotation - (parent ? parent->Rotation() : 0.0f);
  }
  // Every renderer of the carried pieces, with its own hidden flag, so hiding can be undone exactly.
  Hide(false);
  // The Hide(false) above has to come first: it needs the old list to restore the flags, and
  // without it the loop below would record our own hiding as the renderer's own flag.
  visibility_.clear();
  for (size_t i = 0; i < n; ++i) {
    const VeduvezPart* p = (*d->Parts())[i].Get();
    if (!p || !v->CarriesPart(static_cast<int>(i))) continue;
    for (engine::Renderer* r : p->OwnerPtr()->GetComponentsInChildren<engine::Renderer>(true))
      visibility_.emplace_back(engine::Ref<engine::Renderer>(r), r->ForcedHidden());
  }
  (void)root;
  SetDriverOrder(4);
  // An initial placement skips the climb and ends seated and hidden within this call.
  if (initialPlacement) {
    stage_ = Stage::Seated;
    Hide(true);
  } else {
    // At age 0 this puts the pieces back at their start pose at once, so the driver is not drawn
    // in the seat for a frame before climbing.
    ApplyBoarding();
  }
}

// Copies the transforms set by the animation into the rigid bodies, so physics holds the same
// pose. Call it after the pieces have moved.
void VeduvezTankHatch::CarryBodies() {
  VeduvezBody* d = DriverBody();
  VeduvezVehicle* v = vehicle_.Get();
  if (!d || !v) return;
  for (size_t i = 0; i < d->Parts()->size(); ++i)
    if (VeduvezPart* p = (*d->Parts())[i].Get(); p && v->CarriesPart(static_cast<int>(i)))
      if (engine::RigidBody* rb = p->RigidBody.Get()) rb->SetPositionAndRotation(p->OwnerPtr()->Position().xy(), p->OwnerPtr()->Rotation());
}

void VeduvezTankHatch::ApplyBoarding() {
  VeduvezBody* d = DriverBody();
  VeduvezVehicle* v = vehicle_.Get();
  if (!d || !v) return;
  // Two phases in seconds: a runs from 0.2 to 0.65 and carries the pieces above the hatch, b runs
  // from 0.65 to 1.25 and lowers them into the seat.
  const float a = SmoothStep01((age_ - 0.2f) / 0.45f), b = SmoothStep01((age_ - 0.65f) / 0.6f);
  // The shortest of the three lengths keeps every index valid even if the pose arrays were emptied
  // or the parts changed.
  const size_t n = std::min({d->Parts()->size(), seatPose_.size(), startPose_.size()});
  for (size_t i = 0; i < n; ++i) {
    VeduvezPart* p = (*d->Parts())[i].Get();
    if (!p || !v->CarriesPart(static_cast<int>(i))) continue;
    const Vec3 target = seatPose_[i] + Vec3(0, rise_ * (1 - b), 0);
    p->OwnerPtr()->SetLocalPosition(startPose_[i] + (target - startPose_[i]) * a);
    // DeltaAngle turns the short way: from 350 to 10 degrees is +20, not -340.
    p->OwnerPtr()->SetLocalRotation(startRotation_[i] + engine::mathf::DeltaAngle(startRotation_[i], seatRotation_[i]) * a);
  }
  CarryBodies();
  if (age_ >= HideAt) Hide(true);
  if (age_ >= SeatedAt) stage_ = Stage::Seated;
}

// ---------------------------------------------------------------- exit

bool VeduvezTankHatch::TryStartExit(std::string& message) {
  if (!DriverBody()) {
    message = "驾驶位无人";
    return false;
  }
  if (Busy()) {
    message = "请等待人物完成进出";
    return false;
  }
  if (VeduvezVehicle* v = vehicle_.Get()) v->StopEngine();
  if (engine::Time::timeScale() <= 0) {
    message = "恢复时间后可下车";
    return false;
  }
  if (!Stable()) {
    message = notice_ = "请先停稳坦克再下车";
    return false;
  }
  Vec2 point;
  if (!FindExit(point)) {
    message = notice_ = "周围没有安全下车位置";
    return false;
  }
  exitPoint_ = point;
  ReadSeatPose();
  SetDriverOrder(4);
  notice_.clear();
  stage_ = Stage::Exiting;
  age_ = 0;
  manualOpen_ = false;
  message = "正在打开舱盖下车";
  return true;
}

void VeduvezTankHatch::ApplyExit() {
  // The driver waits 0.2 seconds while the lid starts to open.
  if (age_ < 0.2f) return;
  VeduvezBody* d = DriverBody();
  VeduvezVehicle* v = vehicle_.Get();
  if (!d || !v) return;
  Hide(false);
  const float a = SmoothStep01((age_ - 0.2f) / 0.45f), b = SmoothStep01((age_ - 0.65f) / 0.6f);
  // From here the driver moves sideways over the hull, so the pieces are drawn in front of the
  // chassis but still behind the lid.
  if (age_ >= 0.65f) SetDriverOrder(6);
  const VeduvezVonnelPerson* person = d->Person();
  const auto layout = person ? person->Layout() : nullptr;
  engine::SceneObject& root = d->Owner();
  // A hop of 3 world units, turned into the root's space so it points up even when the tank leans.
  // It is zero at b = 0 and b = 1 and highest at b = 0.5, at age 0.95.
  const Vec2 arc = root.InverseTransformVector({0, 3 * std::sin(engine::kPi * b)});
  const size_t n = std::min(d->Parts()->size(), seatPose_.size());
  for (size_t i = 0; i < n; ++i) {
    VeduvezPart* p = (*d->Parts())[i].Get();
    if (!p || !v->CarriesPart(static_cast<int>(i))) continue;
    engine::SceneObject* parent = p->OwnerPtr()->Parent();
    const Vec3 raised = seatPose_[i] + Vec3(0, rise_ * a, 0);
    // The standing pose at the exit point, as the release will put it.
    const Vec2 standing = exitPoint_ + (layout && person && i < layout->Pieces.size()
                                            ? person->FacingOffset(layout->Center(static_cast<int>(i)))
                                            : Vec2{});
    const Vec2 target = parent ? parent->InverseTransformPoint(standing) : standing;
    const Vec2 at = raised.xy() + (target - raised.xy()) * engine::mathf::Clamp01(b) + arc;
    p->OwnerPtr()->SetLocalPosition(Vec3(at, raised.z));
    // Cancels the parent's rotation, so the piece ends upright in the world: under a parent at 12
    // degrees the local target is -12.
    const float upright = -(parent ? parent->Rotation() : 0.0f);
    p->OwnerPtr()->SetLocalRotation(seatRotation_[i] + engine::mathf::DeltaAngle(seatRotation_[i], upright) * b);
  }
  CarryBodies();
  if (age_ < ReleaseAt) return;
  // Things may have moved since TryStartExit chose the spot, so it is checked again just before
  // release.
  if (SafeExit(exitPoint_, *d)) {
    v->CompleteTankExit(exitPoint_);
    return;
  }
  // The spot was taken meanwhile: back into the seat.
  CaptureBoarding(d);
  // The order matters: the poses in mid-air are captured first, the seat pose is restored next,
  // and BeginBoarding then blends between them.
  v->ResetDriverPose();
  BeginBoarding(false);
  // Set after BeginBoarding, which clears notice_.
  notice_ = "出口被挡住 · 请移开障碍后下车";
}

bool VeduvezTankHatch::OwnsCollider(const VeduvezBody& person, const engine::Collider* c) const {
  if (!c) return false;
  const VeduvezPart* piece = c->Owner().GetComponentInParent<VeduvezPart>(true);
  return piece && piece->Owner.Get() == &person;
}

// Tries four distances on both sides, nearest first, and takes the first spot that passes
// SafeExit. Success also writes exitPoint_ and exitFound_; on failure point holds the door centre,
// or zero without a vehicle.
bool VeduvezTankHatch::FindExit(Vec2& point) {
  VeduvezVehicle* v = vehicle_.Get();
  VeduvezBody* d = DriverBody();
  point = v ? v->DoorCenter() : Vec2{};
  const VeduvezBody* tank = v ? v->OwnerBody() : nullptr;
  const VeduvezPart* chassis = tank ? tank->Primary() : nullptr;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  if (!d || !chassis || d->DefinitionIndex < 0 || d->DefinitionIndex >= static_cast<int>(rows.size())) return false;
  const Vec2 size = rows[static_cast<size_t>(d->DefinitionIndex)].Size;
  const float w = size.x, h = size.y;
  const VeduvezBounds bounds = chassis->WorldBounds();
  const float cx = bounds.Center.x, cy = bounds.Center.y, ex = bounds.Extents.x, ey = bounds.Extents.y;
  // For a person 1 unit wide the centres lie 1.1, 3.1, 5.1 and 7.1 units beyond the chassis edge,
  // which leaves a gap of 0.6 at the nearest.
  const float o0 = w / 2 + 0.6f, step = w + 1;
  // The ray starts above the tank, at most at y = 23.8, and ends at y = -0.1, so lower ground is
  // not found.
  const float y0 = std::min(cy + ey + h + 1, 23.8f), length = y0 + 0.1f;
  const bool facingRight = v->FacingRight();
  for (int k = 0; k < 4; ++k)
    for (int side = 0; side < 2; ++side) {
      // Behind the tank first, then in front of it.
      const bool left = (side == 0) == facingRight;
      const float reach = o0 + step * static_cast<float>(k);
      const float x = left ? cx - ex - reach : cx + ex + reach;
      if (x - w / 2 < -64 || x + w / 2 > 64) continue;
      int count = 0;
      // A full buffer may mean that hits were cut off, so it is doubled and the ray cast again
      // until there is room to spare.
      while ((count = engine::Physics::Raycast({x, y0}, {0, -1}, length, Solids, floorHits_)) ==
             static_cast<int>(floorHits_.size()))
        floorHits_.resize(floorHits_.size() * 2);
      const engine::RaycastHit* floor = nullptr;
      for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = floorHits_[static_cast<size_t>(i)];
        // The driver's own colliders must not count as floor.
        if (OwnsCollider(*d, hit.collider)) continue;
        if (!floor || hit.distance < floor->distance) floor = &hit;
      }
      // The topmost surface decides: if it is steep or belongs to a body that can move, the column
      // is given up, even with good ground below.
      if (!floor || floor->normal.y < 0.7f || (floor->rigidBody && floor->rigidBody->Type() != engine::BodyType::Static))
        continue;
      // The 0.08 gap must stay larger than the 0.02 margin SafeExit adds on each side, or the
      // floor itself would block the spot. With the floor at 0 and a height of 1.8 the centre is
      // at 0.98 and the test box ends at 0.06.
      const Vec2 candidate{x, floor->point.y + h / 2 + 0.08f};
      if (!SafeExit(candidate, *d)) continue;
      point = candidate;
      exitPoint_ = candidate;
      exitFound_ = true;
      return true;
    }
  return false;
}

// Needs a valid DefinitionIndex, which FindExit checks before calling. The spot must satisfy the
// world's rule, be free of foreign solids and have firm ground close below.
bool VeduvezTankHatch::SafeExit(Vec2 point, VeduvezBody& person) {
  VeduvezObjectWorld* w = world_.Get();
  if (!w || !point.IsFinite() || !w->CanExitAt(person.DefinitionIndex, point)) return false;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  const Vec2 size = rows[static_cast<size_t>(person.DefinitionIndex)].Size;
  const int n = engine::Physics::OverlapBox(point, {size.x + 0.04f, size.y + 0.04f}, 0, Solids, overlaps_);
  // A full buffer may hide further overlaps, so it counts as blocked.
  if (n >= static_cast<int>(overlaps_.size())) return false;
  for (int i = 0; i < n; ++i)
    if (!OwnsCollider(person, overlaps_[static_cast<size_t>(i)])) return false;
  // Cast from the feet: 0.18 reaches past the 0.08 gap left by FindExit and tolerates a slightly
  // lower floor. One static, fairly level hit is enough.
  const int count = engine::Physics::Raycast(point - Vec2(0, size.y / 2), {0, -1}, 0.18f, Solids, floorHits_);
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = floorHits_[static_cast<size_t>(i)];
    if (hit.normal.y >= 0.7f && (!hit.rigidBody || hit.rigidBody->Type() == engine::BodyType::Static)) return true;
  }
  return false;
}

Vec2 VeduvezTankHatch::ReleasePoint() {
  Vec2 point;
  if (FindExit(point)) return point;
  const VeduvezVehicle* v = vehicle_.Get();
  return v ? v->DoorCenter() : Vec2{};
}

// Skips the animation: the driver goes straight to a free spot or, if there is none, is let go
// where they are.
void VeduvezTankHatch::ReleaseFromWreck() {
  VeduvezVehicle* v = vehicle_.Get();
  if (!v || !DriverBody()) return;
  Vec2 point;
  if (FindExit(point)) v->CompleteTankExit(point);
  else v->ReleaseDriverInPlace();
}

// Raises the driver out of the hull before a sudden release. From 0.65 seconds into an exit the
// pieces are already above the hatch, so nothing is done.
void VeduvezTankHatch::PrepareEmergencyRelease() {
  VeduvezBody* d = DriverBody();
  VeduvezVehicle* v = vehicle_.Get();
  if (!d || !v || (stage_ == Stage::Exiting && age_ >= 0.65f)) return;
  const VeduvezPart* pelvis = d->Parts()->size() > 2 ? (*d->Parts())[2].Get() : nullptr;
  const VeduvezBody* tank = v->OwnerBody();
  const VeduvezPart* chassis = tank ? tank->Primary() : nullptr;
  if (!pelvis || !chassis) return;
  const Vec2 hinge = chassis->OwnerPtr()->TransformPoint(v->Profile().LocalPoint(Art::HatchHinge));
  const float hingeY = d->Owner().InverseTransformPoint(hinge).y;
  // One lift for the whole body keeps its pose, and the zero floor prevents a push down. With the
  // hinge at 1, a layout height of 2 and the pelvis at 0.4, it is 1 + 0.9 - 0.4 = 1.5.
  const float lift = std::max(0.0f, hingeY + 0.45f * LayoutHeight() - pelvis->OwnerPtr()->LocalPosition().y);
  for (size_t i = 0; i < d->Parts()->size(); ++i)
    if (VeduvezPart* p = (*d->Parts())[i].Get(); p && v->CarriesPart(static_cast<int>(i)))
      p->OwnerPtr()->SetLocalPosition(p->OwnerPtr()->LocalPosition() + Vec3(0, lift, 0));
  CarryBodies();
}

// Hide(false) must run before visibility_ is cleared, or the person would leave the tank
// invisible. opening_ is kept, so an open lid swings shut in LateUpdate instead of jumping.
void VeduvezTankHatch::BeforeDetach() {
  Hide(false);
  visibility_.clear();
  notice_.clear();
  stage_ = Stage::Empty;
  age_ = 0;
  preview_ = manualOpen_ = false;
  if (auto* hint = hint_.Get()) hint->SetEnabled(false);
  initialWorld_.clear();
  initialRotation_.clear();
  startPose_.clear();
  startRotation_.clear();
  seatPose_.clear();
  seatRotation_.clear();
}

void VeduvezTankHatch::ReleaseResources() {
  if (released_) return;
  // Set first, so a second call does nothing and LateUpdate and boarding stop.
  released_ = true;
  BeforeDetach();
  if (engine::SpriteRenderer* lid = lid_.Get()) {
    engine::SceneObject* obj = lid->OwnerPtr();
    engine::Release(obj);
  }
  if (engine::SpriteRenderer* hint = hint_.Get()) {
    engine::SceneObject* obj = hint->OwnerPtr();
    engine::Release(obj);
  }
  lid_.Reset();
  hint_.Reset();
  // Sprites go before the textures they draw from.
  for (auto& s : sprites_) engine::Release(s);
  for (auto& t : textures_) engine::Release(t);
  sprites_.clear();
  textures_.clear();
}

// ---------------------------------------------------------------- after each frame

void VeduvezTankHatch::LateUpdate() {
  if (released_ || !vehicle_.Get()) return;
  const float dt = engine::Time::deltaTime();
  // The age runs on in every stage; what counts is that each transition starts it at 0.
  age_ += dt;
  if (DriverBody()) {
    if (stage_ == Stage::Exiting) ApplyExit();
    else if (stage_ == Stage::Boarding) ApplyBoarding();
  }
  // Chosen after the driver step, because ApplyExit may just have turned the exit back into a
  // boarding. A seated driver leaves the target at 0.
  float target = 0;
  // While boarding the lid stays open until 1.25, the moment the driver has sunk fully into the
  // seat.
  if (broken_ || stage_ == Stage::Exiting) target = 1;
  else if (stage_ == Stage::Boarding) target = age_ < 1.25f ? 1.0f : 0.0f;
  else if (stage_ == Stage::Empty) target = preview_ || manualOpen_ ? 1.0f : 0.0f;
  const float step = LidSpeed * dt;
  // min and max stop the lid exactly at the target, so a long frame cannot overshoot. opening_
  // itself moves evenly; the easing is applied only to the drawn angle.
  opening_ = opening_ < target ? std::min(target, opening_ + step) : std::max(target, opening_ - step);
  if (auto* lid = lid_.Get()) lid->Owner().SetLocalRotation(SmoothStep01(opening_) * OpenAngle);
}
